// The microphone record and its list: the 112-byte microphone block written
// and read byte for byte, the 8-character name, the gain's off flag,
// setters and marks, curve without a plot, the archive form and the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "model/DataDefine.h"
#include "model/FilterCodes.h"
#include "model/KTV_MicRoute.h"
#include "model/Tables.h"

namespace {

using Block = std::array<std::uint8_t, kMicBlockSize>;
using Slot = SlotBytes;

// Copies the record's bytes from the parameter image, where the first microphone block starts at
// offset 184.
Block LiveMicBlock()
{
    Block b{};
    std::copy_n(g_paramImage.begin() + 184, kMicBlockSize, b.begin());
    return b;
}

// The fresh microphone block as the slot table gives it: nine bypassed
// bands (a low shelf at 20 Hz, a high shelf at 1035 Hz), switch on, graphic
// EQ, gain 400, crossover 20 Hz / 20000 Hz Butterworth, gate 40, further
// value 500, "Mic 1". Bytes the record does not own hold 0xEE.
Block FreshMicBlock()
{
    // Gain field 600 is 0 dB (code 200 + 400). Only the first and last of the nine bands are
    // shelves.
    constexpr std::array<int, 9> hz = {20, 32, 53, 87, 143, 235, 386, 632, 1035};
    Block b;
    // Unowned bytes stay 0xEE, so a whole-block comparison also catches writes into bytes the
    // record should leave alone.
    b.fill(0xEE);
    for (std::size_t k = 0; k < 9; ++k)
        Put(b, k, BandBytes(hz[k], 600, 115, 0, k == 0 ? FILTER_LOW_SHELF : k == 8 ? FILTER_HIGH_SHELF : FILTER_PEAK));
    // Slot 9: level step 0, polarity 0, EQ mode 1, enabled 1, delay 0 in bytes 4-5, and gain 400 =
    // 0x0190 in bytes 6-7.
    Put(b, 9, {0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x90, 0x01});
    // Slot 10: high-pass 20 Hz in bytes 0-1 with family in byte 2 and slope in byte 3; low-pass
    // 20000 = 0x4E20 in bytes 4-5 with family in byte 6 and slope in byte 7.
    Put(b, 10, {0x14, 0x00, 0x02, 0x00, 0x20, 0x4E, 0x02, 0x00});
    // Slot 11 owns only its first byte, the gate value 40.
    Put(b, 11, {0x28, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    // Slot 12: the further value 500 = 0x01F4 in bytes 0-1, then two single bytes. Bytes 4-7 are
    // unowned.
    Put(b, 12, {0xF4, 0x01, 0x00, 0x00, 0xEE, 0xEE, 0xEE, 0xEE});
    // Slot 13 is the name, padded with zero bytes to eight.
    Put(b, 13, {'M', 'i', 'c', ' ', '1', 0, 0, 0});
    return b;
}

class MicDataTest : public RecordTest {};

TEST_F(MicDataTest, FillGivesOneRecordWithNameColourAndBands)
{
    CKTV_MicRoute route;
    // A new route holds exactly one record, so index 1 is already past the end.
    ASSERT_EQ(route.GetCount(), 1);
    EXPECT_EQ(route.GetAt(1), nullptr);
    const CMIC_InData& m = *route.GetAt(0);
    EXPECT_EQ(m.GetName(), "Mic 1");
    EXPECT_EQ(m.GetColor(), (ArgbColor{255, 255, 128, 51}));
    EXPECT_EQ(m.GetArgbColor(), (ArgbColor{255, 255, 128, 51}));
    EXPECT_EQ(m.GetChannelIndex(), 0);
    EXPECT_EQ(m.GetBandCount(), 11);
    EXPECT_EQ(m.GetAllBypass(), 0);
    // These slot codes match the slot positions laid out in FreshMicBlock.
    EXPECT_EQ(m.GetMainSlot(), 9);
    EXPECT_EQ(m.GetGateSlot(), 11);
    EXPECT_EQ(m.GetExtraSlot(), 12);
    EXPECT_EQ(m.GetNameSlot(), 13);
    EXPECT_EQ(m.GetMainChanged() + m.GetNameChanged() + m.GetGateChanged() + m.GetExtraChanged(), 0);
}

TEST_F(MicDataTest, FreshRecordPacksTheHandWrittenBlock)
{
    CKTV_MicRoute route;
    // Bytes 184 to 295 are pre-filled with 0xEE so unowned bytes stay visible. The neighbours at
    // 183 and 296 are expected to stay 0.
    std::fill(g_paramImage.begin() + 184, g_paramImage.begin() + 296, 0xEE);
    EXPECT_TRUE(route.GetAt(0)->PackToImage());
    EXPECT_EQ(LiveMicBlock(), FreshMicBlock());
    EXPECT_EQ(g_paramImage[183], 0);
    EXPECT_EQ(g_paramImage[296], 0);
}

TEST_F(MicDataTest, EditedRecordPacksEveryField)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    m.SetLevelStep(3);
    m.SetPolarity(1);
    m.SetEqMode(0);
    m.SetEnabled(0);
    m.SetDelay(-2);
    // 0x1234 lands in bytes 6-7, low byte first.
    m.SetGain(0x1234);
    // 0x1FF keeps only 0xFF, since the gate slot stores one byte.
    m.SetGateThreshold(0x1FF); // low byte
    // -300 = 0xFED4, written as D4 FE.
    m.SetExtraValue(-300);
    m.SetExtraByte1(9);
    m.SetExtraByte2(10);
    // Code 140 gives field 540 in the expected block below.
    m.GetBand(2)->SetGainCode(140); // -6.0 dB
    Block expected = FreshMicBlock();
    Put(expected, 2, BandBytes(53, 540, 115, 0, FILTER_PEAK));
    Put(expected, 9, {0x03, 0x01, 0x00, 0x00, 0xFE, 0xFF, 0x34, 0x12});
    Put(expected, 11, {0xFF, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    Put(expected, 12, {0xD4, 0xFE, 0x09, 0x0A, 0xEE, 0xEE, 0xEE, 0xEE});
    Block out;
    out.fill(0xEE);
    // PackToBlock writes into the caller's block instead of the image and leaves the unowned 0xEE
    // bytes as they were.
    EXPECT_TRUE(m.PackToBlock(out));
    EXPECT_EQ(out, expected);
}

TEST_F(MicDataTest, GainOffPacksZero)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    // A gain of 0 raises the off flag.
    m.SetGain(0);
    EXPECT_EQ(m.GetGainOff(), 1);
    m.SetGainOff(0);
    // With the flag cleared first, a non-zero gain leaves it at 0.
    m.SetGain(250);
    EXPECT_EQ(m.GetGainOff(), 0);
    m.SetGainOff(1);
    // With the flag raised, the stored gain stays 250 while GetGain reports 0.
    EXPECT_EQ(m.GetRawGain(), 250);
    EXPECT_EQ(m.GetGain(), 0);
    m.PackMain(false);
    // Slot 9 starts at 184 + 72. Its gain bytes 6-7 are expected to read 0, not the stored 250.
    EXPECT_EQ(g_paramImage[184 + 72 + 6], 0);
    EXPECT_EQ(g_paramImage[184 + 72 + 7], 0);
}

TEST_F(MicDataTest, SlotWritesNameTheirSlots)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    // With true, each packer returns a request naming the microphone block, record 0 and its slot.
    EXPECT_EQ(m.PackMain(true), (SliceWriteRequest{RecordBlock::Mic, 0, 9}));
    EXPECT_EQ(m.PackXover(true), (SliceWriteRequest{RecordBlock::Mic, 0, 10}));
    EXPECT_EQ(m.PackGate(true), (SliceWriteRequest{RecordBlock::Mic, 0, 11}));
    EXPECT_EQ(m.PackExtra(true), (SliceWriteRequest{RecordBlock::Mic, 0, 12}));
    EXPECT_EQ(m.SendName(true), (SliceWriteRequest{RecordBlock::Mic, 0, 13}));
    EXPECT_EQ(m.SendBand(4, 4), (SliceWriteRequest{RecordBlock::Mic, 0, 4}));
    // With false, no request is returned.
    EXPECT_FALSE(m.PackMain(false).has_value());
    EXPECT_FALSE(m.SendName(false).has_value());
    EXPECT_FALSE(m.SendBand(9, 10).has_value()); // the crossover is not a band slot
    EXPECT_EQ(m.PackAndSendBlock(3), (BlockWriteRequest{RecordBlock::Mic, 0, 3}));
    // Each wrote what the fresh block holds.
    Block expected = FreshMicBlock();
    Block live = LiveMicBlock();
    // Only bytes FreshMicBlock owns (those not 0xEE) are compared, since the image was not
    // pre-filled in this test.
    for (std::size_t s = 0; s < 14; ++s) {
        for (std::size_t i = 0; i < 8; ++i) {
            if (expected[s * 8 + i] != 0xEE) {
                EXPECT_EQ(live[s * 8 + i], expected[s * 8 + i]) << s << "/" << i;
            }
        }
    }
    // Slot setters keep the low byte.
    m.SetMainSlot(0x109);
    EXPECT_EQ(m.GetMainSlot(), 9);
}

TEST_F(MicDataTest, SettersMarkOnlyWhileOnline)
{
    // Readers for the four change marks. Each case below pairs one edit with the mark it should
    // raise.
    const auto main = [](const CMIC_InData& m) { return m.GetMainChanged(); };
    const auto gate = [](const CMIC_InData& m) { return m.GetGateChanged(); };
    const auto extra = [](const CMIC_InData& m) { return m.GetExtraChanged(); };
    const auto name = [](const CMIC_InData& m) { return m.GetNameChanged(); };
    const std::vector<MarkCase<CMIC_InData>> cases = {
        {"name", [](CMIC_InData& m) { m.SetName("Vocal"); }, name},
        {"level step", [](CMIC_InData& m) { m.SetLevelStep(2); }, main},
        {"gain", [](CMIC_InData& m) { m.SetGain(300); }, main},
        {"gain off", [](CMIC_InData& m) { m.SetGainOff(1); }, main},
        {"delay", [](CMIC_InData& m) { m.SetDelay(5); }, main},
        {"enabled", [](CMIC_InData& m) { m.SetEnabled(0); }, main},
        {"polarity", [](CMIC_InData& m) { m.SetPolarity(1); }, main},
        {"eq mode", [](CMIC_InData& m) { m.SetEqMode(0); }, main},
        {"gate", [](CMIC_InData& m) { m.SetGateThreshold(10); }, gate},
        {"extra value", [](CMIC_InData& m) { m.SetExtraValue(1); }, extra},
        {"extra byte 1", [](CMIC_InData& m) { m.SetExtraByte1(1); }, extra},
        {"extra byte 2", [](CMIC_InData& m) { m.SetExtraByte2(1); }, extra},
    };
    // Record 0 is edited. The full reader list goes along with the cases.
    ExpectEditsMarkOnlyWhileOnline<CKTV_MicRoute, CMIC_InData>(0, cases, {main, gate, extra, name});
}

TEST_F(MicDataTest, EqModeIsAPlainValue)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    // The EQ mode does not reach the bands: band 3's graph flag is unchanged after the mode flips.
    const int before = m.GetBand(3)->GetGraphFlag();
    m.SetEqMode(1 - m.GetEqMode());
    EXPECT_EQ(m.GetBand(3)->GetGraphFlag(), before);
}

TEST_F(MicDataTest, MarksAndStampsResetTogether)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    // Setting all marks also stamps each of the 11 filters with 1. Clearing them resets the stamps
    // to 0.
    route.SetAllChangeMarks(1);
    EXPECT_EQ(m.GetMainChanged() + m.GetNameChanged() + m.GetGateChanged() + m.GetExtraChanged(), 4);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(m.GetBand(k)->GetChangeStamp(), 1);
    route.SetAllChangeMarks(0);
    EXPECT_EQ(m.GetMainChanged() + m.GetNameChanged() + m.GetGateChanged() + m.GetExtraChanged(), 0);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(m.GetBand(k)->GetChangeStamp(), 0);
    // Online, a crossover change goes through the stamp and step path. Each IsXoverChanged call
    // below takes one step.
    g_bDeviceOnline = 1;
    m.GetLowPass()->SetFreq(15000, true);
    // A downward move: one write reaches 15000 Hz, one more clears the stamp.
    EXPECT_TRUE(m.IsXoverChanged());
    EXPECT_EQ(m.GetLowPass()->GetDeviceFreq(), 15000);
    EXPECT_TRUE(m.IsXoverChanged());
    EXPECT_FALSE(m.IsXoverChanged());
}

