/*
 * Holds the window-free stepping rules of the numeric spin and the step bar. SpinTarget picks the
 * ratio rule or a plain add, then clamps. SnapToFrequencyTable moves to a neighbouring table
 * point, and DelayUnitStep dispatches on the buddy's type to the cm and inch step functions.
 * HeldPressReporter is a pair of flags that Tick and Release read and clear. The step bar
 * functions build its zones from a size, hit-test a point, and turn a zone into a step.
 */
#include "controls/SpinStep.h"

#include "controls/NumFormat.h"
#include "model/Tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

bool IsFrequencyKind(int kind)
{
    return kind == NUMTYPE_FREQ || kind == NUMTYPE_FREQ_HZ || kind == NUMTYPE_FREQ_20K;
}

int RatioStep(int a, int delta)
{
    // Only the sign of delta counts. Up from 0 gives 1, down from 0 gives -5, and the caller's
    // clamp then applies.
    if (delta >= 1)
        return a <= 10 ? a + 1 : a + 5;
    if (delta < 0)
        return (a >= 1 && a <= 10) ? a - 1 : a - 5;
    return a;
}

int ClampToRange(int v, int lo, int hi)
{
    if (v > hi)
        v = hi;
    if (v < lo)
        v = lo;
    return v;
}

int SpinTarget(int kind, int a, int delta, int min, int max)
{
    const std::int64_t next = kind == SPINKIND_RATIO
        ? RatioStep(a, delta)
        : static_cast<std::int64_t>(a) + delta;
    // a + delta is formed in 64 bits and held to the int range before the min..max clamp.
    const std::int64_t held = std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX);
    return ClampToRange(static_cast<int>(held), min, max);
}

std::optional<int> SnapToFrequencyTable(int position, int buddyValue, int min, int max)
{
    if (position == buddyValue)
        return std::nullopt;
    const int i = FreqToIndex(position);
    int point = 0;
    if (position > buddyValue)
        point = std::min(i + 1, kFreqTableSize - 1);
    else
        point = i == 1 ? 1 : std::max(i - 1, 0); // nothing below the first point
    // The table value is truncated to whole Hz before the clamp.
    const double hz = std::trunc(g_freqTable[point]);
    return ClampToRange(static_cast<int>(hz), min, max);
}

std::optional<int> DelayUnitStep(int buddyType, int a, int delta, int position, int min, int max)
{
    switch (buddyType) {
    case NUMTYPE_DELAY_MS:
        return ClampToRange(position, min, max);
    case NUMTYPE_DELAY_CM:
        // With delta 0 the given position is kept rather than stepping.
        return ClampToRange(delta == 0 ? position : NextDelayStepCm(a, delta), min, max);
    case NUMTYPE_DELAY_INCH:
        return ClampToRange(delta == 0 ? position : NextDelayStepInch(a, delta), min, max);
    default:
        return std::nullopt;
    }
}

bool HeldPressReporter::Tick()
{
    if (!m_bChanged)
        return false;
    m_bChanged = false;
    return true;
}

bool HeldPressReporter::Release()
{
    m_bPressed = false;
    // Returns whether a change was still marked, and clears the mark in the same step.
    return std::exchange(m_bChanged, false);
}

StepBarZones MakeStepBarZones(int width, int height)
{
    StepBarZones z;
    z.width = std::max(width, 0);
    z.height = std::max(height, 0);
    // Width 55 gives d 10, so the zones are [0,10), [10,45) and [45,55). Width 60 gives d 10.9, so
    // the right zone starts at 49.
    const double d = z.width / 5.5;
    z.leftEnd = static_cast<int>(d);
    z.rightStart = static_cast<int>(z.width - d);
    return z;
}

StepZone ZoneAt(const StepBarZones& z, int x, int y)
{
    // Also catches a bar of zero width or height, where every point is None.
    if (y < 0 || y >= z.height || x < 0 || x >= z.width)
        return StepZone::None;
    if (x >= z.leftEnd && x < z.rightStart)
        return StepZone::Middle;
    if (x < z.leftEnd)
        return StepZone::Left;
    return StepZone::Right;
}

int ZoneStep(StepZone zone, bool active)
{
    if (!active)
        return 0;
    if (zone == StepZone::Left)
        return -1;
    if (zone == StepZone::Right)
        return 1;
    return 0;
}
