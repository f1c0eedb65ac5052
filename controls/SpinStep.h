#pragma once
// Stepping rules of the numeric spin and of the delay fields' step bar,
// without a window: the ratio rule, the frequency-table snap, the delay unit
// step, the held-press reporting and the step bar's three zones.
#include <optional>

// Stepping kinds of CNumSpin (the buddy edit's value type at SetRange).
inline constexpr int SPINKIND_DELAY = 2;
inline constexpr int SPINKIND_RATIO = 40;
bool IsFrequencyKind(int kind); // 4, 8 and 9

// Compressor ratio codes step by one up to 10 (1.0:1 .. 1.9:1), then by
// five (whole and half ratios): up from 10 gives 11, from 11 gives 16; down
// from 11 gives 6, from 10 gives 9. delta 0 keeps a.
int RatioStep(int a, int delta);

// v held to lo..hi (lo wins when the range is upside down).
int ClampToRange(int v, int lo, int hi);

// The new position of one step from start value a, clamped.
int SpinTarget(int kind, int a, int delta, int min, int max);

// The frequency-table snap after a step: the position moved away from the
// buddy's value lands on the next (up) or previous (down) point of the
// frequency table, in whole Hz, inside min..max. nullopt when the step was
// clamped away (position equals the buddy's value).
std::optional<int> SnapToFrequencyTable(int position, int buddyValue, int min, int max);

// The delay spin's unit step from start code a by delta, by the buddy's
// type: ms uses `position` as it is; cm and inch step to the next code
// whose shown distance changes. nullopt for other buddy types (the buddy's
// value is left alone). The result lies in min..max.
std::optional<int> DelayUnitStep(int buddyType, int a, int delta, int position, int min, int max);

// While an arrow is held the page hears of changes at most once per report
// tick (400 ms) and once on release.
class HeldPressReporter {
public:
    void Press() { m_bPressed = true; }
    bool IsPressed() const { return m_bPressed; }
    void MarkChanged() { m_bChanged = true; }
    // A report tick: true when the page is to be told (the mark is cleared).
    bool Tick();
    // The release: true when a change is still untold (the mark is cleared).
    bool Release();

private:
    bool m_bPressed = false;
    bool m_bChanged = false;
};

// The step bar of a delay field: a left (down), a middle and a right (up)
// zone; d = width / 5.5, truncated to whole pixels. Zones are half-open
// [left, right).
enum class StepZone { None = 0, Left = 1, Middle = 2, Right = 3 };

struct StepBarZones {
    int leftEnd = 0;    // left zone: [0, leftEnd)
    int rightStart = 0; // middle: [leftEnd, rightStart); right: [rightStart, width)
    int width = 0;
    int height = 0;
};

StepBarZones MakeStepBarZones(int width, int height);

// The zone under a point (middle tested first, then left, then right);
// None outside the bar.
StepZone ZoneAt(const StepBarZones& zones, int x, int y);

// The step a zone asks for: -1 left, +1 right, 0 otherwise; nothing while
// the bar is inactive (its edit has no focus).
int ZoneStep(StepZone zone, bool active);
