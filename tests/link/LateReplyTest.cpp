// A reply that arrives after the window emptied and refilled the queue
// while the worker waited for it (the link lock is let go during reply
// waits). It answers the packet that was sent, which is gone: the packet
// queued meanwhile must stay, go out on the next pass and be answered itself.
#include "LinkSessionSupport.h"

using namespace linktest;
using enginetest::Notice;

namespace {

const std::vector<std::uint8_t> kFirst{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08};
const std::vector<std::uint8_t> kSecond{0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x07, 0x18};
constexpr int kFirstOutput = 5;
constexpr int kSecondOutput = 6;

// The fixture's waits are patient: the held reply is waited for, so it is
// read and nothing times out or reconnects meanwhile.
class LateReplyTest : public LinkSessionFixture, public ::testing::WithParamInterface<Transport> {
protected:
    // The device holds back its answer to the first output write until the test lets it go.
    void HoldFirstWrite() { device.InjectFault(SimFault::Hold, 1, SimMatch{CMD_WRITE, BLOCK_OUTPUT, kFirstOutput}); }

    // While the worker waits for that answer, the window empties the queue
    // and queues a write of another output, as a transfer or a reconnect does.
    void ReplaceQueueDuringTheWait()
    {
        {
            DataLockGuard guard(g_csData);
            std::copy(kSecond.begin(), kSecond.end(),
                      g_paramImage.begin()
                          + static_cast<std::ptrdiff_t>(OutputBlockOffset(kSecondOutput) + kSlotSize * SLOT_XOVER));
        }
        std::lock_guard held(g_csLink);
        engine.ClearSendQueue();
        engine.AddSendData(BuildSliceWrite(BLOCK_OUTPUT, kSecondOutput, SLOT_XOVER));
    }
};

TEST_P(LateReplyTest, LateAcknowledgementLeavesThePacketQueuedMeanwhile)
{
    OpenLink(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    HoldFirstWrite();
    Edit(kFirstOutput, SLOT_XOVER, kFirst);
    ASSERT_TRUE(PumpUntil([&] { return device.HeldReplies() == 1; }));
    ReplaceQueueDuringTheWait();
    device.ReleaseHeld();

    // The second write goes out and lands; the first is not sent again, and
    // the link goes on over its first connection, never given up.
    ASSERT_TRUE(PumpUntil([&] { return LiveSlotOnDevice(kSecondOutput, SLOT_XOVER) == kSecond; }));
    const int pollsNow = polls.load();
    ASSERT_TRUE(PumpUntil([&] { return polls.load() >= pollsNow + 2; }));
    EXPECT_EQ(Received(CMD_WRITE, BLOCK_OUTPUT, kSecondOutput), 1); // answered once, not asked again
    EXPECT_EQ(Received(CMD_WRITE, BLOCK_OUTPUT, kFirstOutput), 1);
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
    EXPECT_TRUE(control->IsLinkOpen());
    if (GetParam() == Transport::Tcp) {
        EXPECT_EQ(server.ConnectionsAccepted(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, LateReplyTest, ::testing::Values(Transport::Tcp, Transport::Usb),
                         TransportParamName);

// The same at the engine: every kind of reply to the dropped packet leaves
// the packet queued since as it was (not removed, not flagged for a resend,
// no bar moved, no transfer ended, no restart noticed); that packet's own
// acknowledgement then does all of it.
struct LateReplyCase {
    const char* name;
    enginetest::Bytes reply;
};

void PrintTo(const LateReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class LateEngineReplyTest : public enginetest::EngineFixture, public ::testing::WithParamInterface<LateReplyCase> {};

TEST_P(LateEngineReplyTest, AnswersNothingQueuedAfterThePacketWasDropped)
{
    engine.TransferProgress().SetRange(0, 14);
    engine.TransferProgress().SetPos(0);
    engine.AddSendData(enginetest::Packet());
    const auto dropped = engine.MarkHeadSent();
    engine.ClearSendQueue();
    // Numbered, the last of a write and awaiting a restart: every effect a
    // reply may have on a packet shows on this one.
    auto next = enginetest::Packet(5);
    next->SetLastOfWrite(true);
    next->SetAwaitRestart(true);
    CSendData* queued = next.get();
    engine.AddSendData(std::move(next));

    engine.AssembleFrame(GetParam().reply);
    ASSERT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(engine.GetHeadSendData(), queued);
    EXPECT_FALSE(queued->IsResend());
    EXPECT_EQ(engine.TransferProgress().GetPos(), 0);
    for (const Notice& n : window.Take()) {
        EXPECT_NE(n.msg, WM_TRANSFER_DONE);
        EXPECT_NE(n.msg, WM_RESET_NET_DEFAULTS);
    }

    EXPECT_NE(engine.MarkHeadSent(), dropped);
    EXPECT_TRUE(engine.AssembleFrame(enginetest::Ack()));
    EXPECT_EQ(engine.GetSendCount(), 0);
    EXPECT_EQ(engine.TransferProgress().GetPos(), 5);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 1}, {WM_RESET_NET_DEFAULTS, 0, 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    ReplyKinds, LateEngineReplyTest,
    ::testing::Values(LateReplyCase{"Acknowledgement", enginetest::Ack()},
                      LateReplyCase{"ResendRequest", enginetest::Resend()},
                      LateReplyCase{"StatusData", enginetest::DataReply(0, BLOCK_SYSTEM, ITEM_STATUS, 0, enginetest::Ramp(16))},
                      LateReplyCase{"OutputBlockData",
                                    enginetest::DataReply(0, BLOCK_OUTPUT, 3, SLOT_DATA_FLAG, enginetest::Ramp(296))}),
    [](const ::testing::TestParamInfo<LateReplyCase>& param) { return std::string(param.param.name); });

} // namespace
