// Frames are checked byte for byte against layouts written out by hand from
// the device's frame format, never against our own encoder.
#include "link/EngineTestSupport.h"
#include "link/FrameBuilders.h"
#include "link/KTVFrame.h"
#include "link/LinkState.h"
#include "link/SendData.h"
#include "model/DataDefine.h"
#include "model/LockMask.h"
#include "model/ParamImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using enginetest::B;
using enginetest::Bytes;
using enginetest::Cat;
using enginetest::FrameOf;

Bytes Zeros(std::size_t n)
{
    return Bytes(n, 0);
}

// Data bytes of a frame (offset 14 up to the checksum).
Bytes DataOf(const Bytes& frame)
{
    // A frame needs at least 16 bytes: 14 header bytes plus the checksum and the trailing 0xAA.
    // Anything shorter yields an empty result, so the range below never runs backwards.
    if (frame.size() < 16)
        return {};
    return Bytes(frame.begin() + 14, frame.end() - 2);
}

// Gives the builders a known start; the program state comes back afterwards.
class FrameTest : public teststate::ProgramStateTest<teststate::LinkState> {
protected:
    // Every table the builders read is zeroed. Every output is put in its own link group and both
    // lock flags are cleared, so no test inherits a mask, a marker or a link flag from an earlier
    // one.
    void SetUp() override
    {
        g_paramImage.fill(0);
        for (auto& image : g_storedPresets)
            image.fill(0);
        g_sysParams.fill(0);
        g_extTable.fill(0);
        for (auto& preset : g_effectPresets)
            preset.fill(0);
        g_curPresetSlot = 0;
        for (std::size_t i = 0; i < kOutputCount; ++i)
            g_linkGroup[i] = static_cast<int>(i);  // nobody linked
        g_bLockOn = 0;
        g_bUnlockedByCode = 0;
        g_lockCode.clear();
        g_brandMode = 0;
        g_auxMode = 0;
        g_bModeSent = 0;
        g_bChangesSent = 0;
        g_nLinkType = 0;
        // The mask goes back to its default here, so LockMaskHasOneDefaultAndCanBeInjected sees
        // kDefaultLockMask even after a test has injected 0x3C, 0x5A or 0x77.
        SetLockMask(kDefaultLockMask);
    }

    // Fills output block `output` of an image with a recognisable pattern.
    static void FillOutputBlock(PresetImage& image, int output, int seed)
    {
        // Output blocks sit back to back from offset 2024, each 296 bytes long; output 7, for
        // example, starts at 2024 + 296 * 7 = 4096 and ends at 4392. The seed shifts the byte
        // pattern, so two outputs filled with different seeds can be told apart.
        const std::size_t base = 2024 + 296 * static_cast<std::size_t>(output);
        for (std::size_t i = 0; i < 296; ++i)
            image[base + i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
    }

    static Bytes OutputBlockBytes(const PresetImage& image, int output)
    {
        const std::size_t base = 2024 + 296 * static_cast<std::size_t>(output);
        return Bytes(image.begin() + static_cast<std::ptrdiff_t>(base),
                     image.begin() + static_cast<std::ptrdiff_t>(base + 296));
    }
};

// ---------------------------------------------------------------------------
// Fixed frames

TEST_F(FrameTest, IdleStatusPollIsTheFixedRequest)
{
    // The request is 24 bytes: 14 header bytes (block 9, item 3 in bytes 7 and 8, length 8
    // little-endian in bytes 12 and 13), eight zero data bytes, then the checksum A2^01^09^03^08 =
    // A1 and the trailer 0xAA.
    const Bytes expected = Cat(Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x08, 0x00}),
                                   Zeros(8)),
                               B({0xA1, 0xAA}));
    EXPECT_EQ(FrameOf(BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0)), expected);
    // The same request through the item builder; the status poll ignores
    // the channel and slot it is handed.
    EXPECT_EQ(FrameOf(BuildItemRead(ITEM_STATUS, 0)), expected);
    // Channel 5 and slot 31 would be invalid for most blocks, yet the status poll still builds the
    // same 24 bytes.
    EXPECT_EQ(FrameOf(BuildSliceWrite(BLOCK_STATUS_POLL, 5, 31)), expected);
}

TEST_F(FrameTest, ConnectCheckIsTheFixedRequest)
{
    // Only byte 8 differs from the status poll, so the checksum changes from A1 to A2^01^09^CC^08
    // = 6E.
    const Bytes expected = Cat(Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0xCC, 0x00, 0x00, 0x00, 0x08, 0x00}),
                                   Zeros(8)),
                               B({0x6E, 0xAA}));
    EXPECT_EQ(FrameOf(BuildItemRead(ITEM_CONNECT_CHECK, 0)), expected);
}

TEST_F(FrameTest, SliceWriteOfOutput0Band0AtItsStartUpValue)
{
    InitDefaultParams();  // output bands 0..8: 1000 Hz, gain word 600, step 0, slope 0, type 0
    for (std::size_t i = 0; i < kOutputCount; ++i)
        g_linkGroup[i] = static_cast<int>(i);  // each output in its own group, as the root record sets them
    // E8 03 = 1000, 58 02 = 600; checksum A1^01^04^08^E8^03^58^02 = 1D.
    const Bytes expected = B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00,
                              0xE8, 0x03, 0x58, 0x02, 0x00, 0x00, 0x00, 0x00, 0x1D, 0xAA});
    // Output 0 is alone in its group, so the link flag in byte 10 stays 0 in the expected frame.
    EXPECT_EQ(FrameOf(BuildSliceWrite(BLOCK_OUTPUT, 0, 0)), expected);
}

