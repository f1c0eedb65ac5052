// The single preset file: layout, lock record and scrambling on writing;
// tags, lock test, unscrambling and the tweeter fix on reading; refused,
// short and over-long files; a written file read and written again.
#include "model/presetfiles/PresetFileSupport.h"

namespace preset_file_test {
namespace {

// Exercises the single preset file through the document's serializer. The file is a length byte,
// the tag text, then the 4392-byte live image, with the lock record at kMarker inside the image.
// Store writes the image out, and Load reads a file back into g_paramImage and the model. Each
// test therefore sets globals such as g_bLockOn, g_lockCode and g_bOldPresetFile before the call
// and checks them after. A locked file XORs every image byte except the marker with GetLockMask(),
// and reading undoes it. Older tags blank the eight output names and carry no lock.
const Serializer kSingle = &CVXT281Doc::SerializePresetFile;

Bytes ImageCopy()
{
    // Copies the live image into Bytes so it can be compared. A copy taken right after Store keeps
    // what was filed even if the image is refilled later.
    return Bytes(g_paramImage.begin(), g_paramImage.end());
}

// A single file with `tag`, a pattern image and the given lock marker.
Bytes SingleFile(std::string_view tag, std::uint8_t marker)
{
    // Leaves room for the 4392 image bytes after the length byte and the tag. The offset at = 1 +
    // tag.size() skips both, so a 14-character tag puts the image at byte 15.
    Bytes file = TaggedFile(tag, 4392);
    const std::size_t at = 1 + tag.size();
    FillPattern(std::span(file).subspan(at, 4392), 3);
    // The marker is written after the pattern, so it alone decides the lock state: 0x20 reads as
    // unlocked and any other value as locked.
    file[at + kMarker] = marker;
    return file;
}

TEST_F(PresetFileTest, SingleFileIsTagThenLiveImage)
{
    // The reserved field after the name belongs to no record.
    FillPattern(std::span(g_paramImage).subspan(16, 16), 9);
    const Bytes file = Store(kSingle);

    ASSERT_EQ(file.size(), kSingleSize);
    EXPECT_EQ(file[0], 14);
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 15), "HX-T9_File_3.0");
    EXPECT_EQ(Slice(file, kSingleImageAt, 4392), ImageCopy());
    EXPECT_EQ(file[kSingleImageAt + 16], 9);
    // The pattern steps by 7 from its seed, so the reserved field's last byte is 9 + 15*7 = 114.
    // This shows the whole 16-byte field was filed.
    EXPECT_EQ(file[kSingleImageAt + 31], 9 + 15 * 7);
}

TEST_F(PresetFileTest, UnlockedWriteMarksSpaceAndBlanksAnEarlierCode)
{
    PutBytes(g_paramImage, kMarker, {'!', 0x77, 'S', 'E', 'C', 'R', 'E', 'T'});
    g_lockCode = "SECRET";
    const Bytes file = Store(kSingle);

    // File byte 2327 is 15 + kMarker. The marker turns into a space, the byte after it stays 0x77,
    // and the six code bytes are blanked to spaces.
    EXPECT_EQ(Slice(file, 2327, 8), (Bytes{0x20, 0x77, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}));
    // The live image keeps what was filed.
    EXPECT_EQ(Slice(ImageCopy(), kMarker, 8), (Bytes{0x20, 0x77, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}));
    // A code left in the image does not switch the lock on when writing.
    EXPECT_EQ(g_bLockOn, 0);
}

