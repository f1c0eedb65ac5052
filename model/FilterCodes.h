#pragma once
// Codes of an EQ band or crossover filter as the device and the files carry
// them.

// Filter type.
inline constexpr int FILTER_PEAK = 0;
inline constexpr int FILTER_LOW_SHELF = 1;  // kept at or below 2000 Hz
inline constexpr int FILTER_HIGH_SHELF = 2; // kept at or above 2000 Hz
inline constexpr int FILTER_HIGH_PASS = 3;  // 20 Hz means off
inline constexpr int FILTER_LOW_PASS = 4;   // 20000 Hz means off

// Crossover family.
inline constexpr int FAMILY_LINKWITZ_RILEY = 0;
inline constexpr int FAMILY_BESSEL = 1;
inline constexpr int FAMILY_BUTTERWORTH = 2;

// Slope: code c is (c + 1) x 6 dB/oct for a crossover (0..7); a shelf knows
// 0 ("6dB") and 1 ("12dB"). SLOPE_OFF switches a crossover off.
inline constexpr int SLOPE_MAX_CROSSOVER = 7;
inline constexpr int SLOPE_OFF = 8;

// The shelf frequency limit.
inline constexpr int kShelfLimitHz = 2000;
// Crossover "off" frequencies.
inline constexpr int kHighPassOffHz = 20;
inline constexpr int kLowPassOffHz = 20000;
