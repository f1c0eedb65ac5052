#include "link/FirmwareUpdate.h"

#include <algorithm>

#include "link/KTVFrame.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "platform/MessageIds.h"

std::atomic<int> g_nLastUpdateStep{0};

namespace {

using std::chrono::milliseconds;

// Where the channel byte of a reply sits in a HID input report (byte 0 is the report id).
constexpr std::size_t kReportChannelByte = 1 + KTVFrame::kChannelOffset;

bool StartsWithSync(std::span<const std::uint8_t> chunk)
{
    return chunk.size() > KTVFrame::kChannelOffset && chunk[0] == FRAME_SYNC && chunk[1] == FRAME_SYNC
        && chunk[2] == FRAME_SYNC && chunk[3] == FRAME_START;
}

} // namespace

CFirmwareUpdate::CFirmwareUpdate(LinkControl& link, const LinkTimings& timings)
    : m_link(link), m_engine(link.Engine()), m_timings(timings)
{
    m_link.SetUpdateTransactions([this] { UsbUpdateTransact(); }, [this] { NetUpdateTransact(); });
}

CFirmwareUpdate::~CFirmwareUpdate()
{
    // The worker's hooks point here: no pass may run once this is gone.
    LinkWorker& worker = m_link.Worker();
    if (worker.HasThread() && worker.IsThreadRunning() != 0)
        worker.StopLinkWorker(false);
    m_link.SetUpdateTransactions({}, {});
}

CFirmwareSequence::LoadResult CFirmwareUpdate::LoadUpdateFile()
{
    return m_sequence.LoadUpdateFile(&m_engine.UpdateProgress());
}

// ---------------------------------------------------------------------------
// Starting and ending

bool CFirmwareUpdate::StartUsbUpdate(const std::string& path)
{
    UsbDiscovery& usb = m_link.Usb();
    if (path.empty() || !usb.IsUsbPathFree(path))
        return false;
    usb.SetDevicePath(path);
    if (!usb.OpenUsbDevice())
        return false;
    g_nLinkType = LINK_USB;
    BeginSession();
    m_engine.ClearSendQueue();
    g_bUpdateRunning = 1;
    m_link.Worker().StartLinkWorker(1);
    return true;
}

bool CFirmwareUpdate::StartNetworkUpdate()
{
    CNet_Socket& net = m_link.Net();
    if (net.IsReachable() == 0 || !net.Connect())
        return false;
    g_nLinkType = LINK_TCP;
    BeginSession();
    m_engine.ClearSendQueue();
    g_bUpdateRunning = 1;
    g_bNetUp = 1;
    m_link.Worker().StartLinkWorker(1);
    return true;
}

bool CFirmwareUpdate::ConnectForUpdate()
{
    bool open = false;
    switch (g_nLinkType.load()) {
    case LINK_USB:
        open = m_link.Usb().ConnectUsb();
        break;
    case LINK_TCP:
        open = m_link.Net().Connect();
        if (open)
            g_bNetUp = 1;
        break;
    default:
        break;
    }
    if (!open)
        return false;
    BeginSession();
    g_bUpdateRunning = 1;
    m_link.Worker().StartLinkWorker(1);
    // A worker that already runs takes the update event first.
    m_link.Worker().SetEvent(LinkWorker::EVT_LINK_UPDATE);
    return true;
}

void CFirmwareUpdate::CloseTransport()
{
    switch (g_nLinkType.load()) {
    case LINK_USB: m_link.DisconnectUsb(); break;
    case LINK_TCP: m_link.DisconnectNetwork(); break;
    default: break; // no serial link is ever opened for an update
    }
}

void CFirmwareUpdate::CloseLinkForUpdate()
{
    if (!m_link.IsLinkOpen())
        return;
    m_link.Worker().StopLinkWorker(true);
    CloseTransport();
}

