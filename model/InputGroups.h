#pragma once
// Which second input source may be chosen while an input channel is
// selected, per analog input layout. Used by the input page and the view.
#include <array>
#include <cstddef>

inline constexpr int kInputSourceCount = 7; // 0 S/PDIF .. 5 AUX3, 6 OFF
inline constexpr int kInputSourceOff = 6;

using InputGroupRow = std::array<int, kInputSourceCount>;

class CInputGroupTable {
public:
    CInputGroupTable() { SetDefaults(); }

    // Entry OFF, current row = row 0 of layout 0.
    void SetDefaults();

    // Takes row `row` of the layout's table as the current row; a layout or
    // row that does not exist leaves the current row as it is. When the
    // current entry is not available in the current row it becomes OFF and
    // the answer is false.
    bool SelectRow(int row, int layout);

    // The second source as the device or a file reports it; anything but
    // 0..6 is OFF.
    void SetEntry(int source);
    int Entry() const { return m_entry; }

    const InputGroupRow& Row() const { return m_row; }
    bool IsAvailable(int source) const;

    // Rows a layout has (0 for an unknown layout).
    static int RowCount(int layout);
    // Row `row` of a layout's table, or nullptr.
    static const InputGroupRow* DefaultRow(int layout, int row);

private:
    int m_entry = kInputSourceOff;
    InputGroupRow m_row{};
};

extern CInputGroupTable g_inputGroupTable;
