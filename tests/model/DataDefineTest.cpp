/*
 * Checks the shared program state: where each block lies in the preset image and the globals that
 * point into it, which system and flag bytes the named aliases stand for, the start-up defaults,
 * the factory output blocks, the duplicate-name check for presets and the link-group test. The
 * StartUp fixture first wipes the image and puts non-default values into the selections, status
 * and extension table, then calls InitDefaultParams, so each test sees exactly what the defaults
 * write. Tests that change globals either restore them through SavedProgramState or put them back
 * themselves, because later tests read the same process-wide state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <thread>
#include <vector>

#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/DefaultOutputBlocks.h"
#include "model/SysBytes.h"
#include "model/Tables.h"
#include "support/ProgramState.h"

namespace {

using Slot = std::array<std::uint8_t, 8>;

// Copies the 8-byte slot starting at `offset`; the caller keeps offset plus 8 within `bytes`, as
// nothing here checks it.
Slot SlotAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    Slot s{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), 8, s.begin());
    return s;
}

// Fresh process state: zero images, then the start-up defaults.
class StartUp : public ::testing::Test {
protected:
    // Non-default values (0xEE in the extension table, status 7, selections 5, 4 and 2, inch delay
    // unit) let the tests see that InitDefaultParams resets each of them.
    void SetUp() override
    {
        g_paramImage.fill(0);
        for (auto& p : g_storedPresets)
            p.fill(0);
        g_sysParams.fill(0);
        g_extTable.fill(0xEE);
        for (auto& s : g_deviceStatus)
            s = 7;
        g_nCurOutput = 5;
        g_delayUnit = DELAY_UNIT_INCH;
        g_nCurInput = 4;
        g_nCurLayout = 2;
        InitDefaultParams();
    }
    // Leave the start-up state behind for whatever runs next.
    void TearDown() override { SetUp(); }
};

// ---------------------------------------------------------------------------
// Layout

TEST(ImageLayout, BlockOffsetsAndSizes)
{
    // The blocks follow one another: 32 + 152 = 184 for the mic block, 184 + 112 = 296 for music,
    // 296 + 6 x 288 = 2024 for outputs, and 2024 + 8 x 296 = 4392, the whole image.
    EXPECT_EQ(sizeof(PresetImage), 4392u);
    EXPECT_EQ(kEffectBlockOffset, 32u);
    EXPECT_EQ(kMicBlockOffset, 184u);
    EXPECT_EQ(MusicBlockOffset(0), 296u);
    EXPECT_EQ(MusicBlockOffset(5) + kMusicBlockSize, 2024u);
    EXPECT_EQ(OutputBlockOffset(0), 2024u);
    EXPECT_EQ(OutputBlockOffset(7) + kOutputBlockSize, 4392u);
    EXPECT_EQ(kEffectBlockSize, 19u * 8u);
    EXPECT_EQ(kMicBlockSize, 14u * 8u);
    EXPECT_EQ(kMusicBlockSize, 36u * 8u);
    EXPECT_EQ(kOutputBlockSize, 37u * 8u);

    // The block globals point into g_paramImage itself, so a write through either one is seen
    // through the other.
    EXPECT_EQ(g_effectBlock.data(), g_paramImage.data() + 32);
    EXPECT_EQ(g_micBlock.data(), g_paramImage.data() + 184);
    EXPECT_EQ(g_musicBlocks.data(), g_paramImage.data() + 296);
    EXPECT_EQ(g_outputBlocks.data(), g_paramImage.data() + 2024);
    EXPECT_EQ(g_outputBlocks.size(), 8u * 296u);
    EXPECT_EQ(MusicBlock(g_paramImage, 3).data(), g_paramImage.data() + 296 + 3 * 288);
    EXPECT_EQ(OutputBlock(g_paramImage, 6).data(), g_paramImage.data() + 2024 + 6 * 296);

    // The lock record is the name slot of output 0.
    EXPECT_EQ(kLockMarkerOffset, OutputBlockOffset(0) + SLOT_OUT_NAME * kSlotSize);
    // The name slot of output 0 is slot 36: 2024 + 36 x 8 = 2312, with the lock code two bytes
    // after the marker.
    EXPECT_EQ(kLockMarkerOffset, 2312u);
    EXPECT_EQ(kLockCodeOffset, 2314u);
}

TEST(ProgramState, AliasesAndStartValues)
{
    // The named system bytes are aliases of single bytes of g_sysParams and the flags of
    // g_progFlags, so reading the array and reading the name give the same byte.
    EXPECT_EQ(g_sysOutputRoles.data(), g_sysParams.data() + 16);
    EXPECT_EQ(&g_extTableRow, &g_extTable[64]);
    EXPECT_EQ(&g_sysInputSource, &g_sysParams[0]);
    EXPECT_EQ(&g_sysAnalogLayout, &g_sysParams[1]);
    EXPECT_EQ(&g_sysOutputConfig, &g_sysParams[2]);
    EXPECT_EQ(&g_inputMode, &g_sysParams[3]);
    EXPECT_EQ(&g_sysMixSource, &g_sysParams[4]);
    EXPECT_EQ(&g_sysEqDisabled, &g_sysParams[12]);
    EXPECT_EQ(&g_masterOn, &g_sysParams[14]);
    EXPECT_EQ(&g_modeFileRow, &g_extTable[65]);
    EXPECT_EQ(&g_bLockOn, &g_progFlags[30]);
    EXPECT_EQ(&g_bUnlockedByCode, &g_progFlags[31]);
    EXPECT_EQ(&g_bLockDisplay, &g_progFlags[28]);
    EXPECT_EQ(&g_bSendMaster, &g_progFlags[24]);
    EXPECT_EQ(&g_bSendSettings, &g_progFlags[25]);
    EXPECT_EQ(&g_bOldAllFile, &g_progFlags[33]);
    EXPECT_EQ(g_bOutputMapLock, 1);
    EXPECT_EQ(g_effectPresets.size(), 20u);
    EXPECT_EQ(sizeof(EffectPreset), 168u);
    EXPECT_EQ(sizeof(g_extTable), 66u);
    EXPECT_EQ(sizeof(g_sysParams), 24u);
}

TEST(SystemBytes, MasterLevelIsTheLittleEndianWordAtByteEight)
{
    const teststate::SavedProgramState<> saved;
    EXPECT_EQ(static_cast<std::uint16_t>(g_sysMasterLevel), bytes::GetU16(g_sysParams, 8));
    // Stored low byte first: 0x0142 puts 0x42 at byte 8 and 0x01 at byte 9; writing 66 and 0 there
    // reads back as 66.
    g_sysMasterLevel = 0x0142;
    EXPECT_EQ(g_sysParams[8], 0x42);
    EXPECT_EQ(g_sysParams[9], 0x01);
    g_sysParams[8] = 66;
    g_sysParams[9] = 0;
    EXPECT_EQ(static_cast<std::uint16_t>(g_sysMasterLevel), 66);
}

TEST(SystemBytes, WindowThreadAccessorsReadWriteAndTakeTheNamedByte)
{
    const teststate::SavedProgramState<> saved;
    WriteSysByte(g_sysInputSource, 4);
    EXPECT_EQ(g_sysParams[0], 4);
    g_sysParams[3] = 1;
    EXPECT_EQ(ReadSysByte(g_inputMode), 1);
    g_sysParams[12] = 1;
    // TakeSysByte returns the byte and zeroes it, so a second take gives 0.
    EXPECT_EQ(TakeSysByte(g_sysEqDisabled), 1);
    EXPECT_EQ(g_sysParams[12], 0);
    EXPECT_EQ(TakeSysByte(g_sysEqDisabled), 0);
}

// The link worker stores a settings reply under g_csData while the window
// thread picks a channel and reads the mode; built with ThreadSanitizer this
// reports any access that skips the lock.
TEST(SystemBytes, WindowThreadAccessorsShareTheBytesWithAReplyStore)
{
    const teststate::SavedProgramState<> saved;
    // The worker writes only 0 or 1 into the first kSysItemSize bytes, while the window thread
    // writes the input source with 0 to 5; the input mode must still read 0 or 1 throughout.
    constexpr int kRounds = 200;
    std::thread worker([] {
        for (int round = 0; round < kRounds; ++round) {
            DataLockGuard lock(g_csData);
            std::fill_n(g_sysParams.begin(), kSysItemSize, static_cast<std::uint8_t>(round % 2));
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        WriteSysByte(g_sysInputSource, static_cast<std::uint8_t>(round % 6));
        EXPECT_LE(ReadSysByte(g_inputMode), 1);
    }
    worker.join();
}

// ---------------------------------------------------------------------------
// Start-up defaults

TEST_F(StartUp, SystemBytes)
{
    // Start-up system bytes: input source 1, output configuration 3, byte 7 set to 2, master level
    // 60 in the word at byte 8, and master on at byte 14.
    const std::array<std::uint8_t, 16> expect = {1, 0, 3, 0, 0, 0, 0, 2, 60, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_TRUE(std::equal(expect.begin(), expect.end(), g_sysParams.begin()));
}

TEST_F(StartUp, SelectionsStatusAndExtensionTable)
{
    EXPECT_EQ(g_nCurOutput, 0);
    EXPECT_EQ(g_delayUnit, DELAY_UNIT_CM);
    EXPECT_EQ(g_nCurInput, 0);
    EXPECT_EQ(g_nCurLayout, 0);
    for (const auto& s : g_deviceStatus)
        EXPECT_EQ(s, 0);
    EXPECT_TRUE(std::all_of(g_extTable.begin(), g_extTable.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(StartUp, PresetNamesAndLockMarker)
{
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(g_paramImage[i], 0) << i;
    // Each stored preset name becomes fifteen spaces and a closing zero, and the byte after the
    // name keeps its zero.
    const std::array<std::uint8_t, 16> stored = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
        ' ', ' ', 0};
    for (const auto& p : g_storedPresets) {
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), p.begin()));
        EXPECT_EQ(p[16], 0); // only the name is touched
    }
    EXPECT_EQ(g_paramImage[2312], 0);
}

TEST_F(StartUp, ImageBands)
{
    // 1000 Hz is 0x03E8 and gain 600 is 0x0258, both stored low byte first.
    const Slot band1000 = {0xE8, 0x03, 0x58, 0x02, 0, 0, 0, 0}; // 1000 Hz, gain word 600
    const Slot zero{};
    struct Case { std::size_t offset; Slot slot; const char* what; };
    const std::vector<Case> cases = {
        {32, band1000, "effect slot 0"},
        {32 + 7 * 8, band1000, "effect slot 7"},
        {32 + 8 * 8, zero, "effect slot 8"},
        {184, band1000, "mic band 0"},
        {184 + 8 * 8, band1000, "mic band 8"},
        {296, band1000, "music 0 band 0"},
        {296 + 30 * 8, band1000, "music 0 band 30"},
        {296 + 5 * 288 + 30 * 8, band1000, "music 5 band 30"},
        {296 + 31 * 8, Slot{0, 0, 1, 0, 0, 0, 0, 0}, "music 0 main: EQ mode 1"},
        {2024, band1000, "output 0 band 0"},
        {2024 + 8 * 8, band1000, "output 0 band 8"},
        {2024 + 9 * 8, zero, "output 0 band 9"},
        {2024 + 7 * 296 + 8 * 8, band1000, "output 7 band 8"},
        {2024 + 7 * 296 + 30 * 8, zero, "output 7 band 30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotAt(g_paramImage, c.offset), c.slot) << c.what;
}

TEST_F(StartUp, EverythingElseInTheImageStaysZero)
{
    // Bands: 6 x 31 music, 9 mic, 8 x 9 output, 8 effect, four nonzero bytes
    // each; plus the EQ-mode byte of each music channel.
    const auto nonzero = std::count_if(g_paramImage.begin(), g_paramImage.end(), [](std::uint8_t b) { return b != 0; });
    // (186 + 9 + 72 + 8) band slots x 4 bytes + 6 EQ-mode bytes = 275 x 4 + 6 = 1106 nonzero
    // bytes.
    EXPECT_EQ(nonzero, (6 * 31 + 9 + 8 * 9 + 8) * 4 + 6);
}

TEST_F(StartUp, ClearsTheBytesItOwnsWhenRunOverOldData)
{
    // Filling with 0xAB shows which bytes InitDefaultParams writes: bytes it owns end up zero or a
    // default, and bytes it does not own keep 0xAB.
    g_paramImage.fill(0xAB);
    InitDefaultParams();
    EXPECT_EQ(g_paramImage[2312], 0);                                        // lock marker
    EXPECT_EQ(SlotAt(g_paramImage, 2024 + 33 * 8), Slot{});                  // output 0 slot 33
    EXPECT_EQ(SlotAt(g_paramImage, 2024 + 34 * 8), (Slot{0, 0, 0, 0, 0, 0, 0, 0xAB})); // comp: bytes 0..6
    EXPECT_EQ(SlotAt(g_paramImage, 2024 + 35 * 8), (Slot{0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0, 0})); // limit: 6, 7
    EXPECT_EQ(SlotAt(g_paramImage, 2024 + 36 * 8), (Slot{0, 0, 0, 0, 0xAB, 0xAB, 0xAB, 0xAB})); // name: 0..3
    EXPECT_EQ(SlotAt(g_paramImage, 2024 + 31 * 8), (Slot{0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0, 0xAB})); // EQ mode
    EXPECT_EQ(SlotAt(g_paramImage, 296 + 31 * 8), (Slot{0, 0xAB, 1, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB})); // music main
    EXPECT_EQ(SlotAt(g_paramImage, 296 + 33 * 8), (Slot{0xAB, 0, 0, 0, 0, 0, 0, 0}));       // music gate
    EXPECT_EQ(SlotAt(g_paramImage, 296 + 34 * 8), (Slot{0xAB, 0xAB, 0xAB, 0xAB, 0, 0, 0, 0})); // music extra
    EXPECT_EQ(SlotAt(g_paramImage, 184 + 11 * 8), (Slot{0xAB, 0, 0, 0, 0, 0, 0, 0}));       // mic gate
    EXPECT_EQ(SlotAt(g_paramImage, 184 + 12 * 8), (Slot{0xAB, 0xAB, 0xAB, 0xAB, 0, 0, 0, 0})); // mic extra
    EXPECT_EQ(SlotAt(g_paramImage, 32 + 16 * 8), (Slot{0xAB, 0xAB, 0, 0xAB, 0, 0, 0xAB, 0}));  // effect slot 16
    EXPECT_EQ(SlotAt(g_paramImage, 32 + 17 * 8), (Slot{0xAB, 0xAB, 0xAB, 0xAB, 0, 0, 0, 0xAB})); // effect slot 17
    EXPECT_EQ(SlotAt(g_paramImage, 2024 + 9 * 8), (Slot{0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB})); // band 9 untouched
}

// ---------------------------------------------------------------------------
// Factory output blocks

TEST(DefaultOutputBlocks, SlotsOfBlockZero)
{
    // Words are little-endian: 0x001F is 31 Hz, 0x0258 is 600, 0x34 is 52, 0x3E80 is 16000 Hz and
    // 0x4E20 is 20000 Hz.
    const auto& b = g_defaultOutputBlocks[0];
    struct Case { int slot; Slot bytes; };
    const std::vector<Case> cases = {
        {0, {0x1F, 0x00, 0x58, 0x02, 0x34, 0x00, 0, 0}},  // 31 Hz, 600, bandwidth 52
        {5, {0xE8, 0x03, 0x58, 0x02, 0x34, 0x00, 0, 0}},  // 1000 Hz
        {9, {0x80, 0x3E, 0x58, 0x02, 0x34, 0x00, 0, 0}},  // 16000 Hz
        {10, {0xC8, 0x00, 0x58, 0x02, 0x34, 0x00, 0, 0}}, // 200 Hz
        {30, {0x20, 0x4E, 0x58, 0x02, 0x34, 0x00, 0, 0}}, // 20000 Hz
        {31, {1, 0, 0x58, 0x02, 0, 0, 0, 1}},             // on, level 600, role 1
        {32, {0x14, 0x00, 0, 1, 0x20, 0x4E, 0, 1}},       // 20 Hz .. 20 kHz, slope 1
        {33, {1, 1, 1, 1, 0, 0, 0, 0}},
        {34, {0xA4, 0x01, 0x38, 0x00, 0xF4, 0x01, 1, 0}}, // 420, 56, 500, ratio 1
        {35, {0xA4, 0x01, 0x38, 0x00, 0xF4, 0x01, 0, 0}},
        {36, {' ', ' ', ' ', ' ', ' ', ' ', ' ', 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotAt(b, static_cast<std::size_t>(c.slot) * 8), c.bytes) << "slot " << c.slot;
}

TEST(DefaultOutputBlocks, OnlyRolesAndOneLowPassDiffer)
{
    const std::array<std::uint8_t, 8> roles = {1, 2, 3, 7, 8, 9, 15, 18};
    // Byte 7 of slot 31 holds the role: 31 x 8 + 7 = 255.
    const std::size_t roleByte = 31 * 8 + 7;
    for (std::size_t out = 0; out < 8; ++out) {
        const auto& b = g_defaultOutputBlocks[out];
        EXPECT_EQ(b[roleByte], roles[out]) << "output " << out;
        for (std::size_t i = 0; i < b.size(); ++i) {
            // Besides the role, only output 4 differs, in bytes 260 and 261, where its low-pass
            // word 0x01F4 is 500 Hz instead of 20000 Hz.
            if (i == roleByte || (out == 4 && (i == 32 * 8 + 4 || i == 32 * 8 + 5)))
                continue;
            EXPECT_EQ(b[i], g_defaultOutputBlocks[0][i]) << "output " << out << " byte " << i;
        }
    }
    EXPECT_EQ(SlotAt(g_defaultOutputBlocks[4], 32 * 8), (Slot{0x14, 0x00, 0, 1, 0xF4, 0x01, 0, 1})); // low-pass 500 Hz
}

// ---------------------------------------------------------------------------
// Duplicate preset names

class DuplicateNames : public teststate::ProgramStateTest<> {
protected:
    void SetUp() override
    {
        for (auto& p : g_storedPresets)
            p.fill(0);
        for (auto& e : g_effectPresets)
            e.fill(0);
        // Preset 0 has a 15-character name, so it tells a 13-byte comparison apart from a
        // comparison of the whole field.
        ASSERT_TRUE(StringToField(g_storedPresets[0], 16, "ABCDEFGHIJKLMXY"));
        ASSERT_TRUE(StringToField(g_storedPresets[1], 16, "Other"));
        ASSERT_TRUE(StringToField(g_effectPresets[3], 16, "Hall"));
    }
    static std::array<std::uint8_t, 16> Name(std::string_view s)
    {
        std::array<std::uint8_t, 16> f{};
        EXPECT_TRUE(StringToField(f, 16, s));
        return f;
    }
};

TEST_F(DuplicateNames, StoredPresetsCompareTheFirstThirteenBytes)
{
    // Only the first 13 bytes count: "ABCDEFGHIJKLMZZ" matches preset 0 there, while
    // "ABCDEFGHIJKLZ" differs at byte 12.
    EXPECT_TRUE(IsDuplicatePreset(2, Name("ABCDEFGHIJKLMZZ"), true, 13)); // differs only after byte 13
    EXPECT_FALSE(IsDuplicatePreset(2, Name("ABCDEFGHIJKLZ"), true, 13));
    EXPECT_FALSE(IsDuplicatePreset(0, Name("ABCDEFGHIJKLMXY"), true, 13)); // its own slot
    EXPECT_TRUE(IsDuplicatePreset(0, Name("Other"), true, 13));
    EXPECT_FALSE(IsDuplicatePreset(1, Name("Other"), true, 13));
    EXPECT_FALSE(IsDuplicatePreset(2, Name("Othe"), true, 13));
    EXPECT_FALSE(IsDuplicatePreset(2, Name("Hall"), true, 13)); // effect names are not stored presets
}

TEST_F(DuplicateNames, ShortNameBuffersAndOddCounts)
{
    const std::array<std::uint8_t, 5> other = {'O', 't', 'h', 'e', 'r'};
    // A shorter buffer is compared as if padded with zeros to the field.
    EXPECT_TRUE(IsDuplicatePreset(3, other, true, 13)); // the rest of the field counts as zero padding
    // A count above 16 is cut to the 16-byte field, and a count of zero or below finds no
    // duplicate.
    EXPECT_TRUE(IsDuplicatePreset(3, Name("Other"), true, 100)); // held to the 16-byte field
    EXPECT_FALSE(IsDuplicatePreset(3, Name("Other"), true, 0));
    EXPECT_FALSE(IsDuplicatePreset(3, Name("Other"), true, -1));
}

TEST_F(DuplicateNames, EffectPresets)
{
    // Effect names are checked only against the other effect presets, and a preset is never a
    // duplicate of itself.
    EXPECT_TRUE(IsDuplicatePreset(4, Name("Hall"), false, 13));
    EXPECT_FALSE(IsDuplicatePreset(3, Name("Hall"), false, 13));
    EXPECT_FALSE(IsDuplicatePreset(4, Name("Other"), false, 13));
}

// ---------------------------------------------------------------------------
// Link groups

TEST(LinkGroups, LinkedWhenAnotherOutputSharesTheId)
{
    // With each output in a group of its own, no output is linked.
    for (std::size_t i = 0; i < 8; ++i)
        g_linkGroup[i] = static_cast<int>(i);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(IsOutputLinked(i)) << i;
    // Output 5 joins group 3, so output 3 now shares its id and is linked; indices outside 0 to 7
    // are never linked.
    g_linkGroup[5] = 3;
    EXPECT_TRUE(IsOutputLinked(3));
    EXPECT_TRUE(IsOutputInLinkGroup(5));
    EXPECT_FALSE(IsOutputLinked(4));
    EXPECT_FALSE(IsOutputLinked(-1));
    EXPECT_FALSE(IsOutputLinked(8));
    // Every output goes back to group 0, which later tests read.
    for (std::size_t i = 0; i < 8; ++i)
        g_linkGroup[i] = 0;
}

} // namespace
