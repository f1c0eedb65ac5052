// The view's bulk writes against the simulated device: writing the live set
// into one slot (the preset manager's store) and the live set with all six
// stored presets (the all-presets file load), each through the real view,
// its queueing under the link lock and the link worker, over TCP on
// 127.0.0.1 and over USB through the fake HID port, with the device's own
// timings.
//
// The benchmark's first argument is the device's reply time in ms (0, 1, 2):
// the simulator holds every reply that long. A bulk transfer keeps the send
// queue full, so the worker puts one frame on the wire per pass, and a pass
// is the 5 ms pause plus the reply: 1000 / (5 + reply) frames a second is
// the limit its pacing sets. The clock runs from the view's call to the
// moment the engine's WM_TRANSFER_DONE reaches the view; the frames counted
// are the transfer's own that the device received by then (status polls of
// the idle link are left out, their passes are not). Each benchmark reports
// its rate, that limit and the share of it that it reaches.
#include <benchmark/benchmark.h>

#include "controls/ProgramFonts.h"
#include "link/KTVFrame.h"
#include "link/LinkLock.h"
#include "link/LinkState.h"
#include "link/LinkTimings.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/VXT281Doc.h"
#include "platform/MessageIds.h"
#include "platform/Messages.h"
#include "platform/ModalSeam.h"
#include "platform/ReachabilityProbe.h"
#include "shell/DisplayDlg.h"
#include "shell/VXT281View.h"
#include "sim/FakeHidPort.h"
#include "sim/SimDevice.h"
#include "sim/SimServer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

enum class Transport { Tcp, Usb };

constexpr const char* kHidPath = "/dev/hidraw-bench";

// Only the loopback adapter is up, and only a loopback address answers, so
// nothing else is ever connected to. Over USB nothing answers at all.
class LoopbackProbe : public ReachabilityProbe {
public:
    explicit LoopbackProbe(bool answers) : m_answers(answers) {}

    std::vector<AdapterAddress> Adapters() override { return {{"127.0.0.1", "255.0.0.0"}}; }

    bool Ping(const std::string& address, std::chrono::milliseconds, const Cancelled&) override
    {
        return m_answers && address.rfind("127.", 0) == 0;
    }

private:
    bool m_answers;
};

// Watches the view's window messages: the live set's arrival and the
// moment each transfer's end reaches the view.
class ViewMessages : public QObject {
public:
    int presetReads = 0;
    std::optional<Clock::time_point> transferDone;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != WindowMessageEvent::EventType())
            return false;
        const unsigned msg = static_cast<WindowMessageEvent*>(event)->msg();
        if (msg == WM_TRANSFER_DONE && !transferDone)
            transferDone = Clock::now();
        if (msg == WM_PRESET_DATA_READ)
            ++presetReads;
        return false;
    }
};

// The tuning view made as start-up makes it, its link opened to the
// simulator and the live set read, as after a connect.
class ViewRig {
public:
    ViewRig(Transport transport, std::chrono::milliseconds replyDelay)
        : m_probe(transport == Transport::Tcp)
    {
        if (replyDelay.count() > 0)
            m_device.InjectFault(SimFaultSpec{SimFault::Delay, -1, {}, replyDelay});
        std::string error;
        if (!m_server.Start(0, &error))
            throw std::runtime_error(error);
        {
            DataLockGuard data(g_csData);
            g_deviceIp = "127.0.0.1";
        }
        g_nDevicePort = m_server.Port();
        g_nLinkType = LINK_NONE;
        if (transport == Transport::Usb)
            m_port.PlugDevice(kHidPath, &m_device);

        ViewLinkSetup setup;
        setup.hidPort = &m_port;
        setup.probe = &m_probe;
        setup.claimsFolder = m_claims.filePath(QStringLiteral("claims"));
        m_view = std::make_unique<CVXT281View>(m_document, setup, nullptr);
        m_view->installEventFilter(&m_messages);
        m_view->OnInitialUpdate();
        if (!PumpUntil([&] { return m_messages.presetReads >= 1 && Settled(); }, 20s))
            throw std::runtime_error("the view did not come online");
    }

    ~ViewRig()
    {
        m_view.reset();
        // Whatever was posted to the view dies with it.
        QCoreApplication::sendPostedEvents();
        m_server.Stop();
        g_nLinkType = LINK_NONE;
        g_bDeviceOnline = 0;
        g_bTransferBusy = 0;
    }

    ViewRig(const ViewRig&) = delete;
    ViewRig& operator=(const ViewRig&) = delete;

    CVXT281View& View() { return *m_view; }

    // A dialog opened where none was expected (it was turned down).
    bool DialogSeen() const { return m_dialogSeen; }

    struct Outcome {
        Clock::duration elapsed;   // from the call to the end reaching the view
        Clock::duration call;      // the view's own call: packing, queueing, the window
        int frames = 0;            // the transfer's frames the device received by the end
    };

    // Starts one transfer and runs the message loop until its end reached the view.
    std::optional<Outcome> Transfer(const std::function<void()>& start)
    {
        m_device.ClearRecord();
        m_messages.transferDone.reset();
        const auto begin = Clock::now();
        start();
        const auto called = Clock::now();
        if (!PumpUntil([&] { return m_messages.transferDone.has_value(); }, 60s))
            return std::nullopt;
        Outcome outcome{*m_messages.transferDone - begin, called - begin, 0};
        for (const SimFrame& f : m_device.ReceivedFrames())
            if (!IsStatusPoll(f))
                ++outcome.frames;
        return outcome;
    }

