// The engine against the simulated device: packets built by the program's
// frame builders go to the simulator, its answer is fed back chunk by chunk
// as a transport would, and the engine's images must end up equal to the
// device's. Faults of the simulator show what the engine makes of them.
#include "EngineTestSupport.h"

#include "link/FrameBuilders.h"
#include "link/LinkState.h"
#include "sim/SimDevice.h"
#include "sim/SimServer.h"
#include "support/CaseName.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace enginetest;

namespace {

using testsupport::PrintTo;

// Copies n bytes of an image starting at byte at. The caller keeps at + n within the image: for
// example, 2024 + 296 * 8 ends exactly at kPresetImageSize.
Bytes Slice(const PresetImage& image, std::size_t at, std::size_t n)
{
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(at), image.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// Each transaction goes head packet bytes, then device.Receive, then the chunks the simulator
// returns, then engine.AssembleFrame. That is the same path a transport takes, but with no timing
// or sockets.
class EngineSimTest : public EngineFixture {
protected:
    // One transaction: the head packet goes to the simulator and its answer
    // is fed to the engine; true when the engine says the reply is complete.
    bool Exchange()
    {
        // With an empty queue there is nothing to send, so the exchange reports false without
        // touching the simulator.
        CSendData* head = engine.GetHeadSendData();
        if (!head)
            return false;
        const Bytes frame(head->GetData().begin(), head->GetData().end());
        // Feeding stops at the first chunk that completes a reply, so any later chunks of the same
        // answer are never fed. False means no chunk completed a reply, as with a dropped, damaged
        // or refused answer.
        for (const SimChunk& chunk : device.Receive(frame)) {
            if (engine.AssembleFrame(chunk.bytes))
                return true;
        }
        return false;
    }

    // Runs exchanges until the queue is empty. Every exchange must complete, but a completed reply
    // may leave the head in place, so the guard caps the loop at 500 exchanges. That is well above
    // the 84 packets of ReadAllStoredPresets.
    void ExchangeAll()
    {
        int guard = 0;
        while (engine.GetSendCount() > 0 && guard++ < 500)
            ASSERT_TRUE(Exchange());
        ASSERT_EQ(engine.GetSendCount(), 0);
    }

    // Builders can return null, and the assertion then stops this helper before anything is
    // queued. The sequence number defaults to 0 for single packets.
    void Queue(std::unique_ptr<CSendData> p, int seqNo = 0)
    {
        ASSERT_TRUE(p);
        p->SetSeqNo(seqNo);
        engine.AddSendData(std::move(p));
    }

    // The 14 block reads of one preset, numbered, the last flagged.
    void QueuePresetRead(int preset, bool recall, int& seq)
    {
        // Six music blocks and then eight output blocks make 14 packets per preset. seq is carried
        // across calls, so six presets are numbered 0 to 83.
        for (int ch = 0; ch < 6; ++ch)
            Queue(BuildBlockRead(preset, BLOCK_MUSIC, ch, recall, true), seq++);
        for (int ch = 0; ch < 8; ++ch) {
            auto p = BuildBlockRead(preset, BLOCK_OUTPUT, ch, recall, true);
            ASSERT_TRUE(p);
            // Only output 7 can carry the last-of-read flag. It gets it for the live preset, for a
            // recall, or for slot 6, so a run over slots 1 to 6 is flagged once, at its very end.
            p->SetLastOfRead(ch == 7 && (preset == 0 || recall || preset == 6));
            Queue(std::move(p), seq++);
        }
    }

    // Compares the music area 296..2023 (6 x 288) and the output area 2024..4391 (8 x 296). Bytes
    // 0..295 are left out of the comparison.
    static void ExpectSameBlocks(const PresetImage& ours, const PresetImage& device)
    {
        EXPECT_EQ(Slice(ours, 296, 288 * 6), Slice(device, 296, 288 * 6));
        EXPECT_EQ(Slice(ours, 2024, 296 * 8), Slice(device, 2024, 296 * 8));
    }

    SimDevice device;
};

TEST_F(EngineSimTest, ConnectCheckThenVersion)
{
    // The gate is armed before the check read is queued. Both packets must still be answered, and
    // the gate must be closed at the end.
    g_bConnectCheck = 1;
    Queue(BuildItemRead(ITEM_CONNECT_CHECK, 0));
    Queue(BuildItemRead(ITEM_VERSION, 0));
    ExchangeAll();
    EXPECT_EQ(g_bConnectCheck.load(), 0);
    // The 11 version characters are followed by a zero in the 12-byte field.
    EXPECT_EQ(Bytes(g_deviceVersion.begin(), g_deviceVersion.end()),
              Bytes({'M', 'P', 'Q', 'Z', '-', 'C', 'V', '1', '.', '0', '4', 0}));
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_DEVICE_VERSION, 70, 0}}));
}

