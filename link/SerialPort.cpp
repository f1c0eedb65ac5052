/*
 * Runs the serial transport on a reader thread that owns the QSerialPort. OpenPort starts the
 * thread and blocks on a promise until Configure reports whether the port opened; the reader then
 * waits at the run gate. Each OnePass takes a snapshot of the head packet under g_csLink, waits on
 * the events and the port, and dispatches to a write, a read, a time-out or a give-up. Bytes go to
 * the engine one at a time; a completed reply clears g_commFlags[kReplyAwaited], closes the run
 * gate and signals m_replyComplete. Retry counts live on the head packet, and PostGiveUp sets
 * m_bStop once, after which the reader idles until shutdown.
 */
#include "link/SerialPort.h"

#include <QSerialPort>
#include <QThread>

#include <algorithm>
#include <utility>

#include "link/KTVFrame.h"
#include "link/LinkLock.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "platform/MessageIds.h"
#include "platform/Messages.h"

// Set by OpenPort only once the port opened, and cleared by StopReader before the reader is told
// to shut down.
std::atomic<LinkEvents*> g_hSerialEvents{nullptr};

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// g_commFlags bytes the reader reads and writes (under the link lock).
constexpr std::size_t kReplyAwaited = 0;
constexpr std::size_t kFrameCompleted = 1;

// Means no deadline: Wait maps it to the latest time point instead of adding it to now, which
// would overflow.
constexpr milliseconds kForever = milliseconds::max();

constexpr unsigned Bit(CSerialPort::SerialEvent event)
{
    // Turns an event index into its bit in a WaitAnyOf mask; for example kEventRunGate (3) gives
    // 0x8.
    return 1u << event;
}

bool ToParity(char parity, QSerialPort::Parity& out)
{
    switch (parity) {
    // Both letter cases are accepted; any other character makes Configure report a parameter
    // error.
    case 'N': case 'n': out = QSerialPort::NoParity; return true;
    case 'E': case 'e': out = QSerialPort::EvenParity; return true;
    case 'O': case 'o': out = QSerialPort::OddParity; return true;
    case 'M': case 'm': out = QSerialPort::MarkParity; return true;
    case 'S': case 's': out = QSerialPort::SpaceParity; return true;
    default: return false;
    }
}

bool ToDataBits(int bits, QSerialPort::DataBits& out)
{
    if (bits < 5 || bits > 8)
        return false;
    // The cast relies on the QSerialPort::DataBits values equalling the bit counts, Data5 through
    // Data8.
    out = static_cast<QSerialPort::DataBits>(bits);
    return true;
}

bool ToStopBits(int bits, QSerialPort::StopBits& out)
{
    switch (bits) {
    case 1: out = QSerialPort::OneStop; return true;
    case 2: out = QSerialPort::TwoStop; return true;
    // The caller passes 15 to ask for one and a half stop bits.
    case 15: out = QSerialPort::OneAndHalfStop; return true;
    default: return false;
    }
}

} // namespace

CSerialPort::CSerialPort(CKTVCommand& engine, const LinkTimings& timings) : m_engine(engine), m_timings(timings) {}

CSerialPort::~CSerialPort()
{
    ClosePort();
}

std::string CSerialPort::PortName() const
{
    std::lock_guard lock(m_portLock);
    return m_portName;
}

SerialLineSettings CSerialPort::GetLineSettings() const
{
    std::lock_guard lock(m_portLock);
    return m_line;
}

// ---------------------------------------------------------------------------
// Opening and closing (the owner's thread)

