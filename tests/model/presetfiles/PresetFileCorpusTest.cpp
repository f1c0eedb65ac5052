// The fuzz targets' seed files through the readers in the normal test run,
// so the seeds keep meaning what their names say.
#include "model/presetfiles/PresetFileSupport.h"

#include <fstream>
#include <iterator>
#include <map>

namespace preset_file_test {
namespace {

// A seed is the file kind's number, then the file.
Bytes ReadSeed(const std::string& name)
{
    std::ifstream in(std::string(VXT_SOURCE_DIR "/fuzz/preset_files/seeds/") + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(PresetFileTest, SeedsAreTakenOrRefusedAsNamed)
{
    struct Kind {
        std::string prefix;
        std::uint8_t number;
        Serializer reader;
        std::map<std::string, bool> seeds;
    };
    const Kind kinds[] = {
        {"single_", 0, &CVXT281Doc::SerializePresetFile,
            {{"current", true}, {"current_locked", true}, {"vxt281", true}, {"older_1", true}, {"older_2", true},
                {"unknown_tag", false}, {"short", false}}},
        {"all_", 1, &CVXT281Doc::SerializeAllFile,
            {{"current", true}, {"current_locked", true}, {"vxt281", true}, {"older_1", true}, {"older_2", true},
                {"short", false}}},
        {"map_", 2, &CVXT281Doc::SerializeMapFile, {{"current", true}, {"vxt281", true}, {"short", false}}},
        {"mode_", 3, &CVXT281Doc::SerializeModeFile, {{"current", true}, {"row_4", false}}},
    };
    for (const Kind& k : kinds) {
        for (const auto& [name, taken] : k.seeds) {
            SCOPED_TRACE(k.prefix + name);
            const Bytes seed = ReadSeed(k.prefix + name);
            ASSERT_FALSE(seed.empty());
            EXPECT_EQ(seed.front(), k.number);
            EXPECT_EQ(Load(k.reader, Bytes(seed.begin() + 1, seed.end())), taken);
        }
    }
}

} // namespace
} // namespace preset_file_test
