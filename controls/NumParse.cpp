#include "controls/NumParse.h"

#include "model/Tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double kDelayMaxMs = 5.396;
constexpr double kSamplesPerMs = 48.0;
constexpr double kFeetPerMetre = 3.2808;
constexpr double kLongDelayStepMs = 0.021;
constexpr double kLongDelayMaxMs = 8400.0;
constexpr double kVppAtZeroDb = 2.2;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The raw value for a computed quantity: truncated (with the tolerance),
// limited to the field's range before it becomes an int.
std::optional<int> ToRaw(double q, const NumField& f)
{
    if (!std::isfinite(q))
        return std::nullopt;
    const double lo = std::min(f.min, f.max);
    const double hi = std::max(f.min, f.max);
    return static_cast<int>(std::clamp(TruncTol(q), lo, hi));
}

std::optional<int> Min(const NumField& f)
{
    return std::min(f.min, f.max);
}

std::optional<int> Max(const NumField& f)
{
    return std::max(f.min, f.max);
}

// The delay code nearest to a time in ms. A tie goes to the higher code, as
// the field's display rounds halves away from zero, so every text the field
// shows reads back as the code that produced it.
std::optional<int> NearestDelayCode(double ms, const NumField& f)
{
    return ToRaw(ms * kSamplesPerMs + 0.5, f);
}

// A distance as a delay field shows it: in whole units, halves away from
// zero. The commit takes every number up to the largest shown distance, so
// the text the field shows at its maximum commits too.
double ShownDistance(double distance)
{
    return std::round(distance);
}

bool InSpan(double x, double lo, double hi)
{
    return x >= lo && x <= hi;
}

double C0(const NumField& f)
{
    return 331.0 + 0.6 * (f.temperature - 50);
}

double C4(const NumField& f)
{
    return 331.4 + 0.6 * (f.temperature - 50);
}

bool UsableStep(double step)
{
    return std::isfinite(step) && step != 0.0;
}

// The number a typed text stands for: its leading number, or 0 when it
// does not start with one (letters, an empty field), so that such a text is
// limited like any number and the field then shows what it took.
// A compressor ratio shows code v as (v + 9) / 10 to one decimal ("1:1"
// for code 1): a typed ratio x:1 is the code of its nearest tenth.
double RatioCode(double ratio)
{
    return std::floor(ratio * 10.0 + 0.5) - 9.0;
}

double ShownRatio(int code)
{
    return (code + 9) / 10.0;
}

double TypedNumber(std::string_view text)
{
    return ParseLeadingNumber(text).value_or(0.0);
}

// The number a level type reads: its OFF number for an OFF word, else the
// typed number.
double LevelNumber(const NumField& f, std::string_view text)
{
    if (IsOffWord(text)) {
        switch (f.type) {
        case NUMTYPE_LEVEL_DB: return -120.0;
        case NUMTYPE_LEVEL_DBU: return 20.0;
        case NUMTYPE_LEVEL_DBU_OFF_TOP: return 12.0;
        case NUMTYPE_MASTER_LEVEL: return -60.0;
        case NUMTYPE_LEVEL_VPP: return 12.0;
        default: return 0.0; // gain and gate
        }
    }
    const double x = TypedNumber(text);
    if (f.type != NUMTYPE_LEVEL_VPP)
        return x;
    // Volts peak to peak to dB; 0 V (or less) is as low as the field goes.
    if (x <= 0.0)
        return f.min * f.step - f.offset;
    return 20.0 * std::log10(x / kVppAtZeroDb);
}

// Levels: limited to the field's dB span, then back to the raw code. The
// same for both parses.
std::optional<int> ParseLevel(const NumField& f, std::string_view text)
{
    if (!UsableStep(f.step))
        return std::nullopt;
    const double a = f.min * f.step - f.offset;
    const double b = f.max * f.step - f.offset;
    const double limited = std::clamp(LevelNumber(f, text), std::min(a, b), std::max(a, b));
    return ToRaw((limited + f.offset) * 10.0 / (f.step * 10.0), f);
}

bool IsLevelType(int type)
{
    switch (type) {
    case NUMTYPE_GAIN_DB:
    case NUMTYPE_LEVEL_DB:
    case NUMTYPE_LEVEL_DBU:
    case NUMTYPE_MASTER_LEVEL:
    case NUMTYPE_GATE_LEVEL:
    case NUMTYPE_LEVEL_DBU_OFF_TOP:
        return true;
    default:
        return false;
    }
}

