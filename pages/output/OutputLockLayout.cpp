// The page while the device's data lock is on: the tuning controls go,
// the master level, strips, polarity, EQ mode and slope buttons stay.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SliderDlg.h"
#include "controls/XPButton.h"
#include "pages/graph/FStatic.h"
#include "platform/CtrlId.h"

#include <algorithm>

using namespace outputpage;

namespace {

// What an unlocked page shows of the car diagram until the roles are placed
// anew: the role buttons and delay pairs of the default map, and the
// subwoofer link.
constexpr std::array<int, 6> kUnlockedRoleButtons{4608, 4614, 4619, 4620, 4621, 4622};
constexpr std::array<int, 6> kUnlockedDelayPairs{1, 4, 9, 11, 12, 13};
constexpr int kUnlockedDelayLink = 6811;

template <std::size_t N>
bool Contains(const std::array<int, N>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

void COutputDlg::ShowDataLockLayout(bool locked)
{
    const bool shown = !locked;
    for (CComBoxBtn* list : {m_cmbHpFamily, m_cmbLpFamily, m_cmbHpSlope, m_cmbLpSlope})
        list->setVisible(shown);
    ShowBandField(m_editHpFreq, m_spinHpFreq, shown);
    ShowBandField(m_editLpFreq, m_spinLpFreq, shown);
    for (CBtnPng* button : m_btnRole)
        button->ShowWindow(shown && Contains(kUnlockedRoleButtons, GetCtrlId(button)) ? SW_SHOW : SW_HIDE);
    for (CBtnPng* button : m_btnDelayLink)
        button->ShowWindow(shown && GetCtrlId(button) == kUnlockedDelayLink ? SW_SHOW : SW_HIDE);
    for (int k = 0; k < kDelayPairs; ++k) {
        const auto i = static_cast<std::size_t>(k);
        ShowBandField(m_delayEdits[i], m_delaySpins[i], shown && Contains(kUnlockedDelayPairs, k));
    }
    for (CBitButton* unit : {m_btnUnitMs, m_btnUnitCm, m_btnUnitInch})
        unit->setVisible(shown);
    // The delay panels go with the delay fields they drive.
    for (CSliderDlg* panel : m_delayPanel)
        panel->setVisible(shown);
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnAllBypass, m_btnEqReset, m_graph})
        w->setVisible(shown);
    // Band columns, labels (white again), edge-band controls and the GEQ
    // caption follow the lock through the band layout.
    HighlightBandLabel(-1, false);
    ShowGeqLayout(m_nEqMode != 0);
    update();
}
