#pragma once
// The write commands the simulated device has received, in order (status
// polls and reads left out).
#include "link/KTVFrame.h"
#include "sim/SimDevice.h"

#include <vector>

inline std::vector<SimFrame> ReceivedWrites(const SimDevice& device)
{
    std::vector<SimFrame> writes;
    for (const SimFrame& f : device.ReceivedFrames())
        if (f.cmd == CMD_WRITE)
            writes.push_back(f);
    return writes;
}
