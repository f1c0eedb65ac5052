// What the view does with the device's notices: the version check of the
// connect, the live preset with its data-lock state, the system bytes and
// the input source, the end of bulk transfers, the device's request for new
// firmware, the answer to a factory reset and a bad preset file.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "controls/MessageBox.h"
#include "link/FrameBuilders.h"
#include "link/LinkControl.h"
#include "link/LinkLock.h"
#include "link/LinkState.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/InputGroups.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LockMask.h"
#include "model/SpeakerRoles.h"
#include "model/Texts.h"
#include "model/VXT281Doc.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/MessageIds.h"
#include "shell/ShellText.h"
#include "shell/VersionCheck.h"
#include "shell/VersionDlg.h"
#include "shell/ViewLayout.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr BilingualText kNeedsUpdate{"Please Update the Firmware!", "设备异常 请更新固件!"};
constexpr BilingualText kFileDataError{
    "File Data Error!\n Click 'Yes', clear the current data. Click on 'No' to exit the program!",
    "文件数据错误!\n点击 '是' ,清空当前数据。点击 '否' ,退出程序!"};

// The device's channel and second source in its status report.
constexpr std::size_t kStatusSource = 14;
constexpr std::size_t kStatusSecondSource = 15;
constexpr std::size_t kFullStatusReport = 16;
// The input channels the device reports (0 S/PDIF .. 5 AUX3).
constexpr int kLastInputChannel = 5;
constexpr int kLastLayout = 2;
// Locked output blocks are scrambled up to the lock marker.
constexpr std::size_t kScrambledBytes = kLockMarkerOffset - kOutputBlockOffset;

// The second source as the input group's entry: OFF (6) for 255 and for
// anything above the last source, whose byte may carry a level as well.
int SecondSourceEntry(int value)
{
    return value > kLastInputChannel ? kInputSourceOff : value;
}

std::string DeviceVersionText()
{
    DataLockGuard dataLock(g_csData);
    const auto end = std::find(g_deviceVersion.begin(), g_deviceVersion.end(), std::uint8_t{0});
    return {g_deviceVersion.begin(), end};
}

// The six code characters as the image holds them, trimmed.
std::string CodeFromImage()
{
    std::string code(reinterpret_cast<const char*>(g_paramImage.data() + kLockCodeOffset), kLockCodeLength);
    code.erase(std::find(code.begin(), code.end(), '\0'), code.end());
    const auto first = code.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return code.substr(first, code.find_last_not_of(' ') - first + 1);
}

} // namespace

// ---- connect -------------------------------------------------------------------

LRESULT CVXT281View::OnDeviceVersion()
{
    // A notice that outlived its link changes nothing.
    if (!IsLinkOpen())
        return 0;
    const VersionVerdict verdict = CheckDeviceVersion(DeviceVersionText());
    if (verdict != VersionVerdict::Accepted) {
        OnConnectButton();
        m_ktvCommand.ClearSendQueue();
        // Another brand goes silently; our own device of another major
        // version learns why it was dropped.
        if (verdict == VersionVerdict::MajorMismatch)
            CheckVersionMatch();
        DataLockGuard dataLock(g_csData);
        g_deviceVersion.fill(' ');
        return 0;
    }
    {
        std::lock_guard held(g_csLink);
        QueueSystemReads(true);
        ReadPresetFromDevice(0, false);
    }
    g_bDeviceOnline = 1;
    return 0;
}

void CVXT281View::CheckVersionMatch()
{
    const std::string text =
        VersionMismatchText(MajorVersion(kSoftwareVersion), MajorVersion(DeviceVersionText()), g_bChinese.load() != 0);
    const int warning = g_bChinese.load() != 0 ? CMessageBox::kCodeWarningChinese : CMessageBox::kCodeWarningEnglish;
    TimedMessageBox(this, ToQString(text), QString(), MB_OK, 0, warning);
}

// ---- the live preset ---------------------------------------------------------------

