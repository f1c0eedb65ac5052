#pragma once
// A delay spin held by the user, with its repeats driven by hand so that a
// test does not wait on timers: the arrow held (the press steps once, each
// repeat tick once more, then the release) and the field's step bar held on
// one side (one step per tick).
#include "controls/NumSpin.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace testsupport {

inline void HoldSpinArrow(CNumSpin& spin, bool up, int repeatTicks)
{
    const QPointF at(spin.width() / 2.0, up ? 1.0 : spin.height() - 1.0);
    const QPointF global(spin.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&spin, &press);
    for (int tick = 0; tick < repeatTicks; ++tick)
        spin.OnAutoRepeat();
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&spin, &release);
}

inline void HoldStepBar(CNumSpin& spin, int delta, int ticks)
{
    for (int tick = 0; tick < ticks; ++tick)
        spin.StepBy(delta);
}

// Upward holds of a delay already at the top of its range.
struct SpinHoldCase {
    const char* name;
    void (*hold)(CNumSpin&);
};

inline constexpr SpinHoldCase kUpwardHolds[] = {
    {"ArrowHeldFiveRepeats", [](CNumSpin& spin) { HoldSpinArrow(spin, true, 5); }},
    {"StepBarHeldSixTicks", [](CNumSpin& spin) { HoldStepBar(spin, 1, 6); }},
};

} // namespace testsupport
