// Output record and its 296-byte block at image offset 2024 + 296 n: packing
// against blocks written by hand from the slot layout, loading such blocks,
// the whole-block send and the data-lock bytes, crossover stepping, and the
// record archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "OutFixture.h"
#include "RecordTestSupport.h"
#include "model/FilterCodes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 31 default band frequencies of an output, little-endian, with gain
// word 600 (flat, bypassed), bandwidth step 115 (1.2 octaves), slope 0,
// type 0.
Bytes DefaultBandSlots()
{
    const int freqs[31] = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000, 200, 250, 315, 400, 500, 630, 800,
        1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    Bytes b;
    for (int f : freqs) {
        const Bytes slot{static_cast<std::uint8_t>(f & 0xFF), static_cast<std::uint8_t>(f >> 8), 0x58, 0x02, 0x73,
            0x00, 0x00, 0x00};
        b.insert(b.end(), slot.begin(), slot.end());
    }
    return b;
}

Bytes Range(std::span<const std::uint8_t> s, std::size_t off, std::size_t n)
{
    return Bytes(s.begin() + static_cast<std::ptrdiff_t>(off), s.begin() + static_cast<std::ptrdiff_t>(off + n));
}

void Put(std::span<std::uint8_t> dst, std::size_t off, const Bytes& src)
{
    std::copy(src.begin(), src.end(), dst.begin() + static_cast<std::ptrdiff_t>(off));
}

} // namespace

// ---------------------------------------------------------------------------
// Packing

class OutputPackTest : public OutputRecordTest {
protected:
    // Output 3 edited to known values; its block pre-filled with 0xEE so
    // the bytes the record must not write stand out.
    CKTV_OutData& EditedOutput3()
    {
        auto b = Block(3);
        std::fill(b.begin(), b.end(), std::uint8_t{0xEE});
        CKTV_OutData& r = Out(3);
        r.SetEnabled(1);
        r.SetPolarity(1);
        r.SetLevel(450);
        r.SetDelay(123);
        r.SetEqMode(1);
        r.SetRole(ROLE_FL_WOOFER); // 20 Hz / 500 Hz, Bessel, slope 1
        r.SetCompBlock(CompBlock{});
        r.SetCompThreshold(360);
        r.SetCompAttack(10);
        r.SetCompRelease(950);
        r.SetCompRatio(11);
        r.SetLimThreshold(400);
        r.SetLimAttack(3);
        r.SetLimRelease(4950);
        r.GetBand(3)->SetGainCode(260);     // +6.0 dB: gain word 660
        r.GetBand(3)->SetBandwidthIndex(52);
        r.GetBand(3)->SetFreq(300, true);   // offline: device frequency 300
        return r;
    }

    static Bytes ExpectedBands3()
    {
        Bytes b = DefaultBandSlots();
        Put(b, 3 * 8, {0x2C, 0x01, 0x94, 0x02, 0x34, 0x00, 0x00, 0x00});
        return b;
    }
};

const Bytes kMain3{0x01, 0x01, 0xC2, 0x01, 0x7B, 0x00, 0x01, 0x03};
const Bytes kXover3{0x14, 0x00, 0x01, 0x01, 0xF4, 0x01, 0x01, 0x01};
const Bytes kComp3{0x68, 0x01, 0x0A, 0x00, 0xB6, 0x03, 0x0B, 0x00};
const Bytes kLim3{0x90, 0x01, 0x03, 0x00, 0x56, 0x13, 0xEE, 0xEE};
const Bytes kUntouched(8, 0xEE);

TEST_F(OutputPackTest, PackToImageWritesTheBlockByteForByte)
{
    CKTV_OutData& r = EditedOutput3();
    const PresetImage before = g_paramImage;
    r.PackToImage();
    const auto b = Block(3);
    EXPECT_EQ(Range(b, 0, 248), ExpectedBands3());
    EXPECT_EQ(Range(b, 248, 8), kMain3);
    EXPECT_EQ(Range(b, 256, 8), kXover3);
    EXPECT_EQ(Range(b, 264, 8), kUntouched); // slot 33 is not the record's
    EXPECT_EQ(Range(b, 272, 8), kComp3);
    EXPECT_EQ(Range(b, 280, 8), kLim3);      // bytes 6..7 kept
    EXPECT_EQ(Range(b, 288, 8), kUntouched); // name slot kept
    // Nothing outside output 3's block changes.
    EXPECT_TRUE(std::equal(g_paramImage.begin(), g_paramImage.begin() + 2024 + 296 * 3, before.begin()));
    EXPECT_TRUE(std::equal(g_paramImage.begin() + 2024 + 296 * 4, g_paramImage.end(), before.begin() + 2024 + 296 * 4));
}

