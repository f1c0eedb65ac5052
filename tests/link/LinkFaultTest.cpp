// What the link does when the device misbehaves: resend requests, replies
// that come too late or never, connections closed in the middle of a reply,
// a factory reset, and the give-up that reaches the view exactly once.
#include "LinkSessionSupport.h"
#include "link/LinkState.h"

using namespace linktest;
using enginetest::Notice;

namespace {

const std::vector<std::uint8_t> kValue{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08};
const SimMatch kOutputWrite{CMD_WRITE, BLOCK_OUTPUT, -1};

class LinkFaultTest : public LinkSessionFixture, public ::testing::WithParamInterface<Transport> {
protected:
    // Collects notices without handling them, so that repeated give-ups would show.
    std::vector<Notice> Collect(std::chrono::milliseconds span)
    {
        std::vector<Notice> out;
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            for (const Notice& n : window.Take())
                out.push_back(n);
            std::this_thread::sleep_for(1ms);
        }
        return out;
    }

    static int Failures(const std::vector<Notice>& notices)
    {
        return static_cast<int>(std::count_if(notices.begin(), notices.end(),
                                              [](const Notice& n) { return n.msg == WM_LINK_FAILED; }));
    }

    // Waits for the first give-up without handling it, then a while longer.
    std::vector<Notice> CollectUntilFailed()
    {
        std::vector<Notice> out;
        WaitUntil([&] {
            for (const Notice& n : window.Take())
                out.push_back(n);
            return Failures(out) > 0;
        });
        for (const Notice& n : Collect(100ms))
            out.push_back(n);
        return out;
    }

    // Hands the collected notices to the link control, as the view would.
    void Handle(const std::vector<Notice>& notices)
    {
        for (const Notice& n : notices)
            control->HandleMessage(n.msg, n.wParam, n.lParam);
    }

    void ExpectClosed()
    {
        EXPECT_FALSE(control->IsLinkOpen());
        EXPECT_FALSE(control->Worker().HasThread());
        EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
        EXPECT_EQ(engine.GetSendCount(), 0);
        EXPECT_EQ(notConnectedShown, 1);
    }
};

TEST_P(LinkFaultTest, ResendOnceIsSentAgainAndLands)
{
    OpenLink(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::Resend, 1, kOutputWrite);
    Edit(5, SLOT_XOVER, kValue);
    ASSERT_TRUE(PumpUntil([&] { return LiveSlotOnDevice(5, SLOT_XOVER) == kValue; }));
    const int pollsNow = polls.load();
    ASSERT_TRUE(PumpUntil([&] { return polls.load() >= pollsNow + 2; }));
    EXPECT_EQ(Received(CMD_WRITE, BLOCK_OUTPUT, 5), 2);
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
    EXPECT_TRUE(control->IsLinkOpen());
}

TEST_P(LinkFaultTest, OneUnknownReplyIsSentAgainAndLands)
{
    OpenLink(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::UnknownKind, 1, kOutputWrite);
    Edit(5, SLOT_XOVER, kValue);
    const int pollsBefore = polls.load();
    ASSERT_TRUE(PumpUntil([&] { return polls.load() >= pollsBefore + 2; }));
    EXPECT_EQ(Received(CMD_WRITE, BLOCK_OUTPUT, 5), 2);
    EXPECT_EQ(LiveSlotOnDevice(5, SLOT_XOVER), kValue);
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
    EXPECT_TRUE(control->IsLinkOpen());
}

