// The combo button and its drop-down list: placement, choosing, hot
// tracking, keyboard cancel, wheel stepping, "NULL" while disabled.
#include "ButtonTestSupport.h"

#include "controls/ComBoxBtn.h"
#include "controls/DropBtn.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testsupport;

// Tests the combo button and its drop-down list. It covers CalcDropRect's arithmetic, then a
// fixture combo that is opened, chosen from, hot-tracked, wheeled and disabled, and finally the
// list box and the simpler drop button on their own. The fixture puts a combo with id 1010 under a
// shown parent, with three entries and kNotify as the value the selection-change message carries
// in wParam. Choices are posted to the parent, so tests Flush before counting
// WM_COMBOBTN_SELCHANGE. The real cursor is placed explicitly, because the open list tracks the
// pointer.
constexpr unsigned kNotify = 1014;

TEST(ComboDropRect, HeightAndPlacement)
{
    // Button at (100, 200), 86 x 20: its bottom edge (exclusive) is 220; the
    // list starts on the button's bottom row (219).
    const QRect button(100, 200, 86, 20);
    // The work area is the vertical space the list must fit inside.
    const QRect work(0, 0, 1024, 740);
    struct Case {
        int count;
        QRect expected;
    };
    const Case cases[] = {
        {20, QRect(100, 219, 86, 131)},  // the limit, 130
        {3, QRect(100, 219, 86, 43)},    // 3 x 14 = 42
        {0, QRect(100, 219, 86, 131)},   // an empty list opens at the limit
        {9, QRect(100, 219, 86, 127)},   // 126
        {10, QRect(100, 219, 86, 131)},  // 140 is past the limit
    };
    // The arguments are the button rect, the work area, the list width 86, the entry count, an
    // item height of 14 and a height limit of 130. Opening below, the height is the entries'
    // height capped at the limit, plus one for the shared row, and a count of 0 takes the limit.
    for (const Case& c : cases)
        EXPECT_EQ(CComBoxBtn::CalcDropRect(button, work, 86, c.count, 14, 130), c.expected) << c.count;
}

TEST(ComboDropRect, OpensAboveWhenThereIsNoRoomBelow)
{
    const QRect work(0, 0, 1024, 740);
    // Bottom at 700 + 130 = 830 > 740: above, bottom = button top (600).
    EXPECT_EQ(CComBoxBtn::CalcDropRect(QRect(40, 680, 86, 20), work, 86, 20, 14, 130), QRect(40, 550, 86, 130));
    // Opening above there is no shared row: 3 x 14 = 42 high, with the top at 680 - 42 = 638.
    EXPECT_EQ(CComBoxBtn::CalcDropRect(QRect(40, 680, 86, 20), work, 86, 3, 14, 130), QRect(40, 638, 86, 42));
    // Exactly at the bottom still fits below.
    EXPECT_EQ(CComBoxBtn::CalcDropRect(QRect(40, 590, 86, 20), work, 86, 20, 14, 130), QRect(40, 609, 86, 131));
    // No horizontal correction, even past the right edge.
    EXPECT_EQ(CComBoxBtn::CalcDropRect(QRect(1000, 100, 86, 20), work, 86, 3, 14, 130).left(), 1000);
}

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        art::ClearUnknownRequests();
        // With the parent moved, the combo's global coordinates differ from its local ones.
        parent.move(50, 50);
        combo = new CComBoxBtn(&parent);
        SetCtrlId(combo, 1010);
        combo->move(20, 30);
        combo->SetBitmaps(697, 698);
        combo->SetDisabledBitmap(699);
        combo->SetShowNullWhenDisabled(true);
        // ASSERT in SetUp stops the test when the drop list cannot be created.
        ASSERT_TRUE(combo->CreateDropList(&parent, kNotify));
        // Cleared before adding, so the list holds just the three entries.
        combo->ResetContent();
        for (const char* item : {"Linkwitz", "Bessel", "Butterworth"})
            combo->AddString(QString::fromUtf8(item));
        combo->EnableHoverFocus(true);
        parent.show();
        QCursor::setPos(5, 5);  // well away from any list
    }
    void TearDown() override
    {
        // A list left open is hidden so that it does not outlive the test.
        if (combo->DropWindow() != nullptr)
            combo->DropWindow()->HideList();
        EXPECT_TRUE(art::UnknownRequests().empty());
    }

    // Clicks an entry of the open list.
    void ClickEntry(int index)
    {
        CDropListBox* list = combo->List();
        const QRect r = list->visualItemRect(list->item(index));
        QWidget* view = list->viewport();
        // The real cursor goes to the item as well, so the pointer position the list sees agrees
        // with the synthetic press.
        QCursor::setPos(view->mapToGlobal(r.center()));
        Press(view, r.center());
        Release(view, r.center());
    }

    MessageSink parent;
    CComBoxBtn* combo = nullptr;
};

