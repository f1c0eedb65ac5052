#include "controls/WheelNotches.h"

int WheelNotches::Add(int delta)
{
    // In 64 bits, so no delta can overflow the sum.
    const long long sum = static_cast<long long>(m_rest) + delta;
    const long long notches = sum / kNotch;
    m_rest = static_cast<int>(sum - notches * kNotch);
    return static_cast<int>(notches);
}
