// Crossover edits on the output page: the frequencies with the tweeter
// floor and the order of the two filters, the family and slope lists with
// the 6/12 dB buttons, the edge-band types and shelf slopes; each copied
// unchanged to a linked output, and marked for the device only online.
#include "OutputEditFixture.h"

#include "model/SpeakerRoles.h"

using namespace outputtest;
using namespace outputpage;

namespace {

class OutputCrossoverEditTest : public OutputEditFixture {};

// Each case sets the roles and both filters of outputs 0 and 1, links them and types into one
// frequency field. In "tweeter floor", 500 typed on a tweeter becomes 1000 on both outputs. In
// "linked tweeter gets no floor", output 1 is the tweeter yet still takes 500, so only the current
// output's role sets the floor. In "high-pass held under low-pass", 3000 is held to 2500.
TEST_F(OutputCrossoverEditTest, FrequencyEditsKeepFloorAndOrderOnTheCurrentOutputOnly)
{
    struct Case {
        const char* name;
        int role0;
        int role1;
        int highPass;
        int lowPass;
        int editId;
        int typed;
        int expected0;  // the edited filter of output 0
        int expected1;  // the same filter of linked output 1
    };
    const Case cases[] = {
        {"tweeter floor", ROLE_FL_TWEETER, ROLE_NONE, 20, 20000, kHpFreqEdit, 500, 1000, 1000},
        {"woofer takes 500", ROLE_FL_WOOFER, ROLE_NONE, 20, 20000, kHpFreqEdit, 500, 500, 500},
        {"linked tweeter gets no floor", ROLE_FL_WOOFER, ROLE_FR_TWEETER, 20, 20000, kHpFreqEdit, 500, 500, 500},
        {"high-pass held under low-pass", ROLE_NONE, ROLE_NONE, 20, 2500, kHpFreqEdit, 3000, 2500, 2500},
        {"low-pass held over high-pass", ROLE_NONE, ROLE_NONE, 300, 20000, kLpFreqEdit, 100, 300, 300},
        {"low-pass copied regardless of the linked high-pass", ROLE_NONE, ROLE_NONE, 20, 20000, kLpFreqEdit, 800,
            800, 800},
    };
    // Every case runs twice so the change stamps can be compared between an offline and an online
    // edit.
    for (const bool online : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (online ? " online" : " offline"));
            // Setup runs offline so that the role and frequency writes leave the stamps at zero;
            // only the typed edit below may set them.
            g_bDeviceOnline = 0;
            SetOutputRole(0, static_cast<std::uint8_t>(c.role0));
            SetOutputRole(1, static_cast<std::uint8_t>(c.role1));
            for (const int o : {0, 1}) {
                Out(o).GetHighPass().SetFreq(c.highPass, true);
                Out(o).GetLowPass().SetFreq(c.lowPass, true);
            }
            // With this, the "high-pass held under low-pass" case copies 2500 onto output 1 even
            // though that is above output 1's own low-pass of 600.
            Out(1).GetLowPass().SetFreq(600, true); // the copy ignores the order
            Link({0, 1});
            page->RefreshPage();
            // Going online only after RefreshPage keeps the refresh itself from counting as a
            // device change.
            g_bDeviceOnline = online ? 1 : 0;

            Type(c.editId, QString::number(c.typed));

            // The other cases edit the low-pass, so the checked filter follows the field that was
            // typed into.
            const bool high = c.editId == kHpFreqEdit;
            CFilter& edited0 = high ? Out(0).GetHighPass() : Out(0).GetLowPass();
            CFilter& edited1 = high ? Out(1).GetHighPass() : Out(1).GetLowPass();
            EXPECT_EQ(edited0.GetFreq(), c.expected0);
            EXPECT_EQ(edited1.GetFreq(), c.expected1);
            EXPECT_EQ(Ctrl<CNumEdit>(c.editId)->PeekValue(), c.expected0);
            // The text is checked only when the typed value was overridden, because then the field
            // is rewritten as the held value with the "Hz" unit, for example "2500Hz".
            if (c.expected0 != c.typed) {
                EXPECT_EQ(Ctrl<CNumEdit>(c.editId)->text(), QString::number(c.expected0) + QStringLiteral("Hz"));
            }
            // Linked output 1 is stamped exactly like the edited output, and neither is stamped
            // offline.
            EXPECT_EQ(edited0.GetChangeStamp(), online ? 1 : 0);
            EXPECT_EQ(edited1.GetChangeStamp(), online ? 1 : 0);
        }
    }
}

