#pragma once
// The program's palette (the look of the whole tool): the colours that the
// artwork, the controls, the dialogs and the frames share.
#include <QColor>
#include <QRgb>

namespace art::palette {
inline constexpr QRgb Navy = 0xFF1B2232;       // dark panels (27,34,50)
inline constexpr QRgb Teal = 0xFF0D858A;       // selection (13,133,138)
inline constexpr QRgb LightText = 0xFFAEB2BD;  // light text (174,178,189)
inline constexpr QRgb DialogFace = 0xFFE3E4EE; // dialog face (227,228,238)
inline constexpr QRgb Magenta = 0xFFFF00FF;    // unknown picture

// A palette colour as a QColor, usable in constant expressions.
constexpr QColor Color(QRgb rgb)
{
    return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb), qAlpha(rgb));
}
} // namespace art::palette
