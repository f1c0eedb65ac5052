// Editing one EQ band of the current output: its frequency, Q and gain
// fields (edit and spin share a handler), its gain bar and its bypass
// button. Each change goes through the band's setter and to the same band
// of the other outputs of the link group; an unchanged value changes no
// record, yet the graph still selects the band and the marks move to it.
#include "pages/output/OutputDlg.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutputLinkGroup.h"

using namespace outputpage;

namespace {

// Kinds of the band edits, as SetEditFocusMark counts them.
constexpr int kFreqField = 0;
constexpr int kQField = 1;
constexpr int kGainField = 2;

bool IsBandColumn(int band)
{
    return band >= 0 && band < kTemplateBands;
}

} // namespace

void COutputDlg::MarkEditedBand(int band, int kind)
{
    RedrawGraph(band);
    HighlightBandLabel(band, true);
    SetEditFocusMark(band, kind, true);
}

void COutputDlg::OnBandFreqChange(int band)
{
    if (m_pOutData == nullptr || !IsBandColumn(band))
        return;
    m_bandFreq = m_spinFreq[static_cast<std::size_t>(band)]->GetPos();
    m_pFilter = m_pOutData->GetBand(band);
    if (m_pFilter->GetFreq() != m_bandFreq) {
        m_pFilter->SetFreq(m_bandFreq, true);
        LinkBandFreq(band);
    }
    MarkEditedBand(band, kFreqField);
}

void COutputDlg::OnBandQChange(int band)
{
    if (m_pOutData == nullptr || !IsBandColumn(band))
        return;
    m_bandQ = m_spinQ[static_cast<std::size_t>(band)]->GetPos();
    m_pFilter = m_pOutData->GetBand(band);
    if (m_pFilter->GetBandwidthIndex() != m_bandQ) {
        m_pFilter->SetBandwidthIndex(m_bandQ);
        LinkBandQ(band);
    }
    MarkEditedBand(band, kQField);
}

void COutputDlg::OnBandGainChange(int band)
{
    if (m_pOutData == nullptr || !IsBandColumn(band))
        return;
    const auto i = static_cast<std::size_t>(band);
    const int code = m_spinGain[i]->GetPos();
    m_barGain[i]->SetValue(code);
    ApplyBandGain(band, code);
}

void COutputDlg::OnGainBarMoved(int band)
{
    if (m_pOutData == nullptr || !IsBandColumn(band))
        return;
    const auto i = static_cast<std::size_t>(band);
    const int code = m_barGain[i]->GetValue();
    m_spinGain[i]->SetPos(code);
    ApplyBandGain(band, code);
}

void COutputDlg::ApplyBandGain(int band, int code)
{
    m_bandGain = code;
    m_pFilter = m_pOutData->GetBand(band);
    // The band reads 200 while bypassed, so typing 0.0 on it changes nothing.
    if (m_pFilter->GetGainCode() != code) {
        m_pFilter->SetGainCode(code);
        SetBandBypassUI(m_pFilter->IsBypassed(), band);
        LinkBandGain(band);
        UpdateAllBypassButton();
    }
    MarkEditedBand(band, kGainField);
}

void COutputDlg::OnBandBypassChange(int band)
{
    if (m_pOutData == nullptr || !IsBandColumn(band))
        return;
    const auto i = static_cast<std::size_t>(band);
    const bool requested = m_btnBypass[i]->GetBitmapSet() != 1;
    m_pFilter = m_pOutData->GetBand(band);
    m_pFilter->SetBypass(requested);
    // A band at 0 dB refuses to leave the bypass: show what it has now.
    const bool bypassed = m_pFilter->IsBypassed();
    if (!bypassed) {
        const int code = m_pFilter->GetGainCode();
        m_spinGain[i]->SetPos(code);
        m_barGain[i]->SetValue(code);
    }
    SetBandBypassUI(bypassed, band);
    LinkBandBypass(band);
    UpdateAllBypassButton();
    MarkEditedBand(band, kGainField);
    if (m_pFocusEdit != nullptr)
        m_pFocusEdit->setFocus(Qt::OtherFocusReason);
}

void COutputDlg::UpdateAllBypassButton()
{
    if (m_pOutData == nullptr)
        return;
    m_bAllBypass = m_pOutData->UpdateAllBypass() != 0;
    m_btnAllBypass->SetBitmapSet(m_bAllBypass ? 1 : 0);
}

LRESULT COutputDlg::OnSliderChanging(int id)
{
    // Only the template's fifteen bars exist; higher ids name no control.
    if (id >= kBandBar && id < kBandBar + kTemplateBands)
        OnGainBarMoved(id - kBandBar);
    return 1;
}

LRESULT COutputDlg::OnSliderChanged(int id)
{
    if (id >= kBandBar && id < kBandBar + kTemplateBands) {
        OnGainBarMoved(id - kBandBar);
        if (m_pFocusEdit != nullptr)
            m_pFocusEdit->setFocus(Qt::OtherFocusReason);
    }
    return 1;
}

// ---- copies to the link group ---------------------------------------------------------------

void COutputDlg::LinkBandFreq(int band)
{
    ForEachOtherLinkedOutput(g_nCurOutput, [this, band](CKTV_OutData& r) { r.GetBand(band)->SetFreq(m_bandFreq, true); });
}

void COutputDlg::LinkBandQ(int band)
{
    ForEachOtherLinkedOutput(g_nCurOutput, [this, band](CKTV_OutData& r) { r.GetBand(band)->SetBandwidthIndex(m_bandQ); });
}

void COutputDlg::LinkBandGain(int band)
{
    ForEachOtherLinkedOutput(g_nCurOutput, [this, band](CKTV_OutData& r) { r.GetBand(band)->SetGainCode(m_bandGain); });
}

void COutputDlg::LinkBandBypass(int band)
{
    const bool bypassed = m_pOutData->GetBand(band)->IsBypassed();
    ForEachOtherLinkedOutput(g_nCurOutput, [band, bypassed](CKTV_OutData& r) { r.GetBand(band)->SetBypass(bypassed); });
}

void COutputDlg::LinkBandAll(int band)
{
    // The bypass stays each output's own, so the copy carries the gain the
    // band keeps, not the 0 dB a bypassed band shows; and a gain the linked
    // band already keeps is left alone, as setting it would end its bypass.
    const int gain = m_pOutData->GetBand(band)->GetStoredGainCode();
    ForEachOtherLinkedOutput(g_nCurOutput, [this, band, gain](CKTV_OutData& r) {
        CFilter* filter = r.GetBand(band);
        filter->SetFreq(m_bandFreq, true);
        filter->SetBandwidthIndex(m_bandQ);
        if (filter->GetStoredGainCode() != gain)
            filter->SetGainCode(gain);
    });
    RedrawGraph(-1);
}
