// The view's side of the link: what the connect button does in each
// situation, the USB menu without a device, the link-failed notice, and
// USB interfaces coming and going.
#include "LinkSessionSupport.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "support/CaseName.h"

using namespace linktest;

namespace {

using testsupport::PrintTo;

class LinkControlTest : public LinkSessionFixture {
protected:
    // `devices` matching interfaces plugged in; the device found over Wi-Fi
    // (and answering) or not.
    void Arrange(int devices, bool reachable)
    {
        for (int i = 0; i < devices; ++i)
            port.PlugDevice("/dev/hidraw-test" + std::to_string(i + 1), NewSim());
        probe.SetAnswers(reachable);
        SetFoundReachable(control->Net(), reachable);
    }

    // Simulated devices outlive the link (the fixture stops it in TearDown).
    SimDevice* NewSim()
    {
        sims.push_back(std::make_unique<SimDevice>());
        return sims.back().get();
    }

    std::vector<std::unique_ptr<SimDevice>> sims;
};

// ---- the connect button ----

struct ButtonCase {
    const char* name;
    int devices;
    bool reachable;
    // What follows: a menu with these items, a prompt, or a link of this type.
    std::vector<LinkChoiceMenu::Item> menu;
    const char* prompt;
    int linkType;
};

class ConnectButtonTest : public LinkControlTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ConnectButtonTest, ChoosesByFreeDevicesAndReachability)
{
    const ButtonCase& c = GetParam();
    Arrange(c.devices, c.reachable);
    control->OnConnectButton();
    if (!c.menu.empty()) {
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0].items, c.menu);
    } else {
        EXPECT_TRUE(menus.empty());
    }
    if (c.prompt != nullptr) {
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0], c.prompt);
    } else {
        EXPECT_TRUE(prompts.empty());
    }
    EXPECT_EQ(g_nLinkType.load(), c.linkType);
    EXPECT_EQ(control->IsLinkOpen(), c.linkType != LINK_NONE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectButtonTest,
    ::testing::Values(
        ButtonCase{"NothingAnywhere", 0, false, {}, "No connection can be opened", LINK_NONE},
        ButtonCase{"WifiOnly", 0, true, {}, nullptr, LINK_TCP},
        ButtonCase{"OneUsbDevice", 1, false, {}, nullptr, LINK_USB},
        ButtonCase{"OneUsbDeviceAndWifi", 1, true, {{ID_LINK_USB, "USB"}, {ID_LINK_NETWORK, "WIFI"}}, nullptr, LINK_NONE},
        ButtonCase{"TwoUsbDevicesAndWifi", 2, true,
                   {{ID_USB_DEVICE_FIRST, "USB1"}, {ID_USB_DEVICE_FIRST + 1, "USB2"}, {ID_LINK_NETWORK, "127.0.0.1"}},
                   nullptr, LINK_NONE},
        ButtonCase{"TwoUsbDevices", 2, false, {{ID_USB_DEVICE_FIRST, "USB1"}, {ID_USB_DEVICE_FIRST + 1, "USB2"}},
                   nullptr, LINK_NONE}),
    testsupport::CaseName<ButtonCase>);

TEST_F(LinkControlTest, MenuEntryConnectsThatDevice)
{
    Arrange(2, false);
    control->OnConnectButton();
    control->OnLinkMenuCommand(ID_USB_DEVICE_FIRST + 1);
    EXPECT_EQ(g_nLinkType.load(), LINK_USB);
    EXPECT_EQ(control->Usb().DevicePath(), "/dev/hidraw-test2");
    EXPECT_EQ(port.Opens("/dev/hidraw-test1"), 0);
}

TEST_F(LinkControlTest, MenuEntryBeyondTheListIsAFailure)
{
    Arrange(1, false);
    control->Usb().EnumUsbDevices();
    control->Usb().CollectFreePaths();
    control->OnUsbDeviceMenu(ID_USB_DEVICE_FIRST + 7);
    EXPECT_EQ(prompts, std::vector<std::string>{"Connection failure!"});
    EXPECT_FALSE(control->IsLinkOpen());
}

TEST_F(LinkControlTest, FailurePromptsFollowTheLanguage)
{
    g_bChinese = 1;
    control->OnConnectButton();
    control->OnConnectUsbMenu(); // no USB device
    server.Stop();
    SetFoundReachable(control->Net(), true);
    control->ConnectNetwork(); // reachable, but nothing listens
    EXPECT_EQ(prompts, (std::vector<std::string>{
                           "没有连接可以打开",
                           "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!",
                           "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!",
                       }));
}

