/*
 * Builds the single microphone record: its curve colour from the first table entry and an opaque
 * copy of it, its name, channel 0, and a chain of nine EQ bands ending in the mic crossover pair.
 */
#include "model/KTV_MicRoute.h"

namespace {

constexpr std::string_view kMicName = "Mic 1";
constexpr int kMicEqCount = 8; // nine bands

} // namespace

CKTV_MicRoute::CKTV_MicRoute()
{
    Fill();
}

void CKTV_MicRoute::Fill()
{
    auto record = std::make_unique<CMIC_InData>();
    const ArgbColor color = g_micCurveColors[0];
    record->SetColor(color);
    record->SetArgbColor(ArgbColor{255, color.r, color.g, color.b});
    record->SetName(kMicName);
    record->SetChannelIndex(0);
    record->BuildEq(kMicEqCount, SLOT_MIC_XOVER, kLowPassOffHz);
    m_records.push_back(std::move(record));
}
