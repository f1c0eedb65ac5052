// The one band packer behind every record's SendBand and whole-block pack:
// which band indices reach a slot of the block, and that a refused index
// writes nothing. The bytes of a packed band are the band list's own
// (checked against hand-written bytes in KTVEQTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/ChannelStrip.h"
#include "model/KTVEQ.h"
#include "support/CaseName.h"
#include "support/ProgramState.h"

namespace {

using testsupport::PrintTo;

struct PackCase {
    const char* name;
    int count;              // bands the record lets out
    int band;
    std::size_t blockSlots; // slots of the block written into
    bool packed;
};

const PackCase kCases[] = {
    {"FirstBand", 8, 0, 13, true},
    {"LastBandLetOut", 8, 7, 13, true},
    {"OneBeyondTheCount", 8, 8, 13, false},
    {"NegativeIndex", 8, -1, 13, false},
    {"NoSlotInTheBlock", 8, 5, 5, false},
    {"NoBlock", 8, 0, 0, false},
};

class BandPackerTest : public teststate::ProgramStateTest<>, public ::testing::WithParamInterface<PackCase> {};

TEST_P(BandPackerTest, PacksOnlyABandTheRecordAndTheBlockHaveASlotFor)
{
    const PackCase& c = GetParam();
    CKTVEQ eq;
    eq.BuildMicBands(8, 10, 20000);
    constexpr std::uint8_t kUntouched = 0xEE;
    std::vector<std::uint8_t> block(c.blockSlots * kSlotSize, kUntouched);

    EXPECT_EQ(channel_strip::PackBandSlot(eq, c.count, c.band, block), c.packed);

    std::vector<std::uint8_t> expected(c.blockSlots * kSlotSize, kUntouched);
    if (c.packed) {
        const BandSlot bytes = eq.PackBand(c.band);
        std::ranges::copy(bytes, expected.begin() + static_cast<std::ptrdiff_t>(c.band) * kSlotSize);
    }
    EXPECT_EQ(block, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BandPackerTest, ::testing::ValuesIn(kCases), testsupport::CaseName<PackCase>);

TEST(PeakBandsTest, TheListButItsCrossoverPairAtMostTheBlocksSlots)
{
    CKTVEQ eq;
    eq.BuildMicBands(8, 10, 20000);
    const int peaks = eq.GetCount() - 2; // the list ends in its crossover pair
    ASSERT_GT(peaks, 3);
    EXPECT_EQ(channel_strip::PeakBands(eq, peaks + 5), peaks);
    EXPECT_EQ(channel_strip::PeakBands(eq, peaks), peaks);
    EXPECT_EQ(channel_strip::PeakBands(eq, 3), 3);
}

} // namespace
