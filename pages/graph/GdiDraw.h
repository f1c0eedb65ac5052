#pragma once
// Drawing the way the graphs' pixel places are written: rectangles with
// right and bottom exclusive, framed by the pen on their outer pixels and
// filled by the brush inside, and lines that leave out their end pixel.
// Without antialiasing, so frames and grid lines stay on whole pixels.
#include <QPainter>
#include <QPoint>
#include <QRect>

#include "model/Rect.h"

namespace gdi {

inline QRect ToQRect(const Rect& r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The rectangle framed with the painter's pen and filled with its brush;
// nothing for an empty rectangle.
void FrameRect(QPainter& painter, const Rect& r);

// A horizontal or vertical line from `from` toward `to`, `to` itself left
// out; nothing when the two are equal.
void LineTo(QPainter& painter, QPoint from, QPoint to);

} // namespace gdi
