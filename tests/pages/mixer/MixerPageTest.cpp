// The mixer page on real records with a recording view: levels that switch
// outputs on (inputs never), committed values that are already stored,
// linked rows, delay links per unit, the input channel choice, layouts,
// role pictures, delays before the first reload, keys, the way back to the
// output page, the meters, and its pictures in both languages.
#include "MixerFixture.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "model/InputGroups.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "model/SpeakerGroups.h"
#include "model/SysBytes.h"
#include "model/SystemItems.h"
#include "model/Tables.h"
#include "pages/PageWindows.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"

#include <QPaintEvent>

using namespace outputtest;
using namespace mixerpage;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Counts paint events only and returns false, so every event still reaches the widget and it
    // paints as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class MixerPageTest : public MixerFixture {};

TEST_F(MixerPageTest, ALevelFromAMutedOutputSwitchesItOnAnInputLevelNeverDoes)
{
    // The output is muted before Show, so the page loads its switch as off.
    Out(2).SetEnabled(0);
    Show();
    // The marks are cleared after Show, so any mark seen below comes from the commit and the drag.
    ClearMarks();
    ASSERT_FALSE(Ctrl<CBitButton>(kOutputOn + 2)->GetCheck());
    Commit(kOutputEdit + 2, 450);
    EXPECT_EQ(Out(2).GetLevel(), 450);
    EXPECT_EQ(Out(2).IsEnabled(), 1);
    EXPECT_TRUE(Ctrl<CBitButton>(kOutputOn + 2)->GetCheck());
    // The output's fader follows the committed field value.
    EXPECT_EQ(Ctrl<CBitmapSlider>(kOutputSlider + 2)->GetValue(), 450);
    EXPECT_EQ(Out(2).IsMainChanged(), 1);
    // Committing into output 2's field also makes output 2 the selected one.
    EXPECT_EQ(page->SelectedOutput(), 2);

    CMusic_InData& input = *doc->m_data.GetMusicInData(1);
    Drag(kInputSlider + 1, 300, true);
    EXPECT_EQ(input.GetLevel(), 300);
    EXPECT_TRUE(input.IsMainChanged());
    // A released input fader stores the level in the record, stamps its main mark and moves the
    // input's spin to the same value.
    EXPECT_EQ(Ctrl<CNumSpin>(kInputSpin + 1)->StoredPos(), 300);
    // Nothing else on the page moved: no output or master was touched.
    EXPECT_EQ(view.Calls().size(), 0u);
}

TEST_F(MixerPageTest, TheStoredValueCommittedAgainStampsNothing)
{
    Show();
    struct Case {
        const char* name;
        int field;
        int fader;
        bool output;
        int index;
    };
    // A zero field means the case drives the fader instead.
    const Case cases[] = {
        {"output field", kOutputEdit + 0, 0, true, 0},
        {"output fader", 0, kOutputSlider + 1, true, 1},
        {"input field", kInputEdit + 2, 0, false, 2},
        {"input fader", 0, kInputSlider + 3, false, 3},
    };
    for (const Case& c : cases) {
        // Each case clears the marks first, so a mark left by an earlier case cannot pass for this
        // one.
        ClearMarks();
        const int stored = c.output ? Out(c.index).GetLevel() : doc->m_data.GetMusicInData(c.index)->GetLevel();
        if (c.field != 0)
            Commit(c.field, stored);
        else
            Drag(c.fader, stored, true);
        const bool marked = c.output ? Out(c.index).IsMainChanged() != 0
                                     : doc->m_data.GetMusicInData(c.index)->IsMainChanged();
        EXPECT_FALSE(marked) << c.name;
    }
}

