// The output page's edits: roles and the output map, the map lock and the
// left/right link, delays and their linked steps, the master level, the
// low-gain panel, the keyboard ring and Enter, and the link question.
#include "OutputEditFixture.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ButtonRadio.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SliderDlg.h"
#include "controls/SpinBtn.h"
#include "controls/TransparentStatic.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "pages/graph/FStatic.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/LowGain.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "presets/LoadSaveDlg.h"
#include "presets/ReMap_Dlg.h"
#include "res/Artwork.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QPushButton>

using namespace outputtest;
using namespace outputpage;

namespace {

// A view that is a window too, so the page can post to it.
class WindowView : public QWidget, public MessageHandler, public FakeViewOperations {
public:
    // Every message the page sends to this window, in arrival order; the mixer-button test
    // compares it with the single post it expects.
    std::vector<Posted> posted;
    // Records each message instead of acting on it and answers 0, so a test can see exactly what
    // the page posted to its view.
    LRESULT OnWindowMessage(unsigned msg, WPARAM w, LPARAM l) override
    {
        posted.push_back({msg, w, l});
        return 0;
    }

protected:
    // Window messages go to OnWindowMessage first; any other event falls through to QWidget, so
    // ordinary widget handling still works.
    bool event(QEvent* e) override { return DispatchWindowMessage(e, *this) || QWidget::event(e); }
};

// Each test starts on a page opened over a WindowView with the output map locked, the left/right
// link off, delays shown in centimetres and the speaker groups rebuilt. Tests that assign roles
// clear g_bOutputMapLock and call ApplyOutputMapLock themselves.
class OutputEditsTest : public OutputPageFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        // These globals are set before OpenPage, so the page reads them while it is built.
        g_bOutputMapLock = 1;
        g_bLinkLR = 0;
        g_delayUnit = DELAY_UNIT_CM;
        g_speakerGroups.Build();
        OpenPage(wview);
    }

    // isVisibleTo(page) answers whether the control would show with the page, so the result does
    // not depend on the page window being on screen.
    bool Shown(int id) const { return Ctrl(id)->isVisibleTo(page); }

    void Send(unsigned msg, WPARAM w = 0, LPARAM l = 0)
    {
        // Flush runs after every send, before the test checks anything.
        SendMessage(page, msg, w, l);
        Flush();
    }
    // A bare WM_COMMAND carries only the control id, as a click would, with no notification code
    // and no lParam.
    void Command(int id) { Send(WM_COMMAND, static_cast<WPARAM>(id)); }
    // The output index travels in WPARAM and the role in LPARAM.
    void Assign(int output, int role) { Send(WM_ASSIGN_ROLE, static_cast<WPARAM>(output), role); }

    int CountCalls(const std::string& name) const { return wview.Count(name); }

    WindowView wview;
};

// ---- roles and the output map ------------------------------------------------------------

TEST_F(OutputEditsTest, AssigningATweeterRoleMovesButtonAndDelayPairAndDropsEveryDelayLink)
{
    // Every test here that assigns roles first clears the lock and applies it, so the page takes
    // up the flag before the assignment.
    g_bOutputMapLock = 0;
    page->ApplyOutputMapLock();
    // Only what the assignment causes is left in the recorded calls, which the last check compares
    // exactly.
    wview.Clear();
    // The rear-left group is linked beforehand so the loop below shows that the assignment drops a
    // link it did not touch directly.
    g_speakerGroups.m_rearLeft.state = kGroupLinked; // a link that must not survive
    Assign(0, ROLE_FL_TWEETER);
    EXPECT_EQ(OutputRole(0), ROLE_FL_TWEETER);
    EXPECT_EQ(g_sysOutputRoles[0], ROLE_FL_TWEETER);
    // Output 0's full-range button (4608, see the next test) hides and the tweeter button 4605
    // shows in its place, checked because output 0 is current.
    EXPECT_FALSE(Shown(4608));
    EXPECT_TRUE(Shown(4605));
    EXPECT_TRUE(Ctrl<CBtnPng>(4605)->GetCheck()) << "output 0 is current";
    // Output 0's placed delay edit is now pair 0's edit; pair 1's edit hides with the old button.
    EXPECT_EQ(GetCtrlId(page->PlacedUI(0).edit), kDelayEdit + 0);
    EXPECT_TRUE(Shown(kDelayEdit + 0));
    EXPECT_FALSE(Shown(kDelayEdit + 1));
    for (const SpeakerGroup* group : std::initializer_list<const SpeakerGroup*>{&g_speakerGroups.m_frontLeft, &g_speakerGroups.m_rearLeft, &g_speakerGroups.m_centre})
        EXPECT_NE(group->state, kGroupLinked);
    // No delay edit may show its spin button, the mark of a linked delay, once the links are
    // dropped.
    for (int k = 0; k < kDelayPairs; ++k) {
        CSpinBtn* mark = Ctrl<CNumEdit>(kDelayEdit + k)->SpinButton();
        EXPECT_TRUE(mark == nullptr || !mark->isVisibleTo(page)) << k;
    }
    // One SendOutputRoles call with arguments 0 and 0, and nothing else, reaches the view.
    EXPECT_EQ(wview.Calls(), (std::vector<FakeViewOperations::Call>{{"SendOutputRoles", 0, 0}}));
}