TEST_P(LinkFaultTest, TheWindowQueuesWhileTheDeviceIsSilent)
{
    // Reply waits that only a stop ends: the wait is still on whenever the
    // window gets its turn, and a lock held across it would never let the
    // window have it.
    timings.netRecvTimeout = std::chrono::hours(1);
    timings.netTransactionLimit = std::chrono::hours(1);
    timings.usbReportWait = std::chrono::hours(1);
    timings.usbTransactionLimit = std::chrono::hours(1);
    MakeControl(timings);
    OpenLink(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::NoAnswer, -1, kOutputWrite);
    Edit(5, SLOT_XOVER, kValue);
    ASSERT_TRUE(PumpUntil([&] { return Received(CMD_WRITE, BLOCK_OUTPUT, 5) == 1; }));

    // The worker waits for an answer that does not come; the window queues a
    // transfer as every bulk send does, under the link lock.
    {
        std::unique_lock held(g_csLink, std::defer_lock);
        ASSERT_TRUE(WaitUntil([&] { return held.try_lock(); }));
        engine.AddSendData(BuildItemRead(ITEM_VERSION, 0));
        // It got the lock while that wait runs: the write is still the
        // unanswered head, the connection is the first one and still open,
        // and nothing was given up.
        EXPECT_EQ(engine.GetSendCount(), 2);
        EXPECT_EQ(Received(CMD_WRITE, BLOCK_OUTPUT, 5), 1);
        if (GetParam() == Transport::Tcp) {
            EXPECT_TRUE(control->Net().IsOpen());
            EXPECT_EQ(server.ConnectionsAccepted(), 1);
        }
        EXPECT_EQ(Failures(window.Take()), 0); // other notices (progress, status) may come; a give-up may not
    }
}

TEST_P(LinkFaultTest, ResendTwiceGivesTheLinkUpOnce)
{
    OpenLink(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::Resend, 2, kOutputWrite);
    Edit(5, SLOT_XOVER, kValue);
    const auto notices = CollectUntilFailed();
    EXPECT_EQ(Failures(notices), 1);
    EXPECT_EQ(Received(CMD_WRITE, BLOCK_OUTPUT, 5), 2); // sent twice, never a third time
    EXPECT_NE(LiveSlotOnDevice(5, SLOT_XOVER), kValue);
    Handle(notices);
    ExpectClosed();
}