LRESULT CVXT281View::OnPresetDataRead(WPARAM slot)
{
    // The mode the device reported with the live set.
    if (g_pVersionDlg != nullptr)
        g_pVersionDlg->ShowModeText();
    const int preset = static_cast<int>(slot);
    bool locked = false;
    {
        // Only the unpacking holds the link lock: the refresh below may open
        // a box, and a link failure handled in its loop stops a worker that
        // would be waiting for this lock.
        std::lock_guard held(g_csLink);
        g_auxMode = preset;
        UnscrambleLockedData();
        locked = g_bLockOn.load() != 0;
        g_bLockDisplay = locked ? 1 : 0;
        const auto raised = FixTweeterCrossovers();
        m_pKTVData->UnpackFromImage(g_paramImage, preset);
        g_bChangesSent = 0;
        g_bDeviceOnline = 1;
        g_bTransferBusy = 0;
        g_channelClipboard.Reset();
        // A tweeter's crossover raised here is what the screen shows: the
        // device gets it as an edit of it would be sent.
        for (int o = 0; o < kRoleOutputs; ++o)
            if (raised[static_cast<std::size_t>(o)])
                m_pKTVData->GetOutData(o)->GetHighPass().MarkChanged();
    }
    ShowDataLockState(locked);
    RefreshOutputPage();
    RefreshOutputRoles();
    ShowPresetNameLabel();
    update();
    if (g_brandMode.load() != 0) {
        {
            // The change scan packs into the same image.
            std::lock_guard held(g_csLink);
            SwapBrandImage(true);
            m_pKTVData->UnpackFromImage(g_paramImage, -1);
        }
        RefreshOutputRoles();
        update();
    }
    // The input page shows the band values of the records just replaced
    // (and asks about any it cannot show), on show or not.
    InputPageBuilt().LoadFromRecord();
    return 0;
}

void CVXT281View::UnscrambleLockedData()
{
    if (g_bOldAllFile.load() != 0) {
        g_bLockOn = 0;
        return;
    }
    DataLockGuard dataLock(g_csData);
    if (g_paramImage[kLockMarkerOffset] == kLockMarkerUnlocked) {
        g_bLockOn = 0;
        return;
    }
    for (std::size_t output = 0; output < kOutputCount; ++output)
        ApplyLockMask(std::span<std::uint8_t>(OutputBlock(g_paramImage, output)).first(kScrambledBytes));
    ApplyLockMask(std::span<std::uint8_t>(g_paramImage).subspan(kLockCodeOffset, kLockCodeLength));
    g_lockCode = CodeFromImage();
    g_bLockOn = 1;
}

void CVXT281View::ShowDataLockState(bool locked)
{
    m_outputDlg->ShowDataLockLayout(locked);
    BitButton(viewform::kLock)->SetCheck(locked);
}

LRESULT CVXT281View::OnAllPresetsReceived()
{
    WriteAllPresetsFile();
    g_bTransferBusy = 0;
    return 0;
}

LRESULT CVXT281View::OnEffectDataRead()
{
    DataLockGuard dataLock(g_csData);
    m_pKTVData->GetEffectData().LoadFromDevice(EffectBlock(g_paramImage));
    return 0;
}

LRESULT CVXT281View::OnUser120()
{
    return 0;
}

LRESULT CVXT281View::OnTransferDone()
{
    g_bTransferBusy = 0;
    return 0;
}

// ---- system bytes and the input source ---------------------------------------------------

void CVXT281View::ApplyOutputRoles()
{
    for (int output = 0; output < static_cast<int>(kOutputCount); ++output)
        if (CKTV_OutData* record = m_pKTVData->GetOutData(output))
            record->SetRoleOnly(OutputRole(output));
}

void CVXT281View::UpdateRouting(bool quiet)
{
    RebuildRoleStates();
    ReapplyRoles();
    if (!quiet && g_bOutputMapLock != 0) {
        g_bOutputMapLock = 0;
        m_outputDlg->ApplyOutputMapLock();
    }
}

LRESULT CVXT281View::OnSystemDataRead()
{
    int input = 0;
    int layout = 0;
    int secondSource = 0;
    {
        DataLockGuard dataLock(g_csData);
        g_sysEqDisabled = 0;
        input = g_sysInputSource;
        layout = g_sysAnalogLayout;
        secondSource = g_sysMixSource;
    }
    // Posted by the worker, never sent: the link lock is free to take here.
    if (RebuildRoleStates() && IsLinkOpen()) {
        std::lock_guard held(g_csLink);
        m_ktvCommand.AddSendData(BuildItemWrite(ITEM_OPTIONS, 0));
    }
    ApplyOutputRoles();
    // The roles are clean by now: this reapplies them and unlocks the map.
    UpdateRouting(false);
    // The bytes stay as the device sent them; only values that exist are taken.
    if (input >= 0 && input <= kLastInputChannel)
        g_nCurInput = input;
    if (layout >= 0 && layout <= kLastLayout)
        g_nCurLayout = layout;
    g_inputGroupTable.SetEntry(SecondSourceEntry(secondSource));
    SelectInputSource(input, false);
    if (IsLinkOpen()) {
        std::lock_guard held(g_csLink);
        m_ktvCommand.AddSendData(BuildItemWrite(ITEM_PRESET_NAME, 0));
    }
    return 0;
}

