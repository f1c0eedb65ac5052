// One table of transactions, run pass by pass over USB and over TCP against
// the simulated device: what the device does to one parameter write, how
// often the write goes out, whether it is answered and whether the link is
// given up. Where the device's two interfaces make the outcomes differ, a
// row says so per transport.
#include "LinkSessionSupport.h"

#include "link/LinkTransactions.h"
#include "link/Net_Socket.h"
#include "link/UsbClaims.h"
#include "link/UsbDiscovery.h"

#include "support/CaseName.h"

#include <tuple>

using namespace linktest;
using enginetest::Notice;

namespace {

using testsupport::PrintTo;

const std::vector<std::uint8_t> kValue{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08};
constexpr int kChannel = 5;
const SimMatch kOutputWrite{CMD_WRITE, BLOCK_OUTPUT, kChannel};

struct Outcome {
    int sends;     // the write frames the device received
    bool answered; // the write left the queue
    int failures;  // WM_LINK_FAILED notices, each with lParam 0
};

struct TransactionCase {
    const char* name;
    SimFault fault;
    int faultCount; // 0: the device behaves
    // A silent device is waited for briefly; a reply that comes is waited
    // for however slow the machine is.
    bool silent;
    Outcome usb;
    Outcome tcp;
};

const TransactionCase kCases[] = {
    {"Answered", SimFault::NoAnswer, 0, false, {1, true, 0}, {1, true, 0}},
    {"ReplyInSingleBytes", SimFault::SplitBytes, -1, false, {1, true, 0}, {1, true, 0}},
    {"NoiseBeforeTheReply", SimFault::GarbageBeforeSync, -1, false, {1, true, 0}, {1, true, 0}},
    {"ResendOnce", SimFault::Resend, 1, false, {2, true, 0}, {2, true, 0}},
    {"UnknownReplyOnce", SimFault::UnknownKind, 1, false, {2, true, 0}, {2, true, 0}},
    {"ResendTwice", SimFault::Resend, 2, false, {2, false, 1}, {2, false, 1}},
    // USB gives the link up at the first silent report wait; TCP connects
    // again and sends again, and gives up at the third send.
    {"Silence", SimFault::NoAnswer, -1, true, {1, false, 1}, {2, false, 1}},
};

class TransactionRoad : public LinkGlobalsFixture {
protected:
    void SetUp() override
    {
        LinkGlobalsFixture::SetUp();
        std::string error;
        ASSERT_TRUE(server.Start(0, &error)) << error;
        g_nDevicePort = server.Port();
    }

    void TearDown() override
    {
        transactions.reset();
        net.reset();
        server.Stop();
        LinkGlobalsFixture::TearDown();
    }

    static LinkTimings Timings(bool silent)
    {
        LinkTimings t = PatientTimings();
        if (silent) {
            t.netRecvTimeout = 300ms;
            t.usbReportWait = 300ms;
        }
        return t;
    }

    // Opens the chosen transport with the transactions on top, no worker.
    void Open(Transport transport, const LinkTimings& timings)
    {
        m_transport = transport;
        net = std::make_unique<CNet_Socket>(probe, timings);
        transactions = std::make_unique<LinkTransactions>(engine, usb, *net, timings);
        transactions->SetNotifyTarget(&window);
        if (transport == Transport::Usb) {
            port.PlugDevice(kHidPath, &device);
            ASSERT_TRUE(usb.ConnectUsb());
        } else {
            SetFoundReachable(*net, true);
            ASSERT_TRUE(net->Connect());
            g_nLinkType = LINK_TCP;
            g_bNetUp = 1;
        }
    }

    void Pass()
    {
        LinkTransactions::HeldLock held(g_csLink);
        if (m_transport == Transport::Usb)
            transactions->UsbTransact(held);
        else
            transactions->NetTransact(held);
    }

    void Queue(std::unique_ptr<CSendData> packet)
    {
        std::lock_guard held(g_csLink);
        engine.AddSendData(std::move(packet));
    }

    int Received(int cmd, int block, int channel) const
    {
        int n = 0;
        for (const SimFrame& f : device.ReceivedFrames())
            n += f.cmd == cmd && f.block == block && f.channel == channel ? 1 : 0;
        return n;
    }

    std::vector<Notice> Failures()
    {
        std::vector<Notice> failed;
        for (const Notice& n : window.Take()) {
            if (n.msg == WM_LINK_FAILED)
                failed.push_back(n);
        }
        return failed;
    }

