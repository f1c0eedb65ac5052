#include "model/ValueText.h"

#include <charconv>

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
    text += static_cast<char>('0' + mag % 10);
    return text;
}
