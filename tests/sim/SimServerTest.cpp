// The simulator's TCP server on 127.0.0.1: a real loopback connection,
// one program at a time, faults that act on the connection.
#include "sim/SimDevice.h"
#include "sim/SimServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The connect check read and the device's answer to it (one zero byte).
const Bytes kCheckRead = {0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0xCC, 0x00, 0x00, 0x00, 0x08, 0x00,
                          0, 0, 0, 0, 0, 0, 0, 0, 0x6E, 0xAA};
const Bytes kCheckReply = {0x72, 0x72, 0x72, 0xEE, 0x53, 0x01, 0x00, 0x09, 0xCC,
                           0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x96, 0xAA};

// A blocking loopback client. The receive limit only keeps a broken test
// from hanging; nothing is timed.
class Client {
public:
    explicit Client(std::uint16_t port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{10, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~Client() { ::close(m_fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool Connected() const { return m_connected; }
    bool Send(const Bytes& b) { return ::send(m_fd, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size()); }

    // Reads until n bytes came or the peer closed.
    Bytes Read(std::size_t n)
    {
        Bytes out;
        std::uint8_t buf[512];
        while (out.size() < n) {
            const ssize_t got = ::recv(m_fd, buf, std::min(sizeof buf, n - out.size()), 0);
            if (got <= 0)
                break;
            out.insert(out.end(), buf, buf + got);
        }
        return out;
    }
    // True when bytes have arrived and not been read (does not wait).
    bool HasBytesWaiting()
    {
        std::uint8_t b;
        return ::recv(m_fd, &b, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }
    // True when the peer closed the connection (after any pending bytes).
    bool SeesClose()
    {
        std::uint8_t b;
        return ::recv(m_fd, &b, 1, 0) == 0;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

class SimServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start(0)); }

    // Sends the connect check with its answer held, once the device holds it.
    void SendHeld(Client& c)
    {
        device.InjectFault(SimFault::Hold);
        ASSERT_TRUE(c.Send(kCheckRead));
        while (device.HeldReplies() == 0)
            std::this_thread::yield();
    }

    SimDevice device;
    SimServer server{device};
};

TEST_F(SimServerTest, AnswersOverLoopback)
{
    ASSERT_NE(server.Port(), 0);
    Client c(server.Port());
    ASSERT_TRUE(c.Connected());
    ASSERT_TRUE(c.Send(kCheckRead));
    EXPECT_EQ(c.Read(kCheckReply.size()), kCheckReply);
    EXPECT_EQ(device.ReceivedCount(), 1);
}

TEST_F(SimServerTest, SplitRepliesArriveWhole)
{
    device.InjectFault(SimFault::SplitBytes);
    Client c(server.Port());
    ASSERT_TRUE(c.Send(kCheckRead));
    EXPECT_EQ(c.Read(kCheckReply.size()), kCheckReply);
}

TEST_F(SimServerTest, DelayedReplyStillComes)
{
    device.InjectFault(SimFaultSpec{SimFault::Delay, 1, {}, std::chrono::milliseconds(20)});
    Client c(server.Port());
    ASSERT_TRUE(c.Send(kCheckRead));
    EXPECT_EQ(c.Read(kCheckReply.size()), kCheckReply);
}

TEST_F(SimServerTest, ShortDelaysAreNeverCut)
{
    // The reply goes out no sooner than asked, even for a delay of a
    // millisecond or two (a lower bound only: a loaded machine adds to it).
    Client c(server.Port());
    for (const auto delay : {std::chrono::milliseconds(1), std::chrono::milliseconds(2)}) {
        device.InjectFault(SimFaultSpec{SimFault::Delay, 1, {}, delay});
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_TRUE(c.Send(kCheckRead));
        EXPECT_EQ(c.Read(kCheckReply.size()), kCheckReply);
        EXPECT_GE(std::chrono::steady_clock::now() - sent, delay) << delay.count() << " ms";
    }
}

TEST_F(SimServerTest, HeldReplyGoesOutOnItsRelease)
{
    Client c(server.Port());
    SendHeld(c);
    // Held: nothing is there to read, however long the server had.
    EXPECT_FALSE(c.HasBytesWaiting());
    device.ReleaseHeld();
    EXPECT_EQ(c.Read(kCheckReply.size()), kCheckReply);
    // The next reply is not held.
    ASSERT_TRUE(c.Send(kCheckRead));
    EXPECT_EQ(c.Read(kCheckReply.size()), kCheckReply);
}

TEST_F(SimServerTest, CloseMidReplySendsHalfAndHangsUp)
{
    device.InjectFault(SimFault::CloseMidReply);
    Client c(server.Port());
    ASSERT_TRUE(c.Send(kCheckRead));
    const Bytes got = c.Read(kCheckReply.size());
    EXPECT_EQ(got, Bytes(kCheckReply.begin(), kCheckReply.begin() + 8));
    // The next program connects again.
    Client again(server.Port());
    ASSERT_TRUE(again.Send(kCheckRead));
    EXPECT_EQ(again.Read(kCheckReply.size()), kCheckReply);
}

TEST_F(SimServerTest, OneProgramAtATime)
{
    Client first(server.Port());
    ASSERT_TRUE(first.Send(kCheckRead));
    ASSERT_EQ(first.Read(kCheckReply.size()), kCheckReply);
    Client second(server.Port());
    EXPECT_TRUE(second.SeesClose());
    ASSERT_TRUE(first.Send(kCheckRead));
    EXPECT_EQ(first.Read(kCheckReply.size()), kCheckReply);
}

TEST_F(SimServerTest, DropClientEndsTheConnection)
{
    Client c(server.Port());
    ASSERT_TRUE(c.Send(kCheckRead));
    ASSERT_EQ(c.Read(kCheckReply.size()), kCheckReply);
    server.DropClient();
    EXPECT_TRUE(c.SeesClose());
    EXPECT_EQ(server.ConnectionsAccepted(), 1);
}

TEST_F(SimServerTest, AHalfRequestIsForgottenOnANewConnection)
{
    {
        Client c(server.Port());
        ASSERT_TRUE(c.Send(Bytes(kCheckRead.begin(), kCheckRead.begin() + 10)));
    }
    Client c(server.Port());
    ASSERT_TRUE(c.Send(kCheckRead));
    EXPECT_EQ(c.Read(kCheckReply.size()), kCheckReply);
}

TEST_F(SimServerTest, StopWithAClientConnected)
{
    Client c(server.Port());
    ASSERT_TRUE(c.Send(kCheckRead));
    ASSERT_EQ(c.Read(kCheckReply.size()), kCheckReply);
    server.Stop();
    EXPECT_TRUE(c.SeesClose());
}

TEST_F(SimServerTest, StopDuringADelay)
{
    device.InjectFault(SimFaultSpec{SimFault::Delay, 1, {}, std::chrono::hours(1)});
    Client c(server.Port());
    ASSERT_TRUE(c.Send(kCheckRead));
    while (device.ReceivedCount() == 0)
        std::this_thread::yield();
    server.Stop(); // must not wait out the hour
    EXPECT_TRUE(c.SeesClose());
}

TEST_F(SimServerTest, StopDuringAHold)
{
    Client c(server.Port());
    SendHeld(c);
    server.Stop(); // must not wait for a release that never comes
    EXPECT_TRUE(c.SeesClose());
}

TEST(SimServer, PortInUseIsReported)
{
    SimDevice device;
    SimServer first(device);
    ASSERT_TRUE(first.Start(0));
    SimServer second(device);
    std::string error;
    EXPECT_FALSE(second.Start(first.Port(), &error));
    EXPECT_NE(error.find("127.0.0.1"), std::string::npos);
}

} // namespace
