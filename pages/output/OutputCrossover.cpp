// The crossover lists and slope buttons as a refresh, a language switch and
// a role change load them.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "pages/HeldValue.h"
#include "pages/output/OutputTexts.h"

using namespace outputpage;

namespace {

// A code the list does not offer (a device or a file may bring any byte)
// shows an empty list; the stored code stays as it is.
void ShowListCode(CComBoxBtn* list, int code, int count)
{
    list->SetCurSel(code >= 0 && code < count ? code : -1);
}

void SetSlopePair(CBitButton* six, CBitButton* twelve, int slope)
{
    six->SetCheck(slope == 0);
    twelve->SetCheck(slope == 1);
}

} // namespace

void COutputDlg::FillSlopeList(CComBoxBtn* list)
{
    list->ResetContent();
    const int count = BandCount() == 8 ? kSlopesOfFourBandPair : kSlopesOfOthers;
    for (int i = 0; i < count; ++i)
        list->AddString(QString::fromUtf8(kSlopeTexts[static_cast<std::size_t>(i)]));
}

void COutputDlg::FillSlopeListForCurrent()
{
    FillSlopeList(m_cmbHpSlope);
}

void COutputDlg::EnableListButton(bool enable, CComBoxBtn* list)
{
    list->EnableWindow(enable);
}

void COutputDlg::SetHighPassSlopeButtons(int slope)
{
    SetSlopePair(m_btnHpSlope6, m_btnHpSlope12, slope);
}

void COutputDlg::SetLowPassSlopeButtons(int slope)
{
    SetSlopePair(m_btnLpSlope6, m_btnLpSlope12, slope);
}

bool COutputDlg::LoadCrossoverControls(bool ignoreRefusals)
{
    // The family list is enabled by the slope code: 6 dB/oct has no family.
    const int slopes = BandCount() == 8 ? kSlopesOfFourBandPair : kSlopesOfOthers;
    const int families = static_cast<int>(kFamilyNames.size());
    m_pHighPass = &m_pOutData->GetHighPass();
    m_pLowPass = &m_pOutData->GetLowPass();
    m_hpFreq = m_pHighPass->GetFreq();
    m_hpFamily = m_pHighPass->GetFamily();
    m_hpSlope = m_pHighPass->GetSlope();
    if (!SetSpin(m_spinHpFreq, m_hpFreq, ignoreRefusals))
        return false;
    KeepHeldCrossoverFreq(*m_spinHpFreq, m_hpFreq, *m_pHighPass);
    ShowListCode(m_cmbHpFamily, m_hpFamily, families);
    ShowListCode(m_cmbHpSlope, m_hpSlope, slopes);
    SetHighPassSlopeButtons(m_hpSlope);
    EnableListButton(m_hpSlope != 0, m_cmbHpFamily);

    m_lpFreq = m_pLowPass->GetFreq();
    m_lpFamily = m_pLowPass->GetFamily();
    m_lpSlope = m_pLowPass->GetSlope();
    UpdateGeqBarColours();
    FillSlopeList(m_cmbLpSlope);
    if (!SetSpin(m_spinLpFreq, m_lpFreq, ignoreRefusals))
        return false;
    KeepHeldCrossoverFreq(*m_spinLpFreq, m_lpFreq, *m_pLowPass);
    ShowListCode(m_cmbLpFamily, m_lpFamily, families);
    ShowListCode(m_cmbLpSlope, m_lpSlope, slopes);
    SetLowPassSlopeButtons(m_lpSlope);
    EnableListButton(m_lpSlope != 0, m_cmbLpFamily);
    return true;
}

void COutputDlg::KeepHeldCrossoverFreq(const CNumSpin& spin, int stored, CFilter& filter)
{
    // A load shows the frequency held to 20..20000 Hz only: the tweeter
    // floor and the order against the other filter belong to edits. The
    // GEQ bars and the graph follow the corrected filter as after an edit.
    KeepHeldValue(this, spin, stored, FollowedBy(HeldFilterField(filter, FilterField::Freq), [this](int) {
        UpdateGeqBarColours();
        RedrawGraph(-1);
    }));
}

void COutputDlg::LoadCrossover()
{
    if (m_pOutData == nullptr)
        return;
    FillSlopeListForCurrent();
    LoadCrossoverControls(true);
    RedrawGraph(-1);
}
