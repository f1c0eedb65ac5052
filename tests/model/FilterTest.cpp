// CFilter codes, stamping, the device-frequency follower, the bypass rules,
// value texts and the filter record.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

#include "RecordTestSupport.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/Filter.h"
#include "support/ProgramState.h"

namespace {

class FilterTest : public teststate::ProgramStateTest<> {
protected:
    // SetUp puts every test offline and in English. GraphCaption ends with g_bChinese still 1, and
    // this reset keeps that value from reaching the next test.
    void SetUp() override
    {
        g_bDeviceOnline = 0;
        g_bChinese = 0;
    }

    // What the change scan does with a stamped filter: one step, one write.
    static std::vector<int> DrainWrites(CFilter& f)
    {
        std::vector<int> writes;
        // Each pass takes one follower step and records the device frequency that step would send.
        // The loop ends once a step clears the stamp. The cap of 64 stops a follower that never
        // converges from hanging the test.
        while (f.GetChangeStamp() != 0 && writes.size() < 64) {
            // Passing 0 is the stamp the filter takes once its device frequency has reached its
            // frequency, so reaching the target ends the loop (see
            // StepDeviceFreqClearsOnlyWhenReached).
            f.StepDeviceFreq(0);
            writes.push_back(f.GetDeviceFreq());
        }
        return writes;
    }
};

TEST_F(FilterTest, Defaults)
{
    CFilter f;
    EXPECT_EQ(f.GetType(), FILTER_PEAK);
    EXPECT_EQ(f.GetFreq(), 1000);
    // The device frequency starts at 20 while the frequency is 1000. The two only meet after a
    // SetFreq with follow or an explicit SetDeviceFreq.
    EXPECT_EQ(f.GetDeviceFreq(), 20);
    EXPECT_EQ(f.GetGain(), 0.0);
    EXPECT_EQ(f.GetBypass(), 1);
    EXPECT_EQ(f.GetGroupBypass(), 0);
    EXPECT_EQ(f.GetBandwidth(), 1.2);
    EXPECT_EQ(f.GetFamily(), FAMILY_LINKWITZ_RILEY);
    EXPECT_EQ(f.GetSlope(), 0);
    EXPECT_EQ(f.GetDrawMode(), 1);
    EXPECT_EQ(f.GetDragMode(), 0);
    EXPECT_EQ(f.GetChangeStamp(), 0);
    EXPECT_EQ(f.GetIndex(), -1);
    EXPECT_EQ(f.GetGraphFlag(), 0);
    // Code 200 is the 0.0 dB code, and it agrees with the gain of 0.0 and the bypass of 1 checked
    // above.
    EXPECT_EQ(f.GetGainCode(), 200);
    // 1.2 octaves maps to step 115, by the same rule the BandwidthSteps cases check.
    EXPECT_EQ(f.GetBandwidthIndex(), 115);
    EXPECT_FALSE(f.HasOwnerControl());
}

TEST_F(FilterTest, GainCodes)
{
    struct Case {
        int code;
        double gain;
        int bypass;
        int readBack;
    };
    // Codes count 0.1 dB steps from 200. For example, 80 gives (80 − 200) × 0.1 = −12.0 and 250
    // gives +5.0. Only code 200 leaves the filter bypassed.
    const Case cases[] = {
        {200, 0.0, 1, 200}, {201, 0.1, 0, 201}, {199, -0.1, 0, 199},
        {80, -12.0, 0, 80}, {320, 12.0, 0, 320}, {250, 5.0, 0, 250},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.code);
        CFilter f;
        f.SetGainCode(tc.code);
        EXPECT_NEAR(f.GetGain(), tc.gain, 1e-9);
        EXPECT_EQ(f.GetBypass(), tc.bypass);
        EXPECT_EQ(f.GetGainCode(), tc.readBack);
    }
    // SetGainCode(200) gives exactly 0.0 dB, which bypasses.
    CFilter zero;
    // Going to 260 first makes the later 200 a real change away from a non-zero gain, rather than
    // a repeat of the default.
    zero.SetGainCode(260);
    zero.SetGainCode(200);
    EXPECT_EQ(zero.GetGain(), 0.0);
    EXPECT_TRUE(zero.IsBypassed());

    // A non-zero gain code clears the group bypass too.
    CFilter grouped;
    grouped.SetGainCode(260);
    grouped.SetGroupBypass(true);
    EXPECT_EQ(grouped.GetGainCode(), 200); // bypassed reports 0.0 dB whatever the gain
    // Code 201 is the smallest non-zero gain, and it is enough to lift the group bypass.
    grouped.SetGainCode(201);
    EXPECT_EQ(grouped.GetGroupBypass(), 0);
    EXPECT_EQ(grouped.GetGainCode(), 201);
}

TEST_F(FilterTest, BandwidthSteps)
{
    struct Case {
        double octaves;
        int step;
    };
    // 0.05 is added after the division and the fraction dropped.
    const Case cases[] = {{1.2, 115}, {3.0, 295}, {0.05, 0}, {1.156, 110}, {1.17, 112}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.octaves);
        CFilter f;
        f.SetBandwidth(tc.octaves);
        EXPECT_EQ(f.GetBandwidthIndex(), tc.step);
    }
    // Both index setters read back unchanged at the ends of the 0..295 range and at the default
    // 115.
    for (int step : {0, 1, 115, 294, 295}) {
        CFilter f;
        f.SetBandwidthIndex(step);
        EXPECT_EQ(f.GetBandwidthIndex(), step) << step;
        f.SetBandwidthIndex2(step);
        EXPECT_EQ(f.GetBandwidthIndex(), step) << step;
    }
    // A step from outside is kept as it is (only look-ups clamp it).
    CFilter wild;
    wild.SetBandwidthIndex(1000);
    EXPECT_EQ(wild.GetBandwidthIndex(), 1000);
}