// The tweeter already holds 1000, so typing 400 is floored back to that same value; the field
// still shows 1000, but nothing is stamped even though the device is online.
TEST_F(OutputCrossoverEditTest, UnchangedFrequencyStillFloorsTheTweeterField)
{
    SetOutputRole(0, ROLE_FL_TWEETER);
    Out(0).GetHighPass().SetFreq(1000, true);
    page->RefreshPage();
    g_bDeviceOnline = 1;
    Type(kHpFreqEdit, QStringLiteral("400"));
    EXPECT_EQ(Ctrl<CNumEdit>(kHpFreqEdit)->PeekValue(), 1000);
    EXPECT_EQ(Out(0).GetHighPass().GetChangeStamp(), 0) << "the stored value did not change";
}

// Both high-pass filters start at slope 1 with family 1, set with false so that they start
// unstamped. The 6 dB choice then stores family 2 on the whole group while the family list is
// greyed and shows "NULL"; picking 12 dB re-enables the list.
TEST_F(OutputCrossoverEditTest, SixDbGreysTheFamilyAndTwelveBringsButterworthBack)
{
    for (const int o : {0, 1}) {
        Out(o).GetHighPass().SetSlope(1, false);
        Out(o).GetHighPass().SetFamily(1, false); // Bessel
    }
    Link({0, 1});
    page->RefreshPage();
    auto* family = Ctrl<CComBoxBtn>(kHpFamily);
    EXPECT_EQ(family->ShownText(), QStringLiteral("Bessel"));
    g_bDeviceOnline = 1;

    Choose(kHpSlope, 0);
    EXPECT_FALSE(family->isEnabled());
    EXPECT_EQ(family->ShownText(), QStringLiteral("NULL"));
    EXPECT_TRUE(Ctrl<CBitButton>(kHpSlope6)->GetCheck());
    EXPECT_FALSE(Ctrl<CBitButton>(kHpSlope12)->GetCheck());
    for (const int o : {0, 1}) {
        EXPECT_EQ(Out(o).GetHighPass().GetSlope(), 0) << o;
        EXPECT_EQ(Out(o).GetHighPass().GetFamily(), 2) << o;
        EXPECT_EQ(Out(o).GetHighPass().GetChangeStamp(), 1) << o;
    }

    Choose(kHpSlope, 1);
    EXPECT_TRUE(family->isEnabled());
    EXPECT_EQ(family->ShownText(), QStringLiteral("Butter_W"));
    EXPECT_FALSE(Ctrl<CBitButton>(kHpSlope6)->GetCheck());
    EXPECT_TRUE(Ctrl<CBitButton>(kHpSlope12)->GetCheck());
    // Checking output 1 shows that the way back to 12 dB also reaches the linked output.
    EXPECT_EQ(Out(1).GetHighPass().GetSlope(), 1);
}

// The cases run in order on one fixture with no reset, so each case starts from the state left by
// the one before it. An index of -1 means a click on the button; any other index is chosen from
// the list.
TEST_F(OutputCrossoverEditTest, SlopeButtonsAndListsOnBothFilters)
{
    struct Case {
        int output;
        int action;       // a button id, or a list id with `index`
        int index;
        int list;
        int expectedSlope;
        bool six;
        bool twelve;
        bool lowPass;
    };
    const Case cases[] = {
        {0, kHpSlope6, -1, kHpSlope, 0, true, false, false},
        {0, kHpSlope12, -1, kHpSlope, 1, false, true, false},
        {0, kLpSlope6, -1, kLpSlope, 0, true, false, true},
        {0, kLpSlope12, -1, kLpSlope, 1, false, true, true},
        {4, kHpSlope, 2, kHpSlope, 2, false, false, false},
        {4, kLpSlope, 3, kLpSlope, 3, false, false, true},
        {4, kLpSlope, 0, kLpSlope, 0, true, false, true},
    };
    for (const Case& c : cases) {
        // The trace tags each case with one number made from the action id and the index, so
        // button cases end in -1.
        SCOPED_TRACE(c.action * 10 + c.index);
        Select(c.output);
        // Output 4's slope lists hold four entries, while output 0's hold two.
        EXPECT_EQ(Ctrl<CComBoxBtn>(c.list)->List()->GetCount(), c.output == 4 ? 4 : 2);
        if (c.index < 0)
            Click(c.action);
        else
            Choose(c.action, c.index);
        CFilter& filter = c.lowPass ? Out(c.output).GetLowPass() : Out(c.output).GetHighPass();
        EXPECT_EQ(filter.GetSlope(), c.expectedSlope);
        EXPECT_EQ(Ctrl<CComBoxBtn>(c.list)->GetCurSel(), c.expectedSlope);
        // The 6 and 12 dB buttons mirror slopes 0 and 1 only; slopes 2 and 3 from output 4's lists
        // leave both buttons unchecked.
        EXPECT_EQ(Ctrl<CBitButton>(c.lowPass ? kLpSlope6 : kHpSlope6)->GetCheck(), c.six);
        EXPECT_EQ(Ctrl<CBitButton>(c.lowPass ? kLpSlope12 : kHpSlope12)->GetCheck(), c.twelve);
        EXPECT_EQ(FindCtrl(page, c.lowPass ? kLpFamily : kHpFamily)->isEnabled(), c.expectedSlope != 0);
    }
}