// Types 13, 20 and 27: the source-level field shows its value 40 lower, so
// the typed number is moved back up before it is read.
double ScaledIntNumber(const NumField& f, double x)
{
    return f.ctrlId == kSourceLevelCtrlId ? x + kSourceLevelShift : x;
}

double FactorOf(int type)
{
    return type == NUMTYPE_HUNDREDTHS ? 0.01 : 0.1;
}

// x / f computed as x x 100 or x x 10, as the device's fields count.
double ByFactor(int type, double x)
{
    return type == NUMTYPE_HUNDREDTHS ? x * 100.0 : x * 10.0;
}

double QMax()
{
    return g_qTable.front();
}

double QMin()
{
    return g_qTable.back();
}

} // namespace

std::optional<double> ParseLeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A digit, or a point followed by a digit, must come first: this keeps
    // "inf", "nan" and signs alone out.
    const bool starts = i < text.size()
        && (IsDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1])));
    if (!starts)
        return std::nullopt;
    double x = 0.0;
    const char* first = text.data() + i;
    const auto res = std::from_chars(first, text.data() + text.size(), x, std::chars_format::fixed);
    if (res.ec != std::errc() || !std::isfinite(x))
        return std::nullopt;
    return negative ? -x : x;
}

bool IsOffWord(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text == OffWord(true))
        return true;
    const std::string_view en = OffWord(false);
    if (text.size() != en.size())
        return false;
    for (std::size_t i = 0; i < en.size(); ++i) {
        if (AsciiUpper(text[i]) != en[i])
            return false;
    }
    return true;
}

bool HasFocusLossParse(int type)
{
    if (type == NUMTYPE_TEMPERATURE || type == NUMTYPE_BALANCE)
        return false;
    return (type >= NUMTYPE_DELAY_MS && type <= NUMTYPE_LEVEL_VPP) || type == NUMTYPE_RATIO;
}

bool StoresWithoutEdit(int type)
{
    switch (type) {
    case NUMTYPE_FREQ:
    case NUMTYPE_FREQ_HZ:
    case NUMTYPE_FREQ_20K:
    case NUMTYPE_LOW_FREQ:
    case NUMTYPE_HIGH_FREQ:
        return true;
    default:
        return false;
    }
}