TEST_F(FrameTest, SliceWriteCarriesTheSlotOfTheRightBlock)
{
    struct Case {
        int block;
        int channel;
        int slot;
        std::size_t imageOffset;
    };
    // Each slot is 8 bytes at base + 8 * slot. The music channels start at 296 in 288-byte steps,
    // and 296 + 288 * 6 = 2024 is exactly where output 0 begins. Effect slots 0..18 span 32..184,
    // which ends where the mic block starts.
    const Case cases[] = {
        {BLOCK_MIC, 0, 13, 184 + 8 * 13},
        {BLOCK_EFFECT, 0, 18, 32 + 8 * 18},  // one-slot writes reach every effect slot
        {BLOCK_MUSIC, 5, 35, 296 + 288 * 5 + 8 * 35},
        {BLOCK_OUTPUT, 7, 36, 2024 + 296 * 7 + 8 * 36},
        {BLOCK_OUTPUT, 2, 0, 2024 + 296 * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << " channel " << c.channel << " slot " << c.slot);
        g_paramImage.fill(0);
        const Bytes slot = B({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
        std::copy(slot.begin(), slot.end(), g_paramImage.begin() + static_cast<std::ptrdiff_t>(c.imageOffset));
        const Bytes frame = FrameOf(BuildSliceWrite(c.block, c.channel, c.slot));
        // 24 bytes are 14 header bytes, 8 slot bytes, the checksum and the trailer. Byte 7 holds
        // the block, byte 8 the channel and byte 9 the slot.
        ASSERT_EQ(frame.size(), 24u);
        EXPECT_EQ(frame[4], 0xA1);
        EXPECT_EQ(frame[6], 0);
        EXPECT_EQ(frame[7], c.block);
        EXPECT_EQ(frame[8], c.channel);
        EXPECT_EQ(frame[9], c.slot);
        EXPECT_EQ(DataOf(frame), slot);
    }
}

TEST_F(FrameTest, ChecksumIsTheXorOfCmdThroughLastDataByte)
{
    // The two nonzero bytes make the XOR differ from the header-only value, so a checksum that
    // skipped the data would fail.
    g_paramImage[2024 + 296 * 3 + 8 * 32 + 1] = 0x5C;
    g_paramImage[2024 + 296 * 3 + 8 * 32 + 6] = 0x93;
    const Bytes frame = FrameOf(BuildSliceWrite(BLOCK_OUTPUT, 3, 32));
    ASSERT_EQ(frame.size(), 24u);
    std::uint8_t x = 0;
    // The checksum covers byte 4, the command, through byte 21, the last data byte. The four
    // preamble bytes and the trailer are left out.
    for (std::size_t i = 4; i <= 21; ++i)
        x = static_cast<std::uint8_t>(x ^ frame[i]);
    EXPECT_EQ(frame[22], x);
    EXPECT_EQ(frame[23], 0xAA);
    EXPECT_EQ(frame[12], 0x08);
    EXPECT_EQ(frame[13], 0x00);
    EXPECT_EQ(frame[11], 0x00);
}

TEST_F(FrameTest, BuildFrameLaysOutHeaderLengthPayloadAndTrailer)
{
    FrameHeader h;
    h.cmd = 0xA1;
    h.devAddr = 0x01;
    h.preset = 0x02;
    h.block = 0x03;
    h.channel = 0x04;
    h.sub = 0x05;
    // The header fields land in bytes 4..10 in the order set here. Byte 11 is always 0, and the
    // payload length follows as a little-endian 16-bit word.
    h.linkFlag = 0x01;
    // Checksum: A1^01^02^03^04^05^01^03(len)^10^20^30 = A2.
    EXPECT_EQ(BuildFrame(h, B({0x10, 0x20, 0x30})),
              B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x02, 0x03, 0x04, 0x05, 0x01, 0x00, 0x03, 0x00, 0x10, 0x20, 0x30,
                 0xA2, 0xAA}));
    // An empty payload still makes a whole frame.
    EXPECT_EQ(BuildFrame(h, {}),
              B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x02, 0x03, 0x04, 0x05, 0x01, 0x00, 0x00, 0x00, 0xA1, 0xAA}));
    // More than the 16-bit length field can say builds nothing.
    EXPECT_TRUE(BuildFrame(h, Bytes(0x10000, 0)).empty());
}

TEST_F(FrameTest, FrameChecksumOfAWholeFrame)
{
    const Bytes poll = FrameOf(BuildItemRead(ITEM_STATUS, 0));
    EXPECT_EQ(FrameChecksum(poll), 0xA1);
    // Two bytes cannot hold a header, so FrameChecksum returns 0 rather than reading past the end.
    EXPECT_EQ(FrameChecksum(B({0x72, 0x72})), 0);  // too short to be a frame
    // 0F ^ F0 = FF, and FF ^ 01 = FE.
    EXPECT_EQ(XorBytes(B({0x0F, 0xF0, 0x01})), 0xFE);
}

// ---------------------------------------------------------------------------
// System items

TEST_F(FrameTest, CurrentPresetWriteIsSeventeenBytes)
{
    // The live preset slot is sent as the single data byte, so the frame is 14 + 1 + 2 = 17 bytes.
    g_curPresetSlot = 3;
    // Checksum A1^01^09^34^01^03 = 9F.
    const Bytes expected = B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x34, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03,
                              0x9F, 0xAA});
    EXPECT_EQ(FrameOf(BuildItemWrite(ITEM_CUR_PRESET, 0)), expected);
}