TEST_F(MixerPageTest, ALinkedLevelShowsOnTheLinkedRowOnOffPolarityAndDelayDoNot)
{
    g_linkGroup[1] = 0; // outputs 0 and 1 in one group
    Show();
    Commit(kOutputEdit + 0, 321);
    EXPECT_EQ(Out(1).GetLevel(), 321);
    EXPECT_EQ(Ctrl<CNumSpin>(kOutputSpin + 1)->StoredPos(), 321);
    EXPECT_EQ(Ctrl<CBitmapSlider>(kOutputSlider + 1)->GetValue(), 321);
    // The linked row's select button is checked as well.
    EXPECT_TRUE(page->RowOf(1).button->GetCheck());

    const bool on1 = Ctrl<CBitButton>(kOutputOn + 1)->GetCheck();
    const bool polarity1 = Ctrl<CBitButton>(kPolarity + 1)->GetCheck();
    const int delay1 = Out(1).GetDelay();
    // Switch, polarity and delay are changed on output 0 only; the checks below show none of them
    // reaches output 1.
    page->OnOutputSwitch(0);
    page->OnPolarity(0);
    page->RowOf(0).spin->SetPos(40);
    SendMessage(page.get(), WM_COMMAND, static_cast<WPARAM>(GetCtrlId(page->RowOf(0).spin)), 0);
    EXPECT_EQ(Out(0).GetDelay(), 40);
    EXPECT_EQ(Ctrl<CBitButton>(kOutputOn + 1)->GetCheck(), on1);
    EXPECT_EQ(Ctrl<CBitButton>(kPolarity + 1)->GetCheck(), polarity1);
    EXPECT_EQ(Out(1).GetDelay(), delay1);
    EXPECT_EQ(page->RowOf(1).spin->StoredPos(), delay1);
    // g_linkGroup outlives the test, so output 1's entry is put back to 1.
    g_linkGroup[1] = 1;
}

TEST_F(MixerPageTest, ALinkedDelayStepMovesTheOtherMembersByTheUnitClampedFullRangeMovesNothing)
{
    // Front left split in tweeter and woofer: one group of two.
    SetRoles({{0, ROLE_FL_TWEETER}, {2, ROLE_FL_WOOFER}});
    Show();
    // With the roles set the front-left group exists but is not linked until its kind button is
    // pressed.
    ASSERT_EQ(g_speakerGroups.m_frontLeft.state, kGroupPresent);
    const int kind = g_speakerGroups.m_frontLeft.m_splitKind;
    ASSERT_GE(kind, 1);
    // m_splitKind counts from 1, so kind - 1 indexes kFrontLeftKindButtons.
    page->OnDelayLink(kFrontLeftKindButtons[static_cast<std::size_t>(kind - 1)]);
    ASSERT_EQ(g_speakerGroups.m_frontLeft.state, kGroupLinked);

    struct Case {
        int unit;
        int from;
        int step;
        int expected;
    };
    // In milliseconds a step moves the other member by exactly one; cm and inch steps follow
    // NextDelayStepCm and NextDelayStepInch; 259 stepped up and 0 stepped down stay where they
    // are.
    const Case cases[] = {
        {DELAY_UNIT_MS, 100, 1, 101},
        {DELAY_UNIT_MS, 100, -1, 99},
        {DELAY_UNIT_CM, 100, 1, NextDelayStepCm(100, 1)},
        {DELAY_UNIT_INCH, 100, -1, NextDelayStepInch(100, -1)},
        {DELAY_UNIT_MS, 259, 1, 259},
        {DELAY_UNIT_MS, 0, -1, 0},
    };
    for (const Case& c : cases) {
        // Each case sets the unit, puts the woofer (output 2) at the starting delay in both record
        // and spin, then steps the tweeter's spin, which must carry the woofer along.
        page->OnDelayUnit(c.unit);
        Out(2).SetDelay(static_cast<std::int16_t>(c.from));
        page->RowOf(2).spin->SetPos(c.from);
        page->OnDelayStep(GetCtrlId(page->RowOf(0).spin), c.step);
        EXPECT_EQ(Out(2).GetDelay(), c.expected) << c.unit << " " << c.from << " " << c.step;
        EXPECT_EQ(page->RowOf(2).spin->StoredPos(), c.expected);
    }

    // Front right stays full range: a step there moves nobody.
    const auto before = std::array{Out(0).GetDelay(), Out(2).GetDelay(), Out(3).GetDelay()};
    // A step of 5 on output 1's spin, which is in no linked group.
    page->OnDelayStep(GetCtrlId(page->RowOf(1).spin), 5);
    EXPECT_EQ((std::array{Out(0).GetDelay(), Out(2).GetDelay(), Out(3).GetDelay()}), before);
}

