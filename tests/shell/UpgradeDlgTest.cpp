// The firmware update dialog against the simulated device's loader over
// loopback TCP and the fake HID port, with its wait for a device that is
// not there at once, the choice between devices, and leaving.
#include "link/FirmwareSessionSupport.h"

#include "controls/GradientProgressCtrl.h"
#include "controls/MessageBox.h"
#include "controls/SxGroupBox.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "platform/CtrlId.h"
#include "platform/PopupSeam.h"
#include "shell/UpgradeDlg.h"
#include "support/ModalScript.h"
#include "support/GalleryDir.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

namespace {

using namespace fwtest;
using namespace std::chrono_literals;
using enginetest::Notice;
using enginetest::Ramp;
using linktest::Transport;

// The period of the dialog's wait for a device to open, short so that waits which run to their end
// finish quickly.
constexpr auto kWaitPeriod = 3ms;
// For a test that acts while the wait is still on.
constexpr auto kSlowWaitPeriod = 50ms;
// A second HID path, so that two devices can be plugged next to linktest::kHidPath.
constexpr const char* kSecondHidPath = "/dev/hidraw-test1";

// Runs a CUpgradeDlg modally on the fixture's link and update objects. A ModalScript answers the
// modal run and its boxes, and Pump hands the dialog the notices the view would deliver.
class UpgradeDlgTest : public FirmwareSessionFixture {
protected:
    void SetUp() override
    {
        FirmwareSessionFixture::SetUp();
        // English, so the asserted texts match; tests that need Chinese set it themselves.
        g_bChinese = 0;
        file = files.filePath(QStringLiteral("firmware.bin"));
        // The default update file is MCU-only; tests that need a DSP image write their own over
        // it.
        WriteFile(McuFile(Ramp(200, 3)));
    }

    void TearDown() override
    {
        // The dialog goes first, before the fixture tears down the update and link objects it was
        // built on.
        dialog.reset();
        FirmwareSessionFixture::TearDown();
    }

    // Whether the device answers on Wi-Fi, now and as the reachability
    // thread found it (set while that thread's timer is off).
    void SetReachable(bool reachable)
    {
        probe.SetAnswers(reachable);
        linktest::SetFoundReachable(control->Net(), reachable);
    }