bool CSerialPort::OpenPort(QObject* owner, const std::string& port, int baud, char parity, int dataBits,
                           int stopBits, unsigned eventMask, int writeBufferSize)
{
    // Reopening first stops and joins any earlier reader, so two readers never share these events.
    ClosePort();
    m_pOwner = owner;
    const SerialLineSettings line{baud, parity, dataBits, stopBits};
    {
        std::lock_guard lock(m_portLock);
        m_portName = port;
        m_line = line;
        m_pendingText.clear();
    }
    m_nEventMask = eventMask;
    m_nWriteBufferSize = std::max(writeBufferSize, 0);
    // All events start cleared, so a shutdown or an open gate left over from the last port neither
    // ends nor releases the new reader at once; clearing m_bStop lets it work again after an
    // earlier give-up.
    for (std::size_t i = 0; i < kSerialEventCount; ++i)
        m_events.Reset(i);
    m_replyComplete.Reset(0);
    m_bStop = false;
    {
        // A new port has no answer due.
        std::lock_guard held(g_csLink);
        g_commFlags[kReplyAwaited] = 0;
        g_commFlags[kFrameCompleted] = 0;
    }

    std::promise<OpenResult> promise;
    std::future<OpenResult> opened = promise.get_future();
    std::promise<void> finished;
    m_readerFinished = finished.get_future();
    // The result comes back through a promise because the QSerialPort has to be made on the reader
    // thread; finished is set after ReaderMain returns, by whichever path it ends.
    m_thread.reset(QThread::create(
        [this, line, finished = std::move(finished)](std::promise<OpenResult> done) mutable {
            ReaderMain(std::move(done), line);
            finished.set_value();
        },
        std::move(promise)));
    m_thread->start();
    // Blocks only until Configure has run in the reader, which happens before the reader waits at
    // the gate.
    const OpenResult result = opened.get();
    // Reported here, on the owner's thread, where a box may be shown.
    for (const SetupFailure& failure : result.failures)
        ReportError(failure.call, failure.text);
    // A port that did not open makes ReaderMain return at once, so this join does not wait for a
    // shutdown; a port that opened with bad line settings still counts as open.
    if (!result.opened) {
        JoinReader();
        return false;
    }
    g_hSerialEvents = &m_events;
    return true;
}

CSerialPort::OpenResult CSerialPort::Configure(QSerialPort& port, const SerialLineSettings& line) const
{
    OpenResult result;
    // fail captures the port's error text at the moment of the failing call.
    const auto fail = [&](const char* call) { result.failures.push_back({call, port.errorString()}); };
    port.setPortName(QString::fromStdString(PortName()));
    // The receive queue is sized by the write-buffer size given to OpenPort; in Qt a read buffer
    // size of 0 means unlimited.
    port.setReadBufferSize(m_nWriteBufferSize.load());
    if (!port.open(QIODevice::ReadWrite)) {
        fail("OpenPort()");
        return result;
    }
    // From here on the port counts as open even if the line settings below fail; those failures
    // are only reported.
    result.opened = true;

    QSerialPort::Parity parity{};
    QSerialPort::DataBits dataBits{};
    QSerialPort::StopBits stopBits{};
    if (line.baud <= 0 || !ToParity(line.parity, parity) || !ToDataBits(line.dataBits, dataBits)
        || !ToStopBits(line.stopBits, stopBits)) {
        result.failures.push_back({"BuildCommDCB()", QStringLiteral("The parameter is incorrect.")});
    } else if (!port.setBaudRate(line.baud) || !port.setParity(parity) || !port.setDataBits(dataBits)
               || !port.setStopBits(stopBits) || !port.setFlowControl(QSerialPort::NoFlowControl)) {
        fail("SetCommState()");
    }
    // RTS on. A port without modem lines (a pseudo-terminal) cannot do it,
    // which is no reason to refuse the port.
    port.setRequestToSend(true);
    // Without this, the error left by a failed setRequestToSend would make Wait, which treats any
    // error other than NoError and TimeoutError as a port failure, end the link at its first wait.
    port.clearError();
    port.clear();
    return result;
}

bool CSerialPort::StartReadThread()
{
    if (!IsOpen())
        return false;
    // Opening the gate releases the reader's first wait in ReaderMain, or its wait after a handled
    // reply.
    m_events.Set(kEventRunGate);
    return true;
}

bool CSerialPort::ResumeReadThread()
{
    return StartReadThread();
}

bool CSerialPort::SuspendReadThread()
{
    if (!IsOpen())
        return false;
    // Closing the gate parks the reader after its current pass; it does not break into one.
    m_events.Reset(kEventRunGate);
    return true;
}

