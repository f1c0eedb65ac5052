// The firmware file: which layouts are taken, where the images come from,
// the MCU checksum, the progress figures, reading from disk, and the
// Intel-HEX record reader. Offsets and sums are written out by hand.
#include "FirmwareTestSupport.h"

#include "link/FirmwareFile.h"
#include "link/FirmwareHexRecord.h"
#include "link/KTVCommand.h"
#include "link/UpdateState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace fwtest;
using enginetest::B;
using enginetest::Cat;

namespace {

// One layout row: the file bytes, whether ParseFirmwareFile must take them, and the DSP and MCU
// image sizes expected afterwards, which are 0 for every refused row.
struct LayoutCase {
    const char* name;
    Bytes file;
    bool valid;
    std::size_t dspSize;
    std::size_t mcuSize;
};

// Built at run time because the DSP-sized files are about 256 KiB each; the rows taken are
// MCU-only, DSP alone, and DSP followed by a "WMCU" tagged MCU image of at least five bytes.
std::vector<LayoutCase> LayoutCases()
{
    // Every DSP image here is 0x3FFFF bytes; as the offsets test below shows, DspFile places it
    // after a 4-byte tag and before one further byte, so a DSP-only file is 0x40004 bytes.
    const Bytes dsp = Pattern(0x3FFFF, 3);
    const Bytes mcu5 = Pattern(5, 9);
    const Bytes mcu4 = Pattern(4, 9);
    const Bytes empty;
    Bytes dspOneExtra = DspFile(dsp);
    // 0x40005 bytes: longer than a bare DSP file yet too short to hold a second tag and a
    // five-byte MCU image.
    dspOneExtra.push_back(0);
    Bytes foreignSecondTag = DspFile(dsp);
    // The second tag, at offset 0x40004, reads "XMCU", so the tail is not taken as an MCU image.
    foreignSecondTag = Cat(Cat(foreignSecondTag, Tag("XMCU")), Pattern(100, 1));
    Bytes bigMcuOnly = McuFile(Pattern(0x40000, 5)); // 0x40004 bytes: must begin with "WDSP"
    Bytes foreignDsp = DspFile(dsp);
    // Turns the first tag into "XDSP".
    foreignDsp[0] = 'X';
    // A large file whose first tag is foreign but which has "WMCU" right after it.
    Bytes mcuAfterForeign = Cat(Cat(Tag("XXXX"), Tag("WMCU")), Pattern(0x40000, 2));
    return {
        {"empty file", {}, false, 0, 0},
        {"tag cut short", Tag("WMC"), false, 0, 0},
        {"tag alone", Tag("WMCU"), false, 0, 0},
        {"four-byte MCU image", McuFile(mcu4), false, 0, 0},
        {"five-byte MCU image", McuFile(mcu5), true, 0, 5},
        {"foreign tag", Cat(Tag("WMCX"), Pattern(100, 1)), false, 0, 0},
        {"DSP tag on a short file", Cat(Tag("WDSP"), Pattern(100, 1)), false, 0, 0},
        {"largest MCU-only file", McuFile(Pattern(0x3FFFF, 4)), true, 0, 0x3FFFF},
        {"MCU tag on a DSP-sized file", bigMcuOnly, false, 0, 0},
        {"MCU tag behind a foreign first tag", mcuAfterForeign, false, 0, 0},
        {"DSP image alone", DspFile(dsp), true, 0x3FFFF, 0},
        {"foreign DSP tag", foreignDsp, false, 0, 0},
        {"DSP image and one stray byte", dspOneExtra, false, 0, 0},
        {"DSP image and a bare MCU tag", DspFile(dsp, &empty), false, 0, 0},
        {"DSP image and a four-byte MCU image", DspFile(dsp, &mcu4), false, 0, 0},
        {"DSP image and a five-byte MCU image", DspFile(dsp, &mcu5), true, 0x3FFFF, 5},
        {"DSP image and a foreign second tag", foreignSecondTag, false, 0, 0},
    };
}

} // namespace

