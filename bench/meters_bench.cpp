// The mixer page's level meters follow the status poll: one update sets
// all eight meters from new codes and paints what changed (the page itself
// is never repainted). Goal: under 1 ms an update.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "controls/ProgramFonts.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "testsupport/FakeViewOperations.h"

namespace {

void BM_MeterUpdate(benchmark::State& state)
{
    InitDefaultParams();
    InitRoleDefaults();
    for (int o = 6; o < kOutputCount; ++o)
        SetOutputRole(o, ROLE_SUB); // all eight meters on show
    ProgramDrawingObjects fonts;
    CKTV_Data root;
    FakeViewOperations view;
    CLevel_Delay_Dlg page(&view, nullptr);
    page.AttachData(&root);
    page.show();
    QCoreApplication::processEvents();
    int tick = 0;
    for (auto _ : state) {
        // Every meter changes on every report: counts 0..9 and a top segment.
        for (std::size_t o = 0; o < g_outputMeterCodes.size(); ++o)
            g_outputMeterCodes[o] = static_cast<int>((tick + o) % 10) | ((tick % 2) != 0 ? 0x10 : 0x40);
        page.UpdateLevelMeters();
        // The queued paints of the changed meters, as the event loop runs them.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ++tick;
    }
}
BENCHMARK(BM_MeterUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