    void WriteFile(const Bytes& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Writes exactly the given bytes to the one file that every RunDialog puts in the file
        // edit.
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    // A dialog on the fixture's link; its modal run is answered by `act`.
    // The boxes expected while it runs are answered in order with `boxes`.
    int RunDialog(const std::function<void(CUpgradeDlg&)>& act, ModalScript& script, std::vector<int> boxes = {},
                  std::chrono::milliseconds waitPeriod = kWaitPeriod)
    {
        UpgradeDlgHooks hooks;
        // Browse is counted and reports no choice, so the file edit keeps the path the script set.
        hooks.browseFirmwareFile = [this] {
            ++browses;
            return false;
        };
        // Counted so a test can see whether the no-connection path told the view.
        hooks.showNotConnected = [this] { ++notConnected; };
        hooks.view = &viewWindow;
        // The port list comes from `serialPorts` through the lambda, and the wait period is the
        // one chosen by the test.
        dialog = std::make_unique<CUpgradeDlg>(*update, *control, std::move(hooks), nullptr,
                                               [this] { return serialPorts; }, waitPeriod);
        // The first modal step fills the file edit and then runs the test's actions inside the
        // modal loop. The boxes are queued after it, in the order the dialog will open them.
        script.Then([&](QDialog& d) {
            auto& dlg = static_cast<CUpgradeDlg&>(d);
            dlg.FileEdit()->setText(file);
            act(dlg);
        });
        for (const int answer : boxes)
            script.ThenBox(answer);
        return dialog->DoModal();
    }

    // The message loop, as the view runs it: the dialog's ticks and
    // results, the update's end and failure.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds bound = 60000ms)
    {
        // On each pass, posted events are delivered and then the window's notices go where the
        // view would send them: an update's end to OnUpdateFinished, whose English prompt is
        // recorded, and a link failure to the link control. Every notice is kept in `seen`.
        return linktest::WaitUntil([&] {
            QCoreApplication::sendPostedEvents();
            for (const Notice& n : window.Take()) {
                seen.push_back(n);
                if (n.msg == WM_UPDATE_FINISHED) {
                    if (auto prompt = update->OnUpdateFinished(n.lParam))
                        prompts.emplace_back(prompt->text.english);
                } else if (n.msg == WM_LINK_FAILED) {
                    control->HandleMessage(n.msg, n.wParam, n.lParam);
                }
            }
            return done();
        }, bound);
    }

    static void Press(CUpgradeDlg& dlg, int id)
    {
        qobject_cast<QAbstractButton*>(FindCtrl(&dlg, id))->click();
    }

    // What the device's loader received equals the file's images (the MCU
    // image with its last frame's 0xFF padding).
    static void ExpectFileReceived(const SimDevice& sim, const Bytes& fileBytes)
    {
        // Parses the same file the dialog sent, to get the expected DSP and MCU images.
        FirmwareImages images;
        ASSERT_TRUE(ParseFirmwareFile(fileBytes, images));
        const SimUpdateMode& mode = const_cast<SimDevice&>(sim).UpdateMode();
        EXPECT_TRUE(mode.Completed());
        EXPECT_EQ(mode.DspImage(), images.dsp);
        const Bytes mcu = mode.McuImage();
        // The loader's MCU image may be longer because its last frame is padded with 0xFF. The
        // file's image must therefore be a prefix, with fewer than 48 bytes after it.
        ASSERT_GE(mcu.size(), images.mcu.size());
        EXPECT_EQ(Bytes(mcu.begin(), mcu.begin() + static_cast<std::ptrdiff_t>(images.mcu.size())), images.mcu);
        EXPECT_LT(mcu.size() - images.mcu.size(), 48u);
    }

    // Both flags are needed: the running flag alone dropping to 0 would also fit a failed update.
    bool UpdateDone() const { return g_bUpdateRunning.load() == 0 && g_bUpdateDone.load() == 1; }

    // A menu nobody expected is a fault, never a nested loop that hangs the test.
    ScopedPopupChooser unexpectedMenu{[](QMenu& menu) -> QAction* {
        ADD_FAILURE() << "unexpected menu of " << menu.actions().size() << " items";
        return nullptr;
    }};
    QTemporaryDir files;
    QString file;
    std::unique_ptr<CUpgradeDlg> dialog;
    enginetest::NoticeWindow viewWindow;
    std::vector<CSerialPortInfo> serialPorts;
    int browses = 0;
    int notConnected = 0;
};

// Each test of this suite runs once per transport, Tcp and Usb, through the instantiation below.
class UpgradeDlgTransportTest : public UpgradeDlgTest, public ::testing::WithParamInterface<Transport> {};

TEST_P(UpgradeDlgTransportTest, AWholeUpdateDeliversTheFileAndShowsItsEnd)
{
    const Bytes mcu = Pattern(1000, 41);
    WriteFile(DspFile(Pattern(0x3FFFF, 17), &mcu));
    // For USB, Wi-Fi is made unreachable and a HID device is plugged, so USB is the only way in.
    // For TCP, the fixture's server carries the device.
    if (GetParam() == Transport::Usb) {
        SetReachable(false);
        port.PlugDevice(linktest::kHidPath, &device);
    }
    ModalScript script;
    RunDialog([&](CUpgradeDlg& dlg) {
        Press(dlg, CUpgradeDlg::kUpdateId);
        EXPECT_TRUE(dlg.IsStarted());
        EXPECT_EQ(g_nLinkType.load(), GetParam() == Transport::Usb ? LINK_USB : LINK_TCP);
        // Right after Update, the engine's bar range already equals the total the update counts
        // to.
        EXPECT_EQ(engine.UpdateProgress().GetUpper(), g_nUpdateTotal.load());
        // The end arrives as WM_UPDATE_FINISHED through Pump, which yields the single prompt
        // checked below.
        ASSERT_TRUE(Pump([&] { return UpdateDone(); }));
        Pump([] { return true; }); // the last progress notice
        EXPECT_EQ(dlg.StatusText(), QStringLiteral("Update successfully"));
        EXPECT_EQ(dlg.Progress()->GetRangeLower(), 0);
        EXPECT_EQ(dlg.Progress()->GetRangeUpper(), g_nUpdateTotal.load());
        EXPECT_EQ(dlg.Progress()->GetPos(), g_nUpdateTotal.load());
        // Done: Quit closes at once.
        Press(dlg, CUpgradeDlg::kQuitId);
    }, script);
    EXPECT_TRUE(Succeeded());
    EXPECT_EQ(prompts, (std::vector<std::string>{"Update successfully"}));
    ExpectFileReceived(device, DspFile(Pattern(0x3FFFF, 17), &mcu));
    // A successful update remembers the chosen file as the firmware path.
    EXPECT_EQ(g_firmwarePath, file.toStdString());
}

TEST_P(UpgradeDlgTransportTest, AnUnreachableDeviceGetsTwentyOneAttemptsThenTheFailureTexts)
{
    ModalScript script;
    if (GetParam() == Transport::Usb) {
        SetReachable(false);
        port.PlugDevice(linktest::kHidPath, &device);
        port.SetOpenable(linktest::kHidPath, false); // found, but it does not open
    } else {
        server.Stop(); // reachable, but nothing answers the connect
    }
    bool sawWaitText = false;
    RunDialog([&](CUpgradeDlg& dlg) {
        Press(dlg, CUpgradeDlg::kUpdateId);
        // The device cannot be opened at once, so Update starts a wait instead of the update.
        EXPECT_FALSE(dlg.IsStarted());
        EXPECT_EQ(g_bUpdateWaiting.load(), 1);
        ASSERT_TRUE(Pump([&] {
            // The wait text is latched because the status moves on to the failure text before the
            // pump returns.
            sawWaitText = sawWaitText
                || dlg.StatusText() == (GetParam() == Transport::Usb ? QStringLiteral("Connected Usb")
                                                                     : QStringLiteral("Connected NetWork"));
            return g_bUpdateWaiting.load() == 0;
        }));
        Pump([] { return true; });
        // The wait gives up after kKeepWaitingTicks + 1 ticks and turns its timer off.
        EXPECT_EQ(dlg.WaitThread().Ticks(), CUpData_Thread::kKeepWaitingTicks + 1);
        EXPECT_FALSE(dlg.WaitThread().IsTimerOn());
        EXPECT_EQ(dlg.StatusText(), QStringLiteral("The firmware update failed"));
        Press(dlg, CUpgradeDlg::kQuitId);
    }, script, GetParam() == Transport::Usb ? std::vector<int>{IDOK} : std::vector<int>{});
    EXPECT_TRUE(sawWaitText);
    EXPECT_EQ(g_bUpdateRunning.load(), 0);
    // On USB the failure is a box with code 2001 plus the not-connected hook, and nothing is
    // posted to the view. On TCP the view gets WM_UPDATE_NET_LOST instead and no box opens.
    if (GetParam() == Transport::Usb) {
        EXPECT_EQ(script.BoxTexts(), (std::vector<QString>{QStringLiteral("The firmware update failed!")}));
        EXPECT_EQ(script.Runs().back().code, 2001);
        EXPECT_EQ(notConnected, 1);
        EXPECT_TRUE(viewWindow.Take().empty());
    } else {
        EXPECT_EQ(viewWindow.Take(), (std::vector<Notice>{{WM_UPDATE_NET_LOST, 0, 0}}));
        EXPECT_EQ(notConnected, 0);
    }
    // No attempt got far enough for the loader to record a step.
    EXPECT_TRUE(device.UpdateMode().Steps().empty());
}

INSTANTIATE_TEST_SUITE_P(Transports, UpgradeDlgTransportTest, ::testing::Values(Transport::Tcp, Transport::Usb),
                         linktest::TransportParamName);

TEST_F(UpgradeDlgTest, ABadFileIsRefusedAndNothingElseHappens)
{
    // A file the dialog refuses: the box opens before any device is chosen or opened.
    WriteFile(Tag("XXXX1234"));
    SetReachable(false);
    port.PlugDevice(linktest::kHidPath, &device);
    ModalScript script;
    RunDialog([&](CUpgradeDlg& dlg) {
        Press(dlg, CUpgradeDlg::kUpdateId);
        EXPECT_FALSE(dlg.IsStarted());
        EXPECT_EQ(g_bUpdateWaiting.load(), 0);
        EXPECT_FALSE(dlg.WaitThread().IsTimerOn());
        Press(dlg, CUpgradeDlg::kQuitId);
    }, script, {IDOK});
    EXPECT_EQ(script.BoxTexts(), (std::vector<QString>{QStringLiteral("Update file error!")}));
    // The English prompt code, since SetUp chose English.
    EXPECT_EQ(script.Runs().back().code, CMessageBox::kCodePromptEnglish);
    EXPECT_EQ(port.Opens(linktest::kHidPath), 0);
    EXPECT_EQ(device.ReceivedCount(), 0);
}

// With the device linked as usual, a refused file sends nothing and leaves
// the link as it was: still open on its transport, still polling.
TEST_P(UpgradeDlgTransportTest, ABadFileLeavesAnOpenLinkAsItWas)
{
    // Wi-Fi links only a device that appears to the reachability thread.
    linktest::SetFoundReachable(control->Net(), false);
    OpenLink(GetParam());
    const int linkType = g_nLinkType.load();
    WriteFile(Tag("XXXX1234"));
    ModalScript script;
    RunDialog([&](CUpgradeDlg& dlg) {
        Press(dlg, CUpgradeDlg::kUpdateId);
        EXPECT_FALSE(dlg.IsStarted());
        EXPECT_EQ(g_bUpdateWaiting.load(), 0);
        EXPECT_TRUE(control->IsLinkOpen());
        Press(dlg, CUpgradeDlg::kQuitId);
    }, script, {IDOK});
    EXPECT_EQ(script.BoxTexts(), (std::vector<QString>{QStringLiteral("Update file error!")}));
    EXPECT_TRUE(control->IsLinkOpen());
    EXPECT_EQ(g_nLinkType.load(), linkType);
    EXPECT_EQ(g_bUpdateRunning.load(), 0);
    // Polling goes on after the refusal: a fresh status read reaches the device and no link
    // failure is posted.
    const int pollsBefore = Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS);
    EXPECT_TRUE(PumpUntil([&] { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) > pollsBefore; }));
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
    EXPECT_TRUE(device.UpdateMode().Steps().empty());
}

