// The ALL file: layout with the start-up system values, the locked live
// output blocks, the system values read back in their order, older tags,
// the input fix-up by output configuration, and short files.
#include "model/presetfiles/PresetFileSupport.h"

namespace preset_file_test {
namespace {

// A member pointer to the ALL-file serializer; Store and Load call it through the fixture's
// document.
const Serializer kAll = &CVXT281Doc::SerializeAllFile;

// Turns an image into Bytes so it can be compared directly with slices of a file.
Bytes ImageBytesOf(const PresetImage& image)
{
    return Bytes(image.begin(), image.end());
}

// Each stored image takes 4392 bytes after the 18-byte tag head; for example, i = 2 gives 18 +
// 8784 = 8802.
std::size_t StoredAt(std::size_t i) { return kAllStoredAt + 4392 * i; }

// A current ALL file: pattern images (live marker a space) and the
// system values given.
Bytes AllFile(std::string_view tag, const Bytes& systemValues)
{
    // The body is 7 × 4392 + 23 = 30767 bytes, six stored images, the live image and the system
    // values; with the 17-character current tag the whole file is 1 + 17 + 30767 = 30785, which is
    // kAllSize.
    Bytes file = TaggedFile(tag, 30767);
    // The body starts after the length byte and the tag, so its offset depends on how long the tag
    // is.
    const std::size_t at = 1 + tag.size();
    FillPattern(std::span(file).subspan(at, 7 * 4392), 5);
    // The seventh image is the live one; 0x20 at its marker is what an unlocked write produces,
    // while a locked write puts 0x21 there.
    file[at + 6 * 4392 + kMarker] = 0x20;
    // The system values follow the seven images directly, at the file's last 23 body bytes.
    std::ranges::copy(systemValues, file.begin() + static_cast<std::ptrdiff_t>(at + 7 * 4392));
    return file;
}

// System values in file order: byte 0, 10, 8..9, 1, 11, 0 again, 6, 7, 12,
// 13, 14, 16..23, 3, 4, 5.
const Bytes kFileSystemValues{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x04, 0x16, 0x17, 0x18, 0x19, 0x1A,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x1B, 0x1C, 0x1D};

// With the start-up system bytes, file offset 2 holds byte 8 (60, that is 0x3C), offset 6 repeats
// byte 0, and offsets 12 to 19 hold the role bytes 16 to 23.
TEST_F(PresetFileTest, AllFileLayoutWithStartUpSystemValues)
{
    for (std::size_t i = 0; i < 6; ++i)
        FillPattern(g_storedPresets[i], static_cast<std::uint8_t>(40 + i));
    const Bytes file = Store(kAll);

    ASSERT_EQ(file.size(), kAllSize);
    EXPECT_EQ(file[0], 17);
    EXPECT_EQ(std::string(file.begin() + 1, file.begin() + 18), "HX-T9_ALLFile_3.0");
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Slice(file, StoredAt(i), 4392), ImageBytesOf(g_storedPresets[i])) << i;
    // The pattern's first byte equals its seed, so 42 here proves the third preset sits at
    // StoredAt(2) and has not been shifted.
    EXPECT_EQ(file[StoredAt(2)], 42);
    EXPECT_EQ(Slice(file, kAllLiveAt, 4392), ImageBytesOf(g_paramImage));
    EXPECT_EQ(file[kAllLiveAt + kMarker], 0x20);
    EXPECT_EQ(Slice(file, kAllSystemAt, 23), (Bytes{0x01, 0x00, 0x3C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00,
        0x01, 0x06, 0x0C, 0x0F, 0x12, 0x18, 0x15, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

// In a locked ALL file only the live image is changed: its first 2024 bytes stay clear, and from
// the first output block on every byte except the marker is XORed with the lock mask.
TEST_F(PresetFileTest, LockedAllFileScramblesOnlyTheLiveOutputBlocks)
{
    for (std::size_t i = 0; i < 6; ++i)
        FillPattern(g_storedPresets[i], static_cast<std::uint8_t>(40 + i));
    // Puts non-zero bytes into the clear part, so a clear region that was masked by mistake would
    // show.
    FillPattern(std::span(g_paramImage).subspan(16, 16), 9);
    g_bLockOn = 1;
    g_lockCode = "LOCK12";
    const Bytes file = Store(kAll);
    const std::uint8_t mask = GetLockMask();

    ASSERT_EQ(file.size(), kAllSize);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Slice(file, StoredAt(i), 4392), ImageBytesOf(g_storedPresets[i])) << i;
    // 2024 is OutSlot(0, 0), the start of the first output block, so everything before it must
    // match the image unchanged.
    EXPECT_EQ(Slice(file, kAllLiveAt, 2024), Slice(ImageBytesOf(g_paramImage), 0, 2024));
    EXPECT_EQ(file[kAllLiveAt + kMarker], 0x21);
    const Bytes code{'L', 'O', 'C', 'K', '1', '2'};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(file[kAllLiveAt + kCode + i], code[i] ^ mask) << i;
    std::size_t wrong = 0;
    // The code bytes at kCode fall inside this range too, so this check and the one above only
    // agree if Store left the code in g_paramImage; the marker is skipped because it is written as
    // plain 0x21.
    for (std::size_t k = 2024; k < 4392; ++k) {
        if (k != kMarker && file[kAllLiveAt + k] != (g_paramImage[k] ^ mask))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(Slice(file, kAllSystemAt, 23).size(), 23u);

    // Read back: locked, live image in clear, code bytes included.
    const Bytes written = ImageBytesOf(g_paramImage);
    // Clearing the image and the lock flag means that only Load can bring back the clear image and
    // set the lock flag again.
    g_paramImage.fill(0);
    g_bLockOn = 0;
    ASSERT_TRUE(Load(kAll, file));
    EXPECT_EQ(g_bLockOn, 1);
    EXPECT_EQ(ImageBytesOf(g_paramImage), written);
}

TEST_F(PresetFileTest, AllFileReadsImagesAndSystemValuesInTheirOrder)
{
    // Byte 15 is given a value the file never carries, so finding 0x55 afterwards shows that the
    // reader leaves it alone.
    g_sysParams[15] = 0x55;
    // Set beforehand so that a current tag is seen to clear the flag.
    g_bOldAllFile = 1;
    const Bytes file = AllFile("HX-T9_ALLFile_3.0", kFileSystemValues);
    ASSERT_TRUE(Load(kAll, file));

    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(ImageBytesOf(g_storedPresets[i]), Slice(file, StoredAt(i), 4392)) << i;
    EXPECT_EQ(ImageBytesOf(g_paramImage), Slice(file, kAllLiveAt, 4392));
    // Byte 0 twice (the later wins); bytes 2 (configuration 3) and 15 are
    // not filed; outputs 6 and 7 lose their roles.
    const Bytes expected{0x04, 0x14, 0x03, 0x1B, 0x1C, 0x1D, 0x16, 0x17, 0x12, 0x13, 0x11, 0x15, 0x18, 0x19, 0x1A,
        0x55, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x00, 0x00};
    EXPECT_EQ(Bytes(g_sysParams.begin(), g_sysParams.end()), expected);
    EXPECT_EQ(g_bOldAllFile, 0);
    // The live marker written by AllFile is 0x20, so reading it does not turn the lock on.
    EXPECT_EQ(g_bLockOn, 0);
}

// Tags must match exactly, including case; the three older ALL tags are accepted but set
// g_bOldAllFile, and tags of other file kinds are refused.
TEST_F(PresetFileTest, AllFileTags)
{
    struct Case {
        std::string_view tag;
        bool accepted;
        int older;
    };
    const Case cases[] = {
        {"HX-T9_ALLFile_3.0", true, 0},
        {"VXT281_ALLFile_1.0", true, 1},
        {"HX-T9_ALLFile_1.0", true, 1},
        {"HX-T9_ALLFile_2.0", true, 1},
        {"HX-T9_AllFile_3.0", false, 0},
        {"hx-t9_allfile_3.0", false, 0},
        {"VXT281_File_1.0", false, 0},
        {"HX-T9_File_3.0", false, 0},
        {"Mode_280_File", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        // Every case starts from zeroed images so that an earlier case's read cannot be mistaken
        // for this one's result.
        for (auto& p : g_storedPresets)
            p.fill(0);
        g_paramImage.fill(0);
        // Starting at 1 means a refused file and a current file must both leave the flag at 0.
        g_bOldAllFile = 1;
        Bytes file = AllFile(c.tag, kFileSystemValues);
        const std::size_t at = 1 + c.tag.size();
        // A lock marker the older formats do not know.
        file[at + 6 * 4392 + kMarker] = 0x21;

        EXPECT_EQ(Load(kAll, file), c.accepted);
        EXPECT_EQ(g_bOldAllFile, c.older);
        if (!c.accepted) {
            // A refused file must leave the zeroed live image as it was.
            EXPECT_EQ(ImageBytesOf(g_paramImage), Bytes(4392, 0));
            continue;
        }
        // Only the current format understands the 0x21 marker, so only it turns the lock on.
        EXPECT_EQ(g_bLockOn, c.older ? 0 : 1);
        for (std::size_t i = 0; i < 7; ++i) {
            const PresetImage& image = i < 6 ? g_storedPresets[i] : g_paramImage;
            for (std::size_t j = 0; j < 8; ++j) {
                const Bytes name = Slice(ImageBytesOf(image), OutSlot(j, kOutNameSlot), 8);
                if (c.older) {
                    // Older files get blank output names, eight spaces, in every image whatever
                    // the file holds.
                    EXPECT_EQ(name, Bytes(8, 0x20)) << i << " " << j;
                } else if (i < 6) {
                    EXPECT_EQ(name, Slice(file, at + 4392 * i + OutSlot(j, kOutNameSlot), 8)) << i << " " << j;
                }
            }
        }
    }
}

// The filed input byte 0 gives way to g_nCurInput (5) under some output configurations:
// configuration 0 replaces filed 0 and 2, configuration 1 replaces only 0, configuration 2
// replaces only 2, while configurations 3, 7 and 255 keep the filed value.
TEST_F(PresetFileTest, AllFileInputFixUpByOutputConfiguration)
{
    struct Case {
        std::uint8_t config;
        std::uint8_t filed;
        std::uint8_t expected;
    };
    // The input shown before the read is 5.
    const Case cases[] = {
        {0, 0, 5}, {0, 2, 5}, {0, 1, 1}, {0, 3, 3},
        {1, 0, 5}, {1, 2, 2}, {1, 1, 1},
        {2, 2, 5}, {2, 0, 0}, {2, 4, 4},
        {3, 0, 0}, {3, 2, 2}, {7, 0, 0}, {255, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.config) + " / " + std::to_string(c.filed));
        g_nCurInput = 5;
        // Byte 2 is not read from the file, so the configuration set here is the one the fix-up
        // sees, and it stays unchanged.
        g_sysParams[2] = c.config;
        Bytes values = kFileSystemValues;
        // Byte 0 appears twice in the file and the later copy wins, so both copies get the same
        // filed value.
        values[0] = c.filed;
        values[6] = c.filed;
        ASSERT_TRUE(Load(kAll, AllFile("HX-T9_ALLFile_3.0", values)));
        EXPECT_EQ(g_sysParams[0], c.expected);
        EXPECT_EQ(g_sysParams[2], c.config);
    }
}

TEST_F(PresetFileTest, ShortOrDamagedAllFileChangesNothing)
{
    const Bytes good = AllFile("HX-T9_ALLFile_3.0", kFileSystemValues);
    Bytes longForm = good;
    longForm[0] = 0xFF;
    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"tag one byte short", Slice(good, 0, 17)},
        {"stored presets one byte short", Slice(good, 0, kAllLiveAt - 1)},
        {"live image one byte short", Slice(good, 0, kAllSystemAt - 1)},
        {"system values one byte short", Slice(good, 0, kAllSize - 1)},
        {"long text form", longForm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_bOldAllFile = 1;
        // Taken before each load so that any partial write made before the refusal shows up.
        const ModelSnapshot before;
        // The output level lives in the data model and not in the globals the snapshot holds, so
        // it is checked on its own.
        const int level = Data().GetOutData(0)->GetLevel();
        EXPECT_FALSE(Load(kAll, c.file));
        EXPECT_EQ(ModelSnapshot{}, before);
        EXPECT_EQ(Data().GetOutData(0)->GetLevel(), level);
        // The older-file flag is cleared even when the file is refused.
        EXPECT_EQ(g_bOldAllFile, 0);
    }
    // Bytes after the system values do not count.
    Bytes longer = good;
    longer.push_back(0xEE);
    EXPECT_TRUE(Load(kAll, longer));
}

// The names contain bytes with the high bit set and end in zero; writing, reading and writing
// again must give the same bytes, both unlocked and locked, so nothing is lost or masked
// differently on the way back.
TEST_F(PresetFileTest, WrittenAllFileReadAndWrittenAgainIsIdentical)
{
    for (std::size_t i = 0; i < 6; ++i) {
        FillPattern(g_storedPresets[i], static_cast<std::uint8_t>(40 + i));
        PutBytes(g_storedPresets[i], 0, {0xB5, 0xCD, 0xD2, 0xF4, 0xC5, 0xDA, 0});
    }
    PutBytes(g_paramImage, 0, {0xB5, 0xCD, 0xD2, 0xF4, 0});
    PutBytes(g_paramImage, MusicSlot(2, kMusicNameSlot), {0xC5, 0xDA, 0, 0, 0, 0, 0, 0});
    // Brings the edited live image into the data model, so the next Store writes these names.
    Data().UnpackFromImage(g_paramImage, -1);
    for (const int locked : {0, 1}) {
        SCOPED_TRACE(locked);
        g_bLockOn = locked;
        g_lockCode = "987654";
        const Bytes first = Store(kAll);
        // Both the live and the stored images are cleared, so only the Load can explain a second
        // Store that equals the first.
        g_paramImage.fill(0);
        for (auto& p : g_storedPresets)
            p.fill(0);
        ASSERT_TRUE(Load(kAll, first));
        EXPECT_EQ(Store(kAll), first);
    }
}

} // namespace
} // namespace preset_file_test
