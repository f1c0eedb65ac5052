// Band lists: the four chain builders, the summed curves, the 8-byte band
// slot (checked against bytes written by hand), copies and serialisation.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "RecordTestSupport.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/KTVEQ.h"
#include "support/ProgramState.h"

namespace {

// Left 40, top 10, right 640, bottom 250. The curve tests below expect y = 130 for 0 dB, y = 10
// for +12 dB, and 10 pixels per dB between them.
constexpr Rect kPlot{40, 10, 640, 250}; // 600 x 240

class KTVEQTest : public teststate::ProgramStateTest<> {
protected:
    // Each test starts offline. Tests that need frequency edits to be stamped and stepped turn the
    // flag on themselves.
    void SetUp() override { g_bDeviceOnline = 0; }

    // Reads the frequencies of the first count filters. GetAt is dereferenced without a check, so
    // count must not exceed the list's size.
    static std::vector<int> Freqs(const CKTVEQ& eq, int count)
    {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(eq.GetAt(i)->GetFreq());
        return out;
    }

    // A freshly built list must have no pending device write: stamp 0, and the device frequency
    // already equal to the user frequency.
    static void ExpectNothingStamped(const CKTVEQ& eq)
    {
        for (int i = 0; i < eq.GetCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(eq.GetAt(i)->GetChangeStamp(), 0);
            EXPECT_EQ(eq.GetAt(i)->GetDeviceFreq(), eq.GetAt(i)->GetFreq());
        }
    }

