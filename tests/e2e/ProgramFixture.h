#pragma once
// The whole program in this process, offscreen: the application object with
// its real frame, view, link worker and reachability thread, aimed at the
// simulated device with VXT281_DEVICE=127.0.0.1:PORT, as a user trying it
// without hardware would. The same simulator core answers over TCP and
// behind the fake HID port; reachability comes from a probe that reaches
// nothing but the loopback address; the link's waits are shrunk; settings
// and USB claims live in temporary folders; every box the program shows is
// answered by the script, and one nobody expected fails the test.
#include "link/LinkSessionSupport.h"
#include "shell/ViewTestSupport.h"
#include "support/ModalScript.h"
#include "support/WholeProgramState.h"

#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "link/LinkControl.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "pages/PageState.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "shell/MainFrame.h"
#include "shell/VXT281App.h"
#include "shell/VXT281View.h"

#include <QAbstractButton>
#include <QDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

using linktest::Transport;
using namespace std::chrono_literals;

// Only keeps a broken run from hanging: sanitizers on a loaded machine are slow.
inline constexpr std::chrono::milliseconds kPatience = 60s;

// One request as the device received it.
struct Request {
    int cmd = 0;
    int preset = 0;
    int block = 0;
    int channel = 0;
    int sub = 0;
    bool operator==(const Request&) const = default;
};

inline void PrintTo(const Request& r, std::ostream* os)
{
    *os << "{cmd " << r.cmd << " p" << r.preset << " b" << r.block << " ch" << r.channel << " sub" << r.sub << "}";
}

inline bool IsStatusPoll(const SimFrame& f)
{
    return f.cmd == CMD_READ && f.block == BLOCK_SYSTEM && f.channel == ITEM_STATUS;
}

// Pauses shrunk so that nothing idles, but every wait for a reply patient and
// the send and connect waits at the device's own figures: no road here needs
// a time-out to pass, and on a slow machine a late reply must not fail a
// transaction and send a request twice.
inline LinkTimings ProgramTimings()
{
    const LinkTimings device;
    LinkTimings t = linktest::PatientTimings();
    t.netSendTimeout = device.netSendTimeout;
    t.netConnectTimeout = device.netConnectTimeout;
    return t;
}

// The base keeps the model's and the link's state; the upper layers' state
// is kept here, made before and gone after the program the fixture starts.
class ProgramFixture : public linktest::LinkGlobalsFixture {
    teststate::UpperLayerState m_upperState;

public:
    void SetUp() override
    {
        LinkGlobalsFixture::SetUp();
        g_nLinkType = LINK_NONE; // the program starts without a link
        std::string error;
        ASSERT_TRUE(server.Start(0, &error)) << error;
    }

    void TearDown() override
    {
        StopProgram();
        server.Stop();
        qunsetenv("VXT281_DEVICE");
        LinkGlobalsFixture::TearDown();
    }

    // Starts the program with the device on `transport`: plugged in before
    // the start (USB), or answering on the loopback address (TCP; `port` 0:
    // the in-process simulator's).
    void StartProgram(Transport transport, std::uint16_t tcpPort = 0)
    {
        m_transport = transport;
        const std::uint16_t endpointPort = tcpPort != 0 ? tcpPort : server.Port();
        qputenv("VXT281_DEVICE", "127.0.0.1:" + QByteArray::number(endpointPort));
        if (transport == Transport::Usb) {
            port.PlugDevice(linktest::kHidPath, &device);
            // The address answers no ping: the link stays on USB.
            probe.SetAnswers(false);
        }
        ViewLinkSetup setup;
        setup.hidPort = &port;
        setup.probe = &probe;
        setup.timings = ProgramTimings();
        setup.claimsFolder = ClaimsFolder();
        app = std::make_unique<CVXT281App>(setup);
        ASSERT_TRUE(app->InitInstance());
        app->View()->installEventFilter(&messages);
    }

    // The process ends: the application object goes, with everything it owns.
    void StopProgram()
    {
        app.reset();
        QCoreApplication::sendPostedEvents();
    }

