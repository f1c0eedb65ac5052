// EQ band editing on the input page: the band rules, the three channel-wide
// questions and the graph's notices, on the real records.
#include "InputPageFixture.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/Filter.h"
#include "model/Music_InData.h"
#include "pages/graph/FStatic.h"
#include "support/ModalScript.h"

#include <QCursor>
#include <functional>

namespace {

// Band used by every rule below; each accessor adds it to a per-row base id, so here the lamp is
// 3903, the gain spin 3803, the gain edit 3653 and the fader 3853.
constexpr int kBand = 3;

class InputBands : public InputPageFixture {
public:
    // Returns a reference into the root record itself, so the rules read back exactly what the
    // page handlers wrote.
    CMusic_InData& Channel(int ch = 0) { return *rootRecord->GetMusicInData(ch); }
    CFilter& Band(int b = kBand, int ch = 0) { return *Channel(ch).GetBand(b); }
    // The band's own bypass button; in the rules below bitmap set 1 goes with a bypassed band and
    // 0 with an active one.
    CXPButton* Lamp(int b = kBand) const { return Ctrl<CXPButton>(3900 + b); }
    CNumSpin* GainSpin(int b = kBand) const { return Ctrl<CNumSpin>(3800 + b); }
    CNumEdit* GainEdit(int b = kBand) const { return Ctrl<CNumEdit>(3650 + b); }
    CBitmapSlider* Fader(int b = kBand) const { return Ctrl<CBitmapSlider>(3850 + b); }
    // The group bypass button. On a fresh page every band sits at 0 dB, so it starts checked.
    bool BypassAllChecked() const { return Ctrl(3950)->GetCheck(); }

