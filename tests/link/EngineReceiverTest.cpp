// The receive state machine: sync hunting across chunks, frame collection,
// the checks, the length bound and the connect-check gate. Frames are
// written out by hand.
#include "EngineTestSupport.h"

#include "link/FrameBuilders.h"
#include "model/SystemItems.h"
#include "link/LinkState.h"
#include "link/ReplyParser.h"
#include "support/CaseName.h"

#include <string>
#include <vector>

using namespace enginetest;

namespace {

using testsupport::PrintTo;

// Acknowledgement of the status poll: XOR 51^01^00^09^03^00^00^00^00^00 = 5A.
const Bytes kAck = B({0x72, 0x72, 0x72, 0xEE, 0x51, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5A, 0xAA});
// The same frame from its start byte on.
const Bytes kAckFromStart = Bytes(kAck.begin() + 3, kAck.end());

Bytes Part(const Bytes& b, std::size_t from, std::size_t to)
{
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

struct ChunkCase {
    std::string name;
    std::vector<Bytes> chunks;
    std::vector<bool> results; // what each feed returns
    int packetsLeft;           // of two queued packets
    bool rxError;
};

class ReceiverTable : public EngineFixture, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(ReceiverTable, FeedsChunks)
{
    const ChunkCase& c = GetParam();
    engine.AddSendData(Packet());
    engine.AddSendData(Packet());
    ASSERT_EQ(c.chunks.size(), c.results.size());
    for (std::size_t i = 0; i < c.chunks.size(); ++i)
        EXPECT_EQ(Feed(c.chunks[i]), c.results[i]) << "chunk " << i;
    EXPECT_EQ(engine.GetSendCount(), c.packetsLeft);
    EXPECT_EQ(g_bRxError.load() != 0, c.rxError);
}

// A damaged acknowledgement: wrong checksum, wrong end byte.
const Bytes kBadChecksum =
    B({0x72, 0x72, 0x72, 0xEE, 0x51, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5B, 0xAA});
const Bytes kBadEnd = B({0x72, 0x72, 0x72, 0xEE, 0x51, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5A, 0xAB});
// A data reply that announces 0x0400 data bytes: more than any reply carries.
const Bytes kOversizeHead = B({0x72, 0x72, 0x72, 0xEE, 0x53, 0x01, 0x00, 0x04, 0x00, 0x77, 0x00, 0x00, 0x00, 0x04});

INSTANTIATE_TEST_SUITE_P(
    Chunks, ReceiverTable,
    ::testing::Values(
        ChunkCase{"WholeFrame", {kAck}, {true}, 1, false},
        ChunkCase{"SyncSplitAcrossChunks", {B({0x72, 0x72}), Cat(B({0x72}), kAckFromStart)}, {false, true}, 1, false},
        ChunkCase{"SplitInsideHeader", {Part(kAck, 0, 9), Part(kAck, 9, 16)}, {false, true}, 1, false},
        ChunkCase{"SplitBeforeEndByte", {Part(kAck, 0, 15), Part(kAck, 15, 16)}, {false, true}, 1, false},
        ChunkCase{"FourSyncBytesBeforeStartDoNotSync", {Cat(B({0x72}), kAck)}, {false}, 2, false},
        ChunkCase{"FourSyncBytesThenARealSync", {Cat(B({0x72, 0x72, 0x72, 0x72, 0xEE}), kAck)}, {true}, 1, false},
        ChunkCase{"SyncRestartsAfterAnInterruption",
                  {Cat(B({0x72, 0x00}), kAck)}, {true}, 1, false},
        ChunkCase{"GarbageBeforeSync", {Cat(B({0x00, 0x13, 0xEE, 0xAA, 0x72, 0x72, 0xEE, 0x55}), kAck)}, {true}, 1, false},
        ChunkCase{"ChunkWithoutStartByte", {B({0x72, 0x72, 0x10, 0x20})}, {false}, 2, false},
        ChunkCase{"EmptyChunk", {Bytes{}}, {false}, 2, false},
        ChunkCase{"BadChecksum", {kBadChecksum}, {false}, 2, true},
        ChunkCase{"BadEndByte", {kBadEnd}, {false}, 2, true},
        ChunkCase{"GoodFrameAfterABadOne", {kBadChecksum, kAck}, {false, true}, 1, true},
        // The length is known two bytes after the header; the receiver then hunts again.
        ChunkCase{"OversizeLengthIsDroppedAndHuntingGoesOn", {Cat(Cat(kOversizeHead, B({0x00, 0x00})), kAck)}, {true}, 1, false},
        ChunkCase{"OversizeLengthAlone", {Cat(kOversizeHead, Bytes(300, 0x11))}, {false}, 2, false},
        // A chunk holding two replies: the first ends the transaction, the rest is not looked at.
        ChunkCase{"TwoFramesInOneChunk", {Cat(kAck, kAck)}, {true}, 1, false},
        ChunkCase{"TwoFramesInTwoChunks", {kAck, kAck}, {true, true}, 0, false}),
    testsupport::CaseName<ChunkCase>);

TEST_F(EngineFixture, ByteByByteCompletesOnTheLastByte)
{
    engine.AddSendData(Packet());
    for (std::size_t i = 0; i + 1 < kAck.size(); ++i)
        EXPECT_FALSE(engine.OnSerialByte(kAck[i])) << i;
    EXPECT_TRUE(engine.OnSerialByte(kAck.back()));
    EXPECT_EQ(engine.GetSendCount(), 0);
}

TEST_F(EngineFixture, CompleteFrameSetsTheCommFlag)
{
    engine.AddSendData(Packet());
    engine.AddSendData(Packet());
    EXPECT_FALSE(Feed(Resend()));
    EXPECT_EQ(g_commFlags[1], 1); // a frame reached the checks; the head stays
    g_commFlags[5] = 1;
    EXPECT_TRUE(Feed(kAck));
    EXPECT_EQ(g_commFlags, (std::array<std::uint8_t, kCommFlagsSize>{})); // removal clears them all
}

TEST_F(EngineFixture, ResetReceiverForgetsAHalfFrame)
{
    engine.AddSendData(Packet());
    EXPECT_FALSE(Feed(Part(kAck, 0, 10)));
    EXPECT_TRUE(engine.Receiver().IsSynced());
    engine.ResetReceiver();
    EXPECT_FALSE(engine.Receiver().IsSynced());
    EXPECT_FALSE(Feed(Part(kAck, 10, 16)));
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_TRUE(Feed(kAck));
}

TEST_F(EngineFixture, ClearSendQueueAlsoResetsTheReceiverAndForgetsTheModeWrite)
{
    engine.AddSendData(BuildItemWrite(ITEM_MODE, 0));
    ASSERT_EQ(g_bModeSent.load(), 1);
    EXPECT_FALSE(Feed(Part(kAck, 0, 8)));
    engine.ClearSendQueue();
    EXPECT_FALSE(engine.Receiver().IsSynced());
    EXPECT_EQ(engine.Receiver().RxCount(), 0u);
    // Its answer can no longer come.
    EXPECT_EQ(g_bModeSent.load(), 0);
}

TEST_F(EngineFixture, ReceiverIsBackToHuntingAfterEveryCompleteFrame)
{
    // Replies that leave the head in place must not leave the receiver collecting.
    const std::vector<Bytes> replies = {
        kAck, Resend(), kBadChecksum, Reply(0x5E, 0, 9, 3, 0, {}),
        DataReply(0, 9, ITEM_VERSION, 0, {}),       // no data: needs update, head stays
        DataReply(0, 5, 0, 0x77, B({1, 2, 3}))};    // unknown block, head stays
    for (const Bytes& r : replies) {
        engine.AddSendData(Packet());
        Feed(r);
        EXPECT_FALSE(engine.Receiver().IsSynced());
        EXPECT_EQ(engine.Receiver().RxCount(), 0u);
    }
    engine.ClearSendQueue();
    engine.AddSendData(Packet());
    EXPECT_TRUE(Feed(kAck));
}

TEST_F(EngineFixture, LongestRealReplyFitsAndOneByteMoreIsDropped)
{
    // An output block reply is the longest frame the device sends: 309 bytes from the start byte.
    EXPECT_EQ(CReplyParser::kMaxFrameLen, 309u);
    engine.AddSendData(Packet());
    EXPECT_TRUE(Feed(DataReply(0, BLOCK_OUTPUT, 0, 0x77, Ramp(296))));
    engine.AddSendData(Packet());
    EXPECT_FALSE(Feed(DataReply(0, BLOCK_OUTPUT, 0, 0x77, Ramp(297))));
    EXPECT_EQ(engine.Receiver().OversizeDropped(), 1);
    EXPECT_EQ(engine.GetSendCount(), 1);
}

TEST_F(EngineFixture, UsbReportTakesBytes1To64AndClearsThem)
{
    engine.AddSendData(Packet());
    HidReport report{};
    report[0] = 0;
    std::copy(kAck.begin(), kAck.end(), report.begin() + 1);
    EXPECT_TRUE(engine.OnUsbReport(report)); // 48 trailing zeros are ignored
    EXPECT_EQ(report, HidReport{});
    EXPECT_EQ(engine.GetSendCount(), 0);
}

TEST_F(EngineFixture, UsbReportOfNothingEndsTheRead)
{
    EXPECT_TRUE(engine.OnUsbReport({}));
}

TEST_F(EngineFixture, UsbReportsCarryALongReplyInPieces)
{
    engine.AddSendData(Packet());
    const Bytes reply = DataReply(0, BLOCK_OUTPUT, 2, 0x77, Ramp(296)); // 312 bytes: five reports
    std::size_t sent = 0;
    int reports = 0;
    bool done = false;
    while (sent < reply.size()) {
        HidReport report{};
        const std::size_t n = std::min<std::size_t>(64, reply.size() - sent);
        std::copy_n(reply.begin() + static_cast<std::ptrdiff_t>(sent), n, report.begin() + 1);
        sent += n;
        ++reports;
        done = engine.OnUsbReport(report);
        EXPECT_EQ(done, sent == reply.size()) << "report " << reports;
    }
    EXPECT_EQ(reports, 5);
    EXPECT_TRUE(done);
    EXPECT_EQ(g_paramImage[2616], 1); // output 2 starts at image byte 2024 + 2 x 296
    EXPECT_EQ(g_paramImage[2616 + 295], static_cast<std::uint8_t>(296 & 0xFF));
}

TEST_F(EngineFixture, NetDataIsClearedOnceTaken)
{
    engine.AddSendData(Packet());
    Bytes buffer = kAck;
    buffer.resize(400, 0);
    EXPECT_TRUE(engine.OnNetData(buffer));
    EXPECT_EQ(buffer, Bytes(400, 0));
}

// ---- connect-check gate ----

// 53 01 00 09 CC 00 00 00 01 00 | 00 -> XOR 96.
const Bytes kCheckReply = B({0x72, 0x72, 0x72, 0xEE, 0x53, 0x01, 0x00, 0x09, 0xCC, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x96, 0xAA});

TEST_F(EngineFixture, ConnectCheckAcceptsOnlyTheOneZeroByteReply)
{
    g_bConnectCheck = 1;
    engine.AddSendData(Packet());
    engine.AddSendData(Packet());
    const std::vector<Bytes> refused = {
        DataReply(0, 9, ITEM_VERSION, 0, Bytes{'M', 'P', 'Q', 'Z', '-', 'C', 'V', '1', '.', '0', '4'}),
        DataReply(0, 9, ITEM_CONNECT_CHECK, 0, B({1})),
        DataReply(0, 9, ITEM_CONNECT_CHECK, 0, B({0, 0})),
        DataReply(0, 9, ITEM_CONNECT_CHECK, 0, {}),
        DataReply(0, BLOCK_OUTPUT, ITEM_CONNECT_CHECK, 0, B({0})),
    };
    const auto versionBefore = g_deviceVersion;
    for (const Bytes& r : refused) {
        EXPECT_FALSE(Feed(r));
        EXPECT_EQ(engine.GetSendCount(), 2);
        EXPECT_EQ(g_bConnectCheck.load(), 1);
    }
    EXPECT_EQ(g_deviceVersion, versionBefore);
    EXPECT_EQ(g_bNeedsUpdate.load(), 0); // the empty reply was refused, not taken as "needs update"
    EXPECT_TRUE(window.Take().empty());

    EXPECT_TRUE(Feed(kCheckReply));
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(g_bConnectCheck.load(), 0);
}

TEST_F(EngineFixture, AcknowledgedCheckReadLeavesTheCheckPending)
{
    g_bConnectCheck = 1;
    engine.AddSendData(Packet()); // the check read
    engine.AddSendData(Packet()); // the version read
    EXPECT_TRUE(Feed(Ack(0, 9, ITEM_CONNECT_CHECK)));
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(g_bConnectCheck.load(), 1);
    EXPECT_FALSE(Feed(DataReply(0, 9, ITEM_VERSION, 0, Bytes(11, 'A'))));
    EXPECT_EQ(engine.GetSendCount(), 1);
}

} // namespace
