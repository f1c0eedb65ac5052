// The device preset manager against the real globals and a recording view:
// which trigger acts on which row in which mode, the name checks, the
// device-online rule, and the grid's cells and keys.
#include "presets/ProgramDlg.h"

#include "controls/ChEnEdit.h"
#include "controls/MessageBox.h"
#include "controls/ProgramFonts.h"
#include "model/SystemItems.h"
#include "platform/PopupSeam.h"
#include "presets/PresetSlots.h"
#include "presets/SaveDlg.h"
#include "testsupport/FakeViewOperations.h"
#include "support/ModalScript.h"
#include "PresetTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <optional>

namespace {

using Call = FakeViewOperations::Call;

// Opens the dialog as DoModal would, without running it, so a test can
// play the user on it while it stays open.
class OpenProgramDlg : public CProgramDlg {
public:
    // Calls OnInitDialog directly, so the dialog is set up without a modal loop and tests drive it
    // synchronously.
    void Open() { OnInitDialog(); }
};

// Trigger is each user action that can act on a row; Act is the effect expected from it.
enum class Trigger { Ok, DoubleClick, DeleteKey, MenuLoad, MenuSaveAs, MenuDelete };
enum class Act { None, Load, SaveAs, Delete };

class ProgramDlgTest : public PresetGlobalsTest {
protected:
    // Each test gets fresh drawing objects and a fake view with an open link.
    void SetUp() override
    {
        PresetGlobalsTest::SetUp();
        m_objects = std::make_unique<ProgramDrawingObjects>();
        m_view.linkOpen = true;
    }
    void TearDown() override
    {
        // The dialog is destroyed before the drawing objects, the reverse of their creation.
        m_dlg.reset();
        m_objects.reset();
    }

    // Replaces any dialog already open; view and mode are set before initialisation, whose texts
    // by mode are checked right after Open.
    OpenProgramDlg& Open(int mode)
    {
        m_dlg = std::make_unique<OpenProgramDlg>();
        m_dlg->m_pView = &m_view;
        m_dlg->m_nMode = mode;
        m_dlg->Open();
        return *m_dlg;
    }

    CComboGridCtrl& Grid() { return m_dlg->Grid(); }
    // A point of the grid below its last row, where no cell is.
    QPoint BelowTheCells()
    {
        // Two pixels above the bottom of the viewport; the expectation confirms no cell is there,
        // which holds only while the whole table fits.
        const QPoint point(5, Cells()->height() - 2);
        EXPECT_FALSE(Grid().CellAt(point).IsValid());
        return point;
    }
    QWidget* Cells() { return Grid().viewport(); }
    QPoint CellPoint(int row, int col) { return Grid().CellCenter({row, col}); }

