// What the page does when the response graph reports a dragged point: the
// band's or crossover's controls take the new values, the link group
// follows, and once the mouse is up the focus returns to the marked edit.
#include "pages/output/OutputDlg.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/KTV_OutData.h"
#include "pages/graph/FStatic.h"

using namespace outputpage;

namespace {

constexpr int kHighPassCode = 31;
constexpr int kLowPassCode = 32;
constexpr int kGainField = 2;

} // namespace

void COutputDlg::OnGraphPointChanged(WPARAM code, LPARAM lParam)
{
    // A question's box runs its own loop; its handler acts on the output it
    // asked about, so the notice waits until the box has closed.
    if (m_bQuestionOpen) {
        m_heldGraphNotices.emplace_back(code, lParam);
        return;
    }
    LoadBandFromRecord(code <= static_cast<WPARAM>(kLowPassCode) ? static_cast<int>(code) : -1);
}

void COutputDlg::OnGraphKillFocus() {}

void COutputDlg::LoadBandFromRecord(int code)
{
    if (m_pOutData == nullptr || code < 0 || code > kLowPassCode)
        return;
    if (code < kTemplateBands) {
        // Bands beyond the template's columns have no controls to load.
        const auto i = static_cast<std::size_t>(code);
        m_pFilter = m_pOutData->GetBand(code);
        // A release reports its band even when nothing was dragged (a plain
        // click): the band then still reads what its controls show, and
        // there is no change to copy to the link group.
        const bool moved = m_pFilter->GetFreq() != m_spinFreq[i]->StoredPos()
            || m_pFilter->GetBandwidthIndex() != m_spinQ[i]->StoredPos()
            || m_pFilter->GetGainCode() != m_spinGain[i]->StoredPos();
        m_bandFreq = m_pFilter->GetFreq();
        m_bandQ = m_pFilter->GetBandwidthIndex();
        m_bandGain = m_pFilter->GetGainCode();
        m_spinFreq[i]->SetPos(m_bandFreq);
        m_spinQ[i]->SetPos(m_bandQ);
        m_spinGain[i]->SetPos(m_bandGain);
        m_barGain[i]->SetValue(m_bandGain);
        SetBandBypassUI(m_pFilter->IsBypassed(), code);
        if (moved)
            LinkBandAll(code);
        UpdateAllBypassButton();
        HighlightBandLabel(code, true);
        SetEditFocusMark(code, kGainField, true);
    } else if (code == kHighPassCode || code == kLowPassCode) {
        const bool highPass = code == kHighPassCode;
        HighlightBandLabel(-1, false);
        CFilter& filter = highPass ? m_pOutData->GetHighPass() : m_pOutData->GetLowPass();
        int& freq = highPass ? m_hpFreq : m_lpFreq;
        freq = filter.GetFreq();
        (highPass ? m_spinHpFreq : m_spinLpFreq)->SetPos(freq);
        if (highPass)
            LinkHighPassFreq();
        else
            LinkLowPassFreq();
        UpdateGeqBarColours();
        RedrawGraph(code);
        MarkFocusEdit(highPass ? m_editHpFreq : m_editLpFreq);
    }
    if (m_graph->m_bReleased != 0) {
        // Clearing the flag also ends the graph's repeated notice.
        m_graph->m_bReleased = 0;
        if (m_pFocusEdit != nullptr)
            m_pFocusEdit->setFocus(Qt::OtherFocusReason);
    }
}

void COutputDlg::MarkFocusEdit(CNumEdit* edit)
{
    if (m_pFocusEdit != nullptr)
        m_pFocusEdit->SetHighlight(false);
    m_pFocusEdit = edit;
    m_pFocusEdit->SetHighlight(true);
}

void COutputDlg::ClearSelection()
{
    HighlightBandLabel(0, false);
    SetEditFocusMark(0, 0, false);
    m_graph->m_pSelFilter = nullptr;
    RedrawGraph(-1);
}
