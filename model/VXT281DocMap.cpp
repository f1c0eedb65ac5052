// The output map file and the mode file.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/PresetFileFormat.h"
#include "model/VXT281Doc.h"
#include "model/XoverRecord.h"

namespace {

// One crossover record as the map file lays it out: each filter's slope
// comes before its family, where the record keeps the family first.
struct MapField {
    // Byte offset of the value inside one output's record in the map file.
    std::size_t file;
    // Byte offset of the same value inside the XoverRecord.
    std::size_t record;
    // True for the two-byte frequencies, false for the one-byte slope and family codes.
    bool isU16;
};
// Both PutMapRecord and GetMapRecord walk this table, so one entry fixes the field in both
// directions; the high-pass slope at record byte 3 goes to file byte 2 and the family at record
// byte 2 to file byte 3.
constexpr std::array kMapFields{
    MapField{0, XOVER_HP_FREQ, true},
    MapField{2, XOVER_HP_SLOPE, false},
    MapField{3, XOVER_HP_FAMILY, false},
    MapField{4, XOVER_LP_FREQ, true},
    MapField{6, XOVER_LP_SLOPE, false},
    MapField{7, XOVER_LP_FAMILY, false},
};

// The body opens with the role bytes; the crossover records follow them.
constexpr std::size_t kMapRecordsOffset = kMapRoleCount;

// Output j's record starts at kMapRoleCount + j * kMapRecordSize; the callers pass j below
// kOutputCount.
std::span<std::uint8_t> MapRecordBytes(std::span<std::uint8_t> body, std::size_t output)
{
    return body.subspan(kMapRecordsOffset + output * kMapRecordSize, kMapRecordSize);
}

void PutMapRecord(std::span<std::uint8_t> out, const XoverRecord& record)
{
    for (const MapField& f : kMapFields) {
        if (f.isU16)
            bytes::PutU16(out, f.file, bytes::GetU16(record, f.record));
        else
            bytes::PutU8(out, f.file, bytes::GetU8(record, f.record));
    }
}

void GetMapRecord(std::span<const std::uint8_t> in, XoverRecord& record)
{
    for (const MapField& f : kMapFields) {
        if (f.isU16)
            bytes::PutU16(record, f.record, bytes::GetU16(in, f.file));
        else
            bytes::PutU8(record, f.record, bytes::GetU8(in, f.file));
    }
}

// Only a current tag is accepted here, so map and mode files with an older tag are refused.
bool ReadsCurrentTag(CByteArchive& ar, PresetFileKind kind)
{
    const auto tag = ReadTag(ar);
    return tag && ClassifyTag(kind, *tag) == TagAge::Current;
}

// Row r covers bytes r * kExtTableRowSize up to the next row of g_extTable; callers check r
// against kExtTableRowCount first.
std::span<std::uint8_t> ExtTableRow(std::size_t row)
{
    return std::span<std::uint8_t>(g_extTable).subspan(row * kExtTableRowSize, kExtTableRowSize);
}

} // namespace

bool CVXT281Doc::SerializeMapFile(CByteArchive& ar)
{
    std::vector<std::uint8_t> body(kMapFileBodySize);
    if (ar.IsStoring()) {
        {
            DataLockGuard lock(g_csData);
            // Runs under the same lock as the copies below, so the roles and crossovers written
            // come from one state.
            m_data.PackCrossoverTable();
            std::ranges::copy(g_sysOutputRoles, body.begin());
            for (std::size_t j = 0; j < kOutputCount; ++j)
                PutMapRecord(MapRecordBytes(body, j), g_xoverMap[j]);
        }
        // The tag and body are written after the lock is released, from the local copy.
        WriteTag(ar, WrittenTag(PresetFileKind::Map));
        ar.Write(body);
        return true;
    }

    // The tag and the whole body are read before g_csData is taken, so a refused or short file
    // changes no roles or crossovers.
    if (!ReadsCurrentTag(ar, PresetFileKind::Map) || !ar.Read(body))
        return false;
    DataLockGuard lock(g_csData);
    std::copy_n(body.begin(), kMapRoleCount, g_sysOutputRoles.begin());
    for (std::size_t j = 0; j < kOutputCount; ++j)
        GetMapRecord(MapRecordBytes(body, j), g_xoverMap[j]);
    // Runs only after both the roles and all eight records are in place.
    DropRolelessOutputRoles();
    return true;
}

bool CVXT281Doc::SerializeModeFile(CByteArchive& ar)
{
    std::vector<std::uint8_t> body(kModeFileBodySize);
    if (ar.IsStoring()) {
        {
            DataLockGuard lock(g_csData);
            const std::uint8_t row = g_extTableRow;
            // An out-of-range row returns false before anything is written to the archive.
            if (row >= kExtTableRowCount)
                return false;
            // Body layout: byte 0 is the row number, the row's bytes follow.
            body[0] = row;
            std::ranges::copy(ExtTableRow(row), body.begin() + 1);
        }
        WriteTag(ar, WrittenTag(PresetFileKind::Mode));
        ar.Write(body);
        return true;
    }

    if (!ReadsCurrentTag(ar, PresetFileKind::Mode) || !ar.Read(body))
        return false;
    const std::uint8_t row = body[0];
    // The row is checked before the lock is taken, so a refused row leaves the table untouched.
    if (row >= kExtTableRowCount)
        return false;
    DataLockGuard lock(g_csData);
    // The loaded row is kept in g_modeFileRow.
    g_modeFileRow = row;
    std::copy(body.begin() + 1, body.end(), ExtTableRow(row).begin());
    return true;
}

bool CVXT281Doc::SerializeFile(PresetFileKind kind, CByteArchive& ar)
{
    switch (kind) {
    case PresetFileKind::Single:
        return SerializePresetFile(ar);
    case PresetFileKind::All:
        return SerializeAllFile(ar);
    case PresetFileKind::Map:
        return SerializeMapFile(ar);
    case PresetFileKind::Mode:
        return SerializeModeFile(ar);
    }
    // Reached only for a kind outside the four cases, which loads or stores nothing.
    return false;
}
