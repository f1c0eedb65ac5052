// The link's throughput against the simulated device: over TCP on
// 127.0.0.1 and over USB through the fake HID port, with the device's own
// timings (the worker pauses 5 ms after every pass).
//
// The benchmark's argument is the device's reply time in ms (0, 1, 2): the
// simulator holds every reply that long. The worker's pacing sets the design
// limit for it: queued bulk packets go out one per pass, and a pass is the
// 5 ms pause plus the reply (200 a second at once, 1000 / (5 + reply) in
// general); edits found by the change scan take two passes each, one to
// queue and one to send, so 1000 / (10 + reply) a second. Each benchmark
// reports its rate, that limit and the share of it that it reaches.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "link/FrameBuilders.h"
#include "link/KTVCommand.h"
#include "link/LinkControl.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/Texts.h"
#include "sim/SimDevice.h"
#include "sim/SimServer.h"
#include "sim/FakeHidPort.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Transport { Tcp, Usb };

constexpr const char* kLinkGaveUp = "the worker stopped scanning: the link was given up";

// The device is on the loopback adapter and answers there: no ping is run.
class LoopbackProbe : public ReachabilityProbe {
public:
    std::vector<AdapterAddress> Adapters() override { return {{"127.0.0.1", "255.0.0.0"}}; }
    // Only the loopback address answers, so nothing else is ever connected to.
    bool Ping(const std::string& address, std::chrono::milliseconds, const Cancelled&) override
    {
        return address.rfind("127.", 0) == 0;
    }
};

// One open link with a change scan that reports when it runs: the scan runs
// only on a pass that finds the send queue empty.
class Rig {
public:
    Rig(Transport transport, std::chrono::milliseconds replyDelay)
    {
        if (replyDelay.count() > 0)
            m_device.InjectFault(SimFaultSpec{SimFault::Delay, -1, {}, replyDelay});
        {
            DataLockGuard guard(g_csData);
            g_deviceIp = "127.0.0.1";
        }
        std::string error;
        if (!m_server.Start(0, &error))
            throw std::runtime_error(error);
        g_nDevicePort = m_server.Port();
        g_bConnectCheck = 0;
        m_control = std::make_unique<LinkControl>(m_engine, m_port, m_probe, LinkTimings{},
                                                  m_claims.filePath(QStringLiteral("claims")));
        m_control->SetNextChange([this] { return Scan(); });
        bool open = false;
        if (transport == Transport::Tcp) {
            m_control->Net().SetReachable(1);
            open = m_control->ConnectNetwork();
        } else {
            m_port.PlugDevice("/dev/hidraw-bench", &m_device);
            open = m_control->ConnectUsbPath("/dev/hidraw-bench");
        }
        if (!open)
            throw std::runtime_error("the link did not open");
    }

    ~Rig()
    {
        m_control->Worker().StopLinkWorker(true);
        m_control.reset();
        m_server.Stop();
        g_nLinkType = LINK_NONE;
    }

    void StreamEdits(bool on) { m_edits = on; }

    long Scans()
    {
        std::lock_guard lock(m_mutex);
        return m_scans;
    }

    // Waits until the scan has run `count` times in all; false when it did
    // not within a bound far beyond any pass at the device's timings (the
    // link was given up and the worker scans no more).
    bool WaitScans(long count)
    {
        std::unique_lock lock(m_mutex);
        return m_scanned.wait_for(lock, kScanBound, [&] { return m_scans >= count; });
    }

    void Queue(std::unique_ptr<CSendData> packet) { m_engine.AddSendData(std::move(packet)); }

    const SimDevice& Device() const { return m_device; }

private:
    std::unique_ptr<CSendData> Scan()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_scans;
        }
        m_scanned.notify_all();
        if (!m_edits.load())
            return nullptr;
        // A fader being dragged: a new value every time the scan looks.
        {
            DataLockGuard guard(g_csData);
            auto level = g_paramImage.begin() + static_cast<std::ptrdiff_t>(kOutputBlockOffset + kSlotSize * SLOT_MAIN);
            *level = static_cast<std::uint8_t>(*level + 1);
        }
        return BuildSliceWrite(BLOCK_OUTPUT, 0, SLOT_MAIN);
    }

    static constexpr std::chrono::seconds kScanBound{60};

    SimDevice m_device;
    SimServer m_server{m_device};
    fakehid::FakeHidPort m_port;
    LoopbackProbe m_probe;
    CKTVCommand m_engine;
    QTemporaryDir m_claims;
    std::unique_ptr<LinkControl> m_control;
    std::mutex m_mutex;
    std::condition_variable m_scanned;
    long m_scans = 0;
    std::atomic<bool> m_edits{false};
};

std::chrono::milliseconds ReplyDelay(const benchmark::State& state)
{
    return std::chrono::milliseconds(state.range(0));
}

