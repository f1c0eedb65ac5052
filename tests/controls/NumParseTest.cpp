// Typed text back to raw values: both parses of every type, the number
// reader, and round trips over the fields the pages configure.
#include "controls/NumParse.h"

#include "NumFieldSupport.h"
#include "model/Tables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::Field;

// The fields of the pages (type, range, step, offset), as they configure them.
const NumField kDelayMs = Field(NUMTYPE_DELAY_MS, 0, 259);
// Each constant mirrors a page field. The round-trip tests walk every code in these ranges, so
// changing a range here changes what they cover.
const NumField kDelayCm = Field(NUMTYPE_DELAY_CM, 0, 259);
const NumField kDelayInch = Field(NUMTYPE_DELAY_INCH, 0, 259);
const NumField kEqFreq = Field(NUMTYPE_FREQ, 20, 20000);
const NumField kEqQ = Field(NUMTYPE_Q, 0, 295);
const NumField kEqGain = Field(NUMTYPE_GAIN_DB, 80, 320, 0.1, 20);
const NumField kCrossover = Field(NUMTYPE_FREQ_HZ, 20, 20000);
const NumField kLevel = Field(NUMTYPE_LEVEL_DB, 0, 600, 0.1, 60);
const NumField kMasterMixer = Field(NUMTYPE_MASTER_LEVEL, 0, 66, 1, 60);
const NumField kMasterOutput = Field(NUMTYPE_MASTER_LEVEL, 0, 46, 1, 40);
// A dB level with step 1 and offset 120, so code 100 reads as 100 - 120 = -20.
const NumField kNoiseGate = Field(NUMTYPE_LEVEL_DB, 0, 100, 1, 120);
const NumField kLimiter = Field(NUMTYPE_LEVEL_DBU, 0, 420, 0.1, 30);
// Differs from the limiter only in its max: 360 * 0.1 - 30 = 6 dBu.
const NumField kCompressor = Field(NUMTYPE_LEVEL_DBU, 0, 360, 0.1, 30);
const NumField kAttack = Field(NUMTYPE_ATTACK, 0, 206);
const NumField kRelease = Field(NUMTYPE_INT_UNIT, 50, 5000, 0, 0, "ms");
const NumField kSourceLevel = Field(NUMTYPE_SCALED_INT, 0, 40, 1, 0, {}, kSourceLevelCtrlId);

// Runs the focus-loss parse as though the user had edited the text. Tests of the unedited case
// call ParseOnFocusLoss with false directly.
std::optional<int> Leave(const NumField& f, const std::string& text)
{
    return ParseOnFocusLoss(f, text, true);
}

// ParseLeadingNumber skips leading blanks, then reads an optional sign and a decimal with digits
// on at least one side of the point, stopping at the first other character.
TEST(NumParse, LeadingNumberIsAPlainDecimal)
{
    struct Case {
        std::string text;
        std::optional<double> number;
    };
    // Hex, exponent and word forms are not read: "0x10" gives 0 from its leading digit, "1e5"
    // gives 1, and inf or nan give nothing. A lone sign or point, a blank after the sign, or a
    // doubled sign also gives nothing.
    const std::vector<Case> cases = {
        {"5.3", 5.3}, {"-5.3", -5.3}, {"+5.3", 5.3}, {"  \t5.3", 5.3}, {".5", 0.5}, {"-.5", -0.5},
        {"5.", 5.0}, {"5.3ms", 5.3}, {"-12.0dB", -12.0}, {"0x10", 0.0}, {"1e5", 1.0}, {"007", 7.0},
        {"", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"+", std::nullopt},
        {"abc", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt}, {"nan", std::nullopt},
        {"NaN", std::nullopt}, {"infinity", std::nullopt}, {"OFF", std::nullopt}, {"关闭", std::nullopt},
        {"- 5", std::nullopt}, {"--5", std::nullopt},
        {std::string(400, '9'), std::nullopt}, // beyond a double: no number
    };
    for (const auto& c : cases) {
        const auto got = ParseLeadingNumber(c.text);
        // Presence is compared first, so a missing result stops the case before *got would be
        // read.
        ASSERT_EQ(got.has_value(), c.number.has_value()) << c.text;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.number) << c.text;
        }
    }
}

