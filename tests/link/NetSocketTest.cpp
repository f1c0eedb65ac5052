// The TCP client: the subnet rule, the reachability step and its thread,
// the connect rules, and sends and receives against the simulated device
// on 127.0.0.1.
#include "LinkTestSupport.h"

#include "link/FrameBuilders.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "link/UpdateState.h"
#include "platform/Settings.h"
#include "sim/SimDevice.h"
#include "sim/SimServer.h"

#include <set>
#include <sstream>

using namespace linktest;
using enginetest::Notice;

namespace {

// ---- subnet rule ----

struct SubnetCase {
    // Dotted IPv4 text of the local adapter; text that does not parse, as in the "not an address"
    // case, never matches.
    const char* adapter;
    const char* mask;
    const char* device;
    // Expected result of the three-argument static IsSameSubnet for this row.
    bool same;
};

// gtest calls this to print a failing parameter readably instead of dumping the struct's raw
// bytes.
void PrintTo(const SubnetCase& c, std::ostream* os)
{
    *os << c.adapter << " mask " << c.mask << " device " << c.device;
}

// Empty fixture that only binds SubnetCase as the parameter type for TEST_P.
class SubnetTest : public ::testing::TestWithParam<SubnetCase> {};

TEST_P(SubnetTest, ComparesWholeMaskOctetsOnly)
{
    const SubnetCase& c = GetParam();
    EXPECT_EQ(CNet_Socket::IsSameSubnet(c.adapter, c.mask, c.device), c.same)
        << c.adapter << " / " << c.mask << " vs " << c.device;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubnetTest,
    ::testing::Values(SubnetCase{"198.51.100.7", "255.255.255.0", "198.51.100.20", true},
                      SubnetCase{"198.51.100.7", "255.255.255.0", "198.51.101.20", false},
                      // 240 takes no part: only the first two octets count.
                      SubnetCase{"198.51.100.7", "255.255.240.0", "198.51.101.20", true},
                      SubnetCase{"198.51.100.7", "255.255.240.0", "198.52.100.7", false},
                      SubnetCase{"10.10.100.3", "255.0.0.0", "10.200.1.1", true},
                      SubnetCase{"10.10.100.3", "0.0.0.0", "10.10.100.3", false},
                      SubnetCase{"10.10.100.3", "255.255.255.255", "10.10.100.3", true},
                      SubnetCase{"not an address", "255.255.255.0", "10.10.100.254", false},
                      SubnetCase{"10.10.100.3", "255.255.255.0", "", false}));

// ---- reachability step ----

class NetSocketFixture : public LinkGlobalsFixture {
protected:
    // g_bUpdateDone is cleared because one test checks that a successful tick clears it. The
    // notify target sends the socket's notices to the fake window that Reachables counts.
    void SetUp() override
    {
        LinkGlobalsFixture::SetUp();
        g_bUpdateDone = 0;
        socket.SetNotifyTarget(&window);
    }

    // Take drains the window, so each call counts only the WM_DEVICE_REACHABLE notices posted
    // since the previous call or drain.
    int Reachables()
    {
        int n = 0;
        for (const Notice& notice : window.Take())
            n += notice.msg == WM_DEVICE_REACHABLE ? 1 : 0;
        return n;
    }

