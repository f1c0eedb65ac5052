/*
 * Holds the single global choice of second input source together with the availability row it is
 * checked against. Three constant layout tables give one row per input channel, and in every row
 * the channel's own source is 0 and OFF is 1. SelectRow copies a row and then forces the entry to
 * OFF when the new row does not allow it. For example, with layout 0 row 1 = {1,0,1,1,0,0,1} and
 * entry 4, IsAvailable(4) finds 0, so the entry becomes 6 and the answer is false.
 */
#include "model/InputGroups.h"

#include <span>

CInputGroupTable g_inputGroupTable;

namespace {

// Row r belongs to input channel r; entry s is 1 when source s may be chosen.
constexpr std::array<InputGroupRow, 6> kLayout0{{
    {0, 1, 1, 1, 1, 1, 1},
    {1, 0, 1, 1, 0, 0, 1},
    {1, 1, 0, 0, 1, 1, 1},
    {1, 1, 0, 0, 1, 1, 1},
    {1, 0, 1, 1, 0, 1, 1},
    {1, 0, 1, 1, 1, 0, 1},
}};
constexpr std::array<InputGroupRow, 5> kLayout1{{
    {0, 1, 1, 1, 1, 0, 1},
    {1, 0, 1, 0, 0, 0, 1},
    {1, 1, 0, 0, 1, 0, 1},
    {1, 0, 0, 0, 1, 0, 1},
    {1, 0, 1, 1, 0, 0, 1},
}};
constexpr std::array<InputGroupRow, 4> kLayout2{{
    {0, 1, 1, 1, 0, 0, 1},
    {1, 0, 1, 0, 0, 0, 1},
    {1, 1, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 1},
}};

std::span<const InputGroupRow> LayoutTable(int layout)
{
    switch (layout) {
    case 0:
        return kLayout0;
    case 1:
        return kLayout1;
    case 2:
        return kLayout2;
    default:
        // An unknown layout gives an empty span, so RowCount returns 0 and DefaultRow returns
        // nullptr.
        return {};
    }
}

} // namespace

void CInputGroupTable::SetDefaults()
{
    m_entry = kInputSourceOff;
    m_row = kLayout0[0];
}

int CInputGroupTable::RowCount(int layout) { return static_cast<int>(LayoutTable(layout).size()); }

const InputGroupRow* CInputGroupTable::DefaultRow(int layout, int row)
{
    const auto table = LayoutTable(layout);
    if (row < 0 || row >= static_cast<int>(table.size()))
        return nullptr;
    return &table[static_cast<std::size_t>(row)];
}

bool CInputGroupTable::SelectRow(int row, int layout)
{
    // When the row does not exist, the previous row stays, yet the entry is still rechecked
    // against it below.
    if (const InputGroupRow* selected = DefaultRow(layout, row))
        m_row = *selected;
    if (!IsAvailable(m_entry)) {
        m_entry = kInputSourceOff;
        return false;
    }
    return true;
}

void CInputGroupTable::SetEntry(int source)
{
    // Only the range is checked here; availability in the current row is enforced by SelectRow.
    m_entry = (source >= 0 && source < kInputSourceCount) ? source : kInputSourceOff;
}

bool CInputGroupTable::IsAvailable(int source) const
{
    if (source < 0 || source >= kInputSourceCount)
        return false;
    // Column 6 is 1 in every row of all three tables, so OFF always stays available after
    // SelectRow.
    return m_row[static_cast<std::size_t>(source)] != 0;
}
