#pragma once
// Preset and channel names are byte fields in the device's multibyte code
// page (GBK: ASCII as one byte, Chinese as two). This is the one place that
// turns such bytes into text for the screen and typed text back into bytes.
// Showing a name never changes the bytes it came from: callers keep the
// bytes and convert a copy.
#include <QString>

#include <string>
#include <string_view>

// The bytes as text. A byte sequence that is not GBK shows as U+FFFD, one
// per byte that could not be read, and the rest is still read.
QString DeviceNameToText(std::string_view bytes);

// The text as GBK bytes. A character GBK cannot hold becomes '?'.
std::string TextToDeviceName(const QString& text);