TEST(FirmwareFileTest, TakesTheThreeLayoutsAndRefusesEverythingElse)
{
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        // Stale content (as a caller parsing into the same images leaves
        // it) must not survive a refusal.
        FirmwareImages images;
        images.dsp = {4, 5};
        images.mcu = {1, 2, 3};
        images.mcuChecksum = static_cast<std::uint8_t>(kMcuChecksumSeed + 1);
        images.progressSteps = 7;
        // ASSERT stops at the first wrong verdict; SCOPED_TRACE puts the row's name in the failure
        // message.
        ASSERT_EQ(ParseFirmwareFile(c.file, images), c.valid);
        EXPECT_EQ(images.dsp.size(), c.dspSize);
        EXPECT_EQ(images.mcu.size(), c.mcuSize);
        // A refusal must also reset the progress count to 0 and the checksum to the seed, besides
        // emptying both images.
        if (!c.valid) {
            EXPECT_EQ(images.progressSteps, 0);
            EXPECT_EQ(images.mcuChecksum, kMcuChecksumSeed);
        }
    }
}

TEST(FirmwareFileTest, RefusesAFileAboveTheSizeLimit)
{
    const Bytes dsp = Pattern(0x3FFFF, 3);
    // The file is 0x40008 plus this many bytes, which is one byte past kMaxFirmwareFileSize, so an
    // otherwise well-formed DSP and MCU file is refused on its size alone.
    const Bytes mcu = Pattern(kMaxFirmwareFileSize - 0x40008 + 1, 1);
    FirmwareImages images;
    EXPECT_FALSE(ParseFirmwareFile(DspFile(dsp, &mcu), images));
    EXPECT_FALSE(images.HasDsp());
}

TEST(FirmwareFileTest, ImagesComeFromTheirOffsets)
{
    const Bytes dsp = Pattern(0x3FFFF, 3);
    const Bytes mcu = Pattern(1000, 77);
    const Bytes file = DspFile(dsp, &mcu, 0xC3);
    // 0x40008 is the 4-byte tag, 0x3FFFF DSP bytes, one byte, and the 4-byte "WMCU" tag.
    ASSERT_EQ(file.size(), 0x40008u + 1000u);
    FirmwareImages images;
    ASSERT_TRUE(ParseFirmwareFile(file, images));
    // DSP image: file bytes 4..0x40002; the byte at 0x40003 is in neither image.
    EXPECT_EQ(images.dsp.front(), file[4]);
    EXPECT_EQ(images.dsp.back(), file[0x40002]);
    EXPECT_EQ(images.dsp, dsp);
    // MCU image: from 0x40008 to the end.
    EXPECT_EQ(images.mcu.front(), file[0x40008]);
    EXPECT_EQ(images.mcu.back(), file.back());
    EXPECT_EQ(images.mcu, mcu);

    // Parsing into the same images shows that an MCU-only file drops the DSP image left by the
    // previous parse.
    const Bytes small = McuFile(B({0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}));
    ASSERT_TRUE(ParseFirmwareFile(small, images));
    EXPECT_EQ(images.mcu, B({0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}));
    EXPECT_FALSE(images.HasDsp());
}

TEST(FirmwareFileTest, ChecksumIsTheSeedXorEveryByteAfterTheFirstFour)
{
    // 0x12 ^ 0x10 ^ 0x20 ^ 0x03 = 0x21; the first four bytes do not count.
    EXPECT_EQ(McuChecksum(B({0x01, 0x02, 0x03, 0x04, 0x10, 0x20, 0x03})), 0x21);
    // Changing only the first four bytes leaves the result at 0x21.
    EXPECT_EQ(McuChecksum(B({0xFF, 0xEE, 0xDD, 0xCC, 0x10, 0x20, 0x03})), 0x21);
    // 0x12 ^ 0x12 = 0.
    EXPECT_EQ(McuChecksum(B({0, 0, 0, 0, 0x12})), 0x00);
    // Nothing after the first four: the seed.
    EXPECT_EQ(McuChecksum(B({1, 2, 3, 4})), 0x12);
    EXPECT_EQ(McuChecksum({}), 0x12);

    FirmwareImages images;
    // The four 9s XOR to zero, so the expected value is the same 0x21 as in the first case.
    ASSERT_TRUE(ParseFirmwareFile(McuFile(B({9, 9, 9, 9, 0x10, 0x20, 0x03})), images));
    EXPECT_EQ(images.mcuChecksum, 0x21);
    // A DSP-only file sends the seed in its HEXEnd.
    ASSERT_TRUE(ParseFirmwareFile(DspFile(Pattern(0x3FFFF, 1)), images));
    EXPECT_EQ(images.mcuChecksum, 0x12);
}

