// The serial transport over a pseudo-terminal pair: the program opens the
// terminal side as its port, a small bridge on the other side hands every
// byte to the simulated device and writes its answers back.
#include "EngineTestSupport.h"
#include "LinkTestSupport.h"

#include "link/FrameBuilders.h"
#include "link/LinkControl.h"
#include "link/LinkLock.h"
#include "link/LinkState.h"
#include "link/SerialPort.h"
#include "link/SerialPortInfo.h"
#include "sim/SimDevice.h"
#include "sim/FakeHidPort.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using enginetest::Bytes;
using enginetest::Notice;

// The device side of a pseudo-terminal pair.
class PtyBridge {
public:
    explicit PtyBridge(SimDevice& device) : m_device(device)
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        m_slavePath = ::ptsname(m_master);
        // Held open so the pair never hangs up between two opens of the
        // port, and raw so nothing is echoed before the port sets its mode.
        m_slaveHold = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY);
        termios raw{};
        if (m_slaveHold >= 0 && ::tcgetattr(m_slaveHold, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(m_slaveHold, TCSANOW, &raw);
        }
        m_thread = std::thread([this] { Run(); });
    }

    ~PtyBridge()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_slaveHold >= 0)
            ::close(m_slaveHold);
        if (m_master >= 0)
            ::close(m_master);
    }

    PtyBridge(const PtyBridge&) = delete;
    PtyBridge& operator=(const PtyBridge&) = delete;

    bool Ready() const { return m_thread.joinable(); }
    const std::string& PortPath() const { return m_slavePath; }

    Bytes Received() const
    {
        std::lock_guard lock(m_lock);
        return m_received;
    }

private:
    void Run()
    {
        std::array<std::uint8_t, 256> buffer{};
        while (!m_stop.load()) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0 || (p.revents & POLLIN) == 0) {
                if (p.revents != 0)
                    std::this_thread::sleep_for(1ms); // hung up between two opens
                continue;
            }
            const ssize_t n = ::read(m_master, buffer.data(), buffer.size());
            if (n <= 0)
                continue;
            const auto bytes = std::span<const std::uint8_t>(buffer).first(static_cast<std::size_t>(n));
            {
                std::lock_guard lock(m_lock);
                m_received.insert(m_received.end(), bytes.begin(), bytes.end());
            }
            for (const SimChunk& chunk : m_device.Receive(bytes)) {
                std::this_thread::sleep_for(chunk.delay);
                while (!m_device.IsReleased(chunk.holdTicket) && !m_stop.load())
                    std::this_thread::sleep_for(1ms);
                if (!chunk.bytes.empty() && ::write(m_master, chunk.bytes.data(), chunk.bytes.size()) < 0)
                    ADD_FAILURE() << "the bridge could not answer";
            }
        }
    }

    SimDevice& m_device;
    int m_master = -1;
    int m_slaveHold = -1;
    std::string m_slavePath;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    Bytes m_received;
};

// Quick answer waits, for a device that stays silent: its silence is given
// up on soon.
LinkTimings SerialTimings()
{
    LinkTimings t = linktest::FastTimings();
    t.serialReplyWait = 150ms;
    t.serialLastReplyWait = 150ms;
    t.serialUpdateReplyWait = 150ms;
    t.serialApplyPause = 1ms;
    t.serialWritePause = 1ms;
    t.serialReadPause = 0ms;
    t.serialRetryReadPause = 1ms;
    // A write to the terminal pair never blocks for long; on a busy machine
    // it may still take a while to be scheduled.
    t.serialPortTimeout = 10000ms;
    return t;
}

// For a device that answers every packet: an answer is waited for however
// late, so no wait runs out and turns an answer into a silence. (A packet
// that is never kicked waits this long before it goes out.)
LinkTimings PatientSerialTimings()
{
    LinkTimings t = SerialTimings();
    t.serialReplyWait = linktest::kPatientWait;
    t.serialLastReplyWait = linktest::kPatientWait;
    return t;
}