TEST_F(UpgradeDlgTest, NoDeviceAnywhereCannotBeOpened)
{
    // No Wi-Fi and no HID device: the box with code 2000 says no connection can be opened.
    SetReachable(false);
    ModalScript script;
    RunDialog([&](CUpgradeDlg& dlg) {
        Press(dlg, CUpgradeDlg::kUpdateId);
        Press(dlg, CUpgradeDlg::kQuitId);
    }, script, {IDOK});
    EXPECT_EQ(script.BoxTexts(), (std::vector<QString>{QStringLiteral("No connection can be opened")}));
    EXPECT_EQ(script.Runs().back().code, 2000);
}

TEST_F(UpgradeDlgTest, TheTransportMenuFollowsDevicesAndReachability)
{
    struct Case {
        int devices;
        bool reachable;
        QStringList items;
    };
    // Two devices are named USB1 and USB2 and a single one just USB; a reachable Wi-Fi device adds
    // its address last.
    const Case cases[] = {
        {1, true, {"USB", "127.0.0.1"}},
        {2, false, {"USB1", "USB2"}},
        {2, true, {"USB1", "USB2", "127.0.0.1"}},
    };
    for (const Case& c : cases) {
        SimDevice other;
        port.PlugDevice(linktest::kHidPath, &device);
        // Unplugging the second path keeps an earlier pass's second device out of a one-device
        // case.
        if (c.devices > 1)
            port.PlugDevice(kSecondHidPath, &other);
        else
            port.Unplug(kSecondHidPath);
        SetReachable(c.reachable);
        QStringList shown;
        // Records the items and dismisses the menu, so Update starts nothing.
        ScopedPopupChooser chooser([&](QMenu& menu) -> QAction* {
            for (QAction* action : menu.actions())
                shown << action->text();
            return nullptr; // dismissed
        });
        ModalScript script;
        RunDialog([&](CUpgradeDlg& dlg) {
            Press(dlg, CUpgradeDlg::kUpdateId);
            EXPECT_FALSE(dlg.IsStarted());
            Press(dlg, CUpgradeDlg::kQuitId);
        }, script);
        EXPECT_EQ(shown, c.items) << c.devices << " " << c.reachable;
    }
}