TEST_F(PresetFileTest, LockedWriteScramblesEveryByteButTheMarker)
{
    FillPattern(std::span(g_paramImage).subspan(16, 16), 9);
    g_bLockOn = 1;
    g_lockCode = "A1b2C3";
    const Bytes file = Store(kSingle);
    const std::uint8_t mask = GetLockMask();

    ASSERT_EQ(file.size(), kSingleSize);
    // The length byte and the tag stay in clear even in a locked file.
    EXPECT_EQ(Slice(file, 0, 15), Slice(TaggedFile("HX-T9_File_3.0", 0), 0, 15));
    // The live image holds the lock record in clear.
    EXPECT_EQ(g_paramImage[kMarker], '!');
    EXPECT_EQ(Slice(ImageCopy(), kCode, 6), (Bytes{'A', '1', 'b', '2', 'C', '3'}));
    // 0x21 is '!', the locked marker, filed unscrambled.
    EXPECT_EQ(file[2327], 0x21);
    const Bytes code{'A', '1', 'b', '2', 'C', '3'};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(file[2329 + i], code[i] ^ mask) << i;
    std::size_t clear = 0;
    // Counts image bytes that differ from their live value XOR mask. Byte 2327 is skipped because
    // the marker is filed in clear.
    for (std::size_t k = 15; k < kSingleSize; ++k) {
        if (k == 2327)
            continue;
        if (file[k] != (g_paramImage[k - 15] ^ mask))
            ++clear;
    }
    EXPECT_EQ(clear, 0u);
}

TEST_F(PresetFileTest, ShortCodeIsPaddedWithZeros)
{
    g_bLockOn = 1;
    g_lockCode = "AB";
    Store(kSingle);
    // The two characters land at kMarker+2 and kMarker+3. The four unused code bytes become zero,
    // not the spaces an unlocked write leaves.
    EXPECT_EQ(Slice(ImageCopy(), kMarker, 8), (Bytes{'!', 0, 'A', 'B', 0, 0, 0, 0}));
}

TEST_F(PresetFileTest, LockedFileReadsBackLockedWithTheImageRestored)
{
    FillPattern(std::span(g_paramImage).subspan(16, 16), 9);
    g_bLockOn = 1;
    g_lockCode = "XY7890";
    const Bytes file = Store(kSingle);
    const Bytes written = ImageCopy();

    // Spoils the image and clears the lock so the load must restore both.
    g_paramImage.fill(0x5A);
    g_bLockOn = 0;
    ASSERT_TRUE(Load(kSingle, file));
    EXPECT_EQ(g_bLockOn, 1);
    EXPECT_EQ(g_bOldPresetFile, 0);
    EXPECT_EQ(ImageCopy(), written);
}

TEST_F(PresetFileTest, SingleFileTags)
{
    struct Case {
        std::string_view tag;
        bool accepted;
        int older;
    };
    const Case cases[] = {
        {"HX-T9_File_3.0", true, 0},
        {"VXT281_File_1.0", true, 0},
        {"HX-T9_File_1.0", true, 1},
        {"HX-T9_File_2.0", true, 1},
        {"hx-t9_file_3.0", false, 0},
        {"HX-T9_FILE_3.0", false, 0},
        {"vxt281_File_1.0", false, 0},
        {"HX-T9_File_3.0 ", false, 0},
        {"HX-T9_ALLFile_3.0", false, 0},
        {"HX-T9_Map", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        // Each case starts from a zero image with g_bOldPresetFile set. A refused tag must
        // therefore leave the image all zero and still clear the flag.
        g_paramImage.fill(0);
        g_bOldPresetFile = 1;
        const Bytes file = SingleFile(c.tag, 0x20);
        Bytes expected = Slice(file, 1 + c.tag.size(), 4392);
        // Tags 1.0 and 2.0 are read with each of the eight output names blanked to eight spaces.
        if (c.older) {
            for (std::size_t j = 0; j < 8; ++j)
                std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(OutSlot(j, kOutNameSlot)), 8, 0x20);
        }
        if (!c.accepted)
            expected = Bytes(4392, 0);

        // Tags match exactly: a change of case or a trailing space is refused.
        EXPECT_EQ(Load(kSingle, file), c.accepted);
        EXPECT_EQ(g_bOldPresetFile, c.older);
        EXPECT_EQ(g_bLockOn, 0);
        EXPECT_EQ(ImageCopy(), expected);
    }
}