TEST_F(ComboTest, ListTakesTheButtonsWidthAndFont)
{
    EXPECT_EQ(combo->size(), art::Size(697));
    EXPECT_EQ(combo->ListWidth(), combo->width());
    // 14 is the item height that the drop rect is computed from.
    EXPECT_EQ(combo->List()->ItemHeight(), 14);
    EXPECT_EQ(combo->List()->GetCount(), 3);
    EXPECT_EQ(combo->NotifyValue(), kNotify);
}

TEST_F(ComboTest, PressOpensBelowAndASecondPressCloses)
{
    Press(combo, {5, 5});
    Release(combo, {5, 5});
    ASSERT_TRUE(combo->IsListShown());
    const QPoint corner = combo->mapToGlobal(QPoint(0, 0));
    // Three entries give 3 x 14 + 1 = 43, starting on the button's bottom row.
    EXPECT_EQ(combo->DropRect(), QRect(corner.x(), corner.y() + combo->height() - 1, combo->width(), 43));
    EXPECT_EQ(combo->DropWindow()->geometry(), combo->DropRect());
    Press(combo, {5, 5});
    Release(combo, {5, 5});
    EXPECT_FALSE(combo->IsListShown());
}

TEST_F(ComboTest, ChoosingAnEntryPostsTheNotifyValueAndIndex)
{
    Press(combo, {5, 5});
    ClickEntry(2);
    EXPECT_FALSE(combo->IsListShown());
    EXPECT_EQ(combo->text(), QStringLiteral("Butterworth"));
    EXPECT_EQ(combo->List()->GetCurIndex(), 2);
    EXPECT_TRUE(parent.Of(WM_COMBOBTN_SELCHANGE).empty()) << "posted, not sent";
    Flush();
    const auto changes = parent.Of(WM_COMBOBTN_SELCHANGE);
    ASSERT_EQ(changes.size(), 1u);
    // wParam is kNotify and lParam is the chosen index, 2.
    EXPECT_EQ(changes[0], (Recorded{WM_COMBOBTN_SELCHANGE, kNotify, 2}));
}

TEST_F(ComboTest, ChoiceUsesTheSelectedEntryNotTheLastOneAdded)
{
    // The last record added is a heading: choosing a plain entry still works.
    ASSERT_EQ(combo->List()->AddItem(2, QStringLiteral("More"), Qt::yellow, Qt::yellow), 3);
    Press(combo, {5, 5});
    ClickEntry(1);
    Flush();
    ASSERT_EQ(parent.Of(WM_COMBOBTN_SELCHANGE).size(), 1u);
    // lParam is the chosen index 1, not 3.
    EXPECT_EQ(parent.Of(WM_COMBOBTN_SELCHANGE)[0].lParam, 1);
    // A heading cannot be chosen: the list stays open, nothing is posted.
    Press(combo, {5, 5});
    ClickEntry(3);
    Flush();
    EXPECT_TRUE(combo->IsListShown());
    EXPECT_EQ(parent.Of(WM_COMBOBTN_SELCHANGE).size(), 1u);
}

// The pointer over the open list moves its selection without a notice;
// closed without a choice, the list goes back to the selection it opened
// with (here not the remembered index), which is what the button shows.
TEST_F(ComboTest, HotTrackingMovesTheSelectionSilentlyUntilTheListCloses)
{
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    // Each case closes the list in a different way without making a choice.
    const Case cases[] = {
        {"click elsewhere", [&] { Press(&parent, {390, 290}); }},
        {"second press on the button", [&] { Press(combo, {5, 5}); }},
        {"focus lost", [&] { QApplication::setActiveWindow(&parent); }},
        {"arrow key", [&] {
             // The cursor moves off the list first, so hot tracking does not reselect an entry.
             QCursor::setPos(5, 5);
             Key(combo->List(), Qt::Key_Down);
         }},
    };
    CDropListBox* list = combo->List();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list remembers 2 while the button shows 1, and closing must return to 1, the one
        // shown.
        list->SetCurIndex(2);
        combo->SetCurSel(1);
        Press(combo, {5, 5});
        ASSERT_TRUE(combo->IsListShown());
        // The list takes the focus as the pointer comes over it.
        QApplication::setActiveWindow(combo->DropWindow());
        list->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(list->hasFocus());
        // Hovering over entry 0 selects it, and no notice is sent.
        Move(list->viewport(), list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(list->GetCurSel(), 0);
        c.close();
        EXPECT_FALSE(combo->IsListShown());
        Flush();
        // None of the closing paths posts a selection change.
        EXPECT_TRUE(parent.Of(WM_COMBOBTN_SELCHANGE).empty());
        EXPECT_EQ(combo->text(), QStringLiteral("Bessel"));
        EXPECT_EQ(combo->GetCurSel(), 1);
    }
    // A choice from the list is kept.
    Press(combo, {5, 5});
    ClickEntry(2);
    EXPECT_EQ(combo->GetCurSel(), 2);
    Press(combo, {5, 5});
    Move(list->viewport(), list->visualItemRect(list->item(0)).center());
    // The outside press closes the list, and the chosen 2 survives the hover over entry 0.
    Press(&parent, {390, 290});
    EXPECT_EQ(combo->GetCurSel(), 2);
}

