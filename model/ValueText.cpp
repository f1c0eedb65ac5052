/*
 * Builds number texts with std::to_chars, so they do not depend on the C library's locale.
 * DecimalText and TenthsText are the two formatters. The value_text functions shift raw parameter
 * values by fixed offsets and hand them to those formatters.
 */
#include "model/ValueText.h"

#include <charconv>

#include "model/Texts.h"

std::string DecimalText(std::int64_t value)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string TenthsText(std::int64_t tenths)
{
    // Magnitude as unsigned so the most negative value has no overflow.
    const std::uint64_t mag = tenths < 0 ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, mag / 10);
    std::string text = tenths < 0 ? "-" : "";
    text.append(buf, r.ptr);
    text += '.';
    // Exactly one decimal digit: -25 gives mag 25 and "-2.5"; -5 gives "-0.5", because the sign
    // comes from tenths rather than from the whole part.
    text += static_cast<char>('0' + mag % 10);
    return text;
}

namespace value_text {

namespace {

constexpr BilingualText kPolarityNormal{"Pol+", "正相"};
constexpr BilingualText kPolarityInverted{"Pol-", "反相"};
constexpr std::int64_t kDelayTenthsBelow = 100; // raw x 0.1 ms below this
constexpr std::int64_t kDelayWholeOffset = 90;  // raw - 100 + 10 ms from it on
constexpr std::int64_t kExtraZeroTenths = 300;  // raw x 0.1 - 30
constexpr std::int64_t kGateOffsetDbu = 120;    // threshold raw - 120 dBu

} // namespace

std::string Polarity(std::int64_t polarity)
{
    return std::string(Text(polarity == 0 ? kPolarityNormal : kPolarityInverted));
}

std::string Switch(std::int64_t enabled)
{
    return enabled != 0 ? "On" : "OFF";
}

std::string DelayMs(std::int64_t raw)
{
    // Traces: raw 5 gives "0.5ms"; raw 100 gives (100 - 90) * 10 = 100 tenths, "10.0ms"; raw 150
    // gives 600 tenths, "60.0ms".
    return TenthsText(raw < kDelayTenthsBelow ? raw : (raw - kDelayWholeOffset) * 10) + "ms";
}

std::string ExtraValue(std::int64_t raw)
{
    // Raw 350 gives 50 tenths, "5.0"; raw 0 gives "-30.0".
    return TenthsText(raw - kExtraZeroTenths);
}

std::string GateThreshold(std::int64_t raw)
{
    if (raw == 0)
        return "OFF";
    // Raw 100 gives (100 - 120) * 10 = -200 tenths, "-20.0dBu".
    return TenthsText((raw - kGateOffsetDbu) * 10) + "dBu";
}

std::string Percent(std::int64_t value)
{
    return DecimalText(value) + "%";
}

} // namespace value_text
