#pragma once
// Builds the field description of a numeric edit for the format and parse tests.
#include "controls/NumFormat.h"

#include <string>
#include <utility>

namespace testsupport {

inline NumField Field(int type, int min, int max, double step = 0.0, double offset = 0.0, std::string suffix = {},
    int ctrlId = 0)
{
    NumField f;
    f.type = type;
    f.min = min;
    f.max = max;
    f.step = step;
    f.offset = offset;
    f.suffix = std::move(suffix);
    f.ctrlId = ctrlId;
    return f;
}

} // namespace testsupport
