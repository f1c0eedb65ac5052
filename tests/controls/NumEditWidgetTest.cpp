// The typed numeric edit as a widget: focus-out commit, Enter, Tab, arrows,
// clicks, disabled fields, language switch and looks.
#include "NumMessageLog.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "support/ProgramState.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"

#include <gtest/gtest.h>

namespace {

// The ids the page receives as wParam from each field.
constexpr int kLevelId = 3030;
constexpr int kOtherId = 3031;

class NumEditWidget : public teststate::ProgramStateTest<> {
protected:
    // level shows code × 0.1 - 60 dB over codes 0 to 600: code 600 is 0.0dB, code 3 is -59.7dB,
    // and code 0 shows OFF.
    void SetUp() override
    {
        g_bChinese = 0;
        level = new CNumEdit(&page);
        SetCtrlId(level, kLevelId);
        level->setGeometry(10, 10, 80, 20);
        level->SetStep(0.1);
        level->SetOffset(60);
        level->SetType(NUMTYPE_LEVEL_DB);
        level->SetRange(0, 600);
        level->SetValue(600);

        other = new CNumEdit(&page);
        SetCtrlId(other, kOtherId);
        other->setGeometry(10, 40, 80, 20);
        other->SetType(NUMTYPE_FREQ);
        other->SetRange(20, 20000);
        other->SetValue(1000);
        page.ShowActive();
        // Showing the page focuses its first field; start without a focus.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        // Pumping and clearing drops whatever the set-up posted, so each test counts only its own
        // messages.
        Pump();
        page.Clear();
    }

    // A Tab-reason focus selects all of the text; the messages that gaining focus posts are
    // cleared afterwards.
    void FocusLevel()
    {
        level->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(level->hasFocus());
        Pump();
        page.Clear();
    }

    // Counts WM_COMMAND messages whose wParam is the given id; focus-loss commits and spin steps
    // both arrive this way.
    int CommandsFrom(int id) const
    {
        int n = 0;
        for (const auto& m : page.Of(WM_COMMAND))
            n += m.wParam == static_cast<WPARAM>(id) ? 1 : 0;
        return n;
    }

    MessageLog page;
    CNumEdit* level = nullptr;
    CNumEdit* other = nullptr;
};

TEST_F(NumEditWidget, FocusOutAppliesTypedTextAndTellsThePage)
{
    EXPECT_EQ(level->text(), "0.0dB");
    FocusLevel();
    EXPECT_EQ(level->selectedText(), level->text()); // all selected on focus
    // The text is parsed only when focus leaves: (-59.7 + 60) / 0.1 = 3, and the code must land on
    // 3 rather than 2.
    Type(level, "-59.7");
    EXPECT_TRUE(level->IsDirty());
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(level->PeekValue(), 3); // not one step low
    EXPECT_EQ(level->text(), "-59.7dB");
    EXPECT_EQ(CommandsFrom(kLevelId), 1);
    const auto cmd = page.Of(WM_COMMAND).front();
    // lParam carries the sending edit, cast through QObject* to match how it is posted.
    EXPECT_EQ(cmd.lParam, reinterpret_cast<LPARAM>(static_cast<QObject*>(level)));
}

TEST_F(NumEditWidget, TextLimitCutsTypingButNeverTheShownValue)
{
    // LimitText(6) limits typing only: SetValue still shows seven characters, while the typed
    // "-12.3456" keeps its first six.
    level->LimitText(6);
    level->SetValue(3);
    EXPECT_EQ(level->text(), "-59.7dB"); // seven characters, shown whole
    FocusLevel();
    Type(level, "-12.3456");
    EXPECT_EQ(level->text(), "-12.34");
}

// While dirty, every focus loss sends another command; once GetValue has read the value, focus
// changes send nothing more.
TEST_F(NumEditWidget, DirtyFieldNotifiesOnEveryFocusLossUntilRead)
{
    FocusLevel();
    Type(level, "-10");
    other->setFocus();
    level->setFocus();
    other->setFocus();
    EXPECT_EQ(CommandsFrom(kLevelId), 2);
    // (-10 + 60) / 0.1 = 500.
    EXPECT_EQ(level->GetValue(), 500); // reading clears the dirty flag
    EXPECT_FALSE(level->IsDirty());
    level->setFocus();
    other->setFocus();
    EXPECT_EQ(CommandsFrom(kLevelId), 2);
}

TEST_F(NumEditWidget, TextWithoutNumberReadsAsZeroAndShowsIt)
{
    // SetValue(300) first, so a change is visible: both letters and an emptied field parse as 0
    // dB, which is code 600, and the text is rewritten as 0.0dB.
    for (const bool empty : {false, true}) {
        level->SetValue(300);
        FocusLevel();
        if (empty)
            Key(level, Qt::Key_Backspace); // over the selected text
        else
            Type(level, "abc");
        other->setFocus();
        EXPECT_EQ(level->PeekValue(), 600) << empty;
        EXPECT_EQ(level->text(), "0.0dB") << empty;
        EXPECT_EQ(CommandsFrom(kLevelId), 1) << empty;
        EXPECT_EQ(level->GetValue(), 600) << empty;
    }
}

// Lower-case "off" reaches code 0, the range's minimum, and is shown upper case.
TEST_F(NumEditWidget, OffWordsInAnyCase)
{
    FocusLevel();
    Type(level, "off");
    other->setFocus();
    EXPECT_EQ(level->PeekValue(), 0);
    EXPECT_EQ(level->text(), "OFF");
}

// Enter posts the field's id with VK_RETURN but stores nothing: PeekValue stays 600 until GetValue
// reads the text, (-6.5 + 60) / 0.1 = 535.
TEST_F(NumEditWidget, EnterIsReportedAndLeavesTheValueToTheFocusLoss)
{
    FocusLevel();
    Type(level, "-6.5");
    Pump();
    page.Clear();
    Key(level, Qt::Key_Return);
    Pump();
    const auto moves = page.Of(WM_FOCUS_NEXT_EDIT);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(kLevelId));
    EXPECT_EQ(moves[0].lParam, VK_RETURN);
    EXPECT_EQ(level->PeekValue(), 600);
    EXPECT_EQ(level->GetValue(), 535); // the page's commit reads it
}