TEST_F(FrameTest, ExtensionTableWriteCarriesAll66Bytes)
{
    Bytes table;
    // Each table byte equals its index. That makes 0..63 XOR to zero in groups of four, which
    // leaves only 64 and 65 to fold into the checksum.
    for (int i = 0; i < 66; ++i) {
        g_extTable[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        table.push_back(static_cast<std::uint8_t>(i));
    }
    // Header A1^01^09^40^42 = AB; XOR of 0..65 = 40^41 = 01; checksum AA.
    const Bytes expected = Cat(Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x40, 0x00, 0x00, 0x00, 0x42, 0x00}),
                                   table),
                               B({0xAA, 0xAA}));
    const Bytes frame = FrameOf(BuildItemWrite(ITEM_EXT_TABLE, 0));
    // 82 = 14 header bytes + 66 table bytes + checksum + trailer. The length word 0x42 is 66.
    EXPECT_EQ(frame.size(), 82u);
    EXPECT_EQ(frame, expected);
}

TEST_F(FrameTest, ItemWriteLengthsAndPayloads)
{
    // The 24 system bytes are split in three 8-byte items: settings from bytes 0..7, master from
    // 8..15 and options from 16..23. With 0x30 + i in each byte, every item's source range shows
    // in its payload.
    for (std::size_t i = 0; i < 24; ++i)
        g_sysParams[i] = static_cast<std::uint8_t>(0x30 + i);
    g_brandMode = 1;
    g_auxMode = 2;
    struct Case {
        int item;
        std::size_t length;
        Bytes data;
    };
    const Case cases[] = {
        {ITEM_SETTINGS, 24, B({0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37})},
        {ITEM_MASTER, 24, B({0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F})},  // byte 15 set: byte 11 goes out
        {ITEM_OPTIONS, 24, B({0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47})},
        {ITEM_FACTORY_RESET, 24, Zeros(8)},
        {ITEM_MODE, 24, B({1, 0, 0, 0, 0, 0, 0, 0})},
        {ITEM_AUX_MODE, 24, B({2, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        const Bytes frame = FrameOf(BuildItemWrite(c.item, 0));
        ASSERT_EQ(frame.size(), c.length);
        EXPECT_EQ(frame[4], 0xA1);
        // All system items go out as block 9, with the item number in byte 8 and zeros in the slot
        // and link bytes.
        EXPECT_EQ(frame[7], 9);
        EXPECT_EQ(frame[8], c.item);
        EXPECT_EQ(frame[9], 0);
        EXPECT_EQ(frame[10], 0);
        EXPECT_EQ(DataOf(frame), c.data);
    }
}

TEST_F(FrameTest, ItemsWithoutAWriteBuildNothing)
{
    // Status, version and connect check can only be read. Numbers outside the item table,
    // including -1 and 256, yield nullptr rather than a frame.
    for (int item : {int{ITEM_STATUS}, int{ITEM_VERSION}, int{ITEM_CONNECT_CHECK}, 1, 7, 99, 255, -1, 256})
        EXPECT_EQ(BuildItemWrite(item, 0), nullptr) << "item " << item;
}

TEST_F(FrameTest, ModeWriteMarksTheModeAsSent)
{
    EXPECT_EQ(g_bModeSent.load(), 0);
    ASSERT_NE(BuildItemWrite(ITEM_AUX_MODE, 0), nullptr);
    EXPECT_EQ(g_bModeSent.load(), 0);
    // Only the ITEM_MODE write sets g_bModeSent; the ITEM_AUX_MODE write above leaves it at 0.
    ASSERT_NE(BuildItemWrite(ITEM_MODE, 0), nullptr);
    EXPECT_EQ(g_bModeSent.load(), 1);
}

TEST_F(FrameTest, MasterSendsByte11AsZeroUntilByte15IsSet)
{
    // 012C = 300 master level, then bytes 10..15.
    const Bytes master = B({0x2C, 0x01, 0x07, 0x05, 0x09, 0x0A, 0x01, 0x00});
    std::copy(master.begin(), master.end(), g_sysParams.begin() + 8);
    // Byte 15 is 0 here, so byte 11 goes out as 0 in data position 3 even though the system bytes
    // hold 5 there.
    EXPECT_EQ(DataOf(FrameOf(BuildItemWrite(ITEM_MASTER, 0))), B({0x2C, 0x01, 0x07, 0x00, 0x09, 0x0A, 0x01, 0x00}));
    EXPECT_EQ(g_sysParams[11], 5);  // the system bytes keep their value

    // Once byte 15 is nonzero, byte 11 is sent as stored and byte 15 itself is sent too.
    g_sysParams[15] = 5;
    EXPECT_EQ(DataOf(FrameOf(BuildItemWrite(ITEM_MASTER, 0))), B({0x2C, 0x01, 0x07, 0x05, 0x09, 0x0A, 0x01, 0x05}));
}

TEST_F(FrameTest, PresetNameSendsFifteenCharactersAndAZero)
{
    const std::string sixteen = "ABCDEFGHIJKLMNOP";
    // Stored slot n is read from g_storedPresets[n - 1], so slot 2 uses index 1. All 16 characters
    // are copied there so the test can show the 16th being replaced.
    std::copy(sixteen.begin(), sixteen.end(), g_storedPresets[1].begin());  // slot 2
    const std::string live = "Custom";
    std::copy(live.begin(), live.end(), g_paramImage.begin());

    const Bytes slot2 = FrameOf(BuildItemWrite(ITEM_PRESET_NAME, 2));
    ASSERT_EQ(slot2.size(), 32u);
    EXPECT_EQ(slot2[6], 2);
    EXPECT_EQ(slot2[8], 0);
    EXPECT_EQ(DataOf(slot2), Cat(Bytes(sixteen.begin(), sixteen.begin() + 15), B({0})));
    EXPECT_EQ(g_storedPresets[1][15], 'P');  // the stored name is untouched

    const Bytes liveFrame = FrameOf(BuildItemWrite(ITEM_PRESET_NAME, 0));
    ASSERT_EQ(liveFrame.size(), 32u);
    EXPECT_EQ(liveFrame[6], 0);
    // Slot 0 takes the name from the first bytes of the live image. "Custom" fills six bytes and
    // the remaining ten of the 16-byte field are zeros from SetUp.
    EXPECT_EQ(DataOf(liveFrame), Cat(Bytes(live.begin(), live.end()), Zeros(10)));

    // Slots 7 and -1 are refused with nullptr, not clamped.
    EXPECT_EQ(BuildItemWrite(ITEM_PRESET_NAME, 7), nullptr);
    EXPECT_EQ(BuildItemWrite(ITEM_PRESET_NAME, -1), nullptr);
}

TEST_F(FrameTest, ItemReadsAsk8ZeroBytesWithThePresetByte)
{
    // Checksum A2^01^02^09^00^08 = A0.
    EXPECT_EQ(FrameOf(BuildItemRead(ITEM_PRESET_NAME, 2)),
              Cat(Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x02, 0x09, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00}), Zeros(8)),
                  B({0xA0, 0xAA})));
    // Item 256 and preset -1 are both out of range for a read, so both give nullptr.
    EXPECT_EQ(BuildItemRead(256, 0), nullptr);
    EXPECT_EQ(BuildItemRead(ITEM_VERSION, -1), nullptr);
}