UpdatePrompt CFirmwareUpdate::AbortFirmwareUpdate()
{
    CloseLinkForUpdate();
    g_bUpdateRunning = 0;
    return {g_msgUpdateAborted, kUpdateFailedPromptMs};
}

std::optional<UpdatePrompt> CFirmwareUpdate::OnUpdateFinished(LPARAM lParam)
{
    if (lParam != kUpdateFinishedCode)
        return std::nullopt;
    m_link.Worker().StopLinkWorker(true);
    g_bUpdateRunning = 0;
    CloseTransport();
    return UpdatePrompt{g_msgUpdateSucceeded, kUpdateSucceededPromptMs};
}

UpdatePrompt CFirmwareUpdate::OnUpdateNetLost()
{
    return {g_msgUpdateFailed, kUpdateFailedPromptMs};
}

// ---------------------------------------------------------------------------
// Shared by both transports

CSendData* CFirmwareUpdate::NextHead()
{
    if (m_engine.GetSendCount() == 0)
        m_sequence.QueueNextUpdatePacket(m_engine);
    CSendData* head = m_engine.GetHeadSendData();
    // Only update steps go to a device in its loader; nothing else should
    // be queued meanwhile, and a parameter write has no meaning there.
    while (head != nullptr && head->GetKind() == 0) {
        m_engine.RemoveHead();
        head = m_engine.GetHeadSendData();
    }
    return head;
}

bool CFirmwareUpdate::CountSend(CSendData& head, int maxSends)
{
    const int sends = head.GetRetry() + 1;
    head.SetRetry(sends);
    return sends <= maxSends;
}

CSendData* CFirmwareUpdate::StartStep(int eraseSends)
{
    CSendData* head = NextHead();
    if (!head)
        return nullptr;
    const int step = head->GetKind();
    m_nUpdateStep = step;
    g_nLastUpdateStep = step;
    if (!CountSend(*head, step == IAP_DSP_REQUEST_INFO ? eraseSends : kUpdateStepSends)) {
        Fail();
        return nullptr;
    }
    head->SetResend(false);
    head->ResetSendPos();
    m_engine.ResetReceiver();
    return head;
}

void CFirmwareUpdate::Fail()
{
    // One notice per run; the worker suspends itself until the view stops it.
    if (m_bFailed.exchange(true))
        return;
    m_link.Worker().SetEvent(LinkWorker::EVT_LINK_SUSPEND);
    PostMessage(m_pView.load(), WM_LINK_FAILED, 0, 0);
}

bool CFirmwareUpdate::Stopping() const
{
    return m_link.Worker().Stop().Requested();
}

bool CFirmwareUpdate::Sleep(milliseconds duration) const
{
    return m_link.Worker().Stop().SleepFor(duration);
}

void CFirmwareUpdate::SetStatus(const BilingualText& text)
{
    // While the dialog gives the update up, its status line is its own.
    if (g_bUpdateAborting.load() == 0)
        m_engine.UpdateProgress().SetText(std::string(Text(text)));
}

void CFirmwareUpdate::FillBootReport(HidReport& report)
{
    report[0] = 0; // report id
    for (std::size_t i = 1; i < report.size(); ++i)
        report[i] = kBootFillPattern[(i - 1) % kBootFillPattern.size()];
}

const LinkTimings::UpdateWait& CFirmwareUpdate::WaitOf(int step) const
{
    switch (step) {
    case HEXApply: return m_timings.updateApplyWait;
    case HEXStart: return m_timings.updateStartWait;
    case HEXEnd: return m_timings.updateEndWait;
    case IAP_DSP_REQUEST_INFO: return m_timings.updateEraseWait;
    case IAP_DSP_DATA: return m_timings.updateDspDataWait;
    case IAP_DSP_END_INF: return m_timings.updateDspEndWait;
    default: return m_timings.updateDataWait;
    }
}

// ---------------------------------------------------------------------------
// USB