// Tab is posted with VK_TAB; the edit does not move focus itself, and this page ignores the
// message.
TEST_F(NumEditWidget, TabIsPostedAndLeavesTheFocusToThePage)
{
    FocusLevel();
    Type(level, "-12");
    Pump();
    page.Clear();
    Key(level, Qt::Key_Tab);
    Pump();
    EXPECT_TRUE(level->hasFocus()); // this page runs no ring
    const auto moves = page.Of(WM_FOCUS_NEXT_EDIT);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(kLevelId));
    EXPECT_EQ(moves[0].lParam, VK_TAB);
}

// A page that runs its focus ring from the posted keys, as the pages do:
// Tab or Right moves to the next field of the ring.
class RingPage : public MessageLog {
public:
    // Logs each message first, then for Tab or Right finds the sender by its id in ring and
    // focuses the next field, wrapping from the last back to the first.
    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override
    {
        MessageLog::OnWindowMessage(msg, wParam, lParam);
        if (msg != WM_FOCUS_NEXT_EDIT || (lParam != VK_TAB && lParam != VK_RIGHT))
            return 0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (GetCtrlId(ring[i]) == static_cast<int>(wParam)) {
                ring[(i + 1) % ring.size()]->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return 0;
    }

    std::vector<CNumEdit*> ring;
};

// The focusChanged log must hold exactly one change per Tab, straight to the ring's next field,
// never a stop at the field Qt's own order would pick.
TEST(NumEditRing, TabMovesTheFocusExactlyOnceAndCommits)
{
    std::vector<QWidget*> focused; // outlives the page, which reports while it closes
    RingPage page;
    std::vector<CNumEdit*> created;
    for (int i = 0; i < 3; ++i) {
        auto* edit = new CNumEdit(&page);
        SetCtrlId(edit, 4000 + i);
        edit->setGeometry(10, 10 + 30 * i, 80, 20);
        edit->SetStep(0.1);
        edit->SetOffset(60);
        edit->SetType(NUMTYPE_LEVEL_DB);
        edit->SetRange(0, 600);
        edit->SetValue(600);
        created.push_back(edit);
    }
    // The page's ring is not the order the fields were made in (nor Qt's
    // focus chain), as on the real pages.
    page.ring = {created[0], created[2], created[1]};
    page.ShowActive();
    // Connected after ShowActive, so the focus changes from showing the page are not logged.
    QObject::connect(qApp, &QApplication::focusChanged, &page, [&](QWidget*, QWidget* now) { focused.push_back(now); });

    page.ring[0]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(page.ring[0]->hasFocus());
    Type(page.ring[0], "-12");
    for (std::size_t i = 0; i < page.ring.size(); ++i) {
        CNumEdit* from = page.ring[i];
        CNumEdit* to = page.ring[(i + 1) % page.ring.size()];
        ASSERT_TRUE(from->hasFocus()) << i;
        focused.clear();
        Key(from, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(focused, std::vector<QWidget*>{to}) << "Tab from ring field " << i;
    }
    // (-12 + 60) / 0.1 = 480, applied when the first Tab moved focus away.
    EXPECT_EQ(page.ring[0]->PeekValue(), 480); // leaving the field applied the text
    int tabs = 0;
    for (const auto& m : page.Of(WM_FOCUS_NEXT_EDIT))
        tabs += m.lParam == VK_TAB ? 1 : 0;
    // One VK_TAB posting per key press, none doubled.
    EXPECT_EQ(tabs, 3);
}

// Plain Left and Right are posted as VK_LEFT and VK_RIGHT; with Ctrl or Shift held nothing is
// posted.
TEST_F(NumEditWidget, ArrowKeysArePostedWithoutCtrlOrShift)
{
    FocusLevel();
    Key(level, Qt::Key_Left);
    Key(level, Qt::Key_Right);
    Key(level, Qt::Key_Left, Qt::ControlModifier);
    Key(level, Qt::Key_Right, Qt::ShiftModifier);
    Pump();
    const auto moves = page.Of(WM_FOCUS_NEXT_EDIT);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].lParam, VK_LEFT);
    EXPECT_EQ(moves[1].lParam, VK_RIGHT);
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(kLevelId));
}

