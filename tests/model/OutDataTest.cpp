// Output record: defaults, setters and their change marks, the copies to the
// other outputs of a link group, the speaker-role crossovers, value texts,
// curves and the record copies.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "OutFixture.h"
#include "model/FilterCodes.h"
#include "model/FilterGraph.h"
#include "model/Tables.h"

namespace {

// The enumerator order matches the positions in the five-entry array that Marks(r) returns. The
// online test writes expected[tc.mark] straight into that array, and the change-mark test expects
// the name mark first, so reordering these breaks both.
enum MarkGroup { kName, kMix, kMain, kLim, kComp };

// Each row holds a label printed on failure, an edit applied to a record, and the one mark group
// that the edit is expected to raise.
struct SetterCase {
    const char* name;
    std::function<void(CKTV_OutData&)> edit;
    MarkGroup mark;
};

// Every setter that stamps, with a value that differs from the defaults.
const std::vector<SetterCase>& SetterCases()
{
    // The table is a function-local static, built on the first call and shared by the online and
    // offline change-mark tests.
    static const std::vector<SetterCase> cases{
        {"SetLevel", [](CKTV_OutData& r) { r.SetLevel(300); }, kMain},
        {"SetLevelOff", [](CKTV_OutData& r) { r.SetLevelOff(1); }, kMain},
        {"SetDelay", [](CKTV_OutData& r) { r.SetDelay(12); }, kMain},
        {"SetEnabled", [](CKTV_OutData& r) { r.SetEnabled(0); }, kMain},
        {"SetPolarity", [](CKTV_OutData& r) { r.SetPolarity(1); }, kMain},
        {"SetEqMode", [](CKTV_OutData& r) { r.SetEqMode(1); }, kMain},
        {"SetRoleMarked", [](CKTV_OutData& r) { r.SetRoleMarked(3); }, kMain},
        {"SetCompThreshold", [](CKTV_OutData& r) { r.SetCompThreshold(200); }, kComp},
        {"SetCompAttack", [](CKTV_OutData& r) { r.SetCompAttack(10); }, kComp},
        {"SetCompRelease", [](CKTV_OutData& r) { r.SetCompRelease(900); }, kComp},
        {"SetCompRatio", [](CKTV_OutData& r) { r.SetCompRatio(11); }, kComp},
        {"SetLimThreshold", [](CKTV_OutData& r) { r.SetLimThreshold(400); }, kLim},
        {"SetLimAttack", [](CKTV_OutData& r) { r.SetLimAttack(7); }, kLim},
        {"SetLimRelease", [](CKTV_OutData& r) { r.SetLimRelease(450); }, kLim},
        {"SetInLeft", [](CKTV_OutData& r) { r.SetInLeft(20); }, kMix},
        {"SetInRight", [](CKTV_OutData& r) { r.SetInRight(20); }, kMix},
        {"SetInExtra1", [](CKTV_OutData& r) { r.SetInExtra1(0); }, kMix},
        {"SetInExtra2", [](CKTV_OutData& r) { r.SetInExtra2(0); }, kMix},
        {"SetInExtra3", [](CKTV_OutData& r) { r.SetInExtra3(5); }, kMix},
        {"SetInBalance", [](CKTV_OutData& r) { r.SetInBalance(30); }, kMix},
        {"SetMixSwitch", [](CKTV_OutData& r) { r.SetMixSwitch(3); }, kMix},
        {"SetInLeftOff", [](CKTV_OutData& r) { r.SetInLeftOff(0); }, kMix},
        {"SetInRightOff", [](CKTV_OutData& r) { r.SetInRightOff(0); }, kMix},
        {"SetInExtra1Off", [](CKTV_OutData& r) { r.SetInExtra1Off(1); }, kMix},
        {"SetInExtra2Off", [](CKTV_OutData& r) { r.SetInExtra2Off(1); }, kMix},
        {"SetInExtra3Off", [](CKTV_OutData& r) { r.SetInExtra3Off(1); }, kMix},
        {"SetName", [](CKTV_OutData& r) { r.SetName("Door"); }, kName},
    };
    return cases;
}

// Raises or clears exactly the mark that a case's edit belongs to, so the offline test can pre-set
// it. The switch covers all five groups and has no default.
void SetMark(CKTV_OutData& r, MarkGroup g, int v)
{
    switch (g) {
    case kName: r.SetNameChanged(v); break;
    case kMix: r.SetMixChanged(v); break;
    case kMain: r.SetMainChanged(v); break;
    case kLim: r.SetLimChanged(v); break;
    case kComp: r.SetCompChanged(v); break;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Defaults

TEST(OutputRecordDefaults, FreshRecordHoldsTheDeviceDefaults)
{
    // This is a plain TEST with no fixture, so the online flag is set here by hand. Otherwise a
    // value left at 1 by an earlier test would stay in force.
    g_bDeviceOnline = 0;
    CKTV_OutData r;
    EXPECT_EQ(r.GetName(), "");
    EXPECT_EQ(r.GetPolarity(), 0);
    EXPECT_EQ(r.IsEnabled(), 1);
    EXPECT_EQ(r.GetLevel(), 600);
    EXPECT_EQ(r.GetLevelOff(), 0);
    EXPECT_EQ(r.GetDelay(), 0);
    EXPECT_EQ(r.GetEqMode(), 0);
    EXPECT_EQ(r.GetRole(), 0);
    // Limiter fields are threshold, attack, release, as the limiter link test shows when only the
    // middle value moves. Threshold 420 reads as 12.0dBu and attack 56 as 50ms in the text tests.
    EXPECT_EQ(r.GetLimBlock(), (LimBlock{420, 56, 100}));
    // 300, 56, 100 little-endian, ratio 1, and the spare byte starts at 0.
    EXPECT_EQ(r.GetCompBlock(), (CompBlock{0x2C, 0x01, 0x38, 0x00, 0x64, 0x00, 0x01, 0x00}));
    EXPECT_EQ(r.GetAllBypass(), 0);
    EXPECT_EQ(r.GetInLeft(), 50);
    EXPECT_EQ(r.GetInRight(), 50);
    EXPECT_EQ(r.GetInExtra1(), 50);
    EXPECT_EQ(r.GetInExtra2(), 40);
    EXPECT_EQ(r.GetInExtra3(), 80);
    EXPECT_EQ(r.GetInBalance(), 50);
    // 16 is 0b10000, the switch pattern whose bit texts the mix text test reads.
    EXPECT_EQ(r.GetMixSwitch(), 16);
    EXPECT_EQ(r.GetInLeftOff(), 1);
    EXPECT_EQ(r.GetInRightOff(), 1);
    EXPECT_EQ(r.GetInExtra1Off(), 0);
    EXPECT_EQ(r.GetInExtra2Off(), 0);
    EXPECT_EQ(r.GetInExtra3Off(), 0);
    EXPECT_EQ(r.IsSendWhole(), 0);
    EXPECT_EQ(r.IsSendFlag2(), 0);
    // Ten matches bands 0..9, the first run of the frequency table from 31 Hz to 16000 Hz.
    EXPECT_EQ(r.GetUsedBandCount(), 10);

    // 31 peaking bands, the high-pass at 20 Hz and the low-pass at 20000 Hz.
    ASSERT_EQ(r.GetEq().GetCount(), 33);
    // The two crossover filters sit right after the 31 peaking bands. The crossover slot code
    // equals the low-pass index, 32.
    EXPECT_EQ(r.GetHighPassIndex(), 31);
    EXPECT_EQ(r.GetLowPassIndex(), 32);
    EXPECT_EQ(r.GetHighPass().GetType(), FILTER_HIGH_PASS);
    EXPECT_EQ(r.GetHighPass().GetFreq(), 20);
    EXPECT_EQ(r.GetLowPass().GetType(), FILTER_LOW_PASS);
    EXPECT_EQ(r.GetLowPass().GetFreq(), 20000);
    EXPECT_EQ(r.GetXoverSlotCode(), 32);
    // Bands 0..9 run 31 Hz to 16 kHz. Bands 10..30 start again at 200 Hz and run to 20 kHz, so
    // some frequencies appear in both runs.
    const std::array<int, 31> freqs{31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000, 200, 250, 315, 400, 500,
        630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    for (int k = 0; k < 31; ++k) {
        // The trailing << k names the failing band. Each band's slot code equals its position in
        // the list.
        EXPECT_EQ(r.GetBand(k)->GetFreq(), freqs[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(r.GetBand(k)->GetSlotCode(), k);
        EXPECT_EQ(r.GetBand(k)->GetChangeStamp(), 0);
    }
    // A fresh record carries no mark in any of the five groups.
    EXPECT_EQ(Marks(r), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

// ---------------------------------------------------------------------------
// Change marks

TEST_F(OutputRecordTest, OnlineEditMarksItsGroupOnly)
{
    // Online, so each stamping setter must raise its mark.
    g_bDeviceOnline = 1;
    for (const auto& tc : SetterCases()) {
        // The same record is reused for every case, so its marks are reset before each edit.
        CKTV_OutData& r = Out(6); // no link partners, no role
        // SetAllChangeMarks(0) leaves the name mark alone, as the SetAllChangeMarks test shows.
        // The next line clears that mark separately, so a SetName case starts from zero too.
        r.SetAllChangeMarks(0);
        r.SetNameChanged(0);
        tc.edit(r);
        // The array is value-initialised to all zeros, and then only the edit's own group is set.
        std::array<int, 5> expected{};
        expected[tc.mark] = 1;
        EXPECT_EQ(Marks(r), expected) << tc.name;
    }
}

TEST_F(OutputRecordTest, OfflineEditIsNeverMarkedAndClearsAPendingMark)
{
    for (const auto& tc : SetterCases()) {
        CKTV_OutData& r = Out(6);
        // The mark is raised before the edit. A 0 afterwards therefore proves the offline edit
        // cleared it, not merely that it failed to raise it.
        SetMark(r, tc.mark, 1);
        g_bDeviceOnline = 0;
        tc.edit(r);
        // Only the edit's own group is checked, since other marks may still hold whatever the
        // earlier cases left.
        EXPECT_EQ(Marks(r)[tc.mark], 0) << tc.name;
    }
}

TEST_F(OutputRecordTest, UnchangedThresholdsDoNothingButOtherCompressorValuesStillMark)
{
    g_bDeviceOnline = 1;
    // Entries of g_linkGroup with equal values form one group. Here output 2 (index 1) joins
    // output 1's group, so b would receive any copy.
    g_linkGroup[1] = 0;
    CKTV_OutData& a = Out(0);
    CKTV_OutData& b = Out(1);
    // Stored values again: the compressor threshold and every limiter value
    // return at once, without a copy or a mark.
    a.SetCompThreshold(a.GetCompThreshold());
    a.SetLimThreshold(a.GetLimThreshold());
    a.SetLimAttack(a.GetLimAttack());
    a.SetLimRelease(a.GetLimRelease());
    EXPECT_EQ(Marks(a), (std::array<int, 5>{0, 0, 0, 0, 0}));
    // b staying unmarked shows that no copy was pushed either.
    EXPECT_EQ(Marks(b), (std::array<int, 5>{0, 0, 0, 0, 0}));
    // The other compressor setters copy and mark even with the stored value.
    for (const auto& set : std::vector<std::function<void()>>{
             [&] { a.SetCompAttack(a.GetCompAttack()); },
             [&] { a.SetCompRelease(a.GetCompRelease()); },
             [&] { a.SetCompRatio(a.GetCompRatio()); },
         }) {
        // Both marks are cleared for each setter, so each pass proves its own setter marked a and
        // copied to b.
        a.SetCompChanged(0);
        b.SetCompChanged(0);
        set();
        EXPECT_EQ(a.IsCompChanged(), 1);
        EXPECT_EQ(b.IsCompChanged(), 1);
    }
}

// The send-whole flag is raised first so the later clear can show it is not one of the marks.
TEST_F(OutputRecordTest, SetAllChangeMarksLeavesTheNameMarkAndStepsEveryBand)
{
    CKTV_OutData& r = Out(2);
    r.SetNameChanged(1);
    r.SetSendWhole(1);
    r.SetAllChangeMarks(1);
    EXPECT_EQ(Marks(r), (std::array<int, 5>{1, 1, 1, 1, 1}));
    // All 33 entries are checked, so the two crossover filters are included along with the 31
    // peaking bands.
    for (int k = 0; k < 33; ++k)
        EXPECT_EQ(r.GetBand(k)->GetChangeStamp(), 1) << k;
    r.SetAllChangeMarks(0);
    // Only the name mark survives a clear, matching the reset in the online test.
    EXPECT_EQ(Marks(r), (std::array<int, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(r.IsSendWhole(), 1);
    for (int k = 0; k < 33; ++k)
        EXPECT_EQ(r.GetBand(k)->GetChangeStamp(), 0) << k;
}

// A Take call returns the mark and clears it, so a second take finds nothing.
TEST_F(OutputRecordTest, TakingAMarkClearsIt)
{
    CKTV_OutData& r = Out(0);
    r.SetMainChanged(1);
    r.SetSendWhole(1);
    EXPECT_TRUE(r.TakeMainChanged());
    EXPECT_FALSE(r.TakeMainChanged());
    EXPECT_TRUE(r.TakeSendWhole());
    EXPECT_EQ(r.IsSendWhole(), 0);
    // The compressor mark was never raised, so taking it returns false.
    EXPECT_FALSE(r.TakeCompChanged());
}

// An edit that lands while the scan packs is marked again and sent by a
// later scan: the last value always reaches the image.
TEST_F(OutputRecordTest, NoEditIsLostWhileTheScanRuns)
{
    // The scan thread mirrors a background packer: take the main mark, then pack. The last take
    // after the loop catches an edit that landed after the final check of done. Without it, the
    // final level could stay marked and unpacked.
    g_bDeviceOnline = 1;
    CKTV_OutData& r = Out(3);
    std::atomic<bool> done{false};
    std::thread scan([&] {
        while (!done.load()) {
            if (r.TakeMainChanged())
                r.PackMain(true);
        }
        if (r.TakeMainChanged())
            r.PackMain(true);
    });
    // 500 edits give the scan many chances to overlap a SetLevel.
    for (int v = 1; v <= 500; ++v)
        r.SetLevel(static_cast<std::int16_t>(v));
    done = true;
    scan.join();
    // Bytes 2 and 3 of slot 31 for output index 3 hold the level low byte first: 500 gives 500 &
    // 0xFF = 244 and 500 >> 8 = 1.
    EXPECT_EQ(SlotBytes(3, 31)[2], 500 & 0xFF);
    EXPECT_EQ(SlotBytes(3, 31)[3], 500 >> 8);
    // The final take consumed the mark, so nothing is left pending.
    EXPECT_EQ(r.IsMainChanged(), 0);
}

// ---------------------------------------------------------------------------
// Link-group copies

TEST_F(OutputRecordTest, LevelOnOutput1ReachesLinkedOutput2AndMarksItsMainGroup)
{
    g_bDeviceOnline = 1;
    g_linkGroup[1] = 0; // outputs 1 and 2 in one group
    CKTV_OutData& o1 = Out(0);
    CKTV_OutData& o2 = Out(1);
    CKTV_OutData& o3 = Out(2);
    // Output 2's own switch, polarity and delay are changed first. This lets the checks below show
    // that the level copy does not overwrite them.
    o2.SetEnabled(0);
    o2.SetPolarity(1);
    o2.SetDelay(77);
    // Marks are cleared only after that setup, so each mark seen below comes from SetLevel alone.
    o1.SetAllChangeMarks(0);
    o2.SetAllChangeMarks(0);

    o1.SetLevel(300);

    EXPECT_EQ(o1.GetLevel(), 300);
    EXPECT_EQ(o2.GetLevel(), 300);
    EXPECT_EQ(o2.IsMainChanged(), 1);
    EXPECT_EQ(o1.IsMainChanged(), 1);
    // Output 2 keeps its own switch, polarity, delay and role.
    EXPECT_EQ(o2.IsEnabled(), 0);
    EXPECT_EQ(o2.GetPolarity(), 1);
    EXPECT_EQ(o2.GetDelay(), 77);
    EXPECT_EQ(o2.GetRole(), 12);
    // Output 3 is in a group of its own.
    EXPECT_EQ(o3.GetLevel(), 600);
    EXPECT_EQ(o3.IsMainChanged(), 0);
}

TEST_F(OutputRecordTest, LevelZeroTravelsWithItsOffFlag)
{
    g_linkGroup[5] = 4;
    Out(4).SetLevel(0);
    EXPECT_EQ(Out(5).GetLevelOff(), 1);
    EXPECT_EQ(Out(5).GetLevel(), 0);
    Out(4).SetLevel(1);
    EXPECT_EQ(Out(5).GetLevelOff(), 0);
    EXPECT_EQ(Out(5).GetLevel(), 1);
}

TEST_F(OutputRecordTest, PolarityIsNotCopiedButThePartnersMainGroupIsSentAgain)
{
    g_bDeviceOnline = 1;
    g_linkGroup[1] = 0;
    // The partner first receives level 250 through the copy. The checks then show that polarity is
    // not copied, yet the partner's main group, still holding 250, is marked again.
    Out(0).SetLevel(250);
    Out(1).SetAllChangeMarks(0);
    Out(0).SetPolarity(1);
    EXPECT_EQ(Out(1).GetPolarity(), 0);
    EXPECT_EQ(Out(1).GetLevel(), 250);
    EXPECT_EQ(Out(1).IsMainChanged(), 1);
}

TEST_F(OutputRecordTest, EqModeIsCopiedIntoThePartnersBands)
{
    g_linkGroup[3] = 2;
    // The mode lands in each peaking band's graph flag for both records, bands 0..30.
    Out(2).SetEqMode(1);
    for (CKTV_OutData* r : {&Out(2), &Out(3)}) {
        EXPECT_EQ(r->GetEqMode(), 1);
        for (int k = 0; k < 31; ++k)
            EXPECT_EQ(r->GetBand(k)->GetGraphFlag(), 1) << k;
        // The crossover filters are not EQ bands.
        EXPECT_EQ(r->GetHighPass().GetGraphFlag(), 0);
    }
}

// Unlike polarity, these two edits neither copy nor mark the partner.
TEST_F(OutputRecordTest, DelayAndSwitchStayWithTheirOutput)
{
    g_bDeviceOnline = 1;
    g_linkGroup[1] = 0;
    Out(0).SetDelay(40);
    Out(0).SetEnabled(0);
    EXPECT_EQ(Out(1).GetDelay(), 0);
    EXPECT_EQ(Out(1).IsEnabled(), 1);
    EXPECT_EQ(Out(1).IsMainChanged(), 0);
}

TEST_F(OutputRecordTest, CompressorRatioCopiesTheWhole8ByteGroup)
{
    g_bDeviceOnline = 1;
    g_linkGroup[1] = 0;
    // The block is set first, then only the ratio changes. The partner then shows every byte of
    // a's block, with byte 6 now 0x0B, which is 11.
    Out(0).SetCompBlock(CompBlock{0x68, 0x01, 0x0A, 0x00, 0xB6, 0x03, 0x05, 0x00});
    Out(0).SetCompRatio(11);
    EXPECT_EQ(Out(1).GetCompBlock(), (CompBlock{0x68, 0x01, 0x0A, 0x00, 0xB6, 0x03, 0x0B, 0x00}));
    EXPECT_EQ(Out(1).IsCompChanged(), 1);
    // A compressor edit leaves the limiter mark alone.
    EXPECT_EQ(Out(1).IsLimChanged(), 0);
}

TEST_F(OutputRecordTest, LimiterEditCopiesAllThreeValues)
{
    g_bDeviceOnline = 1;
    g_linkGroup[7] = 6;
    // Only attack moves, 20 to 21. The partner still ends with threshold 100 and release 300 in
    // place of its defaults, so all three values travel.
    Out(6).SetLimBlock(LimBlock{100, 20, 300});
    Out(6).SetLimAttack(21);
    EXPECT_EQ(Out(7).GetLimBlock(), (LimBlock{100, 21, 300}));
    EXPECT_EQ(Out(7).IsLimChanged(), 1);
}

TEST_F(OutputRecordTest, MixCopyTakesLeftRightAndExtra3Only)
{
    g_bDeviceOnline = 1;
    g_linkGroup[1] = 0;
    CKTV_OutData& a = Out(0);
    CKTV_OutData& b = Out(1);
    // The partner's off flags are captured before any edit, so the checks can show they were not
    // copied.
    const int bLeftOff = b.GetInLeftOff();
    const int bRightOff = b.GetInRightOff();
    // The partner ends with a's left, right and extra3 values. Balance and extra1 keep the
    // defaults of 50, and extra1's off flag stays 0.
    a.SetInBalance(10);
    a.SetInExtra1(0);
    a.SetInExtra3(9);
    EXPECT_EQ(b.GetInLeft(), a.GetInLeft());
    EXPECT_EQ(b.GetInRight(), a.GetInRight());
    EXPECT_EQ(b.GetInExtra3(), 9);
    EXPECT_EQ(b.GetInBalance(), 50);
    EXPECT_EQ(b.GetInExtra1(), 50);
    EXPECT_EQ(b.GetInExtra1Off(), 0);
    EXPECT_EQ(b.GetInRightOff(), bRightOff);
    EXPECT_EQ(b.IsMixChanged(), 1);
    // The side selector's off flags are not copied.
    b.SetMixChanged(0);
    // Changing a side off flag on a neither copies it nor marks b.
    a.SetInLeftOff(1);
    EXPECT_EQ(b.GetInLeftOff(), bLeftOff);
    EXPECT_EQ(b.IsMixChanged(), 0);
}

TEST_F(OutputRecordTest, OfflineCopyLeavesThePartnerUnmarked)
{
    g_linkGroup[1] = 0;
    // The partner's pending mark is raised before going offline. The offline copy must then carry
    // the value and clear that mark, as an offline edit does on its own record.
    Out(1).SetMainChanged(1);
    g_bDeviceOnline = 0;
    Out(0).SetLevel(123);
    EXPECT_EQ(Out(1).GetLevel(), 123);
    EXPECT_EQ(Out(1).IsMainChanged(), 0);
}

TEST_F(OutputRecordTest, ThreeOutputGroupGetsTheEditOnce)
{
    g_bDeviceOnline = 1;
    // Outputs 1, 3 and 6 share group 0. Output 2 keeps its own group and its default limiter
    // threshold of 420.
    g_linkGroup[2] = 0;
    g_linkGroup[5] = 0;
    Out(2).SetLimThreshold(333);
    for (int o : {0, 5}) {
        EXPECT_EQ(Out(o).GetLimThreshold(), 333) << o;
        EXPECT_EQ(Out(o).IsLimChanged(), 1) << o;
    }
    EXPECT_EQ(Out(1).GetLimThreshold(), 420);
}

TEST_F(OutputRecordTest, CopiesSkipRecordsThatAreGone)
{
    g_linkGroup[1] = 0;
    // The global table loses output 2's entry while the fixture's record stays readable through
    // Out(1). The copy must skip the empty entry and leave level 600 in place.
    g_outputRecords[1] = nullptr;
    Out(0).SetLevel(10); // must not touch anything
    EXPECT_EQ(Out(1).GetLevel(), 600);
}

// ---------------------------------------------------------------------------
// Speaker roles and crossovers

struct RoleCase {
    // Each row gives the role code, the expected high- and low-pass frequencies, the family code
    // used by both filters, and the high-pass drag mode.
    int role;
    int highPassHz;
    int lowPassHz;
    int family;
    int dragMode;
};

TEST_F(OutputRecordTest, EveryRoleGetsItsCrossover)
{
    // Drag mode 11 occurs only for the roles with the 2200 Hz high-pass: 1, 7, 13, 16 and 19.
    // Roles 22..24 share the 20..500 Hz band of roles 3, 9, 14, 17 and 20 but use family 0.
    const std::vector<RoleCase> cases{
        {0, 20, 20000, 0, 12},
        {1, 2200, 20000, 1, 11}, {7, 2200, 20000, 1, 11}, {13, 2200, 20000, 1, 11},
        {16, 2200, 20000, 1, 11}, {19, 2200, 20000, 1, 11},
        {2, 600, 1500, 1, 12}, {8, 600, 1500, 1, 12},
        {3, 20, 500, 1, 12}, {9, 20, 500, 1, 12}, {14, 20, 500, 1, 12}, {17, 20, 500, 1, 12},
        {20, 20, 500, 1, 12},
        {4, 600, 20000, 1, 12}, {10, 600, 20000, 1, 12},
        {5, 20, 1600, 1, 12}, {11, 20, 1600, 1, 12},
        {22, 20, 500, 0, 12}, {23, 20, 500, 0, 12}, {24, 20, 500, 0, 12},
        {6, 20, 20000, 0, 12}, {12, 20, 20000, 0, 12}, {15, 20, 20000, 0, 12}, {18, 20, 20000, 0, 12},
        {21, 20, 20000, 0, 12},
    };
    // The count guards against a role being dropped from the table.
    ASSERT_EQ(cases.size(), 25u);
    CKTV_OutData& r = Out(6);
    for (const auto& tc : cases) {
        // Role 1 gives 2200..20000 Hz and role 9 gives 20..500 Hz. Passing through both means
        // every case starts from a different crossover than it expects, so a role that failed to
        // apply would show.
        r.SetRole(1); // from a different crossover each time
        r.SetRole(9);
        r.SetRole(static_cast<std::uint8_t>(tc.role));
        const CFilter& hp = r.GetHighPass();
        const CFilter& lp = r.GetLowPass();
        EXPECT_EQ(r.GetRole(), tc.role);
        EXPECT_EQ(hp.GetFreq(), tc.highPassHz) << tc.role;
        EXPECT_EQ(lp.GetFreq(), tc.lowPassHz) << tc.role;
        EXPECT_EQ(hp.GetFamily(), tc.family) << tc.role;
        EXPECT_EQ(lp.GetFamily(), tc.family) << tc.role;
        // Every role uses slope 1 on both filters.
        EXPECT_EQ(hp.GetSlope(), 1) << tc.role;
        EXPECT_EQ(lp.GetSlope(), 1) << tc.role;
        EXPECT_EQ(hp.GetDragMode(), tc.dragMode) << tc.role;
        // Offline the device takes the values at once: nothing is stamped.
        EXPECT_EQ(hp.GetDeviceFreq(), tc.highPassHz) << tc.role;
        EXPECT_EQ(hp.GetChangeStamp(), 0) << tc.role;
        EXPECT_EQ(lp.GetChangeStamp(), 0) << tc.role;
    }
}

TEST_F(OutputRecordTest, TweeterAndSubwooferExamples)
{
    CKTV_OutData& r = Out(0);
    r.SetRole(ROLE_FL_TWEETER);
    EXPECT_EQ(r.GetHighPass().GetFreq(), 2200);
    EXPECT_EQ(r.GetHighPass().GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(r.GetHighPass().GetSlope(), 1);
    EXPECT_EQ(r.GetLowPass().GetFreq(), 20000);
    EXPECT_EQ(r.GetHighPass().GetDragMode(), DRAG_MODE_TWEETER);
    r.SetRole(ROLE_SUB_L);
    EXPECT_EQ(r.GetHighPass().GetFreq(), 20);
    EXPECT_EQ(r.GetLowPass().GetFreq(), 500);
    EXPECT_EQ(r.GetLowPass().GetFamily(), FAMILY_LINKWITZ_RILEY);
    EXPECT_EQ(r.GetHighPass().GetDragMode(), DRAG_MODE_LOW_PASS);
}

// The role change stamps both crossover filters, yet all five record marks stay 0.
TEST_F(OutputRecordTest, OnlineRoleStampsBothCrossoverFiltersButNoRecordMark)
{
    g_bDeviceOnline = 1;
    CKTV_OutData& r = Out(0);
    r.SetRole(ROLE_FL_MIDRANGE);
    EXPECT_EQ(r.GetHighPass().GetChangeStamp(), 1);
    EXPECT_EQ(r.GetLowPass().GetChangeStamp(), 1);
    EXPECT_EQ(Marks(r), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST_F(OutputRecordTest, UnknownRoleCodeKeepsTheCrossover)
{
    CKTV_OutData& r = Out(0);
    r.SetRole(ROLE_FL_TWEETER);
    // An unknown code is stored as given and the tweeter crossover stays. The drag mode still
    // falls back to the low-pass mode.
    r.SetRole(200);
    EXPECT_EQ(r.GetRole(), 200);
    EXPECT_EQ(r.GetHighPass().GetFreq(), 2200);
    EXPECT_EQ(r.GetLowPass().GetFreq(), 20000);
    EXPECT_EQ(r.GetHighPass().GetDragMode(), DRAG_MODE_LOW_PASS);
}

TEST_F(OutputRecordTest, RoleOnlySetsTheDragModeAndKeepsTheCrossover)
{
    CKTV_OutData& r = Out(3);
    // The woofer role sets the 20..500 Hz crossover. SetRoleOnly must then leave it in place while
    // the drag mode changes.
    r.SetRole(ROLE_RR_WOOFER);
    for (int role : {1, 7, 13, 16, 19}) {
        r.SetRoleOnly(static_cast<std::uint8_t>(role));
        EXPECT_EQ(r.GetRole(), role);
        EXPECT_EQ(r.GetHighPass().GetDragMode(), DRAG_MODE_TWEETER) << role;
        EXPECT_EQ(r.GetHighPass().GetFreq(), 20);
        EXPECT_EQ(r.GetLowPass().GetFreq(), 500);
    }
    // Every other code, including unknown 99, gets the low-pass drag mode.
    for (int role : {0, 2, 22, 24, 99}) {
        r.SetRoleOnly(static_cast<std::uint8_t>(role));
        EXPECT_EQ(r.GetHighPass().GetDragMode(), DRAG_MODE_LOW_PASS) << role;
    }
}

TEST_F(OutputRecordTest, RoleWithCrossoverTakesTheRecordAndStamps)
{
    g_bDeviceOnline = 1;
    CKTV_OutData& r = Out(1);
    // 1000 Hz Butterworth slope 3; 8000 Hz Bessel slope 2.
    const XoverRecord x{0xE8, 0x03, 0x02, 0x03, 0x40, 0x1F, 0x01, 0x02};
    // Online, the supplied crossover record replaces the role's table values, and both filters are
    // stamped.
    r.SetRoleWithCrossover(ROLE_FR_MID_TWEETER, x);
    EXPECT_EQ(r.GetRole(), ROLE_FR_MID_TWEETER);
    EXPECT_EQ(r.GetHighPass().GetFreq(), 1000);
    EXPECT_EQ(r.GetHighPass().GetFamily(), FAMILY_BUTTERWORTH);
    EXPECT_EQ(r.GetHighPass().GetSlope(), 3);
    EXPECT_EQ(r.GetLowPass().GetFreq(), 8000);
    EXPECT_EQ(r.GetLowPass().GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(r.GetLowPass().GetSlope(), 2);
    EXPECT_EQ(r.GetHighPass().GetChangeStamp(), 1);
    EXPECT_EQ(r.GetLowPass().GetChangeStamp(), 1);
}

// ---------------------------------------------------------------------------
// Bypass of the edited bands

TEST_F(OutputRecordTest, AllBypassFollowsBands0To9)
{
    CKTV_OutData& r = Out(0);
    // The result is stored as well as returned. It is 1 when bands 0..9 all count as bypassed: all
    // flat, or all switched to bypass through SetBandsBypass.
    EXPECT_EQ(r.UpdateAllBypass(), 1); // every band starts flat, so bypassed
    EXPECT_EQ(r.GetAllBypass(), 1);
    // Gain code 200 counts as flat and 260 as +6 dB, as the curve test puts it, so one band at 260
    // clears the bypass.
    r.GetBand(4)->SetGainCode(260);
    EXPECT_EQ(r.UpdateAllBypass(), 0);
    r.SetBandsBypass(1);
    EXPECT_EQ(r.UpdateAllBypass(), 1);
    // SetBandsBypass touches only bands 0..9, so band 10's group bypass stays 0.
    EXPECT_EQ(r.GetBand(10)->GetGroupBypass(), 0); // band 10 is not one of them
    r.SetBandsBypass(0);
    EXPECT_EQ(r.UpdateAllBypass(), 0);
    // A band above 9 does not count.
    r.GetBand(4)->SetGainCode(200);
    // Band 4 is flat again and band 20 lies outside 0..9, so the result returns to 1.
    r.GetBand(20)->SetGainCode(260);
    EXPECT_EQ(r.UpdateAllBypass(), 1);
}

// ---------------------------------------------------------------------------
// Value texts

struct TextCase {
    int raw;
    const char* text;
};

TEST_F(OutputRecordTest, LevelText)
{
    CKTV_OutData& r = Out(0);
    // The level counts tenths of a dB from 600 as 0 dB. For example, 300 gives (300 - 600) / 10 =
    // -30.0dB, and 605 gives 0.5dB.
    for (const auto& tc : std::vector<TextCase>{
             {600, "0.0dB"}, {599, "-0.1dB"}, {300, "-30.0dB"}, {1, "-59.9dB"}, {605, "0.5dB"}, {0, "-60.0dB"}}) {
        r.SetLevel(static_cast<std::int16_t>(tc.raw));
        EXPECT_EQ(r.LevelText(), tc.text) << tc.raw;
    }
    r.SetLevel(300);
    // With the off flag set, the text is -60.0dB whatever the raw level.
    r.SetLevelOff(1);
    EXPECT_EQ(r.LevelText(), "-60.0dB");
}

TEST_F(OutputRecordTest, DelayText)
{
    CKTV_OutData& r = Out(0);
    // Below 100 the delay counts tenths of a ms, so 99 gives 9.9ms. From 100 on it counts whole ms
    // as raw - 90, so 101 gives 11.0ms and 259 gives 169.0ms.
    for (const auto& tc : std::vector<TextCase>{
             {0, "0.0ms"}, {5, "0.5ms"}, {99, "9.9ms"}, {100, "10.0ms"}, {101, "11.0ms"}, {259, "169.0ms"}}) {
        r.SetDelay(static_cast<std::int16_t>(tc.raw));
        EXPECT_EQ(r.DelayText(), tc.text) << tc.raw;
    }
}

TEST_F(OutputRecordTest, LimiterTexts)
{
    CKTV_OutData& r = Out(0);
    // The threshold reads (raw - 300) / 10 dBu, so 420 gives 12.0dBu and 0 gives -30.0dBu.
    for (const auto& tc : std::vector<TextCase>{
             {420, "12.0dBu"}, {0, "-30.0dBu"}, {299, "-0.1dBu"}, {300, "0.0dBu"}, {305, "0.5dBu"}}) {
        r.SetLimThreshold(static_cast<std::int16_t>(tc.raw));
        EXPECT_EQ(r.LimThresholdText(), tc.text) << tc.raw;
    }
    // Attack codes 0..6 read 0.3 + 0.1 x code ms. From 7 on they read whole ms as code - 6, so 56
    // gives 50ms.
    for (const auto& tc : std::vector<TextCase>{
             {0, "0.3ms"}, {3, "0.6ms"}, {6, "0.9ms"}, {7, "1ms"}, {56, "50ms"}, {206, "200ms"}}) {
        r.SetLimAttack(static_cast<std::int16_t>(tc.raw));
        EXPECT_EQ(r.LimAttackText(), tc.text) << tc.raw;
    }
    // Release codes 0..5 pick a multiplier of the attack: 2, 4, 6, 8, 16, 32. Any code outside
    // that range, negative ones included, gives an empty text.
    for (const auto& tc : std::vector<TextCase>{{0, "Atk * 2"}, {1, "Atk * 4"}, {2, "Atk * 6"}, {3, "Atk * 8"},
             {4, "Atk * 16"}, {5, "Atk * 32"}, {6, ""}, {-1, ""}, {100, ""}}) {
        r.SetLimRelease(static_cast<std::int16_t>(tc.raw));
        EXPECT_EQ(r.LimReleaseText(), tc.text) << tc.raw;
    }
}

TEST_F(OutputRecordTest, SwitchAndPolarityTextsInBothLanguages)
{
    CKTV_OutData& r = Out(0);
    EXPECT_EQ(r.PolarityText(), "Pol+");
    EXPECT_EQ(r.EnabledText(), "On");
    r.SetPolarity(1);
    r.SetEnabled(0);
    EXPECT_EQ(r.PolarityText(), "Pol-");
    EXPECT_EQ(r.EnabledText(), "OFF");
    // With the language flag set, the polarity text switches language. The English switch text is
    // checked only before that.
    g_bChinese = 1;
    EXPECT_EQ(r.PolarityText(), "反相");
    r.SetPolarity(0);
    EXPECT_EQ(r.PolarityText(), "正相");
}

TEST_F(OutputRecordTest, MixTexts)
{
    // The fixture leaves both sides off with a raw value of 1. An off side reads 0%, and clearing
    // the flag shows the raw 1%.
    CKTV_OutData& r = Out(6); // both sides off after the fill
    EXPECT_EQ(r.InBalanceText(), "50%:50%");
    EXPECT_EQ(r.InLeftText(), "0%");
    EXPECT_EQ(r.InRightText(), "0%");
    EXPECT_EQ(r.InExtra3Text(), "80%");
    EXPECT_EQ(r.InExtra1Text(), "50%");
    EXPECT_EQ(r.InExtra2Text(), "40%");
    EXPECT_EQ(r.InLeftOnText(), "ON");
    r.SetInLeftOff(0);
    EXPECT_EQ(r.InLeftText(), "1%");
    r.SetInRightOff(1);
    EXPECT_EQ(r.InRightOnText(), "OFF");
    r.SetInExtra3Off(1);
    EXPECT_EQ(r.InExtra3Text(), "0%");
    // The balance text pairs the value with its complement to 100: 30 gives 30%:70%.
    r.SetInBalance(30);
    EXPECT_EQ(r.InBalanceText(), "30%:70%");
    // Default switch bits 0b10000: only bit 4 is on.
    EXPECT_EQ(r.MixSwitchBit0Text(), "OFF");
    EXPECT_EQ(r.MixSwitchBit3Text(), "OFF");
    EXPECT_EQ(r.MixSwitchBit4Text(), "On");
    r.SetMixSwitch(0b00101);
    EXPECT_EQ(r.MixSwitchBit0Text(), "On");
    EXPECT_EQ(r.MixSwitchBit1Text(), "OFF");
    EXPECT_EQ(r.MixSwitchBit2Text(), "On");
    // Bit 7 is past the bits the texts cover, so it gives an empty text.
    EXPECT_EQ(r.MixSwitchBitText(7), "");
    EXPECT_EQ(r.EmptyText1(), "");
    EXPECT_EQ(r.EmptyText2(), "");
}

// ---------------------------------------------------------------------------
// Curves

TEST_F(OutputRecordTest, CurveRectSetsThePlainPointsTheGraphReads)
{
    CKTV_OutData& r = Out(0);
    const Rect plot{0, 0, 600, 240};
    // The rect fills both the integer curve from GetCurve and the float curve from GetCurve2.
    r.SetCurveRect(plot);
    EXPECT_EQ(r.GetGraphWidth(), 600);
    EXPECT_EQ(r.GetGraphHeight(), 240);
    // 0 dB sits on the middle line, 10 pixels down: 120 + 10.
    EXPECT_EQ(r.GetLevelY(), 130);
    // 20 Hz .. 20 kHz over 600 pixels, 40 pixels in; the first table
    // frequency, 19.7 Hz, lies one pixel left of 20 Hz.
    EXPECT_EQ(r.GetCurve().front().x, 39);
    EXPECT_EQ(r.GetCurve().back().x, 640);
    EXPECT_EQ(r.GetCurve()[120].y, 120);
    EXPECT_NEAR(r.GetCurve2().back().x, 640.0f, 0.01f);
    // Full-range role: flat bands and crossovers at the band edges, so the
    // middle of the band is at 0 dB.
    EXPECT_NEAR(r.GetCurve2()[120].y, 130.0f, 0.1f);

    // A +6 dB band at 1000 Hz raises the curve there by 6 x 240 / 24 pixels,
    // and the level does not move it.
    r.GetBand(5)->SetGainCode(260);
    r.SetLevel(100);
    r.UpdateCurve();
    const int at1k = FreqToIndex(1000.0);
    EXPECT_NEAR(r.GetCurve2()[static_cast<std::size_t>(at1k)].y, 130.0f - 60.0f, 1.0f);
    // The level line stays at 130 although the level moved to 100.
    EXPECT_EQ(r.GetLevelY(), 130);
}

TEST_F(OutputRecordTest, BandCurveShowsOneBandOnTheIntegerPoints)
{
    CKTV_OutData& r = Out(0);
    r.SetCurveRect(Rect{0, 0, 600, 240});
    r.GetBand(5)->SetGainCode(260);
    // Only band 5's response goes into the integer points. The curve's first point stays on the 0
    // dB line at 130.
    r.UpdateBandCurve(5);
    const auto at1k = static_cast<std::size_t>(FreqToIndex(1000.0));
    EXPECT_EQ(r.GetCurve()[at1k].y, 130 - 60);
    EXPECT_EQ(r.GetCurve().front().y, 130);
}

// ---------------------------------------------------------------------------
// Copies

TEST_F(OutputRecordTest, CopySoundFromTakesTheSoundButNotTheSpeaker)
{
    // The copy runs online, but the target must still end with no record mark.
    g_bDeviceOnline = 1;
    CKTV_OutData& from = Out(0);
    CKTV_OutData& to = Out(3);
    // The source is given values in every field group. The checks can then show which groups
    // CopySoundFrom takes: bands, level with its off flag, EQ mode and graph flags, compressor and
    // limiter. It leaves out polarity, delay, role and name.
    from.GetBand(2)->SetGainCode(150);
    from.SetLevel(0);
    from.SetEqMode(1);
    from.SetCompBlock(CompBlock{1, 2, 3, 4, 5, 6, 7, 8});
    from.SetLimBlock(LimBlock{11, 22, 33});
    from.SetPolarity(1);
    from.SetDelay(50);
    to.SetAllChangeMarks(0);

    to.CopySoundFrom(from);

    EXPECT_EQ(to.GetBand(2)->GetGainCode(), 150);
    EXPECT_EQ(to.GetLevel(), 0);
    EXPECT_EQ(to.GetLevelOff(), 1);
    EXPECT_EQ(to.GetEqMode(), 1);
    // Band 30 shows that the EQ mode reached the target's band graph flags, not just its mode
    // field.
    EXPECT_EQ(to.GetBand(30)->GetGraphFlag(), 1);
    EXPECT_EQ(to.GetCompBlock(), (CompBlock{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(to.GetLimBlock(), (LimBlock{11, 22, 33}));
    EXPECT_EQ(to.GetPolarity(), 0);
    EXPECT_EQ(to.GetDelay(), 0);
    EXPECT_EQ(to.GetRole(), 18);
    EXPECT_EQ(to.GetName(), "SR");
    EXPECT_EQ(Marks(to), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST_F(OutputRecordTest, CopyFromTakesTheListedFields)
{
    CKTV_OutData& from = Out(1);
    CKTV_OutData& to = Out(6);
    from.SetDelay(9);
    from.SetPolarity(1);
    from.SetInBalance(70);
    from.SetCompRatio(99);
    // Name, delay, polarity, role and the mix values follow the source. The compressor ratio does
    // not, and the index stays the target's own 6.
    to.CopyFrom(from);
    EXPECT_EQ(to.GetName(), "FR");
    EXPECT_EQ(to.GetDelay(), 9);
    EXPECT_EQ(to.GetPolarity(), 1);
    EXPECT_EQ(to.GetRole(), 12);
    EXPECT_EQ(to.GetInBalance(), 70);
    EXPECT_EQ(to.GetInRight(), 1);
    EXPECT_EQ(to.GetInRightOff(), 0);
    EXPECT_EQ(to.GetCompRatio(), 1); // not part of this copy
    EXPECT_EQ(to.GetIndex(), 6);
}

TEST_F(OutputRecordTest, MixBytesSetValuesAndOffFlags)
{
    CKTV_OutData& r = Out(0);
    // The four bytes feed left, right, extra3 and extra2 in that order. A zero byte sets the value
    // to 0 and its off flag to 1. A nonzero byte stores the value and clears the flag.
    const std::array<std::uint8_t, 4> b{0, 7, 0, 3};
    r.SetMixBytes(b);
    EXPECT_EQ(r.GetInLeft(), 0);
    EXPECT_EQ(r.GetInLeftOff(), 1);
    EXPECT_EQ(r.GetInRight(), 7);
    EXPECT_EQ(r.GetInRightOff(), 0);
    EXPECT_EQ(r.GetInExtra3(), 0);
    EXPECT_EQ(r.GetInExtra3Off(), 1);
    EXPECT_EQ(r.GetInExtra2(), 3);
    EXPECT_EQ(r.GetInExtra2Off(), 0);
}
