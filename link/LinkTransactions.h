#pragma once
// One transaction of the link worker over the open transport: the head
// packet of the engine's send queue goes on the wire (USB: 65-byte HID
// reports; TCP: the whole frame in one send), and the device's reply is read
// and handed to the engine until it is complete or a limit is hit. Both
// transports run the same transaction (Transact); the transports only move
// bytes, and where the two must behave differently the difference is one
// named rule of TransportRules. With an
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
#include "link/LinkTransport.h"
#include "link/NetLinkTransport.h"
#include "link/SendData.h"
#include "link/UsbLinkTransport.h"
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

    // How a transaction over one transport differs from one over the other.
    // Each rule is the device's, not the wire's: the same device answers
    // differently over its USB and its network interface.
    struct TransportRules {
        LinkTransport& transport;
        // The engine's entry for what this transport receives (a HID report
        // carries its report id before the frame bytes).
        bool (CKTVCommand::*feed)(std::span<std::uint8_t>);
        // One wait for the device's next bytes, and the whole transaction;
        // the long ones while the device restarts (a factory reset).
        std::chrono::milliseconds replyWait;
        std::chrono::milliseconds replyWaitLong;
        std::chrono::milliseconds limit;
        std::chrono::milliseconds limitLong;
        // Over the network, firmware packets travel only through the
        // update's own transactions; the device's USB interface takes them
        // from the normal pump too.
        bool firmwareOnlyByUpdate;
        // Over USB the device answers the command that restarts it, late;
        // over the network it restarts without a word: no reply is read, the
        // worker waits the restart out and the view then resets the
        // network settings.
        bool restartIsAnswered;
        // Before a transaction that ran out of time is given up: the USB
        // device gets a moment to finish a report in flight.
        std::chrono::milliseconds deadlinePause;
        // lParam of WM_LINK_FAILED when the transaction ran out of time: over
        // the network it tells the view that the PC left the device's subnet.
        LPARAM deadlineNotice;
    };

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

    // One transaction over the transport of `rules`.
    void Transact(const TransportRules& rules, HeldLock& held);
    // 1: the frame is on the wire, read the reply; 0: nothing to read.
    int SendHead(const TransportRules& rules, HeldLock& held);
    // 1: the reply is complete or the link was given up; 0 otherwise.
    int ReadReply(const TransportRules& rules, HeldLock& held, Clock::time_point start);

    const TransportRules& UsbRules() const { return m_usbRules; }
    const TransportRules& NetRules() const { return m_netRules; }

    // ---- USB ----
    void UsbTransact(HeldLock& held) { Transact(m_usbRules, held); }
    int UsbWriteReports(HeldLock& held) { return SendHead(m_usbRules, held); }
    void UsbReadReply(HeldLock& held, Clock::time_point start) { ReadReply(m_usbRules, held, start); }
    // Both report buffers to zero (a link opens or closes). Takes the link
    // lock: a running worker may be in the middle of a transaction.
    void ClearUsbReports() { m_usbWire.ClearReports(); }

    // ---- TCP ----
    void NetTransact(HeldLock& held) { Transact(m_netRules, held); }
    int NetSendPacket(HeldLock& held) { return SendHead(m_netRules, held); }
    int NetReadReply(HeldLock& held, Clock::time_point start) { return ReadReply(m_netRules, held, start); }

private:
    void QueueNextChange();
    void PostLinkFailed(LPARAM lParam);
    // Pauses with the link lock let go; false when a stop cut it short.
    bool Pause(HeldLock& held, std::chrono::milliseconds duration);
    bool LinkOpen() const;
    // Counts one more send of the head; false (and the link given up at
    // the first excess) when it was sent kMaxSends times already.
    bool CountSend(CSendData& head, LinkTransport& transport);
    // The packet that was sent is no longer waiting for this reply: it was
    // answered with a resend request, or it left the queue.
    bool SentPacketSettled() const;
    // Close, pause, connect again; the next pass sends the head again.
    void Reconnect(LinkTransport& transport, HeldLock& held);
    // After silence or a lost wire: connects again where that is worth it
    // (0), else gives the link up (1).
    int RecoverOrGiveUp(LinkTransport& transport, HeldLock& held);
    // The device restarts without answering: wait, then tell the view.
    void AwaitSilentRestart(HeldLock& held);

    CKTVCommand& m_engine;
    const LinkTimings m_timings;
    UsbLinkTransport m_usbWire;
    NetLinkTransport m_netWire;
    const TransportRules m_usbRules;
    const TransportRules m_netRules;
    std::atomic<QObject*> m_pView{nullptr};
    std::atomic<const LinkStop*> m_pStop{nullptr};
    std::atomic<const std::atomic<int>*> m_pLinkOpen{nullptr};
    std::atomic<bool> m_bFailed{false};
    std::mutex m_nextChangeLock;
    NextChange m_nextChange;
};
