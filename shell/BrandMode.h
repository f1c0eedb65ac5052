#pragma once
// What the brand-mode button and the version window share about switching
// the device's mode.
class QWidget;

inline constexpr int kModeSwitchingPromptMs = 700;

// While a mode write waits for the device's answer, shows the short
// "Data is switching" prompt over `owner` and returns true: the switch is
// refused. Otherwise returns false and shows nothing.
bool RefuseModeSwitch(QWidget* owner);