TEST_F(MixerPageTest, PickingTheCurrentChannelWithTheEqDisabledQueuesOnlyTheMasterItem)
{
    Show();
    // Picking the channel already current clears the EQ-disabled flag and asks the view for the
    // master item alone.
    g_sysEqDisabled = 1;
    page->SelectMusicChannel(g_nCurInput);
    EXPECT_EQ(g_sysEqDisabled, 0);
    EXPECT_EQ(view.Calls(), (std::vector<FakeViewOperations::Call>{{"SendSystemItem", ITEM_MASTER, 0}}));

    view.Clear();
    // A different channel updates both the current input and the system byte, then queues the
    // settings item and voids older input-source reports, in that order.
    page->SelectMusicChannel(3);
    EXPECT_EQ(g_nCurInput, 3);
    EXPECT_EQ(g_sysInputSource, 3);
    // What the device reported before the choice is voided once it is queued.
    EXPECT_EQ(view.Calls(), (std::vector<FakeViewOperations::Call>{{"SendSystemItem", ITEM_SETTINGS, 0},
                                                                   {"DiscardInputSourceReports"}}));
    for (int c = 0; c < kInputs; ++c)
        EXPECT_EQ(Ctrl<CBitButton>(kChannelButton + c)->GetCheck(), c == 3) << c;
    // The device reports another channel: only its own current channel checks.
    PostMessage(page.get(), WM_INPUT_SOURCE_APPLY, 0, 1);
    Flush();
    EXPECT_TRUE(Ctrl<CBitButton>(kChannelButton + 3)->GetCheck());
}

// Before the input page is ever built the pick still checks the mix
// source: Hi.Level mixed into AUX1 cannot follow to Hi.Level itself.
TEST_F(MixerPageTest, AChannelPickedBeforeTheInputPageIsBuiltStillChecksTheMixSource)
{
    // g_inputPage is null: the input page has not been built in this process.
    ASSERT_TRUE(g_inputPage.isNull());
    Show();
    g_nCurLayout = 0;
    g_nCurInput = 3;
    // Row 3 of the input group table is given entry 1 and the mix source byte 1, so picking
    // channel 1 meets a source mixed into the channel it follows.
    g_inputGroupTable.SelectRow(3, 0);
    g_inputGroupTable.SetEntry(1);
    WriteSysByte(g_sysMixSource, 1);
    view.Clear();

    page->SelectMusicChannel(1);

    // The pick clears the row's entry to kInputSourceOff and writes 255 into the mix source byte.
    EXPECT_EQ(g_inputGroupTable.Entry(), kInputSourceOff);
    EXPECT_EQ(ReadSysByte(g_sysMixSource), 255);
    EXPECT_EQ(view.Calls(), (std::vector<FakeViewOperations::Call>{{"SendSystemItem", ITEM_SETTINGS, 0},
                                                                   {"DiscardInputSourceReports"}}));
}

TEST_F(MixerPageTest, LayoutsOneAndTwoHideTheChannelsTheyLack)
{
    // Per layout, whether channels 4 and 5 show: layout 0 both, layout 1 only channel 4, layout 2
    // neither.
    const std::array<std::array<bool, 2>, 3> shown{{{true, true}, {true, false}, {false, false}}};
    for (int layout = 0; layout < 3; ++layout) {
        g_nCurLayout = layout;
        // ReloadFromRecords applies the layout without showing the page.
        page->ReloadFromRecords();
        for (int c = 4; c < kInputs; ++c) {
            const bool expected = shown[static_cast<std::size_t>(layout)][static_cast<std::size_t>(c - 4)];
            for (int id : {kInputEdit + c, kInputSlider + c, kChannelButton + c})
                EXPECT_EQ(!FindCtrl(page.get(), id)->isHidden(), expected) << layout << " " << id;
        }
    }
}

