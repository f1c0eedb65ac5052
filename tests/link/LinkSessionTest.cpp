// Whole link sessions against the simulated device, over TCP on 127.0.0.1
// and over USB through the fake HID port: the connect check and version
// read, status polls, an edit that becomes exactly one slice write, and the
// connect button dropping the link.
#include "LinkSessionSupport.h"

#include "link/ChangeScan.h"
#include "link/LinkState.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Tables.h"

using namespace linktest;

namespace {

class LinkSessionTest : public LinkSessionFixture, public ::testing::WithParamInterface<Transport> {};

TEST_P(LinkSessionTest, ConnectVersionPollsAndOneWritePerEdit)
{
    OpenLink(GetParam());
    ASSERT_FALSE(HasFatalFailure());

    // The connect reads come first, in order, then status polls only.
    const auto frames = device.ReceivedFrames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0].cmd, CMD_READ);
    EXPECT_EQ(frames[0].channel, ITEM_CONNECT_CHECK);
    EXPECT_EQ(frames[1].cmd, CMD_READ);
    EXPECT_EQ(frames[1].channel, ITEM_VERSION);
    for (std::size_t i = 2; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].channel, ITEM_STATUS) << i;
    EXPECT_EQ(g_bConnectCheck.load(), 0);
    EXPECT_EQ(std::string(g_deviceVersion.begin(), g_deviceVersion.begin() + 11), "MPQZ-CV1.04");
    EXPECT_TRUE(connectedShown);
    EXPECT_TRUE(control->IsLinkOpen());

    // An edit made online: exactly one slice write, and the device follows.
    const std::vector<std::uint8_t> value{0x58, 0x02, 0x01, 0x00, 0x10, 0x20, 0x30, 0x40};
    Edit(2, SLOT_MAIN, value);
    const int pollsBefore = polls.load();
    ASSERT_TRUE(PumpUntil([&] { return Received(CMD_WRITE, BLOCK_OUTPUT, 2) == 1 && polls.load() >= pollsBefore + 3; }));
    EXPECT_EQ(Received(CMD_WRITE, -1, -1), 1);
    EXPECT_EQ(LiveSlotOnDevice(2, SLOT_MAIN), value);
    EXPECT_GE(Seen(WM_INPUT_SOURCE_REPORT), 1);
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);

    // The connect button drops the link and brings the reachability polling back.
    control->OnConnectButton();
    EXPECT_FALSE(control->IsLinkOpen());
    EXPECT_FALSE(control->Worker().HasThread());
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
    EXPECT_FALSE(connectedShown);
    EXPECT_TRUE(control->Net().PingThread().IsTimerOn());
    // Nothing more goes out: at most the one frame that was already on its way.
    const int received = device.ReceivedCount();
    std::this_thread::sleep_for(20ms);
    EXPECT_LE(device.ReceivedCount(), received + 1);
}

// The same with the program's own root record and change scan: a level
// edit made online reaches the device as exactly one slice write.
class RecordSessionTest : public LinkSessionTest {
protected:
    void SetUp() override
    {
        LinkSessionTest::SetUp();
        root = std::make_unique<CKTV_Data>();
        // The live set is already "Custom" on both sides: the rename stays quiet.
        {
            DataLockGuard guard(g_csData);
            ASSERT_TRUE(StringToField(std::span<std::uint8_t>(g_paramImage).first(16), 16, g_customName));
            g_livePresetName = g_customName;
        }
        control->SetNextChange([this] { return SendNextChange(*root, &window); });
    }

    void TearDown() override
    {
        control.reset(); // no scan may run once the record is gone
        root.reset();
        LinkSessionTest::TearDown();
    }

    int StatusPolls() const { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS); }

    std::unique_ptr<CKTV_Data> root;
};

TEST_P(RecordSessionTest, LevelEditOnlineBecomesOneSliceWrite)
{
    OpenLink(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return StatusPolls() >= 2; }));
    EXPECT_EQ(Received(CMD_WRITE, -1, -1), 0); // nothing pending, nothing written

    g_bDeviceOnline = 1;
    root->GetOutData(3)->SetLevel(412);
    const int pollsBefore = StatusPolls();
    ASSERT_TRUE(
        PumpUntil([&] { return Received(CMD_WRITE, BLOCK_OUTPUT, 3) == 1 && StatusPolls() >= pollsBefore + 3; }));
    EXPECT_EQ(Received(CMD_WRITE, -1, -1), 1);
    std::vector<std::uint8_t> sent;
    {
        DataLockGuard guard(g_csData);
        const auto from = g_paramImage.begin() + static_cast<std::ptrdiff_t>(kOutputBlockOffset + 3 * kOutputBlockSize
                                                                              + kSlotSize * SLOT_MAIN);
        sent.assign(from, from + kSlotSize);
    }
    EXPECT_EQ(LiveSlotOnDevice(3, SLOT_MAIN), sent);
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, RecordSessionTest, ::testing::Values(Transport::Tcp, Transport::Usb),
                         TransportParamName);

