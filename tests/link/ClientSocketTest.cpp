// The client socket against the simulated device on 127.0.0.1.
#include "EngineTestSupport.h"
#include "LinkTestSupport.h"

#include "link/ClientSocket.h"
#include "link/FrameBuilders.h"
#include "sim/SimDevice.h"
#include "sim/SimServer.h"

namespace {

using namespace std::chrono_literals;
using enginetest::Notice;

class ClientSocketTest : public enginetest::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(server.Start(0, &error)) << error;
        timings.clientReceiveLimit = 100ms;
        timings.clientFeedPause = 1ms;
    }

    // An untimed receive waits netRecvTimeout for the next arrival: patient
    // where the device answers, short where its silence is the point.
    void Open(std::chrono::milliseconds untimedWait)
    {
        timings.netRecvTimeout = untimedWait;
        client = std::make_unique<CClientSocket>(timings);
        client->SetCommand(&engine);
        ASSERT_TRUE(client->Connect("127.0.0.1", server.Port()));
    }

    void TearDown() override
    {
        client.reset();
        server.Stop();
        EngineFixture::TearDown();
    }

    LinkTimings timings = linktest::FastTimings();
    SimDevice device;
    SimServer server{device};
    std::unique_ptr<CClientSocket> client;
};

TEST_F(ClientSocketTest, RepliesReachTheEngine)
{
    ASSERT_NO_FATAL_FAILURE(Open(linktest::kPatientWait));
    engine.AddSendData(BuildItemRead(ITEM_VERSION, 0));
    ASSERT_TRUE(client->Send(engine.GetHeadSendData()->GetData()));
    // The reply may come in pieces: each arrival is handed over until it is
    // whole (a frame of a few bytes arrives in far fewer than 50 pieces).
    bool complete = false;
    for (int arrivals = 0; arrivals < 50 && !complete; ++arrivals)
        complete = client->OnReceive();
    EXPECT_TRUE(complete);
    EXPECT_EQ(engine.GetSendCount(), 0);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_DEVICE_VERSION, 70, 0}}));
}

TEST_F(ClientSocketTest, ASilentPeerEndsATimedReceive)
{
    ASSERT_NO_FATAL_FAILURE(Open(300ms));
    device.InjectFault(SimFault::NoAnswer, -1);
    engine.AddSendData(BuildItemRead(ITEM_VERSION, 0));
    ASSERT_TRUE(client->Send(engine.GetHeadSendData()->GetData()));
    client->StartTiming();
    EXPECT_TRUE(client->IsTiming());
    EXPECT_EQ(client->Receive(), -1);
    EXPECT_GE(client->Elapsed(), timings.clientReceiveLimit);
    EXPECT_EQ(engine.GetSendCount(), 1);
    // OnReceive stops the timing; an untimed receive still ends.
    EXPECT_FALSE(client->OnReceive());
    EXPECT_FALSE(client->IsTiming());
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(ClientSocketTest, APeerThatClosesEndsTheReceive)
{
    ASSERT_NO_FATAL_FAILURE(Open(linktest::kPatientWait));
    ASSERT_TRUE(linktest::WaitUntil([&] { return server.HasClient(); }));
    server.DropClient();
    EXPECT_EQ(client->Receive(), 0);
    EXPECT_FALSE(client->OnReceive());
}

TEST(ClientSocket, RefusesAnAddressThatIsNotIpv4)
{
    CClientSocket client;
    for (const char* address : {"", "localhost", "127.0.0", "::1", "127.0.0.1:8899"})
        EXPECT_FALSE(client.Connect(address, 1)) << address;
    EXPECT_FALSE(client.IsOpen());
    EXPECT_EQ(client.Receive(), -1);
    EXPECT_FALSE(client.Send(std::vector<std::uint8_t>{1, 2}));
}

} // namespace