// Re-choosing the current family must stamp nothing. Any other choice must stamp every member of
// group {0, 1, 3}, but not output 2 outside the group.
TEST_F(OutputCrossoverEditTest, FamilyChoiceReachesTheGroupOnlyWhenItChanges)
{
    Link({0, 1, 3});
    page->RefreshPage();
    g_bDeviceOnline = 1;
    const int family = Out(0).GetLowPass().GetFamily();
    Choose(kLpFamily, family);
    for (const int o : {0, 1, 3})
        EXPECT_EQ(Out(o).GetLowPass().GetChangeStamp(), 0) << o;

    // For a family of 0, 1 or 2, this always picks a different one; for example, 2 gives 0.
    const int other = (family + 1) % 3;
    Choose(kLpFamily, other);
    for (const int o : {0, 1, 3}) {
        EXPECT_EQ(Out(o).GetLowPass().GetFamily(), other) << o;
        EXPECT_EQ(Out(o).GetLowPass().GetChangeStamp(), 1) << o;
    }
    EXPECT_EQ(Out(2).GetLowPass().GetChangeStamp(), 0);
    EXPECT_EQ(Out(0).GetHighPass().GetChangeStamp(), 0) << "the low-pass list left the high-pass alone";
}

// ---- edge bands ------------------------------------------------------------------------------

TEST_F(OutputCrossoverEditTest, FirstBandLowShelfMovesBelowTwoKilohertzAndShowsItsList)
{
    // The two outputs start at different frequencies, 5000 and 8000, and the low shelf brings both
    // down to 2000.
    Out(0).GetBand(0)->SetFreq(5000, true);
    Out(1).GetBand(0)->SetFreq(8000, true);
    Link({0, 1});
    page->RefreshPage();
    container->activateWindow();
    g_bDeviceOnline = 1;

    Click(kFirstLowShelf);
    EXPECT_EQ(Out(0).GetBand(0)->GetType(), 1);
    EXPECT_EQ(Out(0).GetBand(0)->GetFreq(), 2000);
    EXPECT_EQ(Ctrl<CNumEdit>(kBandFreqEdit)->PeekValue(), 2000);
    EXPECT_TRUE(Ctrl<CBitButton>(kFirstLowShelf)->GetCheck());
    EXPECT_FALSE(Ctrl<CBitButton>(kFirstPeak)->GetCheck());
    EXPECT_TRUE(Shown(kShelfSlopeFirst));
    EXPECT_FALSE(Shown(kBandQEdit));
    EXPECT_EQ(Out(1).GetBand(0)->GetType(), 1);
    EXPECT_EQ(Out(1).GetBand(0)->GetFreq(), 2000);
    EXPECT_EQ(Out(1).GetBand(0)->GetChangeStamp(), 1);
    // The shelf click also makes the graph select output 0's first band.
    EXPECT_EQ(page->Graph()->m_pSelFilter, Out(0).GetBand(0));

    // The shelf slope goes to the group too.
    Choose(kShelfSlopeFirst, 1);
    EXPECT_EQ(Out(0).GetBand(0)->GetSlopeByte(), 1);
    EXPECT_EQ(Out(1).GetBand(0)->GetSlopeByte(), 1);

    // Going back to peak hides the shelf slope list again and shows the Q field, filled from the
    // band's bandwidth index.
    Click(kFirstPeak);
    EXPECT_EQ(Out(0).GetBand(0)->GetType(), 0);
    EXPECT_FALSE(Shown(kShelfSlopeFirst));
    EXPECT_TRUE(Shown(kBandQEdit));
    EXPECT_EQ(Ctrl<CNumEdit>(kBandQEdit)->PeekValue(), Out(0).GetBand(0)->GetBandwidthIndex());
}