std::optional<int> ParseOnFocusLoss(const NumField& f, std::string_view text, bool dirty)
{
    if (!HasFocusLossParse(f.type))
        return std::nullopt;
    if (!dirty && !StoresWithoutEdit(f.type))
        return std::nullopt;
    if (IsLevelType(f.type) || f.type == NUMTYPE_LEVEL_VPP)
        return ParseLevel(f, text);
    if (StoresWithoutEdit(f.type) && IsOffWord(text))
        return std::nullopt; // a frequency field ignores the OFF word
    double x = TypedNumber(text);

    switch (f.type) {
    case NUMTYPE_DELAY_MS:
    case NUMTYPE_DELAY_MS_WIDE: {
        const double limit = f.type == NUMTYPE_DELAY_MS ? kDelayMaxMs : 60.0;
        if (x < 0.0)
            return Min(f);
        if (x > limit || x >= kDelayMaxMs)
            return Max(f);
        return NearestDelayCode(x, f);
    }
    case NUMTYPE_DELAY_CM: {
        const double c0 = C0(f);
        const double d = std::clamp(x / 100.0, 0.0, c0 / 1000.0 * kDelayMaxMs);
        return NearestDelayCode(d * 1000.0 / c0, f);
    }
    case NUMTYPE_DELAY_INCH: {
        const double c4 = C4(f);
        x = std::clamp(x, 0.0, c4 / 1000.0 * kDelayMaxMs * kInchesPerMetre);
        return NearestDelayCode((x / kInchesPerMetre) * 1000.0 / c4, f);
    }
    case NUMTYPE_CENTRED: {
        if (!UsableStep(f.step))
            return std::nullopt;
        const int h = f.max / 2;
        const double hs = h * f.step;
        if (x > hs)
            x = hs;
        else if (x < -hs)
            x = (f.min - h) * f.step;
        return ToRaw(h + x / f.step, f);
    }
    case NUMTYPE_FREQ:
    case NUMTYPE_FREQ_HZ:
    case NUMTYPE_FREQ_20K:
    case NUMTYPE_INT_UNIT:
    case NUMTYPE_LOW_FREQ:
    case NUMTYPE_HIGH_FREQ:
        return ToRaw(std::trunc(x), f);
    case NUMTYPE_ATTACK: {
        if (x < 0.3)
            x = 0.3;
        if (x + 6.0 > f.max)
            x = f.max - 6.0;
        if (x >= 0.3 && x <= 0.9)
            return ToRaw((x - 0.3) / 0.1, f);
        if (x >= 1.0 && x <= f.max)
            return ToRaw(std::trunc(x) + 6.0, f);
        return std::nullopt; // between 0.9 and 1 ms: no such setting
    }
    case NUMTYPE_SCALED_005:
        if (!UsableStep(f.step))
            return std::nullopt;
        x = std::clamp(x, 0.05, 3.0);
        return ToRaw((x - 0.05 + 0.0000011) * (1.0 / f.step * 10.0) / 10.0, f);
    case NUMTYPE_Q:
        return ToRaw(QToBandwidthIndex(std::clamp(x, QMin(), QMax())), f);
    case NUMTYPE_PERCENT:
    case NUMTYPE_SCALED_INT:
    case NUMTYPE_SCALED_INT_2: {
        if (!UsableStep(f.step))
            return std::nullopt;
        const double a = f.min * f.step;
        const double b = f.max * f.step;
        x = std::clamp(ScaledIntNumber(f, x), std::min(a, b), std::max(a, b));
        return ToRaw(x / f.step, f);
    }
    case NUMTYPE_HUNDREDTHS:
    case NUMTYPE_TENTHS: {
        const double k = FactorOf(f.type);
        x = std::clamp(x, std::min(f.min, f.max) * k, std::max(f.min, f.max) * k);
        return ToRaw(ByFactor(f.type, x), f);
    }
    case NUMTYPE_CAPPED_INT:
    case NUMTYPE_DOUBLED_INT:
        if (f.type == NUMTYPE_DOUBLED_INT)
            x /= 2.0;
        return ToRaw(x, f);
    case NUMTYPE_LONG_DELAY:
        if (x < 0.0)
            return Min(f);
        if (x > kLongDelayMaxMs)
            return Max(f);
        return ToRaw(x / kLongDelayStepMs + 0.5, f);
    case NUMTYPE_LONG_DELAY_CM: {
        const double c4 = C4(f);
        const double d = std::clamp(x / 100.0, 0.0, c4 / 1000.0 * kLongDelayMaxMs);
        return ToRaw(d * 1000.0 / c4 / kLongDelayStepMs + 0.5, f);
    }
    case NUMTYPE_LONG_DELAY_FEET: {
        const double c4 = C4(f);
        x = std::clamp(x, 0.0, c4 / 1000.0 * kLongDelayMaxMs * kFeetPerMetre);
        return ToRaw((x / kFeetPerMetre) * 1000.0 / c4 / kLongDelayStepMs + 0.5, f);
    }
    case NUMTYPE_RATIO:
        return ToRaw(RatioCode(x), f);
    default:
        return std::nullopt;
    }
}

