// The response graph as an editor: hovering selects a band, a press over
// its marker or one of its bandwidth handles starts a drag, every move of
// a drag changes the filter through its own drag operation and redraws.
#include "pages/graph/FStatic.h"

#include "model/Filter.h"
#include "model/KTVEQ.h"

#include <QMouseEvent>

#include <array>

namespace {

Point ToPoint(const QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
}

bool IsCrossover(const CFilter& filter)
{
    return filter.GetType() == FILTER_HIGH_PASS || filter.GetType() == FILTER_LOW_PASS;
}

// The two bandwidth handles of a band, each with its box, its hover and
// drag flags, the other handle's drag flag (cleared on entering) and the
// hover flags (low, high) it sets.
struct HandleSide {
    const Rect& (CFilter::*box)() const;
    int CFilter::*hover;
    int CFilter::*drag;
    int CFilter::*otherDrag;
    int hoverLow;
    int hoverHigh;
};
constexpr std::array<HandleSide, 2> kHandleSides{{
    {&CFilter::GetLowHandleRect, &CFilter::m_hoverLow, &CFilter::m_dragLow, &CFilter::m_dragHigh, 1, 0},
    {&CFilter::GetHighHandleRect, &CFilter::m_hoverHigh, &CFilter::m_dragHigh, &CFilter::m_dragLow, 0, 1},
}};

void SetHoverFlags(CFilter& filter, int point, int low, int high)
{
    filter.m_hoverPoint = point;
    filter.m_hoverLow = low;
    filter.m_hoverHigh = high;
}

} // namespace

void CFStatic::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nMode == kModeInput || m_nMode == kModeOutput)
        TrackPointer(ToPoint(*event));
    UpdateCursor();
    QWidget::mouseMoveEvent(event);
}

void CFStatic::mousePressEvent(QMouseEvent* event)
{
    // The mouse stays with the graph until the release (Qt's implicit grab).
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        if (m_nMode == kModeInput || m_nMode == kModeOutput)
            StartDrag(ToPoint(*event));
        m_bReleased = 0;
    }
    UpdateCursor();
    QWidget::mousePressEvent(event);
}

void CFStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bReleased = 1;
        if (m_nMode == kModeInput || m_nMode == kModeOutput)
            EndDrag();
    }
    UpdateCursor();
    QWidget::mouseReleaseEvent(event);
}

// A changed filter is drawn at once. Outside its box a dragged marker is
// drawn after every move, changed or not; it is drawn once, as drawing the
// same state a second time would show nothing new.
void CFStatic::NoteChange(bool changed, bool redrawAnyway)
{
    m_bChanged = changed ? 1 : 0;
    if (changed)
        m_bPending = 1;
    if (changed || redrawAnyway)
        Redraw(-1);
}

void CFStatic::TrackPointer(Point pt)
{
    if (m_pSelFilter == nullptr) {
        HitTest(pt);
        return;
    }
    CFilter& sel = *m_pSelFilter;
    if (IsCrossover(sel)) {
        TrackCrossover(sel, pt);
        return;
    }
    const bool inMarker = sel.GetPointRect().Contains(pt);
    if (!inMarker && sel.m_dragPoint) {
        // Dragged out of its box: the box follows at once.
        NoteChange(sel.MoveHandle(pt), true);
        m_bHover = 0;
        return;
    }
    if (inMarker) {
        SetHoverFlags(sel, 1, 0, 0);
        if (sel.m_dragPoint)
            NoteChange(sel.MoveHandle(pt));
        m_bHover = sel.GetPointRect().Contains(pt) ? 1 : 0;
        return;
    }
    // A graphic-EQ band has a fixed frequency and no bandwidth handles.
    if (!sel.GetGraphFlag() && TrackBandwidthHandles(sel, pt))
        return;
    HitTest(pt);
}