    // Column 1 is the name column.
    void LeftClick(int row, int col = 1) { QTest::mouseClick(Cells(), Qt::LeftButton, {}, CellPoint(row, col)); }
    void DoubleClick(int row, int col)
    {
        QTest::mouseDClick(Cells(), Qt::LeftButton, {}, CellPoint(row, col));
        // The double click is handled through a posted message, so the dialog's window-message
        // events are flushed before the test looks at the result.
        QCoreApplication::sendPostedEvents(m_dlg.get(), WindowMessageEvent::EventType());
    }
    // Right-clicks the cell and picks menu item `id` (0: dismisses the
    // menu). False when no menu opened.
    bool RightClickAndPick(int row, int col, int id) { return RightClickAndPick(CellPoint(row, col), id); }
    bool RightClickAndPick(QPoint point, int id)
    {
        bool opened = false;
        // The chooser is handed the menu in place of a user: it notes that a menu opened and
        // returns the action whose data equals id, or nullptr to pick nothing.
        ScopedPopupChooser chooser([&](QMenu& menu) -> QAction* {
            opened = true;
            for (QAction* action : menu.actions())
                if (action->data().toInt() == id)
                    return action;
            return nullptr;
        });
        QTest::mouseClick(Cells(), Qt::RightButton, {}, point);
        return opened;
    }
    void PressKey(QWidget* target, int key)
    {
        // Sent straight to the target, so the key arrives whether or not the target has focus.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // What answers the modal runs an action opens: the name entry typed
    // `name` and OK; the delete question Yes.
    static void ExpectRunsOf(Act act, ModalScript& script, const QString& name = QStringLiteral("New"))
    {
        // Queues the answers in the order the action opens its modals: Load opens none, Save As
        // the name entry, Delete the Yes/No question.
        if (act == Act::SaveAs)
            script.Then([name](QDialog& dialog) {
                auto& entry = static_cast<CSaveDlg&>(dialog);
                entry.NameEdit()->setText(name);
                entry.OnOK();
            });
        if (act == Act::Delete)
            script.ThenBox(IDYES);
    }

    // Checks the effect of `act` on `row` (or that nothing happened).
    void ExpectActed(Act act, int row)
    {
        // Builds the expected view calls for the act and checks the fields; e.g. Load on row 5
        // gives ReadPresetFromDevice(5, 1) and a live name "P5".
        std::vector<Call> calls;
        switch (act) {
        case Act::None: break;
        case Act::Load:
            calls = {{"ReadPresetFromDevice", row, 1}};
            EXPECT_EQ(LiveField(), FieldOf(std::string{'P', static_cast<char>('0' + row)}));
            break;
        case Act::SaveAs:
            calls = {{"ShowLiveName", 1, 0}, {"WritePresetToDevice", row, 1}};
            EXPECT_EQ(SlotField(row), FieldOf("New"));
            EXPECT_EQ(LiveField(), FieldOf("New"));
            EXPECT_EQ(Grid().GetItemText(row, 1), QStringLiteral("New"));
            break;
        case Act::Delete:
            // Deleting sends the preset-name system item for the row and leaves all name bytes
            // zero.
            calls = {{"SendSystemItem", ITEM_PRESET_NAME, row}};
            EXPECT_EQ(SlotField(row), Field{});
            EXPECT_EQ(Grid().GetItemText(row, 1), QString());
            break;
        }
        EXPECT_EQ(m_view.Calls(), calls);
        for (int slot = 1; slot <= 6; ++slot) {
            // With no act every slot must still hold "P<n>", the given row included; otherwise
            // only the other rows are checked.
            if (act == Act::None || slot != row) {
                EXPECT_EQ(SlotField(slot), FieldOf(std::string{'P', static_cast<char>('0' + slot)})) << "slot " << slot;
            }
        }
        if (act == Act::None) {
            EXPECT_EQ(LiveField(), FieldOf("Live"));
        }
    }

    FakeViewOperations m_view;
    std::unique_ptr<ProgramDrawingObjects> m_objects;
    std::unique_ptr<OpenProgramDlg> m_dlg;
};

// What OK and a double click do in each mode: 0 load, 1 save as, 2 delete; mode must be 0 to 2.
Act ByMode(int mode)
{
    constexpr Act kActs[] = {Act::Load, Act::SaveAs, Act::Delete};
    return kActs[mode];
}

} // namespace

// Runs 3 modes × 6 triggers × 8 rows, resetting the globals, clearing the view and reopening the
// dialog on each pass.
TEST_F(ProgramDlgTest, EachTriggerActsOnRowsOneToSixOnly)
{
    for (int mode = 0; mode < 3; ++mode) {
        for (Trigger trigger : {Trigger::Ok, Trigger::DoubleClick, Trigger::DeleteKey, Trigger::MenuLoad,
                                Trigger::MenuSaveAs, Trigger::MenuDelete}) {
            // -1: no cell (no focus cell for OK and Delete; below the last row otherwise).
            for (int row = -1; row <= 6; ++row) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " trigger " << static_cast<int>(trigger)
                                                << " row " << row);
                // The base SetUp restores only the globals; the fake view's calls are cleared
                // separately.
                PresetGlobalsTest::SetUp();
                m_view.Clear();
                Open(mode);
                Act act = Act::None;
                // Rows 1 to 6 are slots, 0 is the header, -1 no cell; the Delete key and the menu
                // items act the same in every mode.
                const bool valid = row >= 1;
                switch (trigger) {
                case Trigger::Ok: act = valid ? ByMode(mode) : Act::None; break;
                case Trigger::DoubleClick: act = valid ? ByMode(mode) : Act::None; break;
                case Trigger::DeleteKey: act = valid ? Act::Delete : Act::None; break;
                case Trigger::MenuLoad: act = valid ? Act::Load : Act::None; break;
                case Trigger::MenuSaveAs: act = valid ? Act::SaveAs : Act::None; break;
                case Trigger::MenuDelete: act = valid ? Act::Delete : Act::None; break;
                }
                ModalScript script;
                ExpectRunsOf(act, script);
                switch (trigger) {
                case Trigger::Ok:
                case Trigger::DeleteKey:
                    // The focus cell as a click leaves it; row 0 and none set directly.
                    if (valid)
                        LeftClick(row, row % 2);
                    else
                        Grid().SetFocusCell(row == 0 ? CCellID{0, 1} : CCellID{});
                    if (trigger == Trigger::Ok)
                        m_dlg->OkButton()->click();
                    else
                        PressKey(&Grid(), Qt::Key_Delete);
                    break;
                case Trigger::DoubleClick:
                    // A double click on the header is tried as well and must do nothing.
                    if (row >= 0)
                        DoubleClick(row, row % 2);
                    else
                        QTest::mouseDClick(Cells(), Qt::LeftButton, {}, BelowTheCells());
                    QCoreApplication::sendPostedEvents(m_dlg.get(), WindowMessageEvent::EventType());
                    break;
                default: {
                    const int id = trigger == Trigger::MenuLoad     ? CComboGridCtrl::kMenuLoad
                                   : trigger == Trigger::MenuSaveAs ? CComboGridCtrl::kMenuSaveAs
                                                                    : CComboGridCtrl::kMenuDelete;
                    // Right clicks on the header or below the cells open no menu, so opened must
                    // equal valid.
                    const bool opened = row >= 0 ? RightClickAndPick(row, 1, id) : RightClickAndPick(BelowTheCells(), id);
                    EXPECT_EQ(opened, valid);
                    break;
                }
                }
                ExpectActed(act, row);
            }
        }
    }
}