    FakeProbe probe;
    // The simulator's answers are waited for however late.
    LinkTimings timings = PatientTimings();
    // Declared after probe and timings so that both are constructed before the socket is given
    // them, because members initialise in declaration order.
    CNet_Socket socket{probe, timings};
    LinkStop running; // never requested: the timer runs
};

TEST_F(NetSocketFixture, FindsTheAdapterOnTheDeviceSubnetAnywhereInTheList)
{
    probe.SetAdapters({{"192.168.1.4", "255.255.255.0"}, {"127.0.0.1", "255.0.0.0"}});
    EXPECT_TRUE(socket.FindDeviceAdapter());
    EXPECT_TRUE(socket.IsSameSubnet());
    probe.SetAdapters({{"192.168.1.4", "255.255.255.0"}});
    EXPECT_FALSE(socket.FindDeviceAdapter());
    probe.SetAdapters({});
    EXPECT_FALSE(socket.FindDeviceAdapter());
}

// The first tick pings and sets the flag. The second sees the flag set and returns true without
// pinging, so exactly one ping and one notice result.
TEST_F(NetSocketFixture, DeviceThatAnswersIsReportedOnceAndNotPingedAgain)
{
    EXPECT_TRUE(socket.PingTick(running));
    EXPECT_EQ(socket.IsReachable(), 1);
    EXPECT_TRUE(socket.PingTick(running));
    EXPECT_EQ(probe.Pings(), 1); // a reachable device is not pinged again
    EXPECT_EQ(Reachables(), 1);
    EXPECT_EQ(probe.Pinged().front(), "127.0.0.1");
}

// A silent device is pinged on every tick; each tick returns false and posts nothing.
TEST_F(NetSocketFixture, SilentDeviceIsNotReported)
{
    probe.SetAnswers(false);
    EXPECT_FALSE(socket.PingTick(running));
    EXPECT_FALSE(socket.PingTick(running));
    EXPECT_EQ(socket.IsReachable(), 0);
    EXPECT_EQ(probe.Pings(), 2);
    EXPECT_EQ(Reachables(), 0);
}

// Trace: tick one pings (count 1) and reports. With the adapter gone, tick two clears the flag
// without pinging. With it restored, tick three pings (count 2) and reports again, and tick four
// skips the ping. One notice is counted because the earlier assertion drained the first.
TEST_F(NetSocketFixture, LostAdapterClearsReachabilityAndItsReturnIsReportedOnce)
{
    ASSERT_TRUE(socket.PingTick(running));
    ASSERT_EQ(Reachables(), 1);
    const std::vector<AdapterAddress> wifi{{"127.0.0.1", "255.0.0.0"}};
    probe.SetAdapters({});
    EXPECT_FALSE(socket.PingTick(running));
    EXPECT_EQ(socket.IsReachable(), 0);
    EXPECT_EQ(probe.Pings(), 1); // no adapter, no ping
    probe.SetAdapters(wifi);
    EXPECT_TRUE(socket.PingTick(running));
    EXPECT_TRUE(socket.PingTick(running));
    EXPECT_EQ(Reachables(), 1);
    EXPECT_EQ(probe.Pings(), 2);
}

// A stop request makes a tick return false before it pings.
TEST_F(NetSocketFixture, StoppedTickDoesNothing)
{
    LinkStop stopped;
    stopped.Request();
    EXPECT_FALSE(socket.PingTick(stopped));
    EXPECT_EQ(probe.Pings(), 0);
    EXPECT_EQ(socket.IsReachable(), 0);
    // Without an adapter a stopped tick leaves the flag alone.
    SetFoundReachable(socket, true);
    probe.SetAdapters({});
    EXPECT_FALSE(socket.PingTick(stopped));
    EXPECT_EQ(socket.IsReachable(), 1);
    EXPECT_EQ(Reachables(), 0);
}

// What a tick read at its start is not written back at its end: a flag set
// (or cleared by the view after a device restart) while it ran stands.
TEST_F(NetSocketFixture, AFlagChangedWhileATickPingsStands)
{
    probe.SetAnswers(false);
    probe.HoldPing(true);
    // The tick runs on its own thread and blocks inside the held ping, so the main thread can set
    // the flag mid-tick. The silent ping that follows must neither clear that flag nor post a
    // notice.
    std::thread tick([&] { socket.PingTick(running); });
    ASSERT_TRUE(WaitUntil([&] { return probe.PingHeld(); }));
    socket.SetReachable(1);
    probe.HoldPing(false);
    tick.join();
    EXPECT_EQ(socket.IsReachable(), 1);
    EXPECT_EQ(Reachables(), 0);
}

// Finding the device reachable clears a pending firmware-update flag and still reports the device.
TEST_F(NetSocketFixture, DeviceBackAfterFirmwareUpdateClearsTheUpdateFlag)
{
    g_bUpdateDone = 1;
    EXPECT_TRUE(socket.PingTick(running));
    EXPECT_EQ(g_bUpdateDone.load(), 0);
    EXPECT_EQ(Reachables(), 1);
}

// ---- the reachability thread ----

TEST_F(NetSocketFixture, TimerTicksUntilStopped)
{
    probe.SetAnswers(false);
    // StopPing(true) only turns the timer off and leaves the thread alive. StopPing(false) ends
    // the thread, after which StartTimer returns 0, the id that means no timer.
    socket.StartPing();
    ASSERT_TRUE(WaitUntil([&] { return probe.Pings() >= 3; }));
    socket.StopPing(true);
    EXPECT_FALSE(socket.PingThread().IsTimerOn());
    EXPECT_TRUE(socket.PingThread().IsThreadRunning());
    const int pings = probe.Pings();
    // Twenty milliseconds gives a stray tick time to land; the unchanged ping count shows none
    // did.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(probe.Pings(), pings); // no tick after the stop
    socket.StopPing(false);
    EXPECT_FALSE(socket.PingThread().IsThreadRunning());
    EXPECT_EQ(socket.PingThread().StartTimer(1ms), 0u); // the thread is gone for good
}

// The held ping outlives the stop. Once released, its answer must not set the flag or post a
// notice, because the stop has already returned.
TEST_F(NetSocketFixture, StopDuringAPingPostsNothingAfterwards)
{
    probe.HoldPing(true);
    socket.StartPing();
    ASSERT_TRUE(WaitUntil([&] { return probe.PingHeld(); }));
    socket.StopPing(true); // returns once the tick has ended
    probe.HoldPing(false);
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(Reachables(), 0);
    EXPECT_EQ(socket.IsReachable(), 0);
    // A new timer finds the device again and reports it.
    socket.StartPing();
    ASSERT_TRUE(WaitUntil([&] { return socket.IsReachable() == 1; }));
    socket.StopPing(true);
    EXPECT_EQ(Reachables(), 1);
}

TEST_F(NetSocketFixture, NewTimerReplacesTheRunningOne)
{
    // Two starts give distinct ids, and TimerId reports the newer one. After a stop it reads 0.
    const unsigned first = socket.PingThread().StartTimer(1ms);
    socket.PingThread().SetOwner(&socket);
    const unsigned second = socket.PingThread().StartTimer(1ms);
    EXPECT_NE(first, second);
    EXPECT_EQ(socket.PingThread().TimerId(), second);
    socket.StopPing(true);
    EXPECT_EQ(socket.PingThread().TimerId(), 0u);
}

TEST(PingThreadTest, EachStartHandsBackItsOwnTimerId)
{
    // Starts from two threads at once: each caller gets the id of the timer
    // it started, never the one another start left behind.
    CPing_Net_Thread thread;
    // Two hundred starts per thread give 400 ids. A set of size 400 proves no id was handed to two
    // callers, and 0 never appears. Timers of one hour never fire during the test.
    constexpr int kStarts = 200;
    std::vector<unsigned> ids[2];
    const auto starter = [&thread](std::vector<unsigned>& out) {
        for (int i = 0; i < kStarts; ++i)
            out.push_back(thread.StartTimer(std::chrono::hours(1)));
    };
    std::thread other(starter, std::ref(ids[1]));
    starter(ids[0]);
    other.join();
    // Quit ends the timer thread before the ids are checked.
    thread.Quit();
    std::set<unsigned> unique(ids[0].begin(), ids[0].end());
    unique.insert(ids[1].begin(), ids[1].end());
    EXPECT_EQ(unique.size(), 2u * kStarts);
    EXPECT_EQ(unique.count(0u), 0u);
}

// ---- connect, send, receive ----

class NetSimFixture : public NetSocketFixture {
protected:
    void SetUp() override
    {
        NetSocketFixture::SetUp();
        std::string error;
        // Port 0 asks the system for a free port. The port actually bound is read back through
        // Port() so that Connect targets the simulator.
        ASSERT_TRUE(server.Start(0, &error)) << error;
        g_nDevicePort = server.Port();
    }
    void TearDown() override
    {
        // The client closes before the server stops, so the server is not left waiting on an open
        // connection.
        socket.Close();
        server.Stop();
        NetSocketFixture::TearDown();
    }