// Accepts OFF in any letter case, or 关闭, with surrounding blanks. Any extra, missing or inner
// character rejects the text.
TEST(NumParse, OffWordsInEitherLanguageAndAnyCase)
{
    for (const char* yes : {"OFF", "off", "Off", "oFf", " OFF ", "关闭", " 关闭\t"})
        EXPECT_TRUE(IsOffWord(yes)) << yes;
    for (const char* no : {"", "OF", "OFFF", "O F F", "0FF", "关", "OFF1"})
        EXPECT_FALSE(IsOffWord(no)) << no;
}

// The examples of the parsing rules, leaving the field after an edit.
TEST(NumParse, FocusLossExamples)
{
    struct Case {
        const char* what;
        NumField field;
        const char* text;
        std::optional<int> value;
    };
    // Each row gives the edited text and the code the focus-loss parse must store, or nullopt when
    // it yields none. Millisecond text is multiplied by 48 and rounded: 5.3 * 48 = 254.4 gives
    // 254, the tie 0.03125 * 48 = 1.5 goes up to 2, and results are held to 0..259. Stepped dB
    // fields truncate (text + offset) / step: (5.55 + 20) / 0.1 = 255.5 gives 255, and (-6.5 + 60)
    // / 0.1 gives 535.
    const std::vector<Case> cases = {
        {"5.3 ms is nearest code 254 (254.4)", kDelayMs, "5.3", 254},
        {"5.396 ms is the maximum", kDelayMs, "5.396", 259},
        {"above 5.396 ms", kDelayMs, "7", 259},
        {"negative ms", kDelayMs, "-1", 0},
        {"0.1 ms is nearest code 5 (4.8)", kDelayMs, "0.1", 5},
        {"2.04 ms is nearest code 98 (97.92)", kDelayMs, "2.04", 98},
        {"0.104 ms, the text of code 5", kDelayMs, "0.104", 5},
        {"a tie between two codes goes up", kDelayMs, "0.03125", 2},
        {"wide ms entry above 5.396", Field(NUMTYPE_DELAY_MS_WIDE, 0, 259), "30", 259},
        {"187 cm is the maximum", kDelayCm, "187", 259},
        {"more than 187 cm", kDelayCm, "500", 259},
        {"negative cm", kDelayCm, "-5", 0},
        {"70 cm", kDelayCm, "70", 97},
        {"74 inch is the maximum", kDelayInch, "74", 259},
        {"gain -20 dB held to -12", kEqGain, "-20", 80},
        {"gain 5.55 is trunc(255.5)", kEqGain, "5.55", 255},
        {"gain OFF is 0 dB", kEqGain, "OFF", 200},
        {"gain 99 held to 12", kEqGain, "99", 320},
        {"level OFF", kLevel, "OFF", 0},
        {"level 关闭", kLevel, "关闭", 0},
        {"level off, lower case", kLevel, "off", 0},
        {"level -59.7 stores -59.7", kLevel, "-59.7", 3},
        {"level with its unit", kLevel, "-6.5dB", 535},
        {"level above 0 dB", kLevel, "3", 600},
        {"noise gate OFF", kNoiseGate, "OFF", 0},
        {"noise gate -20", kNoiseGate, "-20", 100},
        {"limiter -29.8 dBu", kLimiter, "-29.8", 2},
        {"limiter OFF is its top", kLimiter, "OFF", 420},
        {"compressor 6 dBu", kCompressor, "6", 360},
        {"master OFF", kMasterMixer, "OFF", 0},
        {"master 6 dB", kMasterMixer, "6dB", 66},
        {"output master -39", kMasterOutput, "-39", 1},
        {"attack 0.95 is no setting", kAttack, "0.95", std::nullopt},
        {"attack 0.5", kAttack, "0.5", 2},
        {"attack 0.6", kAttack, "0.6", 3},
        {"attack 0.9", kAttack, "0.9", 6},
        {"attack below 0.3", kAttack, "0.1", 0},
        {"attack 250 held to 200 ms", kAttack, "250", 206},
        {"attack 12 ms", kAttack, "12ms", 18},
        {"frequency OFF is ignored", kEqFreq, "OFF", std::nullopt},
        {"frequency 25000 held", kEqFreq, "25000", 20000},
        {"frequency below range", kEqFreq, "5", 20},
        {"frequency far beyond int", kEqFreq, "99999999999999999999", 20000},
        {"frequency fraction", kEqFreq, "1000.9", 1000},
        {"crossover with unit", kCrossover, "80Hz", 80},
        {"Q just under entry 0 takes entry 1", kEqQ, "28.85", 1},
        {"Q one octave", kEqQ, "1.414", 95},
        {"Q between entries takes the narrower one not above", kEqQ, "1.41", 96},
        {"Q 0.5", kEqQ, "0.5", 250},
        {"Q above the table", kEqQ, "100", 0},
        {"Q below the table", kEqQ, "0.1", 295},
        {"release", kRelease, "300ms", 300},
        {"release held", kRelease, "9000", 5000},
        {"source level -20", kSourceLevel, "-20", 20},
        {"source level -40", kSourceLevel, "-40", 0},
        {"source level 0", kSourceLevel, "0", 40},
        {"source level below", kSourceLevel, "-50", 0},
        {"source level above", kSourceLevel, "10", 40},
        {"centred", Field(NUMTYPE_CENTRED, 0, 240, 0.1), "-1.5", 105},
        {"centred held high", Field(NUMTYPE_CENTRED, 0, 240, 0.1), "50", 240},
        {"centred held low", Field(NUMTYPE_CENTRED, 0, 240, 0.1), "-50", 0},
        {"scaled from 0.05", Field(NUMTYPE_SCALED_005, 0, 295, 0.01), "0.15", 10},
        {"scaled from 0.05 held", Field(NUMTYPE_SCALED_005, 0, 295, 0.01), "9", 295},
        {"percent", Field(NUMTYPE_PERCENT, 0, 100, 1), "30%", 30},
        {"hundredths", Field(NUMTYPE_HUNDREDTHS, 0, 500), "1.23", 123},
        {"hundredths held", Field(NUMTYPE_HUNDREDTHS, 0, 500), "7", 500},
        {"tenths", Field(NUMTYPE_TENTHS, 0, 100), "5.5", 55},
        {"capped", Field(NUMTYPE_CAPPED_INT, 0, 10), "7.9", 7},
        {"doubled", Field(NUMTYPE_DOUBLED_INT, 0, 10), "8", 4},
        {"doubled held", Field(NUMTYPE_DOUBLED_INT, 0, 10), "30", 10},
        {"long delay", Field(NUMTYPE_LONG_DELAY, 0, 400000), "2.1", 100},
        {"long delay negative", Field(NUMTYPE_LONG_DELAY, 5, 400000), "-3", 5},
        {"long delay beyond", Field(NUMTYPE_LONG_DELAY, 0, 400000), "9000", 400000},
        {"long delay cm", Field(NUMTYPE_LONG_DELAY_CM, 0, 400000), "72.744", 100},
        {"long delay feet", Field(NUMTYPE_LONG_DELAY_FEET, 0, 400000), "2.387", 100},
        {"low frequency", Field(NUMTYPE_LOW_FREQ, 20, 1000), "2000Hz", 1000},
        {"high frequency", Field(NUMTYPE_HIGH_FREQ, 5000, 20000), "100", 5000},
        {"volts OFF", Field(NUMTYPE_LEVEL_VPP, 0, 300, 0.1, 20), "OFF", 300},
        {"volts 2.2 is 0 dB", Field(NUMTYPE_LEVEL_VPP, 0, 300, 0.1, 20), "2.2", 200},
        {"volts 0 is as low as it goes", Field(NUMTYPE_LEVEL_VPP, 0, 300, 0.1, 20), "0", 0},
        {"temperature: no parse", Field(NUMTYPE_TEMPERATURE, 0, 150), "30", std::nullopt},
        {"balance: no parse", Field(NUMTYPE_BALANCE, 0, 200), "30", std::nullopt},
        {"ratio 1:1", Field(NUMTYPE_RATIO, 1, 191), "1", 1},
        {"ratio 2.0 is code 11", Field(NUMTYPE_RATIO, 1, 191), "2.0", 11},
        {"ratio 3", Field(NUMTYPE_RATIO, 1, 191), "3", 21},
        {"ratio as shown, 5.0:1", Field(NUMTYPE_RATIO, 1, 191), "5.0:1", 41},
        {"ratio to the nearest tenth", Field(NUMTYPE_RATIO, 1, 191), "1.46", 6},
        {"ratio 20.0:1 is the top", Field(NUMTYPE_RATIO, 1, 191), "20.0:1", 191},
        {"ratio above the top", Field(NUMTYPE_RATIO, 1, 191), "50", 191},
        {"ratio below 1:1", Field(NUMTYPE_RATIO, 1, 191), "0.5", 1},
        {"ratio no number", Field(NUMTYPE_RATIO, 1, 191), "abc", 1},
    };
    // OFF lands on a field's own position: 0 dB for gain, the bottom for level, the top for
    // limiter and Vpp. Frequency ignores OFF, and temperature and balance never parse. Ratios read
    // (x - 1) * 10 + 1 to the nearest code, so 1.46 is 5.6 and becomes 6, while text without a
    // number is held to code 1.
    for (const auto& c : cases) {
        const auto got = Leave(c.field, c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(*got, *c.value) << c.what;
        }
    }
}

