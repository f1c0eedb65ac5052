// What each reply kind does to the queue, the restart notice, and the
// progress accounting of bulk transfers and of the firmware update.
#include "EngineTestSupport.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"

#include <string>
#include <vector>

using namespace enginetest;

namespace {

// ---- acknowledgement, resend request, unknown kinds ----

TEST_F(EngineFixture, AcknowledgementRemovesTheHeadAndClearsModeSent)
{
    // Starting with the flag set lets the test see the acknowledgement clear it; the head packet
    // is unnumbered, so no bar or transfer notice takes part.
    g_bModeSent = 1;
    engine.AddSendData(Packet(0, 0));
    // The raw pointer is kept only to compare identity once the head is gone; ownership passes to
    // the engine on the next line.
    auto* second = Packet().release();
    engine.AddSendData(std::unique_ptr<CSendData>(second));
    // An acknowledgement ends the transaction (Feed returns true) and pops the head, so the second
    // packet becomes the head and the count drops from 2 to 1.
    EXPECT_TRUE(Feed(Ack()));
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(engine.GetHeadSendData(), second);
    EXPECT_EQ(g_bModeSent.load(), 0);
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(EngineFixture, ResendRequestRewindsAndFlagsTheHead)
{
    engine.AddSendData(Packet());
    CSendData* head = engine.GetHeadSendData();
    // Pulling one report advances the send position to 24, so the rewind back to 0 shows.
    HidReport report{};
    ASSERT_TRUE(head->NextReport(report));
    ASSERT_EQ(head->GetSendPos(), 24);
    // A resend request returns false, meaning the transaction goes on: the same head stays queued,
    // rewound to 0 and marked for resending.
    EXPECT_FALSE(Feed(Resend()));
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(engine.GetHeadSendData(), head);
    EXPECT_EQ(head->GetSendPos(), 0);
    EXPECT_TRUE(head->IsResend());
}

TEST_F(EngineFixture, RepliesWithAnEmptyQueueChangeNothing)
{
    // With no packet queued, each reply kind still returns its usual ending value and nothing is
    // removed or rewound.
    EXPECT_TRUE(Feed(Ack()));
    EXPECT_FALSE(Feed(Resend()));
    EXPECT_TRUE(Feed(Reply(0x5E, 0, 9, 3, 0, {})));
    EXPECT_EQ(engine.GetSendCount(), 0);
    engine.RemoveHead(); // on an empty queue: nothing
    engine.RewindHead();
    EXPECT_EQ(engine.GetSendCount(), 0);
}

TEST_F(EngineFixture, UnknownReplyKindEndsTheTransactionAndKeepsTheHead)
{
    engine.AddSendData(Packet());
    CSendData* head = engine.GetHeadSendData();
    // The unknown kinds tried are 0x00, 0x50, 0x54, 0xA1 and 0xFF; each ends the wait but neither
    // pops the head nor adds to its retry count of 1.
    head->SetRetry(1); // the transport counted the first send
    for (int kind : {0x00, 0x50, 0x54, 0xA1, 0xFF}) {
        EXPECT_TRUE(Feed(Reply(kind, 0, 9, 3, 0, {}))) << kind; // the transaction is over
        EXPECT_EQ(engine.GetSendCount(), 1) << kind;           // but the packet was not answered
        EXPECT_EQ(head->GetRetry(), 1) << kind;                // and only the send counted
    }
}

TEST_F(EngineFixture, RestartPacketAcknowledged)
{
    auto p = Packet();
    // An acknowledgement of the factory-reset item pops only this packet and posts the restart
    // notice with 1; a resend request also drops it, but posts 0.
    p->SetAwaitRestart(true);
    engine.AddSendData(std::move(p));
    engine.AddSendData(Packet());
    EXPECT_TRUE(Feed(Ack(0, 9, ITEM_FACTORY_RESET)));
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_RESET_NET_DEFAULTS, 0, 1}}));
}

TEST_F(EngineFixture, RestartPacketAnsweredWithAResendRequestIsDropped)
{
    auto p = Packet();
    p->SetAwaitRestart(true);
    engine.AddSendData(std::move(p));
    engine.AddSendData(Packet());
    EXPECT_FALSE(Feed(Resend(0, 9, ITEM_FACTORY_RESET)));
    ASSERT_EQ(engine.GetSendCount(), 1);
    // The request answered the restart packet, not the one behind it.
    EXPECT_FALSE(engine.GetHeadSendData()->IsResend());
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_RESET_NET_DEFAULTS, 0, 0}}));
}