// With a buddy spin, Up and Down step one code from the spin's position 300, not the edit's 600:
// 301 shows -29.9dB, and the command comes from the spin's id 4030.
TEST_F(NumEditWidget, UpAndDownStepThePairedSpin)
{
    auto* spin = new CNumSpin(&page);
    SetCtrlId(spin, 4030);
    spin->SetBuddy(level);
    spin->SetRange(0, 600);
    spin->SetPos(300);
    FocusLevel();
    Key(level, Qt::Key_Up);
    Pump();
    EXPECT_EQ(level->PeekValue(), 301);
    EXPECT_EQ(level->text(), "-29.9dB");
    EXPECT_EQ(CommandsFrom(4030), 1);
    EXPECT_EQ(page.Count(WM_FOCUS_NEXT_EDIT), 0); // the spin took the key
    Key(level, Qt::Key_Down);
    Key(level, Qt::Key_Down);
    EXPECT_EQ(level->PeekValue(), 299);
}

// The first press focuses, selects all and sends one command; the second click sends another and
// leaves no selection, only a caret.
TEST_F(NumEditWidget, FirstClickFocusesAndSelectsSecondPlacesTheCaret)
{
    other->setFocus();
    page.Clear();
    Mouse(level, QEvent::MouseButtonPress, {40, 10});
    EXPECT_TRUE(level->hasFocus());
    EXPECT_EQ(CommandsFrom(kLevelId), 1);
    EXPECT_EQ(level->selectedText(), level->text());
    Mouse(level, QEvent::MouseButtonRelease, {40, 10});
    Mouse(level, QEvent::MouseButtonPress, {40, 10});
    Mouse(level, QEvent::MouseButtonRelease, {40, 10});
    EXPECT_EQ(CommandsFrom(kLevelId), 2);
    EXPECT_FALSE(level->hasSelectedText());
}

TEST_F(NumEditWidget, DisabledFieldIgnoresTypingAndDropsItsLookOnClick)
{
    // EnableEdit(false) makes the field read-only yet enabled, so clicks still reach it but
    // neither highlight it nor send commands, typing changes nothing, and the text turns grey.
    level->EnableEdit(false);
    EXPECT_TRUE(level->isReadOnly());
    EXPECT_TRUE(level->isEnabled()); // the window still takes the mouse
    Mouse(level, QEvent::MouseButtonPress, {40, 10});
    Mouse(level, QEvent::MouseButtonRelease, {40, 10});
    Type(level, "5");
    EXPECT_EQ(level->text(), "0.0dB");
    EXPECT_FALSE(level->IsDirty());
    Pump();
    EXPECT_FALSE(level->IsHighlight());
    EXPECT_EQ(CommandsFrom(kLevelId), 0);
    EXPECT_EQ(level->palette().color(QPalette::Text), QColor(191, 193, 197));
}

