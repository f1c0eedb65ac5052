// The effect record: the fresh record's packed bytes, the 152-byte effect
// block read and written byte for byte, send operations that name the slots
// their data lies in, marks, curve, archive and the value texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "model/DataDefine.h"
#include "model/Effect_Data.h"
#include "model/FilterCodes.h"
#include "model/Tables.h"

namespace {

using Block = std::array<std::uint8_t, kEffectBlockSize>;
using Slot = SlotBytes;

// Tests the effect record against the effect block, the kEffectBlockSize bytes of the shared
// parameter image that start at byte 32. Packing writes into that image or into a caller's block.
// Loading reads a block and leaves the change marks alone. Each send operation packs one group and
// returns a request naming the slot it lies in. Hand-written blocks are compared slot by slot
// through Put and SlotAt, and filler bytes (0xEE, 0x11) show which bytes each step must leave
// untouched. Marks, the curve, the archive layout and the value texts are checked on records built
// fresh in each test.
Block LiveEffectBlock()
{
    Block b{};
    std::copy_n(g_paramImage.begin() + 32, kEffectBlockSize, b.begin());
    return b;
}

// A fresh record packed over a block of 0xEE, from the effect block's slot
// table: three bypassed bands at 100, 1000 and 10000 Hz (gain word 600,
// step 115), slots 3..14 untouched, crossover 20 Hz / 20000 Hz Butterworth
// slope 0, the two groups with their defaults and their unnamed bytes
// untouched, "Effect".
Block FreshEffectBlock()
{
    Block b;
    b.fill(0xEE);
    // Each band slot holds the frequency as a little-endian word, then the gain word and the
    // bandwidth step: 0x64 0x00 is 100 Hz, 0x58 0x02 is 600, 0x73 is 115.
    Put(b, 0, {0x64, 0x00, 0x58, 0x02, 0x73, 0x00, 0x00, 0x00});
    Put(b, 1, {0xE8, 0x03, 0x58, 0x02, 0x73, 0x00, 0x00, 0x00});
    Put(b, 2, {0x10, 0x27, 0x58, 0x02, 0x73, 0x00, 0x00, 0x00});
    // This slot holds two crossover halves of four bytes each: a frequency word, a family byte and
    // a slope byte. Family 2 is the code that loads as Butterworth below, and 0x4E20 is 20000 Hz.
    Put(b, 15, {0x14, 0x00, 0x02, 0x00, 0x20, 0x4E, 0x02, 0x00});
    // Echo group: pan, delay, level, repeat, two untouched bytes, the value, then one untouched
    // byte.
    Put(b, 16, {20, 84, 50, 68, 0xEE, 0xEE, 0, 0xEE});
    // Reverb group: time, level, value, mix, extra, two untouched bytes, then delay.
    Put(b, 17, {18, 50, 0, 40, 50, 0xEE, 0xEE, 0});
    Put(b, 18, {'E', 'f', 'f', 'e', 'c', 't', 0, 0});
    return b;
}

class EffectDataTest : public RecordTest {};

TEST_F(EffectDataTest, Defaults)
{
    CEffect_Data e;
    EXPECT_EQ(e.GetName(), "Effect");
    EXPECT_EQ(e.GetEchoPan(), 20);
    EXPECT_EQ(e.GetEchoDelay(), 84);
    EXPECT_EQ(e.GetEchoRepeat(), 68);
    EXPECT_EQ(e.GetEchoValue(), 0);
    EXPECT_EQ(e.GetEchoLevel(), 50);
    EXPECT_EQ(e.GetReverbExtra(), 50);
    EXPECT_EQ(e.GetReverbTime(), 18);
    EXPECT_EQ(e.GetReverbLevel(), 50);
    EXPECT_EQ(e.GetReverbValue(), 0);
    EXPECT_EQ(e.GetReverbMix(), 40);
    EXPECT_EQ(e.GetReverbDelay(), 0);
    EXPECT_EQ(e.GetIndex(), 0);
    EXPECT_EQ(e.GetCurveParam(), 255);
    EXPECT_EQ(e.GetCurveColor(), (ArgbColor{220, 255, 0, 0}));
    EXPECT_EQ(e.GetAllBypass(), 0);
    EXPECT_EQ(e.GetNameChanged() + e.GetEchoChanged() + e.GetReverbChanged(), 0);
    ASSERT_EQ(e.GetEQ().GetCount(), 5);
    ASSERT_NE(e.GetHighPass(), nullptr);
    ASSERT_NE(e.GetLowPass(), nullptr);
    EXPECT_EQ(e.GetHighPass()->GetDragMode(), e.GetLowPass()->GetDragMode());
}

TEST_F(EffectDataTest, FreshRecordPacksTheHandWrittenBlock)
{
    CEffect_Data e;
    // Bytes 32 to 183 are pre-filled, so every byte the pack leaves alone still reads 0xEE and can
    // be told from a written byte.
    std::fill(g_paramImage.begin() + 32, g_paramImage.begin() + 184, 0xEE);
    EXPECT_TRUE(e.PackToImage());
    EXPECT_EQ(LiveEffectBlock(), FreshEffectBlock());
    // The neighbouring bytes on each side must still read 0, so the pack writes nothing outside
    // the block.
    EXPECT_EQ(g_paramImage[31], 0);
    EXPECT_EQ(g_paramImage[184], 0);
}

TEST_F(EffectDataTest, ValuesPackIntoTheirBytes)
{
    CEffect_Data e;
    e.SetEchoPan(150);
    e.SetEchoDelay(1);
    e.SetEchoLevel(2);
    e.SetEchoRepeat(3);
    e.SetEchoValue(0x104); // low byte
    e.SetReverbTime(5);
    e.SetReverbLevel(6);
    e.SetReverbValue(7);
    e.SetReverbMix(8);
    e.SetReverbExtra(9);
    e.SetReverbDelay(10);
    e.SetName("Hall");
    Block out;
    out.fill(0xEE);
    EXPECT_TRUE(e.PackToBlock(out));
    // The 0xEE positions are bytes each group must keep; only the named bytes are written.
    EXPECT_EQ(SlotAt(out, 16), (Slot{150, 1, 2, 3, 0xEE, 0xEE, 4, 0xEE}));
    EXPECT_EQ(SlotAt(out, 17), (Slot{5, 6, 7, 8, 9, 0xEE, 0xEE, 10}));
    EXPECT_EQ(SlotAt(out, 18), (Slot{'H', 'a', 'l', 'l', 0, 0, 0, 0}));
}

// ---------------------------------------------------------------------------
// Loading

TEST_F(EffectDataTest, LoadReadsTheHandWrittenBlock)
{
    Block block;
    block.fill(0x11);
    Put(block, 0, {0xC8, 0x00, 0x8A, 0x02, 0x2D, 0x00, 0x00, 0x00}); // 200 Hz, +5.0 dB, 0.5 oct
    Put(block, 1, {0xE8, 0x03, 0x58, 0x02, 0x73, 0x00, 0x00, 0x00});
    Put(block, 2, {0x10, 0x27, 0x58, 0x02, 0x73, 0x00, 0x00, 0x00});
    Put(block, 15, {0x50, 0x00, 0x00, 0x03, 0x88, 0x13, 0x02, 0x01}); // 80 Hz LR 3; 5000 Hz BW 1
    Put(block, 16, {199, 100, 75, 33, 0x11, 0x11, 255, 0x11});
    Put(block, 17, {25, 60, 1, 70, 80, 0x11, 0x11, 12});
    Put(block, 18, {'P', 'l', 'a', 't', 'e', 'R', 'o', 'o'}); // eight characters

    CEffect_Data e;
    // The load runs online with an echo mark already set, to show that a load neither sets nor
    // clears marks.
    g_bDeviceOnline = 1;
    e.SetEchoChanged(1);
    e.LoadFromDevice(block);
    EXPECT_EQ(e.GetName(), "PlateRo"); // at most seven characters as text
    EXPECT_EQ(e.GetEchoPan(), 199);
    EXPECT_EQ(e.GetEchoDelay(), 100);
    EXPECT_EQ(e.GetEchoLevel(), 75);
    EXPECT_EQ(e.GetEchoRepeat(), 33);
    EXPECT_EQ(e.GetEchoValue(), 255);
    EXPECT_EQ(e.GetReverbTime(), 25);
    EXPECT_EQ(e.GetReverbLevel(), 60);
    EXPECT_EQ(e.GetReverbValue(), 1);
    EXPECT_EQ(e.GetReverbMix(), 70);
    EXPECT_EQ(e.GetReverbExtra(), 80);
    EXPECT_EQ(e.GetReverbDelay(), 12);
    EXPECT_EQ(e.GetBand(0)->GetFreq(), 200);
    // The gain word 0x028A = 650 loads as gain code 250, which is +5 dB at ten codes per dB above
    // 200.
    EXPECT_EQ(e.GetBand(0)->GetGainCode(), 250);
    EXPECT_EQ(e.GetHighPass()->GetFreq(), 80);
    EXPECT_EQ(e.GetHighPass()->GetFamily(), FAMILY_LINKWITZ_RILEY);
    EXPECT_EQ(e.GetHighPass()->GetSlope(), 3);
    EXPECT_EQ(e.GetLowPass()->GetFreq(), 5000);
    EXPECT_EQ(e.GetLowPass()->GetDeviceFreq(), 5000);
    EXPECT_EQ(e.GetLowPass()->GetFamily(), FAMILY_BUTTERWORTH);
    EXPECT_EQ(e.GetLowPass()->GetSlope(), 1);
    // A load leaves every band's change stamp at 0.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(e.GetBand(k)->GetChangeStamp(), 0) << k;
    EXPECT_EQ(e.GetEchoChanged(), 1); // marks untouched

    // Packed back over the same block nothing changes, the eight-character
    // name included.
    Block out = block;
    EXPECT_TRUE(e.PackToBlock(out));
    EXPECT_EQ(out, block);
}

TEST_F(EffectDataTest, NameSetLongerThanSevenIsReported)
{
    CEffect_Data e;
    e.SetName("Cathedral");
    // Nine characters do not fit: the block holds at most seven as text.
    EXPECT_FALSE(e.NameFits());
    std::fill(g_paramImage.begin() + 32, g_paramImage.begin() + 184, 0xEE);
    // The overlong name makes the pack report false, yet the other groups are still packed: slot
    // 18 stays 0xEE while slot 16 matches the fresh pack.
    EXPECT_FALSE(e.PackToImage());
    const Block live = LiveEffectBlock();
    EXPECT_EQ(SlotAt(live, 18), (Slot{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(SlotAt(live, 16), SlotAt(FreshEffectBlock(), 16));
    EXPECT_FALSE(e.SendName().has_value());
}

// ---------------------------------------------------------------------------
// Send operations

TEST_F(EffectDataTest, SendOperationsNameTheSlotsTheirDataLiesIn)
{
    CEffect_Data e;
    std::fill(g_paramImage.begin() + 32, g_paramImage.begin() + 184, 0xEE);
    const Block fresh = FreshEffectBlock();
    struct Case {
        const char* name;
        std::optional<SliceWriteRequest> request;
        std::size_t slot;
    };
    // Each operation runs while the vector is built, packing its group into the image before the
    // live block is read below.
    const std::vector<Case> cases = {
        {"crossover", e.PackXover(true), 15},
        {"echo", e.SendEcho(), 16},
        {"reverb", e.SendReverb(), 17},
        {"name", e.SendName(), 18},
        {"band 1", e.SendBand(1, 1), 1},
    };
    const Block live = LiveEffectBlock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.request.has_value());
        // Every request names the effect block, index 0, and the slot its group was packed into.
        EXPECT_EQ(*c.request, (SliceWriteRequest{RecordBlock::Effect, 0, static_cast<int>(c.slot)}));
        // The slot the write names holds the data that was just packed.
        EXPECT_EQ(SlotAt(live, c.slot), SlotAt(fresh, c.slot));
    }
    EXPECT_EQ(e.GetNameSlot(), 18);
    EXPECT_EQ(e.GetEchoSlot(), 16);
    EXPECT_EQ(e.GetReverbSlot(), 17);
    EXPECT_EQ(e.GetHighPass()->GetSlotCode(), 15);
    EXPECT_EQ(e.GetLowPass()->GetSlotCode(), 15);
    EXPECT_FALSE(e.PackXover(false).has_value());
    EXPECT_FALSE(e.SendBand(3, 15).has_value()); // the crossover is not a band slot
    EXPECT_EQ(e.PackAndSendBlock(0), (BlockWriteRequest{RecordBlock::Effect, 0, 0}));
    // After the whole-block send, the live block equals the hand-written fresh pack.
    EXPECT_EQ(LiveEffectBlock(), fresh);
}

// ---------------------------------------------------------------------------
// Marks

TEST_F(EffectDataTest, SettersMarkTheirGroupOnlyWhileOnline)
{
    struct Case {
        EffectValue value;
        bool echo;
    };
    const std::vector<Case> cases = {
        {EffectValue::EchoPan, true},
        {EffectValue::EchoDelay, true},
        {EffectValue::EchoLevel, true},
        {EffectValue::EchoRepeat, true},
        {EffectValue::EchoValue, true},
        {EffectValue::ReverbTime, false},
        {EffectValue::ReverbLevel, false},
        {EffectValue::ReverbValue, false},
        {EffectValue::ReverbMix, false},
        {EffectValue::ReverbDelay, false},
        {EffectValue::ReverbExtra, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        // Each value gets a new record, so a mark left by an earlier case cannot carry over.
        CEffect_Data e;
        g_bDeviceOnline = 1;
        e.SetValue(c.value, 7);
        EXPECT_EQ(e.GetValue(c.value), 7);
        EXPECT_EQ(e.GetEchoChanged(), c.echo ? 1 : 0);
        EXPECT_EQ(e.GetReverbChanged(), c.echo ? 0 : 1);
        EXPECT_EQ(e.GetNameChanged(), 0);
        // Offline, the write does not just leave the earlier mark: both marks must read 0
        // afterwards.
        g_bDeviceOnline = 0;
        e.SetValue(c.value, 8);
        EXPECT_EQ(e.GetEchoChanged() + e.GetReverbChanged(), 0);
    }
    CEffect_Data e;
    g_bDeviceOnline = 1;
    e.SetName("Room");
    EXPECT_EQ(e.GetNameChanged(), 1);
    g_bDeviceOnline = 0;
    // The name mark follows the same rule: 1 after an online rename, 0 after an offline one.
    e.SetName("Room2");
    EXPECT_EQ(e.GetNameChanged(), 0);
}

TEST_F(EffectDataTest, ChangeStampsCoverMarksAndFilters)
{
    CEffect_Data e;
    // SetChangeStamps sets the name, echo and reverb marks and every band's stamp together; 0
    // clears them all.
    e.SetChangeStamps(1);
    EXPECT_EQ(e.GetNameChanged() + e.GetEchoChanged() + e.GetReverbChanged(), 3);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(e.GetBand(k)->GetChangeStamp(), 1);
    e.SetChangeStamps(0);
    EXPECT_EQ(e.GetNameChanged() + e.GetEchoChanged() + e.GetReverbChanged(), 0);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(e.GetBand(k)->GetChangeStamp(), 0);
    g_bDeviceOnline = 1;
    e.GetHighPass()->SetFreq(35, true);
    EXPECT_TRUE(e.IsXoverChanged());
    // Reading IsXoverChanged consumes the flag, so the second read is false.
    EXPECT_FALSE(e.IsXoverChanged());
}

// ---------------------------------------------------------------------------
// Bypass, curve

TEST_F(EffectDataTest, AllBypassCountsEveryFilter)
{
    CEffect_Data e;
    EXPECT_EQ(e.GetAllBypass(), 0);
    // A gain change on one band leaves the count at 0; the group bypass sets it to 1, and clearing
    // it gives 0 again.
    e.GetBand(2)->SetGainCode(230);
    EXPECT_EQ(e.UpdateAllBypass(), 0);
    e.SetGroupBypass(true);
    EXPECT_EQ(e.UpdateAllBypass(), 1);
    e.SetGroupBypass(false);
    EXPECT_EQ(e.UpdateAllBypass(), 0);
}

TEST_F(EffectDataTest, CurveFollowsTheBands)
{
    CEffect_Data e;
    e.SetCurveRect(Rect{0, 0, 480, 240});
    EXPECT_EQ(e.GetGraphWidth(), 480);
    EXPECT_EQ(e.GetGraphHeight(), 240);
    // The curve's points carry an offset of 40 across and 10 down from the 480 x 240 axis
    // conversion.
    EXPECT_EQ(e.GetCurve()[0].x, FreqToX(FreqTable()[0], 480) + 40);
    EXPECT_FLOAT_EQ(e.GetCurveF()[120].x, static_cast<float>(FreqToXExact(FreqTable()[120], 480) + 40));
    const auto i1000 = static_cast<std::size_t>(FreqToIndex(1000.0));
    // Every band starts flat, so at 1000 Hz the curve starts on the 0 dB row.
    EXPECT_NEAR(e.GetCurveF()[i1000].y, GainToY(0.0, 240) + 10, 1.0);
    e.GetBand(1)->SetGainCode(140); // -6 dB at 1000 Hz
    // The curve is recomputed here after the band change; the float and integer curves then both
    // sit on the -6 dB row.
    e.ComputeCurve();
    EXPECT_NEAR(e.GetCurveF()[i1000].y, GainToY(-6.0, 240) + 10, 1.0);
    EXPECT_NEAR(e.GetCurve()[i1000].y, GainToY(-6.0, 240) + 10, 1.0);
}

// ---------------------------------------------------------------------------
// Archive

TEST_F(EffectDataTest, ArchiveLayoutAndRoundTrip)
{
    CEffect_Data e;
    // Set to 99 to show that the extra value has no place in the archive: reading the archive back
    // leaves f with its own 50.
    e.SetReverbExtra(99); // not archived
    ByteArchive out;
    ASSERT_TRUE(e.Serialize(out));
    const std::vector<std::uint8_t> head = {
        6, 'E', 'f', 'f', 'e', 'c', 't',
        20, 0, 0, 0, 84, 0, 0, 0, 50, 0, 0, 0, 68, 0, 0, 0, 0, 0, 0, 0,          // echo pan, delay, level, repeat, value
        18, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0,           // reverb time, level, value, mix, delay
        0, 0, 0, 0,                                                              // all bypass
    };
    ASSERT_EQ(out.data.size(), head.size() + 5 * kFilterRecordSize);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), out.data.begin()));