    // Fields are listed in the order ExpectCrossover compares them, so the brace lists in the
    // tests are read by position.
    struct Crossover {
        int type, freq, family, slope, drawMode, slot, style, dragMode;
    };
    static void ExpectCrossover(const CFilter& f, const Crossover& c)
    {
        EXPECT_EQ(f.GetType(), c.type);
        EXPECT_EQ(f.GetFreq(), c.freq);
        EXPECT_EQ(f.GetFamily(), c.family);
        EXPECT_EQ(f.GetSlope(), c.slope);
        EXPECT_EQ(f.GetDrawMode(), c.drawMode);
        EXPECT_EQ(f.GetSlotCode(), c.slot);
        EXPECT_EQ(f.GetSlopeTextStyle(), c.style);
        EXPECT_EQ(f.GetDragMode(), c.dragMode);
    }
};

TEST_F(KTVEQTest, MicrophoneChain)
{
    CKTVEQ eq;
    // Nine shelf or peak bands on slot codes 0 to 8, then the high-pass and low-pass at indexes 9
    // and 10, both on slot code 10.
    eq.BuildMicBands(8, 10, 20000);
    ASSERT_EQ(eq.GetCount(), 11);
    EXPECT_EQ(Freqs(eq, 9), (std::vector<int>{20, 32, 53, 87, 143, 235, 386, 632, 1035}));
    EXPECT_EQ(eq.GetAt(0)->GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(eq.GetAt(8)->GetType(), FILTER_HIGH_SHELF); // no 2000 Hz limit for the default
    EXPECT_EQ(eq.GetAt(8)->GetFreq(), 1035);
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(eq.GetAt(k)->GetType(), FILTER_PEAK);
    // Every default band is bypassed, with bandwidth index 115 and draw mode 1.
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(eq.GetAt(k)->GetSlotCode(), k);
        EXPECT_EQ(eq.GetAt(k)->GetBandwidthIndex(), 115);
        EXPECT_TRUE(eq.GetAt(k)->IsBypassed());
        EXPECT_EQ(eq.GetAt(k)->GetDrawMode(), 1);
    }
    ExpectCrossover(*eq.GetAt(9), {FILTER_HIGH_PASS, 20, FAMILY_BUTTERWORTH, 0, 0, 10, 1, 0});
    ExpectCrossover(*eq.GetAt(10), {FILTER_LOW_PASS, 20000, FAMILY_BUTTERWORTH, 0, 0, 10, 1, 0});
    // The accessors must return the very objects at the last two indexes.
    EXPECT_EQ(eq.GetHighPass(), eq.GetAt(9));
    EXPECT_EQ(eq.GetLowPass(), eq.GetAt(10));
    ExpectNothingStamped(eq);
}

TEST_F(KTVEQTest, MusicChain)
{
    CKTVEQ eq;
    // 31 peaks: the first 15 spread from 20 to 20000 Hz, then 16 more from 630 Hz. Index 14 and
    // index 30 both sit at 20000 Hz.
    eq.BuildMusicBands(30, 32, 20000);
    ASSERT_EQ(eq.GetCount(), 33);
    EXPECT_EQ(Freqs(eq, 31), (std::vector<int>{20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778, 4551, 7455,
                                 12210, 20000, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000,
                                 10000, 12500, 16000, 20000}));
    for (int k = 0; k < 31; ++k) {
        EXPECT_EQ(eq.GetAt(k)->GetType(), FILTER_PEAK);
        EXPECT_EQ(eq.GetAt(k)->GetSlotCode(), k);
    }
    ExpectCrossover(*eq.GetAt(31), {FILTER_HIGH_PASS, 20, FAMILY_BUTTERWORTH, 0, 0, 32, 1, 0});
    ExpectCrossover(*eq.GetAt(32), {FILTER_LOW_PASS, 20000, FAMILY_BUTTERWORTH, 0, 0, 32, 1, 0});
    ExpectNothingStamped(eq);
}

TEST_F(KTVEQTest, EffectChain)
{
    CKTVEQ eq;
    // Three peaks at 100, 1000 and 10000 Hz plus two crossovers. Unlike the microphone and music
    // chains, these crossovers carry drag mode 8.
    eq.BuildEffectBands(2, 8, 20000);
    ASSERT_EQ(eq.GetCount(), 5);
    EXPECT_EQ(Freqs(eq, 3), (std::vector<int>{100, 1000, 10000}));
    ExpectCrossover(*eq.GetAt(3), {FILTER_HIGH_PASS, 20, FAMILY_BUTTERWORTH, 0, 0, 8, 1, 8});
    ExpectCrossover(*eq.GetAt(4), {FILTER_LOW_PASS, 20000, FAMILY_BUTTERWORTH, 0, 0, 8, 1, 8});
    ExpectNothingStamped(eq);
}

TEST_F(KTVEQTest, OutputChain)
{
    CKTVEQ eq;
    // Ten octave bands from 31 Hz, then 21 bands from 200 Hz. Indexes 5 and 17 both sit at 1000
    // Hz, which SummedCurves uses. Crossovers are Linkwitz-Riley with style 0, and drag modes 9
    // and 12 when the third argument is 9.
    eq.BuildOutputBands(30, 32, 9, 20, 20000);
    ASSERT_EQ(eq.GetCount(), 33);
    EXPECT_EQ(Freqs(eq, 31), (std::vector<int>{31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000, 200, 250, 315,
                                 400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000,
                                 10000, 12500, 16000, 20000}));
    ExpectCrossover(*eq.GetAt(31), {FILTER_HIGH_PASS, 20, FAMILY_LINKWITZ_RILEY, 0, 0, 32, 0, 9});
    ExpectCrossover(*eq.GetAt(32), {FILTER_LOW_PASS, 20000, FAMILY_LINKWITZ_RILEY, 0, 0, 32, 0, 12});
    ExpectNothingStamped(eq);

    // Index 33 is one past the end. Out-of-range and negative indexes give nullptr.
    EXPECT_EQ(eq.GetAt(33), nullptr);
    EXPECT_EQ(eq.GetAt(-1), nullptr);
    eq.RemoveAllBands();
    EXPECT_EQ(eq.GetCount(), 0);
    EXPECT_EQ(eq.GetHighPass(), nullptr);
}

TEST_F(KTVEQTest, PackBandAgainstHandMadeBytes)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 20, 20000);
    CFilter& band = *eq.GetAt(5); // 1000 Hz
    band.SetGainCode(250);        // +5.0 dB
    // Slot layout: bytes 0-1 hold the frequency little-endian (0x03E8 = 1000). Bytes 2-3 hold the
    // gain field, which is gain code + 400 (250 + 400 = 650 = 0x028A). Bytes 4-5 hold the
    // bandwidth index (115 = 0x73). Byte 6 is the slope and byte 7 the type.
    EXPECT_EQ(eq.PackBand(5), (BandSlot{0xE8, 0x03, 0x8A, 0x02, 0x73, 0x00, 0x00, 0x00}));

    band.SetGainCode(260); // +6.0 dB, then bypassed
    // Bypass keeps frequency and bandwidth but packs the gain field as 600, which is code 200,
    // i.e. 0 dB.
    band.SetBypass(true);
    EXPECT_EQ(eq.PackBand(5), (BandSlot{0xE8, 0x03, 0x58, 0x02, 0x73, 0x00, 0x00, 0x00}));
    band.SetBypass(false);
    // Group bypass alone packs the same 600 as the band's own bypass.
    band.SetGroupBypass(true);
    EXPECT_EQ(eq.PackBand(5), (BandSlot{0xE8, 0x03, 0x58, 0x02, 0x73, 0x00, 0x00, 0x00}));

    // A shelf with slope 1, -12 dB, 3 octaves at 12500 Hz.
    CFilter& shelf = *eq.GetAt(28);
    shelf.SetHighShelf(1);
    shelf.SetGainCode(80);
    shelf.SetBandwidthIndex(295);
    // 12500 = 0x30D4; code 80 + 400 = 480 = 0x01E0; 295 = 0x0127; slope 1 goes in byte 6 and type
    // 2 (the high shelf) in byte 7.
    EXPECT_EQ(eq.PackBand(28), (BandSlot{0xD4, 0x30, 0xE0, 0x01, 0x27, 0x01, 0x01, 0x02}));

    // The crossover's slot carries its slope and type like any band.
    CFilter& lp = *eq.GetAt(32);
    lp.SetSlope(3, false);
    // 20000 = 0x4E20, with slope 3 in byte 6 and type 4 in byte 7.
    EXPECT_EQ(eq.PackBand(32), (BandSlot{0x20, 0x4E, 0x58, 0x02, 0x73, 0x00, 0x03, 0x04}));

    // One past the end packs eight zero bytes.
    EXPECT_EQ(eq.PackBand(33), BandSlot{});
}

