// The output map file (roles, crossovers with slope before family) and the
// mode file (one extension-table row).
#include "model/presetfiles/PresetFileSupport.h"

#include "model/XoverRecord.h"

namespace preset_file_test {
namespace {

// Member pointers to the map and mode serializers, used through the fixture's Store and Load.
const Serializer kMap = &CVXT281Doc::SerializeMapFile;
const Serializer kMode = &CVXT281Doc::SerializeModeFile;

Bytes RecordBytes(const XoverRecord& r)
{
    return Bytes(r.begin(), r.end());
}

// The map file is a length byte and tag, 8 role bytes and 8 crossover records of 8 bytes, 10 + 8 +
// 64 = 82 bytes; the frequencies are little-endian, so 0x50 0x00 is 80 and 0x88 0x13 is 5000.
TEST_F(PresetFileTest, MapFileLayout)
{
    // Output 2: high-pass 80 Hz family 1 slope 2, low-pass 5000 Hz family 0
    // slope 3, in the slot's order (family before slope).
    PutBytes(g_paramImage, OutSlot(2, kOutXoverSlot), {0x50, 0x00, 1, 2, 0x88, 0x13, 0, 3});
    Data().UnpackFromImage(g_paramImage, -1);
    const Bytes file = Store(kMap);

    ASSERT_EQ(file.size(), kMapSize);
    EXPECT_EQ(Slice(file, 0, 10), (Bytes{9, 'H', 'X', '-', 'T', '9', '_', 'M', 'a', 'p'}));
    // The roles come from system bytes 16 to 23 of the start-up values.
    EXPECT_EQ(Slice(file, kMapRolesAt, 8), (Bytes{0x06, 0x0C, 0x0F, 0x12, 0x18, 0x15, 0x00, 0x00}));
    // Compared with the slot, each byte pair 2 and 3 and pair 6 and 7 is swapped: {1, 2} becomes
    // {2, 1} and {0, 3} becomes {3, 0}.
    EXPECT_EQ(Slice(file, kMapRecordsAt + 2 * 8, 8), (Bytes{0x50, 0x00, 0x02, 0x01, 0x88, 0x13, 0x03, 0x00}));
    // The crossover table the file was written from.
    EXPECT_EQ(RecordBytes(g_xoverMap[2]), (Bytes{0x50, 0x00, 1, 2, 0x88, 0x13, 0, 3}));
    for (std::size_t j = 0; j < 8; ++j) {
        const XoverRecord& r = g_xoverMap[j];
        // Every record, not only output 2's, is written with the same two pairs swapped.
        EXPECT_EQ(Slice(file, kMapRecordsAt + 8 * j, 8), (Bytes{r[0], r[1], r[3], r[2], r[4], r[5], r[7], r[6]})) << j;
    }
}

TEST_F(PresetFileTest, MapFileReadsRolesAndRecords)
{
    struct Case {
        std::string_view tag;
        bool accepted;
    };
    const Case cases[] = {
        {"HX-T9_Map", true},
        {"VXT281_Map", true},
        {"hx-t9_map", false},
        {"HX-T9_MAP", false},
        {"HX-T9_Map_3.0", false},
        {"HX-T9_File_3.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        // Starting from the start-up bytes lets the test show that system bytes 0 to 15 stay
        // untouched.
        std::ranges::copy(kStartUpSystemBytes, g_sysParams.begin());
        g_xoverMap = {};
        // The 72-byte body holds the 8 roles and the 64 record bytes.
        Bytes file = TaggedFile(c.tag, 72);
        const std::size_t at = 1 + c.tag.size();
        PutBytes(file, at, {1, 2, 3, 7, 8, 9, 15, 18});
        for (std::size_t j = 0; j < 8; ++j)
            PutBytes(file, at + 8 + 8 * j, {0x50, static_cast<std::uint8_t>(j), 0x02, 0x01, 0x88, 0x13, 0x03, 0x00});
        const ModelSnapshot before;

        EXPECT_EQ(Load(kMap, file), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(ModelSnapshot{}, before);
            continue;
        }
        // The filed roles 15 and 18 for outputs 6 and 7 come out as 0, the same as in the ALL
        // file.
        EXPECT_EQ(Slice(Bytes(g_sysParams.begin(), g_sysParams.end()), 16, 8), (Bytes{1, 2, 3, 7, 8, 9, 0, 0}));
        EXPECT_EQ(Slice(Bytes(g_sysParams.begin(), g_sysParams.end()), 0, 16),
                  Slice(Bytes(kStartUpSystemBytes.begin(), kStartUpSystemBytes.end()), 0, 16));
        for (std::size_t j = 0; j < 8; ++j)
            EXPECT_EQ(RecordBytes(g_xoverMap[j]),
                      (Bytes{0x50, static_cast<std::uint8_t>(j), 0x01, 0x02, 0x88, 0x13, 0x00, 0x03})) << j;
        // The records stay as they were: the output page applies the map.
        EXPECT_EQ(before.image, g_paramImage);
    }
}

TEST_F(PresetFileTest, ShortMapFileChangesNothing)
{
    Bytes good = TaggedFile("HX-T9_Map", 72);
    // The pattern fills the roles and records, so only the length of the file decides refusal.
    FillPattern(std::span(good).subspan(10), 1);
    // Zero bytes, the length byte plus 8 of the 9 tag characters, one byte short of the roles'
    // end, and one byte short of the whole file.
    for (const std::size_t size : {std::size_t{0}, std::size_t{9}, std::size_t{17}, kMapSize - 1}) {
        SCOPED_TRACE(size);
        const ModelSnapshot before;
        EXPECT_FALSE(Load(kMap, Slice(good, 0, size)));
        EXPECT_EQ(ModelSnapshot{}, before);
    }
}

// Byte 64 of the extension table picks the row; the file is a length byte, the tag, the row number
// and that row's 16 bytes, 1 + 13 + 1 + 16 = 31; row 2 starts at table offset 32.
TEST_F(PresetFileTest, ModeFileWritesTheSelectedRow)
{
    FillPattern(g_extTable, 1);
    g_extTable[64] = 2;
    const Bytes file = Store(kMode);
    Bytes expected{13, 'M', 'o', 'd', 'e', '_', '2', '8', '0', '_', 'F', 'i', 'l', 'e', 2};
    const Bytes row = Slice(Bytes(g_extTable.begin(), g_extTable.end()), 32, 16);
    expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(file, expected);

    // A row outside the table is not written.
    g_extTable[64] = 4;
    // The archive is used directly, because Store expects the serializer to succeed.
    CByteArchive ar = CByteArchive::ForStore();
    EXPECT_FALSE(m_doc->SerializeModeFile(ar));
    // A refused row leaves the archive empty, with no partial file.
    EXPECT_TRUE(ar.Bytes().empty());
}

// The byte after the tag names a row from 0 to 3; an accepted file fills that row and puts the row
// number in table byte 65, and every refusal leaves the model as it was.
TEST_F(PresetFileTest, ModeFileReadsIntoTheRowItNames)
{
    const auto file = [](std::string_view tag, std::uint8_t row) {
        // The 17-byte body holds the row byte and 16 row bytes.
        Bytes f = TaggedFile(tag, 17);
        f[1 + tag.size()] = row;
        FillPattern(std::span(f).subspan(2 + tag.size()), 100);
        return f;
    };
    struct Case {
        const char* what;
        Bytes file;
        int row; // -1: refused
    };
    const Case cases[] = {
        {"row 0", file("Mode_280_File", 0), 0},
        {"row 3", file("Mode_280_File", 3), 3},
        {"row 4", file("Mode_280_File", 4), -1},
        {"row 255", file("Mode_280_File", 255), -1},
        {"wrong case", file("mode_280_file", 1), -1},
        {"other tag", file("HX-T9_Map", 1), -1},
        {"one byte short", Slice(file("Mode_280_File", 1), 0, 30), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_extTable.fill(0);
        const ModelSnapshot before;
        EXPECT_EQ(Load(kMode, c.file), c.row >= 0);
        if (c.row < 0) {
            EXPECT_EQ(ModelSnapshot{}, before);
            continue;
        }
        Bytes expected(66, 0);
        // Every accepted case has the 13-character mode tag, so the row bytes start at 1 + 13 + 1
        // = 15.
        const Bytes row = Slice(c.file, 15, 16);
        std::ranges::copy(row, expected.begin() + 16 * c.row);
        expected[65] = static_cast<std::uint8_t>(c.row);
        EXPECT_EQ(Bytes(g_extTable.begin(), g_extTable.end()), expected);
    }
}

} // namespace
} // namespace preset_file_test

namespace preset_file_test {
namespace {

// For each file kind, SerializeFile must give that kind's size and tag head, and reading its own
// output back must succeed; the zeroed extension table selects row 0, which is a valid row for the
// mode file.
TEST_F(PresetFileTest, SerializeFileWritesTheKindsFormat)
{
    struct Case {
        PresetFileKind kind;
        std::string_view tag;
        std::size_t size;
    };
    const Case cases[] = {
        {PresetFileKind::Single, "HX-T9_File_3.0", kSingleSize},
        {PresetFileKind::All, "HX-T9_ALLFile_3.0", kAllSize},
        {PresetFileKind::Map, "HX-T9_Map", kMapSize},
        {PresetFileKind::Mode, "Mode_280_File", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        CByteArchive ar = CByteArchive::ForStore();
        ASSERT_TRUE(m_doc->SerializeFile(c.kind, ar));
        ASSERT_EQ(ar.Bytes().size(), c.size);
        // TaggedFile with an empty body gives just the length byte and the tag, which is the
        // expected head.
        EXPECT_EQ(Slice(ar.Bytes(), 0, 1 + c.tag.size()), Slice(TaggedFile(c.tag, 0), 0, 1 + c.tag.size()));
        CByteArchive in = CByteArchive::ForLoad(ar.Bytes());
        EXPECT_TRUE(m_doc->SerializeFile(c.kind, in));
    }
}

} // namespace
} // namespace preset_file_test