TEST_F(ComboTest, ArrowKeysCloseTheListAndRestoreTheRememberedIndex)
{
    combo->List()->SetCurIndex(1);
    combo->SetCurSel(1);
    Press(combo, {5, 5});
    QCursor::setPos(5, 5);
    Key(combo->List(), Qt::Key_Down);
    // Down closes the list instead of moving the selection.
    EXPECT_FALSE(combo->IsListShown());
    EXPECT_EQ(combo->GetCurSel(), 1);
    Flush();
    EXPECT_TRUE(parent.Of(WM_COMBOBTN_SELCHANGE).empty());
}

TEST_F(ComboTest, SetCurSelDoesNotChangeTheRememberedIndex)
{
    combo->SetCurSel(2);
    EXPECT_EQ(combo->GetCurSel(), 2);
    // The list's remembered index stays 0, while the text follows SetCurSel.
    EXPECT_EQ(combo->List()->GetCurIndex(), 0);
    EXPECT_EQ(combo->text(), QStringLiteral("Butterworth"));
}

TEST_F(ComboTest, WheelStepsAndPostsEvenAtTheEnds)
{
    combo->SetCurSel(1);
    Wheel(combo, -60);  // half a notch: nothing yet
    Flush();
    EXPECT_TRUE(parent.Of(WM_COMBOBTN_SELCHANGE).empty());
    Wheel(combo, -60);
    Wheel(combo, -120);  // already the last entry: the same index again
    Wheel(combo, 120);
    Wheel(combo, 360);   // clamped to one notch
    Wheel(combo, 120);   // at the first entry: stays 0
    Flush();
    std::vector<LPARAM> indexes;
    for (const Recorded& r : parent.Of(WM_COMBOBTN_SELCHANGE)) {
        EXPECT_EQ(r.wParam, kNotify);
        indexes.push_back(r.lParam);
    }
    // Two -60 steps make one notch and move 1 to 2. -120 at the last entry posts 2 again, and +120
    // gives 1. +360 counts as one notch and gives 0, and the final +120 at the first entry posts 0
    // again.
    EXPECT_EQ(indexes, (std::vector<LPARAM>{2, 2, 1, 0, 0}));
    EXPECT_EQ(combo->GetCurSel(), 0);
}

TEST_F(ComboTest, WheelOverAnEmptyListPostsNothing)
{
    combo->ResetContent();
    Wheel(combo, -120);
    Wheel(combo, 120);
    Flush();
    EXPECT_TRUE(parent.Of(WM_COMBOBTN_SELCHANGE).empty());
    // With no entries the selection is -1 and nothing is posted.
    EXPECT_EQ(combo->GetCurSel(), -1);
}

TEST_F(ComboTest, DisabledShowsNullAndEnablingRestoresTheText)
{
    combo->SetCurSel(1);
    combo->EnableWindow(false);
    // When disabled, the combo shows picture 699.
    EXPECT_EQ(combo->CurrentBitmapId(), 699u);
    EXPECT_EQ(combo->ShownText(), QStringLiteral("NULL"));
    combo->SetCurSel(2);
    // SetCurSel while disabled changes the selection but not the text.
    EXPECT_EQ(combo->text(), QStringLiteral("NULL"));
    combo->EnableWindow(true);
    // Enabling shows the text of selection 2 and the normal picture again.
    EXPECT_EQ(combo->text(), QStringLiteral("Butterworth"));
    EXPECT_EQ(combo->CurrentBitmapId(), 697u);
}

TEST_F(ComboTest, SetCurSelWhileDisabledShowsNullWhateverTheFlag)
{
    combo->SetShowNullWhenDisabled(false);
    combo->EnableWindow(false);
    combo->SetCurSel(0);
    EXPECT_EQ(combo->text(), QStringLiteral("NULL"));
    combo->EnableWindow(true);
    EXPECT_EQ(combo->text(), QStringLiteral("NULL")) << "no restore without the flag";
}