struct SlotPackCase {
    const char* name;
    int slot;
    std::optional<SliceWriteRequest> (CKTV_OutData::*pack)(bool);
};

TEST_F(OutputPackTest, EachGroupPackerWritesOnlyItsSlotAndNamesItWhenSending)
{
    const std::vector<SlotPackCase> cases{
        {"main", 31, &CKTV_OutData::PackMain},
        {"xover", 32, &CKTV_OutData::PackXover},
        {"comp", 34, &CKTV_OutData::PackComp},
        {"lim", 35, &CKTV_OutData::PackLim},
    };
    const std::map<int, Bytes> expected{{31, kMain3}, {32, kXover3}, {34, kComp3}, {35, kLim3}};
    for (const auto& tc : cases) {
        CKTV_OutData& r = EditedOutput3();
        EXPECT_EQ((r.*tc.pack)(false), std::nullopt) << tc.name;
        for (int s = 0; s < 37; ++s)
            EXPECT_EQ(SlotBytes(3, s), s == tc.slot ? expected.at(s) : kUntouched) << tc.name << " slot " << s;
        const auto write = (r.*tc.pack)(true);
        ASSERT_TRUE(write.has_value()) << tc.name;
        EXPECT_EQ(*write, (SliceWriteRequest{RecordBlock::Output, 3, tc.slot})) << tc.name;
    }
}

TEST_F(OutputPackTest, LevelOffPacksLevelZero)
{
    CKTV_OutData& r = Out(0);
    r.SetLevel(0);
    r.PackMain(false);
    EXPECT_EQ(SlotBytes(0, 31)[2], 0);
    EXPECT_EQ(SlotBytes(0, 31)[3], 0);
    EXPECT_EQ(r.GetLevel(), 0);
    r.SetLevel(300);
    r.SetLevelOff(1); // the flag alone silences the packed level
    r.PackMain(false);
    EXPECT_EQ(Range(Block(0), 248 + 2, 2), (Bytes{0x00, 0x00}));
    r.SetLevel(1);
    r.PackMain(false);
    EXPECT_EQ(Range(Block(0), 248 + 2, 2), (Bytes{0x01, 0x00}));
}

TEST_F(OutputPackTest, SendBandPacksOneBandIntoItsSlot)
{
    CKTV_OutData& r = EditedOutput3();
    const auto w = r.SendBand(3, 3);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(*w, (SliceWriteRequest{RecordBlock::Output, 3, 3}));
    EXPECT_EQ(SlotBytes(3, 3), (Bytes{0x2C, 0x01, 0x94, 0x02, 0x34, 0x00, 0x00, 0x00}));
    EXPECT_EQ(SlotBytes(3, 2), kUntouched);
    EXPECT_EQ(SlotBytes(3, 4), kUntouched);
    EXPECT_EQ(r.SendBand(31, 31), std::nullopt);
    EXPECT_EQ(r.SendBand(-1, 0), std::nullopt);
    EXPECT_EQ(SlotBytes(3, 31), kUntouched);
}

TEST_F(OutputPackTest, SendNameSendsTheSlotAsTheImageHoldsIt)
{
    CKTV_OutData& r = EditedOutput3();
    r.SetName("NEW");
    EXPECT_EQ(r.SendName(), (SliceWriteRequest{RecordBlock::Output, 3, 36}));
    EXPECT_EQ(SlotBytes(3, 36), kUntouched);
}

