// The numeric spin with its buddy edit: kinds, frequency snap, ratio steps,
// delay unit steps with their notices, held-press reporting and the
// out-of-range question.
#include "NumMessageLog.h"

#include "controls/MessageBox.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "support/ProgramState.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "support/ModalScript.h"

#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr int kEditId = 6000;
constexpr int kSpinId = 6020;

class NumSpinWidget : public teststate::ProgramStateTest<> {
protected:
    void SetUp() override
    {
        edit = new CNumEdit(&page);
        SetCtrlId(edit, kEditId);
        edit->setGeometry(10, 10, 60, 20);
        spin = new CNumSpin(&page);
        SetCtrlId(spin, kSpinId);
        spin->setGeometry(72, 10, 16, 20);
        spin->SetBuddy(edit);
        g_bChinese = 0;
    }

    void Configure(int type, int min, int max, double step = 0, double offset = 0)
    {
        edit->SetStep(step);
        edit->SetOffset(offset);
        edit->SetType(type);
        spin->SetRange(min, max);
    }

    int Commands() const { return page.Count(WM_COMMAND); }

    // Press and release on the upper (up) or lower (down) arrow.
    void PressArrow(bool up) { Mouse(spin, QEvent::MouseButtonPress, {8, up ? 3 : 17}); }
    void ReleaseArrow(bool up) { Mouse(spin, QEvent::MouseButtonRelease, {8, up ? 3 : 17}); }

    MessageLog page;
    CNumEdit* edit = nullptr;
    CNumSpin* spin = nullptr;
    // Any message box a test does not expect fails it (and cannot block it).
    ModalScript modals;
};

TEST_F(NumSpinWidget, KindIsTheBuddyTypeAtSetRange)
{
    Configure(NUMTYPE_FREQ, 20, 20000);
    EXPECT_EQ(spin->GetKind(), NUMTYPE_FREQ);
    edit->SetType(NUMTYPE_LEVEL_DB);
    EXPECT_EQ(spin->GetKind(), NUMTYPE_FREQ);
    int lo = 0;
    int hi = 0;
    spin->GetRange32(lo, hi);
    EXPECT_EQ(lo, 20);
    EXPECT_EQ(hi, 20000);
    EXPECT_EQ(edit->PeekValue(), 20); // SetRange puts the buddy at min
}

TEST_F(NumSpinWidget, FrequencyStepsToTheNextTablePoint)
{
    Configure(NUMTYPE_FREQ, 20, 20000);
    spin->SetPos(1000);
    spin->DeltaPos(1);
    EXPECT_EQ(edit->PeekValue(), 1030);
    EXPECT_EQ(edit->text(), "1030");
    EXPECT_EQ(Commands(), 1);
    EXPECT_EQ(page.Of(WM_COMMAND).front().wParam, static_cast<WPARAM>(kSpinId));
    spin->SetPos(1000);
    spin->DeltaPos(-1);
    EXPECT_EQ(edit->PeekValue(), 972);
}

TEST_F(NumSpinWidget, TypedFrequencyStepsFromWhatWasTyped)
{
    Configure(NUMTYPE_FREQ, 20, 20000);
    spin->SetPos(100);
    page.ShowActive();
    edit->setFocus();
    Type(edit, "1010");
    spin->DeltaPos(1);
    EXPECT_EQ(edit->PeekValue(), 1030);
    EXPECT_FALSE(edit->IsDirty());
}

TEST_F(NumSpinWidget, FrequencyAtTheEnds)
{
    Configure(NUMTYPE_FREQ, 20, 20000);
    spin->SetPos(20000);
    page.ShowActive();
    edit->setFocus();
    page.Clear();
    Key(edit, Qt::Key_Up); // from the keyboard: the page still hears
    EXPECT_EQ(edit->PeekValue(), 20000);
    EXPECT_EQ(Commands(), 1);
    page.Clear();
    PressArrow(true); // a press on the arrow: nothing changed, nothing sent
    ReleaseArrow(true);
    EXPECT_EQ(edit->PeekValue(), 20000);
    EXPECT_EQ(Commands(), 0);

    spin->SetPos(20);
    spin->DeltaPos(-1);
    EXPECT_EQ(edit->PeekValue(), 20);
}

TEST_F(NumSpinWidget, RatioSteps)
{
    Configure(NUMTYPE_RATIO, 1, 191);
    struct Case {
        int from;
        int delta;
        int to;
    };
    for (const Case& c : {Case{10, 1, 11}, Case{11, 1, 16}, Case{11, -1, 6}, Case{10, -1, 9}, Case{1, -1, 1},
             Case{191, 1, 191}}) {
        spin->SetPos(c.from);
        spin->DeltaPos(c.delta);
        EXPECT_EQ(edit->PeekValue(), c.to) << c.from << " by " << c.delta;
    }
    spin->SetPos(11);
    EXPECT_EQ(edit->text(), "2.0:1");
}