TEST_F(OutputEditsTest, RoleButtonSelectsItsOutputUnlessAlreadyCurrent)
{
    // Clicking the current output's own button leaves the current output where it was.
    Command(4608); // output 0's button, current already
    EXPECT_EQ(g_nCurOutput, 0);
    // A button of another output makes that output current and moves the check from 4608 to 4614.
    Command(4614); // FR-Full on output 1
    EXPECT_EQ(g_nCurOutput, 1);
    EXPECT_TRUE(Ctrl<CBtnPng>(4614)->GetCheck());
    EXPECT_FALSE(Ctrl<CBtnPng>(4608)->GetCheck());
}

TEST_F(OutputEditsTest, EmptiedMapUnlocksAndSendsThenALockIsRefused)
{
    // The script answers the modals in order: first the remap dialog, whose OK is clicked, then a
    // message box answered with IDOK.
    ModalScript script;
    script.Then([](QDialog& d) { static_cast<CReMap_Dlg&>(d).OkButton()->click(); });
    script.ThenBox(IDOK);
    Command(kEditMap);
    // After the remap every one of the kStrips outputs has no role, both on the page and in
    // g_sysOutputRoles.
    for (int o = 0; o < kStrips; ++o) {
        EXPECT_EQ(OutputRole(o), ROLE_NONE) << o;
        EXPECT_EQ(g_sysOutputRoles[static_cast<std::size_t>(o)], ROLE_NONE) << o;
    }
    // An emptied map is unlocked and its roles are sent exactly once.
    EXPECT_EQ(g_bOutputMapLock, 0);
    EXPECT_FALSE(Ctrl<CBitButton>(kMapLock)->GetCheck());
    EXPECT_EQ(CountCalls("SendOutputRoles"), 1);
    // The single box seen comes from this lock attempt, not from the remap; the lock stays off.
    Command(kMapLock);
    ASSERT_EQ(script.BoxTexts().size(), 1U);
    EXPECT_EQ(script.BoxTexts()[0], QStringLiteral("All output map is empty, the output map could not be locked."));
    EXPECT_EQ(g_bOutputMapLock, 0);
}

TEST_F(OutputEditsTest, DefaultAndCancelInTheResetQuestion)
{
    Assign(0, ROLE_FL_TWEETER);
    wview.Clear();
    {
        ModalScript script;
        // Rejecting the dialog keeps the tweeter on output 0 and sends no roles.
        script.Then([](QDialog& d) { d.reject(); });
        Command(kEditMap);
    }
    EXPECT_EQ(OutputRole(0), ROLE_FL_TWEETER);
    EXPECT_EQ(CountCalls("SendOutputRoles"), 0);
    ModalScript script;
    // The default button puts output 0 back to FL-Full, sends the roles with arguments 0 and 1,
    // then refreshes the page.
    script.Then([](QDialog& d) { static_cast<CReMap_Dlg&>(d).DefaultButton()->click(); });
    Command(kEditMap);
    EXPECT_EQ(OutputRole(0), ROLE_FL_FULL);
    EXPECT_TRUE(Shown(4608));
    EXPECT_EQ(wview.Calls(), (std::vector<FakeViewOperations::Call>{{"SendOutputRoles", 0, 1}, {"RefreshOutputPage"}}))
        << "sent, then unlocked";
}

TEST_F(OutputEditsTest, MapFileRolesOutsideTheTableCountAsNone)
{
    // Role 30 is outside the role table; the restore reads it as no role while output 0 keeps its
    // default FL-Full, and a restore leaves the map unlocked.
    g_sysOutputRoles[2] = 30;
    Command(kRestoreMap);
    EXPECT_EQ(OutputRole(2), ROLE_NONE);
    EXPECT_EQ(OutputRole(0), ROLE_FL_FULL);
    EXPECT_EQ(g_bOutputMapLock, 0);
    // With the view's read answering 0, a second restore sends no roles.
    wview.readOutputMapResult = 0;
    wview.Clear();
    Command(kRestoreMap);
    EXPECT_EQ(CountCalls("SendOutputRoles"), 0);
}

TEST_F(OutputEditsTest, DefaultMapOfTheViewSendsNothingAndKeepsTheLock)
{
    // The lock is still on here; loading the view's default map returns output 3 to RR-Full, keeps
    // the lock and sends nothing.
    Assign(3, ROLE_NONE);
    wview.Clear();
    page->LoadDefaultOutputMap();
    EXPECT_EQ(OutputRole(3), ROLE_RR_FULL);
    EXPECT_EQ(g_bOutputMapLock, 1);
    EXPECT_EQ(CountCalls("SendOutputRoles"), 0);
}