TEST_F(KTVEQTest, PackCarriesTheDeviceFrequency)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 20, 20000);
    CFilter& band = *eq.GetAt(2);
    // Offline, 100 Hz is applied to both the user and the device frequency.
    band.SetFreq(100, false);
    g_bDeviceOnline = 1;
    // Online, only the user frequency moves to 10000 Hz. The device frequency stays at 100 Hz
    // until a step.
    band.SetFreq(10000, true);
    // Packed for the image before any scan: still 100 Hz.
    EXPECT_EQ(eq.PackBand(2)[0], 0x64);
    EXPECT_EQ(eq.PackBand(2)[1], 0x00);
    // The change scan steps first, then packs: 200 Hz.
    band.StepDeviceFreq(0);
    EXPECT_EQ(eq.PackBand(2)[0], 0xC8);
    EXPECT_EQ(eq.PackBand(2)[1], 0x00);
}

TEST_F(KTVEQTest, UnpackBand)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 20, 20000);
    g_bDeviceOnline = 1; // a loaded band ends unstamped even online

    const std::uint8_t plain[] = {0xE8, 0x03, 0x8A, 0x02, 0x73, 0x00, 0x00, 0x00};
    // The bytes PackBand produced for +5.0 dB load back as 5.0 dB at 1000 Hz. The device frequency
    // is set together with the user frequency, so no step is pending.
    eq.UnpackBand(std::span<const std::uint8_t, 8>(plain), 12);
    const CFilter& a = *eq.GetAt(12);
    EXPECT_EQ(a.GetType(), FILTER_PEAK);
    EXPECT_EQ(a.GetFreq(), 1000);
    EXPECT_EQ(a.GetDeviceFreq(), 1000);
    EXPECT_NEAR(a.GetGain(), 5.0, 1e-9);
    EXPECT_EQ(a.GetBandwidthIndex(), 115);
    EXPECT_FALSE(a.IsBypassed());
    EXPECT_EQ(a.GetChangeStamp(), 0);

    // Stored bypassed at 600: back as a bypassed band at 0.0 dB.
    const std::uint8_t bypassed[] = {0xD0, 0x07, 0x58, 0x02, 0x10, 0x00, 0x01, 0x01};
    // 0x07D0 = 2000 Hz and bandwidth 0x0010 = 16. Byte 6 gives slope 1 and byte 7 gives type 1,
    // the low shelf.
    eq.UnpackBand(std::span<const std::uint8_t, 8>(bypassed), 13);
    const CFilter& b = *eq.GetAt(13);
    EXPECT_EQ(b.GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(b.GetSlope(), 1);
    EXPECT_EQ(b.GetFreq(), 2000);
    EXPECT_EQ(b.GetGain(), 0.0);
    EXPECT_TRUE(b.IsBypassed());
    EXPECT_EQ(b.GetBandwidthIndex(), 16);
    EXPECT_EQ(b.GetChangeStamp(), 0);

    // The 16-bit fields are signed; odd codes are kept and packed back as they came.
    const std::uint8_t wild[] = {0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xC8, 0x07};
    eq.UnpackBand(std::span<const std::uint8_t, 8>(wild), 14);
    const CFilter& c = *eq.GetAt(14);
    EXPECT_EQ(c.GetFreq(), 0);
    // Gain = (field - 400) × 0.1 - 20. The same mapping takes field 650 to 5.0 dB; here the field
    // 0x8000 is read as -32768.
    EXPECT_NEAR(c.GetGain(), (-32768 - 400) * 0.1 - 20.0, 1e-9);
    EXPECT_EQ(c.GetBandwidthIndex(), -1);
    EXPECT_EQ(c.GetSlope(), 200);
    // Type 7 is kept as loaded even though no builder makes it.
    EXPECT_EQ(c.GetType(), 7);
    for (double v : c.GetResponse())
        EXPECT_EQ(v, 0.0); // unknown type: flat
    EXPECT_EQ(c.GetChangeStamp(), 0);
    EXPECT_EQ(eq.PackBand(14), (BandSlot{0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xC8, 0x07}));

    // A slot for a band that does not exist changes nothing.
    eq.UnpackBand(std::span<const std::uint8_t, 8>(plain), 40);
    EXPECT_EQ(eq.GetCount(), 33);
}