// How long a test waits for what must come; it only keeps a broken test
// from hanging.
constexpr auto kPatience = 60000ms;

class SerialPortTest : public enginetest::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_nLinkType = LINK_SERIAL;
        ASSERT_TRUE(bridge.Ready()) << "no pseudo-terminal";
        port.SetErrorReporter([this](const QString& caption, const QString& text) {
            reports.push_back(caption + QLatin1Char('|') + text);
        });
    }

    void TearDown() override
    {
        port.ClosePort();
        EngineFixture::TearDown();
    }

    bool Open() { return Open(port); }
    bool Open(CSerialPort& serial)
    {
        return serial.OpenPort(&window, bridge.PortPath(), 57600, 'N', 8, 1,
                               CSerialPort::kEvRxChar | CSerialPort::kEvCts, 512);
    }

    void Queue(int channel, int slot)
    {
        std::lock_guard held(g_csLink);
        engine.AddSendData(BuildSliceWrite(BLOCK_OUTPUT, channel, slot));
    }

    int Queued()
    {
        std::lock_guard held(g_csLink);
        return engine.GetSendCount();
    }

    int FramesReceived() const { return device.ReceivedCount(); }

    // Collects the notices until `done` holds (bounded).
    bool CollectUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 60000ms)
    {
        return linktest::WaitUntil([&] {
            for (const Notice& n : window.Take())
                notices.push_back(n);
            return done();
        }, bound);
    }

    int LinkFailures() const
    {
        int n = 0;
        for (const Notice& notice : notices) {
            EXPECT_EQ(notice, (Notice{WM_LINK_FAILED, 0, kSerialGiveUpCode}));
            n += notice.msg == WM_LINK_FAILED ? 1 : 0;
        }
        return n;
    }

    SimDevice device;
    PtyBridge bridge{device};
    CSerialPort port{engine, PatientSerialTimings()};
    std::vector<QString> reports;
    std::vector<Notice> notices;
};

TEST_F(SerialPortTest, AWriteIsAcknowledgedAndTheQueueAdvances)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(port.GetLineSettings().baud, 57600);
    EXPECT_EQ(port.GetEventMask(), 9u);
    EXPECT_EQ(port.GetWriteBufferSize(), 512);
    EXPECT_EQ(g_hSerialEvents.load() != nullptr, true);

    Queue(2, 5);
    Queue(6, 1);
    ASSERT_TRUE(port.StartReadThread());
    port.Kick(CSerialPort::kEventWrite);
    ASSERT_TRUE(port.WaitReplyComplete(kPatience));
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(FramesReceived(), 1);

    // Held at the run gate until the link code lets it go on; the next head
    // then goes out when it is kicked (or when its wait runs out unsent, as
    // APacketNeverKickedGoesOutWhenItsWaitRunsOut shows).
    port.ResumeReadThread();
    port.Kick(CSerialPort::kEventWrite);
    ASSERT_TRUE(port.WaitReplyComplete(kPatience));
    EXPECT_EQ(Queued(), 0);

    const auto frames = device.ReceivedFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].channel, 2);
    EXPECT_EQ(frames[1].channel, 6);
    EXPECT_EQ(device.BadFramesReceived(), 0);
    EXPECT_EQ(LinkFailures(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SerialPortTest, BrokenAnswersAreAskedForAgainUpToFourAttempts)
{
    struct Case {
        SimFault fault;
        int count;         // broken answers the device gives
        int sends;         // frames the device then receives
        bool acknowledged; // the packet left the queue
    };
    const Case cases[] = {
        {SimFault::BadChecksum, 1, 2, true},
        {SimFault::BadChecksum, -1, 4, false},
        {SimFault::BadEndByte, -1, 4, false},
        {SimFault::Resend, 3, 4, true},
        {SimFault::Resend, -1, 4, false},
    };
    // The device answers every time, only brokenly: the fixture's patient
    // port never takes a slow answer for a silence, which it counts apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        SCOPED_TRACE(c.count);
        device.ClearFaults();
        device.ClearRecord();
        notices.clear();
        {
            std::lock_guard held(g_csLink);
            engine.ClearSendQueue();
        }
        device.InjectFault(c.fault, c.count);
        ASSERT_TRUE(Open());
        Queue(1, 3);
        port.StartReadThread();
        port.Kick(CSerialPort::kEventWrite);
        if (c.acknowledged) {
            ASSERT_TRUE(port.WaitReplyComplete(kPatience));
            EXPECT_EQ(Queued(), 0);
            EXPECT_TRUE(CollectUntil([] { return true; }));
            EXPECT_EQ(LinkFailures(), 0);
        } else {
            ASSERT_TRUE(CollectUntil([&] { return LinkFailures() > 0; }));
            EXPECT_TRUE(port.GaveUp());
        }
        EXPECT_EQ(FramesReceived(), c.sends);
        port.ClosePort();
        EXPECT_TRUE(CollectUntil([] { return true; }));
        EXPECT_EQ(LinkFailures(), c.acknowledged ? 0 : 1);
    }
}