    // The raw bytes of a status poll, kept to compare with the frame the simulated device
    // received.
    std::vector<std::uint8_t> StatusPoll()
    {
        auto packet = BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0);
        const auto data = packet->GetData();
        return {data.begin(), data.end()};
    }

    SimDevice device;
    SimServer server{device};
};

TEST_F(NetSimFixture, ConnectIsRefusedUntilTheDeviceIsReachable)
{
    // With the reachable flag clear, Connect fails without even pinging. With the flag set, it
    // pings first, and a silent device still refuses the connection.
    EXPECT_FALSE(socket.Connect());
    EXPECT_EQ(probe.Pings(), 0); // not even a ping
    EXPECT_FALSE(socket.IsOpen());
    SetFoundReachable(socket, true);
    probe.SetAnswers(false);
    EXPECT_FALSE(socket.Connect()); // reachable earlier, but silent now
    EXPECT_FALSE(socket.IsOpen());
}

TEST_F(NetSimFixture, StatusPollRoundTrip)
{
    SetFoundReachable(socket, true);
    ASSERT_TRUE(socket.Connect());
    ASSERT_TRUE(WaitUntil([&] { return server.HasClient(); }));
    ASSERT_TRUE(socket.Send(StatusPoll()));
    // 72 72 72 EE 53 .. 16 status bytes .. xor AA: 32 bytes, perhaps in pieces.
    std::vector<std::uint8_t> got;
    int length = 0;
    // TCP may split the reply, so chunks are appended from g_netRxBuf until 32 bytes have arrived.
    // The size assertion after the loop catches any surplus.
    while (got.size() < 32) {
        ASSERT_EQ(socket.Receive(length), NetRecvStatus::Data);
        got.insert(got.end(), g_netRxBuf.begin(), g_netRxBuf.begin() + length);
    }
    ASSERT_EQ(got.size(), 32u);
    EXPECT_EQ(got[3], 0xEE);
    EXPECT_EQ(got[4], REPLY_DATA);
    EXPECT_EQ(got[8], ITEM_STATUS);
    EXPECT_EQ(got[12], 16);
    EXPECT_EQ(got[31], 0xAA);
    ASSERT_EQ(device.ReceivedCount(), 1);
    EXPECT_EQ(device.ReceivedFrames()[0].raw, StatusPoll());
}