TEST_F(NumSpinWidget, DelaySpinStepsShownCentimetresAndPostsTheStep)
{
    Configure(NUMTYPE_DELAY_CM, 0, 259);
    spin->SetKind(SPINKIND_DELAY);
    spin->SetPos(102);
    EXPECT_EQ(edit->text(), "74");
    spin->DeltaPos(1); // 103 would still show 74
    EXPECT_EQ(edit->PeekValue(), 104);
    EXPECT_EQ(edit->text(), "75");
    EXPECT_EQ(spin->StoredPos(), edit->PeekValue());
    EXPECT_EQ(Commands(), 1);
    Pump();
    const auto steps = page.Of(WM_DELAY_STEP);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].wParam, static_cast<WPARAM>(kSpinId));
    EXPECT_EQ(steps[0].lParam, 1);
    spin->DeltaPos(-1);
    Pump();
    EXPECT_EQ(page.Of(WM_DELAY_STEP).back().lParam, -1);
    EXPECT_EQ(edit->PeekValue(), 103);
    EXPECT_EQ(edit->text(), "74");
}

TEST_F(NumSpinWidget, DelaySpinInMsStepsOneSample)
{
    Configure(NUMTYPE_DELAY_MS, 0, 259);
    spin->SetKind(SPINKIND_DELAY);
    spin->SetPos(10);
    spin->DeltaPos(1);
    EXPECT_EQ(edit->PeekValue(), 11);
    Pump();
    EXPECT_EQ(page.Count(WM_DELAY_STEP), 1);
}

// Two seconds of a held arrow, with the timers driven by hand: the arrows'
// own repeat starts after 500 ms and steps every 100 ms; the page hears of
// changes at each 400 ms report and once on release.
TEST_F(NumSpinWidget, HeldArrowReportsEvery400Ms)
{
    Configure(NUMTYPE_LEVEL_DB, 0, 600, 0.1, 60);
    spin->SetPos(100);
    EXPECT_EQ(spin->RepeatMs(), 400);
    PressArrow(true);
    EXPECT_TRUE(spin->IsPressed());
    EXPECT_EQ(edit->PeekValue(), 101); // the first step comes with the press
    EXPECT_EQ(Commands(), 0);
    for (int t = 100; t <= 2000; t += 100) {
        if (t % 400 == 0)
            spin->OnReportTimer();
        if (t >= 500)
            spin->OnAutoRepeat();
    }
    EXPECT_EQ(Commands(), 5);
    ReleaseArrow(true);
    EXPECT_EQ(Commands(), 6);
    EXPECT_FALSE(spin->IsPressed());
    EXPECT_EQ(edit->PeekValue(), 101 + 16);
}

TEST_F(NumSpinWidget, HeldDelayArrowStepsWholeUnitsWithNotices)
{
    Configure(NUMTYPE_DELAY_CM, 0, 259);
    spin->SetKind(SPINKIND_DELAY);
    spin->SetPos(50);
    PressArrow(true);
    int shown = edit->text().toInt();
    EXPECT_EQ(Commands(), 0);
    for (int i = 0; i < 3; ++i) {
        spin->OnAutoRepeat();
        const int now = edit->text().toInt();
        EXPECT_GE(now, shown + 1);
        shown = now;
    }
    Pump();
    EXPECT_EQ(page.Count(WM_DELAY_STEP), 4); // every step, linked delays follow
    EXPECT_EQ(Commands(), 0);
    ReleaseArrow(true);
    EXPECT_EQ(Commands(), 1);
}

TEST_F(NumSpinWidget, OutOfRangeAsksThenHolds)
{
    Configure(NUMTYPE_LEVEL_DB, 0, 600, 0.1, 60);
    struct Case {
        bool chinese;
        int value;
        int answer;
        const char* caption;
        const char* text;
        const char* yes;
        const char* no;
        int held;
    };
    const Case cases[] = {
        {false, 700, IDNO, "Prompting", "Data exception, do you want to restore the default data?", "YES", "NO", 600},
        {true, -3, IDYES, "提示", "数据异常,是否恢复默认数据?", "是", "否", 0},
    };
    for (const Case& c : cases) {
        g_bChinese = c.chinese ? 1 : 0;
        modals.Then([&](QDialog& dialog) {
            auto* box = qobject_cast<CMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(box->Text(), QString::fromUtf8(c.text));
            EXPECT_EQ(box->OkButton()->text(), QString::fromUtf8(c.yes));
            EXPECT_EQ(box->CancelButton()->text(), QString::fromUtf8(c.no));
            EXPECT_FALSE(box->OkButton()->isHidden());
            EXPECT_FALSE(box->CancelButton()->isHidden());
            if (c.answer == IDYES)
                box->OnOK();
            else
                box->OnCancel();
        });
        const std::size_t before = modals.Runs().size();
        EXPECT_EQ(spin->SetPos(c.value), c.answer != IDYES) << c.caption;
        ASSERT_EQ(modals.Runs().size(), before + 1) << c.caption;
        EXPECT_EQ(modals.Runs().back().type, MB_YESNO);
        EXPECT_EQ(edit->PeekValue(), c.held) << c.caption;
        EXPECT_EQ(spin->StoredPos(), c.held) << c.caption;
    }
    // Inside the range nothing is asked.
    EXPECT_TRUE(spin->SetPos(300));
    EXPECT_EQ(modals.Runs().size(), 2u);
}