// An update that starts after a wait: the worker may move the bar before the
// dialog hears that the wait is over, and the bar keeps those steps.
TEST_F(UpgradeDlgTest, StepsShownBeforeTheWaitResultStayOnTheBar)
{
    SetReachable(false);
    port.PlugDevice(linktest::kHidPath, &device);
    port.SetOpenable(linktest::kHidPath, false);
    // The update cannot end before the test has looked.
    device.InjectFault(SimFault::Hold, -1, SimMatch{0xA1, 9, HEXEnd});
    ModalScript script;
    RunDialog([&](CUpgradeDlg& dlg) {
        Press(dlg, CUpgradeDlg::kUpdateId);
        ASSERT_EQ(g_bUpdateWaiting.load(), 1);
        // Made openable only now, so the update starts from a tick of the wait, not from the
        // Update press.
        port.SetOpenable(linktest::kHidPath, true);
        // The tick that opens the device starts the worker and posts the
        // wait's result, which the loop hands over only on its next pass.
        ASSERT_TRUE(Pump([&] { return g_bUpdateRunning.load() == 1; }));
        ASSERT_EQ(g_bUpdateWaiting.load(), 1);
        // Every step before the held end moved the bar meanwhile.
        ASSERT_TRUE(linktest::WaitUntil([&] { return Received(0xA1, 9, HEXEnd) == 1; }));
        // The steps taken before the wait's result reached the dialog.
        const int shown = engine.UpdateProgress().GetPos();
        ASSERT_GT(shown, 0);
        ASSERT_TRUE(Pump([&] { return g_bUpdateWaiting.load() == 0; }));
        Pump([] { return true; }); // the progress notice
        // Handing over the wait's result must not reset the bar: the engine and the dialog both
        // still show those steps.
        EXPECT_EQ(engine.UpdateProgress().GetPos(), shown);
        EXPECT_EQ(dlg.Progress()->GetPos(), shown);
        // Releasing the held frame lets the update finish, and the bar then ends at the total.
        device.ReleaseHeld();
        ASSERT_TRUE(Pump([&] { return UpdateDone(); }));
        Pump([] { return true; }); // the last progress notice
        EXPECT_EQ(dlg.Progress()->GetPos(), g_nUpdateTotal.load());
        Press(dlg, CUpgradeDlg::kQuitId);
    }, script);
    EXPECT_TRUE(Succeeded());
}