TEST_F(OutputCrossoverEditTest, LastBandHighShelfOnAGroupAndBackKeepsTheSlopes)
{
    // Output 0 has ten bands, so its last band is index 9; output 4's last band is index 7, with
    // its own shelf list id. The Q edit id is offset by the band index.
    struct Case {
        int output;
        int lastBand;
        int list;
        int qEdit;
    };
    for (const Case c : {Case{0, 9, kShelfSlopeLast, kBandQEdit + 9}, Case{4, 7, kShelfSlopeBand8, kBandQEdit + 7}}) {
        SCOPED_TRACE(c.output);
        const int partner = c.output + 1;
        for (const int o : {c.output, partner})
            Out(o).GetBand(c.lastBand)->SetFreq(500, true);
        // The partner's slope is set unstamped so the test can show that neither type change
        // overwrites it.
        Out(partner).GetBand(c.lastBand)->SetSlope(1, false);
        Link({c.output, partner});
        Select(c.output);
        page->RefreshPage();

        Click(kLastHighShelf);
        for (const int o : {c.output, partner}) {
            EXPECT_EQ(Out(o).GetBand(c.lastBand)->GetType(), 2) << o;
            // Both outputs started at 500 and end at 2000 or more, while the field shows exactly
            // 2000.
            EXPECT_GE(Out(o).GetBand(c.lastBand)->GetFreq(), 2000) << o;
        }
        EXPECT_EQ(Out(partner).GetBand(c.lastBand)->GetSlopeByte(), 1);
        EXPECT_TRUE(Shown(c.list));
        EXPECT_FALSE(Shown(c.qEdit));
        EXPECT_EQ(Ctrl<CNumEdit>(kBandFreqEdit + c.lastBand)->PeekValue(), 2000);

        Click(kLastPeak);
        for (const int o : {c.output, partner})
            EXPECT_EQ(Out(o).GetBand(c.lastBand)->GetType(), 0) << o;
        EXPECT_EQ(Out(partner).GetBand(c.lastBand)->GetSlopeByte(), 1);
        EXPECT_FALSE(Shown(c.list));
        EXPECT_TRUE(Shown(c.qEdit));
        // Each output is put back in a group of its own index, so the second case starts with no
        // links left over from the first.
        for (std::size_t o = 0; o < kOutputCount; ++o)
            g_linkGroup[o] = static_cast<int>(o);
    }
}

TEST_F(OutputCrossoverEditTest, PeakOnAPeakDoesNothingAtAll)
{
    Link({0, 1});
    page->RefreshPage();
    g_bDeviceOnline = 1;
    // The selection is cleared first, so a redraw that selects a band would show up here.
    page->Graph()->m_pSelFilter = nullptr;
    for (const int id : {kFirstPeak, kLastPeak}) {
        Click(id);
        EXPECT_EQ(page->Graph()->m_pSelFilter, nullptr) << "no redraw selects the band";
        for (const int o : {0, 1})
            for (const int b : {0, 9})
                EXPECT_EQ(Out(o).GetBand(b)->GetChangeStamp(), 0);
    }
}

// EQ mode 1 is the graphic mode. After a shelf and back to peak, neither the Q nor the frequency
// field may appear.
TEST_F(OutputCrossoverEditTest, TypeButtonsInGraphicModeShowNoQField)
{
    Out(0).SetEqMode(1);
    page->RefreshPage();
    Click(kFirstLowShelf);
    Click(kFirstPeak);
    EXPECT_FALSE(Shown(kBandQEdit)) << "GEQ has no Q fields";
    EXPECT_FALSE(Shown(kBandFreqEdit));
}

} // namespace
