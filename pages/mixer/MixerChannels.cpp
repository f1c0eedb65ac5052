// The input channel choice on the mixer page, kept in step with the input
// page and the device, and the output level meters.
#include "pages/mixer/Level_Delay_Dlg.h"

#include "controls/BitButton.h"
#include "controls/SLamp.h"
#include "model/DataDefine.h"
#include "model/SysBytes.h"
#include "model/SystemItems.h"
#include "pages/PageWindows.h"
#include "pages/input/InPutDlg.h"
#include "platform/MessageIds.h"
#include "presets/ViewOperations.h"

using namespace mixerpage;

void CLevel_Delay_Dlg::SelectMusicChannel(int channel)
{
    if (channel < 0 || channel >= kInputs)
        return;
    // The input page hears of the state before the change.
    const std::uint8_t eqDisabled = TakeSysByte(g_sysEqDisabled);
    PostMessage(g_inputPage, WM_SYNC_MUSIC_CHANNEL, eqDisabled, g_nCurInput);
    if (eqDisabled != 0) {
        if (m_pView != nullptr)
            m_pView->SendSystemItem(ITEM_MASTER, 0);
        UpdateChannelButtonImages();
    }
    if (channel != g_nCurInput) {
        CheckChannelButtons(channel);
        g_nCurInput = channel;
        WriteSysByte(g_sysInputSource, static_cast<std::uint8_t>(channel));
        // A channel is never mixed into itself, nor given a source its row
        // refuses: the settings item carries OFF then, as on the input page.
        if (g_inputPage)
            g_inputPage->UpdateSourceForChannel(g_nCurInput, g_nCurLayout);
        else
            CInPutDlg::CheckMixSourceForChannel();
        if (m_pView != nullptr) {
            m_pView->SendSystemItem(ITEM_SETTINGS, 0);
            // A device report posted before this choice describes the old
            // channel; it must not undo the choice when it arrives.
            m_pView->DiscardInputSourceReports();
        }
    }
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::CheckChannelButtons(int channel)
{
    for (int c = 0; c < kInputs; ++c)
        m_btnChannel[static_cast<std::size_t>(c)]->SetCheck(c == channel);
}

void CLevel_Delay_Dlg::UpdateLevelMeters()
{
    for (int o = 0; o < kOutputs; ++o)
        m_meter[static_cast<std::size_t>(o)]->SetLevel(g_outputMeterCodes[static_cast<std::size_t>(o)].load());
}

void CLevel_Delay_Dlg::ClearLevelMeters()
{
    for (CSLamp* meter : m_meter)
        meter->Reset();
}