// Text that is no number reads as 0, limited like any number.
TEST(NumParse, TextWithoutNumberReadsAsZero)
{
    // For each page field, text carrying no number must read exactly like "0" in both parses, and
    // "0" itself must produce a value.
    for (const NumField& f : {kDelayMs, kDelayCm, kDelayInch, kEqFreq, kEqQ, kEqGain, kLevel, kMasterMixer,
             kLimiter, kAttack, kRelease, kSourceLevel}) {
        ASSERT_TRUE(Leave(f, "0").has_value()) << f.type;
        for (const char* text : {"", "abc", "-", "inf", "nan", "dB"}) {
            EXPECT_EQ(Leave(f, text), Leave(f, "0")) << f.type << " '" << text << "'";
            EXPECT_EQ(ParseOnCommit(f, text), ParseOnCommit(f, "0")) << f.type << " '" << text << "'";
        }
    }
    // That zero is then limited like any number: 0 Hz is held to the minimum 20. Q 0 lies beyond
    // the narrowest entry, so it gives 295, and gain 0 dB is code 200.
    EXPECT_EQ(Leave(kEqFreq, "abc"), 20);
    EXPECT_EQ(Leave(kEqQ, ""), 295);
    EXPECT_EQ(Leave(kEqGain, "abc"), 200);
}