TEST_F(EngineSimTest, ConnectCheckWaitsForItsOwnReply)
{
    g_bConnectCheck = 1;
    // The fault fires once and only on the connect-check read. The first answer carries no data
    // and is refused while the head stays, and the second, normal answer passes the gate.
    device.InjectFault(SimFault::ZeroLengthData, 1, SimMatch{CMD_READ, BLOCK_SYSTEM, ITEM_CONNECT_CHECK});
    Queue(BuildItemRead(ITEM_CONNECT_CHECK, 0));
    EXPECT_FALSE(Exchange()); // refused: the transaction would wait on
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_TRUE(Exchange());
    EXPECT_EQ(g_bConnectCheck.load(), 0);
}

TEST_F(EngineSimTest, ReadTheLivePreset)
{
    // Zeroing first makes the comparison show bytes the replies actually wrote.
    g_paramImage.fill(0);
    int seq = 0;
    QueuePresetRead(0, true, seq);
    // The range 0..13 matches the 14 block reads, so the position should reach 13 when the read
    // completes.
    engine.TransferProgress().SetRange(0, 13);
    ExchangeAll();
    ExpectSameBlocks(g_paramImage, device.State().live);
    EXPECT_EQ(engine.TransferProgress().GetPos(), 13);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 0}, {WM_PRESET_DATA_READ, 0, 0}}));
}

TEST_F(EngineSimTest, RecallASlot)
{
    // Fills the device's stored[2] (preset 3) from byte 296 on with i * 7, truncated to a byte, so
    // it differs from the live image.
    device.Modify([](SimState& s) {
        for (std::size_t i = 296; i < kPresetImageSize; ++i)
            s.stored[2][i] = static_cast<std::uint8_t>(i * 7);
    });
    g_paramImage.fill(0);
    int seq = 0;
    QueuePresetRead(3, true, seq);
    ExchangeAll();
    const SimState s = device.State();
    ExpectSameBlocks(g_paramImage, s.stored[2]);
    // The recall makes the device copy the slot into its live image and set its current preset to
    // 3.
    ExpectSameBlocks(s.live, s.stored[2]); // the device made the slot live too
    EXPECT_EQ(s.curPreset, 3);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 0}, {WM_PRESET_DATA_READ, 3, 0}}));
}

TEST_F(EngineSimTest, ReadAllStoredPresets)
{
    device.Modify([](SimState& s) {
        for (std::size_t slot = 0; slot < 6; ++slot)
            for (std::size_t i = 296; i < kPresetImageSize; ++i)
                s.stored[slot][i] = static_cast<std::uint8_t>(i + 31 * slot);
    });
    // Non-recall reads of stored slots must leave the live image exactly as it was.
    const PresetImage live = g_paramImage;
    int seq = 0;
    for (int slot = 1; slot <= 6; ++slot)
        QueuePresetRead(slot, false, seq);
    // 6 presets x 14 blocks = 84 queued packets.
    EXPECT_EQ(engine.GetSendCount(), 84);
    ExchangeAll();
    const SimState s = device.State();
    for (std::size_t slot = 0; slot < 6; ++slot)
        ExpectSameBlocks(g_storedPresets[slot], s.stored[slot]);
    EXPECT_EQ(g_paramImage, live);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 0}, {WM_ALL_PRESETS_RECEIVED, 6, 0}}));
}

TEST_F(EngineSimTest, WritesReachTheDevice)
{
    // Output 3 starts at 2024 + 3 x 296 = 2912.
    for (std::size_t i = 0; i < 296; ++i)
        g_paramImage[2912 + i] = static_cast<std::uint8_t>(i ^ 0x3C);
    // 872 is music channel 2 (296 + 2 x 288). The slice write of piece 5 is checked over the 8
    // bytes at 872 + 5 x 8.
    g_paramImage[872 + 5 * 8] = 0x77;
    Queue(BuildBlockWrite(0, BLOCK_OUTPUT, 3, true, true));
    Queue(BuildSliceWrite(BLOCK_MUSIC, 2, 5));
    ExchangeAll();
    const SimState s = device.State();
    EXPECT_EQ(Slice(s.live, 2912, 296), Slice(g_paramImage, 2912, 296));
    EXPECT_EQ(Slice(s.live, 872 + 40, 8), Slice(g_paramImage, 872 + 40, 8));
}