TEST_F(ProgramDlgTest, APostedRowMessageOnRowZeroOrAWrongNoticeDoesNothing)
{
    Open(0);
    // A load-row message with the header cell, a double-click notice on row 0, and a notice from
    // another control id with another code must all change nothing.
    m_dlg->m_loadCell = {0, 1};
    SendMessage(m_dlg.get(), WM_PRESET_LOAD_ROW);
    NM_GRIDVIEW notice{CProgramDlg::kGridId, NM_DBLCLK, 0, 1};
    SendMessage(m_dlg.get(), WM_NOTIFY, CProgramDlg::kGridId, reinterpret_cast<LPARAM>(&notice));
    QCoreApplication::sendPostedEvents(m_dlg.get(), WindowMessageEvent::EventType());
    NM_GRIDVIEW other{999, LVN_DELETEITEM, 2, 1};
    SendMessage(m_dlg.get(), WM_NOTIFY, 999, reinterpret_cast<LPARAM>(&other));
    ExpectActed(Act::None, 0);
}

TEST_F(ProgramDlgTest, NameChecksInOrder)
{
    struct NameCase {
        const char* what;
        const char* stored;  // slot 3's name bytes
        const char* typed;   // into slot 2 (stored "P2" there)
        const char* message;  // nullptr: stored
    };
    // Checks run empty, then all spaces, then duplicate. Duplicates compare exact bytes, so a
    // trailing space or other letter case differs, yet thirteen typed letters match stored names
    // of 14 or 15 that share them while twelve letters do not match a stored 13; the slot's own
    // name never counts.
    const NameCase cases[] = {
        {"empty", "P3", "", "The machine preset name can not be empty!"},
        {"all spaces", "P3", "   ", "The machine preset name can not be all spaces!"},
        {"same as another", "AB", "AB", "Have been the same machine preset name!"},
        {"another with a trailing space", "AB ", "AB", nullptr},
        {"another in other case", "ab", "AB", nullptr},
        {"13 characters of a stored 15", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLM", "Have been the same machine preset name!"},
        {"13 characters of a stored 14", "ABCDEFGHIJKLMN", "ABCDEFGHIJKLM", "Have been the same machine preset name!"},
        {"12 characters of a stored 13", "ABCDEFGHIJKLM", "ABCDEFGHIJKL", nullptr},
        {"its own name", "P3", "P2", nullptr},
        {"its own name with spaces", "P3", " P2 ", nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        PresetGlobalsTest::SetUp();
        SetSlotName(3, c.stored);
        m_view.Clear();
        Open(1);
        // Row 2 is chosen, so OK in save-as mode opens the name entry for slot 2.
        LeftClick(2);
        const auto before = AllSlotFields();
        ModalScript script;
        ExpectRunsOf(Act::SaveAs, script, QString::fromLatin1(c.typed));
        if (c.message != nullptr)
            script.ThenBox(IDOK);
        m_dlg->OkButton()->click();
        if (c.message != nullptr) {
            ASSERT_EQ(script.BoxTexts().size(), 1u);
            EXPECT_EQ(script.BoxTexts().front(), QString::fromLatin1(c.message));
            EXPECT_EQ(script.Runs().back().code, CMessageBox::kCodePromptEnglish);
            EXPECT_EQ(AllSlotFields(), before);
            EXPECT_EQ(LiveField(), FieldOf("Live"));
            EXPECT_TRUE(m_view.Calls().empty());
            EXPECT_EQ(Grid().GetItemText(2, 1), QStringLiteral("P2"));
        } else {
            // Stored as typed, shown trimmed.
            EXPECT_EQ(SlotField(2), FieldOf(c.typed));
            EXPECT_EQ(LiveField(), FieldOf(c.typed));
            // The grid shows the name trimmed while the bytes keep the spaces.
            EXPECT_EQ(Grid().GetItemText(2, 1), QString::fromLatin1(c.typed).trimmed());
            EXPECT_EQ(m_view.Calls(), (std::vector<Call>{{"ShowLiveName", 1, 0}, {"WritePresetToDevice", 2, 1}}));
        }
    }
}

TEST_F(ProgramDlgTest, NameCheckMessagesInChinese)
{
    g_bChinese = 1;
    SetSlotName(3, "AB");
    Open(1);
    LeftClick(2);
    ModalScript script;
    ExpectRunsOf(Act::SaveAs, script, QStringLiteral("AB"));
    script.ThenBox(IDOK);
    m_dlg->OkButton()->click();
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_EQ(script.BoxTexts().front(), QStringLiteral("已有相同的机器预置场景名!"));
    EXPECT_EQ(script.Runs().back().code, CMessageBox::kCodePromptChinese);
}

TEST_F(ProgramDlgTest, OfflineEveryActionSaysSoAndChangesNothing)
{
    // Offline, every mode shows the box at once with code 0, before any name entry or question.
    g_bDeviceOnline = 0;
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(mode);
            m_view.Clear();
            Open(mode);
            LeftClick(4);
            ModalScript script;
            script.ThenBox(IDOK);
            m_dlg->OkButton()->click();
            ASSERT_EQ(script.Runs().size(), 1u);  // no name entry, no question
            EXPECT_EQ(script.BoxTexts().front(), chinese ? QStringLiteral("未连接设备!") : QStringLiteral("Not connected to device!"));
            EXPECT_EQ(script.Runs().front().code, 0);
            ExpectActed(Act::None, 4);
        }
    }
}

