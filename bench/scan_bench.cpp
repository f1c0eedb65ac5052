// The change scan: what the link worker pays per pass. With nothing pending
// the scan walks every mark and band stamp before it builds the status poll;
// an edit costs one scan that packs the group and builds its frame. Both
// must stay far below the device's reply time (about 1 ms over USB), so the
// scan never limits how fast edits reach the device.
#include <benchmark/benchmark.h>

#include <span>

#include "link/ChangeScan.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/Tables.h"
#include "model/Texts.h"

namespace {

// The root record online, the live set already "Custom" on both sides so
// the rename stays quiet.
struct ScanSetup {
    CKTV_Data data;

    ScanSetup()
    {
        g_bDeviceOnline = 0;
        data.PackToImage();
        StringToField(std::span<std::uint8_t>(g_paramImage).first(kNameSize), static_cast<int>(kNameSize), g_customName);
        g_livePresetName = g_customName;
        g_curPresetSlot = 0;
        data.ResetChangeMarks(0);
        g_bDeviceOnline = 1;
    }
    ~ScanSetup() { g_bDeviceOnline = 0; }
};

// Nothing pending: the walk over 6 x 31 + 8 x 33 filters and every mark,
// then the status poll frame.
void BM_ScanIdle(benchmark::State& state)
{
    ScanSetup s;
    for (auto _ : state)
        benchmark::DoNotOptimize(SendNextChange(s.data, nullptr));
}
BENCHMARK(BM_ScanIdle);

// The same decision without building a frame.
void BM_TakeNextChangeIdle(benchmark::State& state)
{
    ScanSetup s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.data.TakeNextChange());
}
BENCHMARK(BM_TakeNextChangeIdle);

// A level edit on the last output (the far end of the scan order), then the
// scan that packs it and builds its slot write.
void BM_ScanLevelEditOfLastOutput(benchmark::State& state)
{
    ScanSetup s;
    CKTV_OutData& out = *s.data.GetOutData(7);
    std::int16_t level = 1;
    for (auto _ : state) {
        out.SetLevel(level);
        level = static_cast<std::int16_t>(level % 600 + 1);
        benchmark::DoNotOptimize(SendNextChange(s.data, nullptr));
    }
}
BENCHMARK(BM_ScanLevelEditOfLastOutput);

// Every output and music channel edited at once (a preset-wide slider): the
// scans until the status poll comes back.
void BM_ScanDrainFourteenMainGroups(benchmark::State& state)
{
    ScanSetup s;
    int level = 1;
    for (auto _ : state) {
        for (int j = 0; j < 8; ++j)
            s.data.GetOutData(j)->SetDelay(static_cast<std::int16_t>(level));
        for (int i = 0; i < 6; ++i)
            s.data.GetMusicInData(i)->SetDelay(level);
        level = level % 500 + 1;
        int frames = 0;
        for (;;) {
            auto packet = SendNextChange(s.data, nullptr);
            ++frames;
            if (packet && packet->GetLength() == 24 && packet->GetData()[8] == 3 && packet->GetData()[4] == 0xA2)
                break;
        }
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_ScanDrainFourteenMainGroups);

} // namespace