TEST_F(EngineSimTest, SystemItemsRoundTrip)
{
    g_sysParams = {2, 1, 3, 0, 255, 0, 0, 2, 70, 0, 0, 9, 0, 0, 1, 9, 1, 2, 3, 4, 5, 6, 0, 0};
    Queue(BuildItemWrite(ITEM_SETTINGS, 0));
    Queue(BuildItemWrite(ITEM_MASTER, 0));
    Queue(BuildItemWrite(ITEM_OPTIONS, 0));
    ExchangeAll();
    // The image as written, kept to compare with the read-back after g_sysParams is zeroed.
    const auto written = g_sysParams;
    EXPECT_EQ(device.State().sys[0], 2);
    EXPECT_EQ(device.State().sys[8], 70);

    g_sysParams.fill(0);
    Queue(BuildItemRead(ITEM_SETTINGS, 0));
    Queue(BuildItemRead(ITEM_MASTER, 0));
    Queue(BuildItemRead(ITEM_OPTIONS, 0));
    ExchangeAll();
    EXPECT_EQ(g_sysParams, written);
    // Only one system-data notice is seen for the three reads.
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_SYSTEM_DATA_READ, 0, 0}}));
}

TEST_F(EngineSimTest, NewInputSourceShowsInTheStatus)
{
    // The simulator's new input source should appear in status entries 14 and 15 after one poll.
    device.SetInputSource(4, 255);
    Queue(BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0));
    // The poll's id is taken before the exchange removes it, because the status notice names that
    // id along with the 16 bytes that came.
    const CSendDataQueue::PacketId poll = engine.GetHeadSendId();
    ExchangeAll();
    EXPECT_EQ(g_deviceStatus[14].load(), 4);
    EXPECT_EQ(g_deviceStatus[15].load(), 255);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_INPUT_SOURCE_REPORT, poll, 16}}));
}

TEST_F(EngineSimTest, AnotherVersionText)
{
    device.SetVersionText("MPQZ-CV2.01");
    Queue(BuildItemRead(ITEM_VERSION, 0));
    ExchangeAll();
    // Index 7 of the new text is the digit after "CV".
    EXPECT_EQ(g_deviceVersion[7], '2');
}

// ---- faults, as the engine sees them ----

struct FaultCase {
    std::string name;
    SimFault fault;
    // complete is what Exchange returns for the faulty answer, left is the count of packets still
    // queued, and rxError is the expected state of g_bRxError.
    bool complete;   // the engine ends the transaction
    int left;        // packets left of one
    bool rxError;
};

class EngineSimFaults : public EngineSimTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(EngineSimFaults, OneFaultyReplyThenAGoodOne)
{
    const FaultCase& c = GetParam();
    // One faulty answer is injected. Where the head survives it, the next exchange must be
    // answered normally.
    device.InjectFault(c.fault);
    Queue(BuildItemRead(ITEM_VERSION, 0));
    EXPECT_EQ(Exchange(), c.complete);
    EXPECT_EQ(engine.GetSendCount(), c.left);
    EXPECT_EQ(g_bRxError.load() != 0, c.rxError);
    if (c.left == 1) {
        // The transport resets the receiver before it tries again.
        engine.ResetReceiver();
        EXPECT_TRUE(Exchange());
        EXPECT_EQ(engine.GetSendCount(), 0);
    }
}

// Only the damaged frames set the receive error. UnknownKind and ZeroLengthData complete the
// transaction yet leave the head queued. Oversize, silence, a resend request and a close mid-reply
// all leave the exchange incomplete without an error.
INSTANTIATE_TEST_SUITE_P(
    Faults, EngineSimFaults,
    ::testing::Values(FaultCase{"SplitBytes", SimFault::SplitBytes, true, 0, false},
                      FaultCase{"GarbageBeforeSync", SimFault::GarbageBeforeSync, true, 0, false},
                      FaultCase{"Delay", SimFault::Delay, true, 0, false},
                      FaultCase{"BadChecksum", SimFault::BadChecksum, false, 1, true},
                      FaultCase{"BadEndByte", SimFault::BadEndByte, false, 1, true},
                      FaultCase{"OversizeLength", SimFault::OversizeLength, false, 1, false},
                      FaultCase{"NoAnswer", SimFault::NoAnswer, false, 1, false},
                      FaultCase{"Resend", SimFault::Resend, false, 1, false},
                      FaultCase{"UnknownKind", SimFault::UnknownKind, true, 1, false},
                      FaultCase{"ZeroLengthData", SimFault::ZeroLengthData, true, 1, false},
                      FaultCase{"CloseMidReply", SimFault::CloseMidReply, false, 1, false}),
    testsupport::CaseName<FaultCase>);