// ---------------------------------------------------------------------------
// Names

TEST_F(MicDataTest, LongNamesKeepEightCharactersAndAreReportedOnPack)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    // Ten characters go in and only the first eight are kept. NameFits reports that the text given
    // did not fit.
    m.SetName("Microphone");
    EXPECT_EQ(m.GetName(), "Micropho");
    EXPECT_FALSE(m.NameFits());
    std::fill(g_paramImage.begin() + 184, g_paramImage.begin() + 296, 0xEE);
    // The overlong name makes PackToImage return false. Slot 13 stays 0xEE while the other slots
    // are still written.
    EXPECT_FALSE(m.PackToImage());
    EXPECT_EQ(SlotAt(LiveMicBlock(), 13), (Slot{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(SlotAt(LiveMicBlock(), 9), SlotAt(FreshMicBlock(), 9)); // the rest is written
    // While the name does not fit, no name request is produced.
    EXPECT_FALSE(m.SendName(true).has_value());
    m.SetName("Mic");
    EXPECT_TRUE(m.NameFits());
    EXPECT_EQ(m.SendName(true), (SliceWriteRequest{RecordBlock::Mic, 0, 13}));
    // Shorter names are padded with zero bytes to eight.
    EXPECT_EQ(SlotAt(LiveMicBlock(), 13), (Slot{'M', 'i', 'c', 0, 0, 0, 0, 0}));
}

TEST_F(MicDataTest, LoadedNameStandsAsItIsAndGoesBackUnchanged)
{
    // Each loaded slot must come back through PackToBlock byte for byte, even where the readable
    // name is shorter.
    const std::vector<std::pair<Slot, std::string>> cases = {
        {{'H', 'a', 'n', 'd', 'h', 'e', 'l', 'd'}, "Handheld"}, // eight characters, no terminator
        {{' ', 'M', ' ', 0, 'q', 0, 0, 0}, " M "},              // spaces kept, bytes after NUL kept in the slot
        {{0, 'x', 0, 0, 0, 0, 0, 0}, ""},
    };
    for (const auto& [field, text] : cases) {
        SCOPED_TRACE(text);
        CKTV_MicRoute route;
        CMIC_InData& m = *route.GetAt(0);
        Block block = FreshMicBlock();
        Put(block, 13, field);
        route.UnpackFromImage(block, 0);
        EXPECT_EQ(m.GetName(), text);
        // out starts zeroed, so bytes after the NUL in the expected slot can only come from what
        // the record kept.
        Block out{};
        EXPECT_TRUE(m.PackToBlock(out));
        EXPECT_EQ(SlotAt(out, 13), field);
    }
}

// ---------------------------------------------------------------------------
// Loading

TEST_F(MicDataTest, UnpackReadsTheHandWrittenBlock)
{
    Block block = FreshMicBlock();
    Put(block, 1, BandBytes(40, 720, 45, 0, FILTER_PEAK));             // +12 dB at 40 Hz
    Put(block, 9, {0x05, 0x01, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00});    // step 5, inverted, PEQ, muted, delay 16, gain 0
    Put(block, 10, {0x64, 0x00, 0x00, 0x01, 0x10, 0x27, 0x01, 0x03});   // 100 Hz LR slope 1; 10000 Hz Bessel slope 3
    // Only byte 0 of slot 11 is read. Bytes 1-7 are unowned and come back unchanged, because out
    // below starts as a copy of block.
    Put(block, 11, {0x00, 1, 2, 3, 4, 5, 6, 7});
    // 0xFF38 reads as signed -200, while 0x80 reads as 128, since the two single bytes are
    // unsigned.
    Put(block, 12, {0x38, 0xFF, 0x80, 0x7F, 1, 2, 3, 4});               // -200, 128, 127

    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    g_bDeviceOnline = 1;
    // A mark raised before the load must survive it.
    m.SetGateChanged(1);
    route.UnpackFromImage(block, 0);
    EXPECT_EQ(m.GetLevelStep(), 5);
    EXPECT_EQ(m.GetPolarity(), 1);
    EXPECT_EQ(m.GetEqMode(), 0);
    EXPECT_EQ(m.GetEnabled(), 0);
    EXPECT_EQ(m.GetDelay(), 16);
    EXPECT_EQ(m.GetRawGain(), 0);
    // A gain of 0 in the slot sets the off flag on load.
    EXPECT_EQ(m.GetGainOff(), 1);
    EXPECT_EQ(m.GetGateThreshold(), 0);
    EXPECT_EQ(m.GetExtraValue(), -200);
    EXPECT_EQ(m.GetExtraByte1(), 128);
    EXPECT_EQ(m.GetExtraByte2(), 127);
    EXPECT_EQ(m.GetName(), "Mic 1");
    EXPECT_EQ(m.GetBand(1)->GetFreq(), 40);
    // Field 720 - 400 = code 320, which is +12 dB.
    EXPECT_EQ(m.GetBand(1)->GetGainCode(), 320);
    EXPECT_EQ(m.GetHighPass()->GetFreq(), 100);
    EXPECT_EQ(m.GetHighPass()->GetDeviceFreq(), 100);
    EXPECT_EQ(m.GetHighPass()->GetFamily(), FAMILY_LINKWITZ_RILEY);
    EXPECT_EQ(m.GetHighPass()->GetSlope(), 1);
    EXPECT_EQ(m.GetLowPass()->GetFreq(), 10000);
    EXPECT_EQ(m.GetLowPass()->GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(m.GetLowPass()->GetSlope(), 3);
    // Loading clears every stamp, even online, so loaded values are not queued to be sent back.
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(m.GetBand(k)->GetChangeStamp(), 0) << k;
    EXPECT_EQ(m.GetGateChanged(), 1); // marks untouched
    EXPECT_EQ(m.GetMainChanged(), 0);

    // Written back, the block is what came in, bytes the record does not own aside.
    Block out = block;
    EXPECT_TRUE(m.PackToBlock(out));
    EXPECT_EQ(out, block);
}

TEST_F(MicDataTest, SingleSlotLoadersReadTheirSlot)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    // Delay 0x0100 = 256 and gain 0x012C = 300. A non-zero gain leaves the off flag at 0.
    m.SetMainValues(Slot{0x02, 0x00, 0x01, 0x01, 0x00, 0x01, 0x2C, 0x01});
    EXPECT_EQ(m.GetLevelStep(), 2);
    EXPECT_EQ(m.GetDelay(), 256);
    EXPECT_EQ(m.GetGain(), 300);
    EXPECT_EQ(m.GetGainOff(), 0);
    // Only byte 0 counts: 0x63 = 99.
    m.SetGateFromSlot(Slot{0x63, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(m.GetGateThreshold(), 99);
    m.SetExtraFromSlot(Slot{0x01, 0x00, 0x02, 0x03, 0, 0, 0, 0});
    EXPECT_EQ(m.GetExtraValue(), 1);
    EXPECT_EQ(m.GetExtraByte1(), 2);
    EXPECT_EQ(m.GetExtraByte2(), 3);
    // High-pass 0x00C8 = 200 Hz; low-pass 0x1F40 = 8000 Hz with slope 4 from byte 7.
    m.UnpackXover(Slot{0xC8, 0x00, 0x02, 0x02, 0x40, 0x1F, 0x02, 0x04});
    EXPECT_EQ(m.GetHighPass()->GetFreq(), 200);
    EXPECT_EQ(m.GetLowPass()->GetFreq(), 8000);
    EXPECT_EQ(m.GetLowPass()->GetSlope(), 4);
}

TEST_F(MicDataTest, PackThenLoadGivesTheValuesBack)
{
    CKTV_MicRoute a;
    CMIC_InData& m = *a.GetAt(0);
    m.SetName("Voice");
    m.SetLevelStep(4);
    m.SetPolarity(1);
    m.SetEqMode(0);
    m.SetEnabled(0);
    m.SetDelay(33);
    m.SetGain(333);
    m.SetGateThreshold(77);
    m.SetExtraValue(-5);
    m.SetExtraByte1(6);
    m.SetExtraByte2(7);
    m.GetBand(6)->SetGainCode(230);
    m.GetHighPass()->SetFreq(120, true);
    ASSERT_TRUE(m.PackToImage());

    CKTV_MicRoute b;
    CMIC_InData& n = *b.GetAt(0);
    // The values travel through the image and are loaded into a second route.
    const Block live = LiveMicBlock();
    b.UnpackFromImage(live, 0);
    EXPECT_EQ(n.GetName(), "Voice");
    EXPECT_EQ(n.GetLevelStep(), 4);
    EXPECT_EQ(n.GetPolarity(), 1);
    EXPECT_EQ(n.GetEqMode(), 0);
    EXPECT_EQ(n.GetEnabled(), 0);
    EXPECT_EQ(n.GetDelay(), 33);
    EXPECT_EQ(n.GetGain(), 333);
    EXPECT_EQ(n.GetGateThreshold(), 77);
    EXPECT_EQ(n.GetExtraValue(), -5);
    EXPECT_EQ(n.GetExtraByte1(), 6);
    EXPECT_EQ(n.GetExtraByte2(), 7);
    EXPECT_EQ(n.GetBand(6)->GetGainCode(), 230);
    EXPECT_EQ(n.GetHighPass()->GetFreq(), 120);
}

// ---------------------------------------------------------------------------
// Bypass, copy, curve

TEST_F(MicDataTest, BypassCoversAllElevenFilters)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    EXPECT_EQ(m.GetAllBypass(), 0);
    m.GetBand(0)->SetGainCode(250);
    // UpdateAllBypass recomputes the state and returns it. A gain change on one band leaves it at
    // 0.
    EXPECT_EQ(m.UpdateAllBypass(), 0);
    m.SetBandsBypass(true);
    // SetBandsBypass sets group bypass on every filter, the high-pass included, which brings the
    // state to 1.
    EXPECT_EQ(m.UpdateAllBypass(), 1);
    EXPECT_EQ(m.GetHighPass()->GetGroupBypass(), 1);
    m.SetBandsBypass(false);
    EXPECT_EQ(m.UpdateAllBypass(), 0);
}

TEST_F(MicDataTest, CopyFromTakesNameGainDelayAndBands)
{
    CKTV_MicRoute a;
    CKTV_MicRoute b;
    CMIC_InData& src = *a.GetAt(0);
    CMIC_InData& dst = *b.GetAt(0);
    src.SetName("Copy");
    src.SetGain(0);
    src.SetDelay(7);
    src.SetLevelStep(3);
    src.GetBand(4)->SetGainCode(250);
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetName(), "Copy");
    EXPECT_EQ(dst.GetGain(), 0);
    // A gain of 0 brings its off flag along.
    EXPECT_EQ(dst.GetGainOff(), 1);
    EXPECT_EQ(dst.GetDelay(), 7);
    // The level step is not copied: dst keeps 0 even though src has 3.
    EXPECT_EQ(dst.GetLevelStep(), 0);
    EXPECT_EQ(dst.GetBand(4)->GetGainCode(), 250);
}

TEST_F(MicDataTest, CurveIsDefinedBeforeAndAfterThePlotIsGiven)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    // No plot yet: a flat line on the top margin, nothing undefined.
    m.UpdateCurve();
    // Before SetCurveRect the curve still exists, with every one of the 241 points at y = 10.
    for (std::size_t i = 0; i < 241; ++i)
        EXPECT_EQ(m.GetCurve()[i].y, 10);
    m.SetCurveRect(Rect{0, 0, 300, 120});
    // From here on, the record adds 40 to x and 10 to y on top of the 300 × 120 plot mapping.
    EXPECT_EQ(m.GetLevelY(), GainToY(0.0, 120) + 10);
    EXPECT_EQ(m.GetCurve()[0].x, FreqToX(FreqTable()[0], 300) + 40);
    EXPECT_EQ(m.GetCurve()[240].x, FreqToX(FreqTable()[240], 300) + 40);
    EXPECT_FLOAT_EQ(m.GetCurve2()[240].x, static_cast<float>(FreqToXExact(FreqTable()[240], 300) + 40));
    // Index of 632 Hz, band 7's frequency, in the 241-point table.
    const auto i632 = static_cast<std::size_t>(FreqToIndex(632.0));
    EXPECT_NEAR(m.GetCurve2()[i632].y, GainToY(0.0, 120) + 10, 1.0);
    m.GetBand(7)->SetGainCode(320); // +12 dB at 632 Hz
    m.UpdateCurve();
    // Both the float curve and the integer curve follow the band's +12 dB to within a pixel.
    EXPECT_NEAR(m.GetCurve2()[i632].y, GainToY(12.0, 120) + 10, 1.0);
    EXPECT_NEAR(m.GetCurve()[i632].y, GainToY(12.0, 120) + 10, 1.0);
}

// ---------------------------------------------------------------------------
// Archive

TEST_F(MicDataTest, ArchiveLayoutAndRoundTrip)
{
    CKTV_MicRoute route;
    CMIC_InData& m = *route.GetAt(0);
    m.SetLevelStep(2);
    m.SetDelay(258);
    m.SetExtraValue(-2);
    m.SetExtraByte1(1);
    m.SetExtraByte2(2);
    ByteArchive out;
    ASSERT_TRUE(m.Serialize(out));
    // The name is written as a length byte followed by its characters. Each field after it is
    // 32-bit little-endian, except the further value, which is 16-bit.
    const std::vector<std::uint8_t> head = {
        5, 'M', 'i', 'c', ' ', '1', // name
        2, 0, 0, 0,                 // level step
        1, 0, 0, 0,                 // enabled
        0, 0, 0, 0,                 // polarity
        1, 0, 0, 0,                 // EQ mode
        0x90, 0x01, 0, 0,           // gain 400
        0x02, 0x01, 0, 0,           // delay 258
        40, 0, 0, 0,                // gate
        0xFE, 0xFF,                 // further value, 16-bit
        1, 0, 0, 0, 2, 0, 0, 0,     // further bytes
        0, 0, 0, 0,                 // all bypass
    };
    // Eleven filter records follow the head.
    ASSERT_EQ(out.data.size(), head.size() + 11 * kFilterRecordSize);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), out.data.begin()));

    CKTV_MicRoute other;
    CMIC_InData& n = *other.GetAt(0);
    // A gain set beforehand must be replaced by the archive's 400.
    n.SetGain(5);
    ByteArchive in{false, out.data, 0};
    ASSERT_TRUE(other.Serialize(in));
    EXPECT_EQ(n.GetLevelStep(), 2);
    EXPECT_EQ(n.GetDelay(), 258);
    EXPECT_EQ(n.GetGain(), 400);
    EXPECT_EQ(n.GetExtraValue(), -2);
    EXPECT_EQ(n.GetExtraByte2(), 2);

    // A gain of 0 in the archive sets the off flag; a short archive changes nothing.
    std::vector<std::uint8_t> zeroGain = out.data;
    // Offset 22 = 6 name bytes + 4 four-byte fields, so bytes 22-23 are the low half of the gain.
    zeroGain[22] = 0;
    zeroGain[23] = 0;
    ByteArchive zin{false, zeroGain, 0};
    ASSERT_TRUE(n.Serialize(zin));
    EXPECT_EQ(n.GetGainOff(), 1);
    // One byte short: Serialize returns false and the delay keeps 1, so nothing is loaded.
    ByteArchive shortIn{false, std::vector<std::uint8_t>(out.data.begin(), out.data.end() - 1), 0};
    n.SetDelay(1);
    EXPECT_FALSE(n.Serialize(shortIn));
    EXPECT_EQ(n.GetDelay(), 1);
}