TEST_F(NetSimFixture, ShortReceiveTakesAtMostSixteenBytes)
{
    SetFoundReachable(socket, true);
    ASSERT_TRUE(socket.Connect());
    ASSERT_TRUE(socket.Send(StatusPoll()));
    int length = 0;
    // The reply is 32 bytes, but one short receive may return at most 16 of them.
    ASSERT_EQ(socket.ReceiveShort(length), NetRecvStatus::Data);
    EXPECT_GT(length, 0);
    EXPECT_LE(length, 16);
}

TEST_F(NetSimFixture, SilenceTimesOutAndAClosedConnectionIsLoss)
{
    SetFoundReachable(socket, true);
    ASSERT_TRUE(socket.Connect());
    // Silence is given up on soon; the close that follows is waited for however late.
    ASSERT_TRUE(socket.SetRecvTimeout(static_cast<int>(FastTimings().netRecvTimeout.count())));
    int length = 0;
    EXPECT_EQ(socket.Receive(length), NetRecvStatus::TimedOut);
    EXPECT_EQ(length, -1);
    ASSERT_TRUE(socket.SetRecvTimeout(static_cast<int>(kPatientWait.count())));
    ASSERT_TRUE(WaitUntil([&] { return server.HasClient(); }));
    server.DropClient();
    EXPECT_EQ(socket.Receive(length), NetRecvStatus::PeerLost);
    socket.Close();
    // After Close, Receive still reports PeerLost and Send fails rather than touching a closed
    // socket.
    EXPECT_EQ(socket.Receive(length), NetRecvStatus::PeerLost);
    EXPECT_FALSE(socket.Send(StatusPoll()));
}

