// The type of the first band (peak or low shelf) and of the last band (peak
// or high shelf), and the slope of those shelves. A low shelf stays at or
// below 2000 Hz, a high shelf at or above; the group's same band follows.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/FilterCodes.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutputLinkGroup.h"

using namespace outputpage;

namespace {

constexpr int kFirstBand = 0;
constexpr int kShelfSlopes = 2;
constexpr int kBand8 = 7;
constexpr int kBand10 = 9;

} // namespace

void COutputDlg::OnFirstBandPeak()
{
    m_bandType = FILTER_PEAK;
    SetEdgeBandType(kFirstBand);
}

void COutputDlg::OnFirstBandLowShelf()
{
    m_bandType = FILTER_LOW_SHELF;
    SetEdgeBandType(kFirstBand);
}

void COutputDlg::OnLastBandPeak()
{
    m_bandType = FILTER_PEAK;
    SetEdgeBandType(BandCount() - 1);
}

void COutputDlg::OnLastBandHighShelf()
{
    m_bandType = FILTER_HIGH_SHELF;
    SetEdgeBandType(BandCount() - 1);
}

void COutputDlg::SetEdgeBandType(int band)
{
    if (m_pOutData == nullptr || band < 0 || band >= kUsedBands)
        return;
    m_pFilter = m_pOutData->GetBand(band);
    m_bandFreq = m_pFilter->GetFreq();
    m_bandQ = m_pFilter->GetBandwidthIndex();
    m_bandSlope = m_pFilter->GetSlopeByte();
    if (m_pFilter->GetType() == m_bandType)
        return;
    m_pFilter->SetShelfType(m_bandType);
    const bool first = band == kFirstBand;
    if (!first && band != BandCount() - 1)
        return;

    const auto i = static_cast<std::size_t>(band);
    const bool shelf = m_bandType != FILTER_PEAK;
    (first ? m_btnFirstPeak : m_btnLastPeak)->SetCheck(!shelf);
    (first ? m_btnFirstLowShelf : m_btnLastHighShelf)->SetCheck(shelf);
    CComBoxBtn* list = ShelfSlopeList(band);
    if (shelf) {
        list->SetCurSel(m_bandSlope < kShelfSlopes ? m_bandSlope : -1);
        if (first ? m_bandFreq > kShelfLimitHz : m_bandFreq < kShelfLimitHz) {
            m_bandFreq = kShelfLimitHz;
            m_spinFreq[i]->SetPos(kShelfLimitHz);
        }
    } else {
        m_editQ[i]->SetValue(m_bandQ);
    }
    // The shelf list replaces the Q field; what shows also follows the EQ
    // mode (no Q field in GEQ) and the data lock.
    ShowGeqLayout(m_nEqMode != 0);
    if (shelf && first)
        list->setFocus(Qt::OtherFocusReason);

    LinkBandType(band);
    RedrawGraph(band);
    HighlightBandLabel(band, true);
    SetEditFocusMark(band, 0, false);
}

void COutputDlg::LinkBandType(int band)
{
    ForEachOtherLinkedOutput(g_nCurOutput, [this, band](CKTV_OutData& record) {
        record.GetBand(band)->SetShelfType(m_bandType);
    });
}

void COutputDlg::OnFirstBandShelfSlope()
{
    OnShelfSlopeChange(kFirstBand, m_cmbShelfSlopeFirst);
}

void COutputDlg::OnBand8ShelfSlope()
{
    OnShelfSlopeChange(kBand8, m_cmbShelfSlopeBand8);
}

void COutputDlg::OnBand10ShelfSlope()
{
    OnShelfSlopeChange(kBand10, m_cmbShelfSlopeLast);
}

void COutputDlg::OnShelfSlopeChange(int band, CComBoxBtn* list)
{
    const int slope = list->GetCurSel();
    if (m_pOutData == nullptr || slope < 0)
        return;
    m_pFilter = m_pOutData->GetBand(band);
    m_bandSlope = slope;
    if (slope != m_pFilter->GetSlopeByte()) {
        m_pFilter->SetSlope(slope, true);
        LinkBandShelfSlope(band);
    }
    RedrawGraph(band);
    HighlightBandLabel(band, true);
    SetEditFocusMark(band, 0, false);
}

void COutputDlg::LinkBandShelfSlope(int band)
{
    ForEachOtherLinkedOutput(g_nCurOutput, [this, band](CKTV_OutData& record) {
        record.GetBand(band)->SetSlope(m_bandSlope, true);
    });
}