TEST_F(PresetFileTest, AnyMarkerButASpaceReadsAsLocked)
{
    struct Case {
        std::string_view tag;
        std::uint8_t marker;
        int locked;
    };
    const Case cases[] = {
        {"HX-T9_File_3.0", 0x20, 0},
        {"HX-T9_File_3.0", 0x21, 1},
        {"HX-T9_File_3.0", 0x00, 1},
        {"HX-T9_File_3.0", 0xFF, 1},
        {"VXT281_File_1.0", 0x21, 1},
        // Older files carry no lock: the marker lies in a name that is blanked.
        {"HX-T9_File_2.0", 0x21, 0},
        {"HX-T9_File_1.0", 0x00, 0},
    };
    const std::uint8_t mask = GetLockMask();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " marker " + std::to_string(c.marker));
        const Bytes file = SingleFile(c.tag, c.marker);
        Bytes expected = Slice(file, 1 + c.tag.size(), 4392);
        if (c.locked) {
            for (std::size_t k = 0; k < expected.size(); ++k) {
                if (k != kMarker)
                    expected[k] = static_cast<std::uint8_t>(expected[k] ^ mask);
            }
        }
        // Every HX-T9 tag other than 3.0 counts as older, so its marker never locks.
        const bool older = c.tag.starts_with("HX-T9_File_") && !c.tag.ends_with("3.0");
        if (older) {
            for (std::size_t j = 0; j < 8; ++j)
                std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(OutSlot(j, kOutNameSlot)), 8, 0x20);
        }
        // Starts from the opposite lock state so the load must set it either way.
        g_bLockOn = 1 - c.locked;
        ASSERT_TRUE(Load(kSingle, file));
        EXPECT_EQ(g_bLockOn, c.locked);
        EXPECT_EQ(ImageCopy(), expected);
    }
}

TEST_F(PresetFileTest, ReadLoadsTheRecordsFromTheFile)
{
    Bytes file = TaggedFile("HX-T9_File_3.0", 4392);
    // A space marker keeps the image unscrambled on reading.
    file[15 + kMarker] = 0x20;
    // Output 0's level: u16 at byte 2 of its main slot.
    PutBytes(file, 15 + OutSlot(0, kOutMainSlot) + 2, {0x59, 0x01});
    ASSERT_TRUE(Load(kSingle, file));
    // The level is little-endian: bytes 0x59, 0x01 read as 0x159, which is 345.
    EXPECT_EQ(Data().GetOutData(0)->GetLevel(), 0x159);
}

TEST_F(PresetFileTest, ReadRaisesATweeterHighPass)
{
    SetOutputRole(1, ROLE_FL_TWEETER);
    Bytes file = TaggedFile("HX-T9_File_3.0", 4392);
    file[15 + kMarker] = 0x20;
    // High-pass 500 Hz, family 0, slope 1; low-pass 20000 Hz, family 0, slope 1.
    PutBytes(file, 15 + OutSlot(1, kOutXoverSlot), {0xF4, 0x01, 0, 1, 0x20, 0x4E, 0, 1});
    PutBytes(file, 15 + OutSlot(2, kOutXoverSlot), {0xF4, 0x01, 0, 1, 0x20, 0x4E, 0, 1});
    ASSERT_TRUE(Load(kSingle, file));
    // Output 1, a front-left tweeter, has its 500 Hz high-pass raised to 1000 Hz (0x03E8). Output
    // 2 keeps 0x01F4, which is 500.
    EXPECT_EQ(Slice(ImageCopy(), OutSlot(1, kOutXoverSlot), 2), (Bytes{0xE8, 0x03}));
    EXPECT_EQ(Slice(ImageCopy(), OutSlot(2, kOutXoverSlot), 2), (Bytes{0xF4, 0x01}));
}

