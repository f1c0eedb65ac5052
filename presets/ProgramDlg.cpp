/*
 * Builds the preset manager from dialog-unit template items: a grid with a heading row and one row
 * per slot 1..6, plus OK and Quit buttons. Every way of acting funnels into Trigger, which
 * validates the row and runs the action through m_pView and the PresetSlots helpers. These ways
 * are OK on the focus cell, a context-menu choice on the right-clicked cell, a grid delete notice,
 * and a double click. A double click is deferred: OnGridDblClk stores the cell and posts a
 * WM_PRESET_*_ROW message to the dialog, and OnWindowMessage later passes that stored cell to
 * Trigger. m_nMode selects the caption, the OK text and the double-click action, while m_nSlot and
 * the three per-action cells carry the chosen row between steps.
 */
#include "presets/ProgramDlg.h"

#include "controls/MessageBox.h"
#include "controls/ProgramFonts.h"
#include "model/DataDefine.h"
#include "platform/MessageIds.h"
#include "presets/PresetDialogLook.h"
#include "presets/PresetSlots.h"
#include "presets/PresetTexts.h"
#include "presets/SaveDlg.h"
#include "presets/ViewOperations.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <initializer_list>

// A QPointer, so it reads null once the dialog is destroyed.
QPointer<CProgramDlg> g_pPresetDlg;

namespace {

constexpr int kWidthDlu = 245;
constexpr int kHeightDlu = 120;
constexpr TemplateItem kGridItem{CProgramDlg::kGridId, 21, 4, 201, 92};
constexpr TemplateItem kOkItem{CProgramDlg::kOkId, 52, 101, 50, 14};
constexpr TemplateItem kCancelItem{CProgramDlg::kCancelId, 141, 101, 50, 14};

// Row 0 is the heading and rows 1..6 are slots, so a row number equals its slot number.
constexpr int kGridRows = 7;
constexpr int kGridColumns = 2;
// In pixels, as setColumnWidth and setDefaultSectionSize take them.
constexpr int kNameColumnWidth = 262;
constexpr int kRowHeight = 22;

struct ModeTexts {
    BilingualText caption;
    BilingualText ok;
};
// Indexed by m_nMode, so the order must match Mode: load, save-as, delete.
constexpr std::array<ModeTexts, 3> kModeTexts{{
    {{"Load Machine Preset", "加载 机器预置场景"}, {"Load", "加载"}},
    {{"Save As Machine Preset", "另存为 机器预置场景"}, {"Save", "保存"}},
    {{"Delete Machine Preset", "删除 机器预置场景"}, {"Delete", "删除"}},
}};
constexpr BilingualText kQuit{"Quit", "退出"};
constexpr BilingualText kNumberHeading{"No.", "序号"};
constexpr BilingualText kNameHeading{"Preset", "场景名"};

} // namespace

CProgramDlg::CProgramDlg(QWidget* parent) : CDialog(parent)
{
    SetUpTemplateWindow(*this, kWidthDlu, kHeightDlu);

    m_grid = new CComboGridCtrl(this);
    PlaceControl(m_grid, dlu::kArial9, kGridItem);
    const OkCancelButtons buttons = AddOkCancelButtons(*this, kOkItem, kCancelItem);
    m_btnOk = buttons.ok;
    m_btnCancel = buttons.cancel;

    // Keys pass the dialog's own handling by: Enter and Esc only move the
    // focus to the dialog, and Tab moves nothing.
    for (QObject* watched : std::initializer_list<QObject*>{this, m_grid, m_grid->viewport(), m_btnOk, m_btnCancel})
        watched->installEventFilter(this);
}

// The grid must be sized before FillPresetNames and SetTexts write cells into it. SetTexts also
// writes the row 0 headings, and the dialog is published in g_pPresetDlg last.
void CProgramDlg::OnInitDialog()
{
    m_nSlot = 1;
    InitGrid();
    FillPresetNames();
    SetTexts();
    g_pPresetDlg = this;
}