// Unfocused: white text on a transparent base; focused: black text on the highlight colour.
TEST_F(NumEditWidget, LooksFollowFocus)
{
    EXPECT_EQ(level->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(level->palette().color(QPalette::Base).alpha(), 0);
    FocusLevel();
    EXPECT_TRUE(level->IsHighlight());
    EXPECT_EQ(level->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(level->palette().color(QPalette::Base), QColor(137, 172, 209));
    other->setFocus();
    EXPECT_FALSE(level->IsHighlight());
}

// While the step bar shows, the focused base stays transparent; hiding the bar brings back the
// highlight colour at once.
TEST_F(NumEditWidget, FieldUnderItsStepBarStaysClearWhenFocused)
{
    level->CreateSpinButton(5980);
    level->ShowSpinButton(true);
    FocusLevel();
    EXPECT_TRUE(level->IsHighlight());
    EXPECT_EQ(level->palette().color(QPalette::Base).alpha(), 0);
    level->ShowSpinButton(false);
    EXPECT_EQ(level->palette().color(QPalette::Base), QColor(137, 172, 209));
}

// The focus look follows the edit's focus onto the linked slider.
TEST_F(NumEditWidget, FocusLookReachesTheLinkedSlider)
{
    CBitmapSlider slider(&page);
    level->SetLinkedWnd(&slider);
    FocusLevel();
    EXPECT_TRUE(slider.HasFocusLook());
    other->setFocus();
    EXPECT_FALSE(slider.HasFocusLook());
}

// A non-ASCII character is refused without marking the field dirty.
TEST_F(NumEditWidget, OnlyPlainCharactersEnter)
{
    FocusLevel();
    Key(level, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("关"));
    EXPECT_EQ(level->text(), "0.0dB");
    EXPECT_FALSE(level->IsDirty());
}

// SetValue clamps to 0..600, and the clamped 0 shows OFF.
TEST_F(NumEditWidget, SetValueHoldsToTheRange)
{
    level->SetValue(700);
    EXPECT_EQ(level->PeekValue(), 600);
    level->SetValue(-5);
    EXPECT_EQ(level->PeekValue(), 0);
    EXPECT_EQ(level->text(), "OFF");
}

// RefreshOffText rewrites the shown text in the current language: the OFF word and the delay unit
// change, typed "ms" shows as MS in English, and the frequency text, which has no unit, stays as
// it is.
TEST_F(NumEditWidget, LanguageSwitch)
{
    level->SetValue(0);
    auto* delay = new CNumEdit(&page);
    delay->SetType(NUMTYPE_DELAY_MS, QStringLiteral("ms"));
    delay->SetRange(0, 259);
    delay->SetValue(259);
    EXPECT_EQ(delay->text(), "5.396MS");
    g_bChinese = 1;
    level->RefreshOffText();
    delay->RefreshOffText();
    other->RefreshOffText();
    EXPECT_EQ(level->text(), "关闭");
    EXPECT_EQ(delay->text(), "5.396毫秒");
    EXPECT_EQ(other->text(), "1000");
    g_bChinese = 0;
    level->RefreshOffText();
    EXPECT_EQ(level->text(), "OFF");
}

// Typing OFF leaves the frequency code at 1000 while the text keeps OFF; 25000 is held to the
// maximum 20000.
TEST_F(NumEditWidget, FrequencyFieldIgnoresOffAndHoldsItsRange)
{
    other->setFocus();
    Type(other, "OFF");
    level->setFocus();
    EXPECT_EQ(other->PeekValue(), 1000);
    EXPECT_EQ(other->text(), "OFF");
    other->setFocus();
    other->selectAll();
    Type(other, "25000");
    level->setFocus();
    EXPECT_EQ(other->PeekValue(), 20000);
    EXPECT_EQ(other->text(), "20000");
}

// 2.04 typed is stored as the code closest to it, and the text becomes that code's own value,
// 2.042.
TEST_F(NumEditWidget, DelayFieldShowsItsValueAfterTyping)
{
    auto* delay = new CNumEdit(&page);
    delay->show();
    delay->SetType(NUMTYPE_DELAY_MS);
    delay->SetRange(0, 259);
    delay->setFocus();
    delay->selectAll();
    Type(delay, "2.04");
    level->setFocus();
    EXPECT_EQ(delay->PeekValue(), 98); // the nearest code
    EXPECT_EQ(delay->text(), "2.042");
}

// Only SW_HIDE and SW_SHOW change visibility; other commands are ignored.
TEST_F(NumEditWidget, ShowWindowActsOnlyOnShowAndHide)
{
    level->ShowWindow(SW_HIDE);
    EXPECT_TRUE(level->isHidden());
    level->ShowWindow(SW_SHOWNORMAL); // not a command the edit knows
    EXPECT_TRUE(level->isHidden());
    level->ShowWindow(SW_SHOW);
    EXPECT_FALSE(level->isHidden());
}

// StepValue clamps to the range, +5 from 600 stays 600 and -10 gives 590, and both calls send a
// command, the clamped one too.
TEST_F(NumEditWidget, StepValueClampsAndNotifies)
{
    level->StepValue(5);
    EXPECT_EQ(level->PeekValue(), 600);
    level->StepValue(-10);
    EXPECT_EQ(level->PeekValue(), 590);
    EXPECT_EQ(CommandsFrom(kLevelId), 2);
}

// Step 1 and offset 120 show code 100 as 100 - 120 = -20, with dBu as the unit.
TEST_F(NumEditWidget, GateTypeStoresItsHeldValue)
{
    auto* gate = new CNumEdit(&page);
    gate->SetStep(1);
    gate->SetOffset(120);
    gate->SetRange(0, 100);
    gate->SetType(NUMTYPE_GATE_LEVEL);
    gate->SetValue(100);
    EXPECT_EQ(gate->text(), "-20dBu");
}

} // namespace