TEST_F(PresetFileTest, ShortOrDamagedSingleFileChangesNothing)
{
    // The records hold something else than the file.
    Bytes good = SingleFile("HX-T9_File_3.0", 0x20);
    // Gives output 0 a level the model does not hold, so any partial load would show.
    PutBytes(good, 15 + OutSlot(0, kOutMainSlot) + 2, {0x59, 0x01});
    Bytes longForm = good;
    longForm[0] = 0xFF;

    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", Bytes{}},
        {"length byte only", Slice(good, 0, 1)},
        {"tag one byte short", Slice(good, 0, 14)},
        {"image one byte short", Slice(good, 0, kSingleSize - 1)},
        {"long text form", longForm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the flag shows that a failed load still clears it.
        g_bOldPresetFile = 1;
        const ModelSnapshot before;
        const int level = Data().GetOutData(0)->GetLevel();
        EXPECT_FALSE(Load(kSingle, c.file));
        EXPECT_EQ(ModelSnapshot{}, before);
        EXPECT_EQ(Data().GetOutData(0)->GetLevel(), level);
        EXPECT_EQ(g_bOldPresetFile, 0);
    }
}

TEST_F(PresetFileTest, BytesAfterTheImageAreIgnored)
{
    Bytes file = SingleFile("HX-T9_File_3.0", 0x20);
    const Bytes image = Slice(file, 15, 4392);
    // Adds 100 trailing bytes. The load still succeeds and takes only the 4392 image bytes.
    file.insert(file.end(), 100, 0xEE);
    ASSERT_TRUE(Load(kSingle, file));
    EXPECT_EQ(ImageCopy(), image);
}

TEST_F(PresetFileTest, WrittenFileReadAndWrittenAgainIsIdentical)
{
    // GBK names: "低音炮" as the preset name, "低音" on music 0 and output 1.
    PutBytes(g_paramImage, 0, {0xB5, 0xCD, 0xD2, 0xF4, 0xC5, 0xDA, 0});
    PutBytes(g_paramImage, MusicSlot(0, kMusicNameSlot), {0xB5, 0xCD, 0xD2, 0xF4, 0, 0, 0, 0});
    PutBytes(g_paramImage, OutSlot(1, kOutNameSlot), {0xB5, 0xCD, 0xD2, 0xF4, 0, 0, 0, 0});
    // Brings the model in line with the edited image before the first write.
    Data().UnpackFromImage(g_paramImage, -1);

    for (const int locked : {0, 1}) {
        SCOPED_TRACE(locked);
        g_bLockOn = locked;
        g_lockCode = "Q1W2E3";
        const Bytes first = Store(kSingle);
        // Zeroing the image means the second write depends only on what Load restored.
        g_paramImage.fill(0);
        ASSERT_TRUE(Load(kSingle, first));
        const Bytes second = Store(kSingle);
        // Byte-for-byte equality in both lock states shows that scrambling and unscrambling cancel
        // out. It also shows the GBK name bytes pass through unchanged.
        EXPECT_EQ(second, first);
        EXPECT_EQ(Slice(ImageCopy(), 0, 7), (Bytes{0xB5, 0xCD, 0xD2, 0xF4, 0xC5, 0xDA, 0}));
        EXPECT_EQ(Slice(ImageCopy(), MusicSlot(0, kMusicNameSlot), 4), (Bytes{0xB5, 0xCD, 0xD2, 0xF4}));
        EXPECT_EQ(Slice(ImageCopy(), OutSlot(1, kOutNameSlot), 4), (Bytes{0xB5, 0xCD, 0xD2, 0xF4}));
    }
}

TEST_F(PresetFileTest, NewDocumentHasNoTitle)
{
    // OnNewDocument must report success as well as leave the title empty.
    EXPECT_TRUE(m_doc->OnNewDocument());
    EXPECT_EQ(m_doc->GetTitle(), "");
}

} // namespace
} // namespace preset_file_test
