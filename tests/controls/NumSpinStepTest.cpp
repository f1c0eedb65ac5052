// Stepping rules of the numeric spin, without a window.
#include "controls/NumFormat.h"
#include "controls/SpinStep.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Only the sign of delta counts (5 by 3 gives 6, 20 by -4 gives 15) and zero leaves the value; the
// step is one around 10 and below and five from 11 up, and RatioStep alone goes past zero to -5.
TEST(SpinStep, RatioStepsByOneThenByFive)
{
    struct Case {
        int from;
        int delta;
        int to;
    };
    const std::vector<Case> cases = {
        {10, 1, 11}, {11, 1, 16}, {1, 1, 2}, {16, 1, 21}, {11, -1, 6}, {10, -1, 9}, {1, -1, 0},
        {16, -1, 11}, {0, -1, -5}, {5, 0, 5}, {5, 3, 6}, {20, -4, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RatioStep(c.from, c.delta), c.to) << c.from << " by " << c.delta;
}

// SpinTarget takes kind, position, delta, min and max: the ratio kind steps through RatioStep,
// kind 0 adds delta, and both are then held to the range.
TEST(SpinStep, TargetIsClampedToTheRange)
{
    EXPECT_EQ(SpinTarget(SPINKIND_RATIO, 1, -1, 1, 191), 1); // 0 held to 1
    EXPECT_EQ(SpinTarget(SPINKIND_RATIO, 191, 1, 1, 191), 191);
    EXPECT_EQ(SpinTarget(SPINKIND_RATIO, 11, 1, 1, 191), 16);
    EXPECT_EQ(SpinTarget(0, 600, 1, 0, 600), 600);
    EXPECT_EQ(SpinTarget(0, 0, -1, 0, 600), 0);
    EXPECT_EQ(SpinTarget(0, 300, 5, 0, 600), 305);
    EXPECT_EQ(SpinTarget(0, INT32_MAX, 1, 0, 600), 600); // no overflow
    EXPECT_EQ(SpinTarget(0, INT32_MIN, -1, 0, 600), 0);
}

// The direction comes from comparing the new position with the buddy's value; the result is the
// table point next to the buddy's value, even when that value was typed between points.
TEST(SpinStep, FrequencySnapMovesOneTablePoint)
{
    struct Case {
        const char* what;
        int position;
        int buddy;
        std::optional<int> to;
    };
    // A position equal to the buddy gives no value, so a spin already held at an end moves
    // nothing; from below the first point the snap goes up to it.
    const std::vector<Case> cases = {
        {"1000 up", 1001, 1000, 1030},
        {"1000 down", 999, 1000, 972},
        {"typed 1010 up", 1011, 1010, 1030},
        {"typed 1010 down", 1009, 1010, 972},
        {"20 up", 21, 20, 21},
        {"21 down keeps 20 Hz", 20, 21, 20},
        {"19585 up", 19586, 19585, 20000},
        {"20000 down", 19999, 20000, 19585},
        {"clamped away at the top", 20000, 20000, std::nullopt},
        {"clamped away at the bottom", 20, 20, std::nullopt},
        {"below the first point", 4, 5, 20},       // nothing below entry 0 is read
        {"down from below the table", 10, 11, 20},
        {"up beyond the range", 19999, 19998, 20000},
    };
    for (const auto& c : cases) {
        const auto got = SnapToFrequencyTable(c.position, c.buddy, 20, 20000);
        // Presence is asserted first so both optionals are read below only when they hold a value.
        ASSERT_EQ(got.has_value(), c.to.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(*got, *c.to) << c.what;
        }
    }
    // A narrower range limits the snapped point.
    EXPECT_EQ(SnapToFrequencyTable(1001, 1000, 20, 1010), 1010);
    // The snapped point is held to the range: 1000 up would reach 1030 but max 1010 gives 1010,
    // and 1000 down gives 990 rather than 972.
    EXPECT_EQ(SnapToFrequencyTable(999, 1000, 990, 20000), 990);
}

// Every code in both units and both directions must step to a value inside the range and, unless
// it reached an end, change the shown whole number in the step's direction.
TEST(SpinStep, DelayUnitStepChangesTheShownDistance)
{
    NumField cm;
    cm.type = NUMTYPE_DELAY_CM;
    cm.max = 259;
    NumField inch = cm;
    inch.type = NUMTYPE_DELAY_INCH;
    for (const NumField& f : {cm, inch}) {
        for (int a = 0; a <= 259; ++a) {
            for (int delta : {1, -1}) {
                const auto next = DelayUnitStep(f.type, a, delta, a + delta, 0, 259);
                ASSERT_TRUE(next.has_value());
                ASSERT_GE(*next, 0);
                ASSERT_LE(*next, 259);
                // A step landing on 0 or 259 may show no change, so it is not checked.
                const bool atEnd = (delta > 0 && *next == 259) || (delta < 0 && *next == 0);
                if (atEnd)
                    continue;
                const int shownA = std::stoi(*FormatNumValue(f, a, false));
                const int shownNext = std::stoi(*FormatNumValue(f, *next, false));
                // Multiplying by delta turns both directions into one test: 104 (shown 75) down to
                // 103 (shown 74) gives -1 x (74 - 75) = 1.
                EXPECT_GE(delta * (shownNext - shownA), 1)
                    << "type " << f.type << " from " << a << " by " << delta << " to " << *next;
            }
        }
    }
}

// Milliseconds take the target as it is, ends hold, and a type that is no delay unit gives no
// value.
TEST(SpinStep, DelayUnitStepByBuddyType)
{
    EXPECT_EQ(DelayUnitStep(NUMTYPE_DELAY_MS, 10, 1, 11, 0, 259), 11);
    EXPECT_EQ(DelayUnitStep(NUMTYPE_DELAY_MS, 259, 1, 259, 0, 259), 259);
    EXPECT_EQ(DelayUnitStep(NUMTYPE_DELAY_CM, 0, -1, 0, 0, 259), 0);
    EXPECT_EQ(DelayUnitStep(NUMTYPE_DELAY_CM, 259, 1, 259, 0, 259), 259);
    EXPECT_EQ(DelayUnitStep(NUMTYPE_DELAY_CM, 10, 0, 10, 0, 259), 10); // no endless search
    EXPECT_FALSE(DelayUnitStep(NUMTYPE_LEVEL_DB, 10, 1, 11, 0, 259).has_value());
}

// At 25 C one code is 346 m/s x 1/48 ms = 0.7208 cm or 0.2838 inch.
TEST(SpinStep, DelayUnitStepWorkedExamples)
{
    struct Case {
        const char* what;
        int type;
        int from;
        int delta;
        int to;
    };
    const std::vector<Case> cases = {
        {"cm 1 (0.72) up skips 2 (1.44) to 3 (2.16)", NUMTYPE_DELAY_CM, 1, 1, 3},
        {"cm 100 (72.08) up to 101 (72.80)", NUMTYPE_DELAY_CM, 100, 1, 101},
        {"cm 102 (73.53) up skips 103 (74.25) to 104 (74.97)", NUMTYPE_DELAY_CM, 102, 1, 104},
        {"cm 104 (74.97) down to 103 (74.25)", NUMTYPE_DELAY_CM, 104, -1, 103},
        {"cm 258 (185.97) up to the top", NUMTYPE_DELAY_CM, 258, 1, 259},
        {"inch 0 up to the sample nearest 1 inch (3.52 -> 4)", NUMTYPE_DELAY_INCH, 0, 1, 4},
        {"inch 100 (28.38) up to 102 (28.95)", NUMTYPE_DELAY_INCH, 100, 1, 102},
        {"ms steps one sample", NUMTYPE_DELAY_MS, 100, 1, 101},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelayUnitStep(c.type, c.from, c.delta, c.from + c.delta, 0, 259), c.to) << c.what;
}

// Tick is true only when MarkChanged ran since the press or last tick, however often; Release
// reports a pending change once.
TEST(SpinStep, HeldPressReportsOncePerTickWithAChange)
{
    HeldPressReporter r;
    r.Press();
    EXPECT_TRUE(r.IsPressed());
    EXPECT_FALSE(r.Tick()); // nothing changed yet
    r.MarkChanged();
    r.MarkChanged();
    EXPECT_TRUE(r.Tick());
    EXPECT_FALSE(r.Tick());
    r.MarkChanged();
    EXPECT_TRUE(r.Release());
    EXPECT_FALSE(r.IsPressed());
    EXPECT_FALSE(r.Release());
}

} // namespace