// ---------------------------------------------------------------------------
// Whole blocks

TEST_F(FrameTest, BlockWriteSizes)
{
    struct Case {
        int block;
        int channel;
        std::size_t length;
        std::size_t imageOffset;
    };
    const Case cases[] = {
        {BLOCK_MIC, 0, 128, 184},
        {BLOCK_EFFECT, 0, 112, 32},
        {BLOCK_MUSIC, 4, 304, 296 + 288 * 4},
        {BLOCK_OUTPUT, 6, 312, 2024 + 296 * 6},
    };
    // The pattern puts distinct values at neighbouring offsets, so a block taken from the wrong
    // base would fail the comparison below.
    for (std::size_t i = 0; i < g_paramImage.size(); ++i)
        g_paramImage[i] = static_cast<std::uint8_t>(i * 13 + 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block);
        const Bytes frame = FrameOf(BuildBlockWrite(0, c.block, c.channel, true, false));
        ASSERT_EQ(frame.size(), c.length);
        // The 16 bytes are the header, the checksum and the trailer. An output block is 312 - 16 =
        // 296 = 0x128 data bytes, so bytes 12 and 13 must be 0x28 and 0x01.
        const std::size_t dataLen = c.length - 16;
        EXPECT_EQ(frame[4], 0xA1);
        EXPECT_EQ(frame[6], 0);
        EXPECT_EQ(frame[7], c.block);
        EXPECT_EQ(frame[8], c.channel);
        EXPECT_EQ(frame[9], 0);
        EXPECT_EQ(frame[12], dataLen & 0xFF);
        EXPECT_EQ(frame[13], dataLen >> 8);
        const Bytes expected(g_paramImage.begin() + static_cast<std::ptrdiff_t>(c.imageOffset),
                             g_paramImage.begin() + static_cast<std::ptrdiff_t>(c.imageOffset + dataLen));
        EXPECT_EQ(DataOf(frame), expected);
        EXPECT_EQ(frame.back(), 0xAA);
    }
}

TEST_F(FrameTest, BlockWriteSourcesStoredSlotsAndEffectPresets)
{
    // Stored slot 3 reads g_storedPresets[2] at the same block offsets the live image uses.
    g_storedPresets[2][184] = 0x61;      // slot 3 mic block
    g_storedPresets[2][32] = 0x62;       // slot 3 effect block
    g_storedPresets[2][296 + 288] = 0x63;  // slot 3 music block 1
    g_effectPresets[2][16] = 0x64;       // effect preset 23, first byte behind its name
    // The first 16 bytes of an effect preset hold its name. A block write starts at byte 16, so
    // 0x65 never shows up in the frame.
    g_effectPresets[2][0] = 0x65;        // its name, never sent

    const Bytes mic = FrameOf(BuildBlockWrite(3, BLOCK_MIC, 0, false, true));
    ASSERT_EQ(mic.size(), 128u);
    EXPECT_EQ(mic[6], 3);
    EXPECT_EQ(mic[14], 0x61);

    const Bytes effect = FrameOf(BuildBlockWrite(3, BLOCK_EFFECT, 0, false, true));
    ASSERT_EQ(effect.size(), 112u);
    EXPECT_EQ(effect[14], 0x62);

    const Bytes music = FrameOf(BuildBlockWrite(3, BLOCK_MUSIC, 1, false, true));
    ASSERT_EQ(music.size(), 304u);
    EXPECT_EQ(music[14], 0x63);

    // Effect preset 23 maps to g_effectPresets[2], and the frame carries 23 in the preset byte.
    const Bytes preset = FrameOf(BuildBlockWrite(23, BLOCK_EFFECT, 0, false, false));
    ASSERT_EQ(preset.size(), 112u);
    EXPECT_EQ(preset[6], 23);
    EXPECT_EQ(preset[14], 0x64);

    // Effect preset numbers 20 and 41 fall outside the table and stored slot 7 does not exist, so
    // all three give nullptr.
    EXPECT_EQ(BuildBlockWrite(20, BLOCK_EFFECT, 0, false, false), nullptr);
    EXPECT_EQ(BuildBlockWrite(41, BLOCK_EFFECT, 0, false, false), nullptr);
    EXPECT_EQ(BuildBlockWrite(7, BLOCK_MIC, 0, false, true), nullptr);
}

