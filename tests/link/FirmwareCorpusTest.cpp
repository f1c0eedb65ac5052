// The fuzz target's seed files through the loader in the normal test run,
// so the seeds keep meaning what their names say.
#include "FirmwareTestSupport.h"

#include <QDir>
#include <QFile>

#include <map>

using namespace fwtest;

namespace {

// The seed directory is joined from the VXT_SOURCE_DIR macro by literal concatenation, so its
// location is fixed when the test is compiled.
QString CorpusDir()
{
    return QStringLiteral(VXT_SOURCE_DIR "/fuzz/firmware/seeds");
}

class FirmwareCorpusTest : public FirmwareFixture {};

} // namespace

TEST_F(FirmwareCorpusTest, SeedsAreTakenOrRefusedAsNamed)
{
    // Each seed file name maps to whether ReadFirmwareFile must take it; a file in the directory
    // but not listed here is not checked.
    const std::map<std::string, bool> expected = {
        {"empty", false},          {"mcu_tag_only", false}, {"mcu_four", false},      {"mcu_five", true},
        {"mcu_hundred", true},     {"mcu_padded", true},    {"foreign_tag", false},   {"dsp_tag_short", false},
        {"dsp_only", true},        {"dsp_mcu", true},       {"dsp_bare_mcu_tag", false},
        {"hex_records", false},    {"hex_bad", false},
    };
    const QDir dir(CorpusDir());
    // Stops at once when the directory is absent, so a moved seed folder shows up as one clear
    // failure.
    ASSERT_TRUE(dir.exists()) << CorpusDir().toStdString();
    for (const auto& [name, valid] : expected) {
        SCOPED_TRACE(name);
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        FirmwareImages images;
        EXPECT_EQ(ReadFirmwareFile(path, images), valid ? FirmwareReadResult::Ok : FirmwareReadResult::Invalid);
        if (valid) {
            CFirmwareSequence seq;
            seq.Load(images);
            // Each taken seed is run through the whole send sequence on the fixture's engine,
            // which must open with step code 0xFF and close with 0x39.
            const std::vector<Step> steps = Drain(seq, engine);
            ASSERT_FALSE(steps.empty());
            EXPECT_EQ(steps.front().code, 0xFF);
            EXPECT_EQ(steps.back().code, 0x39);
        }
    }
}