TEST_F(LinkControlTest, UsbMenuWithoutADeviceLeavesNoTransportSelected)
{
    control->OnConnectUsbMenu();
    EXPECT_EQ(prompts, std::vector<std::string>{"Connection failure!"});
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
    // So the Wi-Fi notice can still connect.
    SetFoundReachable(control->Net(), true);
    control->OnDeviceReachable();
    EXPECT_EQ(g_nLinkType.load(), LINK_TCP);
    Pump();
    EXPECT_EQ(Seen(WM_STOP_PING), 1);
}

TEST_F(LinkControlTest, ReachableNoticeIsIgnoredWhileLinkedOverUsb)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    // The reachability thread, still running, finds the device on Wi-Fi too.
    probe.SetAnswers(true);
    ASSERT_TRUE(PumpUntil([&] { return Seen(WM_DEVICE_REACHABLE) == 1; }));
    EXPECT_EQ(g_nLinkType.load(), LINK_USB);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(server.ConnectionsAccepted(), 0);
}

TEST_F(LinkControlTest, NetworkThatWillNotConnectIsReported)
{
    server.Stop();
    SetFoundReachable(control->Net(), true);
    EXPECT_FALSE(control->ConnectNetwork());
    EXPECT_EQ(prompts, std::vector<std::string>{"Connection failure!"});
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
    EXPECT_FALSE(control->Net().IsOpen());
}

TEST_F(LinkControlTest, LinkFailedWithoutALinkDoesNothing)
{
    control->OnLinkFailed();
    EXPECT_EQ(notConnectedShown, 0);
    EXPECT_FALSE(control->Net().PingThread().IsTimerOn());
}

TEST_F(LinkControlTest, LinkFailedDuringAnUpdateReportsTheUpdate)
{
    int updateFailures = 0;
    LinkViewHooks hooks;
    hooks.updateFailed = [&] { ++updateFailures; };
    hooks.showNotConnected = [this] { ++notConnectedShown; };
    control->SetHooks(hooks);
    Arrange(1, false);
    ASSERT_TRUE(control->ConnectUsbPath("/dev/hidraw-test1"));
    g_bUpdateRunning = 1;
    control->OnLinkFailed();
    EXPECT_EQ(g_bUpdateRunning.load(), 0);
    EXPECT_EQ(updateFailures, 1);
    EXPECT_EQ(notConnectedShown, 1);
    EXPECT_FALSE(control->IsLinkOpen());
    EXPECT_FALSE(control->Usb().IsOpen());
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
}

TEST_F(LinkControlTest, ClosingUsbResetsTheOnlineStateAndReleasesTheClaim)
{
    Arrange(1, false);
    ASSERT_TRUE(control->ConnectUsbPath("/dev/hidraw-test1"));
    g_bDeviceOnline = 1;
    g_bTransferBusy = 1;
    g_bSendMaster = 1;
    g_bSendSettings = 1;
    g_bModeSent = 1;
    control->OnConnectButton(); // linked: drops the link
    EXPECT_EQ(g_bModeSent.load(), 0);
    EXPECT_EQ(g_bDeviceOnline.load(), 0);
    EXPECT_EQ(g_bTransferBusy.load(), 0);
    EXPECT_EQ(g_bSendMaster.load(), 0);
    EXPECT_EQ(g_bSendSettings.load(), 0);
    EXPECT_EQ(g_bLinkRunning.load(), 0);
    UsbClaims otherCopy(claimsDir.filePath(QStringLiteral("claims")));
    EXPECT_TRUE(otherCopy.IsUsbPathFree("/dev/hidraw-test1"));
}

TEST_F(LinkControlTest, ConnectUsbPathRefusesAClaimedPathWithoutChangingAnything)
{
    Arrange(1, false);
    UsbClaims otherCopy(claimsDir.filePath(QStringLiteral("claims")));
    otherCopy.ClaimUsbPath("/dev/hidraw-test1");
    control->Usb().SetDevicePath("/dev/hidraw-before");
    EXPECT_FALSE(control->ConnectUsbPath("/dev/hidraw-test1"));
    EXPECT_EQ(control->Usb().DevicePath(), "/dev/hidraw-before");
    EXPECT_EQ(port.Opens("/dev/hidraw-test1"), 0);
    EXPECT_FALSE(control->IsLinkOpen());
}

