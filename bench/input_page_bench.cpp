// The input page: one fader notice end to end (the band's setter, the
// channel's curve and the graph's redraw and paint), goal within the 8 ms of
// a drag tick; and a channel switch (selection, reload of fifteen bands and
// the graph), reported.
#include <benchmark/benchmark.h>

#include <memory>

#include "controls/BitmapSlider.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "pages/graph/FStatic.h"
#include "pages/input/InPutDlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "testsupport/FakeViewOperations.h"

namespace {

struct ShownPage {
    ShownPage()
    {
        InitDefaultParams();
        g_bDeviceOnline = 0;
        for (int ch = 0; ch < 6; ++ch)
            for (int b = 0; b < 15; ++b)
                root.GetMusicInData(ch)->GetBand(b)->SetGainCode(b % 2 == 0 ? 250 : 160);
        page = std::make_unique<CInPutDlg>(&view, nullptr);
        page->AttachData(&root);
        page->SetLanguageBitmaps();
        page->show();
    }

    FakeViewOperations view;
    CKTV_Data root;
    std::unique_ptr<CInPutDlg> page;
};

void BM_FaderNotice(benchmark::State& state)
{
    ShownPage shown;
    constexpr int kBand = 7;
    auto* fader = qobject_cast<CBitmapSlider*>(FindCtrl(shown.page.get(), 3850 + kBand));
    int step = 0;
    for (auto _ : state) {
        fader->SetValue(step % 2 == 0 ? 290 : 110);
        SendMessage(shown.page.get(), WM_SLIDER_CHANGING, static_cast<WPARAM>(3850 + kBand), fader->GetPos());
        shown.page->Graph()->repaint();
        ++step;
    }
}
BENCHMARK(BM_FaderNotice)->Unit(benchmark::kMillisecond);

void BM_ChannelSwitch(benchmark::State& state)
{
    ShownPage shown;
    int step = 0;
    for (auto _ : state) {
        shown.page->OnChannelButton(step % 2 == 0 ? 3 : 4);
        shown.page->repaint();
        ++step;
    }
}
BENCHMARK(BM_ChannelSwitch)->Unit(benchmark::kMillisecond);

} // namespace