// Passes of the worker a second when each pass that sends waits `reply` for
// the answer; `passesPerFrame` passes per frame on the wire.
double FramesPerSecondLimit(std::chrono::milliseconds reply, int passesPerFrame)
{
    const double passMs = static_cast<double>(LinkTimings{}.workerPassPause.count());
    return 1000.0 / (passesPerFrame * passMs + static_cast<double>(reply.count()));
}

void Report(benchmark::State& state, double items, Clock::duration elapsed, double limitPerSecond, const char* unit)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double rate = seconds > 0 ? items / seconds : 0.0;
    state.counters[unit] = rate;
    state.counters["limit"] = limitPerSecond;
    state.counters["of_limit_%"] = 100.0 * rate / limitPerSecond;
}

// Single edits, one after the other, as the change scan finds them.
void BM_EditStream(benchmark::State& state, Transport transport)
{
    Rig rig(transport, ReplyDelay(state));
    rig.StreamEdits(true);
    long next = rig.Scans() + 2;
    if (!rig.WaitScans(next)) { // the stream is under way
        state.SkipWithError(kLinkGaveUp);
        return;
    }
    const auto start = Clock::now();
    long writes = 0;
    for (auto _ : state) {
        // The scan runs again only once the previous edit's write is answered.
        if (!rig.WaitScans(++next)) {
            state.SkipWithError(kLinkGaveUp);
            break;
        }
        ++writes;
    }
    if (state.error_occurred())
        return;
    const auto elapsed = Clock::now() - start;
    state.SetItemsProcessed(writes);
    Report(state, static_cast<double>(writes), elapsed, FramesPerSecondLimit(ReplyDelay(state), 2), "writes_per_s");
}

// The live set and all six stored presets as the all-presets file load
// queues them: the options, the live set's music and output blocks, each
// slot's name and blocks, then the settings and master items.
struct QueuedPresets {
    std::size_t frames = 0;
    // The scans so far, read under the link lock that every scan runs
    // under: no idle scan comes between it and the queueing, so the next
    // scan is the one that finds everything answered.
    long scansBefore = 0;
};

QueuedPresets QueueAllPresets(Rig& rig)
{
    QueuedPresets queued;
    const auto add = [&](std::unique_ptr<CSendData> packet) {
        if (packet) {
            rig.Queue(std::move(packet));
            ++queued.frames;
        }
    };
    std::lock_guard held(g_csLink);
    queued.scansBefore = rig.Scans();
    add(BuildItemWrite(ITEM_OPTIONS, 0));
    const auto blocks = [&](int slot, bool live) {
        for (int ch = 0; ch < BlockChannelCount(BLOCK_MUSIC); ++ch)
            add(BuildBlockWrite(slot, BLOCK_MUSIC, ch, live, true));
        for (int ch = 0; ch < BlockChannelCount(BLOCK_OUTPUT); ++ch)
            add(BuildBlockWrite(slot, BLOCK_OUTPUT, ch, live, true));
    };
    blocks(0, true);
    for (int slot = 1; slot <= static_cast<int>(kStoredPresetCount); ++slot) {
        add(BuildItemWrite(ITEM_PRESET_NAME, slot));
        blocks(slot, false);
    }
    add(BuildItemWrite(ITEM_SETTINGS, 0));
    add(BuildItemWrite(ITEM_MASTER, 0));
    return queued;
}

void BM_WriteLiveSetAndAllPresets(benchmark::State& state, Transport transport)
{
    Rig rig(transport, ReplyDelay(state));
    if (!rig.WaitScans(rig.Scans() + 2)) { // idle passes: the worker is running
        state.SkipWithError(kLinkGaveUp);
        return;
    }
    std::size_t frames = 0;
    Clock::duration busy{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const QueuedPresets queued = QueueAllPresets(rig);
        frames += queued.frames;
        // The scan runs again once the queue is empty: everything is answered.
        if (!rig.WaitScans(queued.scansBefore + 1)) {
            state.SkipWithError(kLinkGaveUp);
            break;
        }
        busy += Clock::now() - start;
    }
    if (state.error_occurred())
        return;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    Report(state, static_cast<double>(frames), busy, FramesPerSecondLimit(ReplyDelay(state), 1), "frames_per_s");
}

BENCHMARK_CAPTURE(BM_EditStream, Tcp, Transport::Tcp)
    ->ArgName("reply_ms")->DenseRange(0, 2)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditStream, Usb, Transport::Usb)
    ->ArgName("reply_ms")->DenseRange(0, 2)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteLiveSetAndAllPresets, Tcp, Transport::Tcp)
    ->ArgName("reply_ms")->DenseRange(0, 2)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteLiveSetAndAllPresets, Usb, Transport::Usb)
    ->ArgName("reply_ms")->DenseRange(0, 2)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