TEST_F(OutputEditsTest, LeftRightLinkLocksTheMapAndUnlockingDropsIt)
{
    // The map starts unlocked; the script picks right-to-left in the link dialog, clicks OK, then
    // answers the following box with IDYES.
    ModalScript script;
    g_bOutputMapLock = 0;
    page->ApplyOutputMapLock();
    script.Then([](QDialog& d) {
        auto& dlg = static_cast<CAll_Link_Dlg&>(d);
        dlg.RightToLeft()->click();
        dlg.OkButton()->click();
    });
    script.ThenBox(IDYES);
    // Linking locks the map, checks the link button and calls ApplyLinkPairs once, as the view's
    // second call, with 1 for right-to-left.
    Send(WM_LINK_LR);
    EXPECT_EQ(g_bOutputMapLock, 1);
    EXPECT_EQ(g_bLinkLR.load(), 1);
    EXPECT_TRUE(Ctrl<CBitButton>(kLinkLR)->GetCheck());
    EXPECT_EQ(CountCalls("ApplyLinkPairs"), 1);
    EXPECT_EQ(wview.Calls()[1], (FakeViewOperations::Call{"ApplyLinkPairs", 1}));
    // Clicking the lock now unlocks the map; RefreshOutputPage has then run twice, once when
    // linking locked it and once for this unlock.
    Command(kMapLock);
    EXPECT_EQ(g_bOutputMapLock, 0);
    EXPECT_EQ(CountCalls("RefreshOutputPage"), 2) << "one from the lock, one from the unlock";
}

TEST_F(OutputEditsTest, LinkCancelledOrWithOnlyTheSubwooferPairChangesNothing)
{
    {
        // Cancelling the link dialog turns on no link and applies no pairs.
        ModalScript script;
        script.Then([](QDialog& d) { static_cast<CAll_Link_Dlg&>(d).CancelButton()->click(); });
        Send(WM_LINK_LR);
    }
    EXPECT_EQ(g_bLinkLR.load(), 0);
    EXPECT_EQ(CountCalls("ApplyLinkPairs"), 0);
    g_bOutputMapLock = 0;
    page->ApplyOutputMapLock();
    // Role 0 on outputs 0, 1, 2, 3 and 5, then SUB_L on output 4 and SUB_R on output 5, so the
    // subwoofer pair is the only left/right pair left.
    for (const auto& [o, r] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {4, int{ROLE_SUB_L}}, {5, int{ROLE_SUB_R}}})
        Assign(o, r);
    wview.Clear();
    ModalScript script;
    // Only a box is scripted: the page refuses with this message before the link dialog, and the
    // link, the lock and the view stay untouched.
    script.ThenBox(IDOK);
    Send(WM_LINK_LR);
    ASSERT_EQ(script.BoxTexts().size(), 1U);
    EXPECT_EQ(script.BoxTexts()[0], QStringLiteral("No link L&R output !"));
    EXPECT_EQ(g_bLinkLR.load(), 0);
    EXPECT_EQ(g_bOutputMapLock, 0);
    EXPECT_TRUE(wview.Calls().empty());
}

TEST_F(OutputEditsTest, PasteAndPolarity)
{
    // The two paste parameters reach CopyOutputChannel unchanged, as 1 and 3.
    Send(WM_PASTE_CHANNEL, 1, 3);
    EXPECT_EQ(wview.Calls(), (std::vector<FakeViewOperations::Call>{{"CopyOutputChannel", 1, 3}}));
    // Each polarity click flips the current output's polarity, 0 to 1 and back, and the button's
    // check follows it.
    Command(kPolarity);
    EXPECT_EQ(Out(0).GetPolarity(), 1);
    EXPECT_TRUE(Ctrl<CBitButton>(kPolarity)->GetCheck());
    Command(kPolarity);
    EXPECT_EQ(Out(0).GetPolarity(), 0);
}

// ---- delays -------------------------------------------------------------------------------

class DelayEditsTest : public OutputEditsTest {
protected:
    // Output 0 FL-Tweeter, output 1 FL-Woofer: one linked front-left group.
    void LinkFrontLeft()
    {
        // The map is unlocked so the tweeter and woofer roles can be placed on outputs 0 and 1;
        // whichever of the buttons 6800 to 6803 shows is clicked, and the front-left group must
        // end up linked.
        g_bOutputMapLock = 0;
        page->ApplyOutputMapLock();
        Assign(0, ROLE_FL_TWEETER);
        Assign(1, ROLE_FL_WOOFER);
        for (int id = 6800; id <= 6803; ++id)
            if (Shown(id))
                Command(id);
        ASSERT_EQ(g_speakerGroups.m_frontLeft.state, kGroupLinked);
    }
    void SetDelay(int output, int value)
    {
        // The record and the spin are set together so the page and the data agree without sending
        // a message.
        Out(output).SetDelay(static_cast<std::int16_t>(value));
        page->PlacedUI(output).spin->SetPos(value);
    }
    // The edit's text is read as a number in whatever delay unit is current.
    double ShownValue(int output) { return page->PlacedUI(output).edit->text().toDouble(); }
};

TEST_F(DelayEditsTest, LinkedStepMovesEachMemberByItsOwnUnit)
{
    LinkFrontLeft();
    struct Case {
        int unit;
        int start;
        // expectedSamples is compared with the record when it is 0 or more; -1 switches the check
        // to the shown value.
        int expectedSamples; // -1: the next whole unit
    };
    // In ms, 40 samples step to 41. In cm and inch, the shown value grows by exactly one unit,
    // whatever the sample count. In ms, a step from 259 leaves 259.
    for (const Case c : {Case{DELAY_UNIT_MS, 40, 41}, Case{DELAY_UNIT_CM, 40, -1}, Case{DELAY_UNIT_INCH, 40, -1},
             Case{DELAY_UNIT_MS, 259, 259}}) {
        SCOPED_TRACE(c.unit);
        page->SetDelayUnit(c.unit);
        SetDelay(1, c.start);
        const double before = ShownValue(1);
        // The step comes on pair 0's spin, the tweeter's, with 1 in LPARAM; the woofer on output 1
        // is checked because the link must carry the step over to it.
        Send(WM_DELAY_STEP, kDelaySpin + 0, 1);
        if (c.expectedSamples >= 0)
            EXPECT_EQ(Out(1).GetDelay(), c.expectedSamples);
        else
            EXPECT_EQ(ShownValue(1), before + 1);
        // After each step the woofer's spin shows the record's sample count.
        EXPECT_EQ(page->PlacedUI(1).spin->GetPos(), Out(1).GetDelay());
    }
}

