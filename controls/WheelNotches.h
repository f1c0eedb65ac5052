#pragma once
// Wheel input in whole notches. A notch is 120 units of wheel delta; fine
// wheels and touchpads send fractions of it, which add up until a notch is
// complete, as Windows programs are expected to count them.
class WheelNotches {
public:
    static constexpr int kNotch = 120;

    // Adds one wheel delta and returns the notches it completes (positive:
    // turned away from the user); the remainder waits for the next delta.
    int Add(int delta);

private:
    int m_rest = 0;
};