    // The frames that follow the end of a transfer answered and the progress
    // window gone: the next transfer starts from an idle link.
    bool WaitIdle() { return PumpUntil([&] { return Settled(); }, 10s); }

private:
    static bool IsStatusPoll(int cmd, int block, int channel)
    {
        return cmd == CMD_READ && block == BLOCK_SYSTEM && channel == ITEM_STATUS;
    }

    static bool IsStatusPoll(const SimFrame& f) { return IsStatusPoll(f.cmd, f.block, f.channel); }

    // Nothing of a transfer is left: the window is gone and the queue holds
    // nothing but, perhaps, the idle link's status poll.
    bool Settled()
    {
        if (g_bTransferBusy.load() != 0 || m_view->DisplayDlg()->isVisible())
            return false;
        std::lock_guard held(g_csLink);
        CKTVCommand& engine = m_view->Command();
        if (engine.GetSendCount() == 0)
            return true;
        const auto f = engine.GetHeadSendData()->GetData();
        return engine.GetSendCount() == 1
               && IsStatusPoll(f[KTVFrame::kCmdOffset], f[KTVFrame::kBlockOffset], f[KTVFrame::kChannelOffset]);
    }

    // Runs the message loop until `done` holds. The loop sleeps until an
    // event comes (the worker's notices are posted events); the short
    // timer wakes it for conditions that change without one.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound)
    {
        const auto deadline = Clock::now() + bound;
        QTimer wake;
        wake.start(2);
        while (!done()) {
            if (Clock::now() > deadline)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    bool m_dialogSeen = false;
    ScopedModalAnswerer m_answerer{[this](QDialog& dialog) {
        m_dialogSeen = true;
        dialog.reject();
    }};
    ProgramDrawingObjects m_drawing;
    SimDevice m_device;
    SimServer m_server{m_device};
    fakehid::FakeHidPort m_port;
    LoopbackProbe m_probe;
    QTemporaryDir m_claims;
    CVXT281Doc m_document;
    ViewMessages m_messages;
    std::unique_ptr<CVXT281View> m_view;
};

std::chrono::milliseconds ReplyDelay(const benchmark::State& state)
{
    return std::chrono::milliseconds(state.range(0));
}

// One frame a pass; a pass is the worker's pause plus the reply.
double FramesPerSecondLimit(std::chrono::milliseconds reply)
{
    const double passMs = static_cast<double>(LinkTimings{}.workerPassPause.count());
    return 1000.0 / (passMs + static_cast<double>(reply.count()));
}

void RunTransfers(benchmark::State& state, Transport transport, const std::function<void(CVXT281View&)>& start)
{
    std::unique_ptr<ViewRig> rig;
    try {
        rig = std::make_unique<ViewRig>(transport, ReplyDelay(state));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    double frames = 0;
    Clock::duration busy{};
    Clock::duration calls{};
    for (auto _ : state) {
        const auto done = rig->Transfer([&] { start(rig->View()); });
        state.PauseTiming();
        if (!done || !rig->WaitIdle() || rig->DialogSeen()) {
            state.SkipWithError("the transfer did not end by itself");
            break;
        }
        busy += done->elapsed;
        calls += done->call;
        frames += done->frames;
        state.ResumeTiming();
    }
    const double seconds = std::chrono::duration<double>(busy).count();
    const double rate = seconds > 0 ? frames / seconds : 0.0;
    const double limit = FramesPerSecondLimit(ReplyDelay(state));
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / iterations;
    state.counters["call_ms"] = std::chrono::duration<double, std::milli>(calls).count() / iterations;
    state.counters["frames_per_s"] = rate;
    state.counters["limit"] = limit;
    state.counters["of_limit_%"] = 100.0 * rate / limit;
}

// The live set into slot 3. With packing (the preset manager's store): the
// slot's name, the live name, the current slot and the 14 blocks, all before
// the end. Without: the master mute, the slot's name and the 14 blocks; the
// unmute follows the end.
void BM_WritePresetToDevice(benchmark::State& state, Transport transport)
{
    const bool pack = state.range(1) != 0;
    RunTransfers(state, transport, [pack](CVXT281View& view) { view.WritePresetToDevice(3, pack); });
}

// The master mute, the options, the live set's 14 blocks and each stored
// slot's name and 14 blocks; the settings and master items follow the end.
void BM_WriteAllPresetsToDevice(benchmark::State& state, Transport transport)
{
    RunTransfers(state, transport, [](CVXT281View& view) { view.WriteAllPresetsToDevice(); });
}

BENCHMARK_CAPTURE(BM_WritePresetToDevice, Tcp, Transport::Tcp)
    ->ArgNames({"reply_ms", "pack"})->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->UseRealTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WritePresetToDevice, Usb, Transport::Usb)
    ->ArgNames({"reply_ms", "pack"})->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->UseRealTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteAllPresetsToDevice, Tcp, Transport::Tcp)
    ->ArgName("reply_ms")->DenseRange(0, 2)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteAllPresetsToDevice, Usb, Transport::Usb)
    ->ArgName("reply_ms")->DenseRange(0, 2)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