void CSerialPort::StopReader()
{
    if (!m_thread)
        return;
    // Unpublished first, so code reading g_hSerialEvents no longer finds this port's events while
    // the reader ends.
    g_hSerialEvents = nullptr;
    m_events.Set(kEventShutdown);
    // The gate is set as well, so a reader parked at the gate wakes; every later wait of the
    // reader includes the shutdown and sees it.
    m_events.Set(kEventRunGate);
    JoinReader();
}

void CSerialPort::JoinReader()
{
    m_thread->wait();
    // QThread::wait synchronises inside Qt, where the thread sanitizer cannot
    // see it; the reader's own end signal makes the hand-back visible, so the
    // owner may free what the reader used.
    m_readerFinished.wait();
    m_thread.reset();
}

bool CSerialPort::ClosePort()
{
    StopReader();
    return true;
}

void CSerialPort::Shutdown()
{
    StopReader();
    std::lock_guard lock(m_portLock);
    m_pendingText.clear();
    // shrink_to_fit gives back the buffer's capacity, not just its contents.
    m_pendingText.shrink_to_fit();
}

// ---------------------------------------------------------------------------
// Reports

QString CSerialPort::ErrorCaption()
{
    return QStringLiteral("Application Error");
}

QString CSerialPort::ErrorText(std::string_view call, const QString& systemText, const QString& port)
{
    return QStringLiteral("WARNING:  %1 Failed with the following error: \n%2\nPort: %3\n")
        .arg(QString::fromUtf8(call.data(), static_cast<qsizetype>(call.size())), systemText, port);
}

void CSerialPort::ReportError(std::string_view call, const QString& systemText)
{
    // With no reporter set, failures are dropped without a notice.
    if (m_reporter)
        m_reporter(ErrorCaption(), ErrorText(call, systemText, QString::fromStdString(PortName())));
}

void CSerialPort::PostGiveUp()
{
    // One notice: the reader does nothing more until it is shut down.
    if (m_bStop.exchange(true))
        return;
    // The sent mark goes, so the engine no longer holds the head as on the wire.
    ClearSentMark();
    PostMessage(m_pOwner.load(), WM_LINK_FAILED, 0, kSerialGiveUpCode);
}

void CSerialPort::WriteToPort(std::string_view text)
{
    {
        std::lock_guard lock(m_portLock);
        const auto room = static_cast<std::size_t>(m_nWriteBufferSize.load());
        // Text longer than the write-buffer size is cut to it, so a size of 0 sends nothing; each
        // call replaces any text not yet written.
        m_pendingText.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), room)));
    }
    Kick(kEventWrite);
}

void CSerialPort::Kick(SerialEvent event)
{
    m_events.Set(event);
}

bool CSerialPort::WaitReplyComplete(milliseconds timeout)
{
    // Any result other than index 0 is a time-out; the event is reset only on success, so the next
    // call waits for the next reply.
    if (m_replyComplete.WaitAny(timeout) != 0)
        return false;
    m_replyComplete.Reset(0);
    return true;
}

// ---------------------------------------------------------------------------
// The reader thread

void CSerialPort::ReaderMain(std::promise<OpenResult> opened, SerialLineSettings line)
{
    QSerialPort port;
    OpenResult result = Configure(port, line);
    const bool ok = result.opened;
    opened.set_value(std::move(result));
    // On a failed open the reader ends without waiting for the shutdown; OpenPort joins it.
    if (!ok)
        return;
    // Nothing runs before StartReadThread.
    if (m_events.WaitAnyOf(Bit(kEventShutdown) | Bit(kEventRunGate), kForever) == kEventShutdown)
        return;
    m_bThreadAlive = true;
    m_nIdleReads = 0;
    // Purges whatever arrived between the open and the start.
    port.clear();
    for (;;) {
        if (m_bStop.load()) {
            // Given up: the owner closes the port.
            m_events.WaitAnyOf(Bit(kEventShutdown), kForever);
            break;
        }
        if (!OnePass(port))
            break;
        // After each pass the reader waits at the gate again; ReplyDone closes it, so after a
        // reply the reader sleeps until it is resumed.
        if (m_events.WaitAnyOf(Bit(kEventShutdown) | Bit(kEventRunGate), kForever) == kEventShutdown)
            break;
    }
    m_bThreadAlive = false;
    // The sent mark is cleared so the engine does not wait for an answer from a closed port.
    ClearSentMark();
    port.close();
}