TEST_F(DelayEditsTest, FullRangeRoleStepsAlone)
{
    SetDelay(1, 20);
    // Pair 1 serves output 0 (see the panel test below); a step there must move no other output,
    // so output 1 keeps 20 and the rest stay 0.
    Send(WM_DELAY_STEP, kDelaySpin + 1, 1);
    for (int o = 1; o < kStrips; ++o)
        EXPECT_EQ(Out(o).GetDelay(), o == 1 ? 20 : 0) << o;
}

TEST_F(DelayEditsTest, UnitsKeepTheSampleCounts)
{
    SetDelay(0, 259);
    SetDelay(1, 48);
    page->SetDelayUnit(DELAY_UNIT_MS);
    // At 48 samples to the millisecond, 259 samples show as 259 / 48 = 5.396 ms and 48 samples as
    // 1.000 ms.
    EXPECT_EQ(page->PlacedUI(0).edit->text(), QStringLiteral("5.396"));
    EXPECT_EQ(page->PlacedUI(1).edit->text(), QStringLiteral("1.000"));
    page->SetDelayUnit(DELAY_UNIT_CM);
    // In centimetres the same 48 samples show as 35.
    EXPECT_EQ(page->PlacedUI(1).edit->text(), QStringLiteral("35"));
    // Changing the unit only changes the text; the record keeps 259 samples.
    EXPECT_EQ(Out(0).GetDelay(), 259);
}

TEST_F(DelayEditsTest, FieldAndPanelsReachTheOutputTheirPairServes)
{
    // Panel 1 drives pair 1: FL-Full on output 0 by default.
    Send(WM_SLIDERDLG_CHANGED, 1, 100);
    // WPARAM names the panel (1 here) and LPARAM the value, which goes to output 0, the output
    // pair 1 serves.
    EXPECT_EQ(Out(0).GetDelay(), 100);
    // A field's value goes to its output and to the panel that follows it.
    page->PlacedUI(1).spin->SetPos(77);
    // Pair 4's edit serves output 1; its command takes the spin's 77 into the record.
    Command(kDelayEdit + 4);
    EXPECT_EQ(Out(1).GetDelay(), 77);
    // The fourth panel in child order follows the field and shows 77 too.
    auto* panel4 = page->findChildren<CSliderDlg*>().at(3);
    EXPECT_EQ(panel4->GetPos(), 77);
    // Output 0 becomes a tweeter: pair 1 serves nobody, panel 1 changes nothing.
    g_bOutputMapLock = 0;
    page->ApplyOutputMapLock();
    // As a tweeter, output 0 drops out of pair 1: panel 1, panel 9 and the unplaced pair 2 edit
    // all leave its 100 in place.
    Assign(0, ROLE_FL_TWEETER);
    Send(WM_SLIDERDLG_CHANGED, 1, 5);
    Send(WM_SLIDERDLG_CHANGED, 9, 5);
    Command(kDelayEdit + 2); // never placed
    EXPECT_EQ(Out(0).GetDelay(), 100);
}

// ---- master level and the low-gain panel ----------------------------------------------------

TEST_F(OutputEditsTest, MasterSliderSwitchesTheMasterOnAndStepsStopAtTheEnds)
{
    // With the master off, moving the slider must switch it on.
    g_masterOn = 0;
    page->LoadMasterLevel();
    // Slider position 10 gives master level 30; the spin shows 10 and the view gets one
    // SetMasterPending(1).
    Ctrl<CBitmapSlider>(kMasterSlider)->SetPos(10);
    Send(WM_SLIDER_CHANGED, kMasterSlider);
    EXPECT_EQ(static_cast<int>(g_sysMasterLevel), 30);
    EXPECT_EQ(g_masterOn, 1);
    EXPECT_EQ(Ctrl<CNumSpin>(kMasterSpin)->GetPos(), 10);
    EXPECT_EQ(wview.Calls(), (std::vector<FakeViewOperations::Call>{{"SetMasterPending", 1}}));
    // At level 20 the down button and at 66 the up button change nothing and send nothing.
    for (const auto& [level, button] : {std::pair{20, kMasterDown}, {66, kMasterUp}}) {
        g_sysMasterLevel = static_cast<std::uint16_t>(level);
        page->LoadMasterLevel();
        wview.Clear();
        Command(button);
        EXPECT_EQ(static_cast<int>(g_sysMasterLevel), level);
        EXPECT_TRUE(wview.Calls().empty());
    }
    // One step down from 66 gives 65, and switching the master off keeps that level.
    Command(kMasterDown);
    EXPECT_EQ(static_cast<int>(g_sysMasterLevel), 65);
    Command(kMasterOn);
    EXPECT_EQ(g_masterOn, 0);
    EXPECT_EQ(static_cast<int>(g_sysMasterLevel), 65);
}

