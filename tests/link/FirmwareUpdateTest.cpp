// Whole firmware updates over loopback TCP and the fake HID port against
// the simulated device's loader, with the faults the update must survive
// or report: a lost reply, a resend request and a dropped connection at
// each phase end, a slow erase, and the user giving up.
#include "FirmwareSessionSupport.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "support/CaseName.h"

using namespace fwtest;
using enginetest::B;
using enginetest::Ramp;

namespace {

using testsupport::PrintTo;

class FirmwareUpdateTest : public FirmwareSessionFixture, public ::testing::WithParamInterface<Transport> {};

TEST_P(FirmwareUpdateTest, DspAndMcuImagesArriveWhole)
{
    const Bytes mcu = Pattern(1000, 41);
    LoadFile(DspFile(Pattern(0x3FFFF, 17), &mcu));
    Start(GetParam());
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(Succeeded());
    ExpectImagesReceived();

    // entry, HEXApply, erase, 5,958 DSP frames, HEXStart, 21 data frames, HEXEnd; each once.
    const auto steps = device.UpdateMode().Steps();
    ASSERT_EQ(steps.size(), 2u + 5958u + 1u + 21u + 1u);
    EXPECT_EQ(steps[0], 0x36);
    EXPECT_EQ(steps[1], 0x3A);
    EXPECT_EQ(steps[2 + 5958], 0x37);
    EXPECT_EQ(steps.back(), 0x39);
    EXPECT_GE(device.UpdateMode().BootEntryReports(), 1);

    EXPECT_EQ(prompts, (std::vector<std::string>{"Update successfully"}));
    EXPECT_EQ(engine.UpdateProgress().GetText(), "Update successfully");
    EXPECT_EQ(engine.UpdateProgress().GetPos(), engine.UpdateProgress().GetUpper());
    EXPECT_TRUE(ShownText(GetParam() == Transport::Usb ? "Connected Usb" : "Connected NetWork"));
    EXPECT_TRUE(ShownText("Firmware update begins Do not interrupt"));
    EXPECT_TRUE(ShownText("Erasing......"));
    EXPECT_TRUE(ShownText("Programming Do not interrupt"));
    EXPECT_EQ(g_nLastUpdateStep.load(), 0x39);
    EXPECT_EQ(update->GetUpdateStep(), 0x39);
    EXPECT_EQ(g_bUpdateDone.load(), 1);
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
    EXPECT_FALSE(control->IsLinkOpen());
}

TEST_P(FirmwareUpdateTest, DspOnlyFileEndsAfterItsLastFrame)
{
    LoadFile(DspFile(Pattern(0x3FFFF, 23)));
    Start(GetParam());
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(Succeeded());
    ExpectImagesReceived();
    const auto steps = device.UpdateMode().Steps();
    ASSERT_EQ(steps.size(), 2u + 5958u + 1u);
    EXPECT_EQ(steps[steps.size() - 2], 0x3B);
    EXPECT_EQ(steps.back(), 0x39);
}

TEST_P(FirmwareUpdateTest, McuOnlyFile)
{
    LoadFile(McuFile(Ramp(100, 1)));
    Start(GetParam());
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(Succeeded());
    ExpectImagesReceived();
    EXPECT_EQ(device.UpdateMode().Steps(), (std::vector<std::uint8_t>{0x36, 0x37, 0x38, 0x38, 0x39}));
    EXPECT_FALSE(ShownText("Erasing......"));
}

TEST_P(FirmwareUpdateTest, SlowEraseWithinItsWait)
{
    const Bytes mcu = Pattern(60, 2);
    LoadFile(DspFile(Pattern(0x3FFFF, 9), &mcu));
    device.UpdateMode().SetEraseDelay(100ms); // an erase that takes a while is waited for
    Start(GetParam());
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(Succeeded());
    ExpectImagesReceived();
    EXPECT_EQ(Received(0xA1, 9, 0x3A), 1);
}

TEST_P(FirmwareUpdateTest, EraseSlowerThanItsWaitFails)
{
    LinkTimings t = FirmwareTimings();
    t.updateEraseWait = {kSilentStepWait, kSilentStepWait};
    MakeUpdate(&t);
    const Bytes mcu = Pattern(60, 2);
    LoadFile(DspFile(Pattern(0x3FFFF, 9), &mcu));
    // The device holds its erase answer to the end of the test: it comes
    // later than the wait however long the program takes to give up.
    device.InjectFault(SimFault::Hold, -1, SimMatch{0xA1, 9, 0x3A});
    Start(GetParam());
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(Failed());
    EXPECT_TRUE(device.UpdateMode().DspImage().empty());
    // USB gives up at the first silence. (TCP sends the erase once more on
    // a new connection, which the device, still busy with the first, never reads.)
    if (GetParam() == Transport::Usb) {
        EXPECT_EQ(Received(0xA1, 9, 0x3A), 1);
    }
}

TEST_P(FirmwareUpdateTest, FailureSuspendsTheWorkerUntilTheViewStopsIt)
{
    LoadFile(McuFile(Ramp(100, 1)));
    device.InjectFault(SimFault::Resend, 1, SimMatch{0xA1, 9, 0x37});
    Start(GetParam());
    ASSERT_TRUE(linktest::WaitUntil([&] { return update->FailurePosted(); }));
    // The failure is marked a moment before the worker's suspend is asked for.
    EXPECT_TRUE(linktest::WaitUntil([&] { return control->Worker().IsEventSet(LinkWorker::EVT_LINK_SUSPEND); }));
    // No further step goes out while the notice is on its way.
    ASSERT_TRUE(linktest::WaitUntil([&] { return control->Worker().IsThreadAwake() == 0; }));
    EXPECT_EQ(Received(0xA1, 9, 0x38), 0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(Failed());
    EXPECT_EQ(g_bUpdateRunning.load(), 0);
    EXPECT_FALSE(control->Worker().HasThread());
}

TEST_P(FirmwareUpdateTest, AbortEndsAnUpdateWaitingForTheDevice)
{
    // The erase answer is held and only the abort ends the wait for it.
    LinkTimings t = FirmwareTimings();
    t.updateEraseWait = {std::chrono::hours(1), std::chrono::hours(1)};
    MakeUpdate(&t);
    const Bytes mcu = Pattern(60, 2);
    LoadFile(DspFile(Pattern(0x3FFFF, 9), &mcu));
    device.InjectFault(SimFault::Hold, -1, SimMatch{0xA1, 9, 0x3A});
    Start(GetParam());
    ASSERT_TRUE(linktest::WaitUntil([&] { return Received(0xA1, 9, 0x3A) == 1; }));

    g_bUpdateAborting = 1;
    const UpdatePrompt prompt = update->AbortFirmwareUpdate();
    g_bUpdateAborting = 0;
    EXPECT_EQ(prompt.text.english, "The firmware update failed!");
    EXPECT_EQ(prompt.text.chinese, "固件更新失败!");
    EXPECT_EQ(prompt.closeAfterMs, 2001);
    EXPECT_EQ(g_bUpdateRunning.load(), 0);
    EXPECT_FALSE(control->IsLinkOpen());
    EXPECT_FALSE(control->Worker().HasThread());
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
    EXPECT_EQ(Received(0xA1, 9, 0x3B), 0);
    EXPECT_EQ(Seen(WM_UPDATE_FINISHED), 0);
}

TEST_P(FirmwareUpdateTest, ChineseTexts)
{
    g_bChinese = 1;
    LoadFile(McuFile(Ramp(100, 1)));
    Start(GetParam());
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(Succeeded());
    EXPECT_EQ(engine.UpdateProgress().GetText(), "更新完成");
    EXPECT_TRUE(ShownText(GetParam() == Transport::Usb ? "连接Usb" : "连接网络"));
    EXPECT_TRUE(ShownText("固件更新开始 请勿中断"));
}

using FirmwareUpdateUsbTest = FirmwareSessionFixture;

TEST_F(FirmwareUpdateUsbTest, BootloaderEntryIsFillReportsWithoutAnswer)
{
    LoadFile(McuFile(Ramp(100, 1)));
    Start(Transport::Usb);
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(Succeeded());
    const std::vector<HidReport> written = port.Written(linktest::kHidPath);
    HidReport fill{};
    for (std::size_t i = 1; i < fill.size(); ++i)
        fill[i] = (i % 2 == 1) ? 0x55 : 0xAA;
    std::size_t n = 0;
    while (n < written.size() && written[n] == fill)
        ++n;
    ASSERT_GE(n, 1u);
    EXPECT_EQ(device.UpdateMode().BootEntryReports(), static_cast<int>(n));
    // Then HEXApply, as one report.
    ASSERT_LT(n, written.size());
    EXPECT_EQ(written[n][0], 0x00);
    EXPECT_EQ(std::vector<int>({written[n][1], written[n][2], written[n][3], written[n][4], written[n][5],
                                written[n][9], written[n][13]}),
              std::vector<int>({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x36, 16}));
}

TEST_F(FirmwareUpdateUsbTest, EraseMayBeAskedForThreeTimesMore)
{
    const Bytes mcu = Pattern(60, 2);
    LoadFile(DspFile(Pattern(0x3FFFF, 9), &mcu));
    device.UpdateMode().SetEraseResends(3);
    Start(Transport::Usb);
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(Succeeded());
    ExpectImagesReceived();
    EXPECT_EQ(device.UpdateMode().EraseRequests(), 4);
}

TEST_F(FirmwareUpdateUsbTest, FifthEraseIsNotSent)
{
    const Bytes mcu = Pattern(60, 2);
    LoadFile(DspFile(Pattern(0x3FFFF, 9), &mcu));
    device.UpdateMode().SetEraseResends(4);
    Start(Transport::Usb);
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(Failed());
    EXPECT_EQ(device.UpdateMode().EraseRequests(), 4);
    EXPECT_EQ(Received(0xA1, 9, 0x3B), 0);
}

TEST_F(FirmwareUpdateUsbTest, StartNeedsAnInterfaceThatOpens)
{
    LoadFile(McuFile(Ramp(100, 1)));
    EXPECT_FALSE(update->StartUsbUpdate(""));
    EXPECT_FALSE(update->StartUsbUpdate(linktest::kHidPath)); // nothing plugged in
    port.PlugDevice(linktest::kHidPath, &device);
    port.SetOpenable(linktest::kHidPath, false);
    EXPECT_FALSE(update->StartUsbUpdate(linktest::kHidPath));
    EXPECT_EQ(g_bUpdateRunning.load(), 0);
    EXPECT_FALSE(control->Worker().HasThread());
}

using FirmwareUpdateNetTest = FirmwareSessionFixture;

TEST_F(FirmwareUpdateNetTest, StartNeedsAReachableDevice)
{
    LoadFile(McuFile(Ramp(100, 1)));
    linktest::SetFoundReachable(control->Net(), false);
    EXPECT_FALSE(update->StartNetworkUpdate());
    linktest::SetFoundReachable(control->Net(), true);
    probe.SetAnswers(false); // found before, silent now
    EXPECT_FALSE(update->StartNetworkUpdate());
    EXPECT_EQ(g_bUpdateRunning.load(), 0);
    EXPECT_EQ(g_bNetUp.load(), 0);
    EXPECT_FALSE(control->Worker().HasThread());
}

TEST_F(FirmwareUpdateNetTest, ConnectForUpdateReopensTheTransportInUse)
{
    LoadFile(McuFile(Ramp(100, 1)));
    g_nLinkType = LINK_NONE;
    EXPECT_FALSE(update->ConnectForUpdate());
    g_nLinkType = LINK_TCP;
    ASSERT_TRUE(update->ConnectForUpdate());
    EXPECT_TRUE(control->Worker().IsEventSet(LinkWorker::EVT_LINK_UPDATE) || g_bUpdateDone.load() != 0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(Succeeded());
}

TEST_F(FirmwareUpdateNetTest, OtherFinishCodesAndClosingWithoutALinkDoNothing)
{
    g_bUpdateRunning = 1;
    EXPECT_FALSE(update->OnUpdateFinished(0).has_value());
    EXPECT_FALSE(update->OnUpdateFinished(56).has_value());
    EXPECT_EQ(g_bUpdateRunning.load(), 1);
    update->CloseLinkForUpdate();
    EXPECT_EQ(g_bUpdateRunning.load(), 1);
    const UpdatePrompt lost = CFirmwareUpdate::OnUpdateNetLost();
    EXPECT_EQ(lost.text.english, "The firmware update failed");
    EXPECT_EQ(lost.text.chinese, "固件更新失败");
    EXPECT_EQ(lost.closeAfterMs, 2001);
}

// ---------------------------------------------------------------------------
// One fault on the first frame of one step.

enum class Fault {
    Lost,   // the device takes the frame but does not answer
    Resend, // the device asks for the frame again (and does not take it)
    Drop,   // the device answers and then drops the connection
    Odd,    // the device answers with a reply kind the program does not know
    Echo,   // the device acknowledges with another step code
    BadSum, // the answer fails its checksum
    Cut,    // half the answer, then the connection closes
};

struct FaultCase {
    const char* name;
    Transport transport;
    Fault fault;
    std::uint8_t step;
    bool succeeds;
    int sendsOfStep; // frames of that step the device received
};

// As the device link works: over USB a silent device fails the update (but
// HEXApply is followed by a restart either way), over TCP the step is sent
// again on a new connection; a resend request fails any step but the erase;
// a device that drops off USB is gone, unless it is the restart after
// HEXApply; TCP connects again.
const FaultCase kFaultCases[] = {
    {"UsbLostApply", Transport::Usb, Fault::Lost, 0x36, true, 2},
    {"UsbLostErase", Transport::Usb, Fault::Lost, 0x3A, false, 1},
    {"UsbLostDspData", Transport::Usb, Fault::Lost, 0x3B, false, 1},
    {"UsbLostStart", Transport::Usb, Fault::Lost, 0x37, false, 1},
    {"UsbLostData", Transport::Usb, Fault::Lost, 0x38, false, 1},
    {"UsbLostEnd", Transport::Usb, Fault::Lost, 0x39, false, 1},
    {"TcpLostApply", Transport::Tcp, Fault::Lost, 0x36, true, 2},
    {"TcpLostErase", Transport::Tcp, Fault::Lost, 0x3A, true, 2},
    {"TcpLostDspData", Transport::Tcp, Fault::Lost, 0x3B, true, 5959},
    {"TcpLostStart", Transport::Tcp, Fault::Lost, 0x37, true, 2},
    // HEXData carries no address: the device takes the frame sent again as
    // the next one, and its end checksum refuses the image.
    {"TcpLostData", Transport::Tcp, Fault::Lost, 0x38, false, 22},
    {"TcpLostEnd", Transport::Tcp, Fault::Lost, 0x39, true, 1},
    {"UsbResendApply", Transport::Usb, Fault::Resend, 0x36, false, 1},
    {"UsbResendErase", Transport::Usb, Fault::Resend, 0x3A, true, 2},
    {"UsbResendDspData", Transport::Usb, Fault::Resend, 0x3B, false, 1},
    {"UsbResendStart", Transport::Usb, Fault::Resend, 0x37, false, 1},
    {"UsbResendData", Transport::Usb, Fault::Resend, 0x38, false, 1},
    {"UsbResendEnd", Transport::Usb, Fault::Resend, 0x39, false, 1},
    {"TcpResendApply", Transport::Tcp, Fault::Resend, 0x36, false, 1},
    {"TcpResendErase", Transport::Tcp, Fault::Resend, 0x3A, true, 2},
    {"TcpResendDspData", Transport::Tcp, Fault::Resend, 0x3B, false, 1},
    {"TcpResendStart", Transport::Tcp, Fault::Resend, 0x37, false, 1},
    {"TcpResendData", Transport::Tcp, Fault::Resend, 0x38, false, 1},
    {"TcpResendEnd", Transport::Tcp, Fault::Resend, 0x39, false, 1},
    {"UsbDropApply", Transport::Usb, Fault::Drop, 0x36, true, 1},
    {"UsbDropErase", Transport::Usb, Fault::Drop, 0x3A, false, 1},
    {"UsbDropDspData", Transport::Usb, Fault::Drop, 0x3B, false, 1},
    {"UsbDropStart", Transport::Usb, Fault::Drop, 0x37, false, 1},
    {"UsbDropData", Transport::Usb, Fault::Drop, 0x38, false, 1},
    {"UsbDropEnd", Transport::Usb, Fault::Drop, 0x39, true, 1},
    {"TcpDropApply", Transport::Tcp, Fault::Drop, 0x36, true, 1},
    {"TcpDropErase", Transport::Tcp, Fault::Drop, 0x3A, true, 1},
    {"TcpDropDspData", Transport::Tcp, Fault::Drop, 0x3B, true, 5958},
    {"TcpDropStart", Transport::Tcp, Fault::Drop, 0x37, true, 1},
    {"TcpDropData", Transport::Tcp, Fault::Drop, 0x38, true, 21},
    {"TcpDropEnd", Transport::Tcp, Fault::Drop, 0x39, true, 1},
    // Only the acknowledgement of HEXEnd is a success. Over USB an answer of
    // an unknown kind ends the transaction, so the step goes out once more.
    {"UsbOddEnd", Transport::Usb, Fault::Odd, 0x39, false, 2},
    {"TcpOddEnd", Transport::Tcp, Fault::Odd, 0x39, false, 1},
    // An answer with another step code does not count: USB waits for the
    // right one in vain, TCP sends the step again on a new connection.
    {"UsbEchoStart", Transport::Usb, Fault::Echo, 0x37, false, 1},
    {"TcpEchoStart", Transport::Tcp, Fault::Echo, 0x37, true, 2},
    {"UsbEchoEnd", Transport::Usb, Fault::Echo, 0x39, false, 1},
    // Over TCP silence after HEXEnd is taken as the device restarting with
    // the image; an answer that is not its acknowledgement is not.
    {"TcpEchoEnd", Transport::Tcp, Fault::Echo, 0x39, false, 1},
    {"UsbBadSumEnd", Transport::Usb, Fault::BadSum, 0x39, false, 1},
    {"TcpBadSumEnd", Transport::Tcp, Fault::BadSum, 0x39, false, 1},
    {"TcpCutEnd", Transport::Tcp, Fault::Cut, 0x39, false, 1},
};

class FirmwareFaultTest : public FirmwareSessionFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FirmwareFaultTest, FaultAtAPhaseEnd)
{
    const FaultCase& c = GetParam();
    // Short step waits only where no answer can come later than they last:
    // over USB, where the fake port has every answer ready when the write
    // returns, and for the answer to HEXEnd that a silent device never
    // gives. Any other silence over TCP is followed by an answer to the step
    // sent again, which is waited for however late: such a row waits the
    // silence out as long.
    if (c.transport == Transport::Usb) {
        LinkTimings t = FirmwareTimings(kSilentStepWait);
        MakeUpdate(&t);
    } else if (c.fault == Fault::Lost && c.step == HEXEnd) {
        LinkTimings t = FirmwareTimings();
        t.updateEndWait.net = kSilentStepWait;
        MakeUpdate(&t);
    }
    // The DSP steps need a file with a DSP image; the others run on the MCU part alone.
    const Bytes mcu = Pattern(1000, 7);
    if (c.step == 0x3A || c.step == 0x3B)
        LoadFile(DspFile(Pattern(0x3FFFF, 3), &mcu));
    else
        LoadFile(McuFile(mcu));

    const SimMatch match{0xA1, 9, c.step};
    switch (c.fault) {
    case Fault::Lost: device.InjectFault(SimFault::NoAnswer, 1, match); break;
    case Fault::Resend: device.InjectFault(SimFault::Resend, 1, match); break;
    case Fault::Odd: device.InjectFault(SimFault::UnknownKind, -1, match); break;
    case Fault::Echo: device.UpdateMode().SetWrongEcho(c.step); break;
    case Fault::BadSum: device.InjectFault(SimFault::BadChecksum, 1, match); break;
    case Fault::Cut: device.InjectFault(SimFault::CloseMidReply, 1, match); break;
    case Fault::Drop:
        device.UpdateMode().SetDropAfter(c.step);
        // A device that restarts after HEXApply comes back.
        usbRestartsAfterDrop = c.step == HEXApply;
        break;
    }
    Start(c.transport);
    ASSERT_TRUE(RunToEnd());
    if (c.succeeds) {
        ASSERT_TRUE(Succeeded());
        ExpectImagesReceived();
        EXPECT_EQ(prompts, (std::vector<std::string>{"Update successfully"}));
    } else {
        ASSERT_TRUE(Failed());
        // (A lost, confused or damaged answer to HEXEnd: the device took
        // the image, but the program cannot know that.)
        if (!(c.step == 0x39 && c.fault != Fault::Resend && c.fault != Fault::Odd)) {
            EXPECT_FALSE(device.UpdateMode().Completed());
        }
        EXPECT_NE(engine.UpdateProgress().GetText(), "Update successfully");
        EXPECT_FALSE(control->IsLinkOpen());
    }
    EXPECT_EQ(Received(0xA1, 9, c.step), c.sendsOfStep);
}

INSTANTIATE_TEST_SUITE_P(Faults, FirmwareFaultTest, ::testing::ValuesIn(kFaultCases),
                         testsupport::CaseName<FaultCase>);

INSTANTIATE_TEST_SUITE_P(Transports, FirmwareUpdateTest, ::testing::Values(Transport::Tcp, Transport::Usb),
                         linktest::TransportParamName);

} // namespace