TEST_F(UpgradeDlgTest, TheChosenOfTwoDevicesIsFlashedEvenWhileItIsLateAndTheOtherIsFree)
{
    SimDevice other;
    SetReachable(false);
    port.PlugDevice(linktest::kHidPath, &other);
    port.PlugDevice(kSecondHidPath, &device);
    // The chosen one does not open at first: the wait must not take the other.
    port.SetOpenable(kSecondHidPath, false);
    ScopedPopupChooser chooser([](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("USB2"))
                return action;
        return nullptr;
    });
    ModalScript script;
    RunDialog([&](CUpgradeDlg& dlg) {
        Press(dlg, CUpgradeDlg::kUpdateId);
        EXPECT_EQ(dlg.UsbPath(), kSecondHidPath);
        EXPECT_EQ(g_bUpdateWaiting.load(), 1);
        // Three ticks pass with USB2 closed and USB1 free: the wait must keep to the chosen path
        // throughout.
        ASSERT_TRUE(Pump([&] { return dlg.WaitThread().Ticks() >= 3; }));
        port.SetOpenable(kSecondHidPath, true);
        ASSERT_TRUE(Pump([&] { return UpdateDone(); }));
        Press(dlg, CUpgradeDlg::kQuitId);
    }, script);
    EXPECT_TRUE(Succeeded());
    ExpectFileReceived(device, McuFile(Ramp(200, 3)));
    // The first path was never opened and its device got no frame.
    EXPECT_EQ(port.Opens(linktest::kHidPath), 0);
    EXPECT_EQ(other.ReceivedCount(), 0);
    EXPECT_TRUE(other.UpdateMode().Steps().empty());
}