TEST_F(LinkControlTest, NetRetryGivesUpOnTheThirdTry)
{
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    control->OnNetRetry(); // 1: reconnects
    EXPECT_TRUE(control->IsLinkOpen());
    EXPECT_EQ(g_nNetRetry.load(), 1);
    control->OnNetRetry(); // 2: reconnects
    EXPECT_TRUE(control->IsLinkOpen());
    control->OnNetRetry(); // 3: gives up
    EXPECT_FALSE(control->IsLinkOpen());
    EXPECT_EQ(g_nNetRetry.load(), 0);
    EXPECT_EQ(notConnectedShown, 1);
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
}

// ---- interfaces coming and going ----

TEST_F(LinkControlTest, ArrivalOfTheDeviceConnectsIt)
{
    control->StartDeviceWatch();
    SimDevice& arriving = *NewSim();
    port.PlugDevice("/dev/hidraw-new", &arriving);
    control->PollUsbDevices();
    EXPECT_EQ(g_nLinkType.load(), LINK_USB);
    EXPECT_TRUE(control->IsLinkOpen());
    EXPECT_EQ(control->Usb().DevicePath(), "/dev/hidraw-new");
    EXPECT_TRUE(WaitUntil([&] { return arriving.ReceivedCount() >= 2; }));
}

TEST_F(LinkControlTest, ArrivalOfAnotherProductIsLeftAlone)
{
    control->StartDeviceWatch();
    port.Plug({"/dev/hidraw-other", kUsbVendorId, kUsbProductId, 0x0300}, nullptr);
    control->PollUsbDevices();
    EXPECT_EQ(port.Opens("/dev/hidraw-other"), 0);
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
}

TEST_F(LinkControlTest, ArrivalWhileLinkedOrWaitingForAnUpdateIsLeftAlone)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    control->StartDeviceWatch();
    SimDevice& second = *NewSim();
    port.PlugDevice("/dev/hidraw-second", &second);
    control->PollUsbDevices();
    EXPECT_EQ(port.Opens("/dev/hidraw-second"), 0);
    EXPECT_EQ(control->Usb().DevicePath(), kHidPath);
}

TEST_F(LinkControlTest, RemovalOfTheDeviceInUseEndsTheLink)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    control->StartDeviceWatch();
    port.Unplug(kHidPath);
    control->PollUsbDevices();
    EXPECT_EQ(deviceLostReported, 1);
    EXPECT_FALSE(control->IsLinkOpen());
    EXPECT_FALSE(control->Worker().HasThread());
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
    EXPECT_TRUE(control->Usb().DevicePath().empty());
    EXPECT_TRUE(control->Usb().Paths().empty());
}

// Pulled out mid-link: the read fails before the watch looks again, and the
// failure takes the removal road once; the watch then finds nothing more.
TEST_F(LinkControlTest, FailedReadOfAPulledDeviceTakesTheRemovalRoad)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    control->StartDeviceWatch();
    port.Unplug(kHidPath);
    ASSERT_TRUE(PumpUntil([&] { return !control->IsLinkOpen(); }));
    EXPECT_EQ(deviceLostReported, 1);
    EXPECT_EQ(notConnectedShown, 0);
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
    EXPECT_TRUE(control->Usb().DevicePath().empty());
    control->PollUsbDevices();
    EXPECT_EQ(deviceLostReported, 1);
}

// A short pull: the failed read took the removal road, and the device is back
// before the watch ever looked. The watch must still see it arrive, and an
// arrival connects it as after any removal.
TEST_F(LinkControlTest, DeviceBackBeforeTheWatchLooksIsAnArrival)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    control->StartDeviceWatch(); // its timer never fires here: no event loop runs
    port.Unplug(kHidPath);
    ASSERT_TRUE(PumpUntil([&] { return !control->IsLinkOpen(); }));
    ASSERT_EQ(deviceLostReported, 1);
    device.ResetReceiver(); // a frame cut off by the pull is gone with it
    port.PlugDevice(kHidPath, &device);
    control->PollUsbDevices();
    ASSERT_TRUE(control->IsLinkOpen());
    EXPECT_EQ(g_nLinkType.load(), LINK_USB);
    EXPECT_EQ(control->Usb().DevicePath(), kHidPath);
    EXPECT_TRUE(PumpUntil([&] { return Seen(WM_DEVICE_VERSION) == 2; }));
    EXPECT_EQ(deviceLostReported, 1);
}

