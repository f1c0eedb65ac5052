/*
 * Converts dialog units to pixels with a MulDiv done in 64 bits. Each edge of a rectangle is
 * converted on its own, and the size is the difference of the edges.
 */
#include "platform/DialogUnits.h"

#include <cstdint>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t divisor = denominator;
    if (divisor < 0) {
        divisor = -divisor;
        product = -product;
    }
    // Half away from zero: round the magnitude, keep the sign.
    const std::int64_t rounded =
        product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
    return static_cast<int>(rounded);
}

int DluToPixelsX(const DialogUnitScale& scale, int units)
{
    return MulDiv(units, scale.xNum, scale.xDen);
}

int DluToPixelsY(const DialogUnitScale& scale, int units)
{
    return MulDiv(units, scale.yNum, scale.yDen);
}

QRect DluRect(const DialogUnitScale& scale, int x, int y, int cx, int cy)
{
    const int left = DluToPixelsX(scale, x);
    const int top = DluToPixelsY(scale, y);
    // With kArial7 (5/4 across), x=1 and cx=1 give left 1 (from 1.25) and right 3 (from 2.5), so
    // the width is 2. Converting cx alone would give 1.
    const int right = DluToPixelsX(scale, x + cx);
    const int bottom = DluToPixelsY(scale, y + cy);
    return {left, top, right - left, bottom - top};
}

QSize DluSize(const DialogUnitScale& scale, int cx, int cy)
{
    return {DluToPixelsX(scale, cx), DluToPixelsY(scale, cy)};
}