TEST_F(UpgradeDlgTest, UpdateDoesNothingWhileAnUpdateRunsOrWaits)
{
    for (const bool running : {true, false}) {
        // One pass with an update already running, one with a wait already on.
        g_bUpdateRunning = running ? 1 : 0;
        g_bUpdateWaiting = running ? 0 : 1;
        port.PlugDevice(linktest::kHidPath, &device);
        ScopedPopupChooser chooser([](QMenu&) -> QAction* {
            ADD_FAILURE() << "no menu may open";
            return nullptr;
        });
        ModalScript script;
        RunDialog([&](CUpgradeDlg& dlg) {
            g_bUpdateWaiting = running ? 0 : 1; // the dialog starts with nothing waiting
            Press(dlg, CUpgradeDlg::kUpdateId);
            EXPECT_FALSE(dlg.IsStarted());
            EXPECT_EQ(port.Opens(linktest::kHidPath), 0);
            EXPECT_FALSE(dlg.WaitThread().IsTimerOn());
            Press(dlg, CUpgradeDlg::kQuitId);
            if (running) {
                // No to the Quit question keeps the dialog open. Clearing the running flag then
                // lets the second Quit close it without a question.
                EXPECT_TRUE(dlg.isVisible() || dlg.result() == 0) << "No keeps the dialog";
                g_bUpdateRunning = 0;
                Press(dlg, CUpgradeDlg::kQuitId);
            }
        }, script, running ? std::vector<int>{IDNO} : std::vector<int>{}); // Quit asks while it runs
    }
}

TEST_F(UpgradeDlgTest, QuitClosesWhenIdleStopsAWaitAndAsksWhileRunning)
{
    enum class State { Idle, Waiting, RunningNo, RunningYes };
    // Once, before a run starts the reachability thread; it finds nothing after.
    SetReachable(false);
    // Every state is run in both languages. On each pass the flags are cleared and the device
    // replugged; it is openable except in Waiting, so that the wait stays on.
    for (const State state : {State::Idle, State::Waiting, State::RunningNo, State::RunningYes}) {
        SCOPED_TRACE(static_cast<int>(state));
        for (const bool chinese : {false, true}) {
            g_bChinese = chinese ? 1 : 0;
            g_bUpdateRunning = 0;
            g_bUpdateWaiting = 0;
            port.PlugDevice(linktest::kHidPath, &device);
            port.SetOpenable(linktest::kHidPath, state != State::Waiting);
            ModalScript script;
            const std::vector<int> boxes = state == State::RunningNo    ? std::vector<int>{IDNO}
                                         : state == State::RunningYes ? std::vector<int>{IDYES, IDOK}
                                                                      : std::vector<int>{};
            bool closedByFirstQuit = false;
            RunDialog([&](CUpgradeDlg& dlg) {
                // Running: nothing hands the update's end to the dialog, so it
                // runs on until Quit.
                if (state != State::Idle)
                    Press(dlg, CUpgradeDlg::kUpdateId);
                if (state == State::Waiting) {
                    ASSERT_TRUE(Pump([&] { return dlg.WaitThread().Ticks() >= 2; }));
                }
                const int runsBefore = static_cast<int>(script.Runs().size());
                Press(dlg, CUpgradeDlg::kQuitId);
                // Counts as closed only if this one Quit hid the dialog with IDCANCEL; RunningNo
                // is never counted, since its No keeps the dialog open.
                closedByFirstQuit = !dlg.isVisible() && dlg.result() == IDCANCEL && state != State::RunningNo;
                if (state == State::Waiting) {
                    EXPECT_FALSE(dlg.WaitThread().IsTimerOn());
                    // Quit during a wait stops its timer and clears its id, and no tick follows
                    // even after three slow periods.
                    EXPECT_EQ(dlg.WaitThread().TimerId(), 0u);
                    const int ticks = dlg.WaitThread().Ticks();
                    std::this_thread::sleep_for(kSlowWaitPeriod * 3);
                    Pump([] { return true; });
                    EXPECT_EQ(dlg.WaitThread().Ticks(), ticks) << "no further poll";
                }
                if (state == State::RunningNo || state == State::RunningYes) {
                    ASSERT_GT(script.Runs().size(), static_cast<std::size_t>(runsBefore));
                    const ModalScript::Run& asked = script.Runs()[static_cast<std::size_t>(runsBefore)];
                    // The question uses the same warning code in both languages; only its text
                    // changes.
                    EXPECT_EQ(asked.text, chinese ? QStringLiteral("更新未完成，强行退出会损坏设备，是否退出?")
                                                  : QStringLiteral("Update is not completed, will be forced to exit "
                                                                   "the damaged equipment, whether to exit?"));
                    EXPECT_EQ(asked.type, MB_YESNO);
                    EXPECT_EQ(asked.code, CMessageBox::kCodeWarningChinese);
                }
                if (state == State::RunningNo) {
                    EXPECT_EQ(g_bUpdateRunning.load(), 1);
                    // Give it up after all, so the dialog can close.
                    script.ThenBox(IDYES).ThenBox(IDOK);
                    Press(dlg, CUpgradeDlg::kQuitId);
                }
            }, script, boxes, kSlowWaitPeriod);
            EXPECT_TRUE(closedByFirstQuit || state == State::RunningNo);
            // In every state, leaving ends with no update running or aborting and with the link
            // closed.
            EXPECT_EQ(g_bUpdateRunning.load(), 0);
            EXPECT_EQ(g_bUpdateAborting.load(), 0);
            EXPECT_FALSE(control->IsLinkOpen());
            if (state == State::RunningYes) {
                EXPECT_EQ(script.BoxTexts().back(),
                          chinese ? QStringLiteral("固件更新失败!") : QStringLiteral("The firmware update failed!"));
            }
            // The dialog and any leftover notices are cleared so the next pass starts fresh.
            dialog.reset();
            window.Take();
        }
    }
}