    FakeProbe probe;
    SimDevice device;
    SimServer server{device};
    fakehid::FakeHidPort port;
    QTemporaryDir claimsDir;
    UsbClaims claims{claimsDir.filePath(QStringLiteral("claims"))};
    UsbDiscovery usb{port, claims};
    std::unique_ptr<CNet_Socket> net;
    std::unique_ptr<LinkTransactions> transactions;

private:
    Transport m_transport = Transport::Tcp;
};

class TransactionTableTest : public TransactionRoad,
                             public ::testing::WithParamInterface<std::tuple<TransactionCase, Transport>> {};

TEST_P(TransactionTableTest, OneWriteThroughTheDevicesBehaviour)
{
    const auto& [c, transport] = GetParam();
    Open(transport, Timings(c.silent));
    ASSERT_FALSE(HasFatalFailure());
    if (c.faultCount != 0)
        device.InjectFault(c.fault, c.faultCount, kOutputWrite);
    {
        DataLockGuard guard(g_csData);
        std::copy(kValue.begin(), kValue.end(),
                  g_paramImage.begin()
                      + static_cast<std::ptrdiff_t>(kOutputBlockOffset + kOutputBlockSize * kChannel
                                                    + kSlotSize * SLOT_XOVER));
    }
    Queue(BuildSliceWrite(BLOCK_OUTPUT, kChannel, SLOT_XOVER));

    // More passes than any row needs; a given-up link sends nothing more.
    std::vector<Notice> failures;
    for (int pass = 0; pass < 6 && engine.GetSendCount() > 0; ++pass) {
        Pass();
        for (const Notice& n : Failures())
            failures.push_back(n);
    }

    const Outcome& expected = transport == Transport::Usb ? c.usb : c.tcp;
    // The simulator's thread may take the last write in only after the
    // program gave up waiting for its answer; no pass runs any more, so the
    // count stands once reached.
    ASSERT_TRUE(WaitUntil([&] { return Received(CMD_WRITE, BLOCK_OUTPUT, kChannel) >= expected.sends; }));
    EXPECT_EQ(Received(CMD_WRITE, BLOCK_OUTPUT, kChannel), expected.sends);
    EXPECT_EQ(engine.GetSendCount() == 0, expected.answered);
    ASSERT_EQ(static_cast<int>(failures.size()), expected.failures);
    for (const Notice& n : failures)
        EXPECT_EQ(n.lParam, 0);
    if (transport == Transport::Tcp && expected.failures > 0) {
        EXPECT_EQ(g_bNetUp.load(), 0);
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<TransactionCase, Transport>>& param)
{
    return std::string(std::get<0>(param.param).name) + TransportName(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransactionTableTest,
    ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(Transport::Tcp, Transport::Usb)), CaseName);

// The rules where the device's two interfaces differ, each over both.
class TransactionRulesTest : public TransactionRoad, public ::testing::WithParamInterface<Transport> {};

TEST_P(TransactionRulesTest, AnEmptyQueueOnlyQueuesTheNextChange)
{
    Open(GetParam(), Timings(false));
    ASSERT_FALSE(HasFatalFailure());
    int scans = 0;
    transactions->SetNextChange([&] {
        ++scans;
        return BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0);
    });
    Pass();
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(device.ReceivedCount(), 0);
    Pass();
    EXPECT_EQ(device.ReceivedCount(), 1);
    EXPECT_EQ(engine.GetSendCount(), 0);
    EXPECT_TRUE(Failures().empty());
}

TEST_P(TransactionRulesTest, AFirmwarePacketGoesOutOnlyOverUsb)
{
    Open(GetParam(), Timings(true));
    ASSERT_FALSE(HasFatalFailure());
    const std::array<std::uint8_t, 4> payload{1, 2, 3, 4};
    Queue(BuildFirmwareStep(IAP_ENTER_BOOT, payload));
    Pass();
    if (GetParam() == Transport::Usb) {
        EXPECT_EQ(device.ReceivedCount(), 1);
    } else {
        // Over the network only the update's own transactions send it.
        EXPECT_EQ(device.ReceivedCount(), 0);
        EXPECT_EQ(engine.GetSendCount(), 1);
        EXPECT_EQ(engine.GetHeadSendData()->GetRetry(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, TransactionRulesTest, ::testing::Values(Transport::Tcp, Transport::Usb),
                         TransportParamName);

} // namespace
