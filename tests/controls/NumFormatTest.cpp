// Display texts of the typed numeric edit, every value type.
#include "controls/NumFormat.h"

#include "NumFieldSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::Field;

// One row of the table test: the field, the raw value handed to FormatNumValue, whether Chinese
// texts are wanted, and the exact string expected. The what text labels a failing row.
struct FormatCase {
    const char* what;
    NumField field;
    int value;
    // Switches both the off word and the unit suffixes, so the ms field ends in 毫秒 instead of MS.
    bool chinese;
    const char* text;
};

// FormatFixed rounds ties away from zero for both signs and at every precision, so 2.5 gives 3 and
// -2.5 gives -3.
TEST(NumFormat, FixedRoundsHalfAwayFromZero)
{
    // 0.0625 is exact in binary, so this is a true tie. It must round up to 0.063, not to the even
    // 0.062.
    EXPECT_EQ(FormatFixed(0.0625, 3), "0.063");
    EXPECT_EQ(FormatFixed(-0.0625, 3), "-0.063");
    EXPECT_EQ(FormatFixed(2.5, 0), "3");
    EXPECT_EQ(FormatFixed(-2.5, 0), "-3");
    EXPECT_EQ(FormatFixed(0.04, 1), "0.0");
    EXPECT_EQ(FormatFixed(-0.04, 1), "0.0"); // never "-0.0"
    EXPECT_EQ(FormatFixed(5.396, 3), "5.396");
    EXPECT_EQ(FormatFixed(0.5, 4), "0.5000");
    EXPECT_EQ(FormatFixed(-12.0, 1), "-12.0");
    // The tie rule holds for large magnitudes too: 1000000.5 becomes 1000001.
    EXPECT_EQ(FormatFixed(1000000.5, 0), "1000001");
    // Non-finite input prints as zero with the requested number of decimals, never as nan or inf
    // text.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 3), "0.000");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 1), "0.0");
}

// TruncTol truncates toward zero, but first lets a value lying a few bits short of an integer
// count as that integer.
TEST(NumFormat, TruncTolForgivesTheLastBits)
{
    // (0.6 - 0.3) / 0.1 evaluates just below 3 in double arithmetic, so plain truncation would
    // give 2.
    EXPECT_EQ(TruncTol((0.6 - 0.3) / 0.1), 3.0);
    EXPECT_EQ(TruncTol((-59.7 + 60.0) * 10.0), 3.0);
    EXPECT_EQ(TruncTol(254.4), 254.0);
    // -2.9999999999 still counts as -3, so the tolerance reaches at least 1e-10.
    EXPECT_EQ(TruncTol(-2.9999999999), -3.0);
    // -2.5 lies far from any integer, so it truncates toward zero to -2 rather than down to -3.
    EXPECT_EQ(TruncTol(-2.5), -2.0);
    EXPECT_EQ(TruncTol(0.0), 0.0);
}

