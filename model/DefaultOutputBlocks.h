#pragma once
// The factory output blocks: what the eight output blocks of the live image
// become when locked data is discarded or all data is reset.
#include <array>
#include <cstdint>

#include "model/ParamImage.h"

using OutputBlockBytes = std::array<std::uint8_t, kOutputBlockSize>;
extern const std::array<OutputBlockBytes, kOutputCount> g_defaultOutputBlocks;
