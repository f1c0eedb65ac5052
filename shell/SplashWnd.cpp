/*
 * Keeps at most one splash window at a time, tracked through a guarded static pointer that becomes
 * null once the window is deleted on close. ShowSplashScreen creates the window. Either its
 * single-shot timer or PreTranslateAppMessage ends it, both through HideSplashScreen.
 */
#include "shell/SplashWnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

bool CSplashWnd::s_enabled = false;
QPointer<CSplashWnd> CSplashWnd::s_current;

CSplashWnd::CSplashWnd(QWidget* parent) : QLabel(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    // Closing deletes the window and its member timer with it, so s_current then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [] { HideSplashScreen(); });
}

void CSplashWnd::EnableSplashScreen(bool enable)
{
    s_enabled = enable;
}

void CSplashWnd::ShowSplashScreen(int milliseconds, const QString& pictureFile, QWidget* parent)
{
    // A call made while a splash is already showing does nothing.
    if (!s_enabled || s_current || pictureFile.isEmpty())
        return;
    const QPixmap picture(pictureFile);
    if (picture.isNull())
        return;
    auto* splash = new CSplashWnd(parent);
    splash->setPixmap(picture);
    splash->setFixedSize(picture.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area(QPoint(0, 0), picture.size());
        area.moveCenter(screen->availableGeometry().center());
        splash->move(area.topLeft());
    }
    s_current = splash;
    splash->show();
    // The timer is started only after the window is shown.
    splash->m_timer.start(milliseconds);
}

bool CSplashWnd::PreTranslateAppMessage(const QEvent& event)
{
    if (!s_current)
        return false;
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        HideSplashScreen();
        // The key or button press that ends the splash is consumed and goes no further.
        return true;
    default: return false;
    }
}

void CSplashWnd::HideSplashScreen()
{
    if (s_current)
        s_current->close();
    // Cleared explicitly as well, so the pointer is null before any deferred deletion happens.
    s_current = nullptr;
}
