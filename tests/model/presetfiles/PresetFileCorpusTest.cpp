// The fuzz targets' seed files through the readers in the normal test run,
// so the seeds keep meaning what their names say.
#include "model/presetfiles/PresetFileSupport.h"

#include <fstream>
#include <iterator>
#include <map>

namespace preset_file_test {
namespace {

Bytes ReadSeed(const std::string& target, const std::string& name)
{
    std::ifstream in(std::string(VXT_SOURCE_DIR "/fuzz/corpus/") + target + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << target << "/" << name;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(PresetFileTest, SeedsAreTakenOrRefusedAsNamed)
{
    struct Target {
        std::string name;
        Serializer reader;
        std::map<std::string, bool> seeds;
    };
    const Target targets[] = {
        {"preset_file", &CVXT281Doc::SerializePresetFile,
            {{"current", true}, {"current_locked", true}, {"vxt281", true}, {"older_1", true}, {"older_2", true},
                {"unknown_tag", false}, {"short", false}}},
        {"all_file", &CVXT281Doc::SerializeAllFile,
            {{"current", true}, {"current_locked", true}, {"vxt281", true}, {"older_1", true}, {"older_2", true},
                {"short", false}}},
        {"map_file", &CVXT281Doc::SerializeMapFile, {{"current", true}, {"vxt281", true}, {"short", false}}},
        {"mode_file", &CVXT281Doc::SerializeModeFile, {{"current", true}, {"row_4", false}}},
    };
    for (const Target& t : targets) {
        for (const auto& [name, taken] : t.seeds) {
            SCOPED_TRACE(t.name + "/" + name);
            EXPECT_EQ(Load(t.reader, ReadSeed(t.name, name)), taken);
        }
    }
}

} // namespace
} // namespace preset_file_test