CSerialPort::HeadState CSerialPort::Head() const
{
    HeadState state;
    std::lock_guard held(g_csLink);
    // An answer stays due when the window drops its packet meanwhile: it is
    // still read, so its transaction ends even with nothing queued.
    state.awaited = g_commFlags[kReplyAwaited] != 0;
    const CSendData* head = m_engine.GetHeadSendData();
    if (!head)
        return state;
    state.present = true;
    // An update run gets its own reply wait, ahead of the last-of-sequence wait.
    if (g_bUpdateRunning.load() != 0)
        state.replyWait = m_timings.serialUpdateReplyWait;
    else if (head->IsLastOfRead() || head->IsLastOfWrite())
        state.replyWait = m_timings.serialLastReplyWait;
    else
        state.replyWait = m_timings.serialReplyWait;
    return state;
}

bool CSerialPort::OnePass(QSerialPort& port)
{
    const HeadState head = Head();
    // With no head the wait has no deadline, so an idle reader sleeps until an event; the port
    // itself is watched only while an answer is due.
    switch (Wait(port, head.present ? head.replyWait : kForever, head.awaited)) {
    case WaitResult::Shutdown: return false;
    case WaitResult::Write: OnWriteRequest(port); break;
    case WaitResult::Comm:
        // Bytes arriving when no answer is due stay in the port; WriteBytes purges them before the
        // next send.
        if (head.awaited) {
            ReadBytes(port);
            // The pause lets more of the reply arrive before the next pass.
            Pause(m_timings.serialReadPause);
        }
        break;
    case WaitResult::TimedOut: OnTimeout(port, head); break;
    case WaitResult::PortFailed: PostGiveUp(); break;
    }
    return true;
}

CSerialPort::WaitResult CSerialPort::Wait(QSerialPort& port, milliseconds timeout, bool watchPort)
{
    constexpr unsigned mask = Bit(kEventShutdown) | Bit(kEventWrite) | Bit(kEventComm);
    const auto event = [](int index) {
        return index == kEventShutdown ? WaitResult::Shutdown
             : index == kEventWrite    ? WaitResult::Write
                                       : WaitResult::Comm;
    };
    if (!watchPort) {
        const int index = m_events.WaitAnyOf(mask, timeout);
        // kEventComm is manual-reset and would otherwise end every later wait at once; the write
        // event is left for OnWriteRequest and WritePacket to reset.
        if (index == kEventComm)
            m_events.Reset(kEventComm);
        return index == LinkEvents::kWaitTimeout ? WaitResult::TimedOut : event(index);
    }
    // The port and the events cannot be waited for together: the port is
    // watched in slices, the events looked at between them.
    const auto deadline = timeout == kForever ? Clock::time_point::max() : Clock::now() + timeout;
    for (;;) {
        // A zero timeout only polls the events.
        const int index = m_events.WaitAnyOf(mask, milliseconds::zero());
        if (index != LinkEvents::kWaitTimeout) {
            if (index == kEventComm)
                m_events.Reset(kEventComm);
            return event(index);
        }
        // Bytes already buffered count without waiting.
        if (port.bytesAvailable() > 0)
            return WaitResult::Comm;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left <= milliseconds::zero())
            return WaitResult::TimedOut;
        // Each slice is at most stopSlice and at least 1 ms, so an event set during a slice is
        // seen at its end. With 120 ms left and a stopSlice of 50 ms, the port is watched for 50,
        // 50 and 20 ms, with the events checked in between.
        const auto slice = std::clamp(left, milliseconds{1}, std::max(m_timings.stopSlice, milliseconds{1}));
        if (port.waitForReadyRead(static_cast<int>(slice.count())))
            return WaitResult::Comm;
        // A time-out of waitForReadyRead leaves TimeoutError, which is not a failure.
        if (port.error() != QSerialPort::NoError && port.error() != QSerialPort::TimeoutError)
            return WaitResult::PortFailed;
    }
}