TEST_F(FrameTest, LiveMusicAndOutputWritesMarkChangesSent)
{
    struct Case {
        int block;
        bool fromLive;
        int expected;
    };
    // g_bChangesSent is set only by live writes of music or output blocks. Stored writes and live
    // mic or effect writes leave it at 0.
    const Case cases[] = {
        {BLOCK_MUSIC, true, 1}, {BLOCK_OUTPUT, true, 1}, {BLOCK_MUSIC, false, 0},
        {BLOCK_OUTPUT, false, 0}, {BLOCK_MIC, true, 0}, {BLOCK_EFFECT, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << " live " << c.fromLive);
        g_bChangesSent = 0;
        ASSERT_NE(BuildBlockWrite(1, c.block, 0, c.fromLive, !c.fromLive), nullptr);
        EXPECT_EQ(g_bChangesSent.load(), c.expected);
    }
}

TEST_F(FrameTest, BlockReadSubByte)
{
    struct Case {
        int preset;
        bool recall;
        int sub;
    };
    // The sub byte is 0x77 unless a recall asks for a nonzero preset, which gives 0x00. The stored
    // flag, looped over below, never changes it.
    const Case cases[] = {{0, true, 0x77}, {0, false, 0x77}, {3, true, 0x00}, {3, false, 0x77}, {6, true, 0x00}};
    for (const auto& c : cases) {
        for (bool stored : {false, true}) {
            const Bytes frame = FrameOf(BuildBlockRead(c.preset, BLOCK_MUSIC, 2, c.recall, stored));
            ASSERT_EQ(frame.size(), 24u);
            EXPECT_EQ(frame[9], c.sub) << "preset " << c.preset << " recall " << c.recall;
        }
    }
    // Checksum A2^01^03^04^07^77^08 = DC.
    EXPECT_EQ(FrameOf(BuildBlockRead(3, BLOCK_OUTPUT, 7, false, true)),
              Cat(Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x03, 0x04, 0x07, 0x77, 0x00, 0x00, 0x08, 0x00}), Zeros(8)),
                  B({0xDC, 0xAA})));
}

TEST_F(FrameTest, RequestsOutsideTheDevicesBlocksBuildNothing)
{
    // Outputs run 0..7 with slots 0..36, music channels 0..5 with slots 0..35, the mic has only
    // channel 0 with slots 0..13, and effect slots stop at 18. The system block and block 5 take
    // no slot writes at all.
    EXPECT_EQ(BuildSliceWrite(BLOCK_OUTPUT, 8, 0), nullptr);
    EXPECT_EQ(BuildSliceWrite(BLOCK_OUTPUT, -1, 0), nullptr);
    EXPECT_EQ(BuildSliceWrite(BLOCK_OUTPUT, 0, 37), nullptr);
    EXPECT_EQ(BuildSliceWrite(BLOCK_MUSIC, 6, 0), nullptr);
    EXPECT_EQ(BuildSliceWrite(BLOCK_MUSIC, 0, 36), nullptr);
    EXPECT_EQ(BuildSliceWrite(BLOCK_MIC, 1, 0), nullptr);
    EXPECT_EQ(BuildSliceWrite(BLOCK_MIC, 0, 14), nullptr);
    EXPECT_EQ(BuildSliceWrite(BLOCK_EFFECT, 0, 19), nullptr);
    EXPECT_EQ(BuildSliceWrite(BLOCK_SYSTEM, 0, 0), nullptr);
    EXPECT_EQ(BuildSliceWrite(5, 0, 0), nullptr);
    EXPECT_EQ(BuildSliceWrite(BLOCK_OUTPUT, 0, -1), nullptr);
    EXPECT_EQ(BuildBlockWrite(0, BLOCK_OUTPUT, 8, true, false), nullptr);
    EXPECT_EQ(BuildBlockWrite(0, BLOCK_SYSTEM, 0, true, false), nullptr);
    EXPECT_EQ(BuildBlockRead(0, BLOCK_MUSIC, 6, false, false), nullptr);
    EXPECT_EQ(BuildBlockRead(0, 8, 0, false, false), nullptr);
    // A preset byte of 256 cannot fit in byte 6, so the read is refused.
    EXPECT_EQ(BuildBlockRead(256, BLOCK_MUSIC, 0, false, false), nullptr);
}

// ---------------------------------------------------------------------------
// Link flag

