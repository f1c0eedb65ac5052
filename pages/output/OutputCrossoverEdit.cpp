// Editing the current output's crossover: family and slope lists, the 6 and
// 12 dB buttons and the two frequencies. Every change goes through the
// filter's setter and is copied, unchanged, to the other outputs of the
// link group; the tweeter floor and the high-pass-below-low-pass order hold
// for the current output only.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerRoles.h"
#include "pages/output/OutputLinkGroup.h"

using namespace outputpage;

namespace {

// The lowest high-pass frequency, in Hz, that an edit allows for an output whose role is a
// tweeter.
constexpr int kTweeterFloorHz = 1000;
// These codes go to RedrawGraph to name the filter that changed.
constexpr int kHighPassCode = 31;
constexpr int kLowPassCode = 32;

// Applies `apply` to the same-side filter of each other output in the current output's link group.
// The current output itself is not included.
template <class Apply>
void ForEachLinkedCrossover(bool highPass, Apply apply)
{
    ForEachOtherLinkedOutput(g_nCurOutput, [&](CKTV_OutData& record) {
        apply(highPass ? record.GetHighPass() : record.GetLowPass());
    });
}

} // namespace

// One crossover filter of the current output with its controls, working
// values and link routines.
struct COutputDlg::XoverSide {
    bool highPass;
    CFilter* filter;
    CFilter* opposite;
    CComBoxBtn* familyList;
    CComBoxBtn* slopeList;
    CNumSpin* freqSpin;
    CBitButton* six;
    CBitButton* twelve;
    int graphCode;
    int* freq;
    int* family;
    int* slope;
    void (COutputDlg::*linkType)();
    void (COutputDlg::*linkSlope)();
    void (COutputDlg::*linkFreq)();
};

// Callers check m_pOutData for null before calling. `opposite` is the same output's other filter,
// which the frequency order is kept against.
COutputDlg::XoverSide COutputDlg::Xover(bool highPass)
{
    CFilter* high = &m_pOutData->GetHighPass();
    CFilter* low = &m_pOutData->GetLowPass();
    if (highPass)
        return {true, high, low, m_cmbHpFamily, m_cmbHpSlope, m_spinHpFreq, m_btnHpSlope6, m_btnHpSlope12,
            kHighPassCode, &m_hpFreq, &m_hpFamily, &m_hpSlope, &COutputDlg::LinkHighPassType,
            &COutputDlg::LinkHighPassSlope, &COutputDlg::LinkHighPassFreq};
    return {false, low, high, m_cmbLpFamily, m_cmbLpSlope, m_spinLpFreq, m_btnLpSlope6, m_btnLpSlope12, kLowPassCode,
        &m_lpFreq, &m_lpFamily, &m_lpSlope, &COutputDlg::LinkLowPassType, &COutputDlg::LinkLowPassSlope,
        &COutputDlg::LinkLowPassFreq};
}

void COutputDlg::OnComboBtnSelChange(unsigned notify, int)
{
    // Crossover notifications also clear the band label highlight. The shelf handlers return
    // before that step.
    switch (notify) {
    case kHpFamilyNotify: OnHighPassTypeChange(); break;
    case kHpSlopeNotify: OnHighPassSlopeChange(); break;
    case kLpFamilyNotify: OnLowPassTypeChange(); break;
    case kLpSlopeNotify: OnLowPassSlopeChange(); break;
    case kShelfFirstNotify: OnFirstBandShelfSlope(); return;
    case kShelfLastNotify: OnBand10ShelfSlope(); return;
    case kShelfBand8Notify: OnBand8ShelfSlope(); return;
    default: return;
    }
    HighlightBandLabel(-1, false);
}

// ---- family -----------------------------------------------------------------------------------

void COutputDlg::OnHighPassTypeChange()
{
    if (m_pOutData != nullptr)
        OnCrossoverTypeChange(Xover(true));
}

void COutputDlg::OnLowPassTypeChange()
{
    if (m_pOutData != nullptr)
        OnCrossoverTypeChange(Xover(false));
}

void COutputDlg::OnCrossoverTypeChange(const XoverSide& side)
{
    const int family = side.familyList->GetCurSel();
    // An empty selection (-1) changes nothing.
    if (family < 0)
        return;
    *side.family = family;
    m_pFilter = side.filter;
    // The setter and the link copy run only on a real change. Picking the same family again only
    // redraws.
    if (side.filter->GetFamily() != family) {
        side.filter->SetFamily(family, true);
        (this->*side.linkType)();
    }
    RedrawGraph(side.graphCode);
}

// ---- slope ------------------------------------------------------------------------------------

void COutputDlg::OnHighPassSlopeChange()
{
    if (m_pOutData != nullptr)
        OnCrossoverSlopeChange(Xover(true));
}

void COutputDlg::OnLowPassSlopeChange()
{
    if (m_pOutData != nullptr)
        OnCrossoverSlopeChange(Xover(false));
}

