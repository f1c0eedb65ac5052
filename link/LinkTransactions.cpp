/*
 * Runs one link-worker transaction: Transact clears the engine's receiver, SendHead takes the wire
 * and puts the head packet out, and ReadReply feeds the device's bytes to the engine until the
 * reply is complete, the wire fails or the time limit passes. Both transports go through the same
 * steps, and the two TransportRules sets built in the constructor hold the only differences. The
 * first give-up sets m_bFailed, which blocks every later transaction until BeginSession. Every
 * pause and reconnect runs with the link lock let go and ends early when the worker's stop is set.
 */
#include "link/LinkTransactions.h"

#include <thread>

#include "link/LinkState.h"
#include "platform/MessageIds.h"

namespace {

// lParam of WM_LINK_FAILED when the TCP reply deadline passed with no
// adapter left on the device's subnet.
constexpr LPARAM kNetDeadlineLost = 2;

} // namespace

// The rules bind references to m_usbWire and m_netWire, which are declared before the rules and so
// are already built. Over TCP the long wait and the long limit equal the normal ones, so a
// restarting device gets no extra time there.
LinkTransactions::LinkTransactions(CKTVCommand& engine, UsbDiscovery& usb, CNet_Socket& net,
                                   const LinkTimings& timings)
    : m_engine(engine),
      m_timings(timings),
      m_usbWire(usb, timings),
      m_netWire(net),
      m_usbRules{.transport = m_usbWire,
                 .feed = &CKTVCommand::OnUsbReport,
                 .replyWait = timings.usbReportWait,
                 .replyWaitLong = timings.usbReportWaitLong,
                 .limit = timings.usbTransactionLimit,
                 .limitLong = timings.usbTransactionLimitLong,
                 .firmwareOnlyByUpdate = false,
                 .restartIsAnswered = true,
                 .deadlinePause = timings.usbFailPause,
                 .deadlineNotice = 0},
      m_netRules{.transport = m_netWire,
                 .feed = &CKTVCommand::OnNetData,
                 .replyWait = timings.netRecvTimeout,
                 .replyWaitLong = timings.netRecvTimeout,
                 .limit = timings.netTransactionLimit,
                 .limitLong = timings.netTransactionLimit,
                 .firmwareOnlyByUpdate = true,
                 .restartIsAnswered = false,
                 .deadlinePause = std::chrono::milliseconds::zero(),
                 .deadlineNotice = kNetDeadlineLost}
{
}

void LinkTransactions::SetNextChange(NextChange nextChange)
{
    std::lock_guard lock(m_nextChangeLock);
    m_nextChange = std::move(nextChange);
}

// The scan is copied under the lock and called outside it. A slow scan therefore never blocks
// SetNextChange. No scan, or a null packet, queues nothing.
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

// exchange returns the old value, so only the first call of a session posts.
void LinkTransactions::PostLinkFailed(LPARAM lParam)
{
    // Once per session: the view closes the link on the first notice.
    if (!m_bFailed.exchange(true))
        PostMessage(m_pView.load(), WM_LINK_FAILED, 0, lParam);
}

// When no stop is set, the sleep always runs its full length and reports true. A zero duration
// returns at once.
bool LinkTransactions::Pause(HeldLock& held, std::chrono::milliseconds duration)
{
    return WithoutLinkLock(held, [&] {
        if (const LinkStop* stop = m_pStop.load())
            return stop->SleepFor(duration);
        std::this_thread::sleep_for(duration);
        return true;
    });
}

// When no flag has been given, the link counts as open.
bool LinkTransactions::LinkOpen() const
{
    const std::atomic<int>* flag = m_pLinkOpen.load();
    return flag == nullptr || flag->load() != 0;
}

// With kMaxSends = 2 the retry count goes 0→1 and 1→2 and both return true. At 2→3 the transport
// is marked down and the failure is posted. At 3→4 and later the call only returns false, so the
// failure is posted once.
bool LinkTransactions::CountSend(CSendData& head, LinkTransport& transport)
{
    const int sends = head.GetRetry() + 1;
    head.SetRetry(sends);
    if (sends <= kMaxSends)
        return true;
    if (sends == kMaxSends + 1) {
        transport.MarkDown();
        PostLinkFailed(0);
    }
    return false;
}

// If the head id differs from the sent id, the sent packet has left the queue. If the ids match,
// the packet is settled only when the device flagged it for resend.
bool LinkTransactions::SentPacketSettled() const
{
    if (m_engine.GetHeadSendId() != m_engine.GetSentId())
        return true;
    const CSendData* head = m_engine.GetHeadSendData();
    return head != nullptr && head->IsResend();
}

void LinkTransactions::Reconnect(LinkTransport& transport, HeldLock& held)
{
    transport.Close();
    // When a stop cuts the pause short, no connect is tried.
    if (!Pause(held, m_timings.netReconnectPause))
        return;
    WithoutLinkLock(held, [&] { return transport.Connect(m_pStop.load()); });
}