TEST_F(FrameTest, LinkFlagOnlyOnOutputSlotsThatCarryIt)
{
    // Outputs 2 and 3 now both sit in group 3, while output 0 stays alone in group 0.
    g_linkGroup[2] = 3;  // outputs 2 and 3 share a group
    for (int slot = 0; slot <= 36; ++slot) {
        // Within a linked output, slots 0..30, 32 and 33 set the link byte. Slots 31 and 34..36
        // never do.
        const bool carries = slot <= 30 || slot == 32 || slot == 33;
        EXPECT_EQ(FrameOf(BuildSliceWrite(BLOCK_OUTPUT, 3, slot))[10], carries ? 1 : 0) << "slot " << slot;
        EXPECT_EQ(FrameOf(BuildSliceWrite(BLOCK_OUTPUT, 0, slot))[10], 0) << "unlinked output, slot " << slot;
    }
    // Music blocks never carry it, whatever the groups say.
    EXPECT_EQ(FrameOf(BuildSliceWrite(BLOCK_MUSIC, 3, 0))[10], 0);

    // Whole block writes of linked output 2 carry the flag from both the live and the stored
    // source. Output 4 is unlinked, and music blocks never carry it.
    EXPECT_EQ(FrameOf(BuildBlockWrite(0, BLOCK_OUTPUT, 2, true, false))[10], 1);
    EXPECT_EQ(FrameOf(BuildBlockWrite(1, BLOCK_OUTPUT, 2, false, true))[10], 1);
    EXPECT_EQ(FrameOf(BuildBlockWrite(0, BLOCK_OUTPUT, 4, true, false))[10], 0);
    EXPECT_EQ(FrameOf(BuildBlockWrite(0, BLOCK_MUSIC, 3, true, false))[10], 0);
    // Block reads leave byte 10 at 0 even for a linked output.
    EXPECT_EQ(FrameOf(BuildBlockRead(0, BLOCK_OUTPUT, 3, false, false))[10], 0);
}

// ---------------------------------------------------------------------------
// Data lock

TEST_F(FrameTest, LockedLiveWriteOfOutput1MasksAllButTheMarker)
{
    // With the lock on, output 0's live block is sent as 288 masked bytes, the unmasked marker
    // 0x21 at 288, one masked byte at 289, and the six lock code characters masked in 290..295.
    SetLockMask(0x3C);
    FillOutputBlock(g_paramImage, 0, 1);
    const Bytes plain = OutputBlockBytes(g_paramImage, 0);
    g_bLockOn = 1;
    g_lockCode = "AB12cd";

    const Bytes data = DataOf(FrameOf(BuildBlockWrite(0, BLOCK_OUTPUT, 0, true, false)));
    ASSERT_EQ(data.size(), 296u);
    for (std::size_t i = 0; i < 288; ++i)
        ASSERT_EQ(data[i], plain[i] ^ 0x3C) << "byte " << i;
    EXPECT_EQ(data[288], 0x21);
    EXPECT_EQ(data[289], plain[289] ^ 0x3C);
    EXPECT_EQ(Bytes(data.begin() + 290, data.end()),
              B({'A' ^ 0x3C, 'B' ^ 0x3C, '1' ^ 0x3C, '2' ^ 0x3C, 'c' ^ 0x3C, 'd' ^ 0x3C}));
    // Masking works on the outgoing copy, so the image still holds the plain pattern afterwards.
    EXPECT_EQ(OutputBlockBytes(g_paramImage, 0), plain);  // the image is never scrambled
}

TEST_F(FrameTest, ShortLockCodeIsPaddedWithZerosBeforeMasking)
{
    SetLockMask(0x3C);
    FillOutputBlock(g_paramImage, 0, 9);
    g_bLockOn = 1;
    g_lockCode = "XY";
    const Bytes data = DataOf(FrameOf(BuildBlockWrite(0, BLOCK_OUTPUT, 0, true, false)));
    ASSERT_EQ(data.size(), 296u);
    // A two-character code is padded to six with zeros, and each zero masked with 0x3C becomes
    // 0x3C.
    EXPECT_EQ(Bytes(data.begin() + 290, data.end()), B({'X' ^ 0x3C, 'Y' ^ 0x3C, 0x3C, 0x3C, 0x3C, 0x3C}));
}

TEST_F(FrameTest, LockedLiveWriteOfOtherOutputsHasNoUnmaskedByte)
{
    SetLockMask(0x3C);
    g_bLockOn = 1;
    g_lockCode = "AB12cd";
    for (int output = 1; output < 8; ++output) {
        FillOutputBlock(g_paramImage, output, output * 3);
        const Bytes plain = OutputBlockBytes(g_paramImage, output);
        const Bytes data = DataOf(FrameOf(BuildBlockWrite(0, BLOCK_OUTPUT, output, true, false)));
        ASSERT_EQ(data.size(), 296u);
        // Only output 0 gets the marker and the code. Every byte of outputs 1..7 is plainly XORed
        // with the mask.
        for (std::size_t i = 0; i < 296; ++i)
            ASSERT_EQ(data[i], plain[i] ^ 0x3C) << "output " << output << " byte " << i;
    }
}

TEST_F(FrameTest, StoredBlockIsNeverMasked)
{
    FillOutputBlock(g_storedPresets[0], 0, 4);
    FillOutputBlock(g_storedPresets[0], 1, 5);
    // All four combinations of the two lock flags are tried; a stored block write matches the
    // stored bytes in each one.
    for (int lockOn : {0, 1}) {
        for (int unlocked : {0, 1}) {
            g_bLockOn = lockOn;
            g_bUnlockedByCode = unlocked;
            g_lockCode = "AB12cd";
            for (int output : {0, 1}) {
                EXPECT_EQ(DataOf(FrameOf(BuildBlockWrite(1, BLOCK_OUTPUT, output, false, true))),
                          OutputBlockBytes(g_storedPresets[0], output))
                    << "lock " << lockOn << " unlocked " << unlocked << " output " << output;
            }
        }
    }
}