std::optional<int> ParseOnCommit(const NumField& f, std::string_view text)
{
    if (IsLevelType(f.type))
        return ParseLevel(f, text);
    double x = TypedNumber(text);

    switch (f.type) {
    case NUMTYPE_DELAY_MS:
    case NUMTYPE_DELAY_MS_WIDE: {
        const double span = f.type == NUMTYPE_DELAY_MS ? kDelayMaxMs : 60.0;
        if (!InSpan(x, 0.0, span))
            return std::nullopt;
        if (x >= kDelayMaxMs)
            return Max(f);
        return NearestDelayCode(x, f);
    }
    case NUMTYPE_DELAY_CM: {
        const double c0 = C0(f);
        if (!InSpan(x, 0.0, ShownDistance(c0 / 1000.0 * kDelayMaxMs * 100.0)))
            return std::nullopt;
        const double ms = (x / 100.0) * 1000.0 / c0;
        if (ms >= kDelayMaxMs)
            return Max(f);
        return NearestDelayCode(ms, f);
    }
    case NUMTYPE_DELAY_INCH: {
        const double c4 = C4(f);
        if (!InSpan(x, 0.0, ShownDistance(c4 / 1000.0 * kDelayMaxMs * kInchesPerMetre)))
            return std::nullopt;
        const double ms = (x / kInchesPerMetre) * 1000.0 / c4;
        if (ms >= kDelayMaxMs)
            return Max(f);
        return NearestDelayCode(ms, f);
    }
    case NUMTYPE_CENTRED: {
        if (!UsableStep(f.step))
            return std::nullopt;
        const int h = f.max / 2;
        const double hs = std::fabs(h * f.step);
        if (!InSpan(x, -hs, hs))
            return std::nullopt;
        return ToRaw(h + x / f.step, f);
    }
    case NUMTYPE_FREQ:
    case NUMTYPE_FREQ_HZ:
    case NUMTYPE_FREQ_20K:
    case NUMTYPE_LOW_FREQ:
    case NUMTYPE_HIGH_FREQ: {
        const double n = std::trunc(x);
        if (!InSpan(n, f.min, f.max))
            return std::nullopt;
        return ToRaw(n, f);
    }
    case NUMTYPE_ATTACK:
        if (x >= 0.3 && x <= 0.9)
            return ToRaw((x - 0.3) / 0.1, f);
        if (x >= 1.0 && x <= f.max)
            return ToRaw(std::trunc(x) + 6.0, f);
        return std::nullopt;
    case NUMTYPE_INT_UNIT:
        return ToRaw(std::trunc(x), f);
    case NUMTYPE_SCALED_005:
        if (!UsableStep(f.step) || !InSpan(x, 0.05, 3.0))
            return std::nullopt;
        return ToRaw((x - 0.05) * (1.0 / f.step * 10.0) / 10.0, f);
    case NUMTYPE_Q:
        if (!InSpan(x, QMin(), QMax()))
            return std::nullopt;
        return ToRaw(QToBandwidthIndex(x), f);
    case NUMTYPE_PERCENT:
    case NUMTYPE_SCALED_INT:
    case NUMTYPE_SCALED_INT_2: {
        if (!UsableStep(f.step))
            return std::nullopt;
        x = ScaledIntNumber(f, x);
        const double a = f.min * f.step;
        const double b = f.max * f.step;
        if (!InSpan(x, std::min(a, b), std::max(a, b)))
            return std::nullopt;
        return ToRaw(x / f.step, f);
    }
    case NUMTYPE_HUNDREDTHS:
    case NUMTYPE_TENTHS: {
        const double k = FactorOf(f.type);
        if (!InSpan(x, std::min(f.min, f.max) * k, std::max(f.min, f.max) * k))
            return std::nullopt;
        return ToRaw(ByFactor(f.type, x), f);
    }
    case NUMTYPE_CAPPED_INT:
    case NUMTYPE_DOUBLED_INT:
        if (f.type == NUMTYPE_DOUBLED_INT)
            x /= 2.0;
        if (!InSpan(x, f.min, f.max))
            return std::nullopt;
        return ToRaw(x, f);
    case NUMTYPE_LONG_DELAY:
        if (!InSpan(x, 0.0, kLongDelayMaxMs))
            return std::nullopt;
        return ToRaw(x / kLongDelayStepMs + 0.5, f);
    case NUMTYPE_LONG_DELAY_CM: {
        const double c4 = C4(f);
        const double d = x / 100.0;
        if (!InSpan(d, 0.0, c4 / 1000.0 * kLongDelayMaxMs))
            return std::nullopt;
        return ToRaw(d * 1000.0 / c4 / kLongDelayStepMs + 0.5, f);
    }
    case NUMTYPE_LONG_DELAY_FEET: {
        const double c4 = C4(f);
        if (!InSpan(x, 0.0, c4 / 1000.0 * kLongDelayMaxMs * kFeetPerMetre))
            return std::nullopt;
        return ToRaw((x / kFeetPerMetre) * 1000.0 / c4 / kLongDelayStepMs + 0.5, f);
    }
    case NUMTYPE_RATIO:
        if (!InSpan(x, ShownRatio(std::min(f.min, f.max)), ShownRatio(std::max(f.min, f.max))))
            return std::nullopt;
        return ToRaw(RatioCode(x), f);
    default:
        return std::nullopt; // 12, 31, 32: no commit parse
    }
}
