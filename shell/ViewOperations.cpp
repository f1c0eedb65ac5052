// The services the pages and preset windows ask of the view. The device
// transfers, file commands and the data lock land here as their work is
// built; until then those entries do nothing.
#include "shell/VXT281View.h"

#include "link/FrameBuilders.h"
#include "link/LinkControl.h"
#include "link/LinkLock.h"
#include "model/DataDefine.h"

void CVXT281View::SendSystemItem(int item, int arg)
{
    if (!IsLinkOpen())
        return;
    std::lock_guard held(g_csLink);
    m_ktvCommand.AddSendData(BuildItemWrite(item, arg));
}

void CVXT281View::SetMasterPending(bool pending)
{
    g_bSendMaster = pending && IsLinkOpen() ? 1 : 0;
}

void CVXT281View::SendAuxMode() {}
void CVXT281View::SendMusicBlockMuted(int, int) {}
void CVXT281View::SendOutputBlockMuted(int, int) {}
void CVXT281View::SendOutputRoles(int, int) {}
void CVXT281View::ResetInputEQ(int) {}
void CVXT281View::OnResetOutputEQ() {}
void CVXT281View::CopyOutputChannel(int, int) {}
int CVXT281View::ApplyLinkPairs(int)
{
    return 0;
}
void CVXT281View::RefreshOutputPage() {}
void CVXT281View::ReadPresetFromDevice(int, bool) {}
void CVXT281View::WritePresetToDevice(int, bool) {}
void CVXT281View::WriteSlotName(int) {}
void CVXT281View::ReadAllPresetsFromDevice() {}
void CVXT281View::WriteAllPresetsToDevice() {}
void CVXT281View::UpdateRouting(bool) {}
void CVXT281View::SetDataLock(bool) {}
void CVXT281View::ResetAllData() {}
