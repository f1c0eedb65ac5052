#pragma once
// The serial transport: the same frames as USB and TCP over a COM port.
//
// The port lives on its reader thread (a QSerialPort belongs to the thread
// that made it, and the reader uses its blocking waits), from OpenPort to
// ClosePort. The packet it puts on the wire is the engine's head packet,
// marked as sent (the engine's sent mark) until its reply is done, the link
// is given up or the port closes: the reply is read with the link lock let
// go, and the window may empty and refill the queue meanwhile, so a late
// reply answers that packet and nothing queued since. The reader keeps to a
// small protocol with whoever queues packets:
//
//   - a producer queues a packet and kicks the write request; the reader
//     sends the head and waits for its answer (a time-out sends a head that
//     was never sent, so a missed kick only costs a wait);
//   - every received byte goes to the engine; a handled reply closes the
//     run gate and sets the reply-complete event, and the reader waits at
//     the gate until ResumeReadThread (or the shutdown);
//   - silence is answered by a resend with the receiver reset at the second
//     attempt and a give-up at the third; a frame that failed its checks,
//     or that the device asked for again, is sent again up to four attempts
//     in all; every give-up is one WM_LINK_FAILED (lParam 3) to the owner.
//
// With nothing to send the reader waits for a write request or the shutdown;
// it never spins. Every access to the queue and the receiver takes the link
// lock, and no pause holds it.
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "link/KTVCommand.h"
#include "link/LinkTimings.h"
#include "platform/LinkEvents.h"

class QObject;
class QSerialPort;
class QThread;

// The reader's four manual-reset events of the open port (null while no
// port is open), in the order shutdown, write request, comm event, run gate.
extern std::atomic<LinkEvents*> g_hSerialEvents;

// lParam of the WM_LINK_FAILED a serial give-up posts.
inline constexpr std::intptr_t kSerialGiveUpCode = 3;

// Line settings of an open port.
struct SerialLineSettings {
    int baud = 0;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
};

class CSerialPort {
public:
    enum SerialEvent : std::size_t {
        kEventShutdown = 0,
        kEventWrite = 1,
        kEventComm = 2,
        kEventRunGate = 3,
        kSerialEventCount = 4,
    };
    // Event-mask bits: a received character, a change of CTS, of DSR.
    static constexpr unsigned kEvRxChar = 0x0001;
    static constexpr unsigned kEvCts = 0x0008;
    static constexpr unsigned kEvDsr = 0x0010;
    // How many attempts a packet gets when the device sends broken frames
    // or asks for it again, and when it stays silent.
    static constexpr int kMaxResendAttempts = 4;
    static constexpr int kMaxSilentAttempts = 3;
    // Reads that find nothing before the packet is sent again.
    static constexpr int kIdleReadLimit = 50;

    // Shows a port set-up failure to the user (the view: a message box).
    using ErrorReporter = std::function<void(const QString& caption, const QString& text)>;

    explicit CSerialPort(CKTVCommand& engine, const LinkTimings& timings = {});
    // Closes a port that is still open.
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    void SetErrorReporter(ErrorReporter reporter) { m_reporter = std::move(reporter); }

    // Stops a running reader, then opens `port` (a name such as "ttyUSB0" or
    // "COM3", or a device path) exclusively with the line settings, a
    // receive queue of the write-buffer size and RTS on, and purges it. Its
    // reader thread is made here and waits until StartReadThread. Failing
    // set-up calls are reported by name; false when the port does not open.
    bool OpenPort(QObject* owner, const std::string& port, int baud, char parity, int dataBits, int stopBits,
                  unsigned eventMask, int writeBufferSize);
    bool StartReadThread();
    bool ResumeReadThread();
    bool SuspendReadThread();
    // Ends and joins the reader, which closes the port. True.
    bool ClosePort();
    // The same, and the write buffer goes too.
    void Shutdown();

    // The caption and text of a failed port call, shown through the reporter.
    void ReportError(std::string_view call, const QString& systemText);
    // Gives the link up: the reader stops working and the owner hears
    // WM_LINK_FAILED (lParam 3).
    void PostGiveUp();

    // Sends a text as it is on the reader (no reply is awaited).
    void WriteToPort(std::string_view text);
    // Sets one of the reader's events.
    void Kick(SerialEvent event);

    // Waits until the reader has handled a reply (and clears the event).
    bool WaitReplyComplete(std::chrono::milliseconds timeout);

    bool IsOpen() const { return m_thread != nullptr; }
    bool IsThreadAlive() const { return m_bThreadAlive.load(); }
    bool GaveUp() const { return m_bStop.load(); }
    std::string PortName() const;
    SerialLineSettings GetLineSettings() const;
    unsigned GetEventMask() const { return m_nEventMask.load(); }
    int GetWriteBufferSize() const { return m_nWriteBufferSize.load(); }

    // The caption and text ReportError shows.
    static QString ErrorCaption();
    static QString ErrorText(std::string_view call, const QString& systemText, const QString& port);

private:
    enum class WaitResult { Shutdown, Write, Comm, TimedOut, PortFailed };
    struct SetupFailure {
        std::string call;
        QString text;
    };
    struct OpenResult {
        bool opened = false;
        std::vector<SetupFailure> failures;
    };
    // What the reader needs to know of the head packet.
    struct HeadState {
        bool present = false;
        bool awaited = false; // it went out and its answer is due
        std::chrono::milliseconds replyWait{0};
    };

    void ReaderMain(std::promise<OpenResult> opened, SerialLineSettings line);
    OpenResult Configure(QSerialPort& port, const SerialLineSettings& line) const;
    // One pass; false when the reader is to end.
    bool OnePass(QSerialPort& port);
    HeadState Head() const;
    WaitResult Wait(QSerialPort& port, std::chrono::milliseconds timeout, bool watchPort);
    void OnTimeout(QSerialPort& port, const HeadState& head);
    void OnWriteRequest(QSerialPort& port);
    void WritePacket(QSerialPort& port);
    bool WriteBytes(QSerialPort& port, const std::vector<std::uint8_t>& bytes);
    void ReadBytes(QSerialPort& port);
    // The head is sent again while it has attempts left, else the link is given up.
    void AskForResend();
    void ReplyDone();
    // No packet of this port is on the wire any more (given up, or closed).
    void ClearSentMark();
    // A pause that the shutdown ends early; false when it did.
    bool Pause(std::chrono::milliseconds duration);
    void StopReader();
    void JoinReader();

    CKTVCommand& m_engine;
    const LinkTimings m_timings;
    ErrorReporter m_reporter;
    LinkEvents m_events{kSerialEventCount};
    LinkEvents m_replyComplete{1};

    std::atomic<QObject*> m_pOwner{nullptr};
    mutable std::mutex m_portLock; // the settings and the text to write
    std::string m_portName;
    SerialLineSettings m_line;
    std::vector<std::uint8_t> m_pendingText;
    std::atomic<unsigned> m_nEventMask{0};
    std::atomic<int> m_nWriteBufferSize{0};

    // A QThread, not a plain thread: the port's notifiers need one.
    std::unique_ptr<QThread> m_thread;
    std::future<void> m_readerFinished;
    std::atomic<bool> m_bThreadAlive{false};
    std::atomic<bool> m_bStop{false};
    int m_nIdleReads = 0; // reader thread only
};