INSTANTIATE_TEST_SUITE_P(Transports, LinkSessionTest, ::testing::Values(Transport::Tcp, Transport::Usb),
                         TransportParamName);

TEST_F(LinkSessionFixture, TcpLinkStopsThePingWhenItOpens)
{
    OpenLink(Transport::Tcp);
    ASSERT_TRUE(PumpUntil([&] { return Seen(WM_STOP_PING) == 1; }));
    EXPECT_FALSE(control->Net().PingThread().IsTimerOn());
    EXPECT_EQ(Seen(WM_DEVICE_REACHABLE), 1);
    EXPECT_EQ(g_bNetUp.load(), 1);
    EXPECT_EQ(server.ConnectionsAccepted(), 1);
}

TEST_F(LinkSessionFixture, UsbFramesTravelIn65ByteReportsWithReportIdZero)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    // A whole output block: 312 bytes, so five reports of 64, 64, 64, 64 and 56 bytes.
    std::unique_ptr<CSendData> block = BuildBlockWrite(0, BLOCK_OUTPUT, 1, true, false);
    ASSERT_EQ(block->GetLength(), 312);
    const auto frameData = block->GetData();
    const std::vector<std::uint8_t> frame(frameData.begin(), frameData.end());
    const std::size_t reportsBefore = port.Written(kHidPath).size();
    {
        std::lock_guard held(g_csLink);
        engine.AddSendData(std::move(block));
    }
    ASSERT_TRUE(PumpUntil([&] { return Received(CMD_WRITE, BLOCK_OUTPUT, 1) == 1; }));
    const auto reports = port.Written(kHidPath);
    // The block's reports are the first after the poll that was on the wire.
    std::size_t first = reportsBefore;
    while (first < reports.size() && !std::equal(frame.begin(), frame.begin() + 64, reports[first].begin() + 1))
        ++first;
    ASSERT_LE(first + 5, reports.size());
    for (std::size_t r = 0; r < 5; ++r) {
        const HidReport& report = reports[first + r];
        EXPECT_EQ(report[0], 0) << "report id of report " << r;
        const std::size_t n = r < 4 ? 64 : 56;
        EXPECT_TRUE(std::equal(frame.begin() + static_cast<std::ptrdiff_t>(64 * r),
                               frame.begin() + static_cast<std::ptrdiff_t>(64 * r + n), report.begin() + 1))
            << "report " << r;
        EXPECT_TRUE(std::all_of(report.begin() + 1 + static_cast<std::ptrdiff_t>(n), report.end(),
                                [](std::uint8_t b) { return b == 0; }))
            << "padding of report " << r;
    }
    // Every report on the wire: 65 bytes, id 0; a 24-byte poll takes one with 40 zeros.
    for (const HidReport& report : reports)
        EXPECT_EQ(report[0], 0);
    const auto poll = BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0);
    const auto pollData = poll->GetData();
    HidReport pollReport{};
    std::copy(pollData.begin(), pollData.end(), pollReport.begin() + 1);
    EXPECT_NE(std::find(reports.begin(), reports.end(), pollReport), reports.end());
    const SimState state = device.State();
    DataLockGuard guard(g_csData);
    EXPECT_TRUE(std::equal(state.live.begin() + kOutputBlockOffset + kOutputBlockSize,
                           state.live.begin() + kOutputBlockOffset + 2 * kOutputBlockSize,
                           g_paramImage.begin() + kOutputBlockOffset + kOutputBlockSize));
}

TEST_F(LinkSessionFixture, NoDeviceAtStartOnlyPolls)
{
    probe.SetAnswers(false);
    control->OnInitLink();
    EXPECT_FALSE(control->IsLinkOpen());
    EXPECT_FALSE(control->Worker().HasThread());
    EXPECT_TRUE(control->Net().PingThread().IsTimerOn());
    ASSERT_TRUE(WaitUntil([&] { return probe.Pings() >= 2; }));
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
    EXPECT_EQ(Seen(WM_DEVICE_REACHABLE), 0);
}

} // namespace