void CFirmwareUpdate::UsbUpdateTransact()
{
    if (m_bFailed.load()) {
        Sleep(m_timings.updateIdlePause); // the view is closing the link
        return;
    }
    const auto start = Clock::now();
    switch (UsbUpdateWrite(start)) {
    case Pass::Sent: UsbUpdateRead(start); break;
    case Pass::Idle: Sleep(m_timings.updateIdlePause); break;
    case Pass::Done: break;
    }
    m_device.reset();
}

CFirmwareUpdate::Pass CFirmwareUpdate::UsbUpdateWrite(Clock::time_point start)
{
    // This transaction's copy: a close on the UI thread cannot pull it away meanwhile.
    m_device = m_link.Usb().Device();
    if (!m_device || g_bLinkRunning.load() == 0)
        return Pass::Idle;
    CSendData* head = StartStep(kUsbEraseSends);
    if (!head)
        return Pass::Idle;
    if (head->GetKind() == IAP_ENTER_BOOT) {
        UsbBootEntry(start);
        return Pass::Done;
    }
    // Every update frame fits one report. A failed write shows up as a
    // device that does not answer.
    m_outReport.fill(0);
    head->NextReport(m_outReport);
    m_device->Write(m_outReport);
    return Pass::Sent;
}

void CFirmwareUpdate::UsbBootEntry(Clock::time_point start)
{
    // No frame: reports of the fill pattern, for a while, answered by nothing.
    HidReport report{};
    FillBootReport(report);
    for (;;) {
        if (g_bLinkRunning.load() == 0 || Stopping())
            return;
        m_device->Write(report);
        if (!Sleep(m_timings.bootEntryReportPause))
            return;
        SetStatus(g_msgConnectedUsb);
        if (Clock::now() - start > m_timings.usbBootEntryTime) {
            m_engine.RemoveHead();
            return;
        }
    }
}

CFirmwareUpdate::ReportWait CFirmwareUpdate::ReadReport(milliseconds timeout)
{
    // In slices, so that a stop does not wait out a long device wait.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (Stopping())
            return ReportWait::Stopped;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        const auto slice = std::clamp(left, milliseconds::zero(), m_timings.stopSlice);
        switch (m_device->Read(m_inReport, slice)) {
        case HidDevice::ReadResult::Report: return ReportWait::Report;
        case HidDevice::ReadResult::Failed: return ReportWait::Failed;
        case HidDevice::ReadResult::TimedOut:
            if (left <= slice)
                return ReportWait::TimedOut;
            break;
        }
    }
}

void CFirmwareUpdate::UsbUpdateRead(Clock::time_point start)
{
    const int step = m_nUpdateStep.load();
    const LinkTimings::UpdateWait& wait = WaitOf(step);
    const CSendData* sent = m_engine.GetHeadSendData();
    // After HEXApply the device restarts into its loader, answered or not.
    const bool restarts = step == HEXApply;
    if (step == IAP_DSP_REQUEST_INFO)
        SetStatus(g_msgErasing);

    // Up to this many report waits, as the step's time allows.
    const auto unit = std::max(m_timings.updateReportWait, milliseconds{1});
    const auto waits = std::max<std::int64_t>(1, (wait.usb.count() + unit.count() - 1) / unit.count());

    for (;;) {
        if (g_bLinkRunning.load() == 0)
            break;
        ReportWait got = ReportWait::TimedOut;
        for (std::int64_t i = 0; i < waits; ++i) {
            got = ReadReport(unit);
            if (got != ReportWait::TimedOut || g_bLinkRunning.load() == 0)
                break;
        }
        if (got == ReportWait::Stopped)
            return;
        if (got == ReportWait::TimedOut) {
            if (restarts)
                break; // a restarting device need not answer
            if (g_bLinkRunning.load() == 1) {
                g_bLinkRunning = 0;
                Fail();
            }
            return;
        }
        if (got == ReportWait::Failed) {
            if (restarts)
                break; // it went away to restart
            Fail(); // the device is gone
            return;
        }

        // A report arrived.
        if (g_bUpdateAborting.load() != 0)
            return;
        // Only a reply that echoes this step counts.
        if (m_inReport[kReportChannelByte] == step && m_engine.OnUsbReport(m_inReport))
            break;
        if (m_engine.GetHeadSendData() == sent && sent != nullptr && sent->IsResend()) {
            // The erase may be asked for again (the next pass sends it);
            // any other step asked for again fails the update.
            if (step != IAP_DSP_REQUEST_INFO)
                Fail();
            return;
        }
        if (Clock::now() - start > wait.usb) {
            Sleep(m_timings.usbFailPause);
            if (g_bLinkRunning.load() == 1)
                Fail();
            return;
        }
    }
    if (restarts)
        RestartIntoLoader();
}