TEST_F(MixerPageTest, AnOutputWithoutRoleOrWithAnUnknownRoleByteShowsTheNoRolePicture)
{
    // Output 6 gets role byte 30, which the page treats as unknown; output 7 keeps no role.
    SetOutputRole(6, 30);
    Show();
    for (int o : {6, 7}) {
        EXPECT_FALSE(Ctrl<QWidget>(kNoRolePicture + o)->isHidden()) << o;
        for (int id : {kOutputEdit + o, kOutputSlider + o, kOutputOn + o, kPolarity + o, kMeter + o})
            EXPECT_TRUE(FindCtrl(page.get(), id)->isHidden()) << id;
        // A row with no role has no delay spin.
        EXPECT_EQ(page->RowOf(o).spin, nullptr);
    }
    // The role picture of the unknown role is bitmap 4200, and the artwork holds that id.
    EXPECT_EQ(Ctrl<CBitButton>(kRolePicture + 6)->CurrentBitmapId(), 4200u);
    EXPECT_TRUE(art::Exists(4200));
}

TEST_F(MixerPageTest, ADelayNoticeBeforeTheFirstReloadIsIgnored)
{
    // Never shown: no pair serves an output yet.
    const std::array before{Out(0).GetDelay(), Out(1).GetDelay()};
    // Every delay spin gets a commit and a step of 3 while the page has never been shown; neither
    // may change a delay or stamp a mark.
    for (int k = 0; k < kDelayPairs; ++k) {
        SendMessage(page.get(), WM_COMMAND, static_cast<WPARAM>(kDelaySpin + k), 0);
        SendMessage(page.get(), WM_DELAY_STEP, static_cast<WPARAM>(kDelaySpin + k), 3);
    }
    EXPECT_EQ((std::array{Out(0).GetDelay(), Out(1).GetDelay()}), before);
    EXPECT_EQ(Out(0).IsMainChanged(), 0);
}

TEST_F(MixerPageTest, TheMasterShowsOffAtZeroAndSixDbAtTheTopAndSwitchesOnWhenRaised)
{
    // The master starts switched off, so the check after the loop shows a commit switched it on.
    g_masterOn = 0;
    Show();
    const struct {
        int raw;
        const char* text;
    } cases[] = {{0, "OFF"}, {66, "6dB"}, {60, "0dB"}};
    for (const auto& c : cases) {
        Commit(kMasterEdit, c.raw);
        EXPECT_EQ(Ctrl<CNumEdit>(kMasterEdit)->text(), QString::fromLatin1(c.text)) << c.raw;
        // g_sysMasterLevel holds the raw value as committed.
        EXPECT_EQ(static_cast<int>(g_sysMasterLevel), c.raw);
    }
    EXPECT_EQ(g_masterOn, 1);
    EXPECT_TRUE(Ctrl<CBitButton>(kMasterOn)->GetCheck());
    // Each of the three commits asks the view once to mark the master pending; the switch below
    // asks a fourth time.
    EXPECT_EQ(view.Count("SetMasterPending"), 3);
    page->OnMasterSwitch();
    EXPECT_EQ(g_masterOn, 0);
    EXPECT_EQ(view.Count("SetMasterPending"), 4);
}

TEST_F(MixerPageTest, TheKeyboardOrderWrapsToTheMasterAndSelectsTheOutputReached)
{
    Show();
    // The last visible output field (outputs 6 and 7 have no role) wraps.
    SendMessage(page.get(), WM_FOCUS_NEXT_EDIT, kOutputEdit + 5, VK_RIGHT);
    EXPECT_EQ(GetCtrlId(QApplication::focusWidget()), kMasterEdit);
    // VK_LEFT from the master goes back to output 5, which also selects output 5 and checks its
    // row button.
    SendMessage(page.get(), WM_FOCUS_NEXT_EDIT, kMasterEdit, VK_LEFT);
    EXPECT_EQ(GetCtrlId(QApplication::focusWidget()), kOutputEdit + 5);
    EXPECT_EQ(page->SelectedOutput(), 5);
    EXPECT_TRUE(page->RowOf(5).button->GetCheck());
}

