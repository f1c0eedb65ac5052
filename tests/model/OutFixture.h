#pragma once
// Shared setup of the output-record tests: the eight records of a fresh list
// with the start-up roles, each output in a link group of its own, offline
// and English; the program state is put back afterwards.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "model/KTV_OutRoute.h"
#include "model/ParamImage.h"
#include "model/SpeakerRoles.h"
#include "support/ProgramState.h"

// Every mark of a record as one value per group (name, mix, main, lim, comp).
inline std::array<int, 5> Marks(const CKTV_OutData& r)
{
    return {r.IsNameChanged(), r.IsMixChanged(), r.IsMainChanged(), r.IsLimChanged(), r.IsCompChanged()};
}

class OutputRecordTest : public teststate::ProgramStateTest<> {
protected:
    void SetUp() override
    {
        g_bDeviceOnline = 0;
        g_bChinese = 0;
        constexpr std::array<std::uint8_t, 8> kStartRoles{6, 12, 15, 18, 24, 21, 0, 0};
        for (int o = 0; o < 8; ++o)
            SetOutputRole(o, kStartRoles[static_cast<std::size_t>(o)]);
        m_route = std::make_unique<CKTV_OutRoute>();
        for (std::size_t j = 0; j < 8; ++j) {
            g_outputRecords[j] = m_route->GetAt(static_cast<int>(j));
            g_linkGroup[j] = static_cast<int>(j);
        }
    }

    CKTV_OutData& Out(int i) { return *m_route->GetAt(i); }

    // Output n's block of the live image, addressed by hand: 2024 + 296 n.
    static std::span<std::uint8_t> Block(int n)
    {
        return std::span<std::uint8_t>(g_paramImage).subspan(2024 + 296 * static_cast<std::size_t>(n), 296);
    }

    static std::vector<std::uint8_t> SlotBytes(int n, int slot)
    {
        const auto b = Block(n).subspan(8 * static_cast<std::size_t>(slot), 8);
        return {b.begin(), b.end()};
    }

    std::unique_ptr<CKTV_OutRoute> m_route;
};