TEST(FirmwareFileTest, ProgressSteps)
{
    struct Case {
        std::size_t length;
        bool hasDsp;
        int steps;
    };
    // Without a DSP image the count is the file length divided by 48; with one it is 5957 plus one
    // step per full 48 bytes past 0x40004.
    const Case cases[] = {
        {104, false, 2},                 // "WMCU" + 100: 104 / 48
        {4 + 5, false, 0},
        {0x40003, false, 5461},          // 262,147 / 48
        {0x40004, true, 5957},           // DSP alone
        {0x40008 + 1000, true, 5977},    // (1,004 / 48 = 20) + 5,957
        {0x40008 + 5, true, 5957},       // 9 / 48 = 0
        {0x40004 + 48, true, 5958},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(FirmwareProgressSteps(c.length, c.hasDsp), c.steps);
    }
    FirmwareImages images;
    const Bytes mcu = Pattern(1000, 1);
    ASSERT_TRUE(ParseFirmwareFile(DspFile(Pattern(0x3FFFF, 1), &mcu), images));
    // The parse stores the same figure: 1000 MCU bytes make a 0x40008 + 1000 byte file, hence
    // 5977.
    EXPECT_EQ(images.progressSteps, 5977);
}

class FirmwareReadTest : public FirmwareFixture {
protected:
    // Writes the bytes into the temporary directory, which QTemporaryDir removes when the fixture
    // is destroyed, and returns the path in the form ReadFirmwareFile takes.
    std::string Write(const char* name, const Bytes& bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(FirmwareReadTest, ReadsAndChecksTheFileOnDisk)
{
    ASSERT_TRUE(dir.isValid());
    FirmwareImages images;
    EXPECT_EQ(ReadFirmwareFile(Write("ok.bin", McuFile(Pattern(100, 1))), images), FirmwareReadResult::Ok);
    EXPECT_EQ(images.mcu, Pattern(100, 1));
    // The name may hold any character the system allows.
    EXPECT_EQ(ReadFirmwareFile(Write("固件 v2.bin", McuFile(Pattern(10, 1))), images), FirmwareReadResult::Ok);
    EXPECT_EQ(ReadFirmwareFile(Write("bad.bin", McuFile(Pattern(4, 1))), images), FirmwareReadResult::Invalid);
    EXPECT_FALSE(images.HasMcu());
    EXPECT_EQ(ReadFirmwareFile(Write("empty.bin", {}), images), FirmwareReadResult::Invalid);
    EXPECT_EQ(ReadFirmwareFile((dir.path() + "/missing.bin").toStdString(), images), FirmwareReadResult::Unreadable);
    // A directory, like a missing file or an empty path, is Unreadable; only a file that opens but
    // has a refused layout, including an empty one, is Invalid.
    EXPECT_EQ(ReadFirmwareFile(dir.path().toStdString(), images), FirmwareReadResult::Unreadable);
    EXPECT_EQ(ReadFirmwareFile("", images), FirmwareReadResult::Unreadable);
}

TEST_F(FirmwareReadTest, LoadUpdateFileSetsTheUpdateStateOrLeavesNothingToSend)
{
    ASSERT_TRUE(dir.isValid());
    CFirmwareSequence seq;
    LinkProgress& bar = engine.UpdateProgress();

    g_firmwarePath = Write("mcu.bin", McuFile(Pattern(100, 1)));
    // The bar's range runs from 0 to the file's progress steps, while the update total adds six to
    // them.
    ASSERT_EQ(seq.LoadUpdateFile(&bar), CFirmwareSequence::LoadResult::Loaded);
    EXPECT_EQ(g_nUpdateTotal.load(), 8); // 104 / 48 = 2, plus 6
    EXPECT_EQ(bar.GetLower(), 0);
    EXPECT_EQ(bar.GetUpper(), 2);
    EXPECT_EQ(g_bHasMcuImage.load(), 1);
    EXPECT_EQ(g_bHasDspImage.load(), 0);
    EXPECT_EQ(g_bBootEntryPending.load(), 1);
    // Without a DSP image the MCU phase starts at kMcuPhaseApply; with one it starts at
    // kMcuPhaseStart, as the next load shows.
    EXPECT_EQ(g_nMcuPhase.load(), kMcuPhaseApply);

    const Bytes mcu = Pattern(1000, 1);
    g_firmwarePath = Write("both.bin", DspFile(Pattern(0x3FFFF, 2), &mcu));
    // Set beforehand so the check below shows that a successful load clears it.
    g_bUpdateDone = 1;
    ASSERT_EQ(seq.LoadUpdateFile(&bar), CFirmwareSequence::LoadResult::Loaded);
    // 5977 progress steps plus 6.
    EXPECT_EQ(g_nUpdateTotal.load(), 5983);
    EXPECT_EQ(bar.GetUpper(), 5977);
    EXPECT_EQ(g_bHasDspImage.load(), 1);
    EXPECT_EQ(g_nMcuPhase.load(), kMcuPhaseStart); // the DSP part sends HEXApply
    EXPECT_EQ(g_bUpdateDone.load(), 0);

    // A refused file keeps its path but leaves nothing to send.
    const std::string bad = Write("bad.bin", McuFile(Pattern(4, 1)));
    g_firmwarePath = bad;
    EXPECT_EQ(seq.LoadUpdateFile(&bar), CFirmwareSequence::LoadResult::Invalid);
    EXPECT_EQ(g_firmwarePath, bad);
    EXPECT_EQ(g_bHasMcuImage.load(), 0);
    EXPECT_EQ(g_bHasDspImage.load(), 0);
    // With both image flags at 0, asking for the next packet queues nothing.
    seq.QueueNextUpdatePacket(engine);
    EXPECT_EQ(engine.GetSendCount(), 0);

    // An unreadable file is forgotten.
    g_firmwarePath = (dir.path() + "/missing.bin").toStdString();
    EXPECT_EQ(seq.LoadUpdateFile(&bar), CFirmwareSequence::LoadResult::Unreadable);
    EXPECT_TRUE(g_firmwarePath.empty());
    seq.QueueNextUpdatePacket(engine);
    EXPECT_EQ(engine.GetSendCount(), 0);
}

TEST(FirmwareFileTest, RefusalTextFollowsTheLanguage)
{
    // The bool argument picks the Chinese text when true.
    EXPECT_EQ(g_msgUpdateFileError.Get(false), "Update file error!");
    EXPECT_EQ(g_msgUpdateFileError.Get(true), "更新文件错误!");
}

TEST(FirmwareFileTest, ConfirmUpdateFileChecksTagThenVersion)
{
    struct Case {
        const char* name;
        Bytes header;
        const char* version;
        UpdateFileCheck result;
    };
    // The header is compared on its first four bytes only, and before the version, so a foreign
    // header gives FileError even with a wrong version; the accepted versions all begin
    // "MPQZ-CV1", while a shorter or different start gives VersionError.
    const Case cases[] = {
        {"matching", B({'W', 'M', 'C', 'U'}), "MPQZ-CV1.05", UpdateFileCheck::Ask},
        {"family only", B({'W', 'M', 'C', 'U'}), "MPQZ-CV1", UpdateFileCheck::Ask},
        {"longer header", B({'W', 'M', 'C', 'U', 0, 1}), "MPQZ-CV1.05", UpdateFileCheck::Ask},
        {"foreign header", B({'W', 'M', 'C', 'X'}), "MPQZ-CV1.05", UpdateFileCheck::FileError},
        {"header cut short", B({'W', 'M', 'C'}), "MPQZ-CV1.05", UpdateFileCheck::FileError},
        {"header checked first", B({'X', 'M', 'C', 'U'}), "OTHER", UpdateFileCheck::FileError},
        {"other family", B({'W', 'M', 'C', 'U'}), "MPQZ-CV2.01", UpdateFileCheck::VersionError},
        {"version cut short", B({'W', 'M', 'C', 'U'}), "MPQZ-CV", UpdateFileCheck::VersionError},
        {"no version", B({'W', 'M', 'C', 'U'}), "", UpdateFileCheck::VersionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConfirmUpdateFile(c.header, "WMCU", c.version), c.result);
    }
    EXPECT_EQ(g_msgUpdateFileIsError.Get(false), "Update file is error!");
    EXPECT_EQ(g_msgUpdateFileIsError.Get(true), "更新文件错误!");
    EXPECT_EQ(g_msgUpdateVersionError.Get(false), "Update version error!");
    EXPECT_EQ(g_msgUpdateVersionError.Get(true), "更新版本错误!");

    // Holds the program state so the language switches below are put back when it goes out of
    // scope.
    const teststate::SavedProgramState<teststate::LinkState> saved;
    g_bChinese = 0;
    EXPECT_EQ(ConfirmUpdateQuestion("MPQZ-CV1.05"), "Firmware Update toMPQZ-CV1.05");
    g_bChinese = 1;
    EXPECT_EQ(ConfirmUpdateQuestion("MPQZ-CV1.05"), "是否将当前固件更新到MPQZ-CV1.05版本?");
}

// ---------------------------------------------------------------------------
// Intel-HEX records

TEST(FirmwareHexRecordTest, RecordsAreCheckedAndApplied)
{
    struct Case {
        const char* line;
        bool valid;
        Bytes appended;
    };
    // In the first line, count 03, address 0030, type 00 and data 02 33 7A sum to 0xE2, and 0x100
    // - 0xE2 = 0x1E is the checksum; lower-case hex and a trailing CR LF are accepted too.
    const Case cases[] = {
        {":0300300002337A1E", true, B({0x02, 0x33, 0x7A})},
        {":0300300002337a1e\r\n", true, B({0x02, 0x33, 0x7A})},
        {":00000001FF", true, {}},
        {":020000040800F2", true, {}},
        {":0300300002337A1F", false, {}}, // checksum off by one
        {":0400300002337A1E", false, {}}, // count says four, three follow
        {":0300300002337A1", false, {}},  // half a pair
        {"0300300002337A1E", false, {}},  // no colon
        {":03003000G2337A1E", false, {}}, // not hex
        {":01000004FFFC", false, {}},     // type 4 needs two data bytes (sum right)
        {":", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Reset before each line so the records count reflects this line alone.
        ResetFirmwareState();
        // Starting from one 0xEE byte shows a data record appends to the image rather than
        // replacing it; the other record types append nothing.
        Bytes image = B({0xEE});
        EXPECT_EQ(ParseHexRecord(c.line, image), c.valid);
        EXPECT_EQ(image, Cat(B({0xEE}), c.appended));
        // Only a taken record is counted.
        EXPECT_EQ(g_hexRecordState.records, c.valid ? 1 : 0);
    }
}

TEST(FirmwareHexRecordTest, StateFollowsTheRecordsUntilReset)
{
    ResetFirmwareState();
    Bytes image;
    // Type 04 with data 0800 sets the extended address and adds nothing to the image.
    ASSERT_TRUE(ParseHexRecord(":020000040800F2", image));
    EXPECT_EQ(g_hexRecordState.extAddress, 0x0800);
    ASSERT_TRUE(ParseHexRecord(":0300300002337A1E", image));
    EXPECT_EQ(g_hexRecordState.records, 2);
    EXPECT_EQ(g_hexRecordState.dataRecords, 1);
    EXPECT_EQ(g_hexRecordState.address, 0x0030);
    EXPECT_EQ(g_hexRecordState.type, 0);
    EXPECT_EQ(g_hexRecordState.length, 3);
    // The header keeps the first nine characters: colon, count, address and type.
    EXPECT_EQ(std::string(g_hexRecordState.header.begin(), g_hexRecordState.header.end()), ":03003000");
    // A refused record changes nothing.
    EXPECT_FALSE(ParseHexRecord(":0300400002337A1E", image));
    EXPECT_EQ(g_hexRecordState.address, 0x0030);
    // Still only the three bytes from the one data record.
    EXPECT_EQ(image.size(), 3u);

    ResetFirmwareState();
    EXPECT_EQ(g_hexRecordState.records, 0);
    EXPECT_EQ(g_hexRecordState.dataRecords, 0);
    EXPECT_EQ(g_hexRecordState.extAddress, 0);
    EXPECT_EQ(g_hexRecordState.address, 0);
    // A reset clears the stored header too, leaving it an empty string.
    EXPECT_EQ(g_hexRecordState.header[0], '\0');
}
