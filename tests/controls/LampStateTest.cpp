// The output level meter's segments.
#include "controls/LampState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lit segments as a 12-character picture, segment 0 first.
std::string Picture(const LampState& s)
{
    std::string p;
    for (int i = 0; i < kLampSegments; ++i)
        p += s.IsLit(i) ? '#' : '.';
    return p;
}

TEST(LampState, StartsFullyLitUntilResetOrLevel)
{
    LampState s;
    EXPECT_EQ(Picture(s), "############");
    EXPECT_TRUE(s.RedrawPending());
}

TEST(LampState, EachLevelByteLightsItsSegments)
{
    struct Case {
        int code;
        const char* picture;
    };
    LampState s;
    s.Reset();
    const Case cases[] = {
        {0x00, "............"},
        {0x15, "#####......#"}, // five green and the red one
        {0x7A, "#####....###"}, // count 10: green segments stay as they were
        {0x09, "#########..."},
        {0x0F, "#########..."}, // 15 keeps the green ones too
        {0x20, "..........#."}, // orange alone
        {0x40, ".........#.."}, // yellow alone
        {0x01, "#..........."},
        {0x19, "#########..#"},
        {0x00, "............"},
    };
    for (const auto& c : cases) {
        s.SetLevel(c.code);
        EXPECT_EQ(Picture(s), c.picture) << std::hex << c.code;
    }
}

TEST(LampState, RedrawsOnlyOnChange)
{
    LampState s;
    EXPECT_TRUE(s.SetLevel(0x7F)); // nothing changed, but the first draw is due
    EXPECT_FALSE(s.SetLevel(0x7F));
    EXPECT_TRUE(s.SetLevel(0x15));
    EXPECT_FALSE(s.SetLevel(0x15)); // the same level code again
    s.Reset();
    EXPECT_TRUE(s.RedrawPending());
    EXPECT_TRUE(s.SetLevel(0x00)); // the reset's mark
    EXPECT_FALSE(s.SetLevel(0x00));
    EXPECT_FALSE(s.RedrawPending());
}

TEST(LampState, ColoursAndPlaces)
{
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(LampLitColour(i), 0x00C833u) << i;
    EXPECT_EQ(LampLitColour(9), 0xFFCC4Au);
    EXPECT_EQ(LampLitColour(10), 0xFF7F27u);
    EXPECT_EQ(LampLitColour(11), 0xED0000u);

    const LampRect first = LampSegmentRect(130, 8, 0); // segment width 10
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.right, 10);
    EXPECT_EQ(first.top, 1);
    EXPECT_EQ(first.bottom, 8);
    const LampRect second = LampSegmentRect(130, 8, 1);
    EXPECT_EQ(second.left, 11);
    EXPECT_EQ(second.right, 21);
    EXPECT_EQ(LampSegmentRect(130, 8, 11).left, 121);
}

} // namespace