TEST_F(ComboTest, HoverLookAndColours)
{
    // The default text colour; SetHighlight switches to the red one, and hover to white.
    EXPECT_EQ(combo->CurrentTextColor(), QColor(0xAE, 0xB2, 0xBD));
    combo->SetHighlight(true);
    EXPECT_EQ(combo->CurrentTextColor(), QColor(0xFF, 0x00, 0x00));
    Move(combo, {3, 3});
    EXPECT_TRUE(combo->IsHover());
    EXPECT_EQ(combo->CurrentBitmapId(), 698u);
    EXPECT_EQ(combo->CurrentTextColor(), QColor(Qt::white));
    Leave(combo);
    EXPECT_EQ(combo->CurrentBitmapId(), 697u);
}

TEST_F(ComboTest, HoverFocusWhileClosedAndWhileOpen)
{
    Move(combo, {3, 3}, Qt::NoButton, Qt::ControlModifier);
    ASSERT_EQ(parent.Of(WM_HOVER_FOCUS).size(), 1u);
    // With Control held, the notice carries 0x08 in wParam and the control id 1010 in lParam.
    EXPECT_EQ(parent.Of(WM_HOVER_FOCUS)[0], (Recorded{WM_HOVER_FOCUS, 0x08, 1010}));
    Press(combo, {4, 4});
    Release(combo, {4, 4});
    ASSERT_TRUE(combo->IsListShown());
    combo->clearFocus();
    Move(combo, {6, 6});
    const auto notices = parent.Of(WM_HOVER_FOCUS);
    ASSERT_EQ(notices.size(), 2u);
    // While the list is open, the notice carries -1 in wParam.
    EXPECT_EQ(notices[1].wParam, static_cast<WPARAM>(-1));
}

TEST_F(ComboTest, NearTheBottomOfTheScreenTheListOpensAbove)
{
    const QRect work = parent.screen()->availableGeometry();
    // This leaves less room below the combo than the list needs.
    parent.move(50, work.bottom() - 60);
    // Flush applies the move before mapToGlobal is read.
    Flush();
    Press(combo, {5, 5});
    ASSERT_TRUE(combo->IsListShown());
    const QPoint corner = combo->mapToGlobal(QPoint(0, 0));
    // Opening above, the list is 42 high and ends at the button's top.
    EXPECT_EQ(combo->DropRect(), QRect(corner.x(), corner.y() - 42, combo->width(), 42));
}

TEST(DropListBoxTest, GroupsHeadingsAndDeletion)
{
    CDropListBox list;
    list.SetListFont(art::LatinFont(14));
    // The second font is ignored, so the item height stays 14.
    list.SetListFont(art::LatinFont(30));  // taken once, for good
    EXPECT_EQ(list.ItemHeight(), 14);
    // With no groups yet, group 3 is more than the group count plus one and is refused with -1.
    EXPECT_EQ(list.AddItem(3, QStringLiteral("x"), Qt::red, Qt::red), -1) << "past the group count + 1";
    // The first item of a new group becomes its heading.
    EXPECT_EQ(list.AddItem(1, QStringLiteral("Slopes"), Qt::yellow, Qt::white), 0);
    EXPECT_TRUE(list.RecordAt(0)->heading);
    EXPECT_EQ(list.AddItem(1, QStringLiteral("12dB"), Qt::white, Qt::white), 1);
    EXPECT_EQ(list.AddItem(2, QStringLiteral("Types"), Qt::yellow, Qt::white), 2);
    // The group 1 entry goes in after 12dB at index 2, which pushes Types to 3.
    EXPECT_EQ(list.AddItem(1, QStringLiteral("24dB"), Qt::white, Qt::white), 2) << "inside its group";
    EXPECT_EQ(list.GetText(2), QStringLiteral("24dB"));
    EXPECT_EQ(list.GetGroupCount(), 2);
    EXPECT_EQ(list.DeleteString(9), -1);
    // Deleting the heading removes Slopes, 12dB and 24dB, and the call returns 1, matching the one
    // record left.
    EXPECT_EQ(list.DeleteString(0), 1) << "a heading takes its group along";
    EXPECT_EQ(list.GetText(0), QStringLiteral("Types"));
    EXPECT_EQ(list.InsertString(0, QStringLiteral("first")), 0);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_NE(list.RecordAt(0), nullptr);
    // An index past the end gives nullptr.
    EXPECT_EQ(list.RecordAt(5), nullptr);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetGroupCount(), 0);
    // Reset clears the count and the groups and puts the current index back to 0.
    EXPECT_EQ(list.GetCurIndex(), 0);
}