TEST_F(FrameTest, AfterUnlockByCodeOutput1CarriesTheUnlockedMarker)
{
    FillOutputBlock(g_paramImage, 0, 2);
    FillOutputBlock(g_paramImage, 1, 3);
    g_bUnlockedByCode = 1;
    g_lockCode = "AB12cd";

    Bytes expected = OutputBlockBytes(g_paramImage, 0);
    // Unlocked by code with the lock off, output 0 is sent plain except byte 288, which carries
    // 0x20. The lock code is not written into 290..295.
    expected[288] = 0x20;
    EXPECT_EQ(DataOf(FrameOf(BuildBlockWrite(0, BLOCK_OUTPUT, 0, true, false))), expected);
    EXPECT_EQ(DataOf(FrameOf(BuildBlockWrite(0, BLOCK_OUTPUT, 1, true, false))), OutputBlockBytes(g_paramImage, 1));
    // Offset 2312 is 2024 + 288, output 0's marker byte in the image, which keeps its filled
    // value.
    EXPECT_NE(g_paramImage[2312], 0x20);  // only the frame carries it

    // Neither flag: the live block as it is.
    g_bUnlockedByCode = 0;
    EXPECT_EQ(DataOf(FrameOf(BuildBlockWrite(0, BLOCK_OUTPUT, 0, true, false))), OutputBlockBytes(g_paramImage, 0));
}

TEST_F(FrameTest, LockedSliceWriteOfAnOutputIsMasked)
{
    SetLockMask(0x5A);
    const Bytes slot = B({0x01, 0x02, 0x03, 0x04, 0xF0, 0xF1, 0x00, 0xFF});
    // Output 4 slot 31 sits at 2024 + 1184 + 248 = 3456, and music channel 4 slot 31 at 296 + 1152
    // + 248 = 1696. Both get the same eight bytes.
    std::copy(slot.begin(), slot.end(), g_paramImage.begin() + 2024 + 296 * 4 + 8 * 31);
    std::copy(slot.begin(), slot.end(), g_paramImage.begin() + 296 + 288 * 4 + 8 * 31);

    g_bLockOn = 1;
    // Each byte is XORed with 0x5A: 01 gives 5B, F0 gives AA, 00 gives 5A, FF gives A5.
    EXPECT_EQ(DataOf(FrameOf(BuildSliceWrite(BLOCK_OUTPUT, 4, 31))),
              B({0x5B, 0x58, 0x59, 0x5E, 0xAA, 0xAB, 0x5A, 0xA5}));
    // Music slots are never masked.
    EXPECT_EQ(DataOf(FrameOf(BuildSliceWrite(BLOCK_MUSIC, 4, 31))), slot);
    // The image stays plain.
    EXPECT_EQ(g_paramImage[2024 + 296 * 4 + 8 * 31], 0x01);

    g_bLockOn = 0;
    EXPECT_EQ(DataOf(FrameOf(BuildSliceWrite(BLOCK_OUTPUT, 4, 31))), slot);
}

TEST_F(FrameTest, LockMaskHasOneDefaultAndCanBeInjected)
{
    EXPECT_EQ(GetLockMask(), kDefaultLockMask);
    Bytes b = B({0x00, 0xFF, 0x12});
    // XOR with the same mask twice gives back the input. For example 0x12 ^ 0x0F = 0x1D, and 0x1D
    // ^ 0x0F = 0x12.
    ApplyLockMask(b, 0x0F);
    EXPECT_EQ(b, B({0x0F, 0xF0, 0x1D}));
    ApplyLockMask(b, 0x0F);
    EXPECT_EQ(b, B({0x00, 0xFF, 0x12}));

    SetLockMask(0x77);
    g_bLockOn = 1;
    g_paramImage[2024] = 0x10;
    // The injected mask is the one the builders use: 0x10 ^ 0x77 = 0x67.
    EXPECT_EQ(DataOf(FrameOf(BuildSliceWrite(BLOCK_OUTPUT, 0, 0)))[0], 0x67);
}

// ---------------------------------------------------------------------------
// Firmware steps

TEST_F(FrameTest, FirmwareStepFrame)
{
    // Checksum A1^01^09^39^01^5A = CB.
    const auto packet = BuildFirmwareStep(HEXEnd, B({0x5A}));
    ASSERT_NE(packet, nullptr);
    // The step's payload goes out as an item write with item 0x39 and length 1. The checksum is
    // A1^01^09^39^01^5A = CB.
    EXPECT_EQ(FrameOf(packet), B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x39, 0x00, 0x00, 0x00, 0x01, 0x00,
                                  0x5A, 0xCB, 0xAA}));
    EXPECT_EQ(packet->GetKind(), HEXEnd);

    // Every firmware frame fits one 65-byte HID report.
    EXPECT_EQ(FrameOf(BuildFirmwareStep(IAP_DSP_DATA, Zeros(48))).size(), 64u);
}

// ---------------------------------------------------------------------------
// Packet

