#pragma once
// The crossover slot of a channel block: the high-pass and the low-pass of
// the channel's band list, each as its device frequency (u16), family and
// slope code. Music, microphone and effect records share this form.
//
// All of these hold g_csData while they read or change the filters.
#include <cstdint>
#include <span>

#include "model/Filter.h"
#include "model/ParamImage.h"

// Writes the slot; a missing filter leaves its half as it was.
void PackCrossoverSlot(const CFilter* highPass, const CFilter* lowPass, std::span<std::uint8_t, kSlotSize> slot);

// Loads both filters: frequency (read signed) as user and device frequency,
// family and slope without stamping, then one follower step, which clears
// the stamp. The bytes are stored as they come; the filters keep any table
// look-up in range themselves.
void UnpackCrossoverSlot(CFilter* highPass, CFilter* lowPass, std::span<const std::uint8_t, kSlotSize> slot);

// The crossover test of the change scan: steps each stamped filter once
// towards its frequency (a filter whose device frequency has arrived ends
// unstamped) and tells whether either was stamped.
bool TakeCrossoverChange(CFilter* highPass, CFilter* lowPass);