TEST_P(LinkFaultTest, ReplyLaterThanTheLimitGivesTheLinkUpOnce)
{
    OpenLinkForSilence(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    // The replies come only once the link was given up, however long the
    // program took to give it up.
    device.InjectFault(SimFault::Hold, -1, kOutputWrite);
    Edit(0, SLOT_MAIN, kValue);
    const auto notices = CollectUntilFailed();
    device.ReleaseHeld();
    EXPECT_EQ(Failures(notices), 1);
    Handle(notices);
    ExpectClosed();
}

TEST_P(LinkFaultTest, ConnectionLostInTheMiddleOfAReply)
{
    OpenLink(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::CloseMidReply, 1, kOutputWrite);
    Edit(3, SLOT_MAIN, kValue);
    if (GetParam() == Transport::Tcp) {
        // The client reconnects, starts the reply afresh and sends again.
        ASSERT_TRUE(PumpUntil([&] { return LiveSlotOnDevice(3, SLOT_MAIN) == kValue && polls.load() > 0; }));
        const int pollsNow = polls.load();
        ASSERT_TRUE(PumpUntil([&] { return polls.load() >= pollsNow + 2; }));
        EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
        EXPECT_EQ(server.ConnectionsAccepted(), 2);
        EXPECT_EQ(Received(CMD_WRITE, BLOCK_OUTPUT, 3), 2);
    } else {
        // The device dropped off the bus: one give-up, which finds the
        // device gone and takes the removal road instead of the failure prompt.
        const auto notices = CollectUntilFailed();
        EXPECT_EQ(Failures(notices), 1);
        Handle(notices);
        EXPECT_FALSE(control->IsLinkOpen());
        EXPECT_FALSE(control->Worker().HasThread());
        EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
        EXPECT_EQ(engine.GetSendCount(), 0);
        EXPECT_EQ(notConnectedShown, 0);
        EXPECT_EQ(deviceLostReported, 1);
    }
}

// A link lost before the device acknowledged a mode write leaves no
// unanswered write behind: the version window's next toggle is not refused.
TEST_P(LinkFaultTest, ModeWriteLostWithTheLinkIsForgotten)
{
    OpenLinkForSilence(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::NoAnswer, -1, SimMatch{CMD_WRITE, BLOCK_SYSTEM, ITEM_MODE});
    {
        std::lock_guard held(g_csLink);
        engine.AddSendData(BuildItemWrite(ITEM_MODE, 0));
    }
    EXPECT_EQ(g_bModeSent.load(), 1);
    const auto notices = CollectUntilFailed();
    EXPECT_EQ(Failures(notices), 1);
    EXPECT_GE(Received(CMD_WRITE, BLOCK_SYSTEM, ITEM_MODE), 1);
    EXPECT_EQ(g_bModeSent.load(), 1); // still waiting until the link is given up
    Handle(notices);
    ExpectClosed();
    EXPECT_EQ(g_bModeSent.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, LinkFaultTest, ::testing::Values(Transport::Tcp, Transport::Usb),
                         TransportParamName);

// ---- TCP only ----

TEST_F(LinkFaultTest, TcpSilenceWithoutTheAdapterGivesUpAtOnce)
{
    OpenLinkForSilence(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::NoAnswer, -1, kOutputWrite);
    probe.SetAdapters({}); // the PC left the device's Wi-Fi
    Edit(1, SLOT_MAIN, kValue);
    const auto notices = CollectUntilFailed();
    ASSERT_EQ(Failures(notices), 1);
    const auto failed = std::find_if(notices.begin(), notices.end(), [](const Notice& n) { return n.msg == WM_LINK_FAILED; });
    EXPECT_EQ(failed->lParam, 0);
    // The simulator's thread may take the write in only after the program
    // gave up on its silence; a link given up sends nothing more, so the
    // count stands once reached.
    ASSERT_TRUE(WaitUntil([&] { return Received(CMD_WRITE, BLOCK_OUTPUT, 1) >= 1; }));
    EXPECT_EQ(Received(CMD_WRITE, BLOCK_OUTPUT, 1), 1);
    EXPECT_EQ(g_bNetUp.load(), 0);
    Handle(notices);
    ExpectClosed();
}

TEST_F(LinkFaultTest, TcpReplyDeadlineWithoutTheAdapterReportsTwo)
{
    LinkTimings t = timings;     // the receive waits for the reply however late...
    t.netTransactionLimit = 30ms; // ...but a reply 60 ms late is past the transaction's time
    MakeControl(t);
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    SimFaultSpec late;
    late.fault = SimFault::Delay;
    late.count = 1;
    late.match = kOutputWrite;
    late.delay = 60ms;
    device.InjectFault(late);
    device.InjectFault(SimFault::BadChecksum, 1, kOutputWrite); // data, but never a good reply
    probe.SetAdapters({});
    Edit(1, SLOT_MAIN, kValue);
    const auto notices = CollectUntilFailed();
    ASSERT_EQ(Failures(notices), 1);
    const auto failed = std::find_if(notices.begin(), notices.end(), [](const Notice& n) { return n.msg == WM_LINK_FAILED; });
    EXPECT_EQ(failed->lParam, 2);
}

TEST_F(LinkFaultTest, TcpConnectionLostWithoutTheAdapterGivesUp)
{
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::CloseMidReply, 1, kOutputWrite);
    probe.SetAdapters({});
    Edit(1, SLOT_MAIN, kValue);
    const auto notices = CollectUntilFailed();
    EXPECT_EQ(Failures(notices), 1);
    EXPECT_EQ(server.ConnectionsAccepted(), 1);
}

TEST_F(LinkFaultTest, TcpFactoryResetWaitsForTheRestartAndIsSentOnce)
{
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    g_bTransferBusy = 1;
    {
        auto reset = BuildItemWrite(ITEM_FACTORY_RESET, 0);
        ASSERT_TRUE(reset);
        reset->SetAwaitRestart(true);
        std::lock_guard held(g_csLink);
        engine.AddSendData(std::move(reset));
    }
    std::vector<Notice> notices;
    ASSERT_TRUE(WaitUntil([&] {
        for (const Notice& n : window.Take())
            notices.push_back(n);
        return std::any_of(notices.begin(), notices.end(), [](const Notice& n) { return n.msg == WM_RESET_NET_DEFAULTS; });
    }));
    EXPECT_EQ(g_bTransferBusy.load(), 0);
    // The reset was sent before any later frame, and a second send of it
    // would come before any later frame too: once the device took frames
    // sent after it, what it received of the reset is all it gets.
    const auto takenAfterTheReset = [&] {
        const auto frames = device.ReceivedFrames();
        const auto reset = std::find_if(frames.begin(), frames.end(), [](const SimFrame& f) {
            return f.cmd == CMD_WRITE && f.block == BLOCK_SYSTEM && f.channel == ITEM_FACTORY_RESET;
        });
        return reset != frames.end() && std::distance(reset, frames.end()) > 1;
    };
    ASSERT_TRUE(WaitUntil([&] {
        for (const Notice& n : window.Take())
            notices.push_back(n);
        return takenAfterTheReset();
    }));
    EXPECT_EQ(Received(CMD_WRITE, BLOCK_SYSTEM, ITEM_FACTORY_RESET), 1);
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(), [](const Notice& n) { return n.msg == WM_RESET_NET_DEFAULTS; }), 1);
}

