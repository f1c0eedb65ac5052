#pragma once
// The preset manager's grid: a table of cells with a fixed heading row and
// a fixed number column, a focus cell, a selected row, and a popup menu of
// the three preset actions. It edits nothing itself: a double click and the
// Delete key become notices to the parent (WM_NOTIFY with the cell), a
// popup choice a WM_COMMAND, and the parent decides.
#include "platform/Messages.h"

#include <QTableWidget>

class QMenu;

inline constexpr unsigned WM_NOTIFY = 0x004E;
// Notice codes the grid sends.
inline constexpr int NM_DBLCLK = -3;
inline constexpr int LVN_DELETEITEM = -103;

// A cell by row and column; (-1, -1) is no cell.
struct CCellID {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID&) const = default;
};

// What a WM_NOTIFY from the grid points at (lParam), valid while it is handled.
struct NM_GRIDVIEW {
    int idFrom = 0;
    int code = 0;
    int iRow = -1;
    int iColumn = -1;
};

class CComboGridCtrl : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kMenuLoad = 714;    // ID_PRESET_LOAD
    static constexpr int kMenuSaveAs = 713;  // ID_PRESET_SAVE_AS
    static constexpr int kMenuDelete = 715;  // ID_PRESET_DELETE

    explicit CComboGridCtrl(QWidget* parent = nullptr);

    // Rows and columns, with the first `fixedRows` rows and `fixedCols`
    // columns drawn as headings.
    void SetGridSize(int rows, int cols, int fixedRows, int fixedCols);

    void SetItemText(int row, int col, const QString& text);
    QString GetItemText(int row, int col) const;

    CCellID GetFocusCell() const { return m_focusCell; }
    // An invalid cell clears the focus cell.
    void SetFocusCell(CCellID cell);
    // Selects every cell of the row (-1: none).
    void SetSelectedRow(int row);
    int GetSelectedRow() const { return m_selectedRow; }
    CCellID GetRightClickedCell() const { return m_rightClickedCell; }

    // The cell at a point of the viewport, fixed cells included; invalid
    // outside the cells.
    CCellID CellAt(const QPoint& viewportPos) const;
    // The middle of a cell in viewport pixels (for tests and the menu).
    QPoint CellCenter(CCellID cell) const;

    QMenu& PresetMenu() const { return *m_presetMenu; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool IsDataRow(int row) const { return row >= m_fixedRows && row < rowCount(); }
    // The cell's row becomes the focus row: its first non-fixed cell the focus cell.
    void FocusRow(int row);
    void OnRButtonDown(const QPoint& viewportPos);
    void Notify(int code, CCellID cell);
    void StyleCell(int row, int col);

    int m_fixedRows = 0;
    int m_fixedCols = 0;
    CCellID m_focusCell;
    CCellID m_rightClickedCell;
    int m_selectedRow = -1;
    QMenu* m_presetMenu = nullptr;
};