LRESULT CVXT281View::OnInputSourceReport(WPARAM poll, LPARAM count)
{
    if (!IsLinkOpen())
        return 0;
    if (m_levelDelayDlg != nullptr && m_levelDelayDlg->isVisible())
        m_levelDelayDlg->UpdateLevelMeters();
    // A poll queued before the latest settings write was answered with the
    // channel the device held before it took that write: the choice the
    // write carries stands. The status bytes read below come from this
    // poll's answer or a later one (polls are answered in the order they
    // were queued), so a report that passes here shows nothing older than
    // the latest settings write either.
    if (poll < m_ktvCommand.GetLatestSettingsWrite())
        return 0;
    const int source = g_deviceStatus[kStatusSource].load();
    const int secondSource = g_deviceStatus[kStatusSecondSource].load();
    // A source above the last channel is no channel: the meters were all.
    if (static_cast<std::size_t>(count) != kFullStatusReport || source == g_nCurInput || source < 0
        || source > kLastInputChannel)
        return 0;
    int layout = 0;
    {
        DataLockGuard dataLock(g_csData);
        g_sysEqDisabled = 0;
        g_sysMixSource = static_cast<std::uint8_t>(secondSource);
        layout = g_sysAnalogLayout;
    }
    g_inputGroupTable.SelectRow(source, layout);
    g_inputGroupTable.SetEntry(SecondSourceEntry(secondSource));
    PostMessage(this, WM_INPUT_SOURCE_APPLY, static_cast<WPARAM>(secondSource), source);
    // The input page takes the device's channel as the current one; a mixer
    // page not built yet shows it when it is.
    PostMessage(&InputPageBuilt(), WM_INPUT_SOURCE_APPLY, static_cast<WPARAM>(secondSource), source);
    PostMessage(m_levelDelayDlg, WM_INPUT_SOURCE_APPLY, 0, source);
    m_outputDlg->SetInputSourceImage(source);
    return 0;
}

LRESULT CVXT281View::OnInputSourceApply()
{
    RefreshInputPage();
    return 0;
}

// ---- the device's own requests -------------------------------------------------------

LRESULT CVXT281View::OnDeviceNeedsUpdate()
{
    if (IsLinkOpen()) {
        m_link->Worker().StopLinkWorker(true);
        switch (g_nLinkType.load()) {
        case LINK_USB: m_link->DisconnectUsb(); break;
        case LINK_TCP: m_link->DisconnectNetwork(); break;
        case LINK_SERIAL: m_link->CloseSerialLink(); break;
        default: break;
        }
    }
    TimedMessageBox(this, CurrentText(kNeedsUpdate), QString(), MB_OK, 0, CMessageBox::kCodeWarningClose);
    return 0;
}

LRESULT CVXT281View::OnResetNetDefaults(LPARAM acknowledged)
{
    switch (g_nLinkType.load()) {
    case LINK_USB:
        g_bTransferBusy = 0;
        ShowPrompt(CurrentText(acknowledged != 0 ? g_msgWifiResetOk : g_msgWifiResetFail), kLinkPromptMs);
        return 0;
    case LINK_TCP:
        // The device came back with its own defaults; we reach it where the
        // user configured it, never at an address of our own choosing.
        LoadDeviceEndpoint();
        OnConnectButton();
        m_link->Net().SetReachable(0);
        ShowPrompt(CurrentText(g_msgNetFail), kLinkPromptMs);
        return 0;
    default:
        return 0;
    }
}

// ---- files ------------------------------------------------------------------------------

LRESULT CVXT281View::OnPresetFileLoaded()
{
    const bool locked = g_bLockOn.load() != 0;
    if (locked) {
        DataLockGuard dataLock(g_csData);
        g_lockCode = CodeFromImage();
    }
    m_outputDlg->ShowDataLockLayout(locked);
    RefreshOutputRoles();
    update();
    BitButton(viewform::kLock)->SetCheck(locked);
    return 0;
}

LRESULT CVXT281View::OnFileDataError()
{
    const int answer = TimedMessageBox(this, CurrentText(kFileDataError), QString(), MB_YESNO, 0, 0);
    if (answer == IDYES) {
        ResetAllData();
        return 0;
    }
    // Leaving: the worker, the claim and the reachability thread end in
    // order before the program does.
    RunExitSteps();
    QCoreApplication::quit();
    return 0;
}

void CVXT281View::ResetAllData()
{
    g_bLockOn = 0;
    g_bUnlockedByCode = 0;
    g_bLockDisplay = 0;
    DiscardLockedOutputs();
    if (IsLinkOpen())
        WritePresetToDevice(0, true);
    ShowDataLockState(false);
    update();
}