void CProgramDlg::InitGrid()
{
    m_grid->SetGridSize(kGridRows, kGridColumns, 1, 1);
    m_grid->setFont(g_fontArial16);
    m_grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: rgb(51, 153, 255); }"));
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The number column takes what the name column leaves.
    const int inner = m_grid->width() - 2 * m_grid->frameWidth();
    // For example, a grid 340 pixels wide with a 1-pixel frame leaves 338 pixels inside, so the
    // number column gets 76.
    m_grid->setColumnWidth(0, inner - kNameColumnWidth);
    m_grid->setColumnWidth(kNameColumn, kNameColumnWidth);
}

void CProgramDlg::FillPresetNames()
{
    // Each slot's name is read afresh through ShownSlotName, so the grid shows the stored bytes as
    // they are when the dialog opens.
    for (int row = 1; row < kGridRows; ++row) {
        m_grid->SetItemText(row, 0, QString::number(row));
        m_grid->SetItemText(row, kNameColumn, ShownSlotName(row));
    }
    // Focusing slot 1's name cell means OK acts on slot 1 if the user picks nothing.
    m_grid->SetSelectedRow(1);
    m_grid->SetFocusCell({1, kNameColumn});
}

void CProgramDlg::SetTexts()
{
    // The clamp keeps at() from throwing: a mode below 0 shows the load texts and one above 2
    // shows the delete texts.
    const ModeTexts& texts = kModeTexts.at(static_cast<std::size_t>(std::clamp(m_nMode, 0, 2)));
    setWindowTitle(Tr(texts.caption));
    m_btnOk->setText(Tr(texts.ok));
    m_btnCancel->setText(Tr(kQuit));
    m_grid->SetItemText(0, 0, Tr(kNumberHeading));
    m_grid->SetItemText(0, kNameColumn, Tr(kNameHeading));
}

// An event DispatchWindowMessage takes is consumed; all others go to CDialog.
bool CProgramDlg::event(QEvent* event)
{
    if (DispatchWindowMessage(event, *this))
        return true;
    return CDialog::event(event);
}

// Only key presses are filtered; every other event, including key releases, goes to the base
// filter.
bool CProgramDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            break;
        }
    }
    return CDialog::eventFilter(watched, event);
}

LRESULT CProgramDlg::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NOTIFY: {
        // wParam carries the sending control's id, so notices from anything but the grid are
        // ignored.
        const auto* notice = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
        if (static_cast<int>(wParam) != kGridId || notice == nullptr)
            return 0;
        const CCellID cell{notice->iRow, notice->iColumn};
        // A double click is deferred, while a delete notice acts at once on its cell.
        if (notice->code == NM_DBLCLK)
            OnGridDblClk(cell);
        else if (notice->code == LVN_DELETEITEM)
            Trigger(Action::Delete, cell);
        return 0;
    }
    case WM_COMMAND:
        switch (static_cast<int>(wParam)) {
        // Menu choices act on the right-clicked cell whatever m_nMode is, so a load-mode dialog
        // can still save or delete from the menu.
        case CComboGridCtrl::kMenuLoad: Trigger(Action::Load, m_grid->GetRightClickedCell()); break;
        case CComboGridCtrl::kMenuSaveAs: Trigger(Action::SaveAs, m_grid->GetRightClickedCell()); break;
        case CComboGridCtrl::kMenuDelete: Trigger(Action::Delete, m_grid->GetRightClickedCell()); break;
        default: break;
        }
        return 0;
    // The posted messages carry no cell; each one uses the cell OnGridDblClk stored for its
    // action.
    case WM_PRESET_LOAD_ROW: Trigger(Action::Load, m_loadCell); return 0;
    case WM_PRESET_SAVE_ROW: Trigger(Action::SaveAs, m_saveCell); return 0;
    case WM_PRESET_DELETE_ROW: Trigger(Action::Delete, m_deleteCell); return 0;
    default: return 0;
    }
}

// The base OnOK is not called, so the dialog stays open. A mode outside 0..2 does nothing.
void CProgramDlg::OnOK()
{
    switch (m_nMode) {
    case kLoad: Trigger(Action::Load, m_grid->GetFocusCell()); break;
    case kSaveAs: Trigger(Action::SaveAs, m_grid->GetFocusCell()); break;
    case kDelete: Trigger(Action::Delete, m_grid->GetFocusCell()); break;
    default: break;
    }
}