// Leaving a field without an edit stores a value only for frequency types, still holding 25000Hz
// to 20000. OFF, and every other type, give no value.
TEST(NumParse, FocusLossWithoutEditStoresOnlyFrequencies)
{
    EXPECT_EQ(ParseOnFocusLoss(kEqFreq, "1000", false), 1000);
    EXPECT_EQ(ParseOnFocusLoss(kCrossover, "25000Hz", false), 20000);
    EXPECT_EQ(ParseOnFocusLoss(Field(NUMTYPE_LOW_FREQ, 20, 1000), "500Hz", false), 500);
    EXPECT_FALSE(ParseOnFocusLoss(kEqFreq, "OFF", false).has_value());
    for (const NumField& f : {kDelayMs, kLevel, kEqGain, kAttack, kEqQ, kRelease})
        EXPECT_FALSE(ParseOnFocusLoss(f, "1", false).has_value()) << f.type;
}

// The commit parse shares the focus-loss arithmetic, but most fields reject text beyond what they
// can show instead of holding it.
TEST(NumParse, CommitExamples)
{
    struct Case {
        const char* what;
        NumField field;
        const char* text;
        std::optional<int> value;
    };
    // Millisecond commits accept up to the shown maximum 5.396 and reject 5.4 and negatives. Cm
    // and inch accept text that rounds to the shown maximum, so 186.9 cm gives 259 but 187.1 gives
    // nothing. Release and the wide ms entry are still held to their top, and attack holds 203 to
    // 206 yet rejects 250. Vpp, balance and temperature never commit.
    const std::vector<Case> cases = {
        {"0.1 ms rounds half up", kDelayMs, "0.1", 5},
        {"5.3 ms", kDelayMs, "5.3", 254},
        {"5.2 ms", kDelayMs, "5.2", 250},
        {"5.021 ms, the text of code 241", kDelayMs, "5.021", 241},
        {"5.396 ms is the maximum", kDelayMs, "5.396", 259},
        {"5.4 ms is more than the field shows", kDelayMs, "5.4", std::nullopt},
        {"5 ms", kDelayMs, "5", 240},
        {"negative ms", kDelayMs, "-1", std::nullopt},
        {"wide entry 5.396 is the maximum", Field(NUMTYPE_DELAY_MS_WIDE, 0, 259), "5.396", 259},
        {"wide entry above the range", Field(NUMTYPE_DELAY_MS_WIDE, 0, 259), "30", 259},
        {"70 cm", kDelayCm, "70", 97},
        {"187 cm, the text of the maximum", kDelayCm, "187", 259},
        {"186.9 cm", kDelayCm, "186.9", 259},
        {"187.1 cm is more than the field shows", kDelayCm, "187.1", std::nullopt},
        {"186 cm", kDelayCm, "186", 258},
        {"14 inch", kDelayInch, "14", 49},
        {"74 inch, the text of the maximum", kDelayInch, "74", 259},
        {"75 inch is more than the field shows", kDelayInch, "75", std::nullopt},
        {"gain -20 held", kEqGain, "-20", 80},
        {"gain 5.55", kEqGain, "5.55", 255},
        {"gain OFF", kEqGain, "OFF", 200},
        {"level OFF", kLevel, "关闭", 0},
        {"level -59.7", kLevel, "-59.7", 3},
        {"limiter -29.8", kLimiter, "-29.8", 2},
        {"frequency in range", kEqFreq, "1000", 1000},
        {"frequency out of range", kEqFreq, "25000", std::nullopt},
        {"frequency OFF", kEqFreq, "OFF", std::nullopt},
        {"attack 0.6", kAttack, "0.6", 3},
        {"attack 0.95", kAttack, "0.95", std::nullopt},
        {"attack 200 ms", kAttack, "200", 206},
        {"attack above the range is held", kAttack, "203", 206},
        {"attack beyond max", kAttack, "250", std::nullopt},
        {"release held", kRelease, "9000", 5000},
        {"Q 28.85, just under entry 0", kEqQ, "28.85", 1},
        {"Q between entries", kEqQ, "1.41", 96},
        {"Q outside", kEqQ, "30", std::nullopt},
        {"source level -20", kSourceLevel, "-20", 20},
        {"source level below", kSourceLevel, "-50", std::nullopt},
        {"centred in span", Field(NUMTYPE_CENTRED, 0, 240, 0.1), "-1.5", 105},
        {"centred outside", Field(NUMTYPE_CENTRED, 0, 240, 0.1), "13", std::nullopt},
        {"scaled from 0.05", Field(NUMTYPE_SCALED_005, 0, 295, 0.01), "0.15", 10},
        {"scaled from 0.05 outside", Field(NUMTYPE_SCALED_005, 0, 295, 0.01), "4", std::nullopt},
        {"hundredths outside", Field(NUMTYPE_HUNDREDTHS, 0, 500), "7", std::nullopt},
        {"doubled", Field(NUMTYPE_DOUBLED_INT, 0, 10), "8", 4},
        {"doubled outside", Field(NUMTYPE_DOUBLED_INT, 0, 10), "30", std::nullopt},
        {"long delay", Field(NUMTYPE_LONG_DELAY, 0, 400000), "2.1", 100},
        {"long delay outside", Field(NUMTYPE_LONG_DELAY, 0, 400000), "9000", std::nullopt},
        {"volts: no commit", Field(NUMTYPE_LEVEL_VPP, 0, 300, 0.1, 20), "2.2", std::nullopt},
        {"ratio", Field(NUMTYPE_RATIO, 1, 191), "3", 21},
        {"ratio as shown", Field(NUMTYPE_RATIO, 1, 191), "2.5:1", 16},
        {"ratio 20.0:1", Field(NUMTYPE_RATIO, 1, 191), "20", 191},
        {"ratio above", Field(NUMTYPE_RATIO, 1, 191), "21", std::nullopt},
        {"ratio below", Field(NUMTYPE_RATIO, 1, 191), "0.9", std::nullopt},
        {"balance: no commit", Field(NUMTYPE_BALANCE, 0, 200), "3", std::nullopt},
        {"temperature: no commit", Field(NUMTYPE_TEMPERATURE, 0, 150), "3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = ParseOnCommit(c.field, c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(*got, *c.value) << c.what;
        }
    }
}

