/*
 * Converts a slider position to its thumb-centre pixel along one axis and back, and decides the
 * new position for presses, drags, keys and wheel notches, all without a window. The centre moves
 * from CentreFirst to CentreLast. PosToPixel maps positions linearly with 64-bit integer
 * arithmetic, and PixelToPos maps back in double with truncation. A press first gets its grab
 * offset from GrabOffset. ClickStep and DragPos then subtract that offset from the mouse pixel,
 * hold the result to the travel, and return nullopt when the thumb is already there. Every new
 * position is clamped to min..max.
 */
#include "controls/SliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

int TravelPixels(const SliderTrack& t)
{
    // Example: length 100, margins 1 and 1, thumb 10 gives travel 88, with centre pixels 6
    // (CentreFirst) to 94 (CentreLast).
    const int travel = t.length - t.marginStart - t.marginEnd - t.thumbLength;
    return travel > 0 ? travel : 0;
}

int CentreFirst(const SliderTrack& t)
{
    return t.marginStart + t.thumbLength / 2;
}

int CentreLast(const SliderTrack& t)
{
    const int last = t.length - t.marginEnd - t.thumbLength / 2;
    return last > CentreFirst(t) ? last : CentreFirst(t);
}

int LimitToTravel(const SliderTrack& t, int pixel)
{
    if (pixel < CentreFirst(t))
        return CentreFirst(t);
    if (pixel > CentreLast(t))
        return CentreLast(t);
    return pixel;
}

int PosToPixel(const SliderTrack& t, int p)
{
    const std::int64_t range = static_cast<std::int64_t>(t.max) - t.min;
    if (range <= 0)
        return CentreFirst(t);
    // 64-bit arithmetic keeps travel times offset from overflowing. In the example with range
    // 0..259, p = 130 gives 88 * 130 / 259 = 44, so pixel 50.
    const std::int64_t offset = static_cast<std::int64_t>(TravelPixels(t)) * (static_cast<std::int64_t>(p) - t.min) / range;
    return static_cast<int>(CentreFirst(t) + offset);
}

int PixelToPos(const SliderTrack& t, int pixel)
{
    const double range = static_cast<double>(t.max) - t.min;
    const int travel = TravelPixels(t);
    if (range <= 0.0 || travel <= 0)
        return t.min;
    // A pixel outside the travel can give a position outside min..max, so callers clamp. In the
    // example, pixel 50 gives 44 / 88 * 259 = 129.5, truncated to 129.
    const double pos = std::trunc(t.min + static_cast<double>(pixel - CentreFirst(t)) / travel * range);
    return static_cast<int>(pos);
}

int ClampPos(const SliderTrack& t, int p)
{
    if (p > t.max)
        p = t.max;
    if (p < t.min)
        p = t.min;
    return p;
}

int GrabOffset(const SliderTrack& t, int pos, int mouse)
{
    const int centre = PosToPixel(t, pos);
    const int distance = mouse - centre;
    // With thumb 10 and centre 50, a press at 53 keeps offset 3, while a press at 60 is more than
    // 5 away and gives 0.
    return std::abs(distance) <= t.thumbLength / 2 ? distance : 0;
}

std::optional<int> ClickStep(const SliderTrack& t, int pos, int mouse, int grabOffset)
{
    const int target = LimitToTravel(t, mouse - grabOffset);
    if (target == PosToPixel(t, pos))
        return std::nullopt;
    // Moves only one unit per press, whatever the distance. The sign comes from comparing the
    // position under the target with the current one.
    const int next = PixelToPos(t, target) < pos ? pos - 1 : pos + 1;
    return ClampPos(t, next);
}

std::optional<int> DragPos(const SliderTrack& t, int pos, int mouse, int grabOffset)
{
    const int target = LimitToTravel(t, mouse - grabOffset);
    if (target == PosToPixel(t, pos))
        return std::nullopt;
    return ClampPos(t, PixelToPos(t, target));
}

int KeyPos(const SliderTrack& t, int pos, SliderKey key, int page)
{
    // Computed in 64 bits so that pos plus or minus page cannot overflow before the clamp.
    std::int64_t next = pos;
    switch (key) {
    case SliderKey::PageUp: next = static_cast<std::int64_t>(pos) - page; break;
    case SliderKey::PageDown: next = static_cast<std::int64_t>(pos) + page; break;
    case SliderKey::End: next = t.max; break;
    case SliderKey::Home: next = t.min; break;
    case SliderKey::Increase: next = static_cast<std::int64_t>(pos) + 1; break;
    case SliderKey::Decrease: next = static_cast<std::int64_t>(pos) - 1; break;
    }
    if (next > t.max)
        next = t.max;
    if (next < t.min)
        next = t.min;
    return static_cast<int>(next);
}

int WheelPos(const SliderTrack& t, int pos, int notches)
{
    // Negative notches (toward the user) increase the position. The result is held to the int
    // range before ClampPos.
    const std::int64_t next = static_cast<std::int64_t>(pos) - notches;
    return ClampPos(t, static_cast<int>(std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX)));
}