TEST_F(ProgramDlgTest, GoingOfflineDuringTheNameOrTheQuestionChangesNothing)
{
    // Losing the device while the name entry is open still ends with the offline box and no
    // change, so the online flag is read again after the entry closes.
    Open(1);
    LeftClick(5);
    {
        ModalScript script;
        script.Then([](QDialog& dialog) {
            g_bDeviceOnline = 0;
            auto& entry = static_cast<CSaveDlg&>(dialog);
            entry.NameEdit()->setText(QStringLiteral("New"));
            entry.OnOK();
        });
        script.ThenBox(IDOK);
        m_dlg->OkButton()->click();
        EXPECT_EQ(script.BoxTexts().back(), QStringLiteral("Not connected to device!"));
    }
    ExpectActed(Act::None, 5);

    g_bDeviceOnline = 1;
    // The same holds in delete mode when the device goes while the Yes/No question is showing.
    Open(2);
    LeftClick(5);
    {
        ModalScript script;
        script.Then([](QDialog& dialog) {
            g_bDeviceOnline = 0;
            static_cast<CMessageBox&>(dialog).OnOK();
        });
        script.ThenBox(IDOK);
        m_dlg->OkButton()->click();
        EXPECT_EQ(script.BoxTexts().back(), QStringLiteral("Not connected to device!"));
    }
    ExpectActed(Act::None, 5);
}

