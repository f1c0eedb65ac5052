#include "pages/graph/GdiDraw.h"

namespace gdi {

namespace {

int StepToward(int from, int to)
{
    return to > from ? 1 : (to < from ? -1 : 0);
}

} // namespace

void FrameRect(QPainter& painter, const Rect& r)
{
    if (r.IsEmpty())
        return;
    // A 1-pixel pen frames QRect(x, y, w - 1, h - 1) on the pixels x .. x + w - 1.
    painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void LineTo(QPainter& painter, QPoint from, QPoint to)
{
    if (from == to)
        return;
    const QPoint last(to.x() - StepToward(from.x(), to.x()), to.y() - StepToward(from.y(), to.y()));
    painter.drawLine(from, last);
}

} // namespace gdi