// With step 0 the step-based types have nothing to divide by, so both parses must give no value.
// Offset 10 makes step the only unusual setting.
TEST(NumParse, ZeroStepNeverDivides)
{
    for (int type : {NUMTYPE_CENTRED, NUMTYPE_SCALED_005, NUMTYPE_GAIN_DB, NUMTYPE_LEVEL_DB, NUMTYPE_PERCENT,
             NUMTYPE_SCALED_INT, NUMTYPE_LEVEL_VPP}) {
        const NumField f = Field(type, 0, 100, 0.0, 10);
        EXPECT_FALSE(Leave(f, "5").has_value()) << type;
        EXPECT_FALSE(ParseOnCommit(f, "5").has_value()) << type;
    }
}

// Extreme, negative-zero and fractional texts must never give a code outside [min, max] from
// either parse, although giving no value is allowed.
TEST(NumParse, ResultsStayInsideTheRange)
{
    const std::vector<NumField> fields = {kDelayMs, kDelayCm, kDelayInch, kEqFreq, kEqQ, kEqGain, kLevel,
        kMasterMixer, kNoiseGate, kLimiter, kCompressor, kAttack, kRelease, kSourceLevel,
        Field(NUMTYPE_LONG_DELAY, 0, 1000), Field(NUMTYPE_CENTRED, 0, 240, 0.1)};
    for (const auto& f : fields) {
        // ±99999999999999999999 exceeds int, so these texts also check that overflowing input ends
        // at a range limit.
        for (const char* text : {"-1e9", "-99999999999999999999", "99999999999999999999", "0", "-0", "5", "123.456"}) {
            for (const auto& got : {Leave(f, text), ParseOnCommit(f, text)}) {
                if (got) {
                    EXPECT_GE(*got, f.min) << f.type << " " << text;
                    EXPECT_LE(*got, f.max) << f.type << " " << text;
                }
            }
        }
    }
}

