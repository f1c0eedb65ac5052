// The block table against the device's numbers, written out here by hand:
// every frame builder, the reply store and the simulated device take their
// sizes from that table.
#include "model/DeviceBlocks.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks each row of the block table, looked up by code, against the numbers written out below,
// and checks that codes outside those rows find neither a row nor any channels. The parameterised
// test takes one BlockFacts per row and also derives the last channel's image offset and the
// channel bounds from that row's offset, stride and channel count. In all four rows the slot count
// is the stride divided by eight, and the frame length is the data length plus 16.
struct BlockFacts {
    const char* name;
    int code;
    std::size_t channels;
    std::size_t imageOffset;
    std::size_t stride;
    std::size_t slots;
    std::size_t dataLen;
    std::size_t frameLen;
    bool storedFromReply;
};

// Lets gtest print a row by its name alone in failure messages, instead of dumping the struct's
// bytes.
void PrintTo(const BlockFacts& f, std::ostream* os)
{
    *os << f.name;
}

class DeviceBlockRowTest : public ::testing::TestWithParam<BlockFacts> {};

TEST_P(DeviceBlockRowTest, RowHoldsTheDevicesNumbers)
{
    const BlockFacts& want = GetParam();
    const DeviceBlock* row = FindDeviceBlock(want.code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->code, want.code);
    EXPECT_EQ(row->channels, want.channels);
    EXPECT_EQ(BlockChannelCount(want.code), static_cast<int>(want.channels));
    EXPECT_EQ(row->imageOffset, want.imageOffset);
    EXPECT_EQ(row->stride, want.stride);
    EXPECT_EQ(row->ImageSlots(), want.slots);
    EXPECT_EQ(row->dataLen, want.dataLen);
    EXPECT_EQ(row->frameLen, want.frameLen);
    EXPECT_EQ(row->storedFromReply, want.storedFromReply);
    // The last channel's image lies one stride per channel past the first: for Output, 2024 + 296
    // x 7 = 4096.
    EXPECT_EQ(row->ImageOffset(want.channels - 1), want.imageOffset + want.stride * (want.channels - 1));
    EXPECT_TRUE(row->HasChannel(static_cast<int>(want.channels) - 1));
    // A channel index equal to the count is one past the end and must be refused, as must a
    // negative index.
    EXPECT_FALSE(row->HasChannel(static_cast<int>(want.channels)));
    EXPECT_FALSE(row->HasChannel(-1));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DeviceBlockRowTest,
    ::testing::Values(
        //         name      code ch offset stride slots data frame stored
        BlockFacts{"Mic",    1,   1, 184,   112,   14,   112, 128,  false},
        BlockFacts{"Effect", 2,   1, 32,    152,   19,   96,  112,  false},
        BlockFacts{"Music",  3,   6, 296,   288,   36,   288, 304,  true},
        BlockFacts{"Output", 4,   8, 2024,  296,   37,   296, 312,  true}),
    [](const ::testing::TestParamInfo<BlockFacts>& param) { return std::string(param.param.name); });

TEST(DeviceBlocksTest, OtherCodesHaveNoRow)
{
    // These are codes around and between the four rows, both ends of a byte, and a negative value.
    for (const int code : {0, 5, 7, 9, 255, -1}) {
        EXPECT_EQ(FindDeviceBlock(code), nullptr) << code;
        EXPECT_EQ(BlockChannelCount(code), 0) << code;
    }
}

TEST(DeviceBlocksTest, LongestBlockDataIsAnOutputBlock)
{
    // 296 is the Output row's data length, the largest of 112, 96, 288 and 296.
    EXPECT_EQ(kMaxBlockDataLen, 296u);
}

} // namespace