    CEffect_Data f;
    f.SetEchoPan(1);
    ByteArchive in{false, out.data, 0};
    ASSERT_TRUE(f.Serialize(in));
    EXPECT_EQ(f.GetEchoPan(), 20);
    EXPECT_EQ(f.GetReverbExtra(), 50);
    // Thirty bytes end the archive inside the echo group.
    ByteArchive shortIn{false, std::vector<std::uint8_t>(out.data.begin(), out.data.begin() + 30), 0};
    f.SetEchoPan(1);
    EXPECT_FALSE(f.Serialize(shortIn));
    // The echo pan's bytes (7 to 10) lie inside the thirty, yet the failed read leaves the pan at
    // 1.
    EXPECT_EQ(f.GetEchoPan(), 1);
}

// ---------------------------------------------------------------------------
// Value texts

TEST_F(EffectDataTest, EchoPanText)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "R_100%"}, {1, "R_99%"}, {99, "R_1%"}, {100, "OFF"}, {101, "L_1%"}, {195, "L_95%"}, {196, ""}, {-1, ""},
    };
    for (const auto& [value, text] : cases) {
        CEffect_Data e;
        e.SetEchoPan(value);
        EXPECT_EQ(e.FormatEchoPan(), text) << value;
    }
}

TEST_F(EffectDataTest, ValueTexts)
{
    CEffect_Data e;
    EXPECT_EQ(e.FormatEchoLevel(), "50%");
    // Echo delay counts two milliseconds per step: 84 shows 168ms and 255 shows 510ms.
    EXPECT_EQ(e.FormatEchoDelay(), "168ms");
    EXPECT_EQ(e.FormatEchoRepeat(), "68%");
    EXPECT_EQ(e.FormatEchoValue(), "0");
    // Reverb time is in tenths of a second (18 shows 1.8s, 5 shows 0.5s); reverb delay is in plain
    // milliseconds.
    EXPECT_EQ(e.FormatReverbTime(), "1.8s");
    EXPECT_EQ(e.FormatReverbLevel(), "50%");
    EXPECT_EQ(e.FormatReverbValue(), "0");
    EXPECT_EQ(e.FormatReverbDelay(), "0ms");
    EXPECT_EQ(e.FormatReverbMix(), "40%");
    EXPECT_EQ(e.FormatReverbExtra(), "50%");
    e.SetReverbTime(5);
    e.SetReverbDelay(255);
    e.SetEchoDelay(255);
    e.SetEchoValue(12);
    EXPECT_EQ(e.FormatReverbTime(), "0.5s");
    EXPECT_EQ(e.FormatReverbDelay(), "255ms");
    EXPECT_EQ(e.FormatEchoDelay(), "510ms");
    EXPECT_EQ(e.FormatEchoValue(), "12");
}

} // namespace
