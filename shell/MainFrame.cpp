/*
 * Builds the borderless top-level frame and keeps it at a fixed size. It is centred at start and
 * trimmed by a mask on every resize. A geometry change on any watched screen, or a newly added
 * screen, calls OnDisplayChange, which moves the frame to the corner at a larger size. changeEvent
 * restores the title once the window leaves the minimised state.
 */
#include "shell/MainFrame.h"

#include "shell/ChildFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>

namespace {
// The window text, shown on the taskbar.
constexpr char kProductName[] = "VELTRO";
}

CMainFrame::CMainFrame(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_childFrame(new CChildFrame(this))
{
    setWindowTitle(QString::fromLatin1(kProductName));
    setFixedSize(kFrameSize);
    CentreOnScreen();

    // Any display's settings changing counts, as every top-level window hears of it.
    for (QScreen* screen : QGuiApplication::screens())
        WatchScreen(screen);
    // A newly added screen is watched from then on and also counts at once as a display change.
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        WatchScreen(screen);
        OnDisplayChange();
    });
}

void CMainFrame::WatchScreen(QScreen* screen)
{
    // Qt drops this connection when either the screen or the frame is destroyed.
    connect(screen, &QScreen::geometryChanged, this, &CMainFrame::OnDisplayChange);
}

void CMainFrame::CentreOnScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    QRect area(QPoint(0, 0), size());
    area.moveCenter(screen->availableGeometry().center());
    move(area.topLeft());
}

void CMainFrame::OnDisplayChange()
{
    move(0, 0);
    // The resize that setFixedSize causes makes resizeEvent rebuild the mask for the new size.
    setFixedSize(kDisplayChangeSize);
    show();
}

void CMainFrame::changeEvent(QEvent* event)
{
    // Restored (or maximised) from the taskbar: show the product name again.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        setWindowTitle(QString::fromLatin1(kProductName));
    QWidget::changeEvent(event);
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Example: at 1204 x 670, the visible region is the 1200 x 666 rectangle starting at (2,2).
    setMask(QRegion(rect().adjusted(kRegionInset, kRegionInset, -kRegionInset, -kRegionInset)));
}
