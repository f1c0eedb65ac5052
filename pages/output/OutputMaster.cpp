// The master-level block and the level follow-ups of the strips.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/SysBytes.h"
#include "pages/HeldValue.h"
#include "pages/output/OutRoute_Dlg.h"

using namespace outputpage;

namespace {

// The master block shows stored levels 20..66 as positions 0..46.
constexpr int kMasterPositionOffset = 20;

} // namespace

bool COutputDlg::LoadMasterLevel()
{
    // A stored level below the block's range (the mixer page allows it)
    // shows the bottom position, the off text, without a question; the
    // stored value stays. One above it is held to the top and taken in.
    const int stored = g_sysMasterLevel;
    const int position = std::max(stored - kMasterPositionOffset, 0);
    const bool ok = SetSpin(m_spinMaster, position, false);
    if (ok)
        KeepHeldValue(this, *m_spinMaster, position, HeldMasterLevel(m_pView, kMasterPositionOffset));
    m_sliderMaster->SetPos(position);
    m_bMasterOn = ReadSysByte(g_masterOn) != 0;
    m_btnMasterOn->SetCheck(m_bMasterOn);
    return ok;
}

void COutputDlg::LinkStripLevel(int output)
{
    if (output < 0 || output >= kStrips)
        return;
    const int group = g_linkGroup[static_cast<std::size_t>(output)].load();
    for (int i = 0; i < kStrips; ++i) {
        if (i != output && g_linkGroup[static_cast<std::size_t>(i)].load() == group)
            Strip(i)->LoadLevel();
    }
}