TEST_F(KTVEQTest, SummedCurves)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 20, 20000);
    eq.SetRect(kPlot);
    // Before ComputeCurve, point 136 (the 1000 Hz column) has x = 40 + 339.794, truncated to 379,
    // and y = 120 rather than the 130 a computed flat curve gives.
    EXPECT_EQ(eq.GetCurve()[136], (Point{379, 120})); // before any curve: the middle line
    EXPECT_FLOAT_EQ(eq.GetCurveF()[136].x, 40.0f + 339.794f);

    eq.ComputeCurve();
    // With every band at 0 dB and the crossovers at their built settings, all 241 points of both
    // curves lie on y = 130.
    for (std::size_t i = 0; i < 241; ++i) {
        EXPECT_EQ(eq.GetCurve()[i].y, 130);
        EXPECT_FLOAT_EQ(eq.GetCurveF()[i].y, 130.0f);
    }
    // Two bands at 1000 Hz with +6 dB each: +12 dB at 1000 Hz, the top.
    eq.GetAt(5)->SetGainCode(260);
    eq.GetAt(17)->SetGainCode(260);
    eq.ComputeCurve();
    // 12 dB × 10 pixels per dB = 120 pixels above 130, which reaches the plot top at 10.
    EXPECT_EQ(eq.GetCurve()[136].y, 10);
    EXPECT_NEAR(eq.GetCurveF()[136].y, 10.0f, 0.001f);

    // The float half alone after a change; the integer curve stays.
    eq.GetAt(17)->SetGainCode(200);
    eq.ComputeCurveF();
    EXPECT_EQ(eq.GetCurve()[136].y, 10);
    // Band 17 back at code 200 (0 dB) leaves +6 dB: 130 - 60 = 70 in the float curve. The integer
    // curve keeps the earlier 10.
    EXPECT_NEAR(eq.GetCurveF()[136].y, 70.0f, 0.001f);

    // One band alone.
    eq.ComputeBandCurve(5);
    // Recomputing band 5 alone brings the integer curve at 1000 Hz to 70, the same +6 dB, and
    // leaves the 20 Hz end at 130.
    EXPECT_EQ(eq.GetCurve()[136].y, 70);
    EXPECT_EQ(eq.GetCurve()[0].y, 130);
    eq.ComputeBandCurveTo(40); // no such band: nothing happens
    EXPECT_EQ(eq.GetCurve()[136].y, 70);

    // Crossovers are part of the sum; values far below the plot are floored.
    CFilter& hp = *eq.GetHighPass();
    hp.SetSlope(7, false);
    hp.SetFreq(20000, false);
    eq.ComputeCurve();
    // Slope 7 at 20000 Hz pulls the 20 Hz end far down. The test pins it at y = 4130, far outside
    // the bottom edge at 250.
    EXPECT_EQ(eq.GetCurve()[0].y, 10 + 4120);
}

