#include "presets/ComboGridCtrl.h"

#include "model/DataDefine.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "platform/PopupSeam.h"
#include "presets/PresetDialogLook.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <array>

namespace {

struct MenuItem {
    int id;
    BilingualText text;
};
// In this order. The load and save-as texts are taken once, when the grid
// is made; the delete text at every right click.
constexpr std::array<MenuItem, 3> kMenuItems{{
    {CComboGridCtrl::kMenuLoad, {"Load Machine Preset(&E)", "加载 机器预置场景(&E)"}},
    {CComboGridCtrl::kMenuSaveAs, {"Save As Machine Preset(&I)", "另存为 机器预置场景(&I)"}},
    {CComboGridCtrl::kMenuDelete, {"Delete Machine Preset(&D)", "删除 机器预置场景(&D)"}},
}};

// The look of heading cells.
const QColor kFixedCellFace(240, 240, 240);

} // namespace

CComboGridCtrl::CComboGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);

    m_presetMenu = new QMenu(this);
    for (const MenuItem& item : kMenuItems) {
        QAction* action = m_presetMenu->addAction(item.id == kMenuDelete ? QString() : Tr(item.text));
        action->setData(item.id);
    }
}

void CComboGridCtrl::SetGridSize(int rows, int cols, int fixedRows, int fixedCols)
{
    clear();
    setRowCount(rows);
    setColumnCount(cols);
    m_fixedRows = fixedRows;
    m_fixedCols = fixedCols;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            StyleCell(row, col);
    m_focusCell = {};
    m_rightClickedCell = {};
    m_selectedRow = -1;
}

void CComboGridCtrl::StyleCell(int row, int col)
{
    auto* item = new QTableWidgetItem();
    item->setTextAlignment(Qt::AlignCenter);
    // Rows below the headings can show selected (the grid selects them
    // itself; the view's own mouse selection stays off).
    item->setFlags(row < m_fixedRows ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (row < m_fixedRows || col < m_fixedCols)
        item->setBackground(kFixedCellFace);
    setItem(row, col, item);
}

void CComboGridCtrl::SetItemText(int row, int col, const QString& text)
{
    if (QTableWidgetItem* cell = item(row, col))
        cell->setText(text);
}

QString CComboGridCtrl::GetItemText(int row, int col) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell != nullptr ? cell->text() : QString();
}

void CComboGridCtrl::SetFocusCell(CCellID cell)
{
    const bool valid = cell.IsValid() && cell.row < rowCount() && cell.col < columnCount();
    m_focusCell = valid ? cell : CCellID{};
    // The view draws its focus frame on the current index.
    selectionModel()->setCurrentIndex(valid ? model()->index(cell.row, cell.col) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
}

void CComboGridCtrl::SetSelectedRow(int row)
{
    m_selectedRow = IsDataRow(row) ? row : -1;
    selectionModel()->clearSelection();
    if (m_selectedRow < 0)
        return;
    const QItemSelection whole(model()->index(row, 0), model()->index(row, columnCount() - 1));
    selectionModel()->select(whole, QItemSelectionModel::Select);
    scrollTo(model()->index(row, 0));
}

CCellID CComboGridCtrl::CellAt(const QPoint& viewportPos) const
{
    const int row = rowAt(viewportPos.y());
    const int col = columnAt(viewportPos.x());
    if (row < 0 || col < 0)
        return {};
    return {row, col};
}

QPoint CComboGridCtrl::CellCenter(CCellID cell) const
{
    return visualRect(model()->index(cell.row, cell.col)).center();
}

void CComboGridCtrl::FocusRow(int row)
{
    SetFocusCell({row, std::min(m_fixedCols, columnCount() - 1)});
    SetSelectedRow(row);
}

void CComboGridCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        OnRButtonDown(pos);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const CCellID cell = CellAt(pos);
    // A click on a number counts as a click on the row's name.
    if (cell.IsValid() && IsDataRow(cell.row))
        FocusRow(cell.row);
}

// The grid's own drag selection and item activation stay off: the cell
// roles above are the whole of its mouse behaviour.
void CComboGridCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CComboGridCtrl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void CComboGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const CCellID cell = CellAt(event->position().toPoint());
    if (cell.IsValid() && IsDataRow(cell.row))
        Notify(NM_DBLCLK, cell);
}

void CComboGridCtrl::OnRButtonDown(const QPoint& viewportPos)
{
    const CCellID cell = CellAt(viewportPos);
    if (!cell.IsValid() || !IsDataRow(cell.row))
        return;
    setFocus(Qt::MouseFocusReason);
    // The row the menu acts on is the row that shows selected, so OK acts
    // on it too afterwards.
    if (cell != m_focusCell)
        FocusRow(cell.row);
    m_rightClickedCell = cell;

    QAction* deleteAction = m_presetMenu->actions().at(2);
    deleteAction->setText(Tr(kMenuItems[2].text));
    QAction* chosen = RunPopupMenu(*m_presetMenu, QCursor::pos());
    if (chosen != nullptr && parentWidget() != nullptr)
        SendMessage(parentWidget(), WM_COMMAND, static_cast<WPARAM>(chosen->data().toInt()), 0);
}

void CComboGridCtrl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        if (m_focusCell.IsValid())
            Notify(LVN_DELETEITEM, m_focusCell);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        const int from = m_focusCell.IsValid() ? m_focusCell.row : m_fixedRows - step;
        const int to = std::clamp(from + step, m_fixedRows, rowCount() - 1);
        if (IsDataRow(to))
            FocusRow(to);
        event->accept();
        return;
    }
    default:
        // Everything else is the dialog's (which lets no key close it).
        event->ignore();
    }
}

void CComboGridCtrl::Notify(int code, CCellID cell)
{
    if (parentWidget() == nullptr)
        return;
    NM_GRIDVIEW notice{GetCtrlId(this), code, cell.row, cell.col};
    SendMessage(parentWidget(), WM_NOTIFY, static_cast<WPARAM>(notice.idFrom), reinterpret_cast<LPARAM>(&notice));
}
