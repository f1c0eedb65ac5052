#pragma once
// Shared by the preset-file tests: files laid out by hand from the format
// tables (never by our writer), and a fixture that gives every case a fresh
// document over known globals, which the program state puts back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ByteArchive.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "support/ProgramState.h"
#include "support/TaggedFile.h"
#include "model/LockMask.h"
#include "model/ParamImage.h"
#include "model/SpeakerRoles.h"
#include "model/VXT281Doc.h"

namespace preset_file_test {

// File offsets written out from the tables.
inline constexpr std::size_t kSingleImageAt = 15;  // after 14 and "HX-T9_File_3.0"
inline constexpr std::size_t kSingleSize = 4407;
inline constexpr std::size_t kAllStoredAt = 18;    // after 17 and "HX-T9_ALLFile_3.0"
inline constexpr std::size_t kAllLiveAt = 26370;
inline constexpr std::size_t kAllSystemAt = 30762;
inline constexpr std::size_t kAllSize = 30785;
inline constexpr std::size_t kMapRolesAt = 10;     // after 9 and "HX-T9_Map"
inline constexpr std::size_t kMapRecordsAt = 18;
inline constexpr std::size_t kMapSize = 82;

// Image offsets: output j's block at 2024 + 296 j, slot s at 8 s.
constexpr std::size_t OutSlot(std::size_t j, std::size_t s) { return 2024 + 296 * j + 8 * s; }
constexpr std::size_t MusicSlot(std::size_t i, std::size_t s) { return 296 + 288 * i + 8 * s; }
inline constexpr std::size_t kOutNameSlot = 36;
inline constexpr std::size_t kOutMainSlot = 31;
inline constexpr std::size_t kOutXoverSlot = 32;
inline constexpr std::size_t kMusicNameSlot = 35;
inline constexpr std::size_t kMarker = 2312;
inline constexpr std::size_t kCode = 2314;

// The start-up system bytes, byte 0 first.
inline constexpr std::array<std::uint8_t, 24> kStartUpSystemBytes{
    1, 0, 3, 0, 0, 0, 0, 2, 60, 0, 0, 0, 0, 0, 1, 0, 6, 12, 15, 18, 24, 21, 0, 0};

using Bytes = std::vector<std::uint8_t>;

// Bytes with a position-dependent pattern, so a shifted or partial copy
// shows.
inline void FillPattern(std::span<std::uint8_t> bytes, std::uint8_t seed)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0xFF);
}

inline void PutBytes(std::span<std::uint8_t> bytes, std::size_t at, std::initializer_list<std::uint8_t> values)
{
    std::ranges::copy(values, bytes.subspan(at, values.size()).begin());
}

inline Bytes Slice(const Bytes& file, std::size_t at, std::size_t n)
{
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + n));
}

using Serializer = bool (CVXT281Doc::*)(CByteArchive&);

class PresetFileTest : public teststate::ProgramStateTest<> {
protected:
    void SetUp() override
    {
        g_paramImage.fill(0);
        for (auto& p : g_storedPresets)
            p.fill(0);
        std::ranges::copy(kStartUpSystemBytes, g_sysParams.begin());
        g_xoverMap = {};
        g_extTable.fill(0);
        // No tweeters, so reading leaves every crossover as filed.
        for (int o = 0; o < kRoleOutputs; ++o)
            SetOutputRole(o, ROLE_NONE);
        g_lockCode.clear();
        g_nCurInput = 0;
        g_bLockOn = 0;
        g_bOldPresetFile = 0;
        g_bOldAllFile = 0;
        SetLockMask(kDefaultLockMask);
        m_doc = std::make_unique<CVXT281Doc>();
    }

    Bytes Store(Serializer serialize)
    {
        CByteArchive ar = CByteArchive::ForStore();
        EXPECT_TRUE((m_doc.get()->*serialize)(ar));
        return ar.Bytes();
    }

    bool Load(Serializer serialize, const Bytes& file)
    {
        CByteArchive ar = CByteArchive::ForLoad(file);
        return (m_doc.get()->*serialize)(ar);
    }

    CKTV_Data& Data() { return m_doc->m_data; }

    std::unique_ptr<CVXT281Doc> m_doc;
};

// Everything a refused file must leave alone.
struct ModelSnapshot {
    PresetImage image = g_paramImage;
    std::array<PresetImage, kStoredPresetCount> stored = g_storedPresets;
    std::array<std::uint8_t, kSysParamsSize> sys = g_sysParams;
    std::array<XoverRecord, kOutputCount> xover = g_xoverMap;
    std::array<std::uint8_t, kExtTableSize> ext = g_extTable;
    int lockOn = g_bLockOn.load();

    friend bool operator==(const ModelSnapshot&, const ModelSnapshot&) = default;
};

} // namespace preset_file_test