TEST_F(OutputPackTest, WholeBlockSendWritesTheName)
{
    CKTV_OutData& r = EditedOutput3();
    const BlockWriteRequest w = r.PackAndSendBlock(4);
    EXPECT_EQ(w, (BlockWriteRequest{RecordBlock::Output, 3, 4}));
    EXPECT_EQ(Range(Block(3), 0, 248), ExpectedBands3());
    EXPECT_EQ(SlotBytes(3, 31), kMain3);
    EXPECT_EQ(SlotBytes(3, 36), (Bytes{'S', 'R', 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SlotBytes(3, 33), kUntouched);
}

TEST_F(OutputPackTest, WholeBlockSendNeverOverwritesTheDataLockRecordOfOutput0)
{
    // Image bytes 2312..2319: marker "!", a spare byte, the code "AB12cd".
    const Bytes lockRecord{'!', 0x07, 'A', 'B', '1', '2', 'c', 'd'};
    Put(g_paramImage, 2312, lockRecord);
    CKTV_OutData& r = Out(0);
    EXPECT_EQ(r.GetName(), "FL");
    EXPECT_EQ(r.PackAndSendBlock(0), (BlockWriteRequest{RecordBlock::Output, 0, 0}));
    EXPECT_EQ(Range(g_paramImage, 2312, 8), lockRecord);
    r.PackToImage();
    EXPECT_EQ(Range(g_paramImage, 2312, 8), lockRecord);
    EXPECT_EQ(r.SendBlockIfLocked("AB12cd"), (BlockWriteRequest{RecordBlock::Output, 0, 0}));
    EXPECT_EQ(Range(g_paramImage, 2312, 8), lockRecord);
}

TEST_F(OutputPackTest, NameThatDoesNotFitLeavesTheSlotAlone)
{
    CKTV_OutData& r = EditedOutput3();
    r.SetName("Eight ch"); // 8 characters: no room for the terminator
    r.PackAndSendBlock(0);
    EXPECT_EQ(SlotBytes(3, 36), kUntouched);
    EXPECT_EQ(SlotBytes(3, 31), kMain3); // the rest of the block still goes
    r.SetName("Seven c");
    r.PackAndSendBlock(0);
    EXPECT_EQ(SlotBytes(3, 36), (Bytes{'S', 'e', 'v', 'e', 'n', ' ', 'c', 0}));
}

TEST_F(OutputPackTest, WholeBlockOnlyWithALockCode)
{
    CKTV_OutData& r = EditedOutput3();
    EXPECT_EQ(r.SendBlockIfLocked(""), std::nullopt);
    EXPECT_EQ(SlotBytes(3, 31), kUntouched);
    EXPECT_EQ(r.SendBlockIfLocked("123456"), (BlockWriteRequest{RecordBlock::Output, 3, 0}));
    EXPECT_EQ(SlotBytes(3, 31), kMain3);
    EXPECT_EQ(r.SendFlag2Action(), std::nullopt);
}

TEST_F(OutputPackTest, CrossoverTableEntryCarriesDeviceFrequencies)
{
    CKTV_OutData& r = EditedOutput3();
    g_bDeviceOnline = 1;
    r.GetHighPass().SetFreq(2000, true); // the device is still at 20 Hz
    XoverRecord x{};
    r.PackXoverTo(x);
    EXPECT_EQ(x, (XoverRecord{0x14, 0x00, 0x01, 0x01, 0xF4, 0x01, 0x01, 0x01}));
    EXPECT_EQ(SlotBytes(3, 32), kUntouched);
}

TEST_F(OutputPackTest, XoverFromBandFreqSendsTheSetFrequencyAtOnce)
{
    CKTV_OutData& r = EditedOutput3();
    g_bDeviceOnline = 1;
    r.GetHighPass().SetFreq(2000, true);
    r.GetLowPass().SetFreq(8000, true);
    EXPECT_EQ(r.SendXoverFromBandFreq(), (SliceWriteRequest{RecordBlock::Output, 3, 32}));
    EXPECT_EQ(SlotBytes(3, 32), (Bytes{0xD0, 0x07, 0x01, 0x01, 0x40, 0x1F, 0x01, 0x01}));
    EXPECT_EQ(r.GetHighPass().GetDeviceFreq(), 2000);
    EXPECT_EQ(r.GetHighPass().GetChangeStamp(), 0);
    EXPECT_EQ(r.GetLowPass().GetChangeStamp(), 0);
    EXPECT_FALSE(r.IsXoverChanged());
}

// A high-pass moved online from 20 Hz to 2000 Hz goes out one octave per
// scan, then once more at 2000 Hz in the scan that clears the stamp.
TEST_F(OutputPackTest, LargeCrossoverMoveGoesOutOctaveByOctave)
{
    g_bDeviceOnline = 1;
    CKTV_OutData& r = Out(5); // C-Full: high-pass at 20 Hz
    r.GetHighPass().SetFreq(2000, true);
    std::vector<int> sent;
    for (int scan = 0; scan < 20 && r.IsXoverChanged(); ++scan) {
        ASSERT_EQ(r.PackXover(true), (SliceWriteRequest{RecordBlock::Output, 5, 32}));
        const Bytes s = SlotBytes(5, 32);
        sent.push_back(s[0] | (s[1] << 8));
    }
    EXPECT_EQ(sent, (std::vector<int>{40, 80, 160, 320, 640, 1280, 2000, 2000}));
}

TEST_F(OutputPackTest, EitherCrossoverFilterCountsAsChanged)
{
    g_bDeviceOnline = 1;
    CKTV_OutData& r = Out(2);
    r.GetLowPass().SetFreq(16000, true); // within one octave: one step
    EXPECT_EQ(r.GetHighPass().GetChangeStamp(), 0);
    EXPECT_TRUE(r.IsXoverChanged());
    r.PackXover(true);
    EXPECT_EQ(Range(Block(2), 256 + 4, 2), (Bytes{0x80, 0x3E}));
    EXPECT_TRUE(r.IsXoverChanged()); // the scan that clears the stamp
    EXPECT_FALSE(r.IsXoverChanged());
}

// ---------------------------------------------------------------------------
// Loading

namespace {

// A block as the device might send it, written slot by slot.
Bytes HandWrittenBlock()
{
    Bytes b = DefaultBandSlots();
    // Band 5: 1000 Hz, gain word 650 (+5.0 dB), step 115, slope 0, peaking.
    Put(b, 5 * 8, {0xE8, 0x03, 0x8A, 0x02, 0x73, 0x00, 0x00, 0x00});
    // Band 0: 40 Hz low shelf (type 1) slope 1, -3.0 dB (word 570), step 52.
    Put(b, 0, {0x28, 0x00, 0x3A, 0x02, 0x34, 0x00, 0x01, 0x01});
    // Main: off, inverted, level 0, delay 200, GEQ, role byte 250 (unknown).
    const Bytes main{0x00, 0x01, 0x00, 0x00, 0xC8, 0x00, 0x01, 0xFA};
    // Crossover: 2200 Hz Bessel with slope code 0; 12000 Hz Butterworth slope 3.
    const Bytes xover{0x98, 0x08, 0x01, 0x00, 0xE0, 0x2E, 0x02, 0x03};
    const Bytes slot33{1, 1, 1, 1, 0, 0, 0, 0};
    // Compressor 200, 30, 700, ratio 21, spare 0x5A.
    const Bytes comp{0xC8, 0x00, 0x1E, 0x00, 0xBC, 0x02, 0x15, 0x5A};
    // Limiter 380, 7, 1000, then two bytes the record does not own.
    const Bytes lim{0x7C, 0x01, 0x07, 0x00, 0xE8, 0x03, 0x00, 0x00};
    const Bytes name{'D', 'e', 'v', 'N', 'a', 'm', 'e', 0};
    for (const Bytes* s : {&main, &xover, &slot33, &comp, &lim, &name})
        b.insert(b.end(), s->begin(), s->end());
    return b;
}

} // namespace

TEST_F(OutputPackTest, LoadingAHandWrittenBlockSetsTheRecord)
{
    g_bDeviceOnline = 1; // a load must not mark anything, online or not
    const Bytes block = HandWrittenBlock();
    ASSERT_EQ(block.size(), 296u);
    CKTV_OutData& r = Out(4);
    r.SetAllChangeMarks(0);
    r.UnpackFromImage(std::span<const std::uint8_t, 296>(block.data(), 296));

    EXPECT_EQ(r.IsEnabled(), 0);
    EXPECT_EQ(r.GetPolarity(), 1);
    EXPECT_EQ(r.GetLevel(), 0);
    EXPECT_EQ(r.GetLevelOff(), 1);
    EXPECT_EQ(r.LevelText(), "-60.0dB");
    EXPECT_EQ(r.GetDelay(), 200);
    EXPECT_EQ(r.GetEqMode(), 1);
    EXPECT_EQ(r.GetBand(17)->GetGraphFlag(), 1);
    EXPECT_EQ(r.GetRole(), 250); // kept as the byte it is
    // Role 24's crossover was not re-applied: the block's crossover stands.
    EXPECT_EQ(r.GetHighPass().GetFreq(), 2200);
    EXPECT_EQ(r.GetHighPass().GetDeviceFreq(), 2200);
    EXPECT_EQ(r.GetHighPass().GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(r.GetHighPass().GetSlope(), 0);
    EXPECT_EQ(r.GetLowPass().GetFreq(), 12000);
    EXPECT_EQ(r.GetLowPass().GetFamily(), FAMILY_BUTTERWORTH);
    EXPECT_EQ(r.GetLowPass().GetSlope(), 3);
    EXPECT_EQ(r.GetBand(5)->GetFreq(), 1000);
    EXPECT_NEAR(r.GetBand(5)->GetGain(), 5.0, 1e-9);
    EXPECT_FALSE(r.GetBand(5)->IsBypassed());
    EXPECT_EQ(r.GetBand(0)->GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(r.GetCompBlock(), (CompBlock{0xC8, 0x00, 0x1E, 0x00, 0xBC, 0x02, 0x15, 0x5A}));
    EXPECT_EQ(r.GetLimBlock(), (LimBlock{380, 7, 1000}));
    // The name is not read from the block.
    EXPECT_EQ(r.GetName(), "Center");
    EXPECT_EQ(Marks(r), (std::array<int, 5>{0, 0, 0, 0, 0}));
    for (int k = 0; k < 33; ++k)
        EXPECT_EQ(r.GetBand(k)->GetChangeStamp(), 0) << k;
}

TEST_F(OutputPackTest, LoadedBlockPacksBackByteIdentical)
{
    const Bytes block = HandWrittenBlock();
    Put(g_paramImage, 2024 + 296 * 6, block);
    CKTV_OutData& r = Out(6);
    r.UnpackFromImage(std::span<const std::uint8_t, 296>(Block(6).data(), 296));
    r.PackToImage();
    EXPECT_EQ(Range(Block(6), 0, 296), block);
    // The whole-block send of output 7 writes its own (empty) name.
    r.PackAndSendBlock(0);
    EXPECT_EQ(Range(Block(6), 0, 288), Range(block, 0, 288));
    EXPECT_EQ(SlotBytes(6, 36), Bytes(8, 0));
}

TEST_F(OutputPackTest, LoadingClearsAPendingCrossoverStep)
{
    g_bDeviceOnline = 1;
    CKTV_OutData& r = Out(5);
    r.GetHighPass().SetFreq(2000, true); // pending, device still at 20 Hz
    const Bytes block = HandWrittenBlock();
    r.UnpackFromImage(std::span<const std::uint8_t, 296>(block.data(), 296));
    EXPECT_FALSE(r.IsXoverChanged());
}

TEST_F(OutputPackTest, ListLoadsByIndexAndIgnoresOthers)
{
    const Bytes block = HandWrittenBlock();
    const std::span<const std::uint8_t, 296> s(block.data(), 296);
    m_route->UnpackFromImage(s, 7);
    EXPECT_EQ(Out(7).GetDelay(), 200);
    m_route->UnpackFromImage(s, 8);
    m_route->UnpackFromImage(s, -1);
    EXPECT_EQ(Out(0).GetDelay(), 0);
}

// ---------------------------------------------------------------------------
// Archive

TEST_F(OutputPackTest, ArchiveLayoutAndRoundTrip)
{
    CKTV_OutData& r = Out(0);
    r.SetLevel(0x0102);
    r.SetDelay(0x0304);
    r.SetPolarity(1);
    r.SetLimBlock(LimBlock{0x0A0B, 0x0C0D, 0x0E0F});
    r.GetBand(2)->SetGainCode(230);
    r.UpdateAllBypass();
    ByteArchive out;
    ASSERT_TRUE(r.Serialize(out));
    // Name "FL", then the fields (limiter attack before threshold), then 33
    // filter records of 48 bytes.
    const Bytes head{0x02, 'F', 'L', 0x01, 0x01, 0x02, 0x01, 0x04, 0x03, 0x06, 0x01, 0x32, 0x50, 0x32, 0x0D, 0x0C,
        0x0B, 0x0A, 0x0F, 0x0E, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(out.data.size(), head.size() + 33 * 48);
    EXPECT_EQ(Range(out.data, 0, head.size()), head);

    CKTV_OutData& copy = Out(6);
    ByteArchive in{false, out.data, 0};
    ASSERT_TRUE(copy.Serialize(in));
    EXPECT_EQ(in.pos, out.data.size());
    EXPECT_EQ(copy.GetName(), "FL");
    EXPECT_EQ(copy.GetLevel(), 0x0102);
    EXPECT_EQ(copy.GetDelay(), 0x0304);
    EXPECT_EQ(copy.GetPolarity(), 1);
    EXPECT_EQ(copy.GetRole(), 6);
    EXPECT_EQ(copy.GetLimBlock(), (LimBlock{0x0A0B, 0x0C0D, 0x0E0F}));
    EXPECT_EQ(copy.GetInLeft(), 1);
    EXPECT_EQ(copy.GetInRight(), 50);
    EXPECT_EQ(copy.GetInLeftOff(), 0);
    EXPECT_EQ(copy.GetBand(2)->GetGainCode(), 230);
}

TEST_F(OutputPackTest, ArchiveLoadSetsOffFlagsFromZeroValues)
{
    CKTV_OutData& r = Out(0);
    r.SetMixBytes(std::array<std::uint8_t, 4>{0, 0, 0, 5});
    r.SetLevel(0);
    ByteArchive out;
    ASSERT_TRUE(r.Serialize(out));
    CKTV_OutData& other = Out(1);
    ByteArchive in{false, out.data, 0};
    ASSERT_TRUE(other.Serialize(in));
    EXPECT_EQ(other.GetInLeftOff(), 1);
    EXPECT_EQ(other.GetInRightOff(), 1);
    EXPECT_EQ(other.GetInExtra3Off(), 1);
    EXPECT_EQ(other.GetLevelOff(), 1);
}

TEST_F(OutputPackTest, ShortOrDamagedArchiveChangesNothing)
{
    ByteArchive out;
    ASSERT_TRUE(Out(0).Serialize(out));
    CKTV_OutData& r = Out(3);
    r.SetDelay(42);
    for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{10}, out.data.size() - 1}) {
        ByteArchive in{false, Bytes(out.data.begin(), out.data.begin() + static_cast<std::ptrdiff_t>(cut)), 0};
        EXPECT_FALSE(r.Serialize(in)) << cut;
        EXPECT_EQ(r.GetName(), "SR") << cut;
        EXPECT_EQ(r.GetDelay(), 42) << cut;
    }
    // A length field far beyond the data.
    ByteArchive huge{false, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 0};
    EXPECT_FALSE(r.Serialize(huge));
    EXPECT_EQ(r.GetName(), "SR");
}

TEST_F(OutputPackTest, LongNameTravelsThroughTheArchive)
{
    CKTV_OutData& r = Out(6);
    r.SetName(std::string(300, 'x'));
    ByteArchive out;
    ASSERT_TRUE(r.Serialize(out));
    // 300 characters take the long length form: 0xFF, then a u16 length.
    EXPECT_EQ(Range(out.data, 0, 3), (Bytes{0xFF, 0x2C, 0x01}));
    ByteArchive in{false, out.data, 0};
    ASSERT_TRUE(Out(7).Serialize(in));
    EXPECT_EQ(Out(7).GetName(), std::string(300, 'x'));
}