TEST_F(SerialPortTest, SilenceIsGivenUpAtTheThirdAttemptWithOneNotice)
{
    device.InjectFault(SimFault::NoAnswer, -1);
    CSerialPort quick{engine, SerialTimings()};
    ASSERT_TRUE(Open(quick));
    Queue(4, 2);
    quick.StartReadThread();
    quick.Kick(CSerialPort::kEventWrite);
    ASSERT_TRUE(CollectUntil([&] { return LinkFailures() > 0; }));
    // The first send and one resend with a fresh receiver; the third
    // attempt only looks again. (The bridge may hand the resend to the
    // device a moment after the notice.)
    ASSERT_TRUE(linktest::WaitUntil([&] { return FramesReceived() >= 2; }));
    EXPECT_EQ(FramesReceived(), 2);
    {
        std::lock_guard held(g_csLink);
        ASSERT_NE(engine.GetHeadSendData(), nullptr);
        EXPECT_EQ(engine.GetHeadSendData()->GetRetry(), CSerialPort::kMaxSilentAttempts);
    }
    // Given up: nothing more goes out and no second notice comes.
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(CollectUntil([] { return true; }));
    EXPECT_EQ(LinkFailures(), 1);
    EXPECT_EQ(FramesReceived(), 2);
}

TEST_F(SerialPortTest, APacketNeverKickedGoesOutWhenItsWaitRunsOut)
{
    ASSERT_TRUE(Open());
    Queue(3, 0);
    port.StartReadThread();
    ASSERT_TRUE(port.WaitReplyComplete(kPatience));
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(FramesReceived(), 1);
}

TEST_F(SerialPortTest, ALateAcknowledgementLeavesThePacketQueuedMeanwhile)
{
    // The reader lets the link lock go between sending a packet and reading
    // its answer, so the window may empty the queue and queue another packet
    // meanwhile. The device holds its answer until the window has done so;
    // the answer waits are far longer than that, so nothing is sent again
    // while it is awaited.
    ASSERT_TRUE(Open());
    constexpr int kDropped = 2;
    constexpr int kQueuedMeanwhile = 6;
    device.InjectFault(SimFault::Hold, 1, SimMatch{CMD_WRITE, BLOCK_OUTPUT, kDropped});

    Queue(kDropped, 5);
    port.StartReadThread();
    port.Kick(CSerialPort::kEventWrite);
    ASSERT_TRUE(linktest::WaitUntil([&] { return device.HeldReplies() == 1; }));
    {
        std::lock_guard held(g_csLink);
        engine.ClearSendQueue();
    }
    Queue(kQueuedMeanwhile, 1);
    device.ReleaseHeld();

    // The late answer ends the dropped packet's transaction and nothing else.
    ASSERT_TRUE(port.WaitReplyComplete(kPatience));
    EXPECT_EQ(Queued(), 1);

    // The packet queued meanwhile goes out and is acknowledged itself.
    port.ResumeReadThread();
    port.Kick(CSerialPort::kEventWrite);
    ASSERT_TRUE(port.WaitReplyComplete(kPatience));
    EXPECT_EQ(Queued(), 0);
    const auto frames = device.ReceivedFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].channel, kDropped);
    EXPECT_EQ(frames[1].channel, kQueuedMeanwhile);
    EXPECT_TRUE(CollectUntil([] { return true; }));
    EXPECT_EQ(LinkFailures(), 0);
}

