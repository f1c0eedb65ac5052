// Selecting another output on the output page: the whole reload of the
// page's controls for that output (RefreshPage), drawn offscreen. The goal
// is well under 16 ms, one frame, so a click on a strip answers at once.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "controls/ProgramFonts.h"
#include "model/DataDefine.h"
#include "model/SpeakerRoles.h"
#include "model/VXT281Doc.h"
#include "pages/output/OutputDlg.h"
#include "testsupport/FakeViewOperations.h"

namespace {

void BM_SelectOutput(benchmark::State& state)
{
    InitDefaultParams();
    InitRoleDefaults();
    ProgramDrawingObjects fonts;
    CVXT281Doc doc;
    FakeViewOperations view;
    QWidget container;
    auto* page = new COutputDlg(&view, &container);
    page->AttachData(&doc.m_data);
    page->SetLanguageTexts();
    container.show();
    page->RefreshAll();
    // Ten bands, eight bands and back: every switch moves columns and buttons.
    const int outputs[] = {0, 4, 1, 5};
    std::size_t next = 0;
    for (auto _ : state) {
        g_nCurOutput = outputs[next++ % std::size(outputs)];
        benchmark::DoNotOptimize(page->RefreshPage());
        if (state.range(0) != 0)
            QCoreApplication::processEvents();
    }
}
// painted:0 the reload alone, painted:1 with the page drawn as a frame would.
BENCHMARK(BM_SelectOutput)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
