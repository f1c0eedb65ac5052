/*
 * Maps each system-page value to the output record's getter and setter. Both releases gain
 * kReleaseShownOffset on the way to the spin and lose it on the way back, so the two functions
 * undo each other for values that fit the stored types.
 */
#include "pages/system/SystemValues.h"

#include "model/KTV_OutData.h"

#include <cstdint>

using systempage::Value;

int SpinValueOf(const CKTV_OutData& out, Value value)
{
    switch (value) {
    case Value::LimThreshold: return out.GetLimThreshold();
    case Value::LimAttack: return out.GetLimAttack();
    case Value::LimRelease: return out.GetLimRelease() + kReleaseShownOffset;
    case Value::CompThreshold: return out.GetCompThreshold();
    case Value::CompRatio: return out.GetCompRatio();
    case Value::CompAttack: return out.GetCompAttack();
    case Value::CompRelease: return out.GetCompRelease() + kReleaseShownOffset;
    }
    // Reached only for a value outside the enum's cases.
    return 0;
}

void StoreSpinValue(CKTV_OutData& out, Value value, int spinValue)
{
    const auto raw = static_cast<std::int16_t>(spinValue);
    // Spin 60 for a release stores 10. The other values pass through unchanged, narrowed to 16
    // bits, or to 8 bits for the ratio.
    const auto released = static_cast<std::int16_t>(spinValue - kReleaseShownOffset);
    switch (value) {
    case Value::LimThreshold: out.SetLimThreshold(raw); break;
    case Value::LimAttack: out.SetLimAttack(raw); break;
    case Value::LimRelease: out.SetLimRelease(released); break;
    case Value::CompThreshold: out.SetCompThreshold(raw); break;
    case Value::CompRatio: out.SetCompRatio(static_cast<std::uint8_t>(spinValue)); break;
    case Value::CompAttack: out.SetCompAttack(raw); break;
    case Value::CompRelease: out.SetCompRelease(released); break;
    }
}