TEST_F(SerialPortTest, TheAnswerToADroppedPacketIsStillReadWithNothingQueued)
{
    // The window empties the queue while the answer is due; the reader looks
    // at the queue again (a write kick with nothing to write) and must still
    // read the answer when it comes.
    ASSERT_TRUE(Open());
    device.InjectFault(SimFault::Hold, 1, SimMatch{CMD_WRITE, BLOCK_OUTPUT, 3});
    Queue(3, 2);
    port.StartReadThread();
    port.Kick(CSerialPort::kEventWrite);
    ASSERT_TRUE(linktest::WaitUntil([&] { return device.HeldReplies() == 1; }));
    {
        std::lock_guard held(g_csLink);
        engine.ClearSendQueue();
    }
    port.Kick(CSerialPort::kEventWrite);
    device.ReleaseHeld();

    ASSERT_TRUE(port.WaitReplyComplete(kPatience));
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(FramesReceived(), 1);
    EXPECT_TRUE(CollectUntil([] { return true; }));
    EXPECT_EQ(LinkFailures(), 0);
}

TEST_F(SerialPortTest, AMissingPortIsReportedAndRefused)
{
    const std::string missing = "/dev/vxt281-no-such-port";
    EXPECT_FALSE(port.OpenPort(&window, missing, 57600, 'N', 8, 1, 9, 512));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(g_hSerialEvents.load(), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Application Error|WARNING:  OpenPort() Failed with the following error: \n")))
        << reports[0].toStdString();
    EXPECT_TRUE(reports[0].endsWith(QStringLiteral("\nPort: /dev/vxt281-no-such-port\n"))) << reports[0].toStdString();
}

TEST_F(SerialPortTest, LineSettingsThePortCannotTakeAreReportedButTheAPortStaysOpen)
{
    EXPECT_TRUE(port.OpenPort(&window, bridge.PortPath(), 57600, 'X', 8, 1, 9, 512));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("BuildCommDCB() Failed"))) << reports[0].toStdString();
}

TEST_F(SerialPortTest, CloseJoinsTheReaderAndFreesThePort)
{
    ASSERT_TRUE(Open());
    port.StartReadThread();
    ASSERT_TRUE(linktest::WaitUntil([&] { return port.IsThreadAlive(); }));
    // Waiting with nothing to send: the close still ends it at once.
    EXPECT_TRUE(port.ClosePort());
    EXPECT_FALSE(port.IsThreadAlive());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(g_hSerialEvents.load(), nullptr);
    // The port was let go: it opens again.
    ASSERT_TRUE(Open());
    port.Shutdown();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(reports.empty());
}

TEST_F(SerialPortTest, WriteToPortSendsTheTextAsItIs)
{
    ASSERT_TRUE(Open());
    port.StartReadThread();
    port.WriteToPort("AT\r\n");
    ASSERT_TRUE(linktest::WaitUntil([&] { return bridge.Received().size() >= 4; }));
    EXPECT_EQ(bridge.Received(), (Bytes{'A', 'T', '\r', '\n'}));
}