// A device still plugged in that stops answering is a failed link, not a removal.
TEST_F(LinkControlTest, FailedReadOfAPresentDeviceIsNoRemoval)
{
    OpenLinkForSilence(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    device.InjectFault(SimFault::NoAnswer, -1);
    Edit(0, SLOT_MAIN, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08});
    ASSERT_TRUE(PumpUntil([&] { return !control->IsLinkOpen(); }));
    EXPECT_EQ(deviceLostReported, 0);
    EXPECT_EQ(notConnectedShown, 1);
    device.ClearFaults();
}

TEST_F(LinkControlTest, UsbReconnectNoticeWhileTheWorkerRuns)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    // The worker is using the handle and the report buffers while they are
    // replaced, and must not reopen the old path in the middle of it. This
    // copy's own claim keeps the device from being chosen again, so the
    // worker then finds no handle and gives the link up once.
    control->OnUsbReconnect();
    ASSERT_TRUE(PumpUntil([&] { return !control->IsLinkOpen(); }));
    Pump();
    EXPECT_EQ(Seen(WM_LINK_FAILED), 1);
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
}

TEST_F(LinkControlTest, ConnectCurrentLinkFollowsTheSelectedTransport)
{
    port.PlugDevice(kHidPath, &device);
    g_nLinkType = LINK_USB;
    ASSERT_TRUE(control->ConnectCurrentLink());
    EXPECT_TRUE(control->IsLinkOpen());
    ASSERT_TRUE(PumpUntil([&] { return Seen(WM_DEVICE_VERSION) == 1 && polls.load() >= 1; }));
    control->OnConnectButton(); // drops it
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);

    // TCP goes through ConnectNetwork, which takes only an unselected
    // transport: even with the device found on Wi-Fi by the reachability
    // thread, which runs again since the drop.
    ASSERT_TRUE(WaitUntil([&] { return control->Net().IsReachable() == 1; }));
    g_nLinkType = LINK_TCP;
    EXPECT_FALSE(control->ConnectCurrentLink());
    EXPECT_FALSE(control->Worker().HasThread());
    EXPECT_EQ(server.ConnectionsAccepted(), 0);
    g_nLinkType = LINK_NONE;
    EXPECT_FALSE(control->ConnectCurrentLink());
}

TEST_F(LinkControlTest, RemovalOfAnotherDeviceOnlyRefreshesTheList)
{
    OpenLink(Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    SimDevice& other = *NewSim();
    port.PlugDevice("/dev/hidraw-other", &other);
    control->Usb().EnumUsbDevices();
    ASSERT_EQ(control->Usb().Paths().size(), 2u);
    control->StartDeviceWatch();
    port.Unplug("/dev/hidraw-other");
    control->PollUsbDevices();
    EXPECT_EQ(deviceLostReported, 0);
    EXPECT_TRUE(control->IsLinkOpen());
    EXPECT_EQ(control->Usb().Paths(), std::vector<std::string>{kHidPath});
}

TEST_F(LinkControlTest, RemovalDuringTheFirmwareRestartOnlyStopsUsbIo)
{
    LinkViewHooks hooks;
    hooks.lastUpdateStep = [] { return static_cast<int>(HEXApply); };
    hooks.reportDeviceLost = [this] { ++deviceLostReported; };
    control->SetHooks(hooks);
    Arrange(1, false);
    ASSERT_TRUE(control->ConnectUsbPath("/dev/hidraw-test1"));
    control->StartDeviceWatch();
    port.Unplug("/dev/hidraw-test1");
    control->PollUsbDevices();
    EXPECT_EQ(g_bLinkRunning.load(), 0);
    EXPECT_TRUE(control->IsLinkOpen()); // the update reopens the device itself
    EXPECT_EQ(deviceLostReported, 0);
}

TEST_F(LinkControlTest, WatchTimerLooksByItself)
{
    control->StartDeviceWatch();
    SimDevice& arriving = *NewSim();
    port.PlugDevice("/dev/hidraw-new", &arriving);
    // The timer runs on this thread's event loop.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return control->IsLinkOpen();
    }));
    control->StopDeviceWatch();
}

} // namespace