// ---- bulk transfer progress ----

class TransferTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The range 0..14 matches a write of 14 numbered blocks.
        engine.TransferProgress().SetRange(0, 14);
        engine.TransferProgress().SetPos(0);
    }
    int Bar() { return engine.TransferProgress().GetPos(); }
};

TEST_F(TransferTest, AcknowledgedNumberedPacketMovesTheBar)
{
    // The bar takes the packet's number, 5, rather than moving on by one.
    engine.AddSendData(Packet(5));
    EXPECT_TRUE(Feed(Ack()));
    EXPECT_EQ(Bar(), 5);
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(TransferTest, LastOfWriteAcknowledgedEndsTheTransfer)
{
    auto p = Packet(5);
    p->SetLastOfWrite(true);
    engine.AddSendData(std::move(p));
    EXPECT_TRUE(Feed(Ack()));
    EXPECT_EQ(Bar(), 5);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 1}}));
}

TEST_F(TransferTest, ResendRequestMovesTheBarButKeepsThePacket)
{
    // A resend request still sets the bar to the packet's number, yet the packet stays queued and
    // rewound.
    engine.AddSendData(Packet(5));
    EXPECT_FALSE(Feed(Resend()));
    EXPECT_EQ(Bar(), 5);
    ASSERT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(engine.GetHeadSendData()->GetSendPos(), 0);
}

TEST_F(TransferTest, ResendRequestToTheLastPacketDoesNotEndTheTransfer)
{
    // A last-of-write packet only ends the transfer once acknowledged; the resend request before
    // it posts nothing, and the later acknowledgement posts the done notice with 1.
    auto p = Packet(14);
    p->SetLastOfWrite(true);
    engine.AddSendData(std::move(p));
    EXPECT_FALSE(Feed(Resend()));
    EXPECT_TRUE(window.Take().empty());
    EXPECT_TRUE(Feed(Ack()));
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 1}}));
}

TEST_F(TransferTest, OnlyARealAnswerEndsAReadTransfer)
{
    auto p = Packet(13);
    p->SetLastOfRead(true);
    engine.AddSendData(std::move(p));
    // Not answers: a failed check, a resend request, an unknown kind, an empty data reply.
    EXPECT_FALSE(Feed(B({0x72, 0x72, 0x72, 0xEE, 0x51, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA})));
    EXPECT_FALSE(Feed(Resend()));
    // Kind 0x5E and an empty output-block reply each return true, but only the empty reply posts a
    // notice, and neither removes the last-of-read packet.
    EXPECT_TRUE(Feed(Reply(0x5E, 0, 9, 3, 0, {})));
    EXPECT_TRUE(Feed(DataReply(0, BLOCK_OUTPUT, 7, 0x77, {})));
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_DEVICE_NEEDS_UPDATE, 0, 0}}));
    ASSERT_EQ(engine.GetSendCount(), 1);
    // The data reply answers it: the transfer ends before the view hears about the block.
    EXPECT_TRUE(Feed(DataReply(0, BLOCK_OUTPUT, 7, 0x77, Ramp(296))));
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 0}, {WM_PRESET_DATA_READ, 0, 0}}));
    EXPECT_EQ(Bar(), 13);
}

TEST_F(TransferTest, RefusedReplyDuringTheConnectCheckDoesNotEndATransfer)
{
    // While the connect check is on, the version reply is refused (false), so even a last-of-read
    // packet posts no done notice.
    g_bConnectCheck = 1;
    auto p = Packet(3);
    p->SetLastOfRead(true);
    engine.AddSendData(std::move(p));
    EXPECT_FALSE(Feed(DataReply(0, 9, ITEM_VERSION, 0, Ramp(11))));
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(TransferTest, UnnumberedPacketsMoveNoBar)
{
    // Number 0 means unnumbered: the bar keeps its 7 and the last-of-write flag is ignored.
    engine.TransferProgress().SetPos(7);
    auto p = Packet(0);
    p->SetLastOfWrite(true); // flags of an unnumbered packet count for nothing
    engine.AddSendData(std::move(p));
    EXPECT_TRUE(Feed(Ack()));
    EXPECT_EQ(Bar(), 7);
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(TransferTest, EndsTransferPacket)
{
    // An ends-transfer packet finishes only on acknowledgement, posts the done notice with 0 and
    // leaves the bar where it was, here 0.
    auto p = Packet(9);
    p->SetEndsTransfer(true);
    engine.AddSendData(std::move(p));
    EXPECT_FALSE(Feed(Resend()));
    EXPECT_TRUE(window.Take().empty());
    EXPECT_TRUE(Feed(Ack()));
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 0}}));
    EXPECT_EQ(Bar(), 0); // it ends a transfer without moving the bar
}

