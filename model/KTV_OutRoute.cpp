/*
 * Builds the eight output records, each with its default colour, curve colour, name, role with
 * crossover and block index, and tears them down by first clearing the link-table entries that
 * point at them. The constructor runs Fill once. DeleteAll takes g_csData before it touches
 * g_outputRecords and the list, so a setter's link copy never walks the table while entries are
 * cleared.
 */
#include "model/KTV_OutRoute.h"

#include <string_view>

#include "model/CurveColors.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/SpeakerRoles.h"

namespace {

struct OutputDefaults {
    std::string_view name;
    RgbColor color;
};

// Outputs 7 and 8 have empty names, so Fill skips SetName for them and they keep the record's own
// name.
constexpr std::array<OutputDefaults, kOutputCount> kOutputDefaults{{
    {"FL", {255, 0, 0}},
    {"FR", {0, 192, 0}},
    {"SL", {128, 128, 192}},
    {"SR", {255, 64, 255}},
    {"Center", {0, 192, 192}},
    {"ULF", {192, 168, 0}},
    {"", {125, 128, 0}},
    {"", {0, 0, 255}},
}};

} // namespace

CKTV_OutRoute::CKTV_OutRoute()
{
    Fill();
}

CKTV_OutRoute::~CKTV_OutRoute()
{
    DeleteAll();
}

void CKTV_OutRoute::Fill()
{
    for (std::size_t i = 0; i < kOutputCount; ++i) {
        // The record builds its band list (31 peaking bands, high-pass at
        // 20 Hz, low-pass at 20000 Hz) itself.
        auto record = std::make_unique<CKTV_OutData>();
        record->SetColor(kOutputDefaults[i].color);
        record->SetArgbColor(g_outputCurveColors[i]);
        if (!kOutputDefaults[i].name.empty())
            record->SetName(kOutputDefaults[i].name);
        // The role comes from g_roleTable at kRoleOutputBase + i; SetRole also applies that role's
        // default crossover.
        record->SetRole(g_roleTable[kRoleOutputBase + i]);
        record->SetChannelIndex(static_cast<int>(i));
        m_records.push_back(std::move(record));
    }
}


void CKTV_OutRoute::DeleteAll()
{
    // A setter's link copy must never reach a deleted record.
    DataLockGuard lock(g_csData);
    for (auto& entry : g_outputRecords) {
        // Each link-table entry is compared against every owned record, so any entry of this list
        // is nulled wherever it sits.
        for (const auto& record : m_records) {
            if (entry == record.get())
                entry = nullptr;
        }
    }
    m_records.clear();
}