// A transport that is no longer attached is given up silently, since its loss is handled
// elsewhere.
int LinkTransactions::RecoverOrGiveUp(LinkTransport& transport, HeldLock& held)
{
    if (transport.CanReconnect()) {
        Reconnect(transport, held);
        return 0;
    }
    if (transport.Attached()) {
        transport.MarkDown();
        PostLinkFailed(0);
    }
    return 1;
}

// With the default timings the view hears of the restart 34 s after the send. A stop during either
// pause means no message is posted.
void LinkTransactions::AwaitSilentRestart(HeldLock& held)
{
    if (!Pause(held, m_timings.factoryResetWait))
        return;
    g_bTransferBusy = 0;
    if (!Pause(held, m_timings.factoryResetSettle))
        return;
    PostMessage(m_pView.load(), WM_RESET_NET_DEFAULTS, 0, 0);
}

void LinkTransactions::Transact(const TransportRules& rules, HeldLock& held)
{
    if (m_bFailed.load())
        return; // the view is closing the link
    // Whatever a broken earlier reply left half-collected is not this reply's start.
    m_engine.ResetReceiver();
    const auto start = Clock::now();
    if (SendHead(rules, held) == 1)
        ReadReply(rules, held, start);
    // Release and ClearSentMark run on every path, including when nothing was sent.
    rules.transport.Release();
    m_engine.ClearSentMark();
}

int LinkTransactions::SendHead(const TransportRules& rules, HeldLock& held)
{
    LinkTransport& transport = rules.transport;
    switch (transport.Take()) {
    case LinkTransport::Wire::Ready:
        break;
    case LinkTransport::Wire::Reopened:
        // The head stays queued, and the engine rewinds it so it restarts cleanly on the reopened
        // wire.
        m_engine.RewindHead(); // it goes out from its first byte next time
        return 0;
    case LinkTransport::Wire::Lost:
        PostLinkFailed(0);
        return 0;
    }
    if (!transport.Attached())
        return 0;
    // With an empty queue the pass only queues the next change or the status poll, to be sent on
    // the following pass.
    if (m_engine.GetSendCount() == 0) {
        QueueNextChange();
        return 0;
    }
    CSendData* head = m_engine.GetHeadSendData();
    if (!head || (rules.firmwareOnlyByUpdate && head->GetKind() != 0))
        return 0;
    if (!CountSend(*head, transport))
        return 0;
    // The resend flag is cleared before the send, so SentPacketSettled sees only a resend request
    // that arrives for this send.
    head->SetResend(false);
    m_engine.MarkHeadSent();
    switch (transport.Send(*head)) {
    case LinkTransport::Sent::Done:
        break;
    case LinkTransport::Sent::Failed:
        Reconnect(transport, held); // the next pass sends the packet again
        return 0;
    case LinkTransport::Sent::Dropped:
        return 0;
    }
    if (head->IsAwaitRestart() && !rules.restartIsAnswered) {
        m_engine.RemoveHead(); // done; it must not go out again to the restarted device
        AwaitSilentRestart(held);
        return 0;
    }
    return 1;
}

int LinkTransactions::ReadReply(const TransportRules& rules, HeldLock& held, Clock::time_point start)
{
    LinkTransport& transport = rules.transport;
    const CSendData* head = m_engine.GetHeadSendData();
    const bool restart = head != nullptr && head->IsAwaitRestart();
    // Over TCP both pairs are equal, so only USB lengthens its waits for a restart.
    const auto wait = restart ? rules.replyWaitLong : rules.replyWait;
    const auto limit = restart ? rules.limitLong : rules.limit;

    for (;;) {
        if (!transport.Attached())
            return 1;
        std::span<std::uint8_t> bytes;
        const LinkTransport::Received got = transport.Receive(held, wait, m_pStop.load(), bytes);
        if (got == LinkTransport::Received::Stopped || !transport.Attached())
            return 1;
        switch (got) {
        case LinkTransport::Received::Bytes:
            // The feed returns true once the reply is complete.
            if ((m_engine.*rules.feed)(bytes))
                return 1;
            if (SentPacketSettled())
                return 1; // asked for again: the next pass sends it again
            break;
        case LinkTransport::Received::TimedOut:
            transport.Purge();
            return RecoverOrGiveUp(transport, held);
        case LinkTransport::Received::Lost:
            return RecoverOrGiveUp(transport, held);
        case LinkTransport::Received::Stopped:
            return 1;
        }
        // The limit is checked only after bytes arrived without completing the reply, because
        // every other case returns earlier. Example over TCP: if bytes arrive every 900 ms, each
        // inside the 1000 ms receive wait, the reply is still cut off once more than 4000 ms have
        // passed since start.
        if (Clock::now() - start > limit) {
            Pause(held, rules.deadlinePause);
            // If the view has already closed the link, nothing is reconnected or posted.
            if (LinkOpen() && transport.Attached()) {
                if (transport.CanReconnect()) {
                    Reconnect(transport, held);
                } else {
                    transport.MarkDown();
                    PostLinkFailed(rules.deadlineNotice);
                }
            }
            return 0;
        }
    }
}