// A slot write without packing: master mute (unnumbered), the slot's name
// (number 0), 14 blocks numbered 1..14, the last flagged, master unmute.
TEST_F(TransferTest, SlotWriteSequenceFillsTheBarExactlyAtTheLastBlock)
{
    engine.AddSendData(Packet(0));
    engine.AddSendData(Packet(0));
    for (int n = 1; n <= 14; ++n) {
        auto p = Packet(n);
        p->SetLastOfWrite(n == 14);
        engine.AddSendData(std::move(p));
    }
    engine.AddSendData(Packet(0));

    // The 17 bars trace the queue: two unnumbered packets give 0 and 0, blocks 1..14 give 1..14,
    // and the final unmute leaves 14; the one done notice arrives when the bar reaches 14.
    std::vector<int> bars;
    int done = 0;
    while (engine.GetSendCount() > 0) {
        EXPECT_TRUE(Feed(Ack()));
        bars.push_back(Bar());
        for (const Notice& n : window.Take()) {
            EXPECT_EQ(n, (Notice{WM_TRANSFER_DONE, 0, 1}));
            ++done;
            EXPECT_EQ(Bar(), 14);
        }
    }
    EXPECT_EQ(bars, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14}));
    EXPECT_EQ(done, 1);
}

// A recall of slot 2: 14 block reads numbered 0..13 (the last flagged), then
// the live-name write carrying 13 as well.
TEST_F(TransferTest, SlotReadSequenceEndsOnceAtTheLastRead)
{
    g_paramImage.fill(0);
    engine.TransferProgress().SetRange(0, 13);
    // Music reads take 0..5 and outputs 0..6 take 6..12; output 7 takes 13 without advancing seq,
    // and the name write reuses 13, so 6 + 8 + 1 = 15 packets.
    int seq = 0;
    for (int ch = 0; ch < 6; ++ch)
        engine.AddSendData(Packet(seq++));
    for (int ch = 0; ch < 8; ++ch) {
        auto p = Packet(ch == 7 ? seq : seq++);
        p->SetLastOfRead(ch == 7);
        engine.AddSendData(std::move(p));
    }
    engine.AddSendData(Packet(13));
    ASSERT_EQ(engine.GetSendCount(), 15);

    std::vector<Notice> notices;
    for (int ch = 0; ch < 6; ++ch)
        EXPECT_TRUE(Feed(DataReply(2, BLOCK_MUSIC, ch, 0, Ramp(288, ch))));
    for (int ch = 0; ch < 8; ++ch)
        EXPECT_TRUE(Feed(DataReply(2, BLOCK_OUTPUT, ch, 0, Ramp(296, 10 + ch))));
    EXPECT_EQ(Bar(), 13);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 0}, {WM_PRESET_DATA_READ, 2, 0}}));
    // Acknowledging the name write numbered 13 leaves the bar at 13 and posts no second done
    // notice.
    EXPECT_TRUE(Feed(Ack(0, 9, ITEM_PRESET_NAME)));
    EXPECT_EQ(Bar(), 13);
    EXPECT_TRUE(window.Take().empty());
    EXPECT_EQ(engine.GetSendCount(), 0);
    // Recall replies land in the live image.
    EXPECT_EQ(g_paramImage[296], 0);
    EXPECT_EQ(g_paramImage[584], 1);
    EXPECT_EQ(g_paramImage[4096], 17);
}

TEST_F(TransferTest, LastOfSequenceFlagsNeedATransport)
{
    // With no transport selected, a last-of-write packet not yet put out is
    // not the end of anything.
    g_nLinkType = LINK_NONE;
    auto p = Packet(4);
    p->SetLastOfWrite(true);
    engine.AddSendData(std::move(p));
    EXPECT_TRUE(Feed(Ack()));
    EXPECT_TRUE(window.Take().empty());
    EXPECT_EQ(Bar(), 4);
}