TEST_F(KTVEQTest, CopyFrom)
{
    CKTVEQ src;
    src.BuildOutputBands(30, 32, 9, 20, 20000);
    CKTVEQ dst;
    // Built with 10 instead of 9, so the drag modes differ from src and can be checked after the
    // copy.
    dst.BuildOutputBands(30, 32, 10, 20, 20000);
    src.GetAt(3)->SetGainCode(230);
    src.GetAt(3)->SetFreq(300, false);
    src.GetAt(31)->SetFreq(80, false);
    src.GetAt(31)->SetSlope(3, false);
    // Frequency, gain code and slope come over, for the high-pass at index 31 as well as for
    // bands.
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetAt(3)->GetFreq(), 300);
    EXPECT_EQ(dst.GetAt(3)->GetGainCode(), 230);
    EXPECT_EQ(dst.GetAt(31)->GetFreq(), 80);
    EXPECT_EQ(dst.GetAt(31)->GetSlope(), 3);
    EXPECT_EQ(dst.GetAt(31)->GetDragMode(), 10); // drag modes stay

    CKTVEQ small;
    small.BuildEffectBands(2, 8, 20000);
    // Copying goes by index, not by role. The five-entry list takes src's indexes 0 to 4, so its
    // crossover positions 3 and 4 end up holding src's peak bands, type included.
    small.CopyFrom(src); // lists of different sizes: only the common indexes
    ASSERT_EQ(small.GetCount(), 5);
    EXPECT_EQ(small.GetAt(3)->GetFreq(), 300);
    EXPECT_EQ(small.GetAt(4)->GetFreq(), 500);
    EXPECT_EQ(small.GetAt(4)->GetType(), FILTER_PEAK);
}

