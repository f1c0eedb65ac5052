#include "link/LinkTransactions.h"

#include <algorithm>
#include <thread>

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "platform/MessageIds.h"

namespace {

// lParam of WM_LINK_FAILED when the TCP reply deadline passed with no
// adapter left on the device's subnet.
constexpr LPARAM kNetDeadlineLost = 2;

} // namespace

LinkTransactions::LinkTransactions(CKTVCommand& engine, UsbDiscovery& usb, CNet_Socket& net,
                                   const LinkTimings& timings)
    : m_engine(engine), m_usb(usb), m_net(net), m_timings(timings)
{
}

void LinkTransactions::SetNextChange(NextChange nextChange)
{
    std::lock_guard lock(m_nextChangeLock);
    m_nextChange = std::move(nextChange);
}

void LinkTransactions::QueueNextChange()
{
    NextChange scan;
    {
        std::lock_guard lock(m_nextChangeLock);
        scan = m_nextChange;
    }
    if (!scan)
        return;
    if (auto packet = scan())
        m_engine.AddSendData(std::move(packet));
}

void LinkTransactions::PostLinkFailed(LPARAM lParam)
{
    // Once per session: the view closes the link on the first notice.
    if (!m_bFailed.exchange(true))
        PostMessage(m_pView.load(), WM_LINK_FAILED, 0, lParam);
}

bool LinkTransactions::Stopping() const
{
    const LinkStop* stop = m_pStop.load();
    return stop != nullptr && stop->Requested();
}

template <class Wait>
auto LinkTransactions::WithoutLinkLock(HeldLock& held, Wait&& wait)
{
    // Nothing a wait does needs the queue: the UI thread has the lock meanwhile.
    const bool owned = held.owns_lock();
    if (owned)
        held.unlock();
    struct Relock {
        HeldLock& held;
        bool owned;
        ~Relock()
        {
            if (owned)
                held.lock();
        }
    } relock{held, owned};
    return wait();
}

bool LinkTransactions::Pause(HeldLock& held, std::chrono::milliseconds duration)
{
    return WithoutLinkLock(held, [&] {
        if (const LinkStop* stop = m_pStop.load())
            return stop->SleepFor(duration);
        std::this_thread::sleep_for(duration);
        return true;
    });
}

bool LinkTransactions::CountSend(CSendData& head, bool netDown)
{
    const int sends = head.GetRetry() + 1;
    head.SetRetry(sends);
    if (sends <= kMaxSends)
        return true;
    if (sends == kMaxSends + 1) {
        if (netDown)
            g_bNetUp = 0;
        PostLinkFailed(0);
    }
    return false;
}

bool LinkTransactions::SentPacketSettled() const
{
    if (m_engine.GetHeadSendId() != m_engine.GetSentId())
        return true;
    const CSendData* head = m_engine.GetHeadSendData();
    return head != nullptr && head->IsResend();
}

void LinkTransactions::ClearUsbReports()
{
    std::lock_guard held(g_csLink);
    m_usbOutReport.fill(0);
    m_usbInReport.fill(0);
}

// ---------------------------------------------------------------------------
// USB

void LinkTransactions::UsbTransact(HeldLock& held)
{
    if (m_bFailed.load())
        return; // the view is closing the link
    // Whatever a broken earlier reply left half-collected is not this reply's start.
    m_engine.ResetReceiver();
    const auto start = Clock::now();
    if (UsbWriteReports() == 1)
        UsbReadReply(held, start);
    m_device.reset();
    m_engine.ClearSentMark();
}

int LinkTransactions::UsbWriteReports()
{
    // This transaction's copy: a close on the UI thread cannot pull the
    // handle away while it is in use.
    m_device = m_usb.Device();
    if (!m_device) {
        if (m_usb.OpenUsbDevice())
            m_engine.RewindHead(); // it goes out from its first byte next time
        else
            PostLinkFailed(0);
        return 0;
    }
    if (g_bLinkRunning.load() == 0)
        return 0;
    if (m_engine.GetSendCount() == 0) {
        QueueNextChange();
        return 0;
    }
    CSendData* head = m_engine.GetHeadSendData();
    if (!head || !CountSend(*head, false))
        return 0;
    head->SetResend(false);
    head->ResetSendPos();
    m_engine.MarkHeadSent();
    while (head->NextReport(m_usbOutReport)) {
        // A failed write shows up as a read time-out; the device decides.
        m_device->Write(m_usbOutReport);
        if (g_bLinkRunning.load() == 0)
            return 0;
    }
    return 1;
}

LinkTransactions::ReportWait LinkTransactions::ReadReport(HidDevice& device, HidReport& report,
                                                          std::chrono::milliseconds timeout)
{
    // In slices, so that a stop does not wait out a long device time-out.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (Stopping())
            return ReportWait::Stopped;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const auto slice = std::clamp(left, std::chrono::milliseconds::zero(), m_timings.stopSlice);
        switch (device.Read(report, slice)) {
        case HidDevice::ReadResult::Report:
            return ReportWait::Report;
        case HidDevice::ReadResult::Failed:
            return ReportWait::Failed;
        case HidDevice::ReadResult::TimedOut:
            if (left <= slice)
                return ReportWait::TimedOut;
            break;
        }
    }
}