void CSerialPort::OnWriteRequest(QSerialPort& port)
{
    // Reset first, so a kick that arrives during the write is not lost.
    m_events.Reset(kEventWrite);
    std::vector<std::uint8_t> text;
    {
        std::lock_guard lock(m_portLock);
        text.swap(m_pendingText);
    }
    // Pending text goes out in place of the packet, and no answer is marked due for it.
    if (!text.empty()) {
        if (!WriteBytes(port, text))
            PostGiveUp();
        return;
    }
    {
        // A kick for a packet that was never sent makes it the first attempt.
        std::lock_guard held(g_csLink);
        CSendData* head = m_engine.GetHeadSendData();
        if (!head)
            return;
        if (head->GetRetry() == 0)
            head->SetRetry(1);
    }
    WritePacket(port);
}

void CSerialPort::OnTimeout(QSerialPort& port, const HeadState& head)
{
    if (!head.present)
        return;
    // A head that was never sent goes out on a time-out, which covers a missed kick; a head that
    // is not awaited but already has a retry count is left alone.
    if (!head.awaited) {
        bool send = false;
        {
            std::lock_guard held(g_csLink);
            CSendData* packet = m_engine.GetHeadSendData();
            if (packet != nullptr && packet->GetRetry() == 0) {
                packet->SetRetry(1);
                send = true;
            }
        }
        if (send)
            WritePacket(port);
        return;
    }
    // Silence: the second attempt sends again from a fresh receiver, the
    // third only looks once more, then the link is given up.
    enum class Next { GiveUp, Resend, LookAgain } next = Next::GiveUp;
    {
        std::lock_guard held(g_csLink);
        CSendData* packet = m_engine.GetHeadSendData();
        if (!packet)
            return;
        // After the first send retry is 1. The first silence makes it 2 and resends from a reset
        // receiver; the second makes it 3 and only reads again; the third finds 3, not below
        // kMaxSilentAttempts, and gives up.
        const int attempts = packet->GetRetry();
        if (attempts < kMaxSilentAttempts) {
            packet->SetRetry(attempts + 1);
            next = attempts + 1 == 2 ? Next::Resend : Next::LookAgain;
            if (next == Next::Resend)
                m_engine.ResetReceiver();
        }
    }
    switch (next) {
    case Next::GiveUp: PostGiveUp(); break;
    case Next::Resend: WritePacket(port); break;
    case Next::LookAgain:
        // Pause returns false on shutdown, and then nothing is read.
        if (Pause(m_timings.serialRetryReadPause))
            ReadBytes(port);
        break;
    }
}

