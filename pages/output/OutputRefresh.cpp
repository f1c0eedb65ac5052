// Reloading the page from the records: the full refresh, the refresh of
// the current output, the band reload, the strips and the source level.
//
// A stored value a spin refuses (the "Data exception" question answered
// Yes) is reported to the view once and ends the routine there with false:
// the controls loaded so far show the new output, the others keep what they
// showed. The layout (columns, edge-band controls, last-band buttons) is
// placed first, so it always belongs to the output shown. One refresh asks
// the question at most once; a No holds for every later value of it.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/HeldValue.h"
#include "pages/PageState.h"
#include "pages/output/LowGain.h"
#include "pages/output/OutRoute_Dlg.h"
#include "presets/ViewOperations.h"

using namespace outputpage;

namespace {

constexpr int kFirstBand = 0;
constexpr int kTypePeak = 0;
constexpr int kTypeLowShelf = 1;
constexpr int kTypeHighShelf = 2;
constexpr int kShelfSlopes = 2;

} // namespace

bool COutputDlg::SetSpin(CNumSpin* spin, int value, bool ignoreRefusal)
{
    if (spin->SetPos(value) || ignoreRefusal)
        return true;
    if (m_pView != nullptr)
        m_pView->SendAuxMode();
    return false;
}

bool COutputDlg::RefreshAll()
{
    const DataExceptionAnswerScope oneQuestion;
    if (!RefreshPage())
        return false;
    RefreshRoleButtons();
    m_btnLinkLR->SetCheck(g_bLinkLR.load() != 0);
    m_btnMapLock->SetCheck(g_bOutputMapLock != 0);
    return LoadMasterLevel();
}

bool COutputDlg::RefreshPage()
{
    if (m_pKTVData == nullptr)
        return true;
    const DataExceptionAnswerScope oneQuestion;
    const int current = g_nCurOutput;
    m_pOutData = m_pKTVData->GetOutData(current);
    if (m_pOutData == nullptr)
        return true;

    for (int i = 0; i < kStrips; ++i) {
        COutRoute_Dlg* strip = Strip(i);
        if (strip->IsSelected() != (i == current))
            strip->SetSelected(i == current);
        strip->ShowRoleName();
    }
    ShowLinkedMarks(current);

    m_bAllBypass = m_pOutData->UpdateAllBypass() != 0;
    m_btnAllBypass->SetBitmapSet(m_bAllBypass ? 1 : 0);
    m_nEqMode = m_pOutData->GetEqMode();
    m_btnEqMode->SetBitmapSet(m_nEqMode != 0 ? 1 : 0);
    // The columns, edge-band controls and last-band buttons follow the band
    // count, the EQ mode and the data lock as they are now.
    ShowGeqLayout(m_nEqMode != 0);
    PlaceLastBandTypeButtons();

    if (!LoadBandControls(false))
        return false;
    FillSlopeListForCurrent();
    if (!LoadCrossoverControls(false))
        return false;

    HighlightBandLabel(0, false);
    SetEditFocusMark(0, 0, false);
    LoadPolarity();
    SelectGraphOutput(current);
    UpdateInputSourceImage();
    if (!LoadStrips() || !LoadDelays() || !LoadSourceLevel())
        return false;

    g_nLastRefreshedOutput = current;
    // The background follows the band count: the page is repainted only
    // when that changes, its controls repaint what they show themselves.
    if (const int background = BackgroundId(); background != m_nRefreshedBackground) {
        m_nRefreshedBackground = background;
        update();
    }
    return true;
}

void COutputDlg::LoadBands()
{
    if (m_pKTVData == nullptr)
        return;
    m_pOutData = m_pKTVData->GetOutData(g_nCurOutput);
    if (m_pOutData == nullptr)
        return;
    m_bAllBypass = m_pOutData->UpdateAllBypass() != 0;
    m_btnAllBypass->SetBitmapSet(m_bAllBypass ? 1 : 0);
    m_nEqMode = m_pOutData->GetEqMode();
    m_btnEqMode->SetBitmapSet(m_nEqMode != 0 ? 1 : 0);
    LoadBandControls(true);
    HighlightBandLabel(0, false);
    SetEditFocusMark(0, 0, false);
    ShowGeqLayout(m_nEqMode != 0);
}