TEST_F(FrameTest, NewPacketStartsCleared)
{
    const auto packet = BuildItemRead(ITEM_VERSION, 0);
    ASSERT_NE(packet, nullptr);
    // A status-style read is 24 bytes long, and every counter and flag starts at zero or false.
    EXPECT_EQ(packet->GetLength(), 24);
    EXPECT_EQ(packet->GetRetry(), 0);
    EXPECT_EQ(packet->GetSeqNo(), 0);
    EXPECT_EQ(packet->GetKind(), 0);
    EXPECT_EQ(packet->GetSendPos(), 0);
    EXPECT_FALSE(packet->IsBulkItem());
    EXPECT_FALSE(packet->IsEndsTransfer());
    EXPECT_FALSE(packet->IsAwaitRestart());
    EXPECT_FALSE(packet->IsResend());
    g_nLinkType = 1;
    // The packet reports data to send before anything has gone out; here that is checked with a
    // nonzero link type.
    EXPECT_TRUE(packet->HasDataToSend());
}

TEST_F(FrameTest, ReportsCarry64FrameBytesEach)
{
    g_nLinkType = 1;
    FillOutputBlock(g_paramImage, 5, 7);
    auto packet = BuildBlockWrite(0, BLOCK_OUTPUT, 5, true, false);
    ASSERT_NE(packet, nullptr);
    const Bytes frame = FrameOf(packet);
    ASSERT_EQ(frame.size(), 312u);

    HidReport report{};
    Bytes collected;
    int reports = 0;
    // Each call fills one 65-byte report: a zero report id, then up to 64 frame bytes. The call
    // returns false once the frame is used up.
    while (true) {
        report.fill(0xEE);
        if (!packet->NextReport(report))
            break;
        ++reports;
        EXPECT_EQ(report[0], 0);  // report id
        collected.insert(collected.end(), report.begin() + 1, report.end());
    }
    // 312 bytes need five reports, because four carry 256 bytes and the fifth carries the
    // remaining 56 plus 8 zero bytes of padding.
    EXPECT_EQ(reports, 5);
    // The last report: 312 - 256 = 56 frame bytes, then zeros.
    ASSERT_EQ(collected.size(), 5u * 64u);
    EXPECT_EQ(Bytes(collected.begin(), collected.begin() + 312), frame);
    EXPECT_EQ(Bytes(collected.begin() + 312, collected.end()), Zeros(8));
    // Once the frame is out the report stays untouched.
    EXPECT_EQ(report[5], 0xEE);

    // ResetSendPos rewinds to the frame start, so the next report repeats the first 64 bytes.
    packet->ResetSendPos();
    ASSERT_TRUE(packet->NextReport(report));
    EXPECT_EQ(Bytes(report.begin() + 1, report.end()), Bytes(frame.begin(), frame.begin() + 64));
}

TEST_F(FrameTest, ShortFrameTakesOneReportWithTrailingZeros)
{
    auto packet = BuildItemRead(ITEM_STATUS, 0);
    HidReport report;
    report.fill(0x33);
    ASSERT_TRUE(packet->NextReport(report));
    EXPECT_EQ(report[0], 0);
    // A 24-byte frame fills report bytes 1..24. Bytes 25..64 (40 bytes) are zeroed over the 0x33
    // fill.
    EXPECT_EQ(Bytes(report.begin() + 1, report.begin() + 25), FrameOf(packet));
    EXPECT_EQ(Bytes(report.begin() + 25, report.end()), Zeros(40));
    EXPECT_FALSE(packet->NextReport(report));
}

TEST_F(FrameTest, LastOfSequenceFlagsNeedATransportOrTheWholeFrameOut)
{
    auto packet = BuildItemRead(ITEM_STATUS, 0);
    packet->SetLastOfRead(true);
    packet->SetLastOfWrite(true);
    // With link type 0, both last-of flags read false until the whole frame has gone out, even
    // though they are set.
    g_nLinkType = 0;
    EXPECT_FALSE(packet->IsLastOfRead());
    EXPECT_FALSE(packet->IsLastOfWrite());
    EXPECT_TRUE(packet->HasDataToSend());
    HidReport report{};
    ASSERT_TRUE(packet->NextReport(report));
    EXPECT_TRUE(packet->IsLastOfRead());
    EXPECT_TRUE(packet->IsLastOfWrite());
    EXPECT_FALSE(packet->HasDataToSend());

    packet->ResetSendPos();
    // With link type 2, the set flag reads true while data is still left to send, and
    // SetLastOfRead(false) clears it.
    g_nLinkType = 2;
    EXPECT_TRUE(packet->IsLastOfRead());
    EXPECT_TRUE(packet->HasDataToSend());
    packet->SetLastOfRead(false);
    EXPECT_FALSE(packet->IsLastOfRead());
}

TEST_F(FrameTest, SetLengthNeverReachesBeyondTheFrame)
{
    auto packet = BuildItemRead(ITEM_STATUS, 0);
    // SetLength clamps to the range 0 up to the frame size: 1000 becomes 24 and -5 becomes 0.
    packet->SetLength(1000);
    EXPECT_EQ(packet->GetLength(), 24);
    packet->SetLength(10);
    // Shrinking to 10 cuts what GetData returns to the first 10 bytes.
    EXPECT_EQ(packet->GetData().size(), 10u);
    packet->SetLength(-5);
    EXPECT_EQ(packet->GetLength(), 0);
    HidReport report{};
    // A zero-length packet has nothing to send, so the first NextReport call already returns
    // false.
    EXPECT_FALSE(packet->NextReport(report));
}

} // namespace