bool CSerialPort::WriteBytes(QSerialPort& port, const std::vector<std::uint8_t>& bytes)
{
    // Clearing drops unread input, so stale bytes are not taken for the answer.
    port.clear();
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    if (port.write(data, static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return false;
    // Each wait for the bytes to leave is bounded by serialPortTimeout; a stalled port fails the
    // write.
    while (port.bytesToWrite() > 0) {
        if (!port.waitForBytesWritten(static_cast<int>(m_timings.serialPortTimeout.count())))
            return false;
    }
    return true;
}

void CSerialPort::WritePacket(QSerialPort& port)
{
    m_events.Reset(kEventWrite);
    std::vector<std::uint8_t> frame;
    int kind = 0;
    {
        std::lock_guard held(g_csLink);
        const CSendData* head = m_engine.GetHeadSendData();
        if (!head)
            return;
        const auto bytes = head->GetData();
        // The frame is copied under the lock so the write itself runs without it.
        frame.assign(bytes.begin(), bytes.end());
        kind = head->GetKind();
        m_engine.RewindHead();
        // The answer is read with the lock let go; it answers this packet,
        // whatever the window queues meanwhile.
        m_engine.MarkHeadSent();
    }
    if (!WriteBytes(port, frame)) {
        PostGiveUp();
        return;
    }
    {
        // Due even if the window dropped the packet while it went out.
        std::lock_guard held(g_csLink);
        // Set only after the whole frame left; a failed write gives up without marking an answer
        // due.
        g_commFlags[kReplyAwaited] = 1;
    }
    m_nIdleReads = 0;
    // An apply step gets its own, separate pause after the write.
    Pause(kind == HEXApply ? m_timings.serialApplyPause : m_timings.serialWritePause);
}

void CSerialPort::ReadBytes(QSerialPort& port)
{
    for (;;) {
        if (port.bytesAvailable() == 0)
            port.waitForReadyRead(0); // takes in what the system holds
        if (port.bytesAvailable() == 0) {
            bool hasPacket = false;
            {
                std::lock_guard held(g_csLink);
                hasPacket = m_engine.GetHeadSendData() != nullptr;
            }
            // With kIdleReadLimit 50, the 50th read that finds nothing while a packet is queued
            // asks for a resend; the count carries over from pass to pass and every send resets
            // it.
            if (hasPacket && ++m_nIdleReads >= kIdleReadLimit) {
                m_nIdleReads = 0;
                AskForResend();
            }
            return;
        }
        char byte = 0;
        // One byte at a time, so each byte reaches the engine under the lock.
        if (port.read(&byte, 1) != 1) {
            PostGiveUp();
            return;
        }

        bool handled = false;
        bool completed = false;
        bool broken = false;
        {
            std::lock_guard held(g_csLink);
            // The head is taken before the byte is handled; comparing it afterwards shows whether
            // the same packet is still at the head.
            const CSendData* head = m_engine.GetHeadSendData();
            handled = m_engine.OnSerialByte(static_cast<std::uint8_t>(byte));
            // Taken here for every frame: a reply that removed no packet
            // (one answering a packet the window dropped) leaves it set, and
            // the next reply's first byte must not pass for a whole frame.
            completed = std::exchange(g_commFlags[kFrameCompleted], std::uint8_t{0}) != 0;
            if (!handled && completed) {
                // A frame that failed its checks, or a request for the packet again.
                broken = g_bRxError.exchange(0) != 0
                    || (head != nullptr && head == m_engine.GetHeadSendData() && head->IsResend());
                if (broken)
                    m_engine.ResetReceiver();
            }
        }
        // A complete frame that was not handled and is not broken, such as a reply to a dropped
        // packet, still ends the wait.
        if (handled || (completed && !broken)) {
            ReplyDone();
            return;
        }
        if (broken) {
            AskForResend();
            return;
        }
    }
}

void CSerialPort::AskForResend()
{
    bool again = false;
    {
        std::lock_guard held(g_csLink);
        CSendData* head = m_engine.GetHeadSendData();
        if (!head)
            return;
        // The silence path uses the same retry count, so attempts spent on silence leave fewer
        // here; a head already at 4 makes the link give up.
        if (head->GetRetry() < kMaxResendAttempts) {
            head->SetRetry(head->GetRetry() + 1);
            head->SetResend(false);
            again = true;
        }
    }
    if (again)
        m_events.Set(kEventWrite);
    else
        PostGiveUp();
}

void CSerialPort::ReplyDone()
{
    {
        std::lock_guard held(g_csLink);
        g_commFlags[kReplyAwaited] = 0;
        m_engine.ClearSentMark();
    }
    // The closed gate parks the reader after this pass until ResumeReadThread.
    m_events.Reset(kEventRunGate);
    m_replyComplete.Set(0);
}

void CSerialPort::ClearSentMark()
{
    std::lock_guard held(g_csLink);
    m_engine.ClearSentMark();
}

bool CSerialPort::Pause(milliseconds duration)
{
    // Waiting on the shutdown bit alone means write kicks do not cut a pause short.
    return m_events.WaitAnyOf(Bit(kEventShutdown), duration) != kEventShutdown;
}
