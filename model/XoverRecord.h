#pragma once
// One output's crossover in the byte layout of its SLOT_XOVER slot: the
// output map file and the view's channel copy keep the crossovers of all
// outputs in this form.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/ParamImage.h"

using XoverRecord = std::array<std::uint8_t, kSlotSize>;

inline constexpr std::size_t XOVER_HP_FREQ = 0;   // u16 high-pass device frequency, Hz
inline constexpr std::size_t XOVER_HP_FAMILY = 2; // u8 family code
inline constexpr std::size_t XOVER_HP_SLOPE = 3;  // u8 slope code
inline constexpr std::size_t XOVER_LP_FREQ = 4;   // u16 low-pass device frequency, Hz
inline constexpr std::size_t XOVER_LP_FAMILY = 6;
inline constexpr std::size_t XOVER_LP_SLOPE = 7;