TEST_F(NetSimFixture, ReceiveEndsEarlyOnAStop)
{
    // A copy of the timings with a one-hour receive timeout, so only the stop requested after ten
    // milliseconds can end Receive.
    LinkTimings slow = timings;
    slow.netRecvTimeout = std::chrono::hours(1); // only the stop ends it
    CNet_Socket slowSocket{probe, slow};
    SetFoundReachable(slowSocket, true);
    ASSERT_TRUE(slowSocket.Connect());
    LinkStop stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(10ms);
        stop.Request();
    });
    int length = 0;
    EXPECT_EQ(slowSocket.Receive(length, &stop), NetRecvStatus::Stopped);
    stopper.join();
}

TEST_F(NetSimFixture, FailedConnectLeavesNoSocket)
{
    // With no listener, Connect fails and leaves no open socket behind.
    server.Stop(); // nothing listens on the port any more
    SetFoundReachable(socket, true);
    EXPECT_FALSE(socket.Connect());
    EXPECT_FALSE(socket.IsOpen());
}

TEST_F(NetSimFixture, ReceiveTimeoutCanBeChangedOnlyOnAnOpenSocket)
{
    // Setting a receive timeout fails while no socket is open. After connecting, a value of 5
    // makes an idle Receive time out.
    EXPECT_FALSE(socket.SetRecvTimeout(100));
    SetFoundReachable(socket, true);
    ASSERT_TRUE(socket.Connect());
    EXPECT_TRUE(socket.SetRecvTimeout(5));
    int length = 0;
    EXPECT_EQ(socket.Receive(length), NetRecvStatus::TimedOut);
}

// ---- the device address ----

struct EndpointCase {
    const char* text;
    bool ok;
    // Host and port expected after a successful parse; unused when ok is false.
    const char* host;
    std::uint16_t port;
};