TEST_F(SerialPortTest, TheViewsSerialLinkOpensAtTheDevicesSettingsAndClosesTheLink)
{
    fakehid::FakeHidPort hid;
    linktest::FakeProbe probe;
    QTemporaryDir claims;
    LinkControl link(engine, hid, probe, PatientSerialTimings(), claims.filePath(QStringLiteral("claims")));
    link.SetView(&window);
    int closedResets = 0;
    int marksCleared = 0;
    LinkViewHooks hooks;
    hooks.linkClosed = [&] { ++closedResets; };
    hooks.resetChangeMarks = [&] { ++marksCleared; };
    link.SetHooks(hooks);
    link.Serial().SetErrorReporter([this](const QString& caption, const QString& text) {
        reports.push_back(caption + QLatin1Char('|') + text);
    });

    g_serialPortName = "/dev/vxt281-no-such-port";
    EXPECT_FALSE(link.OpenSerialLink());
    EXPECT_FALSE(link.IsLinkOpen());
    EXPECT_EQ(reports.size(), 1u);

    g_serialPortName = bridge.PortPath();
    ASSERT_TRUE(link.OpenSerialLink());
    EXPECT_TRUE(link.IsLinkOpen());
    const SerialLineSettings line = link.Serial().GetLineSettings();
    EXPECT_EQ(line.baud, 57600);
    EXPECT_EQ(line.parity, 'N');
    EXPECT_EQ(line.dataBits, 8);
    EXPECT_EQ(line.stopBits, 1);
    EXPECT_EQ(link.Serial().GetEventMask(), 9u);
    EXPECT_EQ(link.Serial().GetWriteBufferSize(), 512);
    ASSERT_TRUE(linktest::WaitUntil([&] { return link.Serial().IsThreadAlive(); }));

    // The link works: a queued write is acknowledged.
    Queue(5, 4);
    link.Serial().Kick(CSerialPort::kEventWrite);
    ASSERT_TRUE(link.Serial().WaitReplyComplete(kPatience));
    EXPECT_EQ(Queued(), 0);

    g_bDeviceOnline = 1;
    g_bTransferBusy = 1;
    EXPECT_TRUE(link.CloseSerialLink());
    EXPECT_FALSE(link.IsLinkOpen());
    EXPECT_FALSE(link.Serial().IsOpen());
    EXPECT_EQ(g_bDeviceOnline.load(), 0);
    EXPECT_EQ(g_bTransferBusy.load(), 0);
    EXPECT_EQ(closedResets, 1);
    EXPECT_EQ(marksCleared, 1);
}

TEST(SerialPortInfo, NamesAreCompletedAndDescriptionsLoseThePortSuffix)
{
    struct Case {
        CSerialPortInfo in;
        std::string friendly;
        std::string description;
    };
    const Case cases[] = {
        {{"/dev/ttyS0", "ttyS0", "", false, ""}, "ttyS0", "ttyS0"},
        {{"/dev/ttyUSB0", "ttyUSB0", "USB Serial Port (COM3)", true, ""}, "USB Serial Port (COM3)", "USB Serial Port"},
        {{"p", "COM4", "F", false, "Prolific (x) (COM4)"}, "F", "Prolific"},
        {{"p", "COM5", "F", false, "Ends with (COM5) here"}, "F", "Ends with (COM5) here"},
        {{"p", "COM6", "F", false, "NoSpace(COM6)"}, "F", "NoSpace(COM6)"},
        {{"p", "COM7", "", false, "Modem"}, "COM7", "Modem"},
    };
    for (const Case& c : cases) {
        CSerialPortInfo info = c.in;
        CompletePortNames(info);
        EXPECT_EQ(info.strFriendlyName, c.friendly) << c.in.strPortName;
        EXPECT_EQ(info.strPortDesc, c.description) << c.in.strPortName;
        EXPECT_EQ(info.strPortName, c.in.strPortName);
        EXPECT_EQ(info.strDevPath, c.in.strDevPath);
    }
}

TEST(SerialPortInfo, EveryListedPortHasANameAndTheOpenTestOnlyDrops)
{
    std::vector<CSerialPortInfo> all;
    std::vector<CSerialPortInfo> openable;
    EnumSerialPorts(all, false);
    EnumSerialPorts(openable, true);
    EXPECT_LE(openable.size(), all.size());
    for (const CSerialPortInfo& info : all) {
        EXPECT_FALSE(info.strPortName.empty());
        EXPECT_FALSE(info.strFriendlyName.empty());
        EXPECT_FALSE(info.strPortDesc.empty());
    }
}

} // namespace
