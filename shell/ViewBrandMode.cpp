// The device's brand mode: the mode button, the version window it shares
// the switch with, and the image swap that goes with it.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "link/LinkLock.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/DefaultOutputBlocks.h"
#include "model/KTV_Data.h"
#include "model/SystemItems.h"
#include "shell/BrandMode.h"
#include "shell/VersionDlg.h"
#include "shell/ViewLayout.h"

#include <algorithm>

using namespace viewform;

void CVXT281View::OnBrandMode()
{
    if (RefuseModeSwitch(this))
        return;
    SetBrandMode(g_brandMode.load() != 0 ? 0 : 1);
}

void CVXT281View::SetBrandMode(int mode)
{
    {
        // The change scan packs into the same image; the mode item reads
        // the flag when it is built.
        std::lock_guard held(g_csLink);
        g_brandMode = mode;
        SwapBrandImage(mode != 0);
        SendSystemItem(ITEM_MODE, 0);
        m_pKTVData->UnpackFromImage(g_paramImage, -1);
    }
    RefreshOutputRoles();
    update();
    BitButton(kBrandMode)->SetCheck(mode != 0);
}

void CVXT281View::SwapBrandImage(bool brandOn)
{
    if (brandOn)
        m_pKTVData->PackToImage();
    DataLockGuard dataLock(g_csData);
    if (!brandOn) {
        g_paramImage = g_savedImage;
        return;
    }
    g_savedImage = g_paramImage;
    for (std::size_t output = 0; output < kOutputCount; ++output)
        std::ranges::copy(g_defaultOutputBlocks[output], OutputBlock(g_paramImage, output).begin());
}

void CVXT281View::OnAbout()
{
    CVersionDlg version;
    version.m_pView = this;
    version.DoModal();
}