TEST_F(FilterTest, ByteGettersAndTypeCode)
{
    CFilter f;
    // Each byte getter returns only the low byte of its value: 0x1203 gives 0x03, 0x0102 gives
    // 0x02, 0x0201 gives 0x01 and slot code 0x121 gives 0x21.
    f.SetSlope(0x1203, false);
    f.SetFamily(0x0102, false);
    f.SetType(0x0201);
    f.SetSlotCode(0x121);
    EXPECT_EQ(f.GetSlopeByte(), 0x03);
    EXPECT_EQ(f.GetFamilyByte(), 0x02);
    EXPECT_EQ(f.GetTypeByte(), 0x01);
    EXPECT_EQ(f.GetExtraByte(), 0x21);

    struct Case {
        int code, type, slope, typeCode;
    };
    // A type code packs the filter type with the shelf slope. Code 0 is the peak. Codes 1 and 2
    // are the low shelf at slope 0 and 1, and codes 3 and 4 are the high shelf at slope 0 and 1.
    const Case cases[] = {{0, FILTER_PEAK, 0, 0}, {1, FILTER_LOW_SHELF, 0, 1}, {2, FILTER_LOW_SHELF, 1, 2},
        {3, FILTER_HIGH_SHELF, 0, 3}, {4, FILTER_HIGH_SHELF, 1, 4}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.code);
        CFilter g;
        g.SetTypeCode(tc.code);
        EXPECT_EQ(g.GetType(), tc.type);
        EXPECT_EQ(g.GetSlope(), tc.slope);
        EXPECT_EQ(g.GetTypeCode(), tc.typeCode);
    }
    CFilter hp;
    hp.SetType(FILTER_HIGH_PASS);
    // A pass type has no type code and reads back −1.
    EXPECT_EQ(hp.GetTypeCode(), -1);
}

TEST_F(FilterTest, StampingSettersCopyTheOnlineFlag)
{
    struct Setter {
        const char* name;
        void (*apply)(CFilter&);
    };
    // Each of these setters copies g_bDeviceOnline into the change stamp, so the stamp is 1 after
    // an online edit and 0 after an offline one.
    const Setter stamping[] = {
        {"SetFreq follow", [](CFilter& f) { f.SetFreq(1200, true); }},
        {"SetGain", [](CFilter& f) { f.SetGain(3.0); }},
        {"SetBandwidth", [](CFilter& f) { f.SetBandwidth(2.0); }},
        {"SetGainCode", [](CFilter& f) { f.SetGainCode(230); }},
        {"SetBandwidthIndex", [](CFilter& f) { f.SetBandwidthIndex(20); }},
        {"SetBandwidthIndex2", [](CFilter& f) { f.SetBandwidthIndex2(20); }},
        {"SetSlope stamp", [](CFilter& f) { f.SetSlope(1, true); }},
        {"SetFamily stamp", [](CFilter& f) { f.SetFamily(2, true); }},
        {"SetType", [](CFilter& f) { f.SetType(FILTER_LOW_SHELF); }},
        {"SetShelfType", [](CFilter& f) { f.SetShelfType(1); }},
        {"SetTypeCode", [](CFilter& f) { f.SetTypeCode(3); }},
        {"SetLowShelf", [](CFilter& f) { f.SetLowShelf(1); }},
        {"SetHighShelf", [](CFilter& f) { f.SetHighShelf(0); }},
    };
    // These setters leave the stamp at 0 even while online. This includes SetFreq without follow,
    // SetSlope and SetFamily with the stamp flag false, ResetFlat and CopyFrom.
    const Setter quiet[] = {
        {"SetFreq no follow", [](CFilter& f) { f.SetFreq(1200, false); }},
        {"SetSlope no stamp", [](CFilter& f) { f.SetSlope(1, false); }},
        {"SetFamily no stamp", [](CFilter& f) { f.SetFamily(2, false); }},
        {"SetDeviceFreq", [](CFilter& f) { f.SetDeviceFreq(500); }},
        {"SetGroupBypass", [](CFilter& f) { f.SetGroupBypass(true); }},
        {"ResetFlat", [](CFilter& f) { f.ResetFlat(400); }},
        {"SetGraphFlag", [](CFilter& f) { f.SetGraphFlag(1); }},
        {"field setters", [](CFilter& f) {
             f.SetDrawMode(0);
             f.SetSlopeTextStyle(1);
             f.SetSlotCode(4);
             f.SetDragMode(9);
             f.SetIndex(3);
         }},
        {"CopyFrom", [](CFilter& f) {
             CFilter other;
             other.SetFreq(3000, false);
             f.CopyFrom(other);
         }},
    };
    for (const auto& s : stamping) {
        SCOPED_TRACE(s.name);
        CFilter f;
        // The frequency is set offline and without follow, so the filter starts at a known
        // frequency with no mark.
        f.SetFreq(1000, false);
        g_bDeviceOnline = 1;
        s.apply(f);
        EXPECT_EQ(f.GetChangeStamp(), 1);
        // An offline edit clears a pending mark.
        g_bDeviceOnline = 0;
        // The same edit repeated offline on the stamped filter, which shows the stamp is
        // overwritten rather than only ever set.
        s.apply(f);
        EXPECT_EQ(f.GetChangeStamp(), 0);
    }
    for (const auto& s : quiet) {
        SCOPED_TRACE(s.name);
        CFilter f;
        f.SetFreq(1000, false);
        g_bDeviceOnline = 1;
        s.apply(f);
        EXPECT_EQ(f.GetChangeStamp(), 0);
        g_bDeviceOnline = 0;
    }
}

