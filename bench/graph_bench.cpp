// The response graph: what one frame of a marker drag costs (the filter's
// move, the graph's redraws with two grey curves of the speaker's other
// ways, and the paint that shows it, of what the graph asked to repaint),
// on the output page's graph and on a graph as large as the window; goal
// under 8 ms. The counters say how many paints and repaint passes a frame
// took. And Bind's recompute of
// the eight outputs' curves for the plot; goal well under 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "PaintCount.h"

#include <memory>

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "pages/GraphOption.h"
#include "pages/graph/FStatic.h"

namespace {

// Output 0 a front-left woofer with its tweeter and midrange on outputs 1
// and 2; all ten counted bands active and the crossovers steep.
void PrepareSpeaker(CKTV_Data& root)
{
    g_bDeviceOnline = 0;
    SetOutputRole(0, ROLE_FL_WOOFER);
    SetOutputRole(1, ROLE_FL_TWEETER);
    SetOutputRole(2, ROLE_FL_MIDRANGE);
    for (int o = 0; o < 3; ++o) {
        CKTV_OutData& out = *root.GetOutData(o);
        for (int b = 0; b < OUTPUT_EQ_BANDS; ++b) {
            CFilter& band = *out.GetBand(b);
            band.SetFreq(40 << b, true);
            band.SetGainCode(b % 2 == 0 ? 250 : 160);
        }
        out.GetHighPass().SetSlope(3, true);
        out.GetHighPass().SetFreq(50 + 300 * o, true);
        out.GetLowPass().SetSlope(3, true);
        out.GetLowPass().SetFreq(3000 + 5000 * o, true);
    }
}

void SendMove(QWidget& widget, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &e);
}

void SendButton(QWidget& widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &e);
}

void BM_DragFrame(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    CKTV_Data root;
    PrepareSpeaker(root);
    g_showEqCurveOnOutputGraph = 1;
    CFStatic graph;
    graph.resize(w, h);
    graph.show();
    graph.Bind(&root, CFStatic::kModeOutput);
    graph.SelectOutput(0);
    graph.SetMode(CFStatic::kModeOutput);

    // Take band 3 by its marker; every frame moves the pointer out of the
    // marker's box (the move and two redraws), then the paint shows it.
    CFilter& band = *root.GetOutData(0)->GetBand(2);
    const Point c = band.GetPointRect().CenterPoint();
    const QPoint start(c.x, c.y);
    SendMove(graph, start, Qt::NoButton);
    SendButton(graph, QEvent::MouseButtonPress, start);
    QApplication::processEvents();
    int step = 0;
    PaintCount painted;
    for (auto _ : state) {
        const QPoint to = start + QPoint(step % 2 == 0 ? 30 : -30, step % 3 == 0 ? 20 : -20);
        SendMove(graph, to, Qt::LeftButton);
        QApplication::processEvents();
        ++step;
    }
    painted.Report(state);
    SendButton(graph, QEvent::MouseButtonRelease, start);
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_DragFrame)->Args({650, 270})->Args({1204, 670})->Unit(benchmark::kMillisecond);

void BM_BindRecompute(benchmark::State& state)
{
    CKTV_Data root;
    PrepareSpeaker(root);
    const Rect plot{40, 10, 640, 250};
    for (auto _ : state)
        root.SetOutCurveRect(plot);
}
BENCHMARK(BM_BindRecompute)->Unit(benchmark::kMicrosecond);

} // namespace