TEST_F(UpgradeDlgTest, TheCloseBoxIsQuitAndEnterAndEscCloseNothing)
{
    ModalScript script;
    RunDialog([&](CUpgradeDlg& dlg) {
        // Return, Enter and Escape leave the result at 0: none of them closes the dialog.
        for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&dlg, &press);
            EXPECT_EQ(dlg.result(), 0) << key;
        }
        dlg.show();
        // The close box acts as Quit, so the dialog ends with IDCANCEL.
        EXPECT_TRUE(dlg.close());
        EXPECT_FALSE(dlg.isVisible());
    }, script);
    EXPECT_EQ(dialog->result(), IDCANCEL);
}

TEST_F(UpgradeDlgTest, StartShowsTheTextsThePortsAndTheFile)
{
    struct Case {
        bool chinese;
        QStringList texts; // quit, file group, interface group, interface label, file label, update, browse
        QString caption;
    };
    const Case cases[] = {
        {false,
         {"Quit", "Update File", "Communication interface", "Communication interface", "Hex File", "Update",
          "Browse file"},
         "Device Firmware Update"},
        {true, {"退出", "Hex文件", "通信接口", "通信接口", "Hex文件", "更新", "浏览文件"}, "设备固件更新"},
    };
    // Two ports. COM7 names neither of them, and the checks expect the second, ttyUSB0, to be
    // current.
    serialPorts = {{"/dev/ttyS0", "ttyS0", "ttyS0", false, "ttyS0"}, {"/dev/ttyUSB0", "ttyUSB0", "x", true, "x"}};
    g_firmwarePath = "/some/where/fw.bin";
    for (const Case& c : cases) {
        g_bChinese = c.chinese ? 1 : 0;
        g_serialPortName = "COM7";
        ModalScript script;
        UpgradeDlgHooks hooks;
        hooks.browseFirmwareFile = [this] {
            ++browses;
            g_firmwarePath = "/chosen/new.bin";
            return true;
        };
        // Built here rather than through RunDialog, so that its browse hook can pick a file.
        CUpgradeDlg dlg(*update, *control, std::move(hooks), nullptr, [this] { return serialPorts; }, kWaitPeriod);
        script.Then([&](QDialog& d) {
            auto& u = static_cast<CUpgradeDlg&>(d);
            EXPECT_EQ(u.size(), QSize(397, 160));
            EXPECT_EQ(u.windowTitle(), c.caption);
            const int ids[] = {CUpgradeDlg::kQuitId, CUpgradeDlg::kFileGroupId, CUpgradeDlg::kInterfaceGroupId,
                               CUpgradeDlg::kInterfaceLabelId, CUpgradeDlg::kFileLabelId, CUpgradeDlg::kUpdateId,
                               CUpgradeDlg::kBrowseId};
            QStringList texts;
            for (const int id : ids) {
                QWidget* w = FindCtrl(&u, id);
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    texts << b->text();
                else if (auto* g = qobject_cast<CSxGroupBox*>(w))
                    texts << g->Text();
                else if (auto* l = qobject_cast<QLabel*>(w))
                    texts << l->text();
            }
            EXPECT_EQ(texts, c.texts);
            EXPECT_EQ(u.FileEdit()->text(), QStringLiteral("/some/where/fw.bin"));
            EXPECT_EQ(u.PortList()->count(), 2);
            EXPECT_EQ(u.PortList()->currentText(), QStringLiteral("ttyUSB0"));
            // A fresh dialog shows no status and has started no wait.
            EXPECT_TRUE(u.StatusText().isEmpty());
            EXPECT_EQ(g_bUpdateWaiting.load(), 0);
            Press(u, CUpgradeDlg::kBrowseId);
            EXPECT_EQ(u.FileEdit()->text(), QStringLiteral("/chosen/new.bin"));
            Press(u, CUpgradeDlg::kQuitId);
        });
        dlg.DoModal();
        // Restored because this pass's browse changed it.
        g_firmwarePath = "/some/where/fw.bin";
    }
    // One browse per language.
    EXPECT_EQ(browses, 2);
}