// The device frequency reaches the device one octave per write; the last
// value goes out once more while the stamp clears.
TEST_F(FilterTest, FollowerWriteSequences)
{
    struct Case {
        const char* what;
        int drawMode;
        int from;
        int to;
        std::vector<int> writes;
    };
    // Band mode doubles or halves the device frequency per write, with integer halving (625 → 312,
    // 39 → 19) and a clamp at the target (19 → 20). The final value goes out twice. For the
    // high-pass, 1280 × 2 = 2560 passes 2000 and is clamped to 2000. Inside an octave a band moves
    // at SetFreq, so only the closing write remains. A crossover moving down 1000 → 600 still
    // takes a step (500 is clamped to 600) before its closing write.
    const Case cases[] = {
        {"band 20 -> 20000", 1, 20, 20000, {40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 20000, 20000}},
        {"band 20000 -> 20", 1, 20000, 20, {10000, 5000, 2500, 1250, 625, 312, 156, 78, 39, 20, 20}},
        {"high-pass 20 -> 2000", 0, 20, 2000, {40, 80, 160, 320, 640, 1280, 2000, 2000}},
        {"high-pass 2000 -> 20", 0, 2000, 20, {1000, 500, 250, 125, 62, 31, 20, 20}},
        {"band within an octave up", 1, 1000, 1900, {1900}},
        {"band within an octave down", 1, 1000, 600, {600}},
        {"crossover within an octave down", 0, 1000, 600, {600, 600}},
        {"crossover within an octave up", 0, 1000, 1900, {1900}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        CFilter f;
        f.SetDrawMode(tc.drawMode);
        // A crossover case needs draw mode 0 together with a pass type.
        if (tc.drawMode == 0)
            f.SetType(FILTER_HIGH_PASS);
        f.SetFreq(tc.from, false);
        g_bDeviceOnline = 1;
        f.SetFreq(tc.to, true);
        // The frequency takes the target at once; only the device frequency walks toward it.
        EXPECT_EQ(f.GetFreq(), tc.to);
        EXPECT_EQ(DrainWrites(f), tc.writes);
        EXPECT_EQ(f.GetChangeStamp(), 0);
        EXPECT_EQ(f.GetDeviceFreq(), tc.to);
        g_bDeviceOnline = 0;
    }
}

TEST_F(FilterTest, FollowerMovesWithinAnOctaveAtOnceOnlyForBands)
{
    CFilter band;
    band.SetFreq(1000, false);
    CFilter xover;
    xover.SetDrawMode(0);
    xover.SetType(FILTER_LOW_PASS);
    xover.SetFreq(1000, false);
    g_bDeviceOnline = 1;
    band.SetFreq(600, true);
    xover.SetFreq(600, true);
    EXPECT_EQ(band.GetDeviceFreq(), 600);
    EXPECT_EQ(xover.GetDeviceFreq(), 1000); // left for the next step
    xover.StepDeviceFreq(0);
    EXPECT_EQ(xover.GetDeviceFreq(), 600);
}

TEST_F(FilterTest, OfflineSetFreqSetsBothAndDoesNotStamp)
{
    for (int drawMode : {0, 1}) {
        CFilter f;
        f.SetDrawMode(drawMode);
        f.SetFreq(20, false);
        // Offline, follow moves the device frequency together with the frequency in both draw
        // modes, and nothing is stamped.
        f.SetFreq(20000, true);
        EXPECT_EQ(f.GetFreq(), 20000);
        EXPECT_EQ(f.GetDeviceFreq(), 20000);
        EXPECT_EQ(f.GetChangeStamp(), 0);
    }
}

TEST_F(FilterTest, FollowerNeverDividesByZero)
{
    // Output bands 9..30 start at 0 Hz in the default image.
    CFilter f;
    f.SetFreq(0, false);
    // A step with nothing pending leaves a 0 Hz filter unstamped rather than dividing by its zero
    // frequency.
    f.StepDeviceFreq(0);
    EXPECT_EQ(f.GetChangeStamp(), 0);

    g_bDeviceOnline = 1;
    f.SetFreq(1000, true); // a zero device frequency starts from 20 Hz
    EXPECT_EQ(DrainWrites(f), (std::vector<int>{40, 80, 160, 320, 640, 1000, 1000}));

    // A zero device frequency met inside a step also counts from 20 Hz: 20 × 2 = 40. That is still
    // short of 1000, so the filter stays stamped.
    f.SetDeviceFreq(0);
    f.StepDeviceFreq(0);
    EXPECT_EQ(f.GetDeviceFreq(), 40);
    EXPECT_EQ(f.GetChangeStamp(), 1);

    CFilter down;
    down.SetFreq(1000, false);
    down.SetFreq(0, true);
    // A target at or below zero is reached in a single step instead of being halved toward, and is
    // then sent once more. The same holds for −5.
    EXPECT_EQ(DrainWrites(down), (std::vector<int>{0, 0}));
    down.SetFreq(-5, true);
    EXPECT_EQ(DrainWrites(down), (std::vector<int>{-5, -5}));
}

TEST_F(FilterTest, StepDeviceFreqClearsOnlyWhenReached)
{
    CFilter f;
    f.SetFreq(1000, false);
    g_bDeviceOnline = 1;
    f.SetGainCode(230);
    ASSERT_EQ(f.GetChangeStamp(), 1);
    // The device frequency already equals the frequency here, so this step only sets the stamp to
    // the argument it is given.
    f.StepDeviceFreq(0);
    EXPECT_EQ(f.GetChangeStamp(), 0);
    f.StepDeviceFreq(1); // equal frequencies take the given stamp
    EXPECT_EQ(f.GetChangeStamp(), 1);
}

TEST_F(FilterTest, BypassRules)
{
    struct Case {
        const char* what;
        int gainCode;   // 200 = 0.0 dB
        bool ownBypass; // before the call (gain non-zero only)
        bool group;
        bool request;
        int bypassAfter;
        int groupAfter;
        bool stamped;
        bool flatAfter;
    };
    // The cases start with gain code 260 (+6.0 dB) or 200. A filter at 0 dB ignores a request to
    // leave bypass and is not stamped. Any request made while group-bypassed clears the group
    // bypass. It then applies the request, recomputes the response and stamps the filter.
    const Case cases[] = {
        {"on", 260, false, false, true, 1, 0, true, true},
        {"off", 260, true, false, false, 0, 0, true, false},
        {"same as now", 260, false, false, false, 0, 0, false, false},
        {"0 dB stays bypassed", 200, true, false, false, 1, 0, false, true},
        // Leaving bypass-all: the request is applied, recomputed and sent.
        {"group, off", 260, false, true, false, 0, 0, true, false},
        {"group, on", 260, false, true, true, 1, 0, true, true},
        {"group, own bypass kept on", 260, true, true, true, 1, 0, true, true},
        {"group, 0 dB", 200, true, true, false, 1, 0, false, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        CFilter f;
        f.SetFreq(1000, false);
        f.SetGainCode(tc.gainCode);
        if (tc.gainCode != 200 && tc.ownBypass)
            f.SetBypass(true);
        if (tc.group)
            f.SetGroupBypass(true);
        g_bDeviceOnline = 1;
        f.SetBypass(tc.request);
        EXPECT_EQ(f.GetBypass(), tc.bypassAfter);
        EXPECT_EQ(f.GetGroupBypass(), tc.groupAfter);
        EXPECT_EQ(f.GetChangeStamp() != 0, tc.stamped);
        // Response point 136 reads exactly 0.0 when the filter is flat. In
        // GroupBypassRemembersAndNeverStamps the same point reads about 6.0 for this +6 dB band at
        // 1000 Hz.
        EXPECT_EQ(f.GetResponse()[136] == 0.0, tc.flatAfter);
        // While bypassed, the gain code always reads 200, whatever gain is stored.
        EXPECT_EQ(f.GetGainCode(), tc.bypassAfter ? 200 : tc.gainCode);
        g_bDeviceOnline = 0;
    }
}

TEST_F(FilterTest, GroupBypassRemembersAndNeverStamps)
{
    CFilter f;
    f.SetGainCode(260);
    g_bDeviceOnline = 1;
    f.SetGroupBypass(true);
    EXPECT_EQ(f.GetGroupBypass(), 1);
    EXPECT_EQ(f.GetResponse()[136], 0.0);
    // The second call records the group state it found, which is 1. Releasing that inner call
    // restores the 1 rather than clearing the bypass.
    f.SetGroupBypass(true); // nested: remembers the 1
    f.SetGroupBypass(false);
    EXPECT_EQ(f.GetGroupBypass(), 1);
    EXPECT_EQ(f.GetChangeStamp(), 0);

    CFilter g;
    g.SetGainCode(260);
    g.SetGroupBypass(true);
    // A single set and release brings back the stored +6 dB response.
    g.SetGroupBypass(false);
    EXPECT_EQ(g.GetGroupBypass(), 0);
    EXPECT_NEAR(g.GetResponse()[136], 6.0, 0.01);
}

TEST_F(FilterTest, ShelfLimits)
{
    struct Case {
        const char* what;
        int from;
        void (*apply)(CFilter&);
        int type;
        int freq;
    };
    // A low shelf pulls a frequency above 2000 Hz down to 2000, and a high shelf pulls one below
    // 2000 up to 2000. A frequency already on the allowed side is kept. Shelf type 7 leaves the
    // type as it was. SetType alone never clamps.
    const Case cases[] = {
        {"SetShelfType(1) above", 5000, [](CFilter& f) { f.SetShelfType(1); }, FILTER_LOW_SHELF, 2000},
        {"SetShelfType(1) below", 500, [](CFilter& f) { f.SetShelfType(1); }, FILTER_LOW_SHELF, 500},
        {"SetShelfType(2) below", 500, [](CFilter& f) { f.SetShelfType(2); }, FILTER_HIGH_SHELF, 2000},
        {"SetShelfType(2) above", 5000, [](CFilter& f) { f.SetShelfType(2); }, FILTER_HIGH_SHELF, 5000},
        {"SetShelfType(0)", 5000, [](CFilter& f) { f.SetShelfType(0); }, FILTER_PEAK, 5000},
        {"SetShelfType(7) keeps type", 5000, [](CFilter& f) { f.SetShelfType(7); }, FILTER_PEAK, 5000},
        {"SetTypeCode(2)", 5000, [](CFilter& f) { f.SetTypeCode(2); }, FILTER_LOW_SHELF, 2000},
        {"SetTypeCode(4)", 500, [](CFilter& f) { f.SetTypeCode(4); }, FILTER_HIGH_SHELF, 2000},
        {"SetLowShelf", 5000, [](CFilter& f) { f.SetLowShelf(1); }, FILTER_LOW_SHELF, 2000},
        {"SetHighShelf", 500, [](CFilter& f) { f.SetHighShelf(0); }, FILTER_HIGH_SHELF, 2000},
        {"SetType does not clamp", 5000, [](CFilter& f) { f.SetType(FILTER_LOW_SHELF); }, FILTER_LOW_SHELF, 5000},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        CFilter f;
        f.SetFreq(tc.from, false);
        tc.apply(f);
        EXPECT_EQ(f.GetType(), tc.type);
        EXPECT_EQ(f.GetFreq(), tc.freq);
        // Offline the device frequency moves with it, so a packed image
        // never keeps the old frequency.
        EXPECT_EQ(f.GetDeviceFreq(), tc.freq);
    }
    // Online the move reaches the device in octave steps.
    CFilter online;
    online.SetFreq(5000, false);
    g_bDeviceOnline = 1;
    online.SetShelfType(1);
    // 5000 / 2 = 2500. The next halving, 1250, passes 2000 and is clamped to it, and then the
    // closing write repeats 2000.
    EXPECT_EQ(DrainWrites(online), (std::vector<int>{2500, 2000, 2000}));
}

TEST_F(FilterTest, SlopeFamilyAndType)
{
    CFilter lp;
    lp.SetType(FILTER_LOW_PASS);
    lp.SetFamily(FAMILY_BESSEL, false);
    lp.SetSlope(0, false);
    // At slope 0 a low-pass turns Bessel into Butterworth. A shelf at slope 0 and a high-pass at
    // slope 1 keep Bessel.
    EXPECT_EQ(lp.GetFamily(), FAMILY_BUTTERWORTH);
    EXPECT_EQ(lp.GetDeviceFreq(), 20000); // a low-pass starts at its off frequency

    CFilter shelf;
    shelf.SetType(FILTER_LOW_SHELF);
    shelf.SetFamily(FAMILY_BESSEL, false);
    shelf.SetSlope(0, false);
    EXPECT_EQ(shelf.GetFamily(), FAMILY_BESSEL);

    CFilter hp;
    hp.SetType(FILTER_HIGH_PASS);
    hp.SetFamily(FAMILY_BESSEL, false);
    hp.SetSlope(1, false);
    EXPECT_EQ(hp.GetFamily(), FAMILY_BESSEL);
}

TEST_F(FilterTest, ResetFlatAndCopyFrom)
{
    CFilter f;
    f.SetType(FILTER_HIGH_SHELF);
    f.SetSlope(1, false);
    f.SetGainCode(300);
    f.SetGroupBypass(true);
    g_bDeviceOnline = 1;
    // ResetFlat is run while online: the type becomes peak, the slope 0, both frequencies 400 and
    // the gain 0, so the filter is bypassed. The step becomes 112, which is 1.17 octaves by the
    // BandwidthSteps rule. The stamp stays 0 and the group bypass is untouched.
    f.ResetFlat(400);
    EXPECT_EQ(f.GetType(), FILTER_PEAK);
    EXPECT_EQ(f.GetSlope(), 0);
    EXPECT_EQ(f.GetFreq(), 400);
    EXPECT_EQ(f.GetDeviceFreq(), 400);
    EXPECT_EQ(f.GetBandwidthIndex(), 112);
    EXPECT_EQ(f.GetGain(), 0.0);
    EXPECT_EQ(f.GetBypass(), 1);
    EXPECT_EQ(f.GetGroupBypass(), 1); // left as it was
    EXPECT_EQ(f.GetChangeStamp(), 0);

    CFilter src;
    src.SetType(FILTER_LOW_PASS);
    src.SetFamily(FAMILY_BESSEL, false);
    src.SetSlope(3, false);
    src.SetFreq(3000, false);
    src.SetDeviceFreq(1500);
    src.SetGainCode(250);
    src.SetBandwidthIndex(40);
    src.SetSlotCode(32);
    src.SetDragMode(12);
    src.SetDrawMode(0);

    CFilter dst;
    dst.SetSlotCode(7);
    dst.SetDragMode(9);
    // g_bDeviceOnline is still 1 from the ResetFlat part, so this edit stamps dst.
    dst.SetGainCode(230); // stamped while online
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetType(), FILTER_LOW_PASS);
    EXPECT_EQ(dst.GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(dst.GetSlope(), 3);
    EXPECT_EQ(dst.GetFreq(), 3000);
    EXPECT_EQ(dst.GetDeviceFreq(), 3000); // the other's frequency, not its device frequency
    EXPECT_EQ(dst.GetGainCode(), 250);
    EXPECT_EQ(dst.GetBandwidthIndex(), 40);
    // Slot code, drag mode and draw mode stay those of dst, so CopyFrom carries only the filter
    // values.
    EXPECT_EQ(dst.GetSlotCode(), 7);
    EXPECT_EQ(dst.GetDragMode(), 9);
    EXPECT_EQ(dst.GetDrawMode(), 1);
    EXPECT_EQ(dst.GetChangeStamp(), 1); // the stamp stays as it was
    // Equal responses show that CopyFrom recomputes or copies the curve along with the values.
    EXPECT_EQ(dst.GetResponse(), src.GetResponse());
}

TEST_F(FilterTest, OwnerControlIsToldOutsideTheDataLock)
{
    CFilter xover;
    xover.SetDrawMode(0);
    xover.SetType(FILTER_LOW_PASS);
    std::vector<int> frequencies;
    bool lockFree = true;
    FilterOwnerControl owner;
    // The callback checks, on each call, whether the data lock is free at that moment.
    owner.setFrequency = [&](int hz) {
        frequencies.push_back(hz);
        // Another thread can take the data lock: the filter does not hold it.
        bool taken = false;
        // A second thread makes the try_lock ask whether the lock is held at all, not whether the
        // calling thread owns it. The lock is given back at once, so the filter is never blocked.
        std::thread([&] {
            taken = g_csData.try_lock();
            if (taken)
                g_csData.unlock();
        }).join();
        lockFree = lockFree && taken;
    };
    xover.SetOwnerControl(owner);
    EXPECT_TRUE(xover.HasOwnerControl());
    xover.SetFreq(5000, true);
    xover.SetFreq(6000, false); // only a frequency set with follow is told
    EXPECT_EQ(frequencies, std::vector<int>{5000});
    EXPECT_TRUE(lockFree);

    // EQ bands tell their fader nothing when the frequency is set.
    CFilter band;
    int calls = 0;
    FilterOwnerControl counter;
    counter.setFrequency = [&](int) { ++calls; };
    counter.setValue = [&](int) { ++calls; };
    band.SetOwnerControl(counter);
    // The band keeps the default draw mode 1, and a follow SetFreq reaches neither callback.
    band.SetFreq(2000, true);
    EXPECT_EQ(calls, 0);
    // An empty control removes the owner control.
    band.SetOwnerControl({});
    EXPECT_FALSE(band.HasOwnerControl());
}

TEST_F(FilterTest, ValueTexts)
{
    CFilter f;
    f.SetFreq(1000, false);
    f.SetGainCode(230);
    f.SetBandwidthIndex(115);
    // The Q text matches Q = √(2^N) / (2^N − 1) for N octaves. N = 1.2 gives 1.168, step 0 (0.05
    // octaves) gives 28.85, and step 295 (3.0 octaves) gives 0.404.
    EXPECT_EQ(f.FormatFreq(), "1000Hz");
    EXPECT_EQ(f.FormatGain(), "3.0dB");
    EXPECT_EQ(f.FormatBandwidth(), "1.20Oct");
    EXPECT_EQ(f.FormatQ(), "1.168");
    f.SetGainCode(85);
    EXPECT_EQ(f.FormatGain(), "-11.5dB");
    f.SetBypass(true);
    // A bypassed filter shows 0.0dB whatever its stored gain.
    EXPECT_EQ(f.FormatGain(), "0.0dB");

    // Shown values round half away from zero, whatever the C library does.
    CFilter half;
    // Code 201 first takes the filter out of bypass, so the gains set next are the ones shown.
    half.SetGainCode(201);
    half.SetGain(0.25);
    EXPECT_EQ(half.FormatGain(), "0.3dB");
    half.SetGain(-0.25);
    EXPECT_EQ(half.FormatGain(), "-0.3dB");
    half.SetGain(-0.04);
    // −0.04 rounds to 0.0 and is shown without a minus sign.
    EXPECT_EQ(half.FormatGain(), "0.0dB");
    half.SetBandwidth(1.125);
    EXPECT_EQ(half.FormatBandwidth(), "1.13Oct");

    f.SetBandwidthIndex(0);
    EXPECT_EQ(f.FormatQ(), "28.85"); // above 10: two decimals
    f.SetBandwidthIndex(295);
    EXPECT_EQ(f.FormatQ(), "0.404");
    f.SetBandwidthIndex(1000); // kept as stored; the look-up is clamped
    EXPECT_EQ(f.FormatQ(), "0.404");
    f.SetBandwidthIndex(-40);
    // A negative step is clamped to step 0 for the look-up, just as 1000 is clamped to 295.
    EXPECT_EQ(f.FormatQ(), "28.85");

    struct FamilyCase {
        int family;
        const char* english;
        const char* chinese;
    };
    // Only families 0..2 have names. Any other value gives an empty text in both languages.
    const FamilyCase families[] = {{0, "Link_Ril", "宁克"}, {1, "Bessel", "贝塞尔"}, {2, "Butter_W", "巴特沃斯"},
        {3, "", ""}, {-1, "", ""}};
    for (const auto& tc : families) {
        CFilter g;
        g.SetFamily(tc.family, false);
        g_bChinese = 0;
        EXPECT_EQ(g.FormatFamily(), tc.english);
        g_bChinese = 1;
        EXPECT_EQ(g.FormatFamily(), tc.chinese);
    }
    struct TypeCase {
        int type;
        const char* english;
        const char* chinese;
    };
    // Only types 0..2 have names here; type 3 gives an empty text.
    const TypeCase types[] = {{0, "PEQ", "参量均衡"}, {1, "Lo_Shf", "低架"}, {2, "Hi_Shf", "高架"}, {3, "", ""}};
    for (const auto& tc : types) {
        CFilter g;
        g.SetType(tc.type);
        g_bChinese = 0;
        EXPECT_EQ(g.FormatEqType(), tc.english);
        g_bChinese = 1;
        EXPECT_EQ(g.FormatEqType(), tc.chinese);
    }
    g_bChinese = 0;

    struct SlopeCase {
        int style, slope;
        const char* text;
    };
    // In style 0, slopes 1..7 read 6 × (slope + 1) dB/Oct, 8 reads OFF, and 0 or 9 give nothing.
    // In style 1, slope 1 reads 12 and slope 2 reads 24; anything else gives nothing.
    const SlopeCase slopes[] = {{0, 0, ""}, {0, 1, "12dB/Oct"}, {0, 2, "18dB/Oct"}, {0, 3, "24dB/Oct"},
        {0, 4, "30dB/Oct"}, {0, 5, "36dB/Oct"}, {0, 6, "42dB/Oct"}, {0, 7, "48dB/Oct"}, {0, 8, "OFF"}, {0, 9, ""},
        {1, 0, ""}, {1, 1, "12dB/Oct"}, {1, 2, "24dB/Oct"}, {1, 3, ""}};
    for (const auto& tc : slopes) {
        SCOPED_TRACE(testing::Message() << tc.style << " " << tc.slope);
        CFilter g;
        g.SetSlopeTextStyle(tc.style);
        g.SetSlope(tc.slope, false);
        EXPECT_EQ(g.FormatSlope(), tc.text);
    }
    CFilter shelf;
    // The shelf slope text is 6dB/Oct for slope 0 and 12dB/Oct for slope 1, and empty for anything
    // else.
    EXPECT_EQ(shelf.FormatShelfSlope(), "6dB/Oct");
    shelf.SetSlope(1, false);
    EXPECT_EQ(shelf.FormatShelfSlope(), "12dB/Oct");
    shelf.SetSlope(2, false);
    EXPECT_EQ(shelf.FormatShelfSlope(), "");
}

TEST_F(FilterTest, GraphCaption)
{
    CFilter peak;
    peak.SetFreq(1000, false);
    peak.SetBandwidthIndex(115);
    peak.SetGainCode(230);
    // A peak caption joins frequency, Q and gain with spaces. GetLabel returns the same text.
    EXPECT_EQ(peak.FormatLabel(), "1000Hz 1.168Q 3.0dB");
    EXPECT_EQ(peak.GetLabel(), "1000Hz 1.168Q 3.0dB");
    peak.SetBandwidthIndex(0);
    peak.SetGainCode(200);
    EXPECT_EQ(peak.FormatLabel(), "1000Hz 28.85Q 0.0dB");
    peak.SetGainCode(180);
    peak.SetGraphFlag(1);
    // Graph flag 1 cuts the caption down to the gain, here code 180 = −2.0 dB.
    EXPECT_EQ(peak.FormatLabel(), "-2.0dB");

    CFilter lo;
    lo.SetLowShelf(0);
    lo.SetFreq(500, false);
    lo.SetGainCode(260);
    // A shelf caption adds Lo or Hi and the shelf slope text.
    EXPECT_EQ(lo.FormatLabel(), "Lo 500Hz 6dB/Oct 6.0dB");
    CFilter hi;
    hi.SetHighShelf(1);
    hi.SetFreq(8000, false);
    hi.SetGainCode(260);
    hi.SetGroupBypass(true);
    // Group bypass makes the caption show 0.0dB even though code 260 is stored.
    EXPECT_EQ(hi.FormatLabel(), "Hi 8000Hz 12dB/Oct 0.0dB");

    CFilter hp;
    hp.SetDrawMode(0);
    hp.SetType(FILTER_HIGH_PASS);
    hp.SetFreq(80, false);
    // At slope 0 a high-pass has an empty slope text, which leaves the trailing space. SLOPE_OFF
    // replaces the whole caption with OFF, or with its Chinese text.
    EXPECT_EQ(hp.FormatLabel(), "80Hz ");
    hp.SetSlope(SLOPE_OFF, false);
    EXPECT_EQ(hp.FormatLabel(), "OFF");
    g_bChinese = 1;
    // g_bChinese is left at 1; SetUp resets it for the next test.
    EXPECT_EQ(hp.FormatLabel(), "关闭");
}

TEST_F(FilterTest, RecordLayout)
{
    CFilter f;
    f.SetType(FILTER_LOW_SHELF);
    f.SetFreq(500, false);
    f.SetDeviceFreq(250);
    f.SetGainCode(260);       // 6.0 dB
    f.SetBandwidth(0.5);
    f.SetFamily(2, false);
    f.SetSlope(1, false);
    f.SetSlotCode(0x0102);
    g_bDeviceOnline = 1;
    ByteArchive ar;
    ASSERT_TRUE(f.Serialize(ar));
    // All setters ran offline, so this only shows that storing does not stamp the filter while
    // online.
    EXPECT_EQ(f.GetChangeStamp(), 0);
    // The record is 48 little-endian bytes. It holds int32 type at 0, frequency at 4 and device
    // frequency at 8, then the double gain at 12. Group bypass at 20 and bypass at 24 come next,
    // followed by the double bandwidth at 28. Family sits at 36, slope at 40 and slot code at 44.
    // For example, 500 = 0x01F4 is stored as F4 01.
    const std::vector<std::uint8_t> expected = {
        0x01, 0x00, 0x00, 0x00,                         // type 1
        0xF4, 0x01, 0x00, 0x00,                         // 500 Hz
        0xFA, 0x00, 0x00, 0x00,                         // device 250 Hz
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x40, // 6.0
        0x00, 0x00, 0x00, 0x00,                         // group bypass
        0x00, 0x00, 0x00, 0x00,                         // bypass
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, // 0.5
        0x02, 0x00, 0x00, 0x00,                         // family
        0x01, 0x00, 0x00, 0x00,                         // slope
        0x02, 0x01, 0x00, 0x00,                         // slot code 0x102
    };
    ASSERT_EQ(ar.data.size(), kFilterRecordSize);
    EXPECT_EQ(ar.data, expected);

    ByteArchive in{false, ar.data, 0};
    CFilter g;
    ASSERT_TRUE(g.Serialize(in));
    EXPECT_EQ(g.GetType(), FILTER_LOW_SHELF);
    EXPECT_EQ(g.GetFreq(), 500);
    EXPECT_EQ(g.GetDeviceFreq(), 250);
    EXPECT_EQ(g.GetGainCode(), 260);
    // The stored 0.5 octaves reads back as step (0.5 − 0.05) / 0.01 = 45.
    EXPECT_EQ(g.GetBandwidthIndex(), 45);
    EXPECT_EQ(g.GetFamily(), 2);
    EXPECT_EQ(g.GetSlope(), 1);
    EXPECT_EQ(g.GetSlotCode(), 0x102);
    EXPECT_EQ(g.GetChangeStamp(), 0);
    // A loaded record is unstamped, and its response is rebuilt to match the saved filter.
    EXPECT_EQ(g.GetResponse(), f.GetResponse());
}

TEST_F(FilterTest, BadRecordsChangeNothing)
{
    CFilter f;
    f.SetFreq(700, false);
    // A record one byte short fails, and the frequency set before the load survives.
    ByteArchive shortArchive{false, std::vector<std::uint8_t>(kFilterRecordSize - 1, 0), 0};
    EXPECT_FALSE(f.Serialize(shortArchive));
    EXPECT_EQ(f.GetFreq(), 700);

    std::vector<std::uint8_t> nan(kFilterRecordSize, 0);
    // A NaN gain fails the load in the same way, leaving the filter as it was.
    nan[12 + 6] = 0xF8; // gain 0x7FF8... is a NaN
    nan[12 + 7] = 0x7F;
    ByteArchive nanArchive{false, nan, 0};
    EXPECT_FALSE(f.Serialize(nanArchive));
    EXPECT_EQ(f.GetFreq(), 700);
}

// A little-endian double of a filter record.
void PutF64(std::vector<std::uint8_t>& record, std::size_t offset, double value)
{
    // Shifting the bit pattern right by 8 × i and writing the low byte first gives the
    // little-endian order used by the record.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i)
        record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// A file may hold any finite gain and bandwidth. The point stays on the
// plot, and a far negative bandwidth puts the lower band edge beyond every
// frequency: its handle gets a place right of the plot rather than an
// overflowing one.
TEST_F(FilterTest, FarValuesFromARecordKeepThePointAndHandlesInRange)
{
    struct Case {
        double gain;
        double bandwidth;
    };
    // The fields are left, top, right and bottom, so this plot spans x 40..640 and y 10..310.
    const Rect plot{40, 10, 640, 310};
    for (const Case c : {Case{0.0, -5000.0}, Case{1e300, 1.0}, Case{-1e300, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain << " bandwidth " << c.bandwidth);
        std::vector<std::uint8_t> record(kFilterRecordSize, 0);
        // 0x03E8 = 1000, written little-endian into both the frequency at 4 and the device
        // frequency at 8.
        record[4] = 0xE8; // 1000 Hz
        record[5] = 0x03;
        record[8] = 0xE8;
        record[9] = 0x03;
        // Gain goes at 12 and bandwidth at 28, as in RecordLayout.
        PutF64(record, 12, c.gain);
        PutF64(record, 28, c.bandwidth);
        CFilter f;
        f.SetGraphRect(plot);
        ByteArchive in{false, record, 0};
        ASSERT_TRUE(f.Serialize(in));
        // The extreme gain is kept exactly as read; only the drawn point is held inside the plot.
        EXPECT_EQ(f.GetGain(), c.gain);
        EXPECT_GE(f.GetPointRect().top, plot.top);
        EXPECT_LE(f.GetPointRect().bottom, plot.bottom);
        if (c.bandwidth < 0.0) {
            EXPECT_GT(f.GetLowHandleRect().left, plot.right);
            EXPECT_LT(f.GetHighHandleRect().left, f.GetLowHandleRect().left);
        }
    }
}

} // namespace
