#pragma once
// Names travel as byte fields in the device's multibyte code page (GBK, so
// Chinese names fit). This is the one converter between those bytes and the
// text the windows show. Decoding never changes the bytes it was given:
// callers keep the bytes and only show the text.
#include <QString>

#include <string>
#include <string_view>

// GBK bytes to text; a byte sequence that is not GBK shows as U+FFFD, and
// decoding goes on after it.
QString DecodeDeviceText(std::string_view bytes);

// Text to GBK bytes; a character GBK has no code for becomes '?'.
std::string EncodeDeviceText(const QString& text);

// Byte length of the GBK character that starts at `bytes[0]`: 2 for a lead
// byte followed by a trail byte, 1 otherwise (single-byte characters and
// bytes that start no character). 0 for an empty view.
std::size_t DeviceCharLength(std::string_view bytes);
