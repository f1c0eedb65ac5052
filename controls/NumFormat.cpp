/*
 * Turns a raw device value of a typed numeric field into the text the field shows. FormatNumValue
 * first passes the value through DisplayValue, then picks a rule by field type: delay types go to
 * FormatDelay, and most decimal output goes through FormatFixed. FormatFixed rounds by scaling to
 * an integer and writes the digits with to_chars, so the result never depends on locale. Distance
 * rules take a speed of sound from the stored temperature, which holds degrees plus 50. OffWord
 * and TranslateOffWord share the two OFF constants, so a shown OFF can be swapped when the
 * language changes.
 */
#include "controls/NumFormat.h"

#include "model/Tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view kOffEn = "OFF";
constexpr std::string_view kOffZh = "关闭";

// A delay field at its largest code shows the device's documented maximum,
// not 259/48 (5.3958).
constexpr double kDelayMaxMs = 5.396;
constexpr double kFeetPerMetre = 3.2808;

std::string Int(long long v)
{
    return std::to_string(v);
}

long long TruncInt(double q)
{
    // TruncTol pushes the value 1e-6 away from zero before truncating. A non-finite value becomes
    // 0, and the clamp keeps the cast to long long defined.
    q = TruncTol(q);
    // Held inside what a long long holds; the fields never come near it.
    constexpr double kLimit = 9.0e18;
    if (!std::isfinite(q))
        return 0;
    return static_cast<long long>(std::clamp(q, -kLimit, kLimit));
}

double SpeedOfSound(double base, int temperature)
{
    // At the default stored temperature 75 (25 C) with base 331, this gives 331 + 0.6 × 25 = 346
    // m/s.
    return base + 0.6 * (temperature - 50);
}

double DelayMs(const NumField& f, int v)
{
    // Every code below max is a count of samples at 48 per ms, so 240 gives 5.0 ms. Only the max
    // code shows the fixed maximum.
    return v == f.max ? kDelayMaxMs : v / 48.0;
}

// x = v x step - offset, the number every level type shows.
double Level(const NumField& f, int v)
{
    return v * f.step - f.offset;
}

std::string WithSuffix(std::string text, const NumField& f)
{
    return text + f.suffix;
}

std::optional<std::string> FormatDelay(const NumField& f, int v, bool chinese)
{
    const double ms = DelayMs(f, v);
    // A non-empty suffix only switches the unit word on. The word itself comes from the language,
    // not from the suffix text.
    const bool unit = !f.suffix.empty();
    switch (f.type) {
    case NUMTYPE_DELAY_MS:
    case NUMTYPE_DELAY_MS_WIDE:
        return FormatFixed(ms, 3) + (unit ? std::string(chinese ? "毫秒" : "MS") : std::string());
    case NUMTYPE_DELAY_CM: {
        // Metres per second divided by 1000 gives metres per ms, and × 100 gives cm. At
        // temperature 75 with v = 48: 346 / 1000 × 1 × 100 = 34.6, shown as "35".
        const double cm = SpeedOfSound(331.0, f.temperature) / 1000.0 * ms * 100.0;
        return FormatFixed(cm, 0) + (unit ? std::string(chinese ? "厘米" : "CM") : std::string());
    }
    case NUMTYPE_DELAY_INCH: {
        // The 331.4 base is used only at the max code. Every other inch code uses 331.0.
        const double c = v == f.max ? 331.4 : 331.0;
        const double inch = SpeedOfSound(c, f.temperature) / 1000.0 * ms * kFeetPerMetre * 12.0;
        return FormatFixed(inch, 0) + (unit ? std::string(chinese ? "英寸" : "INCH") : std::string());
    }
    default:
        return std::nullopt;
    }
}

std::string FormatScaledInt(const NumField& f, int v)
{
    double x = v * f.step;
    // With step 1, the source-level field at v = 100 shows 60. Other fields show v × step,
    // truncated with the tolerance.
    if (f.ctrlId == kSourceLevelCtrlId)
        x -= kSourceLevelShift;
    return Int(TruncInt(x));
}

