// Channel, AUX layout and Hi.Level mode choices of the input page, and the
// refreshes that follow the program-wide selection.
#include "pages/input/InPutDlg.h"

#include "controls/BitButton.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/InputGroups.h"
#include "model/KTV_Data.h"
#include "model/SysBytes.h"
#include "model/SystemItems.h"
#include "pages/PageWindows.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InPutPictures.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "platform/MessageIds.h"
#include "presets/ViewOperations.h"

using namespace inpage;

namespace {

// Accepts 0 through kChannelCount - 1. Every index taken from g_nCurInput or from a message passes
// this check before it reaches m_btnChannel or the records.
bool IsChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}

// Which of the optional channel buttons (S/PDIF 3960, Bluetooth 3962) and
// strip sockets an output configuration shows.
struct OptionalInputs {
    bool spdif;
    bool phone;
};
// Indexed by the output-configuration byte: 0 shows neither optional button, 1 shows only channel
// 2, 2 shows only S/PDIF, and 3 shows both. A larger byte makes ApplyOutputLayout leave every
// button as it is.
constexpr std::array<OptionalInputs, 4> kOutputConfigs{{{false, false}, {false, true}, {true, false}, {true, true}}};

// The channel a layout leaves current: layout 1 has no channel 5, layout 2
// neither 4 nor 5; their channels fall back to AUX1 (3).
int ChannelInLayout(int channel, int layout)
{
    // For example, layout 2 with channel 4 current gives 3, layout 1 with channel 4 keeps 4, and
    // layout 0 keeps any channel.
    if ((layout == 1 && channel >= 5) || (layout == 2 && channel >= 4))
        return 3;
    return channel;
}

} // namespace

void CInPutDlg::NotifyMixerChannel()
{
    // The flag and g_nCurInput are posted as they stand before the caller changes the channel,
    // which is why every caller runs this first. The post is queued, so the mixer sees it only
    // after the current handler returns.
    const std::uint8_t eqDisabled = TakeSysByte(g_sysEqDisabled);
    PostMessage(g_mixerPage, WM_SYNC_MUSIC_CHANNEL, eqDisabled, g_nCurInput);
    // With the EQ disabled, the mix-source button loses its check, the master item is queued, and
    // the channel pictures and EQ controls are redrawn from the byte.
    if (eqDisabled != 0) {
        m_btnMixSource->SetCheck(false);
        m_pView->SendSystemItem(ITEM_MASTER, 0);
        RefreshChannelButtons();
    }
}

void CInPutDlg::PumpPendingMessages()
{
    // A device report posted before this choice describes the old channel;
    // it must not undo the choice when it arrives.
    m_pView->DiscardInputSourceReports();
}

void CInPutDlg::UncheckChannelButton(int channel)
{
    if (IsChannel(channel))
        m_btnChannel[static_cast<std::size_t>(channel)]->SetCheck(false);
}

void CInPutDlg::OnChannelButton(int channel)
{
    // This runs even for a click on the channel that is already current, so the mixer is told
    // before the early return.
    NotifyMixerChannel();
    if (channel == g_nCurInput || !IsChannel(channel))
        return;
    // The old button is unchecked while g_nCurInput still names it. ApplyChannelSelection checks
    // the new one.
    UncheckChannelButton(g_nCurInput);
    g_nCurInput = channel;
    WriteSysByte(g_sysInputSource, static_cast<std::uint8_t>(channel));
    // The order is: system byte, then the mix-source check (which may turn the source OFF), then
    // queueing the settings item. The item is asked for only after both have changed.
    UpdateSourceForChannel(g_nCurInput, g_nCurLayout);
    m_pView->SendSystemItem(ITEM_SETTINGS, 0);
    ApplyChannelSelection(false);
    PumpPendingMessages();
}

void CInPutDlg::SelectAnalogLayout(int layout)
{
    NotifyMixerChannel();
    // Only layouts 0, 1 and 2 exist; choosing the current one again changes nothing.
    if (layout == g_nCurLayout || layout < 0 || layout > 2)
        return;
    // CheckLayoutButtons only hides buttons, so the ones the old layout hid are shown here first.
    // Without this, going from layout 2 to 0 would leave channels 4 and 5 hidden.
    if (g_nCurLayout == 1)
        m_btnChannel[5]->ShowWindow(SW_SHOW);
    if (g_nCurLayout == 2) {
        m_btnChannel[4]->ShowWindow(SW_SHOW);
        m_btnChannel[5]->ShowWindow(SW_SHOW);
    }
    g_nCurLayout = layout;
    for (CBitButton* button : m_btnAuxMode)
        button->SetCheck(false);
    // For example, with channel 5 current and layout 1 chosen, the channel becomes 3. Both bytes
    // below are written before the mix-source check.
    const int channel = ChannelInLayout(g_nCurInput, layout);
    UncheckChannelButton(g_nCurInput);
    g_nCurInput = channel;
    WriteSysByte(g_sysAnalogLayout, static_cast<std::uint8_t>(layout));
    WriteSysByte(g_sysInputSource, static_cast<std::uint8_t>(channel));
    UpdateSourceForChannel(g_nCurInput, g_nCurLayout);
    m_pView->SendSystemItem(ITEM_SETTINGS, 0);
    ApplyChannelSelection(true);
    PumpPendingMessages();
}