bool COutputDlg::LoadBandControls(bool ignoreRefusals)
{
    const int count = BandCount();
    for (int b = 0; b < count; ++b) {
        const auto i = static_cast<std::size_t>(b);
        m_pFilter = m_pOutData->GetBand(b);
        m_bandFreq = m_pFilter->GetFreq();
        m_bandQ = m_pFilter->GetBandwidthIndex();
        m_bandGain = m_pFilter->GetGainCode();
        m_bandType = m_pFilter->GetType();
        m_bandSlope = m_pFilter->GetSlope();
        const bool qLoaded = b == kFirstBand || b == count - 1 ? ApplyEdgeBandRule(b, ignoreRefusals)
                                                                 : SetSpin(m_spinQ[i], m_bandQ, ignoreRefusals);
        if (!qLoaded || !SetSpin(m_spinFreq[i], m_bandFreq, ignoreRefusals)
            || !SetSpin(m_spinGain[i], m_bandGain, ignoreRefusals))
            return false;
        KeepHeldBandValues(b);
        m_barGain[i]->SetValue(m_spinGain[i]->HeldToRange(m_bandGain));
        CBitmapSlider* bar = m_barGain[i];
        m_pFilter->SetOwnerControl({[bar](int code) { bar->SetValue(code); }, {}});
        SetBandBypassUI(m_pFilter->IsBypassed(), b);
    }
    return true;
}

void COutputDlg::KeepHeldBandValues(int band)
{
    const auto i = static_cast<std::size_t>(band);
    CFilter* filter = m_pFilter;
    KeepHeldValue(this, *m_spinFreq[i], m_bandFreq, HeldFilterField(*filter, FilterField::Freq));
    KeepHeldValue(this, *m_spinGain[i], m_bandGain, HeldFilterField(*filter, FilterField::Gain));
    // A shelf at the edge shows its slope, not its bandwidth.
    const bool edge = band == kFirstBand || band == BandCount() - 1;
    if (!edge || m_bandType == kTypePeak)
        KeepHeldValue(this, *m_spinQ[i], m_bandQ, HeldFilterField(*filter, FilterField::Width));
}

bool COutputDlg::ApplyEdgeBandRule(int band, bool ignoreRefusal)
{
    // Checks and values only; what is visible follows in ShowGeqLayout.
    const auto i = static_cast<std::size_t>(band);
    const bool first = band == kFirstBand;
    CBitButton* peak = first ? m_btnFirstPeak : m_btnLastPeak;
    CBitButton* shelf = first ? m_btnFirstLowShelf : m_btnLastHighShelf;
    const int shelfType = first ? kTypeLowShelf : kTypeHighShelf;
    if (m_bandType == kTypePeak) {
        peak->SetCheck(true);
        shelf->SetCheck(false);
        return SetSpin(m_spinQ[i], m_bandQ, ignoreRefusal);
    }
    if (m_bandType == shelfType) {
        shelf->SetCheck(true);
        peak->SetCheck(false);
        m_bandSlope = m_pFilter->GetSlopeByte();
        ShelfSlopeList(band)->SetCurSel(m_bandSlope < kShelfSlopes ? m_bandSlope : -1);
    }
    return true;
}

CComBoxBtn* COutputDlg::ShelfSlopeList(int band) const
{
    if (band == kFirstBand)
        return m_cmbShelfSlopeFirst;
    return band == 7 ? m_cmbShelfSlopeBand8 : m_cmbShelfSlopeLast;
}

bool COutputDlg::IsShelfEdgeBand(int band) const
{
    const int count = BandCount();
    if (m_pOutData == nullptr || (band != kFirstBand && band != count - 1))
        return false;
    const int type = m_pOutData->GetBand(band)->GetType();
    return type == (band == kFirstBand ? kTypeLowShelf : kTypeHighShelf);
}

bool COutputDlg::LoadStrips()
{
    for (int i = 0; i < kShownStrips; ++i) {
        if (!Strip(i)->LoadFromRecord())
            return false;
        if (i >= 4) {
            // The low-gain panel shows the lower level of outputs 4 and 5.
            m_nLevel = std::min(Strip(4)->LevelSpin()->GetPos(), Strip(5)->LevelSpin()->GetPos());
            m_lowGain->ShowLevel(m_nLevel);
        }
    }
    return true;
}

bool COutputDlg::LoadSourceLevel()
{
    // The view's source-level control shows the stored level of sources 1..3;
    // it arrives with the view's own refresh.
    return true;
}

void COutputDlg::PlaceLastBandTypeButtons()
{
    // By the band count, wherever the previous refresh left them.
    const int x = BandCount() == 8 ? kLastTypeX8 : kLastTypeX10;
    m_btnLastPeak->move(x, kLastTypePeakY);
    m_btnLastHighShelf->move(x, kLastTypeShelfY);
}
