/*
 * Builds the six music records in channel order. Each record gets its table colour and an opaque
 * copy of it, a name and level from the defaults table, its channel index, and 31 EQ bands
 * followed by the crossover pair.
 */
#include "model/KTV_MusicRoute.h"

#include <array>
#include <string_view>

namespace {

struct MusicChannelDefaults {
    std::string_view name;
    int level;
};

constexpr std::array<MusicChannelDefaults, kMusicChannelCount> kMusicDefaults{{
    {"Music 1", 450},
    {"Music 2", 600},
    {"Music 3", 600},
    {"Music 4", 600},
    {"Music 5", 600},
    {"Music 6", 600},
}};
// Fill indexes the colour table by channel, so the table needs one entry per channel.
static_assert(g_musicCurveColors.size() >= kMusicChannelCount);

constexpr int kMusicEqCount = 30;   // 31 peaking bands
constexpr int kMusicDefaultLevel = 600;

} // namespace

CKTV_MusicRoute::CKTV_MusicRoute()
{
    Fill();
}

void CKTV_MusicRoute::Fill()
{
    for (std::size_t i = 0; i < kMusicChannelCount; ++i) {
        auto record = std::make_unique<CMusic_InData>();
        const ArgbColor color = g_musicCurveColors[i];
        record->SetColor(color);
        record->SetArgbColor(ArgbColor{255, color.r, color.g, color.b});
        record->SetName(std::string(kMusicDefaults[i].name));
        // Only a level that differs from 600 is set. Channel 1 gets 450, and channels 2 to 6 keep
        // whatever level the record starts with.
        if (kMusicDefaults[i].level != kMusicDefaultLevel)
            record->SetLevel(kMusicDefaults[i].level);
        record->SetChannelIndex(static_cast<int>(i));
        record->BuildEq(kMusicEqCount, SLOT_XOVER, kLowPassOffHz);
        m_records.push_back(std::move(record));
    }
}