void CInPutDlg::OnInputModeButton(int mode)
{
    // Clicking the mode that is already set does nothing and sends nothing.
    if (ReadSysByte(g_inputMode) == mode)
        return;
    // Both buttons are set, so for mode 0 or 1 exactly one stays checked.
    m_btnHiLevel1Way->SetCheck(mode == 0);
    m_btnHiLevel2Way->SetCheck(mode == 1);
    WriteSysByte(g_inputMode, static_cast<std::uint8_t>(mode));
    m_pView->SendSystemItem(ITEM_SETTINGS, 0);
}

void CInPutDlg::OnSelectInputChannel(int channel)
{
    // An invalid channel returns before the mixer is told, unlike in OnChannelButton.
    if (!IsChannel(channel))
        return;
    NotifyMixerChannel();
    // A repeat of the current channel is still written, applied and sent; only the unchecking is
    // skipped.
    if (channel != g_nCurInput)
        UncheckChannelButton(g_nCurInput);
    g_nCurInput = channel;
    WriteSysByte(g_sysInputSource, static_cast<std::uint8_t>(channel));
    UpdateSourceForChannel(g_nCurInput, g_nCurLayout);
    m_pView->SendSystemItem(ITEM_SETTINGS, 0);
    ApplyChannelSelection(true);
    PumpPendingMessages();
}

void CInPutDlg::OnDeviceChannelChanged(int, int channel)
{
    // A channel the page has no record, picture or button for is ignored.
    if (!IsChannel(channel) || channel == g_nCurInput)
        return;
    // A device report writes the byte and redraws. It queues no settings item, posts nothing to
    // the mixer and runs no mix-source check.
    UncheckChannelButton(g_nCurInput);
    g_nCurInput = channel;
    WriteSysByte(g_sysInputSource, static_cast<std::uint8_t>(channel));
    ApplyChannelSelection(false);
}

void CInPutDlg::OnSyncChannel(int eqDisabledBefore, int channelBefore)
{
    if (eqDisabledBefore != 0) {
        m_btnMixSource->SetCheck(false);
        RefreshChannelButtons();
    }
    // Only when the given channel differs from g_nCurInput is its button cleared and the current
    // selection applied again.
    if (channelBefore != g_nCurInput) {
        UncheckChannelButton(channelBefore);
        ApplyChannelSelection(false);
    }
}

void CInPutDlg::ShowChannelTitle()
{
    if (!IsChannel(g_nCurInput))
        return;
    // The plate is already picked for the current language, so it fills both of the disabled
    // button's picture slots.
    const unsigned picture = Picture(art::id::InputNamePlate(g_nCurInput, g_bChinese != 0));
    m_btnChannelTitle->SetDisabledBitmaps(picture, picture);
}

void CInPutDlg::CheckLayoutButtons()
{
    // Every AUX button is cleared first, so exactly one ends up checked; a layout outside 0..2
    // leaves none checked.
    for (CBitButton* button : m_btnAuxMode)
        button->SetCheck(false);
    m_selector->ShowLayoutSockets(g_nCurLayout);
    switch (g_nCurLayout) {
    case 0:
        m_btnAuxMode[0]->SetCheck(true);
        break;
    case 1:
        m_btnChannel[5]->ShowWindow(SW_HIDE);
        m_btnAuxMode[1]->SetCheck(true);
        break;
    case 2:
        m_btnChannel[4]->ShowWindow(SW_HIDE);
        m_btnChannel[5]->ShowWindow(SW_HIDE);
        m_btnAuxMode[2]->SetCheck(true);
        break;
    default:
        break;
    }
}

void CInPutDlg::ApplyChannelSelection(bool)
{
    // The flag is ignored. LoadFromRecord runs last, after the title, layout, selector and channel
    // check, and it may stop early on a refused value while those stay updated.
    ShowChannelTitle();
    CheckLayoutButtons();
    m_selector->CheckCurrentChannel();
    if (IsChannel(g_nCurInput))
        m_btnChannel[static_cast<std::size_t>(g_nCurInput)]->SetCheck(true);
    LoadFromRecord();
}