TEST_F(ProgramDlgTest, DeleteAsksFirstAndNoKeepsTheNameAndTheCell)
{
    // The Delete key deletes even in load mode; answering No keeps the cell text and the slot
    // name.
    Open(0);
    LeftClick(3);
    ModalScript script;
    script.ThenBox(IDNO);
    PressKey(&Grid(), Qt::Key_Delete);
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    // The question names the chosen slot number.
    EXPECT_EQ(script.BoxTexts().front(), QStringLiteral("Are you delete No.3 preset?"));
    EXPECT_EQ(script.Runs().front().type, MB_YESNO);
    EXPECT_EQ(Grid().GetItemText(3, 1), QStringLiteral("P3"));
    ExpectActed(Act::None, 3);
}

TEST_F(ProgramDlgTest, DeleteQuestionInChinese)
{
    g_bChinese = 1;
    Open(2);
    LeftClick(6);
    ModalScript script;
    script.ThenBox(IDNO);
    m_dlg->OkButton()->click();
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_EQ(script.BoxTexts().front(), QStringLiteral("是否删除第6组场景?"));
}

TEST_F(ProgramDlgTest, DeletingTheCurrentSlotAlsoClearsTheCurrentSlot)
{
    // Deleting the current slot sends only WriteSlotName(4, 0) to the view instead of the system
    // item, and the name is still zeroed.
    g_curPresetSlot = 4;
    Open(2);
    LeftClick(4);
    ModalScript script;
    script.ThenBox(IDYES);
    m_dlg->OkButton()->click();
    EXPECT_EQ(m_view.Calls(), (std::vector<Call>{{"WriteSlotName", 4, 0}}));
    EXPECT_EQ(SlotField(4), Field{});
}

TEST_F(ProgramDlgTest, ARightClickOnAnotherRowMakesItTheRowOkActsOn)
{
    Open(0);
    // At open the focus is on row 1's name cell.
    ASSERT_EQ(Grid().GetFocusCell(), (CCellID{1, 1}));
    // A right click on row 5's number column moves the focus and selection to row 5's name cell
    // even though the menu is dismissed, while the right-clicked cell keeps column 0; OK then
    // loads slot 5.
    EXPECT_TRUE(RightClickAndPick(5, 0, 0));  // menu opened, then dismissed
    EXPECT_EQ(Grid().GetFocusCell(), (CCellID{5, 1}));
    EXPECT_EQ(Grid().GetSelectedRow(), 5);
    EXPECT_EQ(Grid().GetRightClickedCell(), (CCellID{5, 0}));
    m_dlg->OkButton()->click();
    ExpectActed(Act::Load, 5);
}