void CFirmwareUpdate::RestartIntoLoader()
{
    if (!Sleep(m_timings.updateRestartPause))
        return;
    m_device.reset();
    UsbDiscovery& usb = m_link.Usb();
    usb.ReleaseUsbPath();
    if (!usb.ReconnectUsb())
        Fail();
}

// ---------------------------------------------------------------------------
// TCP

void CFirmwareUpdate::NetUpdateTransact()
{
    if (m_bFailed.load()) {
        Sleep(m_timings.updateIdlePause);
        return;
    }
    if (m_link.Net().IsReachable() == 0) {
        Sleep(m_timings.netUpdateUnreachablePause);
        return;
    }
    const auto start = Clock::now();
    switch (NetUpdateWrite(start)) {
    case Pass::Sent: NetUpdateRead(); break;
    case Pass::Idle: Sleep(m_timings.updateIdlePause); break;
    case Pass::Done: break;
    }
}

CFirmwareUpdate::Pass CFirmwareUpdate::NetUpdateWrite(Clock::time_point start)
{
    CNet_Socket& net = m_link.Net();
    CSendData* head = StartStep(kUpdateStepSends);
    if (!head)
        return Pass::Idle;
    if (head->GetKind() == IAP_ENTER_BOOT) {
        NetBootEntry(start);
        return Pass::Done;
    }
    // The frame goes out cut into HID reports, as over USB.
    for (;;) {
        bool sentAll = true;
        while (head->NextReport(m_outReport)) {
            if (!net.Send(m_outReport)) {
                sentAll = false;
                break;
            }
        }
        if (sentAll)
            return Pass::Sent;
        net.Close();
        if (!Sleep(m_timings.netUpdateSendFailPause))
            return Pass::Done;
        if (net.IsReachable() == 0) {
            Fail();
            return Pass::Done;
        }
        // The device may be restarting: connect again and send the step from its first byte.
        net.Connect(&m_link.Worker().Stop());
        head->ResetSendPos();
    }
}

void CFirmwareUpdate::NetBootEntry(Clock::time_point start)
{
    CNet_Socket& net = m_link.Net();
    HidReport report{};
    FillBootReport(report);
    for (;;) {
        if (net.IsReachable() == 0 || Stopping())
            return;
        if (!net.Send(report)) {
            net.Close();
            if (!Sleep(m_timings.netReconnectPause))
                return;
            net.Connect(&m_link.Worker().Stop());
        }
        SetStatus(g_msgConnectedNetwork);
        if (Clock::now() - start > m_timings.netBootEntryTime) {
            m_engine.RemoveHead();
            return;
        }
        if (!Sleep(m_timings.bootEntryReportPause))
            return;
    }
}

bool CFirmwareUpdate::EchoesOtherStep(std::span<const std::uint8_t> chunk) const
{
    return StartsWithSync(chunk) && chunk[KTVFrame::kChannelOffset] != m_nUpdateStep.load();
}

void CFirmwareUpdate::RestoreRecvTimeout()
{
    // The step's time-out must not outlive the update: the normal link
    // after it reads with its own.
    CNet_Socket& net = m_link.Net();
    if (net.IsOpen())
        net.SetRecvTimeout(static_cast<int>(m_timings.netRecvTimeout.count()));
}