// For fields with a step, the expected texts follow value * step - offset, except at an OFF
// position. For example, level code 3 gives 3 * 0.1 - 60 = -59.7.
TEST(NumFormat, EveryTypeShowsItsText)
{
    // Delay codes read as code / 48 ms in the expected texts. 97 / 48 = 2.0208 shows as 2.021, and
    // 259 / 48 = 5.3958 shows as 5.396.
    const NumField delayMs = Field(NUMTYPE_DELAY_MS, 0, 259);
    const NumField delayCm = Field(NUMTYPE_DELAY_CM, 0, 259);
    const NumField delayIn = Field(NUMTYPE_DELAY_INCH, 0, 259);
    // Code 80 gives 80 * 0.1 - 20 = -12.0 and code 200 gives 0.0. Positive gains carry no plus
    // sign.
    const NumField gain = Field(NUMTYPE_GAIN_DB, 80, 320, 0.1, 20);
    const NumField level = Field(NUMTYPE_LEVEL_DB, 0, 600, 0.1, 60);
    // Same type as level, but with step 1 and offset 120: code 1 gives -119.0dB, still with one
    // decimal.
    const NumField gate = Field(NUMTYPE_LEVEL_DB, 0, 100, 1, 120);
    const NumField limiter = Field(NUMTYPE_LEVEL_DBU, 0, 420, 0.1, 30);
    // Mixer and output masters share a type and differ only by offset. So 66 - 60 and 46 - 40 both
    // show 6dB, and code 0 shows OFF for both.
    const NumField masterMixer = Field(NUMTYPE_MASTER_LEVEL, 0, 66, 1, 60);
    const NumField masterOutput = Field(NUMTYPE_MASTER_LEVEL, 0, 46, 1, 40);
    // Carries kSourceLevelCtrlId. With that id, the expected percent and scaled texts on this
    // 0..40 range run 40 below the code, so 25 shows -15.
    const NumField source = Field(NUMTYPE_SCALED_INT, 0, 40, 1, 0, {}, kSourceLevelCtrlId);

    // Centred fields count from half the maximum, halved by integer division: with max 241 the
    // centre is 120, so 121 shows 0.1. Attack steps 0.1 ms from 0.3 through code 6, then whole
    // milliseconds, so 206 is 200ms. Ratios rise 0.1 per code from 1:1, and only code 1 drops the
    // decimal. Balance 100 shows OFF even in Chinese, and 201 gives a present but empty text.
    const std::vector<FormatCase> cases = {
        {"ms zero", delayMs, 0, false, "0.000"},
        {"ms 97", delayMs, 97, false, "2.021"},
        {"ms 254", delayMs, 254, false, "5.292"},
        {"ms 3 (exact tie 0.0625)", delayMs, 3, false, "0.063"},
        {"ms at max is 5.396, not 5.3958", delayMs, 259, false, "5.396"},
        {"ms unit en", Field(NUMTYPE_DELAY_MS, 0, 259, 0, 0, "ms"), 259, false, "5.396MS"},
        {"ms unit zh", Field(NUMTYPE_DELAY_MS, 0, 259, 0, 0, "ms"), 259, true, "5.396毫秒"},
        {"wide ms as ms", Field(NUMTYPE_DELAY_MS_WIDE, 0, 259), 97, false, "2.021"},
        {"cm zero", delayCm, 0, false, "0"},
        {"cm 97 (69.92)", delayCm, 97, false, "70"},
        {"cm at max", delayCm, 259, false, "187"},
        {"cm unit en", Field(NUMTYPE_DELAY_CM, 0, 259, 0, 0, "cm"), 259, false, "187CM"},
        {"cm unit zh", Field(NUMTYPE_DELAY_CM, 0, 259, 0, 0, "cm"), 259, true, "187厘米"},
        {"inch 48 (13.62)", delayIn, 48, false, "14"},
        {"inch at max", delayIn, 259, false, "74"},
        {"inch unit en", Field(NUMTYPE_DELAY_INCH, 0, 259, 0, 0, "in"), 259, false, "74INCH"},
        {"inch unit zh", Field(NUMTYPE_DELAY_INCH, 0, 259, 0, 0, "in"), 259, true, "74英寸"},
        {"centred low", Field(NUMTYPE_CENTRED, 0, 240, 0.1), 0, false, "-12.0"},
        {"centred middle", Field(NUMTYPE_CENTRED, 0, 240, 0.1), 120, false, "0.0"},
        {"centred odd max halves down", Field(NUMTYPE_CENTRED, 0, 241, 0.1), 121, false, "0.1"},
        {"frequency", Field(NUMTYPE_FREQ, 20, 20000), 1000, false, "1000"},
        {"attack 0.3", Field(NUMTYPE_ATTACK, 0, 206), 0, false, "0.3ms"},
        {"attack 0.5", Field(NUMTYPE_ATTACK, 0, 206), 2, false, "0.5ms"},
        {"attack 0.9", Field(NUMTYPE_ATTACK, 0, 206), 6, false, "0.9ms"},
        {"attack 1", Field(NUMTYPE_ATTACK, 0, 206), 7, false, "1ms"},
        {"attack 200", Field(NUMTYPE_ATTACK, 0, 206), 206, false, "200ms"},
        {"release", Field(NUMTYPE_INT_UNIT, 50, 5000, 0, 0, "ms"), 500, false, "500ms"},
        {"scaled from 0.05", Field(NUMTYPE_SCALED_005, 0, 295, 0.01), 10, false, "0.15"},
        {"crossover", Field(NUMTYPE_FREQ_HZ, 20, 20000), 1000, false, "1000Hz"},
        {"up to 20k at max", Field(NUMTYPE_FREQ_20K, 20, 20000), 20000, false, "20000Hz"},
        {"up to 20k", Field(NUMTYPE_FREQ_20K, 20, 20000), 100, false, "100Hz"},
        {"gain low", gain, 80, false, "-12.0"},
        {"gain zero", gain, 200, false, "0.0"},
        {"gain 5.5", gain, 255, false, "5.5"},
        {"gain high, no plus sign", gain, 320, false, "12.0"},
        {"Q widest", Field(NUMTYPE_Q, 0, 295), 0, false, "28.85"},
        {"Q one octave", Field(NUMTYPE_Q, 0, 295), 95, false, "1.414"},
        {"Q narrowest", Field(NUMTYPE_Q, 0, 295), 295, false, "0.404"},
        {"temperature 25C", Field(NUMTYPE_TEMPERATURE, 0, 150), 75, false, "25C(77F)"},
        {"temperature 0C", Field(NUMTYPE_TEMPERATURE, 0, 150), 50, false, "0C(32F)"},
        {"temperature -10C", Field(NUMTYPE_TEMPERATURE, 0, 150), 40, false, "-10C(14F)"},
        {"percent", Field(NUMTYPE_PERCENT, 0, 100, 1), 30, false, "30%"},
        {"percent suffix", Field(NUMTYPE_PERCENT, 0, 100, 1, 0, " mix"), 30, false, "30% mix"},
        {"percent on the source field", Field(NUMTYPE_PERCENT, 0, 40, 1, 0, {}, kSourceLevelCtrlId), 30, false, "-10%"},
        {"hundredths", Field(NUMTYPE_HUNDREDTHS, 0, 500, 0, 0, "V"), 123, false, "1.23V"},
        {"capped", Field(NUMTYPE_CAPPED_INT, 0, 10), 12, false, "10"},
        {"long delay zero", Field(NUMTYPE_LONG_DELAY, 0, 20000), 0, false, "0.0000"},
        {"long delay short", Field(NUMTYPE_LONG_DELAY, 0, 20000), 100, false, "1.0400"},
        {"long delay 100 ms", Field(NUMTYPE_LONG_DELAY, 0, 20000), 9616, false, "100.000"},
        {"long delay above", Field(NUMTYPE_LONG_DELAY, 0, 20000), 9626, false, "100.210"},
        {"long delay cm", Field(NUMTYPE_LONG_DELAY_CM, 0, 20000), 100, false, "72.744"},
        {"long delay feet", Field(NUMTYPE_LONG_DELAY_FEET, 0, 20000), 100, false, "2.387"},
        {"source level lowest", source, 0, false, "-40"},
        {"source level", source, 25, false, "-15"},
        {"source level top", source, 40, false, "0"},
        {"scaled int 27", Field(NUMTYPE_SCALED_INT_2, 0, 40, 2), 5, false, "10"},
        {"tenths", Field(NUMTYPE_TENTHS, 0, 100), 55, false, "5.5"},
        {"doubled", Field(NUMTYPE_DOUBLED_INT, 0, 10), 4, false, "8"},
        {"doubled capped", Field(NUMTYPE_DOUBLED_INT, 0, 10), 12, false, "20"},
        {"level OFF en", level, 0, false, "OFF"},
        {"level OFF zh", level, 0, true, "关闭"},
        {"level -59.7", level, 3, false, "-59.7dB"},
        {"level top", level, 600, false, "0.0dB"},
        {"level in dBu shows whole numbers", Field(NUMTYPE_LEVEL_DB, 0, 600, 0.1, 60, "dBu"), 300, false, "-30dBu"},
        {"gate level", gate, 1, false, "-119.0dB"},
        {"gate level top", gate, 100, false, "-20.0dB"},
        {"limiter low", limiter, 0, false, "-30.0dBu"},
        {"limiter -29.8", limiter, 2, false, "-29.8dBu"},
        {"limiter top", limiter, 420, false, "12.0dBu"},
        {"master OFF at min", masterMixer, 0, false, "OFF"},
        {"master -59", masterMixer, 1, false, "-59dB"},
        {"master 6dB", masterMixer, 66, false, "6dB"},
        {"output master 6dB", masterOutput, 46, false, "6dB"},
        {"output master OFF zh", masterOutput, 0, true, "关闭"},
        {"gate type clamps", Field(NUMTYPE_GATE_LEVEL, 0, 100, 1, 120), 150, false, "-20dBu"},
        {"gate type dB suffix", Field(NUMTYPE_GATE_LEVEL, 0, 100, 1, 120, "dB"), 100, false, "-20dB"},
        {"low frequency min", Field(NUMTYPE_LOW_FREQ, 20, 1000), 20, false, "20Hz"},
        {"low frequency max", Field(NUMTYPE_LOW_FREQ, 20, 1000), 1000, false, "1000Hz"},
        {"low frequency", Field(NUMTYPE_LOW_FREQ, 20, 1000), 500, false, "500Hz"},
        {"high frequency min", Field(NUMTYPE_HIGH_FREQ, 5000, 20000), 5000, false, "5000Hz"},
        {"high frequency max", Field(NUMTYPE_HIGH_FREQ, 5000, 20000), 20000, false, "20000Hz"},
        {"dBu OFF at top", Field(NUMTYPE_LEVEL_DBU_OFF_TOP, 0, 420, 0.1, 30), 420, false, "OFF"},
        {"dBu OFF at top, low end", Field(NUMTYPE_LEVEL_DBU_OFF_TOP, 0, 420, 0.1, 30), 0, false, "-30.0dBu"},
        {"balance right", Field(NUMTYPE_BALANCE, 0, 200), 0, false, "R_100%"},
        {"balance right 1", Field(NUMTYPE_BALANCE, 0, 200), 99, false, "R_1%"},
        {"balance centre zh is OFF", Field(NUMTYPE_BALANCE, 0, 200), 100, true, "OFF"},
        {"balance left", Field(NUMTYPE_BALANCE, 0, 200), 150, false, "L_50%"},
        {"balance above max", Field(NUMTYPE_BALANCE, 0, 200), 201, false, ""},
        {"volts at -20 dB", Field(NUMTYPE_LEVEL_VPP, 0, 300, 0.1, 20), 0, false, "0.220Vpp"},
        {"volts at 0 dB", Field(NUMTYPE_LEVEL_VPP, 0, 300, 0.1, 20), 200, false, "2.200Vpp"},
        {"volts OFF at max", Field(NUMTYPE_LEVEL_VPP, 0, 300, 0.1, 20), 300, false, "OFF"},
        {"ratio 1:1", Field(NUMTYPE_RATIO, 1, 191), 1, false, "1:1"},
        {"ratio 1.1:1", Field(NUMTYPE_RATIO, 1, 191), 2, false, "1.1:1"},
        {"ratio 2.0:1", Field(NUMTYPE_RATIO, 1, 191), 11, false, "2.0:1"},
        {"ratio 2.1:1", Field(NUMTYPE_RATIO, 1, 191), 12, false, "2.1:1"},
        {"ratio 20.0:1", Field(NUMTYPE_RATIO, 1, 191), 191, false, "20.0:1"},
    };
    // The ASSERT on has_value ends the test at the first row with no text, before the dereference.
    // Each row here, the empty balance text included, must yield a value.
    for (const auto& c : cases) {
        const auto text = FormatNumValue(c.field, c.value, c.chinese);
        ASSERT_TRUE(text.has_value()) << c.what;
        EXPECT_EQ(*text, c.text) << c.what;
    }
}

