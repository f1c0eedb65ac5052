// The whole program against the simulated device, each road over TCP and
// over the fake HID port: the connect with its version check and live read,
// an edit through a control, devices of another version or brand, a device
// that goes away and comes back, and both roads out.
#include "ProgramFixture.h"

#include "link/KTVCommand.h"
#include "shell/DisplayDlg.h"

#include <QPushButton>

namespace e2e {
namespace {

class ProgramE2eTest;

struct Scenario {
    const char* name;
    // The version text the device reports.
    const char* deviceVersion;
    void (*run)(ProgramE2eTest&);
};

void PrintTo(const Scenario& scenario, std::ostream* os)
{
    *os << scenario.name;
}

class ProgramE2eTest : public ProgramFixture, public testing::WithParamInterface<std::tuple<Transport, Scenario>> {
public:
    Transport ParamTransport() const { return std::get<0>(GetParam()); }
    const Scenario& ParamScenario() const { return std::get<1>(GetParam()); }

    // Online, the connect's requests all answered and the progress window gone.
    void WaitOnline()
    {
        ASSERT_TRUE(PumpUntil(
            [&] { return Online() && PollsAfterLastRequest() >= 1 && !View().DisplayDlg()->isVisible(); }));
    }

    // The not-connected text of the transport in use, in the current language.
    QString ConnectionFailureText() const
    {
        if (g_bChinese.load() == 0)
            return QStringLiteral("Connection failure!");
        return GetTransport() == Transport::Usb
                 ? QStringLiteral("连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!")
                 : QStringLiteral("连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!");
    }

    // A device restart: it drops the program (TCP: closes the connection and
    // its access point goes with it, so the PC has no adapter on its subnet
    // and nothing answers; USB: pulled out).
    void DeviceGoesAway()
    {
        if (GetTransport() == Transport::Usb) {
            port.Unplug(linktest::kHidPath);
            return;
        }
        probe.SetAdapters({});
        probe.SetAnswers(false);
        server.DropClient();
    }

    // The program's own evidence that the device is gone, which is what lets
    // it notice the return: over TCP the reachability thread missed it; over
    // USB the removal was taken (by the watch or by a failed read), which
    // leaves no device in use and the watch ready to see it arrive.
    bool DeviceMissed() const
    {
        if (GetTransport() == Transport::Usb)
            return View().Link().Usb().DevicePath().empty();
        return View().Link().Net().IsReachable() == 0;
    }

    void DeviceComesBack()
    {
        device.ResetReceiver();
        if (GetTransport() == Transport::Usb) {
            port.PlugDevice(linktest::kHidPath, &device);
            return;
        }
        probe.SetAdapters({{"127.0.0.1", "255.0.0.0"}});
        probe.SetAnswers(true);
    }

