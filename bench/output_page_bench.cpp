// The output page offscreen. Selecting another output: the whole reload
// of the page's controls for that output (RefreshPage), and drawn as a
// frame would. Coming back from the mixer page: the other page hidden, the
// output page shown and reloaded, and drawn. The goal of both is well
// under 16 ms, one frame, in one repaint pass; the counters say how many
// widgets were painted and in how many passes.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "PaintCount.h"
#include "controls/ProgramFonts.h"
#include "controls/ShowCommands.h"
#include "model/DataDefine.h"
#include "model/SpeakerRoles.h"
#include "model/VXT281Doc.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputLayout.h"
#include "testsupport/FakeViewOperations.h"

namespace {

// The output page in a container of the page's size, as the view holds it.
struct ShownOutputPage {
    ShownOutputPage()
    {
        InitDefaultParams();
        InitRoleDefaults();
        page = new COutputDlg(&view, &container);
        page->setGeometry(QRect(QPoint(0, 0), outputpage::kPageSize));
        page->AttachData(&doc.m_data);
        page->SetLanguageTexts();
        container.resize(outputpage::kPageSize);
        container.show();
        page->RefreshAll();
        QCoreApplication::processEvents();
    }

    ProgramDrawingObjects fonts;
    CVXT281Doc doc;
    FakeViewOperations view;
    QWidget container;
    COutputDlg* page = nullptr;
};

void BM_SelectOutput(benchmark::State& state)
{
    ShownOutputPage shown;
    PaintCount painted;
    // Ten bands, eight bands and back: every switch moves columns and buttons.
    const int outputs[] = {0, 4, 1, 5};
    std::size_t next = 0;
    for (auto _ : state) {
        g_nCurOutput = outputs[next++ % std::size(outputs)];
        benchmark::DoNotOptimize(shown.page->RefreshPage());
        if (state.range(0) != 0)
            QCoreApplication::processEvents();
    }
    painted.Report(state);
}
// painted:0 the reload alone, painted:1 with the page drawn as a frame would.
BENCHMARK(BM_SelectOutput)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SelectOutputOfTheSameBandCount(benchmark::State& state)
{
    ShownOutputPage shown;
    PaintCount painted;
    // OUT1 and OUT2 in turn: the page's background stays.
    int next = 0;
    for (auto _ : state) {
        shown.page->OnSelectOutputChannel(next++ % 2);
        QCoreApplication::processEvents();
    }
    painted.Report(state);
}
BENCHMARK(BM_SelectOutputOfTheSameBandCount)->Unit(benchmark::kMillisecond);

void BM_BackFromTheMixerPage(benchmark::State& state)
{
    ShownOutputPage shown;
    // The mixer page's place in the container, opaque over the output page.
    QWidget mixer(&shown.container);
    mixer.setGeometry(shown.page->geometry());
    mixer.setAutoFillBackground(true);
    PaintCount painted;
    for (auto _ : state) {
        state.PauseTiming();
        painted.SetCounting(false);
        shown.page->ShowWindow(SW_HIDE);
        mixer.show();
        QCoreApplication::processEvents();
        painted.SetCounting(true);
        state.ResumeTiming();

        mixer.hide();
        shown.page->ShowWindow(SW_SHOW);
        benchmark::DoNotOptimize(shown.page->RefreshPage());
        QCoreApplication::processEvents();
    }
    painted.Report(state);
}
BENCHMARK(BM_BackFromTheMixerPage)->Unit(benchmark::kMillisecond);

} // namespace
