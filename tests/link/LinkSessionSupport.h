#pragma once
// A whole link against the simulated device: the simulator on 127.0.0.1
// (TCP) and behind a fake HID port (USB), the link control with its worker,
// a stand-in for the change scan (one pending output-slot edit, else the
// status poll), and a pump that hands the posted notices to the link
// control as the view's message loop would. Every answer of the device is
// waited for however late (PatientTimings); a test whose device falls silent
// opens the link with OpenLinkForSilence.
#include "LinkTestSupport.h"

#include "link/FrameBuilders.h"
#include "link/LinkControl.h"
#include "link/LinkState.h"
#include "sim/SimDevice.h"
#include "sim/SimServer.h"
#include "sim/FakeHidPort.h"

#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace linktest {

enum class Transport { Tcp, Usb };

inline const char* TransportName(Transport t)
{
    return t == Transport::Tcp ? "Tcp" : "Usb";
}

inline void PrintTo(Transport t, std::ostream* os)
{
    *os << TransportName(t);
}

inline std::string TransportParamName(const ::testing::TestParamInfo<Transport>& param)
{
    return TransportName(param.param);
}

inline constexpr const char* kHidPath = "/dev/hidraw-test0";

class LinkSessionFixture : public LinkGlobalsFixture {
protected:
    void SetUp() override
    {
        LinkGlobalsFixture::SetUp();
        g_nLinkType = LINK_NONE;
        std::string error;
        ASSERT_TRUE(server.Start(0, &error)) << error;
        g_nDevicePort = server.Port();
        engine.SetOwner(&window);
        MakeControl(timings);
    }

    void TearDown() override
    {
        control.reset(); // stops the worker and the reachability thread
        server.Stop();
        LinkGlobalsFixture::TearDown();
    }

    void MakeControl(const LinkTimings& t)
    {
        control.reset();
        control = std::make_unique<LinkControl>(engine, port, probe, t, claimsDir.filePath(QStringLiteral("claims")));
        control->SetView(&window);
        LinkViewHooks hooks;
        hooks.queueConnectReads = [this] {
            g_bConnectCheck = 1;
            engine.AddSendData(BuildItemRead(ITEM_CONNECT_CHECK, 0));
            engine.AddSendData(BuildItemRead(ITEM_VERSION, 0));
        };
        hooks.resetChangeMarks = [this] { m_editSlot = -1; };
        hooks.updateConnectButton = [this](bool on) { connectedShown = on; };
        hooks.showPrompt = [this](std::string_view text, int) { prompts.emplace_back(text); };
        hooks.showNotConnected = [this] { ++notConnectedShown; };
        hooks.showLinkMenu = [this](const LinkChoiceMenu& menu) { menus.push_back(menu); };
        hooks.reportDeviceLost = [this] { ++deviceLostReported; };
        control->SetHooks(hooks);
        control->SetNextChange([this] { return NextChange(); });
    }

    // The change scan: the pending edit first, else the status poll (while polls are on).
    std::unique_ptr<CSendData> NextChange()
    {
        const int slot = m_editSlot.exchange(-1);
        if (slot >= 0)
            return BuildSliceWrite(BLOCK_OUTPUT, m_editChannel.load(), slot);
        if (!m_polling.load())
            return nullptr;
        ++polls;
        return BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0);
    }

    // An edit of one output slot: the value goes into the image, the mark is set.
    void Edit(int channel, int slot, const std::vector<std::uint8_t>& bytes)
    {
        {
            DataLockGuard guard(g_csData);
            std::copy(bytes.begin(), bytes.end(),
                      g_paramImage.begin() + static_cast<std::ptrdiff_t>(kOutputBlockOffset + kOutputBlockSize * channel
                                                                         + kSlotSize * slot));
        }
        m_editChannel = channel;
        m_editSlot = slot;
    }

    std::vector<std::uint8_t> LiveSlotOnDevice(int channel, int slot) const
    {
        const SimState state = device.State();
        const auto from = state.live.begin() + static_cast<std::ptrdiff_t>(kOutputBlockOffset + kOutputBlockSize * channel
                                                                            + kSlotSize * slot);
        return {from, from + kSlotSize};
    }

    // Hands the posted notices to the link control, as the view does; returns them.
    std::vector<enginetest::Notice> Pump()
    {
        auto notices = window.Take();
        for (const auto& n : notices) {
            seen.push_back(n);
            control->HandleMessage(n.msg, n.wParam, n.lParam);
        }
        return notices;
    }

    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 60000ms)
    {
        return WaitUntil([&] {
            Pump();
            return done();
        }, bound);
    }

    int Seen(unsigned msg) const
    {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(), [msg](const auto& n) { return n.msg == msg; }));
    }

    // Frames the device received that match a command, block and channel (-1: any).
    int Received(int cmd, int block, int channel) const
    {
        int n = 0;
        for (const SimFrame& f : device.ReceivedFrames()) {
            if ((cmd < 0 || f.cmd == cmd) && (block < 0 || f.block == block) && (channel < 0 || f.channel == channel))
                ++n;
        }
        return n;
    }

    // Opens the link over the chosen transport and waits until the device's
    // version is in and the status polls run.
    void OpenLink(Transport transport)
    {
        if (transport == Transport::Usb) {
            probe.SetAnswers(false); // Wi-Fi stays out of the way
            port.PlugDevice(kHidPath, &device);
        }
        control->OnInitLink();
        ASSERT_TRUE(PumpUntil(
            [&] { return Seen(WM_DEVICE_VERSION) == 1 && Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= 2; }));
        ASSERT_EQ(g_nLinkType.load(), transport == Transport::Tcp ? LINK_TCP : LINK_USB);
    }

    // Opens the link for a test whose device then falls silent: the silence
    // is given up on soon, yet no answer before it can be given up on. The
    // link opens as OpenLink does, the status polls stop, and once no answer
    // is due any more the reply waits become short. Over USB the fake port
    // has each answer ready when the write returns, so no wait is used up by
    // an answering device and the link runs on short waits from the start;
    // over TCP the simulator's thread answers, so the receive wait of the
    // open socket is shortened only once the link is idle.
    void OpenLinkForSilence(Transport transport)
    {
        if (transport == Transport::Usb) {
            timings = FastTimings();
            MakeControl(timings);
        }
        OpenLink(transport);
        ASSERT_FALSE(HasFatalFailure());
        m_polling = false;
        // A poll in flight stays queued until it is answered.
        ASSERT_TRUE(PumpUntil([&] {
            std::lock_guard held(g_csLink);
            return engine.GetSendCount() == 0;
        }));
        if (transport == Transport::Tcp) {
            ASSERT_TRUE(control->Net().SetRecvTimeout(static_cast<int>(FastTimings().netRecvTimeout.count())));
        }
    }

    LinkTimings timings = PatientTimings();
    FakeProbe probe;
    SimDevice device;
    SimServer server{device};
    fakehid::FakeHidPort port;
    QTemporaryDir claimsDir;
    std::unique_ptr<LinkControl> control;

    std::vector<enginetest::Notice> seen;
    std::vector<std::string> prompts;
    std::vector<LinkChoiceMenu> menus;
    std::atomic<int> polls{0};
    bool connectedShown = false;
    int notConnectedShown = 0;
    int deviceLostReported = 0;

private:
    std::atomic<int> m_editSlot{-1};
    std::atomic<int> m_editChannel{0};
    std::atomic<bool> m_polling{true};
};

} // namespace linktest
