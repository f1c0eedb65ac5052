// Edits of the master level and switch, and the swap between the master
// controls and the low-gain panel.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/SysBytes.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/PageState.h"
#include "pages/output/LowGain.h"
#include "pages/output/OutRoute_Dlg.h"
#include "presets/ViewOperations.h"

#include <algorithm>

using namespace outputpage;

namespace {

// A stored level equals the position plus 20, so positions 0..46 cover levels 20..66; for example,
// position 10 stores level 30.
constexpr int kMasterPositionOffset = 20;
constexpr int kMasterTop = 46;

// The position the master block shows for the stored level (a level
// below the block's range shows at the bottom).
int ShownMasterPosition()
{
    return std::max(static_cast<int>(g_sysMasterLevel) - kMasterPositionOffset, 0);
}

} // namespace

// A new position is stored as position + 20. If the master was off, it is switched on with it, and
// the view is marked as having a master change pending.
void COutputDlg::StoreMasterPosition(int position)
{
    // Compared with what the block shows, so that a level stored below the
    // block's range is not raised by merely touching the controls.
    if (position == ShownMasterPosition())
        return;
    g_sysMasterLevel = static_cast<std::uint16_t>(position + kMasterPositionOffset);
    if (ReadSysByte(g_masterOn) == 0) {
        WriteSysByte(g_masterOn, 1);
        m_bMasterOn = true;
        m_btnMasterOn->SetCheck(true);
    }
    if (m_pView != nullptr)
        m_pView->SetMasterPending(true);
}

// changed is taken before StoreMasterPosition updates the level. Taken afterwards,
// ShownMasterPosition would already equal position and the spin would never follow.
void COutputDlg::ApplyMasterLevelSlider()
{
    const int position = m_sliderMaster->GetPos();
    const bool changed = position != ShownMasterPosition();
    StoreMasterPosition(position);
    if (changed)
        m_spinMaster->SetPos(position);
}

// The spin's position is stored, and the slider follows only when the shown level changed.
void COutputDlg::OnMasterLevelEdit()
{
    const int position = m_spinMaster->GetPos();
    const bool changed = position != ShownMasterPosition();
    StoreMasterPosition(position);
    if (changed)
        m_sliderMaster->SetPos(position);
}

// Steps from the slider's position; a step that would go below 0 or above 46 is dropped. Both
// controls move first, and OnMasterLevelEdit then stores the spin's position.
void COutputDlg::StepMasterLevel(int step)
{
    const int position = m_sliderMaster->GetPos() + step;
    if (position < 0 || position > kMasterTop)
        return;
    m_spinMaster->SetPos(position);
    m_sliderMaster->SetPos(position);
    OnMasterLevelEdit();
}

void COutputDlg::OnMasterLevelDown()
{
    StepMasterLevel(-1);
}

void COutputDlg::OnMasterLevelUp()
{
    StepMasterLevel(1);
}

// Toggles from the button's check and marks the view pending; the stored level is unchanged.
void COutputDlg::OnMasterLevelSwitch()
{
    const bool on = !m_btnMasterOn->GetCheck();
    WriteSysByte(g_masterOn, on ? 1 : 0);
    m_bMasterOn = on;
    if (m_pView != nullptr)
        m_pView->SetMasterPending(true);
    m_btnMasterOn->SetCheck(on);
}

// Showing the panel syncs it with output 4 and hides the four master controls. Hiding it first
// stores the spin's position through OnMasterLevelEdit, then shows the master controls again.
void COutputDlg::OnToggleLowGainPanel()
{
    const bool showPanel = !m_btnLowGain->GetCheck();
    if (showPanel) {
        g_bLowGainShown = 1;
        SyncLowGainPanel(1);
        m_lowGain->show();
    } else {
        OnMasterLevelEdit();
        g_bLowGainShown = 0;
        m_lowGain->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_sliderMaster, m_editMaster, m_btnMasterDown, m_btnMasterUp})
        w->setVisible(!showPanel);
    m_btnLowGain->SetCheck(showPanel);
}

// The argument is unused. The panel shows output 4's level alone, while the refresh shows the
// lower of outputs 4 and 5.
void COutputDlg::SyncLowGainPanel(int)
{
    if (m_lowGain != nullptr)
        m_lowGain->ShowLevel(Strip(4)->LevelSpin()->GetPos());
}

// Writes a level from the panel into the output's record and both of its controls; nothing is sent
// to the view here.
void COutputDlg::SetLowGainOutputLevel(int output, int level)
{
    if (output < 0 || output >= kStrips || m_pKTVData == nullptr)
        return;
    m_pKTVData->GetOutData(output)->SetLevel(static_cast<std::int16_t>(level));
    Strip(output)->LevelSpin()->SetPos(level);
    Strip(output)->LevelSlider()->SetPos(level);
}