// ---------------------------------------------------------------------------
// Report texts

TEST_F(MicDataTest, ReportTexts)
{
    struct Case {
        const char* expected;
        bool chinese;
        void (*edit)(CMIC_InData&);
        // Pointer to the const member that produces the text for this case.
        std::string (CMIC_InData::*text)() const;
    };
    // Gain text is gain - 80 dB (400 gives 320, 80 gives 0, 0 gives -80). Further-value text is
    // (value - 300) / 10 (500 gives 20.0, -32768 gives -3306.8). Gate text is value - 120 dBu (40
    // gives -80.0, 1 gives -119.0), and 0 reads OFF. Delay 259 reads 169.0 ms.
    const std::vector<Case> cases = {
        {" OFF ", false, [](CMIC_InData& m) { m.SetLevelStep(0); }, &CMIC_InData::LevelStepText},
        {" 3Level", false, [](CMIC_InData& m) { m.SetLevelStep(3); }, &CMIC_InData::LevelStepText},
        {" 关 ", true, [](CMIC_InData& m) { m.SetLevelStep(0); }, &CMIC_InData::LevelStepText},
        {" 3级", true, [](CMIC_InData& m) { m.SetLevelStep(3); }, &CMIC_InData::LevelStepText},
        {"320dB", false, [](CMIC_InData& m) { m.SetGain(400); }, &CMIC_InData::GainText},
        {"0dB", false, [](CMIC_InData& m) { m.SetGain(80); }, &CMIC_InData::GainText},
        {"-80dB", false, [](CMIC_InData& m) { m.SetGain(0); }, &CMIC_InData::GainText},
        {"Pol+", false, [](CMIC_InData& m) { m.SetPolarity(0); }, &CMIC_InData::PolarityText},
        {"反相", true, [](CMIC_InData& m) { m.SetPolarity(1); }, &CMIC_InData::PolarityText},
        {"On", false, [](CMIC_InData& m) { m.SetEnabled(1); }, &CMIC_InData::EnabledText},
        {"OFF", false, [](CMIC_InData& m) { m.SetEnabled(0); }, &CMIC_InData::EnabledText},
        {"0.5ms", false, [](CMIC_InData& m) { m.SetDelay(5); }, &CMIC_InData::DelayText},
        {"10.0ms", false, [](CMIC_InData& m) { m.SetDelay(100); }, &CMIC_InData::DelayText},
        {"169.0ms", false, [](CMIC_InData& m) { m.SetDelay(259); }, &CMIC_InData::DelayText},
        {"20.0", false, [](CMIC_InData& m) { m.SetExtraValue(500); }, &CMIC_InData::ExtraValueText},
        {"-3306.8", false, [](CMIC_InData& m) { m.SetExtraValue(-32768); }, &CMIC_InData::ExtraValueText},
        {"OFF", false, [](CMIC_InData& m) { m.SetGateThreshold(0); }, &CMIC_InData::GateThresholdText},
        {"-80.0dBu", false, [](CMIC_InData& m) { m.SetGateThreshold(40); }, &CMIC_InData::GateThresholdText},
        {"-119.0dBu", false, [](CMIC_InData& m) { m.SetGateThreshold(1); }, &CMIC_InData::GateThresholdText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CKTV_MicRoute route;
        CMIC_InData& m = *route.GetAt(0);
        c.edit(m);
        // The language flag is set just before the text is made and cleared right after, so a
        // Chinese case cannot leak into the next case.
        g_bChinese = c.chinese ? 1 : 0;
        EXPECT_EQ((m.*c.text)(), c.expected);
        g_bChinese = 0;
    }
}

} // namespace