TEST(DropBtnTest, OpensOnAClickAndReportsTheChoiceWithItsUserValue)
{
    MessageSink parent;
    auto* button = new CDropBtn(&parent);
    button->setGeometry(10, 10, 120, 22);
    // The user value is what the message carries in wParam.
    button->SetUserValue(77);
    button->CreateDropList();
    button->AddString(QStringLiteral("ms"));
    button->AddString(QStringLiteral("cm"));
    parent.show();
    Press(button, {4, 4});
    Release(button, {4, 4});
    ASSERT_TRUE(button->IsListShown());
    CDropListBox* list = button->List();
    const QRect r = list->visualItemRect(list->item(1));
    QCursor::setPos(list->viewport()->mapToGlobal(r.center()));
    // A press alone, with no release, makes the choice.
    Press(list->viewport(), r.center());
    Flush();
    EXPECT_FALSE(button->IsListShown());
    EXPECT_EQ(button->text(), QStringLiteral("cm"));
    ASSERT_EQ(parent.Of(WM_COMBOBTN_SELCHANGE).size(), 1u);
    EXPECT_EQ(parent.Of(WM_COMBOBTN_SELCHANGE)[0], (Recorded{WM_COMBOBTN_SELCHANGE, 77, 1}));
    EXPECT_EQ(list->GetCurIndex(), 1);
    EXPECT_EQ(button->CurrentFaceColor(), QColor(0xFF, 0xD9, 0xCD));
}

TEST(ComboGallery, WritesPictures)
{
    const QString dir = GalleryDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    MessageSink sheet;
    sheet.resize(420, 60);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(art::palette::Navy));
    sheet.setPalette(pal);
    CComBoxBtn* combos[3];
    for (int i = 0; i < 3; ++i) {
        combos[i] = new CComBoxBtn(&sheet);
        combos[i]->move(8 + i * 100, 10);
        combos[i]->SetBitmaps(697, 698);
        combos[i]->SetDisabledBitmap(699);
        combos[i]->SetShowNullWhenDisabled(true);
        combos[i]->CreateDropList(&sheet, 1);
        for (const char* t : {"宁克", "贝塞尔", "巴特沃斯"})
            combos[i]->AddString(QString::fromUtf8(t));
        // Every combo shows its third entry. The one disabled below then shows NULL.
        combos[i]->SetCurSel(2);
    }
    // The second combo is drawn in its hover look.
    Move(combos[1], {3, 3});
    combos[2]->EnableWindow(false);
    auto* slope = new CComBoxBtn(&sheet);
    slope->move(320, 10);
    slope->SetBitmaps(2827, 2828);
    slope->CreateDropList(&sheet, 2);
    slope->SetTextLayout(2, 10, Qt::AlignHCenter);
    slope->AddString(QStringLiteral("6dB"));
    slope->AddString(QStringLiteral("12dB"));
    slope->SetCurSel(1);
    sheet.grab().save(dir + QStringLiteral("/combo.png"));
    // The sheet is shown before the first combo opens, and the list is grabbed with entry 1 under
    // the pointer.
    sheet.show();
    Press(combos[0], {4, 4});
    Move(combos[0]->List()->viewport(), combos[0]->List()->visualItemRect(combos[0]->List()->item(1)).center());
    combos[0]->DropWindow()->grab().save(dir + QStringLiteral("/combo-list.png"));
}

} // namespace

namespace {

// A spontaneous press (the kind that moves the focus before the button sees
// it) on the button closes the open list that holds the focus.
TEST_F(ComboTest, SecondRealPressClosesTheListThatHasTheFocus)
{
    QTest::mousePress(combo, Qt::LeftButton, Qt::NoModifier, {5, 5});
    QTest::mouseRelease(combo, Qt::LeftButton, Qt::NoModifier, {5, 5});
    ASSERT_TRUE(combo->IsListShown());
    // Flush lets the activation be processed before the list takes the focus.
    combo->DropWindow()->activateWindow();
    Flush();
    combo->List()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(combo->List()->hasFocus());
    // The real cursor sits over the button, where the second press lands.
    QCursor::setPos(combo->mapToGlobal(QPoint(5, 5)));
    QTest::mousePress(combo, Qt::LeftButton, Qt::NoModifier, {5, 5});
    QTest::mouseRelease(combo, Qt::LeftButton, Qt::NoModifier, {5, 5});
    EXPECT_FALSE(combo->IsListShown());
}

} // namespace
