#pragma once
// One transaction of the link worker over the open transport: the head
// packet of the engine's send queue goes on the wire (USB: 65-byte HID
// reports; TCP: the whole frame in one send), and the device's reply is read
// and handed to the engine until it is complete or a limit is hit. With an
// empty queue a transaction only queues the next change (or the status
// poll); nothing goes on the wire in that pass.
//
// Every give-up travels as one WM_LINK_FAILED to the view, which stops the
// worker and closes the link; after it the transactions do nothing until a
// new worker starts (BeginSession), so the view hears of a failure once.
// A packet the device asks for again (resend request) is sent again on the
// next pass, at most twice in all on either transport; the third pass
// gives the link up.
//
// Threads: runs on the link worker with the link lock held by the caller
// (passed in, so that every wait for the device, pause and reconnect can let
// it go: the window queues transfers under that lock and must never wait for
// a silent device). Only the worker runs transactions, so letting the lock go
// never lets a second one start; what the window may do meanwhile is queue
// behind the head or empty the queue, and the reply is matched against the
// packet that was sent (the engine's sent mark), so a reply to a packet the
// window dropped touches nothing it queued since. Every wait ends early when
// the worker's stop is requested.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include <QObject>

#include "link/KTVCommand.h"
#include "link/LinkLock.h"
#include "link/LinkStop.h"
#include "link/LinkTimings.h"
#include "link/Net_Socket.h"
#include "link/SendData.h"
#include "link/UsbDiscovery.h"
#include "platform/Messages.h"

class LinkTransactions {
public:
    using Clock = std::chrono::steady_clock;
    using HeldLock = std::unique_lock<LinkLock>;
    // The change scan: the next pending change as one packet, the status
    // poll when nothing is pending, or null.
    using NextChange = std::function<std::unique_ptr<CSendData>()>;

    // Sends of one packet before the link is given up.
    static constexpr int kMaxSends = 2;

    LinkTransactions(CKTVCommand& engine, UsbDiscovery& usb, CNet_Socket& net, const LinkTimings& timings = {});
    LinkTransactions(const LinkTransactions&) = delete;
    LinkTransactions& operator=(const LinkTransactions&) = delete;

    void SetNotifyTarget(QObject* view) { m_pView.store(view); }
    void SetNextChange(NextChange nextChange);
    // The worker's stop; waits end early when it is requested.
    void SetStop(const LinkStop* stop) { m_pStop.store(stop); }
    // The view's link-open flag (m_bLinkOpen).
    void SetLinkOpenFlag(const std::atomic<int>* linkOpen) { m_pLinkOpen.store(linkOpen); }

    // A new link session: the give-up latch is cleared.
    void BeginSession() { m_bFailed.store(false); }

    // ---- USB ----
    void UsbTransact(HeldLock& held);
    // 1: the frame is written, read the reply; 0: nothing to read.
    int UsbWriteReports();
    void UsbReadReply(HeldLock& held, Clock::time_point start);
    // Both report buffers to zero (a link opens or closes). Takes the link
    // lock: a running worker may be in the middle of a transaction.
    void ClearUsbReports();

    // ---- TCP ----
    void NetTransact(HeldLock& held);
    // 1: the frame is sent, read the reply; 0: nothing to read.
    int NetSendPacket(HeldLock& held);
    // 1: the reply is complete or the link was given up; 0 otherwise.
    int NetReadReply(HeldLock& held, Clock::time_point start);

private:
    enum class ReportWait { Report, TimedOut, Failed, Stopped };

    void QueueNextChange();
    void PostLinkFailed(LPARAM lParam);
    // Runs a wait for the device with the link lock let go.
    template <class Wait>
    auto WithoutLinkLock(HeldLock& held, Wait&& wait);
    // Pauses with the link lock let go; false when a stop cut it short.
    bool Pause(HeldLock& held, std::chrono::milliseconds duration);
    bool Stopping() const;
    // Counts one more send of the head; false (and the link given up at
    // the first excess) when it was sent kMaxSends times already.
    bool CountSend(CSendData& head, bool netDown);
    // The packet that was sent is no longer waiting for this reply: it was
    // answered with a resend request, or it left the queue.
    bool SentPacketSettled() const;
    ReportWait ReadReport(HidDevice& device, HidReport& report, std::chrono::milliseconds timeout);
    // TCP: close, pause, connect again; the next pass sends the head again.
    void NetReconnect(HeldLock& held);

    CKTVCommand& m_engine;
    UsbDiscovery& m_usb;
    CNet_Socket& m_net;
    const LinkTimings m_timings;
    std::atomic<QObject*> m_pView{nullptr};
    std::atomic<const LinkStop*> m_pStop{nullptr};
    std::atomic<const std::atomic<int>*> m_pLinkOpen{nullptr};
    std::atomic<bool> m_bFailed{false};
    std::mutex m_nextChangeLock;
    NextChange m_nextChange;

    // The device handle of the running USB transaction.
    std::shared_ptr<HidDevice> m_device;
    HidReport m_usbOutReport{};
    HidReport m_usbInReport{};
};
