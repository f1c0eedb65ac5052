#pragma once
// Test helpers the record tests share: the byte archive the preset files
// use, band and slot bytes written by hand, and a fixture that starts and
// ends every case offline, in English, with an all-zero live image.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/DataDefine.h"
#include "model/ParamImage.h"
#include "support/ProgramState.h"

// A byte archive of the kind the preset files use: storing appends to
// `data`, loading reads from `pos` and fails when the data runs out.
struct ByteArchive {
    bool storing = true;
    std::vector<std::uint8_t> data;
    std::size_t pos = 0;
    bool IsStoring() const { return storing; }
    void Write(std::span<const std::uint8_t> b) { data.insert(data.end(), b.begin(), b.end()); }
    bool Read(std::span<std::uint8_t> b)
    {
        if (data.size() - pos < b.size())
            return false;
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(pos), b.size(), b.begin());
        pos += b.size();
        return true;
    }
};

// One 8-byte slot of a block.
using SlotBytes = std::array<std::uint8_t, 8>;

// One band slot from the slot table: u16 frequency, u16 gain word, u16
// bandwidth step, slope, type.
inline SlotBytes BandBytes(int hz, int gainWord, int step, int slope, int type)
{
    return {static_cast<std::uint8_t>(hz & 0xFF), static_cast<std::uint8_t>(hz >> 8),
        static_cast<std::uint8_t>(gainWord & 0xFF), static_cast<std::uint8_t>(gainWord >> 8),
        static_cast<std::uint8_t>(step & 0xFF), static_cast<std::uint8_t>(step >> 8), static_cast<std::uint8_t>(slope),
        static_cast<std::uint8_t>(type)};
}

template <std::size_t N>
void Put(std::array<std::uint8_t, N>& block, std::size_t slot, const SlotBytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(slot * 8));
}

template <std::size_t N>
SlotBytes SlotAt(const std::array<std::uint8_t, N>& block, std::size_t slot)
{
    SlotBytes s{};
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(slot * 8), 8, s.begin());
    return s;
}

// One setter of a channel record and the change mark of its group.
template <class Record>
struct MarkCase {
    const char* name;
    void (*edit)(Record&);
    int (*mark)(const Record&);
};

// The setter rule of the channel records, case by case on record `channel`
// of a fresh Route: online, the edit marks its own group and none of the
// other `groups`; offline, the same edit clears the pending mark, so it is
// never queued.
template <class Route, class Record>
void ExpectEditsMarkOnlyWhileOnline(int channel, const std::vector<MarkCase<Record>>& cases,
    const std::vector<int (*)(const Record&)>& groups)
{
    const auto allMarks = [&groups](const Record& m) {
        int sum = 0;
        for (const auto mark : groups)
            sum += mark(m);
        return sum;
    };
    for (const MarkCase<Record>& c : cases) {
        SCOPED_TRACE(c.name);
        Route route;
        Record& m = *route.GetAt(channel);

        g_bDeviceOnline = 1;
        c.edit(m);
        EXPECT_EQ(c.mark(m), 1);
        EXPECT_EQ(allMarks(m), 1);

        g_bDeviceOnline = 0;
        c.edit(m);
        EXPECT_EQ(c.mark(m), 0);
    }
}

// Offline, English and an all-zero live image for each case.
class RecordTest : public teststate::ProgramStateTest<> {
protected:
    void SetUp() override
    {
        g_bDeviceOnline = 0;
        g_bChinese = 0;
        g_paramImage.fill(0);
    }
};