TEST_F(ProgramDlgTest, LeftClicksMoveTheFocusToTheNameCellOfDataRowsOnly)
{
    Open(0);
    // A click on the number column puts focus on the name column; a header click leaves it; Down
    // goes 4 → 5, and five Ups go 5 → 1, where it stops.
    LeftClick(4, 0);
    EXPECT_EQ(Grid().GetFocusCell(), (CCellID{4, 1}));
    EXPECT_EQ(Grid().GetSelectedRow(), 4);
    LeftClick(0, 1);
    EXPECT_EQ(Grid().GetFocusCell(), (CCellID{4, 1}));
    PressKey(&Grid(), Qt::Key_Down);
    EXPECT_EQ(Grid().GetFocusCell(), (CCellID{5, 1}));
    PressKey(&Grid(), Qt::Key_Up);
    PressKey(&Grid(), Qt::Key_Up);
    PressKey(&Grid(), Qt::Key_Up);
    PressKey(&Grid(), Qt::Key_Up);
    PressKey(&Grid(), Qt::Key_Up);
    EXPECT_EQ(Grid().GetFocusCell(), (CCellID{1, 1}));
    ExpectActed(Act::None, 0);
}

TEST_F(ProgramDlgTest, EnterAndEscNeverCloseIt)
{
    Open(0);
    m_dlg->show();
    for (QWidget* target : {static_cast<QWidget*>(m_dlg.get()), static_cast<QWidget*>(&Grid()),
                            static_cast<QWidget*>(m_dlg->OkButton())}) {
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            target->setFocus();
            PressKey(target, key);
            EXPECT_TRUE(m_dlg->isVisible());
            // No key closes the dialog, and the pressed key does not leave the focus on the grid
            // or the OK button.
            EXPECT_EQ(QApplication::focusWidget() == target && target != m_dlg.get(), false);
        }
    }
    ExpectActed(Act::None, 0);
    // Only Quit ends it, with IDCANCEL.
    m_dlg->CancelButton()->click();
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->result(), IDCANCEL);
}

TEST_F(ProgramDlgTest, OpenDialogIsThePresetDialogAndOnlyQuitOrTheCloseBoxEndIt)
{
    m_dlg = std::make_unique<OpenProgramDlg>();
    m_dlg->m_pView = &m_view;
    m_dlg->m_nMode = 0;
    ModalScript script;
    // While it runs modally, g_pPresetDlg points at it; OK loads row 1 without ending the run
    // (result stays 0) and only OnClose ends it.
    script.Then([this](QDialog& dialog) {
        EXPECT_EQ(g_pPresetDlg.data(), &dialog);
        static_cast<CProgramDlg&>(dialog).OkButton()->click();
        EXPECT_EQ(dialog.result(), 0);
        static_cast<CProgramDlg&>(dialog).OnClose();
    });
    EXPECT_EQ(m_dlg->DoModal(), IDCANCEL);
    EXPECT_EQ(m_view.Calls(), (std::vector<Call>{{"ReadPresetFromDevice", 1, 1}}));
    m_dlg.reset();
    // Once the dialog is destroyed the pointer reads null.
    EXPECT_EQ(g_pPresetDlg.data(), nullptr);
}