// A load asks once: inside a scope the first answer holds for every later
// value out of range (held to the range without a question), nested scopes
// share it, and the next scope asks anew.
TEST_F(NumSpinWidget, OneScopeAsksOnceAndItsAnswerHolds)
{
    Configure(NUMTYPE_LEVEL_DB, 0, 600, 0.1, 60);
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        modals.ThenBox(answer);
        const std::size_t before = modals.Runs().size();
        {
            const DataExceptionAnswerScope load;
            EXPECT_EQ(spin->SetPos(700), answer == IDNO);
            {
                const DataExceptionAnswerScope inner;
                EXPECT_EQ(spin->SetPos(-5), answer == IDNO);
                EXPECT_EQ(spin->StoredPos(), 0);
            }
            EXPECT_EQ(spin->SetPos(900), answer == IDNO);
            EXPECT_EQ(spin->StoredPos(), 600);
            EXPECT_TRUE(spin->SetPos(300)) << "inside the range nothing is refused";
        }
        EXPECT_EQ(modals.Runs().size(), before + 1);
    }
}

TEST_F(NumSpinWidget, DisabledBuddyIgnoresArrows)
{
    Configure(NUMTYPE_LEVEL_DB, 0, 600, 0.1, 60);
    spin->SetPos(300);
    edit->EnableEdit(false);
    spin->DeltaPos(1);
    PressArrow(true);
    ReleaseArrow(true);
    EXPECT_EQ(edit->PeekValue(), 300);
    EXPECT_EQ(Commands(), 0);
}

TEST_F(NumSpinWidget, WheelStepsByNotches)
{
    Configure(NUMTYPE_LEVEL_DB, 0, 600, 0.1, 60);
    spin->SetPos(300);
    Wheel(spin, 120);
    EXPECT_EQ(edit->PeekValue(), 301);
    Wheel(edit, -120);
    Wheel(edit, -60);
    EXPECT_EQ(edit->PeekValue(), 300);
    Wheel(edit, -60);
    EXPECT_EQ(edit->PeekValue(), 299);
}

TEST_F(NumSpinWidget, TypedDelayAboveFiveMsIsCommittedByTheSpin)
{
    Configure(NUMTYPE_DELAY_MS, 0, 259);
    spin->SetKind(SPINKIND_DELAY);
    spin->SetPos(100);
    page.ShowActive();
    edit->setFocus();
    Type(edit, "5.2");
    spin->DeltaPos(1);
    EXPECT_EQ(edit->PeekValue(), 251); // from the typed 5.2 ms (code 250)
    EXPECT_EQ(edit->text(), "5.229");
    EXPECT_FALSE(edit->IsDirty());
}