TEST_F(EngineSimTest, ResendTwiceRewindsEachTime)
{
    device.InjectFault(SimFault::Resend, 2);
    Queue(BuildItemRead(ITEM_VERSION, 0));
    CSendData* head = engine.GetHeadSendData();
    for (int i = 0; i < 2; ++i) {
        HidReport report{};
        // Advancing the send position before each exchange makes the rewind to 0 visible. The same
        // head object must stay queued and be marked as a resend.
        head->NextReport(report);
        EXPECT_FALSE(Exchange());
        EXPECT_EQ(engine.GetHeadSendData(), head);
        EXPECT_EQ(head->GetSendPos(), 0);
        EXPECT_TRUE(head->IsResend());
    }
    EXPECT_TRUE(Exchange());
    EXPECT_EQ(engine.GetSendCount(), 0);
}

TEST_F(EngineSimTest, ChannelOutOfRangeStoresNothing)
{
    const PresetImage before = g_paramImage;
    // The device answers the output 2 read with a channel out of range. The head is still taken,
    // but no image byte may change.
    device.InjectFault(SimFault::ChannelOutOfRange);
    Queue(BuildBlockRead(0, BLOCK_OUTPUT, 2, true, true));
    EXPECT_TRUE(Exchange());
    EXPECT_EQ(engine.GetSendCount(), 0);
    EXPECT_EQ(g_paramImage, before);
}

TEST_F(EngineSimTest, EmptyDataReplyAsksForAnUpdate)
{
    // Unlike the StoreTest case, this goes through the simulator, and only the flag and the notice
    // are checked.
    device.InjectFault(SimFault::ZeroLengthData);
    Queue(BuildItemRead(ITEM_VERSION, 0));
    EXPECT_TRUE(Exchange());
    EXPECT_EQ(g_bNeedsUpdate.load(), 1);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_DEVICE_NEEDS_UPDATE, 0, 0}}));
}

TEST_F(EngineSimTest, OverLoopbackTcp)
{
    SimServer server(device);
    // Port 0 lets the system pick a free port, and server.Port() reports it.
    ASSERT_TRUE(server.Start(0));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // A 10-second receive timeout makes a silent server fail the recv assertion instead of hanging
    // the test.
    timeval tv{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(server.Port());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);

    // Splitting two answers into pieces means several recv calls are needed before OnNetData
    // reports a whole reply.
    device.InjectFault(SimFault::SplitBytes, 2);
    g_bConnectCheck = 1;
    Queue(BuildItemRead(ITEM_CONNECT_CHECK, 0));
    Queue(BuildItemRead(ITEM_VERSION, 0));
    Queue(BuildBlockRead(0, BLOCK_OUTPUT, 7, true, true));
    while (engine.GetSendCount() > 0) {
        const auto frame = engine.GetHeadSendData()->GetData();
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE, so that case fails the assertion
        // instead.
        ASSERT_EQ(::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
        bool done = false;
        while (!done) {
            // 400 bytes is more than the longest frame, 309 bytes from the start byte.
            Bytes buffer(400);
            const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
            ASSERT_GT(n, 0);
            // Only the n bytes actually received are passed on, not the whole 400-byte buffer.
            done = engine.OnNetData(std::span<std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)));
        }
    }
    ::close(fd);
    EXPECT_EQ(g_bConnectCheck.load(), 0);
    EXPECT_EQ(g_deviceVersion[0], 'M');
    // Output 7 starts at 4096 (2024 + 7 x 296).
    EXPECT_EQ(Slice(g_paramImage, 4096, 296), Slice(device.State().live, 4096, 296));
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_DEVICE_VERSION, 70, 0}, {WM_PRESET_DATA_READ, 0, 0}}));
}

} // namespace