// ---- firmware update progress ----

class UpdateTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The range tops out at 10, which the final update step reaches.
        engine.UpdateProgress().SetRange(0, 10);
        engine.UpdateProgress().SetPos(0);
    }
    // Clearing first makes each step the only queued packet, numbered 1 with the given kind;
    // Feed's result is not checked here.
    void Step(int kind, const Bytes& reply)
    {
        engine.ClearSendQueue();
        engine.AddSendData(Packet(1, kind));
        Feed(reply);
    }
    void Acked(int kind) { Step(kind, Ack(0, 9, kind)); }
    int Bar() { return engine.UpdateProgress().GetPos(); }
    std::string Text() { return engine.UpdateProgress().GetText(); }
};

TEST_F(UpdateTest, McuSequenceTextsAndBar)
{
    // Traced: apply gives 1, start 2, each data frame one more (3, then 4), and the end jumps to
    // the top, 10, sets the done flag and posts the finished notice.
    Acked(HEXApply);
    EXPECT_EQ(Text(), "Firmware update begins Do not interrupt");
    EXPECT_EQ(Bar(), 1);
    Acked(HEXStart);
    EXPECT_EQ(Bar(), 2);
    engine.UpdateProgress().SetText("");
    Acked(HEXData);
    EXPECT_EQ(Text(), "Programming Do not interrupt");
    EXPECT_EQ(Bar(), 3);
    // The text is blanked by hand so the second data frame shows it is not written again within
    // the same phase.
    engine.UpdateProgress().SetText("");
    Acked(HEXData);
    EXPECT_EQ(Text(), ""); // shown once per data phase
    EXPECT_EQ(Bar(), 4);
    EXPECT_TRUE(window.Take().empty());
    Acked(HEXEnd);
    EXPECT_EQ(Text(), "Update successfully");
    EXPECT_EQ(Bar(), 10);
    EXPECT_EQ(g_bUpdateDone.load(), 1);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_UPDATE_FINISHED, 0, 57}}));
}

TEST_F(UpdateTest, FirstDataFrameAtTheTopStaysOneBelow)
{
    // From 9, the start step reaches the top, 10; the first data frame then sets the bar to one
    // below the top, 9.
    engine.UpdateProgress().SetPos(9);
    Acked(HEXStart); // a new data phase
    EXPECT_EQ(Bar(), 10);
    Acked(HEXData);
    EXPECT_EQ(Bar(), 9);
}

TEST_F(UpdateTest, ResendRequestToTheLastStepIsNoSuccess)
{
    // Neither a resend request nor an unknown kind 0x5E answering the end step sets the done flag,
    // text or notice.
    engine.UpdateProgress().SetPos(9);
    Step(HEXEnd, Resend(0, 9, HEXEnd));
    EXPECT_NE(Text(), "Update successfully");
    EXPECT_EQ(Bar(), 9);
    EXPECT_EQ(g_bUpdateDone.load(), 0);
    EXPECT_TRUE(window.Take().empty());
    Step(HEXEnd, Reply(0x5E, 0, 9, HEXEnd, 0, {}));
    EXPECT_EQ(g_bUpdateDone.load(), 0);
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(UpdateTest, DspSequence)
{
    // With no MCU image to follow, the DSP end step is the last one and finishes the update.
    g_bHasMcuImage = 0;
    Acked(IAP_DSP_REQUEST_INFO);
    EXPECT_EQ(Text(), "Programming Do not interrupt");
    engine.UpdateProgress().SetPos(9);
    Acked(IAP_DSP_DATA);
    EXPECT_EQ(Bar(), 9);
    Step(IAP_DSP_END_INF, Resend(0, 9, IAP_DSP_END_INF));
    EXPECT_TRUE(window.Take().empty());
    Acked(IAP_DSP_END_INF);
    EXPECT_EQ(Text(), "Update successfully");
    EXPECT_EQ(Bar(), 10);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_UPDATE_FINISHED, 0, 57}}));
}

