// Zones of the delay fields' step bar.
#include "controls/SpinStep.h"

#include <gtest/gtest.h>

namespace {

// d = width / 5.5: 110 gives 20, so Left is x < 20, Right is x ≥ 110 − 20 = 90, Middle lies
// between; a point outside the bar is None.
TEST(StepBarZones, DividesTheWidthBy5_5)
{
    const StepBarZones z = MakeStepBarZones(110, 20); // d = 20
    EXPECT_EQ(z.leftEnd, 20);
    EXPECT_EQ(z.rightStart, 90);
    struct Case {
        int x;
        int y;
        StepZone zone;
    };
    for (const Case& c : {Case{0, 0, StepZone::Left}, Case{19, 10, StepZone::Left}, Case{20, 10, StepZone::Middle},
             Case{89, 19, StepZone::Middle}, Case{90, 0, StepZone::Right}, Case{109, 5, StepZone::Right},
             Case{110, 5, StepZone::None}, Case{-1, 5, StepZone::None}, Case{50, 20, StepZone::None},
             Case{50, -1, StepZone::None}})
        EXPECT_EQ(ZoneAt(z, c.x, c.y), c.zone) << c.x << "," << c.y;

    // 100 / 5.5 = 18.18 truncates to 18, and 100 − 18.18 = 81.8 truncates to 81.
    const StepBarZones odd = MakeStepBarZones(100, 20); // d = 18.18
    EXPECT_EQ(odd.leftEnd, 18);
    EXPECT_EQ(odd.rightStart, 81);
    // A zero-size bar has no zones.
    const StepBarZones empty = MakeStepBarZones(0, 0);
    EXPECT_EQ(ZoneAt(empty, 0, 0), StepZone::None);
}

TEST(StepBarZones, OnlyAnActiveBarSteps)
{
    // Only the end zones step, −1 and +1, and only while the bar is active.
    EXPECT_EQ(ZoneStep(StepZone::Left, true), -1);
    EXPECT_EQ(ZoneStep(StepZone::Right, true), 1);
    EXPECT_EQ(ZoneStep(StepZone::Middle, true), 0);
    EXPECT_EQ(ZoneStep(StepZone::None, true), 0);
    EXPECT_EQ(ZoneStep(StepZone::Left, false), 0);
    EXPECT_EQ(ZoneStep(StepZone::Right, false), 0);
}

} // namespace
