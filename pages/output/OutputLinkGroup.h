#pragma once
// The outputs that take the current output's edits: those whose link-group
// id equals its own, visited in index order.
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"

namespace outputpage {

// apply(index, record) for every output of `output`'s group, itself included.
template <class Apply>
void ForEachOutputOfGroup(int output, Apply apply)
{
    if (output < 0 || output >= static_cast<int>(kOutputCount))
        return;
    const int group = g_linkGroup[static_cast<std::size_t>(output)];
    for (std::size_t o = 0; o < kOutputCount; ++o) {
        if (g_linkGroup[o] == group && g_outputRecords[o] != nullptr)
            apply(static_cast<int>(o), *g_outputRecords[o]);
    }
}

// apply(record) for the other outputs of `output`'s group.
template <class Apply>
void ForEachOtherLinkedOutput(int output, Apply apply)
{
    ForEachOutputOfGroup(output, [&](int o, CKTV_OutData& record) {
        if (o != output)
            apply(record);
    });
}

} // namespace outputpage
