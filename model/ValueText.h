#pragma once
// Number texts of the records' parameter report, built without the C
// library's locale-dependent formatting, and the value texts the channel
// records (microphone, music, output) share.
#include <cstdint>
#include <string>

// "%d".
std::string DecimalText(std::int64_t value);
// "%0.1f" of value / 10. Every such text of the records is a whole number of
// tenths, so the text is exact and no rounding question arises.
std::string TenthsText(std::int64_t tenths);

namespace value_text {

// "Pol+" / "Pol-" (Chinese "正相" / "反相") in the language of the moment.
std::string Polarity(std::int64_t polarity);
// "On" / "OFF".
std::string Switch(std::int64_t enabled);
// Below 100 the raw delay counts tenths of a millisecond, from 100 on whole
// milliseconds starting at 10 ms: "0.5ms", "10.0ms", "60.0ms".
std::string DelayMs(std::int64_t raw);
// The further value: raw x 0.1 - 30.
std::string ExtraValue(std::int64_t raw);
// The gate threshold: "OFF" at 0, else raw - 120 dBu.
std::string GateThreshold(std::int64_t raw);
// "%d%%".
std::string Percent(std::int64_t value);

} // namespace value_text
