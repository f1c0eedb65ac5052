// Response curves: what a drag on the graph or a slider step costs. The
// budget is a full recompute of the eight outputs well under 1 ms, so a
// dragged point redraws at display rate.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "model/DataDefine.h"
#include "model/KTVEQ.h"

namespace {

constexpr Rect kPlot{40, 10, 840, 310}; // 800 x 300, about the output page's graph

// Every band active (no bypass shortcut) and steep crossovers: the worst case.
std::unique_ptr<CKTVEQ> ActiveChain(bool output, int seed)
{
    auto eq = std::make_unique<CKTVEQ>();
    if (output)
        eq->BuildOutputBands(30, 32, 9, 20, 20000);
    else
        eq->BuildMusicBands(30, 32, 20000);
    for (int k = 0; k < 31; ++k) {
        CFilter& band = *eq->GetAt(k);
        band.SetGainCode(200 + ((k + seed) % 2 == 0 ? 1 : -1) * (10 + (k * 7 + seed) % 100));
        band.SetBandwidthIndex((k * 37 + seed) % 296);
        if (k == 0)
            band.SetLowShelf(1);
        if (k == 30)
            band.SetHighShelf(1);
    }
    CFilter& hp = *eq->GetHighPass();
    hp.SetFamily(FAMILY_LINKWITZ_RILEY, false);
    hp.SetSlope(7, false);
    hp.SetFreq(80 + seed, false);
    CFilter& lp = *eq->GetLowPass();
    lp.SetFamily(FAMILY_BESSEL, false);
    lp.SetSlope(7, false);
    lp.SetFreq(8000 + seed, false);
    eq->SetRect(kPlot);
    return eq;
}

// A response is computed again only once something it depends on has
// changed: the plot's height changes every band's curve, as a resize does.
constexpr Rect kTallerPlot{40, 10, 840, 311};

void Recompute(CKTVEQ& eq, const Rect& plot)
{
    eq.SetRect(plot);
    eq.ComputeCurve();
}

template <int Channels, bool Output>
void BM_FullRecompute(benchmark::State& state)
{
    g_bDeviceOnline = 0;
    std::array<std::unique_ptr<CKTVEQ>, Channels> chains;
    for (int c = 0; c < Channels; ++c)
        chains[static_cast<std::size_t>(c)] = ActiveChain(Output, c);
    bool taller = false;
    for (auto _ : state) {
        taller = !taller;
        for (auto& eq : chains)
            Recompute(*eq, taller ? kTallerPlot : kPlot);
        benchmark::DoNotOptimize(chains[0]->GetCurve());
    }
    state.SetItemsProcessed(state.iterations() * Channels * 33);
}
// Eight outputs, 31 bands and two crossovers each.
BENCHMARK(BM_FullRecompute<8, true>)->Name("FullRecompute/EightOutputs")->Unit(benchmark::kMicrosecond);
// Six music channels.
BENCHMARK(BM_FullRecompute<6, false>)->Name("FullRecompute/SixMusicChannels")->Unit(benchmark::kMicrosecond);

// One drag step: a band moves, its response and the channel's curve follow.
void BM_DragStep(benchmark::State& state)
{
    g_bDeviceOnline = 0;
    auto eq = ActiveChain(true, 0);
    CFilter& band = *eq->GetAt(5);
    band.GetHandleCenter(band.GetPointRect().CenterPoint());
    int x = 200;
    for (auto _ : state) {
        x = x >= 700 ? 200 : x + 1;
        band.MoveHandle({x, 100});
        eq->ComputeCurve();
        benchmark::DoNotOptimize(eq->GetCurve());
    }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

// One filter of each kind.
void BM_SingleResponse(benchmark::State& state)
{
    g_bDeviceOnline = 0;
    auto eq = ActiveChain(true, 0);
    CFilter& f = *eq->GetAt(static_cast<int>(state.range(0)));
    double gain = 3.0;
    for (auto _ : state) {
        // A response is computed again only once something it depends on
        // has changed.
        gain = gain == 3.0 ? 3.1 : 3.0;
        f.SetGain(gain);
        benchmark::DoNotOptimize(f.GetResponse());
    }
}
BENCHMARK(BM_SingleResponse)->ArgName("band")->Arg(5)->Arg(0)->Arg(31)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
