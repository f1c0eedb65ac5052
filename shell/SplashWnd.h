#pragma once
// A splash picture shown over the start-up for a while. The command line's
// show-splash flag enables it; nothing in the program shows it.
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QTimer>

class CSplashWnd : public QLabel {
    Q_OBJECT
public:
    static void EnableSplashScreen(bool enable);
    // When enabled, none is shown and the picture file loads: a centred
    // window of the picture's size, gone after `milliseconds`.
    static void ShowSplashScreen(int milliseconds, const QString& pictureFile, QWidget* parent);
    // A key or a mouse button ends it early; false: the event goes on.
    static bool PreTranslateAppMessage(const QEvent& event);
    static void HideSplashScreen();
    static CSplashWnd* Current() { return s_current; }

private:
    explicit CSplashWnd(QWidget* parent);

    QTimer m_timer;
    static bool s_enabled;
    static QPointer<CSplashWnd> s_current;
};