TEST_F(NumSpinWidget, StepBarStepsOnlyWhileItsEditHasTheFocus)
{
    Configure(NUMTYPE_DELAY_MS, 0, 259);
    spin->SetKind(SPINKIND_DELAY);
    edit->CreateSpinButton(5980);
    edit->SetSpinTarget(kSpinId, spin);
    CSpinBtn* bar = edit->SpinButton();
    ASSERT_NE(bar, nullptr);
    edit->resize(110, 20); // the bar covers its edit
    edit->ShowSpinButton(true);
    EXPECT_TRUE(edit->isReadOnly());
    spin->SetPos(10);
    EXPECT_EQ(bar->Text(), "0.208");

    auto* other = new CNumEdit(&page);
    page.ShowActive();
    other->setFocus();
    page.Clear();
    // Without the focus no zone lights and nothing steps.
    Mouse(bar, QEvent::MouseMove, {100, 10});
    EXPECT_EQ(bar->Zone(), StepZone::None);
    bar->OnRepeatTimer();
    EXPECT_EQ(edit->PeekValue(), 10);

    // A press on the bar focuses its edit (the page hears of it) and the
    // held right zone steps up on each repeat tick.
    Mouse(bar, QEvent::MouseButtonPress, {100, 10});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(bar->IsActive());
    EXPECT_TRUE(bar->IsRepeating());
    EXPECT_EQ(bar->RepeatPeriod(), 100);
    ASSERT_EQ(page.Count(WM_COMMAND), 1);
    EXPECT_EQ(page.log.front().wParam, static_cast<WPARAM>(kEditId));
    EXPECT_EQ(bar->Zone(), StepZone::Right);
    bar->OnRepeatTimer();
    bar->OnRepeatTimer();
    EXPECT_EQ(edit->PeekValue(), 12);
    EXPECT_EQ(bar->Text(), "0.250");
    Mouse(bar, QEvent::MouseButtonRelease, {100, 10});
    EXPECT_FALSE(bar->IsRepeating());

    Mouse(bar, QEvent::MouseMove, {5, 10});
    EXPECT_EQ(bar->Zone(), StepZone::Left);
    Mouse(bar, QEvent::MouseButtonDblClick, {5, 10});
    EXPECT_EQ(edit->PeekValue(), 11);
    Mouse(bar, QEvent::MouseMove, {55, 10});
    EXPECT_EQ(bar->Zone(), StepZone::Middle);
    bar->OnRepeatTimer();
    EXPECT_EQ(edit->PeekValue(), 11);
    Pump();
    EXPECT_EQ(page.Count(WM_DELAY_STEP), 3);
}

TEST_F(NumSpinWidget, HeldStepBarPausesWhileThePointerIsOutside)
{
    Configure(NUMTYPE_DELAY_MS, 0, 259);
    spin->SetKind(SPINKIND_DELAY);
    edit->CreateSpinButton(5980);
    edit->SetSpinTarget(kSpinId, spin);
    CSpinBtn* bar = edit->SpinButton();
    ASSERT_NE(bar, nullptr);
    edit->resize(110, 20); // the bar covers its edit
    edit->ShowSpinButton(true);
    spin->SetPos(100);
    page.ShowActive();

    Mouse(bar, QEvent::MouseButtonPress, {100, 10});
    ASSERT_TRUE(bar->IsActive());
    bar->OnRepeatTimer();
    EXPECT_EQ(edit->PeekValue(), 101);
    // Beyond each edge, the button still held: the repeat runs on but steps
    // nothing; back over the right zone it steps again.
    int expected = 101;
    for (const QPoint outside : {QPoint(190, 10), QPoint(-80, 10), QPoint(100, -40), QPoint(100, 60)}) {
        Mouse(bar, QEvent::MouseMove, outside);
        EXPECT_EQ(bar->Zone(), StepZone::Middle) << outside.x() << "," << outside.y();
        bar->OnRepeatTimer();
        bar->OnRepeatTimer();
        EXPECT_EQ(edit->PeekValue(), expected) << outside.x() << "," << outside.y();
        EXPECT_TRUE(bar->IsRepeating());
        Mouse(bar, QEvent::MouseMove, {100, 10});
        EXPECT_EQ(bar->Zone(), StepZone::Right);
        bar->OnRepeatTimer();
        EXPECT_EQ(edit->PeekValue(), ++expected);
    }
    Mouse(bar, QEvent::MouseButtonRelease, {100, 10});
    EXPECT_FALSE(bar->IsRepeating());
}

// A delay at the top of its range stepped up stays where it is: the page
// still hears of the step bar's and the keyboard's steps, but no delay step
// is posted, so linked delays do not move. Stepped down, it posts one.
TEST_F(NumSpinWidget, AtTheEndADelayStepThatMovesNothingPostsNoDelayStep)
{
    Configure(NUMTYPE_DELAY_MS, 0, 259);
    spin->SetKind(SPINKIND_DELAY);
    struct Case {
        const char* name;
        std::function<void()> step;
        int commands;
    };
    const Case cases[] = {
        {"step bar", [&] { spin->StepBy(1); }, 1},
        {"keyboard", [&] { spin->DeltaPos(1); }, 1},
        {"arrow held for five repeats",
         [&] {
             PressArrow(true);
             for (int tick = 0; tick < 5; ++tick)
                 spin->OnAutoRepeat();
             ReleaseArrow(true);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spin->SetPos(259);
        page.Clear();
        c.step();
        EXPECT_EQ(edit->PeekValue(), 259);
        EXPECT_EQ(Commands(), c.commands);
        Pump();
        EXPECT_EQ(page.Count(WM_DELAY_STEP), 0);
    }
    spin->StepBy(-1);
    EXPECT_EQ(edit->PeekValue(), 258);
    Pump();
    EXPECT_EQ(page.Count(WM_DELAY_STEP), 1);
}

} // namespace
