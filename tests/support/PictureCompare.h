#pragma once
// Pictures of windows compared pixel for pixel.
#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

// Pixels in which two pictures differ by more than `tolerance` in a colour
// channel; every pixel of the larger when their sizes differ. Smoothed
// text drawn for the first time may differ from its later drawings in the
// last bits of a few pixels (the glyph caches fill meanwhile); a different
// look of a control differs by far more.
inline int DifferingPixels(const QImage& a, const QImage& b, int tolerance = 4)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            n += most > tolerance ? 1 : 0;
        }
    }
    return n;
}

} // namespace testsupport