TEST_F(OutputEditsTest, SwapToTheLowGainPanelAndBackSendsNothingEvenBelowTheRange)
{
    // Level 10 is below the 20 where the down button stops, yet swapping the panels must not
    // correct it or send anything.
    g_sysMasterLevel = 10;
    g_masterOn = 0;
    page->LoadMasterLevel();
    // The low-gain panel takes the master slider's place while the master on button stays shown; a
    // second toggle puts the slider back.
    Command(kLowGainToggle);
    EXPECT_EQ(g_bLowGainShown, 1);
    EXPECT_TRUE(page->LowGainPanel()->isVisibleTo(page));
    EXPECT_FALSE(Shown(kMasterSlider));
    EXPECT_TRUE(Shown(kMasterOn));
    Command(kLowGainToggle);
    EXPECT_EQ(g_bLowGainShown, 0);
    EXPECT_FALSE(page->LowGainPanel()->isVisibleTo(page));
    EXPECT_TRUE(Shown(kMasterSlider));
    EXPECT_EQ(static_cast<int>(g_sysMasterLevel), 10);
    EXPECT_EQ(g_masterOn, 0);
    EXPECT_TRUE(wview.Calls().empty());
}

TEST_F(OutputEditsTest, LowGainPanelSetsOutputsFourAndFive)
{
    Out(4).SetLevel(500);
    Out(5).SetLevel(400);
    // Output 2 gets output 4's link group, so a level set on output 4 must reach it too.
    g_linkGroup[2] = g_linkGroup[4].load();
    // Output 5 is switched off to check that setting its level leaves it off.
    Out(5).SetEnabled(0);
    page->RefreshAll();
    CLOWGAIN* panel = page->LowGainPanel();
    panel->LevelSpin()->SetPos(450);
    // 450 from the spin reaches output 4, linked output 2, both strips' spins and the panel's own
    // fader.
    panel->OnLevelChanged();
    EXPECT_EQ(Out(4).GetLevel(), 450);
    EXPECT_EQ(Out(2).GetLevel(), 450) << "linked to output 4";
    EXPECT_EQ(page->Strip(2)->LevelSpin()->GetPos(), 450);
    EXPECT_EQ(page->Strip(4)->LevelSpin()->GetPos(), 450);
    EXPECT_EQ(panel->LevelFader()->GetPos(), 450);
    EXPECT_EQ(Out(5).IsEnabled(), 0) << "the panel does not switch a muted output on";
    // Up at the top and down at the bottom do nothing.
    for (const auto& [level, up] : {std::pair{600, true}, {0, false}}) {
        panel->ShowLevel(level);
        up ? panel->OnLevelUp() : panel->OnLevelDown();
        EXPECT_EQ(panel->LevelFader()->GetPos(), level);
    }
}

// ---- focus ring and Enter ------------------------------------------------------------------

// Focus cases name a strip's level edit as kStripLevel + output; a lit label
// is a band index 0..9, kNoLabel when none is lit.
constexpr int kStripLevel = 100000;
// kStripLevel is large enough to sit above every control id used here, so kStripLevel + output can
// stand for a strip's level edit in the tables.
constexpr int kNoLabel = -1;

class FocusTest : public OutputEditsTest {
protected:
    // The page state a focus case starts from: the current output, whether it shows the graphic EQ
    // and whether the data lock layout is on.
    struct Where {
        int output = 0;
        bool geq = false;
        bool lock = false;
    };

    // The page as the view leaves it: the output current, its EQ mode
    // shown, the lock layout in place and the roles placed anew.
    void Prepare(const Where& w)
    {
        // EQ mode and the lock flag are set before the output is selected and the page refreshed,
        // so the refresh lays out the fields for this state.
        Out(w.output).SetEqMode(w.geq ? 1 : 0);
        g_bLockOn = w.lock ? 1 : 0;
        page->ShowDataLockLayout(w.lock);
        page->OnSelectOutputChannel(w.output);
        page->RefreshAll();
        Flush();
    }

    // Encoded strip ids map to that strip's level edit; any other id is a plain control.
    QWidget* Field(int id) const { return id >= kStripLevel ? page->Strip(id - kStripLevel)->LevelEdit() : Ctrl(id); }
    // Any strip's level edit reports COutRoute_Dlg::kLevelEditId in the message rather than its
    // encoded number.
    static int MessageId(int id) { return id >= kStripLevel ? COutRoute_Dlg::kLevelEditId : id; }

    // An id within kUsedBands of the start of one of the three band rows gives its offset in that
    // row, so an id 3 past a row's start is band 3; anything else gives kNoLabel.
    static int BandOf(int id)
    {
        for (const int row : {kBandFreqEdit, kBandQEdit, kBandGainEdit})
            if (id >= row && id < row + kUsedBands)
                return id - row;
        return kNoLabel;
    }

    // The focus in `from` as a walk leaves it: a band's field with its
    // label lit, the crossover fields with band 10's label still lit from
    // the gain edit before them, every other field with none.
    void FocusAsArrived(int from)
    {
        Field(from)->setFocus();
        page->ClearSelection();
        // kUsedBands - 1 is the tenth band, index 9, whose label stays lit on the two crossover
        // fields.
        const int band = from == kHpFreqEdit || from == kLpFreqEdit ? kUsedBands - 1 : BandOf(from);
        if (band != kNoLabel)
            page->SelectBandLabel(band);
    }

