// The window drag: the window has no caption, so a press on the form's own
// surface (not on a control or a page) holds the whole window, and the
// grabbed point stays under the pointer while it moves.
#include "shell/VXT281View.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

// Window systems that place windows themselves move them only on request.
bool PlacesWindowsItself()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void CVXT281View::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Presses that reach the view from a page or control stay theirs.
    if (event->button() != Qt::LeftButton || !m_dragRect.contains(at) || childAt(at) != nullptr) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (PlacesWindowsItself()) {
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
        return;
    }
    // Kept from the main window's own corner: that is the window that moves.
    m_dragStart = event->globalPosition().toPoint() - window()->pos();
    m_bDragging = 1;
    grabMouse();
}

void CVXT281View::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging == 0) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    window()->move(event->globalPosition().toPoint() - m_dragStart);
}

void CVXT281View::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDragging == 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_bDragging = 0;
    releaseMouse();
}