    // Band kBand at +6.0 dB, the others at 0 dB (bypassed), page reloaded.
    void OneActiveBand()
    {
        // 260 is +6.0 dB against 200 for 0.0 dB (see the first rule), so 60 codes span 6 dB.
        Band().SetGainCode(260);
        // The record was changed directly, so the widgets only show the new code after a reload;
        // the rules compare widget values.
        page->LoadFromRecord();
        // Drops the calls made by the reload, so rules that expect an empty call list see only
        // their own calls.
        view.Clear();
    }
};

// The name feeds SCOPED_TRACE; the script passed to act answers the message boxes the handlers
// raise.
struct BandRule {
    const char* name;
    std::function<void(InputBands&, ModalScript&)> act;
};

// Each rule arranges, acts and checks in one function, on a fresh page.
TEST_F(InputBands, Rules)
{
    const BandRule rules[] = {
        {"ZeroDbBypasses",
         [](InputBands& t, ModalScript&) {
             t.OneActiveBand();
             // 200 is the 0 dB code. Reaching it bypasses the band, and since it was the only
             // active band the group button comes out checked too.
             t.GainSpin()->SetPos(200);
             t.page->OnBandGainChanged(kBand);
             EXPECT_TRUE(t.Band().IsBypassed());
             EXPECT_EQ(t.Lamp()->GetBitmapSet(), 1);
             EXPECT_EQ(t.GainEdit()->text(), "0.0");
             EXPECT_TRUE(t.BypassAllChecked());
         }},
        {"FaderToTheMiddleBypasses",
         [](InputBands& t, ModalScript&) {
             t.OneActiveBand();
             // The fader's middle position is the same 200 code, so it bypasses the band the same
             // way the spin does.
             t.Fader()->SetValue(200);
             t.page->OnBandFaderChanged(kBand, true);
             EXPECT_TRUE(t.Band().IsBypassed());
             EXPECT_EQ(t.Lamp()->GetBitmapSet(), 1);
         }},
        {"ByCannotActivateAZeroDbBand",
         [](InputBands& t, ModalScript&) {
             // On a fresh page the band is at 0 dB. Its bypass button cannot make it active: it
             // stays bypassed and the stored code stays 200.
             t.page->OnBandBypass(kBand);
             EXPECT_TRUE(t.Band().IsBypassed());
             EXPECT_EQ(t.Lamp()->GetBitmapSet(), 1);
             EXPECT_EQ(t.GainSpin()->StoredPos(), 200);
         }},
        {"ByOnAGroupBypassedBandActivatesItAndUnchecksBypassAll",
         [](InputBands& t, ModalScript& boxes) {
             t.OneActiveBand();
             // Answers are queued before the question is asked and are used in queue order.
             boxes.ThenBox(IDYES);
             t.page->OnBypassAll();
             ASSERT_TRUE(t.BypassAllChecked());
             ASSERT_EQ(t.Lamp()->GetBitmapSet(), 1);
             // After a group bypass, the band's own button brings back the stored 260 and unchecks
             // the group button.
             t.page->OnBandBypass(kBand);
             EXPECT_FALSE(t.Band().IsBypassed());
             EXPECT_EQ(t.Lamp()->GetBitmapSet(), 0);
             EXPECT_EQ(t.GainSpin()->StoredPos(), 260);
             EXPECT_FALSE(t.BypassAllChecked());
         }},
        {"BypassAllYesSendsTheWholeBlock",
         [](InputBands& t, ModalScript& boxes) {
             t.OneActiveBand();
             boxes.ThenBox(IDYES);
             t.page->OnBypassAll();
             // Exactly one question, in English, since the fixture resets the language flag to 0.
             EXPECT_EQ(boxes.BoxTexts(), std::vector<QString>{"Whether ByPass All EQ?"});
             EXPECT_EQ(boxes.Runs()[0].code, CMessageBox::kCodePromptEnglish);
             // The whole music block goes out in one view call rather than as per-band writes.
             EXPECT_EQ(t.view.Calls(), (std::vector<FakeViewOperations::Call>{{"SendMusicBlockMuted", 0, 0}}));
             EXPECT_TRUE(t.Band().IsBypassed());
             EXPECT_EQ(t.Band().GetChangeStamp(), 0) << "the group bypass stamps nothing";
             // And back: restore.
             boxes.ThenBox(IDYES);
             // A second press asks the restore question and brings back the stored gain.
             t.page->OnBypassAll();
             EXPECT_EQ(boxes.BoxTexts().back(), "Whether Restore All EQ?");
             EXPECT_FALSE(t.Band().IsBypassed());
             EXPECT_EQ(t.GainSpin()->StoredPos(), 260);
             EXPECT_FALSE(t.BypassAllChecked());
         }},
        {"NoLeavesEverything",
         [](InputBands& t, ModalScript& boxes) {
             t.OneActiveBand();
             // Declining leaves the band, the button and the view untouched.
             boxes.ThenBox(IDNO);
             t.page->OnBypassAll();
             EXPECT_FALSE(t.Band().IsBypassed());
             EXPECT_FALSE(t.BypassAllChecked());
             EXPECT_TRUE(t.view.Calls().empty());
         }},
        {"RestoreWithEveryBandOwnBypassedAsksAndSendsNothing",
         [](InputBands& t, ModalScript&) {
             // Nothing is queued for the script here; with every band bypassed on its own, the
             // button stays checked and nothing is sent.
             ASSERT_TRUE(t.BypassAllChecked());
             t.page->OnBypassAll();
             EXPECT_TRUE(t.BypassAllChecked());
             EXPECT_TRUE(t.view.Calls().empty());
         }},
        {"ResetAsksThenResetsTheChannel",
         [](InputBands& t, ModalScript& boxes) {
             // The first reset is declined and the second accepted, so only the second may reach
             // the view.
             boxes.ThenBox(IDNO).ThenBox(IDYES);
             t.page->OnResetEq();
             EXPECT_TRUE(t.view.Calls().empty());
             t.page->OnResetEq();
             EXPECT_EQ(boxes.BoxTexts().back(), "Whether the reset All EQ?");
             EXPECT_EQ(t.view.Calls(), (std::vector<FakeViewOperations::Call>{{"ResetInputEQ", 0, 0}}));
         }},
        {"EqModeAsksThenStampsTheModeAndResets",
         [](InputBands& t, ModalScript& boxes) {
             // Online, so the accepted toggle sets the channel's main change mark checked below.
             g_bDeviceOnline = 1;
             // The start mode is read rather than assumed, so the rule holds from either mode; 1 -
             // mode flips 0 to 1 and 1 to 0.
             const int mode = t.Channel().GetEqMode();
             boxes.ThenBox(IDNO).ThenBox(IDYES);
             t.page->OnEqModeToggle();
             EXPECT_EQ(t.Channel().GetEqMode(), mode);
             EXPECT_TRUE(t.view.Calls().empty());
             t.page->OnEqModeToggle();
             EXPECT_EQ(t.Channel().GetEqMode(), 1 - mode);
             EXPECT_EQ(t.page->EqMode(), 1 - mode);
             // Button 3940 ends up checked exactly when the rule started in mode 0.
             EXPECT_EQ(t.Ctrl(3940)->GetCheck(), mode == 0);
             EXPECT_TRUE(t.Channel().IsMainChanged());
             EXPECT_EQ(t.view.Calls(), (std::vector<FakeViewOperations::Call>{{"ResetInputEQ", 0, 0}}));
             EXPECT_EQ(boxes.BoxTexts()[0], mode == 0 ? "Whether the PEQ Mode convert to GEQ Mode?"
                                                      : "Whether the GEQ Mode convert to PEQ Mode?");
         }},
        {"GraphNoticeForAnotherChannelIsIgnored",
         [](InputBands& t, ModalScript&) {
             // The page shows channel 0. A notice for channel 1 must not refresh the band's
             // frequency edit (3550 + band); the same notice for channel 0 must.
             t.Band(kBand, 1).SetFreq(1000, true);
             t.page->OnGraphPointChanged(kBand, 1);
             EXPECT_NE(t.Ctrl<CNumEdit>(3550 + kBand)->PeekValue(), 1000);
             t.Band(kBand, 0).SetFreq(1000, true);
             t.page->OnGraphPointChanged(kBand, 0);
             EXPECT_EQ(t.Ctrl<CNumEdit>(3550 + kBand)->PeekValue(), 1000);
             EXPECT_EQ(t.page->MarkedEdit(), t.GainEdit());
         }},
        {"UnchangedFaderCodeStampsNothing",
         [](InputBands& t, ModalScript&) {
             t.OneActiveBand();
             // Online, with all marks cleared, so any stamp below comes from this rule alone.
             g_bDeviceOnline = 1;
             t.rootRecord->ResetChangeMarks(0);
             // The fader still holds 260, the record's code, so the notice stamps nothing.
             t.page->OnBandFaderChanged(kBand, false);
             EXPECT_EQ(t.Band().GetChangeStamp(), 0);
             // 250 differs from the record's code: one stamp, and the gain spin follows to 250.
             t.Fader()->SetValue(250);
             t.page->OnBandFaderChanged(kBand, false);
             EXPECT_EQ(t.Band().GetChangeStamp(), 1);
             EXPECT_EQ(t.GainSpin()->StoredPos(), 250);
         }},
        {"OfflineEditsStampNothing",
         [](InputBands& t, ModalScript&) {
             t.OneActiveBand();
             // 3700 + band is the band's frequency spin. Offline, the record takes 440 but the
             // band gets no stamp.
             t.Ctrl<CNumSpin>(3700 + kBand)->SetPos(440);
             t.page->OnBandFreqChanged(kBand);
             EXPECT_EQ(t.Band().GetFreq(), 440);
             EXPECT_EQ(t.Band().GetChangeStamp(), 0);
         }},
    };
    // Each rule gets a new page and globals, and its own script, so queued answers and edits from
    // one rule never reach the next.
    for (const BandRule& rule : rules) {
        SCOPED_TRACE(rule.name);
        // gtest already ran SetUp once for this test, so the first pass discards that page before
        // building its own.
        TearDown();
        SetUp();
        ModalScript boxes;
        rule.act(*this, boxes);
    }
}

TEST_F(InputBands, AReportDuringAQuestionDoesNotRedirectIt)
{
    // Each case is a page handler that raises a question, and the call it should make once the
    // question is answered.
    struct Case {
        const char* name;
        void (CInPutDlg::*action)();
        FakeViewOperations::Call expected;
    };
    const Case cases[] = {
        {"reset", &CInPutDlg::OnResetEq, {"ResetInputEQ", 0, 0}},
        {"bypass all", &CInPutDlg::OnBypassAll, {"SendMusicBlockMuted", 0, 0}},
        {"EQ mode", &CInPutDlg::OnEqModeToggle, {"ResetInputEQ", 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OneActiveBand();
        ModalScript boxes;
        // While the box is open, the device reports channel 3; only then is the box confirmed.
        boxes.Then([this](QDialog& box) {
            page->OnDeviceChannelChanged(0, 3);
            static_cast<CMessageBox&>(box).OnOK();
        });
        (page.get()->*c.action)();
        // The report itself still takes effect.
        EXPECT_EQ(g_nCurInput, 3);
        ASSERT_FALSE(view.Calls().empty());
        // The answered question still makes the same call it would make with no report in between.
        EXPECT_EQ(view.Calls().back(), c.expected);
    }
}

TEST_F(InputBands, KeysMoveBetweenTheBandsAndKeepThePointerOffTheGraph)
{
    // Mode 0 is PEQ (see the mode question texts), so the parametric rows are shown.
    rootRecord->GetMusicInData(0)->SetEqMode(0);
    page->LoadFromRecord();
    // Without an active window, focusWidget would not report the moved focus.
    QApplication::setActiveWindow(&container);
    auto focusedId = [] { return GetCtrlId(QApplication::focusWidget()); };
    // Parametric EQ.
    page->OnEditCommit(3664);
    EXPECT_EQ(focusedId(), 3550);
    page->OnEditCommit(3550);
    EXPECT_EQ(focusedId(), 3600);
    // Right arrow on the last edit of a row wraps to that row's first edit, and left arrow wraps
    // back.
    page->OnFocusNextEdit(3614, VK_RIGHT);
    EXPECT_EQ(focusedId(), 3600);
    page->OnFocusNextEdit(3600, VK_LEFT);
    EXPECT_EQ(focusedId(), 3614);
    // Focus on column 14 lights that column's label, 3514.
    EXPECT_EQ(page->LitLabel(), Ctrl<CFontStatic>(3514));

    CFStatic* graph = page->Graph();
    // From the graph's centre, Tab off gain edit 3650 moves the pointer to the graph's bottom-left
    // corner in global coordinates.
    QCursor::setPos(graph->mapToGlobal(graph->rect().center()));
    page->OnFocusNextEdit(3650, VK_TAB);
    EXPECT_EQ(QCursor::pos(), graph->mapToGlobal(QPoint(0, graph->height())));
}

} // namespace