// Every value a page field can hold, shown and typed back, reads as itself:
// no step is lost to floating-point arithmetic.
TEST(NumParse, ShownValuesReadBackExactly)
{
    // One round trip: the field, whether focus loss must read every shown text back to its code,
    // and the span of codes whose text commit must accept. Commit must reject the texts of codes
    // outside that span. Q starts at code 10 because the first ten two-decimal texts read back to
    // a neighbour, as the next test checks.
    struct RoundTrip {
        NumField field;
        bool focusLoss; // the focus-loss parse reads the shown text back
        int commitFrom; // values whose shown text lies inside the commit span
        int commitTo;
    };
    // Delays have a test of their own below.
    const std::vector<RoundTrip> trips = {
        {kEqFreq, true, 20, 20000},
        {kCrossover, true, 20, 20000},
        // Q above 10 shows two decimals only (below).
        {Field(NUMTYPE_Q, 10, 295), true, 10, 295},
        {kEqGain, true, 80, 320},
        {kLevel, true, 0, 600},
        {kMasterMixer, true, 0, 66},
        {kMasterOutput, true, 0, 46},
        {kNoiseGate, true, 0, 100},
        {kLimiter, true, 0, 420},
        {kCompressor, true, 0, 360},
        {kAttack, true, 0, 206},
        {kRelease, true, 50, 5000},
        {kSourceLevel, true, 0, 40},
    };
    // Every code from min to max is formatted in both languages, so the OFF and 关闭 texts are read
    // back as well.
    for (const auto& trip : trips) {
        const NumField& f = trip.field;
        for (int v = f.min; v <= f.max; ++v) {
            for (bool chinese : {false, true}) {
                const std::string text = *FormatNumValue(f, v, chinese);
                if (trip.focusLoss) {
                    const auto left = Leave(f, text);
                    ASSERT_TRUE(left.has_value()) << f.type << " " << text;
                    EXPECT_EQ(*left, v) << "focus loss, type " << f.type << " text " << text;
                }
                const auto committed = ParseOnCommit(f, text);
                if (v >= trip.commitFrom && v <= trip.commitTo) {
                    ASSERT_TRUE(committed.has_value()) << f.type << " " << text;
                    EXPECT_EQ(*committed, v) << "commit, type " << f.type << " text " << text;
                } else {
                    EXPECT_FALSE(committed.has_value()) << f.type << " " << text;
                }
            }
        }
    }
}