TEST_F(UpdateTest, DspEndWithAnMcuImageToFollowIsNoEnd)
{
    // With an MCU image still to come, the DSP end only moves the bar from 0 to 1.
    g_bHasMcuImage = 1;
    Acked(IAP_DSP_END_INF);
    EXPECT_TRUE(window.Take().empty());
    EXPECT_EQ(Bar(), 1);
}

TEST_F(UpdateTest, AbortingUpdateWritesNoTextAndMovesNoBar)
{
    // While aborting, acknowledged steps leave the text and bar alone, yet the end step still sets
    // the done flag and posts the finished notice.
    g_bUpdateAborting = 1;
    engine.UpdateProgress().SetText("x");
    Acked(HEXApply);
    Acked(HEXData);
    EXPECT_EQ(Text(), "x");
    EXPECT_EQ(Bar(), 0);
    Acked(HEXEnd);
    EXPECT_EQ(g_bUpdateDone.load(), 1); // the other effects stay
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_UPDATE_FINISHED, 0, 57}}));
}

TEST_F(UpdateTest, TextsInChinese)
{
    g_bChinese = 1;
    Acked(HEXApply);
    EXPECT_EQ(Text(), "固件更新开始 请勿中断");
    Acked(HEXData);
    EXPECT_EQ(Text(), "数据传输中 请勿中断");
    Acked(HEXEnd);
    EXPECT_EQ(Text(), "更新完成");
}

TEST_F(UpdateTest, BootEntryMovesOnlyTheBar)
{
    // Entering boot moves the bar from 0 to 1 and leaves the text untouched.
    engine.UpdateProgress().SetText("x");
    Acked(IAP_ENTER_BOOT);
    EXPECT_EQ(Text(), "x");
    EXPECT_EQ(Bar(), 1);
}

TEST_F(UpdateTest, FinishUpdateWithoutAReply)
{
    // FinishUpdate has the effect of an acknowledged end step without a reply, and it also empties
    // the queue.
    engine.AddSendData(Packet(1, HEXEnd));
    engine.FinishUpdate();
    EXPECT_EQ(engine.GetSendCount(), 0);
    EXPECT_EQ(Text(), "Update successfully");
    EXPECT_EQ(Bar(), 10);
    EXPECT_EQ(g_bUpdateDone.load(), 1);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_UPDATE_FINISHED, 0, 57}}));
}

} // namespace

namespace {

// ---- operations kept with the engine ----

TEST_F(EngineFixture, HeadKindAndFirstApply)
{
    EXPECT_EQ(engine.GetHeadKind(), 0);
    EXPECT_FALSE(engine.IsHeadFirstApply());
    engine.AddSendData(Packet(1, HEXApply));
    EXPECT_EQ(engine.GetHeadKind(), HEXApply);
    EXPECT_TRUE(engine.IsHeadFirstApply());
    // A retry count of 2 makes the apply head no longer the first apply; a start-kind head never
    // counts as one.
    engine.GetHeadSendData()->SetRetry(2);
    EXPECT_FALSE(engine.IsHeadFirstApply());
    engine.ClearSendQueue();
    engine.AddSendData(Packet(1, HEXStart));
    EXPECT_FALSE(engine.IsHeadFirstApply());
}

TEST_F(EngineFixture, StoredFlag)
{
    EXPECT_FALSE(engine.GetStoredFlag());
    engine.SetStoredFlag(true);
    EXPECT_TRUE(engine.GetStoredFlag());
}

TEST_F(EngineFixture, ByteTableTakesBytesBelow250)
{
    // Before any table data, entry i reads as i + 1, so 0 gives 1 and 249 gives 250.
    EXPECT_EQ(engine.GetTableEntry(0), 1);
    EXPECT_EQ(engine.GetTableEntry(249), 250);
    // Bytes below 250 set the entry of the same index to that byte (0, 7 and 249); 250 and 255 are
    // skipped, and entry 8 keeps its default 9.
    engine.OnTableData(B({0, 7, 249, 250, 255}));
    EXPECT_EQ(engine.GetTableEntry(0), 0);
    EXPECT_EQ(engine.GetTableEntry(7), 7);
    EXPECT_EQ(engine.GetTableEntry(249), 249);
    EXPECT_EQ(engine.GetTableEntry(8), 9);
    EXPECT_EQ(engine.GetTableEntry(250), 0); // there is no such entry
    EXPECT_TRUE(window.Take().empty());
}

} // namespace