void PrintTo(const EndpointCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class EndpointTest : public ::testing::TestWithParam<EndpointCase> {};

TEST_P(EndpointTest, TakesOnlyAnIpv4AddressAndAPort)
{
    const EndpointCase& c = GetParam();
    // Sentinel values show that a failed parse leaves both outputs untouched.
    std::string host = "unchanged";
    std::uint16_t port = 1;
    EXPECT_EQ(ParseDeviceEndpoint(c.text, host, port), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    } else {
        EXPECT_EQ(host, "unchanged");
        EXPECT_EQ(port, 1);
    }
}

// Accepted: an IPv4 literal, a colon, and a port of digits from 1 to 65535. Rejected: port 0 or
// 65536, trailing letters, an empty or missing port, a host name, leading text, and an empty host.
INSTANTIATE_TEST_SUITE_P(Cases, EndpointTest,
                         ::testing::Values(EndpointCase{"127.0.0.1:8899", true, "127.0.0.1", 8899},
                                           EndpointCase{"127.0.0.1:65535", true, "127.0.0.1", 65535},
                                           EndpointCase{"127.0.0.1:0", false, "", 0},
                                           EndpointCase{"127.0.0.1:65536", false, "", 0},
                                           EndpointCase{"127.0.0.1:88x", false, "", 0},
                                           EndpointCase{"127.0.0.1:", false, "", 0},
                                           EndpointCase{"127.0.0.1", false, "", 0},
                                           EndpointCase{"localhost:8899", false, "", 0},
                                           EndpointCase{"-c 9 127.0.0.1:8899", false, "", 0},
                                           EndpointCase{":8899", false, "", 0}));

class EndpointSettingsTest : public LinkGlobalsFixture {
protected:
    void TearDown() override
    {
        // Stored address, port and the environment variable are removed so that later tests start
        // from the defaults.
        settings::Remove(settings::kKeyNet, QStringLiteral("Address"));
        settings::Remove(settings::kKeyNet, QStringLiteral("Port"));
        qunsetenv("VXT281_DEVICE");
        LinkGlobalsFixture::TearDown();
    }
};

TEST_F(EndpointSettingsTest, SettingsThenEnvironment)
{
    std::ostringstream diagnostics;
    qunsetenv("VXT281_DEVICE");
    settings::Remove(settings::kKeyNet, QStringLiteral("Address"));
    settings::Remove(settings::kKeyNet, QStringLiteral("Port"));
    LoadDeviceEndpoint(diagnostics);
    EXPECT_EQ(DeviceIp(), "10.10.100.254");
    EXPECT_EQ(g_nDevicePort.load(), 8899);

    settings::WriteString(settings::kKeyNet, QStringLiteral("Address"), QStringLiteral("127.0.0.2"));
    settings::WriteInt(settings::kKeyNet, QStringLiteral("Port"), 9000);
    LoadDeviceEndpoint(diagnostics);
    EXPECT_EQ(DeviceIp(), "127.0.0.2");
    EXPECT_EQ(g_nDevicePort.load(), 9000);

    qputenv("VXT281_DEVICE", "127.0.0.1:12345");
    LoadDeviceEndpoint(diagnostics);
    EXPECT_EQ(DeviceIp(), "127.0.0.1");
    EXPECT_EQ(g_nDevicePort.load(), 12345);
    EXPECT_EQ(diagnostics.str(), "") << "a usable address or none is taken without a word";

    // Unusable values fall back rather than reach the socket.
    qputenv("VXT281_DEVICE", "device.example:1");
    settings::WriteString(settings::kKeyNet, QStringLiteral("Address"), QStringLiteral("; reboot"));
    settings::WriteInt(settings::kKeyNet, QStringLiteral("Port"), 70000);
    LoadDeviceEndpoint(diagnostics);
    EXPECT_EQ(DeviceIp(), "10.10.100.254");
    EXPECT_EQ(g_nDevicePort.load(), 8899);
}

// A VXT281_DEVICE that is not host:port is named on one line, with the
// stored address used instead.
TEST_F(EndpointSettingsTest, UnusableEnvironmentValueIsNamedWithTheAddressUsed)
{
    settings::WriteString(settings::kKeyNet, QStringLiteral("Address"), QStringLiteral("127.0.0.2"));
    settings::WriteInt(settings::kKeyNet, QStringLiteral("Port"), 9000);
    struct Case {
        const char* value;
        const char* shown;
    };
    for (const Case& c : {Case{"abc", "abc"}, Case{"127.0.0.1:99999", "127.0.0.1:99999"},
                          Case{"127.0.0.1", "127.0.0.1"}, Case{"127.0.0.1:1\nx", "127.0.0.1:1?x"}}) {
        qputenv("VXT281_DEVICE", c.value);
        std::ostringstream diagnostics;
        LoadDeviceEndpoint(diagnostics);
        EXPECT_EQ(DeviceIp(), "127.0.0.2") << c.value;
        EXPECT_EQ(g_nDevicePort.load(), 9000) << c.value;
        EXPECT_EQ(diagnostics.str(), std::string("VXT281_DEVICE \"") + c.shown +
                                         "\" is not host:port (an IPv4 address and a port 1 to 65535); using "
                                         "127.0.0.2:9000 instead\n");
    }
}

} // namespace