void LinkTransactions::UsbReadReply(HeldLock& held, Clock::time_point start)
{
    if (!m_device)
        return;
    const CSendData* head = m_engine.GetHeadSendData();
    const bool restart = head != nullptr && head->IsAwaitRestart();
    const auto reportWait = restart ? m_timings.usbReportWaitLong : m_timings.usbReportWait;
    const auto limit = restart ? m_timings.usbTransactionLimitLong : m_timings.usbTransactionLimit;

    for (;;) {
        if (g_bLinkRunning.load() == 0)
            return;
        HidReport report{};
        const ReportWait got = WithoutLinkLock(held, [&] { return ReadReport(*m_device, report, reportWait); });
        if (g_bLinkRunning.load() == 0 || got == ReportWait::Stopped)
            return;
        switch (got) {
        case ReportWait::Report: {
            m_usbInReport = report;
            if (m_engine.OnUsbReport(m_usbInReport))
                return;
            // Asked for again: the next pass sends it again.
            if (SentPacketSettled())
                return;
            if (Clock::now() - start > limit) {
                Pause(held, m_timings.usbFailPause);
                if (g_bLinkRunning.load() == 1)
                    PostLinkFailed(0);
                return;
            }
            break;
        }
        case ReportWait::TimedOut:
            m_device->Purge();
            if (g_bLinkRunning.load() == 1)
                PostLinkFailed(0);
            return;
        case ReportWait::Failed:
        case ReportWait::Stopped:
            // The device is gone: one notice, and this transaction ends.
            PostLinkFailed(0);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// TCP

void LinkTransactions::NetTransact(HeldLock& held)
{
    if (m_bFailed.load())
        return;
    m_engine.ResetReceiver();
    const auto start = Clock::now();
    if (NetSendPacket(held) == 1)
        NetReadReply(held, start);
    m_engine.ClearSentMark();
}

void LinkTransactions::NetReconnect(HeldLock& held)
{
    m_net.Close();
    if (!Pause(held, m_timings.netReconnectPause))
        return;
    WithoutLinkLock(held, [&] { return m_net.Connect(m_pStop.load()); });
}

int LinkTransactions::NetSendPacket(HeldLock& held)
{
    if (m_engine.GetSendCount() == 0) {
        QueueNextChange();
        return 0;
    }
    CSendData* head = m_engine.GetHeadSendData();
    if (!head || head->GetKind() != 0)
        return 0; // firmware packets go through the update's own transactions
    if (!CountSend(*head, true))
        return 0;
    head->SetResend(false);
    head->ResetSendPos();
    m_engine.MarkHeadSent();
    if (!m_net.Send(head->GetData())) {
        NetReconnect(held); // the next pass sends the packet again
        return 0;
    }
    if (head->IsAwaitRestart()) {
        // Factory reset: the device restarts without answering.
        m_engine.RemoveHead(); // done; it must not go out again to the restarted device
        if (!Pause(held, m_timings.factoryResetWait))
            return 0;
        g_bTransferBusy = 0;
        if (!Pause(held, m_timings.factoryResetSettle))
            return 0;
        PostMessage(m_pView.load(), WM_RESET_NET_DEFAULTS, 0, 0);
        return 0;
    }
    return 1;
}

int LinkTransactions::NetReadReply(HeldLock& held, Clock::time_point start)
{
    const auto linkOpen = [this] {
        const std::atomic<int>* flag = m_pLinkOpen.load();
        return flag == nullptr || flag->load() != 0;
    };
    for (;;) {
        int length = -1;
        const NetRecvStatus status = WithoutLinkLock(held, [&] { return m_net.Receive(length, m_pStop.load()); });
        switch (status) {
        case NetRecvStatus::Stopped:
            return 1;
        case NetRecvStatus::TimedOut:
        case NetRecvStatus::PeerLost:
            // Silence, a closed or a reset connection: reconnect while the PC
            // is still on the device's subnet, else give the link up.
            if (m_net.IsDeviceAdapterUp()) {
                NetReconnect(held);
                return 0;
            }
            g_bNetUp = 0;
            PostLinkFailed(0);
            return 1;
        case NetRecvStatus::Data:
            if (m_engine.OnNetData(std::span<std::uint8_t>(g_netRxBuf).first(static_cast<std::size_t>(length))))
                return 1;
            if (SentPacketSettled())
                return 1; // asked for again: the next pass sends it again
            break;
        }
        if (Clock::now() - start >= m_timings.netTransactionLimit) {
            if (linkOpen()) {
                if (m_net.IsDeviceAdapterUp()) {
                    NetReconnect(held);
                } else {
                    g_bNetUp = 0;
                    PostLinkFailed(kNetDeadlineLost);
                }
            }
            return 0;
        }
    }
}