    // The band whose label is lit; kNoLabel for none, -2 for more than one.
    int LitBand() const
    {
        int lit = kNoLabel;
        for (int b = 0; b < kTemplateBands; ++b) {
            // A label counts as lit only when its text is pure red.
            if (Ctrl<CFontStatic>(kBandLabel + b)->CurrentTextColor() != QColor(255, 0, 0))
                continue;
            if (lit != kNoLabel)
                return -2;
            lit = b;
        }
        return lit;
    }

    void ExpectFocusIn(int to) const
    {
        QWidget* focus = QApplication::focusWidget();
        // On a mismatch the message names the id of the control that holds focus, or -1 when none
        // does.
        EXPECT_EQ(focus, Field(to)) << (focus != nullptr ? GetCtrlId(focus) : -1);
    }
};

TEST_F(FocusTest, RingSkipsFieldsThatAreNotThereAndLightsTheBandLabel)
{
    struct Case {
        Where where;
        int from;
        int key;
        int to;
        int lit;
    };
    // The four page states the cases use: output 0 plain, output 4, output 0 with the graphic EQ,
    // and output 0 under the data lock.
    constexpr Where out0{0, false, false}, out4{4, false, false}, geq{0, true, false}, locked{0, false, true};
    const Case cases[] = {
        // Delay edits: the visible ones in id order, then band 1's frequency.
        {out0, 6001, VK_RIGHT, 6004, kNoLabel},
        {out0, 6014, VK_RIGHT, 5200, 0},
        {out0, 6001, VK_LEFT, 2572, kNoLabel},
        {out0, 6004, VK_LEFT, 6001, kNoLabel},
        {out0, 5200, VK_LEFT, 6014, kNoLabel},
        // Band fields: the next or previous field with its band's label.
        {out0, 5203, VK_RIGHT, 5204, 4},
        {out0, 5209, VK_RIGHT, 4500, 0},
        {out0, 4508, VK_RIGHT, 4509, 9},
        {out0, 4509, VK_RIGHT, 5000, 0},
        {out0, 5003, VK_LEFT, 5002, 2},
        {out0, 4500, VK_LEFT, 5209, 9},
        {out0, 4501, VK_LEFT, 4500, 0},
        {out0, 5000, VK_LEFT, 4509, 9},
        // Outputs 4 and 5 have no bands 9 and 10.
        {out4, 5207, VK_RIGHT, 4500, 0},
        {out4, 4507, VK_RIGHT, 5000, 0},
        {out4, 5000, VK_LEFT, 4507, 7},
        {out4, 4500, VK_LEFT, 5207, 7},
        // Crossover: the graph selects the filter, band 10's label stays.
        {out0, 5009, VK_RIGHT, 1004, 9},
        {out0, 1004, VK_RIGHT, 1005, 9},
        {out0, 1005, VK_LEFT, 1004, 9},
        {out0, 1004, VK_LEFT, 5009, 9},
        {out0, 1005, VK_RIGHT, kStripLevel + 0, kNoLabel},
        // Strips 0..5 (strip 6 has no place), then the master level.
        {out0, kStripLevel + 1, VK_LEFT, kStripLevel + 0, kNoLabel},
        {out0, kStripLevel + 5, VK_RIGHT, 2572, kNoLabel},
        {out0, 2572, VK_RIGHT, 6001, kNoLabel},
        {out0, 2572, VK_LEFT, kStripLevel + 5, kNoLabel},
        // Keys other than the arrows move nothing.
        {out0, 6001, 0x41, 6001, kNoLabel},
        {out0, 5203, 0x41, 5203, 3},
        // The graphic EQ has no frequency or Q fields.
        {geq, 6014, VK_RIGHT, 5000, 0},
        {geq, 5001, VK_RIGHT, 5002, 2},
        {geq, 5000, VK_LEFT, 6014, kNoLabel},
        // Under the data lock the car diagram and the bands are hidden.
        {locked, 2572, VK_RIGHT, kStripLevel + 0, kNoLabel},
    };
    // Every case rebuilds the page state and the arrival focus, sends the key with the field's
    // message id, then checks where focus went and which label is lit. For example, 6001 with
    // Right reaches 6004 because the edits between are not shown, and output 4 goes from 5207
    // straight to 4500 because it has no bands 9 and 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key << " output " << c.where.output << " geq "
                                        << c.where.geq << " lock " << c.where.lock);
        Prepare(c.where);
        FocusAsArrived(c.from);
        Send(WM_FOCUS_NEXT_EDIT, static_cast<WPARAM>(MessageId(c.from)), c.key);
        ExpectFocusIn(c.to);
        EXPECT_EQ(LitBand(), c.lit);
    }
}