void CProgramDlg::OnGridDblClk(CCellID cell)
{
    struct Road {
        Action action;
        unsigned message;
    };
    constexpr std::array<Road, 3> kRoads{{
        {Action::Load, WM_PRESET_LOAD_ROW},
        {Action::SaveAs, WM_PRESET_SAVE_ROW},
        {Action::Delete, WM_PRESET_DELETE_ROW},
    }};
    // This range test keeps kRoads.at() from throwing on a bad mode.
    if (m_nMode < kLoad || m_nMode > kDelete)
        return;
    const Road& road = kRoads.at(static_cast<std::size_t>(m_nMode));
    // The cell is stored before the message is posted because the message cannot carry it. A
    // second double click before delivery overwrites the first.
    CellOf(road.action) = cell;
    PostMessage(this, road.message);
}

// Returns the member by reference, so writes made by Trigger and OnGridDblClk land in the cells
// that the posted messages and DeleteSlot read.
CCellID& CProgramDlg::CellOf(Action action)
{
    switch (action) {
    case Action::Load: return m_loadCell;
    case Action::SaveAs: return m_saveCell;
    case Action::Delete: break;
    }
    return m_deleteCell;
}

void CProgramDlg::Trigger(Action action, CCellID cell)
{
    // Rejects invalid cells, the heading row 0, rows at or past rowCount, and a missing view. With
    // 7 rows, row 6 passes and row 7 is rejected.
    if (!cell.IsValid() || cell.row <= 0 || cell.row >= m_grid->rowCount() || m_pView == nullptr)
        return;
    // DeleteSlot later clears the grid through m_deleteCell, so the cell is stored before the
    // action runs.
    CellOf(action) = cell;
    m_nSlot = cell.row;
    switch (action) {
    case Action::Load: LoadSlot(); break;
    case Action::SaveAs: EnterNameAndSave(cell.row); break;
    case Action::Delete: DeleteSlot(); break;
    }
}

void CProgramDlg::LoadSlot()
{
    LoadSlotIntoLive(*m_pView, this, m_nSlot);
}

void CProgramDlg::EnterNameAndSave(int row)
{
    // Asked before the name is typed, so nobody types one in vain.
    if (!DeviceOnlineOrTell(this))
        return;
    // CSaveDlg reads m_nSlot when it opens, so the slot must be set before DoModal to pre-fill
    // that slot's name.
    CSaveDlg entry;
    entry.m_nSlot = row;
    if (entry.DoModal() != IDOK)
        return;
    m_strName = entry.m_strName;
    m_nSlot = row;
    SaveAsSlot();
}

void CProgramDlg::SaveAsSlot()
{
    // Only the first failing check's message is shown. WriteStoredName then checks the online
    // state and the fit again.
    const PresetNameCheck check = CheckPresetName(m_nSlot, m_strName);
    if (check != PresetNameCheck::Ok) {
        ShowNameCheckMessage(this, check);
        return;
    }
    if (!WriteStoredName(this, m_nSlot, m_strName))
        return;
    // The cell is refilled from the stored bytes rather than m_strName, so it shows the name as a
    // later reopen would.
    m_grid->SetItemText(m_nSlot, kNameColumn, ShownSlotName(m_nSlot));
    SendLiveToSlot(*m_pView, m_nSlot);
}

void CProgramDlg::DeleteSlot()
{
    if (!DeviceOnlineOrTell(this))
        return;
    const QString question = Tr(g_msgDeleteAsk) + Tr(g_msgDeleteNo) + QString::number(m_nSlot) + Tr(g_msgDeletePreset);
    if (PromptBox(this, question, MB_YESNO) != IDYES)
        return;
    // The link may have gone while the question was open.
    if (!DeviceOnlineOrTell(this))
        return;
    // Cleared first, so after a delete no stale name remains for the next action.
    m_strName.clear();
    ClearStoredName(m_nSlot);
    // m_deleteCell.row equals m_nSlot here, because Trigger set both from the same cell.
    m_grid->SetItemText(m_deleteCell.row, kNameColumn, QString());
    SendClearedName(*m_pView, m_nSlot);
}