void CInPutDlg::ApplyOutputLayout()
{
    // For example, byte 1 hides channel 0, shows channel 2 and moves channels 1 to 5 into the
    // first five slot rects, so no gap is left where S/PDIF was.
    const std::size_t config = ReadSysByte(g_sysOutputConfig);
    if (config >= kOutputConfigs.size())
        return;
    const OptionalInputs inputs = kOutputConfigs[config];
    m_btnChannel[0]->ShowWindow(inputs.spdif ? SW_SHOW : SW_HIDE);
    m_btnChannel[2]->ShowWindow(inputs.phone ? SW_SHOW : SW_HIDE);
    std::size_t slot = 0;
    for (int ch = 0; ch < kChannelCount; ++ch) {
        // Hidden buttons are skipped and keep their position; slot counts only the buttons that
        // are shown.
        if ((ch == 0 && !inputs.spdif) || (ch == 2 && !inputs.phone))
            continue;
        m_btnChannel[static_cast<std::size_t>(ch)]->move(m_rcChannel[slot++].topLeft());
    }
    m_selector->ShowOptionalSockets(inputs.spdif, inputs.phone);
}

void CInPutDlg::RefreshChannelButtons()
{
    // The channel record and its EQ mode are refreshed only when data is attached; a missing
    // record gives mode 0.
    if (m_pData != nullptr && IsChannel(g_nCurInput)) {
        m_pChannel = m_pData->GetMusicInData(g_nCurInput);
        m_nEqMode = m_pChannel != nullptr ? m_pChannel->GetEqMode() : 0;
    }
    const bool enable = ReadSysByte(g_sysEqDisabled) == 0;
    const bool chinese = g_bChinese != 0;
    using art::id::ButtonState;
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const unsigned pressed = Picture(art::id::InputChannelButton(ch, chinese, ButtonState::Checked));
        // With the EQ disabled, the checked and hover-checked pictures become the dark version,
        // while pressed keeps the normal one.
        const unsigned checked = enable ? pressed : Picture(art::id::InputChannelButtonDark(ch, chinese));
        m_btnChannel[static_cast<std::size_t>(ch)]->SetBitmaps(
            Picture(art::id::InputChannelButton(ch, chinese, ButtonState::Normal)),
            Picture(art::id::InputChannelButton(ch, chinese, ButtonState::Hover)), pressed, checked, checked, checked);
    }
    EnableEqControls(enable);
}

void CInPutDlg::RefreshFromSystemState()
{
    // Both Hi.Level checks are cleared; UpdateInputSourceButton checks the one for g_inputMode.
    m_btnHiLevel1Way->SetCheck(false);
    m_btnHiLevel2Way->SetCheck(false);
    UpdateInputSourceButton();
    ApplyOutputLayout();
    // Buttons hidden by the current layout are shown again. CheckLayoutButtons hides them for
    // whichever layout is then in force.
    if (g_nCurLayout == 1)
        m_btnChannel[5]->ShowWindow(SW_SHOW);
    if (g_nCurLayout == 2) {
        m_btnChannel[4]->ShowWindow(SW_SHOW);
        m_btnChannel[5]->ShowWindow(SW_SHOW);
    }
    // The current channel's button is only unchecked here; nothing in this method checks it again.
    UncheckChannelButton(g_nCurInput);
    UpdateInputSourceButton();
}

void CInPutDlg::LoadFromRecord()
{
    // Without a root record, or with an invalid channel or a missing channel record, the controls
    // keep their values.
    if (m_pData == nullptr || !IsChannel(g_nCurInput))
        return;
    m_pChannel = m_pData->GetMusicInData(g_nCurInput);
    if (m_pChannel == nullptr)
        return;
    UpdateAllBypassState();
    m_nEqMode = m_pChannel->GetEqMode();
    m_btnEqMode->SetCheck(m_nEqMode != 0);
    ApplyEqModeStyle();
    // One load asks its "Data exception" question once: a Yes ends it there,
    // a No holds for every later value.
    const DataExceptionAnswerScope oneQuestion;
    for (int band = 0; band < kShownBands; ++band) {
        // A false band ends the load at once, leaving the band mark, title, mix-source button and
        // graph as they were.
        if (!LoadBand(band))
            return;
    }
    ClearBandMark();
    ShowChannelTitle();
    UpdateInputSourceButton();
    GraphSelectChannel();
}