    // After an exit: nothing of the link runs, the claim is gone, and once
    // the process has ended the device sees its link closed.
    void ExpectEverythingStopped()
    {
        EXPECT_FALSE(app->MainFrame()->isVisible());
        EXPECT_TRUE(View().ExitStepsDone());
        EXPECT_EQ(View().Link().Worker().IsThreadRunning(), 0);
        EXPECT_FALSE(View().Link().Net().PingThread().IsThreadRunning());
        EXPECT_EQ(ClaimFiles(), 0);
        StopProgram();
        EXPECT_TRUE(linktest::WaitUntil([&] { return !DeviceHeldOpen(); }, kPatience));
    }
};

Request ItemRead(int item, int preset = 0)
{
    return {CMD_READ, preset, BLOCK_SYSTEM, item, 0};
}

// What a connect asks for, in order: the connect check and the version;
// then the six slot names and the system read list; then the live set's
// music and output blocks.
std::vector<Request> ConnectRequests()
{
    std::vector<Request> out{ItemRead(ITEM_CONNECT_CHECK), ItemRead(ITEM_VERSION)};
    for (int slot = 1; slot <= 6; ++slot)
        out.push_back(ItemRead(ITEM_PRESET_NAME, slot));
    for (const int item : {ITEM_PRESET_NAME, ITEM_CUR_PRESET, ITEM_SETTINGS, ITEM_MASTER, ITEM_OPTIONS, ITEM_MODE})
        out.push_back(ItemRead(item));
    for (int channel = 0; channel < 6; ++channel)
        out.push_back({CMD_READ, 0, BLOCK_MUSIC, channel, 0x77});
    for (int channel = 0; channel < 8; ++channel)
        out.push_back({CMD_READ, 0, BLOCK_OUTPUT, channel, 0x77});
    return out;
}

std::vector<Request> ReadsOf(const std::vector<Request>& requests)
{
    std::vector<Request> reads;
    std::copy_if(requests.begin(), requests.end(), std::back_inserter(reads),
                 [](const Request& r) { return r.cmd == CMD_READ; });
    return reads;
}

void ConnectsAndReadsTheLiveSet(ProgramE2eTest& t)
{
    t.WaitOnline();
    ASSERT_FALSE(t.HasFatalFailure());
    ASSERT_TRUE(t.AfterPolls(2));
    EXPECT_EQ(ReadsOf(t.RequestsBesidesPolls()), ConnectRequests());
    EXPECT_EQ(t.messages.Count(WM_DEVICE_VERSION), 1);
    EXPECT_TRUE(t.ConnectedShown());
    // The live set is in: the progress window has gone and the view takes input again.
    EXPECT_TRUE(t.View().isEnabled());
    if (t.GetTransport() == Transport::Usb) {
        EXPECT_EQ(t.ClaimFiles(), 1);
    }
}

int SettingsWrites(const ProgramE2eTest& t)
{
    return t.Received(CMD_WRITE, BLOCK_SYSTEM, ITEM_SETTINGS);
}

// Level up with source 1 selected: one settings write, and the device's
// level byte of source 1 follows the program's.
void LevelUpReachesTheDevice(ProgramE2eTest& t)
{
    t.WaitOnline();
    ASSERT_FALSE(t.HasFatalFailure());
    ASSERT_EQ(t.SysByte(0), 1);
    const std::uint8_t before = t.SysByte(3);
    ASSERT_EQ(before, 20);
    const int writesBefore = SettingsWrites(t);
    t.Click(2851);
    const auto after = static_cast<std::uint8_t>(before + 1);
    EXPECT_EQ(t.SysByte(3), after);
    ASSERT_TRUE(t.PumpUntil([&] { return t.device.State().sys[3] == after; }));
    // Let the change scan come round a few times: nothing more goes out.
    ASSERT_TRUE(t.AfterPolls(3));
    EXPECT_EQ(SettingsWrites(t), writesBefore + 1);
    EXPECT_EQ(t.device.State().sys[3], after);
}

// The device is dropped once its version is in: nothing more is read, the
// program is not online and shows so.
void ExpectDroppedAfterVersion(ProgramE2eTest& t)
{
    ASSERT_TRUE(t.PumpUntil([&] {
        return t.messages.Count(WM_DEVICE_VERSION) >= 1 && t.Received(CMD_READ, BLOCK_SYSTEM, ITEM_VERSION) >= 1
            && !t.View().IsLinkOpen() && !t.DeviceHeldOpen();
    }));
    EXPECT_EQ(t.Received(CMD_READ, BLOCK_SYSTEM, ITEM_PRESET_NAME), 0);
    EXPECT_EQ(g_bDeviceOnline.load(), 0);
    EXPECT_TRUE(t.NotConnectedShown());
    DataLockGuard data(g_csData);
    EXPECT_EQ(std::string(g_deviceVersion.begin(), g_deviceVersion.end()), std::string(12, ' '));
}

void NewerMajorVersionIsDroppedWithTheText(ProgramE2eTest& t)
{
    t.script.ThenBox(IDOK);
    ExpectDroppedAfterVersion(t);
    const QString text = g_bChinese.load() != 0
        ? QStringLiteral("PC软件版本比设备版本号低，只有版本号为“PPTW-CV2.01到PPTW-CV2.99”之间的PC软件才能和该版本的设备连接。")
        : QStringLiteral(" If software version is lower than the device version, only the software at version, PPTW_CV2.01 "
                         "to PPTW_CV2.99, can be connected with this device.");
    EXPECT_EQ(t.script.BoxTexts(), std::vector<QString>{text});
}

void OtherBrandIsDroppedSilently(ProgramE2eTest& t)
{
    ExpectDroppedAfterVersion(t);
    EXPECT_TRUE(t.script.Runs().empty());
}

// The device goes away and comes back: the program says so once, and is
// online again after a second connect with its own version check.
void DropAndReconnect(ProgramE2eTest& t)
{
    t.WaitOnline();
    ASSERT_FALSE(t.HasFatalFailure());
    t.script.ThenBox(IDOK);
    t.DeviceGoesAway();
    ASSERT_TRUE(t.PumpUntil([&] { return !t.View().IsLinkOpen() && t.script.Pending() == 0 && t.DeviceMissed(); }));
    EXPECT_EQ(g_bDeviceOnline.load(), 0);
    EXPECT_TRUE(t.NotConnectedShown());
    EXPECT_EQ(t.script.BoxTexts(), std::vector<QString>{t.ConnectionFailureText()});

    t.DeviceComesBack();
    ASSERT_TRUE(t.PumpUntil([&] {
        return t.Online() && t.messages.Count(WM_DEVICE_VERSION) == 2 && t.messages.Count(WM_PRESET_DATA_READ) >= 2;
    }));
    EXPECT_EQ(t.Received(CMD_READ, BLOCK_SYSTEM, ITEM_CONNECT_CHECK), 2);
    EXPECT_EQ(t.Received(CMD_READ, BLOCK_SYSTEM, ITEM_VERSION), 2);
    EXPECT_TRUE(t.ConnectedShown());
    if (t.GetTransport() == Transport::Tcp) {
        EXPECT_EQ(t.server.ConnectionsAccepted(), 2);
    } else {
        EXPECT_EQ(t.ClaimFiles(), 1);
    }
}

void ExitByTheButtonAnsweredNo(ProgramE2eTest& t)
{
    t.WaitOnline();
    ASSERT_FALSE(t.HasFatalFailure());
    t.script.Then([](QDialog& question) { qobject_cast<QPushButton*>(FindCtrl(&question, 2790))->click(); });
    t.Click(2773);
    EXPECT_EQ(t.script.Runs().size(), 1u);
    t.ExpectEverythingStopped();
}

void ExitByTheSystemClose(ProgramE2eTest& t)
{
    t.WaitOnline();
    ASSERT_FALSE(t.HasFatalFailure());
    t.app->MainFrame()->close();
    EXPECT_TRUE(t.script.Runs().empty());
    t.ExpectEverythingStopped();
}

TEST_P(ProgramE2eTest, Runs)
{
    device.SetVersionText(ParamScenario().deviceVersion);
    // The device as a user left it: source 1, its level at 20.
    device.Modify([](SimState& state) {
        state.sys[0] = 1;
        state.sys[3] = 20;
    });
    StartProgram(ParamTransport());
    ASSERT_FALSE(HasFatalFailure());
    ParamScenario().run(*this);
}

const Scenario kScenarios[] = {
    {"ConnectsAndReadsTheLiveSet", "MPQZ-CV1.04", ConnectsAndReadsTheLiveSet},
    {"LevelUpReachesTheDevice", "MPQZ-CV1.04", LevelUpReachesTheDevice},
    {"NewerMajorVersionIsDroppedWithTheText", "MPQZ-CV2.00", NewerMajorVersionIsDroppedWithTheText},
    {"OtherBrandIsDroppedSilently", "MPTW-CV1.00", OtherBrandIsDroppedSilently},
    {"DropAndReconnect", "MPQZ-CV1.04", DropAndReconnect},
    {"ExitByTheButtonAnsweredNo", "MPQZ-CV1.04", ExitByTheButtonAnsweredNo},
    {"ExitByTheSystemClose", "MPQZ-CV1.04", ExitByTheSystemClose},
};

INSTANTIATE_TEST_SUITE_P(Roads, ProgramE2eTest,
                         testing::Combine(testing::Values(Transport::Tcp, Transport::Usb), testing::ValuesIn(kScenarios)),
                         [](const testing::TestParamInfo<std::tuple<Transport, Scenario>>& param) {
                             return std::string(linktest::TransportName(std::get<0>(param.param))) + "_"
                                 + std::get<1>(param.param).name;
                         });

} // namespace
} // namespace e2e