std::string FormatLongDelay(int v)
{
    if (v == 0)
        return FormatFixed(0.0, 4);
    // Codes up to 9615 step by 0.0104 ms with four decimals, so 9615 shows 99.9960. Code 9616
    // shows 100.000. Higher codes step by 0.021 ms with three decimals, so 9626 shows 100.210.
    if (v <= 9615)
        return FormatFixed(v * 0.0104, 4);
    if (v == 9616)
        return FormatFixed(100.0, 3);
    return FormatFixed(100.0 + (v - 9616) * 0.021, 3);
}

} // namespace

std::string_view OffWord(bool chinese)
{
    return chinese ? kOffZh : kOffEn;
}

double TruncTol(double q)
{
    if (!std::isfinite(q))
        return q;
    return std::trunc(q + std::copysign(1e-6, q));
}

std::string FormatFixed(double x, int decimals)
{
    static constexpr std::array<double, 7> kScale = {1, 10, 100, 1000, 1e4, 1e5, 1e6};
    decimals = std::clamp(decimals, 0, 6);
    if (!std::isfinite(x))
        x = 0.0;
    // For x = 1.2345 with 3 decimals, round(1234.5) = 1235, written as "1235", then "1.235". For x
    // = 0.05, the digits "50" are padded to "0050" and become "0.050".
    double r = std::round(x * kScale[static_cast<std::size_t>(decimals)]);
    if (r == 0.0)
        r = 0.0; // no "-0.0"
    std::array<char, 400> buf{};
    // Fixed format with precision 0 writes only the integer digits of r. The point is inserted by
    // hand below.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), r, std::chars_format::fixed, 0);
    std::string digits(buf.data(), res.ptr);
    std::string sign;
    if (!digits.empty() && digits.front() == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    const auto d = static_cast<std::size_t>(decimals);
    if (d == 0)
        return sign + digits;
    // Leading zeros keep at least one digit before the point.
    if (digits.size() < d + 1)
        digits.insert(0, d + 1 - digits.size(), '0');
    digits.insert(digits.size() - d, 1, '.');
    return sign + digits;
}

int DisplayValue(const NumField& field, int v)
{
    // Only these two types are held to min..max. Every other type may show a value outside the
    // range.
    if (field.type == NUMTYPE_GATE_LEVEL || field.type == NUMTYPE_LEVEL_VPP) {
        if (v < field.min)
            return field.min;
        if (v > field.max)
            return field.max;
    }
    return v;
}

std::optional<std::string> FormatNumValue(const NumField& f, int value, bool chinese)
{
    const int v = DisplayValue(f, value);
    const std::string off(OffWord(chinese));
    switch (f.type) {
    case NUMTYPE_DELAY_MS:
    case NUMTYPE_DELAY_CM:
    case NUMTYPE_DELAY_INCH:
    case NUMTYPE_DELAY_MS_WIDE:
        return FormatDelay(f, v, chinese);
    case NUMTYPE_CENTRED:
        // f.max / 2 is integer division. With max 40, step 0.5 and v = 10: (10 − 20) × 0.5 = −5.0.
        return FormatFixed((v - f.max / 2) * f.step, 1);
    case NUMTYPE_FREQ:
        return Int(v);
    case NUMTYPE_ATTACK:
        // Codes 0..6 show 0.3..0.9 ms. Code 7 shows 1ms.
        if (v <= 6)
            return FormatFixed((v + 3) * 0.1, 1) + "ms";
        return Int(v - 6) + "ms";
    case NUMTYPE_INT_UNIT:
        return WithSuffix(Int(v), f);
    case NUMTYPE_SCALED_005:
        return FormatFixed(v * f.step + 0.05, 2);
    case NUMTYPE_FREQ_HZ:
        return Int(v) + "Hz";
    case NUMTYPE_FREQ_20K:
        return v == f.max ? std::string("20000Hz") : Int(v) + "Hz";
    case NUMTYPE_GAIN_DB:
        return FormatFixed(Level(f, v), 1);
    case NUMTYPE_Q: {
        // The index is clamped into the table. A Q above 10 gets two decimals, any other Q gets
        // three.
        const double q = g_qTable[static_cast<std::size_t>(std::clamp(v, 0, kQTableSize - 1))];
        return FormatFixed(q, q > 10.0 ? 2 : 3);
    }
    case NUMTYPE_TEMPERATURE: {
        // The value itself is the temperature here (degrees C + 50).
        const int c = v - 50;
        // At 25 C: 1.8 × 25 + 32.5 = 77.5, truncated to 77, so the text is "25C(77F)".
        return Int(c) + "C(" + Int(TruncInt(1.8 * c + 32.5)) + "F)";
    }
    case NUMTYPE_PERCENT:
        return WithSuffix(FormatScaledInt(f, v) + "%", f);
    case NUMTYPE_HUNDREDTHS:
        return WithSuffix(FormatFixed(v * 0.01, 2), f);
    case NUMTYPE_CAPPED_INT:
        return WithSuffix(Int(std::min(v, f.max)), f);
    case NUMTYPE_LONG_DELAY:
        return FormatLongDelay(v);
    case NUMTYPE_LONG_DELAY_CM:
        // Each code is 0.021 ms at a speed of sound built on a 331.4 base.
        return FormatFixed(SpeedOfSound(331.4, f.temperature) / 1000.0 * (v * 0.021) * 100.0, 3);
    case NUMTYPE_LONG_DELAY_FEET:
        return FormatFixed(SpeedOfSound(331.4, f.temperature) / 1000.0 * (v * 0.021) * kFeetPerMetre, 3);
    case NUMTYPE_SCALED_INT:
    case NUMTYPE_SCALED_INT_2:
        return WithSuffix(FormatScaledInt(f, v), f);
    case NUMTYPE_TENTHS:
        return WithSuffix(FormatFixed(v * 0.1, 1), f);
    case NUMTYPE_DOUBLED_INT:
        return WithSuffix(Int(2LL * std::min(v, f.max)), f);
    case NUMTYPE_LEVEL_DB:
        if (v == 0)
            return off;
        // A dBu suffix gives whole numbers. Any other suffix gives one decimal with "dB".
        if (f.suffix == "dBu")
            return FormatFixed(Level(f, v), 0) + "dBu";
        return FormatFixed(Level(f, v), 1) + "dB";
    case NUMTYPE_LEVEL_DBU:
        return FormatFixed(Level(f, v), 1) + "dBu";
    case NUMTYPE_MASTER_LEVEL:
        if (v == f.min)
            return off;
        return FormatFixed(Level(f, v), 0) + "dB";
    case NUMTYPE_GATE_LEVEL:
        // An empty suffix shows dBu. Any suffix shows dB.
        return FormatFixed(Level(f, v), 0) + (f.suffix.empty() ? "dBu" : "dB");
    case NUMTYPE_LOW_FREQ:
        if (v == f.min)
            return std::string("20Hz");
        if (v == f.max)
            return std::string("1000Hz");
        return Int(v) + "Hz";
    case NUMTYPE_HIGH_FREQ:
        if (v == f.min)
            return std::string("5000Hz");
        if (v == f.max)
            return std::string("20000Hz");
        return Int(v) + "Hz";
    case NUMTYPE_LEVEL_DBU_OFF_TOP:
        if (v == f.max)
            return off;
        return FormatFixed(Level(f, v), 1) + "dBu";
    case NUMTYPE_BALANCE:
        // Both languages show "OFF" in the centre.
        if (v <= 99)
            return "R_" + Int(100LL - v) + "%";
        if (v == 100)
            return std::string(kOffEn);
        if (v <= f.max)
            return "L_" + Int(v - 100LL) + "%";
        return std::string();
    case NUMTYPE_LEVEL_VPP:
        if (v == f.max)
            return off;
        // A level of 0 dB is 2.2 V. A level of −6 dB gives 10^−0.3 × 2.2 ≈ 1.103 Vpp.
        return FormatFixed(std::pow(10.0, Level(f, v) / 20.0) * 2.2, 3) + "Vpp";
    case NUMTYPE_RATIO:
        if (v == 1)
            return std::string("1:1");
        // Code v shows (v + 9) tenths, so 16 gives 25 tenths, "2.5:1".
        return Int((v + 9LL) / 10) + "." + Int((v + 9LL) % 10) + ":1";
    default:
        return std::nullopt;
    }
}

std::string TranslateOffWord(std::string_view text, bool chinese)
{
    // Only an exact match is swapped. Surrounding blanks or another letter case leave the text as
    // it is.
    if (chinese && text == kOffEn)
        return std::string(kOffZh);
    if (!chinese && text == kOffZh)
        return std::string(kOffEn);
    return std::string(text);
}