// Type numbers with no format rule, including negative and very large ones, must return an empty
// optional rather than a text.
TEST(NumFormat, TypesWithoutRuleHaveNoText)
{
    for (int type : {33, 39, 41, -1, 1000})
        EXPECT_FALSE(FormatNumValue(Field(type, 0, 10), 5, false).has_value()) << type;
}

// Q indexes outside the bandwidth table are held to its ends: -5 shows entry 0's 28.85, and 400
// shows entry 295's 0.404.
TEST(NumFormat, QIndexOutsideTableIsHeld)
{
    const NumField q = Field(NUMTYPE_Q, 0, 295);
    EXPECT_EQ(*FormatNumValue(q, -5, false), "28.85");
    EXPECT_EQ(*FormatNumValue(q, 400, false), "0.404");
}

// DisplayValue holds the gate-level and Vpp types to [min, max], in both directions. The plain dB
// level passes 150 through although its max is 100.
TEST(NumFormat, ClampingTypesShowTheHeldValue)
{
    EXPECT_EQ(DisplayValue(Field(NUMTYPE_GATE_LEVEL, 0, 100, 1, 120), 150), 100);
    EXPECT_EQ(DisplayValue(Field(NUMTYPE_LEVEL_VPP, 10, 100, 1, 120), 3), 10);
    EXPECT_EQ(DisplayValue(Field(NUMTYPE_LEVEL_DB, 0, 100, 1, 120), 150), 150);
}

// TranslateOffWord swaps OFF and 关闭 in the direction the language asks. It returns any other text,
// the empty one included, unchanged.
TEST(NumFormat, LanguageSwitchSwapsOnlyTheOffWord)
{
    EXPECT_EQ(TranslateOffWord("OFF", true), "关闭");
    EXPECT_EQ(TranslateOffWord("关闭", false), "OFF");
    EXPECT_EQ(TranslateOffWord("OFF", false), "OFF");
    EXPECT_EQ(TranslateOffWord("-12.0dB", true), "-12.0dB");
    EXPECT_EQ(TranslateOffWord("", true), "");
}

} // namespace