TEST_F(ProgramDlgTest, GridShowsNumbersAndShownNamesAsSetUp)
{
    // Shown names are trimmed, an all-zero name shows blank, and markup is shown as plain text.
    SetSlotName(2, "  Club ");
    SetSlotName(5, "");
    SetSlotName(6, "<b>x</b>");
    Open(0);
    // Seven rows: the header plus six slots.
    EXPECT_EQ(Grid().rowCount(), 7);
    EXPECT_EQ(Grid().columnCount(), 2);
    EXPECT_EQ(Grid().geometry(), QRect(37, 7, 352, 161));
    EXPECT_EQ(Grid().columnWidth(1), 262);
    EXPECT_EQ(Grid().GetItemText(0, 0), QStringLiteral("No."));
    EXPECT_EQ(Grid().GetItemText(0, 1), QStringLiteral("Preset"));
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(Grid().GetItemText(row, 0), QString::number(row));
    EXPECT_EQ(Grid().GetItemText(2, 1), QStringLiteral("Club"));
    EXPECT_EQ(Grid().GetItemText(5, 1), QString());
    EXPECT_EQ(Grid().GetItemText(6, 1), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(Grid().GetSelectedRow(), 1);
    EXPECT_TRUE(Grid().selectionModel()->isRowSelected(1, QModelIndex()));
    // The selected row covers both of its cells.
    EXPECT_EQ(Grid().selectionModel()->selectedIndexes().size(), 2);
    EXPECT_EQ(Grid().GetFocusCell(), (CCellID{1, 1}));
    EXPECT_FALSE(Grid().verticalScrollBar()->isVisible());
    EXPECT_EQ(Grid().editTriggers(), QAbstractItemView::NoEditTriggers);
    // The whole table fits: the last row ends inside the grid.
    EXPECT_LE(Grid().rowViewportPosition(6) + Grid().rowHeight(6), Grid().viewport()->height());
}

TEST_F(ProgramDlgTest, TextsByModeAndLanguage)
{
    struct TextCase {
        int chinese;
        int mode;
        const char* caption;
        const char* ok;
    };
    const TextCase cases[] = {
        {0, 0, "Load Machine Preset", "Load"},       {0, 1, "Save As Machine Preset", "Save"},
        {0, 2, "Delete Machine Preset", "Delete"},   {1, 0, "加载 机器预置场景", "加载"},
        {1, 1, "另存为 机器预置场景", "保存"},       {1, 2, "删除 机器预置场景", "删除"},
    };
    for (const TextCase& c : cases) {
        g_bChinese = c.chinese;
        // The drawing objects are recreated for each case before the dialog is opened.
        m_objects.reset();
        m_objects = std::make_unique<ProgramDrawingObjects>();
        Open(c.mode);
        EXPECT_EQ(m_dlg->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(m_dlg->OkButton()->text(), QString::fromUtf8(c.ok));
        EXPECT_EQ(m_dlg->CancelButton()->text(), c.chinese ? QStringLiteral("退出") : QStringLiteral("Quit"));
        EXPECT_EQ(Grid().GetItemText(0, 0), c.chinese ? QStringLiteral("序号") : QStringLiteral("No."));
        EXPECT_EQ(Grid().GetItemText(0, 1), c.chinese ? QStringLiteral("场景名") : QStringLiteral("Preset"));
        const QList<QAction*> items = Grid().PresetMenu().actions();
        ASSERT_EQ(items.size(), 3);
        // Menu item order and data: 714, then 713, then 715.
        EXPECT_EQ(items[0]->data().toInt(), 714);
        EXPECT_EQ(items[1]->data().toInt(), 713);
        EXPECT_EQ(items[2]->data().toInt(), 715);
        EXPECT_EQ(items[0]->text(), c.chinese ? QStringLiteral("加载 机器预置场景(&E)") : QStringLiteral("Load Machine Preset(&E)"));
        EXPECT_EQ(items[1]->text(), c.chinese ? QStringLiteral("另存为 机器预置场景(&I)") : QStringLiteral("Save As Machine Preset(&I)"));
        // The delete item's text is checked after the menu has been shown once by a right click.
        RightClickAndPick(2, 1, 0);
        EXPECT_EQ(items[2]->text(), c.chinese ? QStringLiteral("删除 机器预置场景(&D)") : QStringLiteral("Delete Machine Preset(&D)"));
        SetSlotName(3, c.chinese ? "\xB3\xA1\xBE\xB0" : "Club");  // 场景 in GBK
        // Reopened so the grid shows the new slot-3 name in the gallery picture.
        Open(c.mode);
        WriteGalleryPicture(*m_dlg, QStringLiteral("manager-mode%1-%2").arg(c.mode).arg(c.chinese ? "zh" : "en"));
    }
}