TEST_F(UpgradeDlgTest, Gallery)
{
    const QString dir = GalleryDir();
    // Takes pictures only when GalleryDir() gives a folder.
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    // Each picture is taken after a pump so the latest notices are drawn, and its name ends in -en
    // or -zh.
    const auto shoot = [&](CUpgradeDlg& dlg, const QString& name) {
        Pump([] { return true; });
        dlg.grab().save(dir + QStringLiteral("/update-") + name
                        + (g_bChinese.load() != 0 ? QStringLiteral("-zh.png") : QStringLiteral("-en.png")));
    };
    serialPorts = {{"/dev/ttyUSB0", "ttyUSB0", "x", true, "x"}};
    // Once, before a run starts the reachability thread; it finds nothing after.
    SetReachable(false);
    for (const bool chinese : {false, true}) {
        g_bChinese = chinese ? 1 : 0;
        port.PlugDevice(linktest::kHidPath, &device);
        // A device that will not open, so the first run shows idle, waiting and failed.
        port.SetOpenable(linktest::kHidPath, false);
        ModalScript script;
        RunDialog([&](CUpgradeDlg& dlg) {
            shoot(dlg, QStringLiteral("idle"));
            Press(dlg, CUpgradeDlg::kUpdateId);
            Pump([&] { return dlg.WaitThread().Ticks() >= 2; });
            shoot(dlg, QStringLiteral("waiting"));
            Pump([&] { return g_bUpdateWaiting.load() == 0; });
            shoot(dlg, QStringLiteral("failed"));
            Press(dlg, CUpgradeDlg::kQuitId);
        }, script, {IDOK}, kSlowWaitPeriod);
        dialog.reset();

        const Bytes mcu = Pattern(1000, 41);
        WriteFile(DspFile(Pattern(0x3FFFF, 17), &mcu));
        port.SetOpenable(linktest::kHidPath, true);
        // Clears the loader's record of the first run before the real update.
        device.UpdateMode().Reset();
        ModalScript run;
        RunDialog([&](CUpgradeDlg& dlg) {
            Press(dlg, CUpgradeDlg::kUpdateId);
            // Taken once the bar passes 2000, so the running picture shows the update part way
            // through.
            Pump([&] { return dlg.Progress()->GetPos() > 2000; });
            shoot(dlg, QStringLiteral("running"));
            Pump([&] { return UpdateDone(); });
            Press(dlg, CUpgradeDlg::kQuitId);
        }, run);
        dialog.reset();
    }
}

} // namespace