TEST_F(LinkFaultTest, TcpLongPausesLetTheLinkLockGoAndEndOnAStop)
{
    LinkTimings t = timings;
    t.factoryResetWait = std::chrono::hours(1); // only a stop ends it
    MakeControl(t);
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    {
        auto reset = BuildItemWrite(ITEM_FACTORY_RESET, 0);
        reset->SetAwaitRestart(true);
        std::lock_guard held(g_csLink);
        engine.AddSendData(std::move(reset));
    }
    ASSERT_TRUE(WaitUntil([&] { return Received(CMD_WRITE, BLOCK_SYSTEM, ITEM_FACTORY_RESET) == 1; }));
    // The worker is in its pause: the UI thread can queue meanwhile.
    ASSERT_TRUE(WaitUntil([&] {
        std::unique_lock held(g_csLink, std::try_to_lock);
        return held.owns_lock();
    }));
    control->OnConnectButton(); // stops the worker without waiting out the hour
    EXPECT_FALSE(control->IsLinkOpen());
    Pump();
    EXPECT_EQ(Seen(WM_RESET_NET_DEFAULTS), 0);
}

// ---- USB only ----

TEST_F(LinkFaultTest, UsbStopEndsAReplyWait)
{
    LinkTimings t = timings;
    t.usbReportWait = std::chrono::hours(1);
    t.usbTransactionLimit = std::chrono::hours(1);
    MakeControl(t);
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::NoAnswer, -1, kOutputWrite);
    Edit(4, SLOT_MAIN, kValue);
    ASSERT_TRUE(WaitUntil([&] { return Received(CMD_WRITE, BLOCK_OUTPUT, 4) == 1; }));
    control->OnConnectButton();
    EXPECT_FALSE(control->IsLinkOpen());
    Pump();
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0); // a stop is not a failure
}

TEST_F(LinkFaultTest, UsbDeviceThatCannotBeReopenedGivesUpOnce)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    port.SetOpenable(kHidPath, false);
    control->Usb().CloseUsbDevice(); // the worker finds the handle closed and cannot reopen
    const auto notices = CollectUntilFailed();
    EXPECT_EQ(Failures(notices), 1);
}

TEST_F(LinkFaultTest, UsbHandleClosedUnderTheWorkerIsReopened)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    control->Usb().CloseUsbDevice();
    const int pollsNow = polls.load();
    ASSERT_TRUE(PumpUntil([&] { return polls.load() >= pollsNow + 3; }));
    EXPECT_EQ(port.Opens(kHidPath), 2);
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

} // namespace
