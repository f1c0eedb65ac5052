// Start-up speed: from the application object's start-up to the first paint
// of the tuning view (goal: under half a second). No device is plugged in
// and none answers on the network, as on a PC without the device; nothing
// is contacted.
#include "shell/VXT281App.h"

#include "platform/ReachabilityProbe.h"
#include "sim/FakeHidPort.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

class NoNetworkProbe : public ReachabilityProbe {
public:
    std::vector<AdapterAddress> Adapters() override { return {}; }
    bool Ping(const std::string&, std::chrono::milliseconds, const Cancelled&) override { return false; }
};

class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void BM_StartToFirstPaint(benchmark::State& state)
{
    fakehid::FakeHidPort port;
    NoNetworkProbe probe;
    for (auto _ : state) {
        ViewLinkSetup setup;
        setup.hidPort = &port;
        setup.probe = &probe;
        auto app = std::make_unique<CVXT281App>(setup);
        FirstPaint paint;
        app->InitInstance();
        app->View()->installEventFilter(&paint);
        while (!paint.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.PauseTiming();
        app.reset();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
