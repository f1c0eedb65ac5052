// The keyboard ring through the page's numeric fields: Tab and the arrow
// keys move along it, Enter moves through a band's three fields first.
// Fields hidden or disabled (a strip without a place, the bands an output
// lacks, the frequency and Q of the graphic EQ, the diagram under the
// lock) are passed over in the direction of the move.
#include "pages/output/OutputDlg.h"

#include "controls/NumEdit.h"
#include "model/DataDefine.h"
#include "pages/graph/FStatic.h"
#include "pages/output/OutRoute_Dlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"

#include <QApplication>
#include <QCursor>

using namespace outputpage;

namespace {

// Strips whose level edits are in the ring: outputs 0..6.
constexpr int kRingStrips = 7;
constexpr int kHighPassCode = 31;
constexpr int kLowPassCode = 32;

} // namespace

std::vector<QWidget*> COutputDlg::FocusRing() const
{
    std::vector<QWidget*> ring(m_delayEdits.begin(), m_delayEdits.end());
    for (const auto* row : {&m_editFreq, &m_editQ, &m_editGain})
        ring.insert(ring.end(), row->begin(), row->begin() + kUsedBands);
    ring.push_back(m_editHpFreq);
    ring.push_back(m_editLpFreq);
    for (int o = 0; o < kRingStrips; ++o)
        ring.push_back(Strip(o)->LevelEdit());
    ring.push_back(m_editMaster);
    return ring;
}

QWidget* COutputDlg::RingField(int id) const
{
    if (id == COutRoute_Dlg::kLevelEditId) {
        // Every strip's level edit has the same id: the one with the focus
        // is the one that asked.
        for (int o = 0; o < kRingStrips; ++o)
            if (Strip(o)->LevelEdit() == QApplication::focusWidget())
                return Strip(o)->LevelEdit();
        return Strip(std::clamp(g_nCurOutput, 0, kRingStrips - 1))->LevelEdit();
    }
    return FindCtrl(const_cast<COutputDlg*>(this), id);
}

QWidget* COutputDlg::NextRingField(QWidget* from, bool forward) const
{
    const std::vector<QWidget*> ring = FocusRing();
    const auto it = std::find(ring.begin(), ring.end(), from);
    if (it == ring.end())
        return nullptr;
    const auto n = static_cast<std::ptrdiff_t>(ring.size());
    std::ptrdiff_t i = it - ring.begin();
    for (std::ptrdiff_t k = 1; k < n; ++k) {
        i = (i + (forward ? 1 : n - 1)) % n;
        QWidget* field = ring[static_cast<std::size_t>(i)];
        if (field->isVisibleTo(this) && field->isEnabled())
            return field;
    }
    return nullptr;
}

int COutputDlg::BandOfField(const QWidget* field) const
{
    for (int b = 0; b < kUsedBands; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (field == m_editFreq[i] || field == m_editQ[i] || field == m_editGain[i])
            return b;
    }
    return -1;
}

bool COutputDlg::IsEqField(const QWidget* field) const
{
    return BandOfField(field) >= 0 || field == m_editHpFreq || field == m_editLpFreq;
}

void COutputDlg::FocusField(QWidget* from, QWidget* to)
{
    if (to == nullptr)
        return;
    if (IsEqField(from) && !IsEqField(to))
        ClearSelection();
    to->setFocus(Qt::TabFocusReason);
    const int band = BandOfField(to);
    if (band >= 0) {
        SelectBandLabel(band);
    } else if (to == m_editHpFreq || to == m_editLpFreq) {
        m_graph->m_pSelFilter = to == m_editHpFreq ? m_pHighPass : m_pLowPass;
        RedrawGraph(to == m_editHpFreq ? kHighPassCode : kLowPassCode);
    }
}

void COutputDlg::OnMoveFocus(int id, int key)
{
    if (key == VK_RIGHT || key == VK_LEFT) {
        QWidget* from = RingField(id);
        FocusField(from, NextRingField(from, key == VK_RIGHT));
    }
    KeepPointerOffGraph();
}

void COutputDlg::OnEnterKey(int id)
{
    QWidget* from = RingField(id);
    QWidget* to = nullptr;
    const int band = BandOfField(from);
    if (band >= 0) {
        const auto b = static_cast<std::size_t>(band);
        if (from == m_editFreq[b])
            to = m_editQ[b];
        else if (from == m_editQ[b])
            to = m_editGain[b];
        else if (band + 1 < kUsedBands)
            to = m_editFreq[b + 1];
    }
    // A next field that is not there now (bands an output lacks, the
    // graphic EQ's hidden rows) leaves Enter moving as Tab.
    if (to == nullptr || !to->isVisibleTo(this) || !to->isEnabled())
        to = NextRingField(from, true);
    FocusField(from, to);
}

QPoint COutputDlg::PointerEscapeTarget() const
{
    // Just outside the graph's bottom-left corner, so that its hover does
    // not take the focus back.
    return m_graph->mapToGlobal(QPoint(-1, m_graph->height()));
}

void COutputDlg::KeepPointerOffGraph()
{
    const QPoint pointer = m_graph->mapFromGlobal(QCursor::pos());
    if (m_graph->rect().contains(pointer))
        QCursor::setPos(PointerEscapeTarget());
}
