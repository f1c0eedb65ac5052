#pragma once
// Number texts of the records' parameter report, built without the C
// library's locale-dependent formatting.
#include <cstdint>
#include <string>

// "%d".
std::string DecimalText(std::int64_t value);
// "%0.1f" of value / 10. Every such text of the records is a whole number of
// tenths, so the text is exact and no rounding question arises.
std::string TenthsText(std::int64_t tenths);