    // Runs the program's message loop until `done` holds (bounded).
    bool PumpUntil(const std::function<bool()>& done)
    {
        return linktest::WaitUntil([&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return done();
        }, kPatience);
    }

    CVXT281View& View() const { return *app->View(); }
    QWidget* Control(int id) const { return FindCtrl(app->View(), id); }
    void Click(int id) const { qobject_cast<QAbstractButton*>(Control(id))->click(); }

    // Linked, the live set in and the records loaded from it.
    bool Online() const
    {
        return View().IsLinkOpen() && g_bDeviceOnline.load() != 0 && messages.Count(WM_PRESET_DATA_READ) >= 1;
    }

    bool ConnectedShown() const
    {
        const auto* label = qobject_cast<CShow_Link*>(Control(2776));
        const unsigned bitmap = qobject_cast<CXPButton*>(Control(1413))->CurrentBitmapId();
        const bool zh = g_bChinese.load() != 0;
        return label->text() == (zh ? QStringLiteral("已连接设备") : QStringLiteral("Connected device"))
            && !label->IsBlinking() && bitmap == (zh ? 8741u : 8743u);
    }

    bool NotConnectedShown() const
    {
        const auto* label = qobject_cast<CShow_Link*>(Control(2776));
        const unsigned bitmap = qobject_cast<CXPButton*>(Control(1413))->CurrentBitmapId();
        const bool zh = g_bChinese.load() != 0;
        return label->text() == (zh ? QStringLiteral("未连接设备") : QStringLiteral("Not connected devices"))
            && label->IsBlinking() && bitmap == (zh ? 8751u : 8753u);
    }

    // Requests the device received that match (-1: any field).
    int Received(int cmd, int block, int channel) const
    {
        const auto frames = device.ReceivedFrames();
        return static_cast<int>(std::count_if(frames.begin(), frames.end(), [&](const SimFrame& f) {
            return (cmd < 0 || f.cmd == cmd) && (block < 0 || f.block == block) && (channel < 0 || f.channel == channel);
        }));
    }

    // Every request but the status polls, in the order received.
    std::vector<Request> RequestsBesidesPolls() const
    {
        std::vector<Request> out;
        for (const SimFrame& f : device.ReceivedFrames())
            if (!IsStatusPoll(f))
                out.push_back({f.cmd, f.preset, f.block, f.channel, f.sub});
        return out;
    }

    // Status polls received after the last request of another kind.
    int PollsAfterLastRequest() const
    {
        const auto frames = device.ReceivedFrames();
        const auto last = std::find_if(frames.rbegin(), frames.rend(), [](const SimFrame& f) { return !IsStatusPoll(f); });
        return static_cast<int>(last - frames.rbegin());
    }

    // Waits until the device has been polled `polls` more times.
    bool AfterPolls(int polls)
    {
        const int until = Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) + polls;
        return PumpUntil([&] { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= until; });
    }

    int ClaimFiles() const { return static_cast<int>(QDir(ClaimsFolder()).entryList(QDir::Files).size()); }

    // The device's side of the link: a TCP client connected, or a handle open on its HID interface.
    bool DeviceHeldOpen() const
    {
        return m_transport == Transport::Tcp ? server.HasClient() : port.OpenHandles(linktest::kHidPath) > 0;
    }

    static std::uint8_t SysByte(std::size_t index)
    {
        DataLockGuard lock(g_csData);
        return g_sysParams[index];
    }

    Transport GetTransport() const { return m_transport; }

    linktest::FakeProbe probe;
    SimDevice device;
    SimServer server{device};
    fakehid::FakeHidPort port;
    QTemporaryDir claimsDir;
    ModalScript script;
    viewtest::MessageCounter messages;
    std::unique_ptr<CVXT281App> app;

private:
    QString ClaimsFolder() const { return claimsDir.filePath(QStringLiteral("claims")); }

    Transport m_transport = Transport::Tcp;
};

} // namespace e2e