TEST_F(FocusTest, EnterWalksThroughABandThenMovesAsTab)
{
    struct Case {
        Where where;
        int from;
        int to;
        int lit;
    };
    // Enter goes through a band's three fields in turn, 5200 then 4500 then 5000, and on to the
    // next band at 5201. Outside the bands it moves as Right does: 6001 to 6004, 1005 to strip 0,
    // the master level to 6001.
    constexpr Where out0{0, false, false}, out4{4, false, false}, geq{0, true, false};
    const Case cases[] = {
        {out0, 5200, 4500, 0},
        {out0, 4500, 5000, 0},
        {out0, 5000, 5201, 1},
        {out0, 5208, 4508, 8},
        {out0, 4509, 5009, 9},
        {out0, 6001, 6004, kNoLabel},
        {out0, 5009, 1004, 9},
        {out4, 5007, 1004, 7},
        {out0, 1005, kStripLevel + 0, kNoLabel},
        {out0, 2572, 6001, kNoLabel},
        {geq, 5003, 5004, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " output " << c.where.output << " geq " << c.where.geq);
        Prepare(c.where);
        FocusAsArrived(c.from);
        // WM_EDIT_COMMIT carries only the field's message id, with no key.
        Send(WM_EDIT_COMMIT, static_cast<WPARAM>(MessageId(c.from)));
        ExpectFocusIn(c.to);
        EXPECT_EQ(LitBand(), c.lit);
    }
}

TEST_F(FocusTest, DefaultFocusIsTheFirstDelayEditElseBandOneWithItsLabel)
{
    Prepare({0, false, false});
    // Focus starts on a button, not an edit, so SetDefaultFocus must move it: the first delay edit
    // takes it, with no label lit.
    Ctrl(kLowGainToggle)->setFocus();
    page->SetDefaultFocus();
    ExpectFocusIn(6001);
    EXPECT_EQ(LitBand(), kNoLabel);
    // A focus already in an edit stays.
    Field(5203)->setFocus();
    page->SetDefaultFocus();
    ExpectFocusIn(5203);
    // No role placed, so no delay edit on the car diagram.
    for (int o = 0; o < kShownStrips; ++o)
        Assign(o, ROLE_NONE);
    Ctrl(kLowGainToggle)->setFocus();
    page->SetDefaultFocus();
    ExpectFocusIn(5200);
    EXPECT_EQ(LitBand(), 0);
}

TEST_F(OutputEditsTest, PointerTargetIsJustOutsideTheGraphsBottomLeftCorner)
{
    const QRect graph(page->Graph()->mapToGlobal(QPoint(0, 0)), page->Graph()->size());
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first row under the graph and
    // left() - 1 the first column to its left, in global coordinates.
    EXPECT_EQ(page->PointerEscapeTarget(), QPoint(graph.left() - 1, graph.bottom() + 1));
}

TEST_F(OutputEditsTest, MixerButtonAsksTheViewAndThePresetPanelStandsInItsPlace)
{
    Command(kMixerPage);
    // The mixer button posts WM_SHOW_MIXER_PAGE with both parameters 0 to the view and does
    // nothing else that the view records.
    EXPECT_EQ(wview.posted, (std::vector<Posted>{{WM_SHOW_MIXER_PAGE, 0, 0}}));
    // The preset panel sits at CLoadSaveDlg::kPlacement and the low-gain panel at 2, 2, 148 by 96.
    EXPECT_EQ(page->PresetPanel()->geometry(), CLoadSaveDlg::kPlacement);
    EXPECT_EQ(page->LowGainPanel()->geometry(), QRect(2, 2, 148, 96));
}

// ---- the link question ---------------------------------------------------------------------

TEST_F(OutputEditsTest, LinkQuestionAnswersAndPlaces)
{
    struct Case {
        std::function<void(CAll_Link_Dlg&)> act;
        int result;
        int direction;
    };
    // OK alone keeps left-to-right, direction 0; right-to-left gives 1 and keeps it even when the
    // dialog is cancelled.
    const Case cases[] = {
        {[](CAll_Link_Dlg& d) { d.OkButton()->click(); }, IDOK, 0},
        {[](CAll_Link_Dlg& d) { d.RightToLeft()->click(); d.OkButton()->click(); }, IDOK, 1},
        {[](CAll_Link_Dlg& d) { d.RightToLeft()->click(); d.CancelButton()->click(); }, IDCANCEL, 1},
    };
    for (const Case& c : cases) {
        ModalScript script;
        script.Then([&](QDialog& d) { c.act(static_cast<CAll_Link_Dlg&>(d)); });
        CAll_Link_Dlg dlg;
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_nCopyDirection, c.direction);
    }
    CAll_Link_Dlg dlg;
    // The expected places are in dialog units for Arial 9; DluRect converts each to pixels, so a
    // change of font or unit conversion moves all of them.
    const std::pair<int, QRect> places[] = {
        {CAll_Link_Dlg::kPromptId, {8, 5, 170, 16}},
        {CAll_Link_Dlg::kLeftToRightId, {58, 25, 91, 10}},
        {CAll_Link_Dlg::kRightToLeftId, {58, 39, 91, 10}},
        {CAll_Link_Dlg::kOkId, {37, 56, 50, 14}},
        {CAll_Link_Dlg::kCancelId, {101, 56, 50, 14}},
    };
    for (const auto& [id, d] : places) {
        QWidget* w = FindCtrl(&dlg, id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_EQ(w->geometry(), DluRect(dlu::kArial9, d.x(), d.y(), d.width(), d.height())) << id;
    }
    // The dialog is 183 by 78 dialog units in the same font.
    EXPECT_EQ(dlg.size(), DluSize(dlu::kArial9, 183, 78));
}