void CFirmwareUpdate::NetUpdateRead()
{
    CNet_Socket& net = m_link.Net();
    const LinkStop* stop = &m_link.Worker().Stop();
    const int step = m_nUpdateStep.load();
    const CSendData* sent = m_engine.GetHeadSendData();
    if (step == HEXEnd) {
        NetEndRead(sent);
        return;
    }
    if (step == IAP_DSP_REQUEST_INFO)
        SetStatus(g_msgErasing);
    net.SetRecvTimeout(static_cast<int>(WaitOf(step).net.count()));

    for (;;) {
        if (net.IsReachable() == 0) {
            RestoreRecvTimeout();
            return;
        }
        int length = -1;
        const NetRecvStatus got = net.ReceiveShort(length, stop);
        switch (got) {
        case NetRecvStatus::Stopped:
            RestoreRecvTimeout();
            return;
        case NetRecvStatus::PeerLost:
            // Reset by the device: after a pause, connect again; the next
            // pass sends the step again.
            RestoreRecvTimeout();
            if (!Sleep(m_timings.netReconnectPause))
                return;
            if (net.IsReachable() == 0) {
                Fail();
                return;
            }
            net.Close();
            net.Connect(stop);
            return;
        case NetRecvStatus::TimedOut:
            RestoreRecvTimeout();
            if (net.IsReachable() == 0) {
                Fail();
                return;
            }
            net.Close();
            net.Connect(stop);
            return;
        case NetRecvStatus::Data:
            break;
        }
        const auto chunk = std::span<std::uint8_t>(g_netRxBuf).first(static_cast<std::size_t>(length));
        if (EchoesOtherStep(chunk))
            continue; // not this step's answer: it does not count
        if (m_engine.OnNetData(chunk)) {
            RestoreRecvTimeout();
            return;
        }
        if (m_engine.GetHeadSendData() == sent && sent != nullptr && sent->IsResend()) {
            RestoreRecvTimeout();
            // The erase may be asked for again (the next pass sends it,
            // within the step's sends); any other step fails.
            if (step != IAP_DSP_REQUEST_INFO)
                Fail();
            return;
        }
    }
}

void CFirmwareUpdate::NetEndRead(const CSendData* sent)
{
    // The device may restart at once without a word: silence ends the
    // update as done. An answer must be the acknowledgement, though: a
    // resend request, a reply the engine does not take, another step's
    // echo or a reply cut short means the device did not accept the image.
    CNet_Socket& net = m_link.Net();
    const LinkStop* stop = &m_link.Worker().Stop();
    if (m_timings.updateEndWait.net <= milliseconds::zero()) {
        m_engine.FinishUpdate();
        return;
    }
    net.SetRecvTimeout(static_cast<int>(m_timings.updateEndWait.net.count()));
    bool heard = false; // bytes came that were not (yet) the acknowledgement
    for (;;) {
        int length = -1;
        const NetRecvStatus got = net.ReceiveShort(length, stop);
        if (got == NetRecvStatus::Stopped) {
            RestoreRecvTimeout();
            return;
        }
        if (got != NetRecvStatus::Data) {
            RestoreRecvTimeout();
            if (heard)
                Fail();
            else
                m_engine.FinishUpdate();
            return;
        }
        heard = true;
        const auto chunk = std::span<std::uint8_t>(g_netRxBuf).first(static_cast<std::size_t>(length));
        if (EchoesOtherStep(chunk))
            continue;
        const bool complete = m_engine.OnNetData(chunk);
        const bool stillWaiting = m_engine.GetHeadSendData() == sent && sent != nullptr;
        if (complete || (stillWaiting && sent->IsResend())) {
            RestoreRecvTimeout();
            // An acknowledgement took the packet off the queue and ended the update.
            if (stillWaiting)
                Fail();
            return;
        }
    }
}
