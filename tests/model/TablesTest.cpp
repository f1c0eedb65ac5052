/*
 * Checks the constant tables and pure conversions in Tables.h: a 241-point frequency table with a
 * zero before index 0, a Q table from the octave-bandwidth formula, and the band frequency lists.
 * The graph maps ±12 dB linearly onto a height and 20 Hz–20 kHz onto three log decades of a width,
 * in both directions, with guards for zero sizes, NaN and infinities. Other tests cover
 * nearest-index look-ups, delay stepping in centimetres and inches over codes 0..259, fixed-width
 * NUL-terminated name fields, and snapping of ratio indices. No test shares state with another.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/Tables.h"

namespace {

// ---------------------------------------------------------------------------
// Tables

TEST(FreqTable, HasTheListedPointsAndAZeroBeforeTheFirst)
{
    // Index -1 and storage[0] both read 0.0, which lets the loop below compare index 0 with the
    // value before it.
    EXPECT_EQ(FreqTable().size(), 241u);
    EXPECT_EQ(g_freqTable[-1], 0.0);
    EXPECT_EQ(g_freqTableStorage[0], 0.0);
    const std::vector<std::pair<int, double>> points = {
        {0, 19.7}, {1, 20.3}, {11, 27.0}, {75, 172.0}, {76, 179.0}, {77, 182.0}, {136, 1000.0},
        {137, 1030.0}, {191, 4896.0}, {192, 5000.0}, {193, 5187.0}, {239, 19585.0}, {240, 20000.0}};
    for (const auto& [i, hz] : points)
        EXPECT_EQ(g_freqTable[i], hz) << "index " << i;
    // Starting at 0 also proves the first point is above zero; every later point is strictly above
    // the one before.
    for (int i = 0; i < kFreqTableSize; ++i)
        EXPECT_LT(g_freqTable[i - 1], g_freqTable[i]) << "index " << i;
}

TEST(QTable, EqualsTheBandwidthFormulaRoundedToThreeDecimals)
{
    for (int i = 0; i < kQTableSize; ++i) {
        // n is the bandwidth in octaves, from 0.05 in 0.01 steps. Worked: i = 95 gives n = 1, so
        // √2 / 1 = 1.414; i = 295 gives n = 3, so √8 / 7 = 0.404.
        const double n = 0.05 + 0.01 * i;
        const double q = std::sqrt(std::pow(2.0, n)) / (std::pow(2.0, n) - 1.0);
        EXPECT_DOUBLE_EQ(g_qTable[static_cast<std::size_t>(i)], std::round(q * 1000.0) / 1000.0) << "index " << i;
        if (i > 0) {
            EXPECT_LT(g_qTable[static_cast<std::size_t>(i)], g_qTable[static_cast<std::size_t>(i - 1)]);
        }
    }
    EXPECT_EQ(g_qTable[0], 28.852);
    EXPECT_EQ(g_qTable[95], 1.414);
    EXPECT_EQ(g_qTable[295], 0.404);
}

TEST(BandFreqs, DefaultTables)
{
    // The first ten entries are octave centres from 31 to 16000 and the other 21 are third-octave
    // centres from 200 to 20000.
    const std::array<int, 31> all = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000, 200, 250, 315, 400,
        500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    EXPECT_EQ(g_bandFreqs31, all);
    EXPECT_EQ(g_octaveFreqs[9], 16000);
    EXPECT_EQ(g_thirdOctaveFreqs[0], 200);
    EXPECT_EQ(g_fifteenBandFreqs[0], 20);
    EXPECT_EQ(g_fifteenBandFreqs[8], 1035);
    EXPECT_EQ(g_fifteenBandFreqs[14], 20000);
    EXPECT_EQ(g_threeBandFreqs, (std::array<int, 3>{100, 1000, 10000}));
    // One sample at 48 kHz lasts 1/48 ms.
    EXPECT_DOUBLE_EQ(g_msPerSample * 48.0, 1.0);
}

// ---------------------------------------------------------------------------
// Rounding

TEST(RoundHalfAway, RoundsHalvesAwayFromZero)
{
    // -0.49 gives -0.0, which compares equal to 0.0; NaN gives 0.
    const std::vector<std::pair<double, double>> cases = {{0.5, 1.0}, {-0.5, -1.0}, {1.5, 2.0}, {2.5, 3.0},
        {-2.5, -3.0}, {0.49, 0.0}, {-0.49, -0.0}, {72.083, 72.0}, {186.697, 187.0}, {0.0, 0.0}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RoundHalfAway(in), out) << in;
    EXPECT_EQ(RoundHalfAway(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

// ---------------------------------------------------------------------------
// Graph geometry

TEST(GraphGeometry, GainToY)
{
    // y = (12 − dB) / 24 × h, plus 0.5, truncated toward zero. Worked: 6 dB at h 240 gives 60; 20
    // dB gives −80 + 0.5 = −79.5, so −79. Minus infinity saturates to INT_MAX.
    struct Case { double dB; int h; int y; };
    const std::vector<Case> cases = {
        {12.0, 240, 0}, {-12.0, 240, 240}, {0.0, 240, 120}, {6.0, 240, 60},
        {0.04, 240, 120}, {0.06, 240, 119}, // 119.4 + 0.5 truncated
        {0.0, 0, 0}, {20.0, 240, -79}, // -80 + 0.5 truncated towards zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(GainToY(c.dB, c.h), c.y) << c.dB << " dB, h " << c.h;
    EXPECT_DOUBLE_EQ(GainToYExact(0.06, 240), 119.4);
    EXPECT_EQ(GainToY(std::numeric_limits<double>::quiet_NaN(), 240), 0);
    EXPECT_EQ(GainToY(-std::numeric_limits<double>::infinity(), 240), INT_MAX);
}

TEST(GraphGeometry, YToGainRoundsToWholeDecibelsAwayFromZero)
{
    // The inverse is 12 − 24·y/h, rounded half away from zero. Worked: y 23 at h 48 gives 0.5, so
    // 1.
    struct Case { int y; int h; double dB; };
    const std::vector<Case> cases = {
        {0, 240, 12.0}, {240, 240, -12.0}, {120, 240, 0.0},
        {1, 48, 12.0},   // 11.5
        {23, 48, 1.0},   // 0.5
        {25, 48, -1.0},  // -0.5
        {47, 48, -12.0}, // -11.5
        {10, 240, 11.0},
        {10, 0, 0.0},    // no plot height: 0 dB, no division by zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(YToGain(c.y, c.h), c.dB) << "y " << c.y << ", h " << c.h;
}

TEST(GraphGeometry, FreqToXUsesWholeDecadeWidthsAndGuardsOnlyNonPositiveFrequencies)
{
    // x = log10(f / 20) × (w / 3), where w / 3 is integer division; the result is truncated.
    // Worked: w 601 gives a decade 200 wide, and 200 × log10(50) = 339.79, so 339. Zero, negative
    // and NaN frequencies give 0.
    struct Case { double f; int w; int x; };
    const std::vector<Case> cases = {
        {20.0, 600, 0}, {200.0, 600, 200}, {2000.0, 600, 400}, {20000.0, 600, 600},
        {1000.0, 601, 339}, // decade width 601 div 3 = 200; 339.79 truncated
        {1000.0, 2, 0},     // no decade width
        {0.0, 600, 0}, {-5.0, 600, 0},
        {10.0, 600, -60},  // left of the plot: -60.2 truncated toward zero
        {19.7, 723, -1},   // the first table frequency: -1.58 truncated
        {std::numeric_limits<double>::quiet_NaN(), 600, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreqToX(c.f, c.w), c.x) << c.f << " Hz, w " << c.w;
    EXPECT_NEAR(FreqToXExact(1000.0, 600), 339.794, 0.001);
    EXPECT_EQ(FreqToXExact(0.0, 600), 0.0);
    EXPECT_NEAR(FreqToXExact(10.0, 600), -60.206, 0.001);
}

TEST(GraphGeometry, XToFreqDividesAsRealNumbersAndClamps)
{
    // f = 20 × 10^(3x / w) in real arithmetic, clamped to 20..20000. A width under 3 gives 20.
    struct Case { int x; int w; int f; };
    const std::vector<Case> cases = {
        {0, 600, 20}, {600, 600, 20000}, {200, 600, 200}, {400, 600, 2000},
        {100, 600, 63},   // 20 x 10^0.5 = 63.2
        {700, 600, 20000}, {-10, 600, 20},
        {5, 2, 20}, {5, 0, 20}, {5, -9, 20}, // width below 3
    };
    for (const auto& c : cases)
        EXPECT_EQ(XToFreq(c.x, c.w), c.f) << "x " << c.x << ", w " << c.w;
}

// ---------------------------------------------------------------------------
// Look-ups

TEST(LookUps, FreqToIndex)
{
    // The cases fit the nearest table point with ties going up: 20.0 is 0.3 Hz from both 19.7 and
    // 20.3 and gives index 1, and 1015 is the midpoint between 1000 and 1030 and gives 137. Values
    // outside the table clamp to 0 or 240.
    const std::vector<std::pair<double, int>> cases = {
        {19.0, 0}, {19.99, 0}, {20.0, 1}, {1014.99, 136}, {1015.0, 137}, {25000.0, 240},
        {19.7, 0}, {1000.0, 136}, {20000.0, 240}, {-3.0, 0}, {0.0, 0}};
    for (const auto& [f, i] : cases)
        EXPECT_EQ(FreqToIndex(f), i) << f;
}

TEST(LookUps, QToBandwidthIndex)
{
    // The Q table falls as the index rises. The cases fit the first index whose Q is at or below
    // q, so 28.851 gives 1 even though it lies closest to index 0; values below the end give 295.
    const std::vector<std::pair<double, int>> cases = {
        {1.414, 95}, {100.0, 0}, {0.1, 295}, {28.852, 0}, {28.851, 1}, {0.406, 294}, {0.405, 295}, {0.404, 295}};
    for (const auto& [q, i] : cases)
        EXPECT_EQ(QToBandwidthIndex(q), i) << q;
}

TEST(LookUps, BandwidthIndexToQ)
{
    // Indices outside 0..295 clamp to the end values.
    EXPECT_EQ(BandwidthIndexToQ(95), 1.414);
    EXPECT_EQ(BandwidthIndexToQ(1), 24.043);
    EXPECT_EQ(BandwidthIndexToQ(-1), 28.852);
    EXPECT_EQ(BandwidthIndexToQ(1000), 0.404);
}

// ---------------------------------------------------------------------------
// Delay stepping. Distances: 1 code = 0.7208 cm = 0.2838 inch.

struct DelayCase {
    // The starting code, a signed number of steps, and the expected code.
    int code;
    int step;
    int result;
};

TEST(DelaySteps, Centimetres)
{
    // For a step of ±1 the result is the nearest code whose rounded centimetre value differs.
    // Worked: codes 1 and 2 are both 1 cm and code 3 is 2 cm, so 1 + 1 gives 3. Results stay
    // within 0..259, even from INT_MAX and INT_MIN.
    const std::vector<DelayCase> cases = {
        {0, -1, 0},
        {0, 1, 1},      // 0.72 cm rounds to 1
        {1, 1, 3},      // code 2 is still 1 cm (1.44), code 3 is 2 cm
        {3, -1, 2},
        {2, -1, 0},     // code 1 is still 1 cm
        {100, 1, 101},  // 72 -> 73 cm
        {10, 10, 20},
        {100, 0, 100},  // a zero step leaves the code alone
        {258, 1, 259},
        {259, 1, 259},  // top of the range
        {250, 20, 259},
        {255, -300, 0},
        {INT_MAX, 1, 259},
        {INT_MIN, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextDelayStepCm(c.code, c.step), c.result) << c.code << " by " << c.step;
}

TEST(DelaySteps, InchesLandOnTheSampleNearestAWholeInch)
{
    // Codes are 0.2838 inch each, so one inch is about 3.52 codes, and steps land on the code
    // nearest each whole inch.
    const std::vector<DelayCase> cases = {
        {0, -1, 0},
        {0, 1, 4},      // code 2 is the first at 1 inch; 1 inch is 3.52 samples -> 4
        {4, 1, 7},      // 2 inches is 7.04 samples -> 7
        {7, -1, 4},
        {100, 0, 100},
        {258, 1, 259},  // 73.2 -> 73.5 inches reaches the top code, which is kept
        {259, 1, 259},
        {255, -300, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextDelayStepInch(c.code, c.step), c.result) << c.code << " by " << c.step;
}

// ---------------------------------------------------------------------------
// Name fields

std::vector<std::uint8_t> Bytes(std::string_view s)
{
    // Copies every byte of the view, NULs included when the view was built with a length.
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

TEST(NameFields, FieldToStringStopsAtNulAndTrims)
{
    // The explicit length 16 keeps the embedded NULs; a plain literal would stop the view at the
    // first NUL.
    const auto field = Bytes(std::string_view("  AB C \t\0xyz\0\0\0\0\0\0", 16));
    EXPECT_EQ(FieldToString(field, 16), "AB C");
    EXPECT_EQ(FieldToStringN(field, 16), "AB C");

    const auto full = Bytes("0123456789ABCDEF");
    // FieldToString keeps at most n − 1 characters, leaving room for the terminator, so n 1 gives
    // ""; FieldToStringN may use all n.
    EXPECT_EQ(FieldToString(full, 16), "0123456789ABCDE");
    EXPECT_EQ(FieldToStringN(full, 16), "0123456789ABCDEF");
    EXPECT_EQ(FieldToString(full, 1), "");
    EXPECT_EQ(FieldToString(full, 0), "");
    EXPECT_EQ(FieldToStringN(full, -4), "");

    // A field shorter than n is read only as far as it goes.
    const auto shortField = Bytes("abcd");
    EXPECT_EQ(FieldToString(shortField, 16), "abcd");
    EXPECT_EQ(FieldToString(Bytes(std::string_view("   \0", 4)), 16), "");
}

TEST(NameFields, StringToFieldWritesTerminatedZeroPaddedField)
{
    // The 0xFF fill shows that bytes past n are left untouched and that bytes inside the field
    // after the text are zeroed.
    std::vector<std::uint8_t> field(20, 0xFF);
    ASSERT_TRUE(StringToField(field, 16, "AB"));
    std::vector<std::uint8_t> expect = {'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(field, expect);

    ASSERT_TRUE(StringToField(field, 16, "123456789012345")); // 15 characters fit
    EXPECT_EQ(field[14], '5');
    EXPECT_EQ(field[15], 0);
    EXPECT_EQ(field[16], 0xFF);

    const auto before = field;
    // 16 characters leave no room for the terminator; on failure the field is left unchanged.
    EXPECT_FALSE(StringToField(field, 16, "1234567890123456")); // 16 do not
    EXPECT_EQ(field, before);

    std::vector<std::uint8_t> small(4, 0xFF);
    // n larger than the buffer, or n 0, fails without writing.
    EXPECT_FALSE(StringToField(small, 8, "ab")); // the buffer is narrower than the field
    EXPECT_EQ(small, std::vector<std::uint8_t>(4, 0xFF));
    EXPECT_FALSE(StringToField(small, 0, ""));
}

TEST(NameFields, IsBlankString)
{
    // Tab, CR and LF count as blank, and TrimSpaces strips them at both ends as well.
    EXPECT_TRUE(IsBlankString(""));
    EXPECT_TRUE(IsBlankString(" \t\r\n "));
    EXPECT_FALSE(IsBlankString(" a "));
    EXPECT_EQ(TrimSpaces("  x y \n"), "x y");
}

// ---------------------------------------------------------------------------

TEST(SnapRatioIndex, SnapsToTheFirstAndSixthStepOfEachDecade)
{
    // Values inside the range move to one of the kept steps; values past 191 come back to 191, and
    // negative input passes through unchanged.
    const std::vector<std::pair<int, int>> cases = {
        {1, 1}, {5, 5}, {11, 11}, {12, 16}, {16, 16}, {19, 16}, {20, 26}, {21, 21},
        {26, 26}, {27, 26}, {186, 186}, {191, 191}, {199, 191}, {500, 191}, {-4, -4}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SnapRatioIndex(in), out) << in;
}

} // namespace