void COutputDlg::OnCrossoverSlopeChange(const XoverSide& side)
{
    const int slope = side.slopeList->GetCurSel();
    if (slope < 0)
        return;
    *side.slope = slope;
    m_pFilter = side.filter;
    // Code 0 checks the 6 dB button and code 1 the 12 dB button; any higher code clears both.
    side.six->SetCheck(slope == 0);
    side.twelve->SetCheck(slope == 1);
    if (side.filter->GetSlope() != slope) {
        side.filter->SetSlope(slope, true);
        // 6 dB/oct has no family; the setter may have turned Bessel into
        // Butterworth, and the list shows what the filter now has.
        EnableListButton(slope != 0, side.familyList);
        *side.family = side.filter->GetFamily();
        side.familyList->SetCurSel(*side.family);
        (this->*side.linkSlope)();
    }
    RedrawGraph(side.graphCode);
}

void COutputDlg::OnHighPassSlope6dB()
{
    if (m_pOutData != nullptr)
        OnCrossoverSlopeButton(Xover(true), 0);
}

void COutputDlg::OnHighPassSlope12dB()
{
    if (m_pOutData != nullptr)
        OnCrossoverSlopeButton(Xover(true), 1);
}

void COutputDlg::OnLowPassSlope6dB()
{
    if (m_pOutData != nullptr)
        OnCrossoverSlopeButton(Xover(false), 0);
}

void COutputDlg::OnLowPassSlope12dB()
{
    if (m_pOutData != nullptr)
        OnCrossoverSlopeButton(Xover(false), 1);
}

// The button writes the list first and then runs the list handler, so both paths share one change
// routine.
void COutputDlg::OnCrossoverSlopeButton(const XoverSide& side, int slope)
{
    side.six->SetCheck(slope == 0);
    side.twelve->SetCheck(slope == 1);
    side.slopeList->SetCurSel(slope);
    OnCrossoverSlopeChange(side);
}

// ---- frequency --------------------------------------------------------------------------------

void COutputDlg::OnHighPassFreqChange()
{
    if (m_pOutData != nullptr)
        OnCrossoverFreqChange(Xover(true));
}

void COutputDlg::OnLowPassFreqChange()
{
    if (m_pOutData != nullptr)
        OnCrossoverFreqChange(Xover(false));
}

void COutputDlg::OnCrossoverFreqChange(const XoverSide& side)
{
    // Corrected values lie inside the spin's range: its answer is not needed.
    m_pFilter = side.filter;
    int freq = side.freqSpin->GetPos();
    // For example, a tweeter output's high-pass typed as 500 Hz becomes 1000 Hz, and the spin
    // shows the corrected value.
    if (side.highPass && IsTweeterRole(RoleOf(g_nCurOutput)) && freq < kTweeterFloorHz) {
        freq = kTweeterFloorHz;
        side.freqSpin->SetPos(freq);
    }
    *side.freq = freq;
    // When the corrected frequency equals the stored one, the handler only redraws.
    if (freq != side.filter->GetFreq()) {
        const int opposite = side.opposite->GetFreqValue();
        // The high-pass may not rise above the low-pass, and the low-pass may not fall below the
        // high-pass. For example, a high-pass of 5000 Hz against a low-pass of 3000 Hz is set to
        // 3000 Hz.
        if (side.highPass ? freq > opposite : freq < opposite) {
            freq = opposite;
            side.freqSpin->SetPos(freq);
        }
        *side.freq = freq;
        side.filter->SetFreq(freq, true);
        UpdateGeqBarColours();
        (this->*side.linkFreq)();
        // The listed slope is applied again where the buttons offer it.
        const int listed = side.slopeList->GetCurSel();
        // Only the high-pass buttons are set here. For codes 0 and 1 the call below sets the
        // buttons of either side.
        if (side.highPass)
            SetHighPassSlopeButtons(listed);
        // OnCrossoverSlopeChange calls the setter only when the slope differs, so this step mostly
        // refreshes the marks and redraws.
        if (listed == 0 || listed == 1)
            OnCrossoverSlopeButton(side, listed);
    }
    RedrawGraph(side.graphCode);
    HighlightBandLabel(-1, false);
}

// ---- copies to the link group ---------------------------------------------------------------

void COutputDlg::LinkHighPassType()
{
    // The link routines copy the page's working value and not the filter's. Linked outputs
    // therefore get the current output's corrected value, without their own tweeter floor or order
    // check.
    ForEachLinkedCrossover(true, [this](CFilter& f) { f.SetFamily(m_hpFamily, true); });
}

void COutputDlg::LinkHighPassSlope()
{
    ForEachLinkedCrossover(true, [this](CFilter& f) { f.SetSlope(m_hpSlope, true); });
}

void COutputDlg::LinkHighPassFreq()
{
    ForEachLinkedCrossover(true, [this](CFilter& f) { f.SetFreq(m_hpFreq, true); });
}

void COutputDlg::LinkLowPassType()
{
    ForEachLinkedCrossover(false, [this](CFilter& f) { f.SetFamily(m_lpFamily, true); });
}

void COutputDlg::LinkLowPassSlope()
{
    ForEachLinkedCrossover(false, [this](CFilter& f) { f.SetSlope(m_lpSlope, true); });
}

void COutputDlg::LinkLowPassFreq()
{
    ForEachLinkedCrossover(false, [this](CFilter& f) { f.SetFreq(m_lpFreq, true); });
}