TEST_F(MixerPageTest, TheOutputButtonAsksTheViewForTheOutputPage)
{
    Show();
    auto* back = Ctrl<CBitButton>(kOutputPage);
    EXPECT_FALSE(back->isHidden());
    // With NoFocus a click on the button leaves the keyboard focus where it was.
    EXPECT_EQ(back->focusPolicy(), Qt::NoFocus);
    back->click();
    // The button does not switch pages itself; it posts WM_SHOW_OUTPUT_PAGE through the view.
    EXPECT_EQ(view.Calls(), (std::vector<FakeViewOperations::Call>{{"PostViewMessage", int(WM_SHOW_OUTPUT_PAGE), 0}}));
}

TEST_F(MixerPageTest, AMeterUpdateRepaintsOnlyTheMetersThatChangedNeverThePage)
{
    Show();
    // A first update and Flush settle the meters before the spies are installed, so only the
    // second update's paints are counted.
    page->UpdateLevelMeters();
    Flush();
    PaintCounter pageSpy;
    std::array<PaintCounter, kOutputs> meterSpies;
    page->installEventFilter(&pageSpy);
    for (int o = 0; o < kOutputs; ++o)
        Ctrl<CSLamp>(kMeter + o)->installEventFilter(&meterSpies[static_cast<std::size_t>(o)]);
    // Only outputs 1 and 4 get new codes; the other meters keep what the first update gave them.
    g_outputMeterCodes[1] = 0x05;
    g_outputMeterCodes[4] = 0x19;
    page->UpdateLevelMeters();
    Flush();
    for (int o = 0; o < kOutputs; ++o)
        EXPECT_EQ(meterSpies[static_cast<std::size_t>(o)].paints > 0, o == 1 || o == 4) << o;
    // The page itself receives no paint from a meter update.
    EXPECT_EQ(pageSpy.paints, 0);
    EXPECT_TRUE(Ctrl<CSLamp>(kMeter + 4)->State().IsLit(11));
    page->ClearLevelMeters();
    EXPECT_FALSE(Ctrl<CSLamp>(kMeter + 4)->State().IsLit(11));
    // The meter codes are globals, so they are zeroed for the tests that follow.
    for (auto& code : g_outputMeterCodes)
        code = 0;
}

TEST_F(MixerPageTest, GalleryBothLanguagesWithoutUnknownPictures)
{
    // An output without a role, layout 2 and the EQ disabled.
    g_nCurLayout = 2;
    g_sysEqDisabled = 1;
    // Two meters get codes so the picture shows lit segments.
    g_outputMeterCodes[0] = 0x17;
    g_outputMeterCodes[1] = 0x74;
    // Forgets earlier unknown-picture requests, so the check at the end sees only those made while
    // this page is shown.
    art::ClearUnknownRequests();
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        page->SetLanguageBitmaps();
        // Hiding first makes Show load the page again with the pictures of the current language.
        page->hide();
        Show();
        page->UpdateLevelMeters();
        const QImage picture = page->grab().toImage();
        // The grab must come out at the page's fixed size.
        EXPECT_EQ(picture.size(), kPageSize);
        // The pictures are written only when GalleryDir names a directory.
        if (const QString dir = GalleryDir(); !dir.isEmpty())
            picture.save(dir + (chinese != 0 ? "/mixer_page_zh.png" : "/mixer_page_en.png"));
    }
    // No picture id the artwork lacks may have been asked for in either language; the message
    // names the first one.
    EXPECT_TRUE(art::UnknownRequests().empty()) << art::UnknownRequests().front().id;
    // The EQ flag and the meter codes are globals and are reset for later tests.
    g_sysEqDisabled = 0;
    for (auto& code : g_outputMeterCodes)
        code = 0;
}

} // namespace