// The user interface edits a band while the link worker steps and packs it
// under the data lock, as the change scan does: no edit is lost, and the
// last slot sent is the band as it ends up.
TEST_F(KTVEQTest, EditsDuringTheScanAreNotLost)
{
    CKTVEQ eq;
    eq.BuildOutputBands(30, 32, 9, 20, 20000);
    CFilter& band = *eq.GetAt(4);
    g_bDeviceOnline = 1;
    // The worker reads this flag before taking the lock. After the edits end it still makes at
    // least one more locked check, so it cannot exit while the last edit's stamp is pending.
    std::atomic<bool> editing{true};
    BandSlot lastSent{};
    int writes = 0;
    std::thread worker([&] {
        for (;;) {
            const bool done = !editing.load();
            {
                DataLockGuard lock(g_csData);
                if (band.GetChangeStamp() != 0) {
                    band.StepDeviceFreq(0);
                    lastSent = eq.PackBand(4);
                    ++writes;
                    // After a write the loop goes round again at once, without yielding. A band
                    // that needs several steps is stepped until its stamp clears.
                    continue;
                }
            }
            if (done)
                break;
            std::this_thread::yield();
        }
    });
    // Odd passes set gain codes from 100 to 299. Even passes move the frequency online, which
    // stamps the band and leaves the device frequency behind it.
    for (int i = 0; i < 1500; ++i) {
        if (i % 2)
            band.SetGainCode(100 + (i * 37) % 200);
        else
            band.SetFreq(20 + (i * 7919) % 19980, true);
    }
    editing = false;
    worker.join();
    EXPECT_GT(writes, 0);
    // After join, no stamp is left, the device frequency has caught up, and the last slot the
    // worker packed equals a fresh pack.
    EXPECT_EQ(band.GetChangeStamp(), 0);
    EXPECT_EQ(band.GetDeviceFreq(), band.GetFreq());
    EXPECT_EQ(lastSent, eq.PackBand(4));
}

TEST_F(KTVEQTest, Serialize)
{
    CKTVEQ src;
    src.BuildOutputBands(30, 32, 9, 20, 20000);
    src.GetAt(0)->SetGainCode(230);
    src.GetAt(32)->SetFreq(5000, false);
    ByteArchive ar;
    ASSERT_TRUE(src.Serialize(ar));
    // One fixed-size record per filter, 33 in all.
    ASSERT_EQ(ar.data.size(), 33 * kFilterRecordSize);
    // Record 32 is the low-pass: type 4 at 5000 Hz.
    EXPECT_EQ(ar.data[32 * kFilterRecordSize], 4);
    // 5000 = 0x1388, stored little-endian at bytes 4 and 5 of record 32.
    EXPECT_EQ(ar.data[32 * kFilterRecordSize + 4], 0x88);
    EXPECT_EQ(ar.data[32 * kFilterRecordSize + 5], 0x13);

    CKTVEQ dst;
    dst.BuildOutputBands(30, 32, 9, 20, 20000);
    // A ByteArchive built with false and the stored bytes is read from, starting at offset 0.
    ByteArchive in{false, ar.data, 0};
    ASSERT_TRUE(dst.Serialize(in));
    EXPECT_EQ(dst.GetAt(0)->GetGainCode(), 230);
    EXPECT_EQ(dst.GetAt(32)->GetFreq(), 5000);

    // Too short: nothing is loaded.
    CKTVEQ untouched;
    untouched.BuildOutputBands(30, 32, 9, 20, 20000);
    // One byte short: Serialize fails and the list keeps its built defaults (code 200 at index 0,
    // 20000 Hz at index 32). The load is all or nothing.
    ByteArchive shortIn{false, std::vector<std::uint8_t>(ar.data.begin(), ar.data.end() - 1), 0};
    EXPECT_FALSE(untouched.Serialize(shortIn));
    EXPECT_EQ(untouched.GetAt(0)->GetGainCode(), 200);
    EXPECT_EQ(untouched.GetAt(32)->GetFreq(), 20000);
}

} // namespace