TEST_F(OutputEditsTest, LinkQuestionTextsInBothLanguages)
{
    // Both languages run in one test: g_bChinese is set before each dialog opens, so its texts are
    // those of that language.
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        ModalScript script;
        QStringList texts;
        script.Then([&](QDialog& d) {
            auto& dlg = static_cast<CAll_Link_Dlg&>(d);
            texts << dlg.windowTitle() << dlg.Prompt()->text() << dlg.LeftToRight()->text()
                  << dlg.RightToLeft()->text() << dlg.OkButton()->text() << dlg.CancelButton()->text();
            // Left-to-right is the choice checked when the dialog opens.
            EXPECT_TRUE(dlg.LeftToRight()->isChecked());
            // A screenshot is saved only when GalleryDir is set; the dialog is closed with Cancel
            // either way.
            if (const QString dir = GalleryDir(); !dir.isEmpty())
                dlg.grab().save(dir + QStringLiteral("/all_link_dlg_%1.png").arg(chinese ? "zh" : "en"));
            dlg.CancelButton()->click();
        });
        CAll_Link_Dlg dlg;
        dlg.DoModal();
        // The texts are compared exactly, including the line breaks and the trailing space on the
        // English right-to-left label.
        const QStringList expected = chinese
            ? QStringList{"提示", "联调前需要同步左右通道的数据,\n请选择同步方式", "从左复制到右", "从右复制到左", "确定", "取消"}
            : QStringList{"Prompting", "Need to synchronize the data transfer, \nplease select sync mode",
                  "Copy from left to right", "Copy from right to left ", "OK", "Cancel"};
        EXPECT_EQ(texts, expected);
    }
}

// The low-gain panel's background in each language names the two outputs
// its one fader sets, in that language, where no control of the panel covers it.
TEST_F(OutputEditsTest, LowGainBackgroundsNameOutputsFiveAndSixClearOfTheControls)
{
    // Background 896 carries the English captions and 895 the Chinese ones; both must name the
    // panel's two outputs.
    const struct {
        int background;
        bool chinese;
        QStringList names;
    } cases[] = {
        {896, false, {QStringLiteral("OUT5"), QStringLiteral("OUT6")}},
        {895, true, {QStringLiteral("输出5"), QStringLiteral("输出6")}},
    };
    // Only direct children are taken, whose geometry is in the panel's own coordinates, the frame
    // the decoration places are compared in.
    const QList<QWidget*> controls = page->LowGainPanel()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(controls.isEmpty());
    for (const auto& c : cases) {
        QString captions;
        for (const art::Decor& d : art::Decorations()) {
            // Only text decorations of this background are checked; every one of them must have
            // text in the chosen language.
            if (d.backgroundId != c.background || d.kind != art::DecorKind::Text)
                continue;
            const QString text = QString::fromUtf8(c.chinese ? d.zh : d.en);
            EXPECT_FALSE(text.isEmpty()) << c.background;
            captions += text + QLatin1Char('\n');
            const QRect place(d.x, d.y, d.width, d.height);
            // Each caption must lie inside its background's size and clear of every control of the
            // panel.
            EXPECT_TRUE(QRect(QPoint(0, 0), art::Size(c.background)).contains(place)) << text.toStdString();
            for (const QWidget* control : controls)
                EXPECT_FALSE(place.intersects(control->geometry())) << text.toStdString() << " under " << GetCtrlId(control);
        }
        // The names may appear in any of the captions, since all of them are gathered before this
        // check.
        for (const QString& name : c.names)
            EXPECT_TRUE(captions.contains(name)) << c.background << ": " << name.toStdString();
    }
}

TEST_F(OutputEditsTest, GalleryCarDiagramAndLowGainPanel)
{
    const QString dir = GalleryDir();
    // Without a gallery directory the test is skipped.
    if (dir.isEmpty())
        GTEST_SKIP() << "VXT_GALLERY_DIR not set";
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        page->SetLanguageTexts();
        const QString lang = chinese ? QStringLiteral("zh") : QStringLiteral("en");
        // Each language saves the default map, a map with roles assigned on outputs 0 and 6, the
        // same map locked, then the low-gain panel alone and on the page.
        page->LoadDefaultOutputMap();
        EXPECT_TRUE(page->grab().save(dir + QStringLiteral("/output_map_default_%1.png").arg(lang)));
        g_bOutputMapLock = 0;
        page->ApplyOutputMapLock();
        Assign(0, ROLE_FL_TWEETER);
        Assign(6, ROLE_FL_WOOFER);
        EXPECT_TRUE(page->grab().save(dir + QStringLiteral("/output_map_assigned_%1.png").arg(lang)));
        g_bOutputMapLock = 1;
        page->ApplyOutputMapLock();
        EXPECT_TRUE(page->grab().save(dir + QStringLiteral("/output_map_locked_%1.png").arg(lang)));
        Command(kLowGainToggle);
        EXPECT_TRUE(page->LowGainPanel()->grab().save(dir + QStringLiteral("/low_gain_panel_%1.png").arg(lang)));
        EXPECT_TRUE(page->grab().save(dir + QStringLiteral("/output_low_gain_%1.png").arg(lang)));
        // The second toggle puts the master slider back before the next language runs.
        Command(kLowGainToggle);
    }
}

} // namespace