// A Q above 10 is shown with two decimals; typed back, that text takes the
// narrowest bandwidth whose Q does not exceed it: its own entry when the
// text rounded up, the next one down when it rounded down.
TEST(NumParse, TwoDecimalQTextsTakeTheNarrowestEntryNotAbove)
{
    // Pairs each of the first ten Q codes' shown text with the index both parses must return. Code
    // 1's 24.04 reads as 2, while code 2's 20.61 reads as itself.
    const std::vector<std::pair<const char*, int>> expected{
        {"28.85", 1}, {"24.04", 2}, {"20.61", 2}, {"18.03", 4}, {"16.03", 4},
        {"14.42", 6}, {"13.11", 7}, {"12.02", 7}, {"11.09", 9}, {"10.30", 10}};
    // The shown text is asserted first, so a changed table fails on the format rather than on the
    // parse.
    for (int v = 0; v < 10; ++v) {
        const auto& [text, index] = expected[static_cast<std::size_t>(v)];
        ASSERT_EQ(*FormatNumValue(kEqQ, v, false), text) << v;
        EXPECT_EQ(Leave(kEqQ, text), index) << text;
        EXPECT_EQ(ParseOnCommit(kEqQ, text), index) << text;
    }
}

// Every text a delay field shows reads back, on leaving the field and when
// the spin commits it, without changing what the field shows. Milliseconds are finer than a code, so there the text reads back as
// the very code that produced it; centimetres and inches are coarser, so
// several codes share a text and reading it back picks one of them.
TEST(NumParse, EveryDelayTextReadsBackAsShown)
{
    for (const NumField& unit : {kDelayMs, Field(NUMTYPE_DELAY_MS_WIDE, 0, 259), kDelayCm, kDelayInch}) {
        // Only millisecond fields must return the very code. Cm and inch need only a code that
        // shows the same text.
        const bool exact = unit.type == NUMTYPE_DELAY_MS || unit.type == NUMTYPE_DELAY_MS_WIDE;
        for (int celsius : {-20, 0, 25, 40}) {
            NumField f = unit;
            // Temperature is stored as Celsius plus 50, the same offset the temperature type
            // displays: 75 shows 25C.
            f.temperature = celsius + 50;
            for (int code = f.min; code <= f.max; ++code) {
                const std::string shown = *FormatNumValue(f, code, false);
                const std::string where = "type " + std::to_string(f.type) + " code " + std::to_string(code) + " at "
                    + std::to_string(celsius) + " C, text " + shown;
                // Each read must exist, and formatting it again must reproduce the shown text,
                // whichever code it picked.
                const auto expectShown = [&](const std::optional<int>& read, const char* parse) {
                    ASSERT_TRUE(read.has_value()) << parse << ", " << where;
                    if (exact) {
                        EXPECT_EQ(*read, code) << parse << ", " << where;
                    }
                    EXPECT_EQ(*FormatNumValue(f, *read, false), shown) << parse << ", " << where;
                };
                expectShown(Leave(f, shown), "focus loss");
                expectShown(ParseOnCommit(f, shown), "commit");
            }
        }
    }
}

} // namespace