bool CFStatic::TrackBandwidthHandles(CFilter& sel, Point pt)
{
    for (const HandleSide& side : kHandleSides) {
        const bool inBox = (sel.*side.box)().Contains(pt);
        if (!inBox && sel.*side.drag) {
            NoteChange(sel.DragBandwidthHandle(pt));
            m_bHover = 0;
            return true;
        }
        if (inBox) {
            SetHoverFlags(sel, 0, side.hoverLow, side.hoverHigh);
            sel.*side.otherDrag = 0;
            if (sel.*side.drag)
                NoteChange(sel.DragBandwidthHandle(pt));
            m_bHover = (sel.*side.box)().Contains(pt) ? 1 : 0;
            return true;
        }
    }
    return false;
}

// A crossover marker keeps its drag wherever the pointer goes; left without
// a drag it is no longer selected (its highlight stays until the next draw).
void CFStatic::TrackCrossover(CFilter& sel, Point pt)
{
    const CFilter* opposite = sel.GetType() == FILTER_HIGH_PASS ? m_pEq->GetLowPass() : m_pEq->GetHighPass();
    const int oppositeHz = opposite != nullptr ? opposite->GetFreq() : sel.GetFreq();
    if (!sel.GetPointRect().Contains(pt)) {
        if (sel.m_dragPoint) {
            NoteChange(sel.DragTo(pt, oppositeHz), true);
            m_bHover = 1;
        } else {
            m_pSelFilter = nullptr;
            m_bHover = 0;
        }
        return;
    }
    if (sel.m_dragPoint)
        NoteChange(sel.DragTo(pt, oppositeHz));
    m_bHover = 1;
}

void CFStatic::HitTest(Point pt)
{
    for (int i = 0; m_pEq != nullptr && i < m_pEq->GetCount(); ++i) {
        CFilter* filter = m_pEq->GetAt(i);
        if (filter == nullptr || !CarriesMarker(i) || !filter->GetPointRect().Contains(pt))
            continue;
        m_pSelFilter = filter;
        filter->m_hoverPoint = 1;
        m_nNoticeBand = i;
        Redraw(-1);
        m_bHover = 1;
        return;
    }
    m_bHover = 0;
}

void CFStatic::StartDrag(Point pt)
{
    if (!m_bHover || m_pSelFilter == nullptr)
        return;
    CFilter& sel = *m_pSelFilter;
    if (sel.m_hoverPoint) {
        sel.m_dragPoint = 1;
        sel.GetHandleCenter(pt);
        return;
    }
    // A shelf shows where its handle boxes lie but they do not drag.
    if (sel.GetType() != FILTER_PEAK)
        return;
    if (sel.m_hoverLow) {
        sel.m_dragLow = 1;
        sel.SetDragAnchor(pt);
    } else if (sel.m_hoverHigh) {
        sel.m_dragHigh = 1;
        sel.SetDragAnchor(pt);
    }
}

// The selection stays and a pending notice stays due.
void CFStatic::EndDrag()
{
    if (m_pSelFilter == nullptr)
        return;
    CFilter& sel = *m_pSelFilter;
    if (sel.m_hoverPoint) {
        SetHoverFlags(sel, 0, 0, 0);
        sel.m_dragPoint = sel.m_dragLow = sel.m_dragHigh = 0;
        m_bHover = 0;
        return;
    }
    for (const HandleSide& side : kHandleSides) {
        if (sel.*side.hover) {
            sel.*side.hover = 0;
            sel.*side.drag = 0;
            m_bHover = 0;
        }
    }
}

Qt::CursorShape CFStatic::CursorShape() const
{
    if (!m_bHover)
        return Qt::ArrowCursor;
    if (m_pSelFilter != nullptr) {
        if (m_pSelFilter->m_hoverLow || m_pSelFilter->m_hoverHigh || IsCrossover(*m_pSelFilter))
            return Qt::SizeHorCursor;
        if (m_pSelFilter->GetGraphFlag())
            return Qt::SizeVerCursor;
    }
    return Qt::SizeAllCursor;
}

void CFStatic::UpdateCursor()
{
    setCursor(CursorShape());
}
