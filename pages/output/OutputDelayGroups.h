#pragma once
// The delay-link groups of the car diagram by role, and the pairs the six
// delay panels drive.
#include "model/SpeakerGroups.h"

#include <array>

namespace outputpage {

enum DelayLinkGroup : int {
    kDelayGroupCentre,
    kDelayGroupFrontLeft,
    kDelayGroupFrontRight,
    kDelayGroupRearLeft,
    kDelayGroupRearRight,
    kDelayGroupSubwoofer,
    kDelayLinkGroups,
};

// The group of a role, -1 for none. Each group's last role is its full-range
// (or single) speaker: it belongs to the group's button but forms no link of
// steps, so `withFullRange` false leaves it out.
int DelayGroupOfRole(int role, bool withFullRange);
SpeakerGroup& SpeakerGroupOf(int group);

// Panel p (1..6) drives the delay pair kPanelPairs[p - 1].
inline constexpr std::array<int, 6> kPanelPairs{1, 9, 7, 4, 11, 14};

} // namespace outputpage
