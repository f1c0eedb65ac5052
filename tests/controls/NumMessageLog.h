/*
 * Gives the numeric-control tests a parent widget that logs the window messages routed to it, plus
 * helpers that drive widgets with synthetic key, mouse and wheel events. Events reaching event()
 * go through DispatchWindowMessage; logged entries land in the public log in arrival order, and
 * Count and Of read them back. Clear empties the log between steps. Posted events are only
 * delivered, and so only logged, once Pump or another event-loop pass runs.
 */
#pragma once
// Test parent for the numeric controls: records every window message it is
// sent or posted, and helpers that feed widgets input events.
#include "platform/Messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <vector>

struct LoggedMessage {
    unsigned msg;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageLog : public QWidget, public MessageHandler {
public:
    MessageLog()
    {
        resize(400, 300);
    }

    // Appends every message, duplicates included, and answers 0 to the sender.
    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override
    {
        log.push_back({msg, wParam, lParam});
        return 0;
    }

    int Count(unsigned msg) const
    {
        int n = 0;
        for (const auto& m : log)
            n += m.msg == msg ? 1 : 0;
        return n;
    }

    std::vector<LoggedMessage> Of(unsigned msg) const
    {
        std::vector<LoggedMessage> out;
        for (const auto& m : log) {
            if (m.msg == msg)
                out.push_back(m);
        }
        return out;
    }

    void Clear() { log.clear(); }

    // Shown and active, so focus changes are delivered.
    void ShowActive()
    {
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        QApplication::processEvents();
    }

    std::vector<LoggedMessage> log;

protected:
    bool event(QEvent* e) override
    {
        // Events that DispatchWindowMessage reports as handled end here. All others get the normal
        // QWidget processing.
        if (DispatchWindowMessage(e, *this))
            return true;
        return QWidget::event(e);
    }
};

// Delivers everything posted so far.
inline void Pump()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

inline void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types plain text character by character.
inline void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // The key code is the upper-case character, as Qt's letter key codes are; the typed
        // character itself travels as the event text.
        int key = c.toUpper().unicode();
        if (c == '.')
            key = Qt::Key_Period;
        else if (c == '-')
            key = Qt::Key_Minus;
        Key(w, key, Qt::NoModifier, QString(c));
    }
}

inline void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // Press events report the button as held and release events report none held. Move events name
    // no triggering button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
        held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Click(QWidget* w, QPoint at)
{
    Mouse(w, QEvent::MouseButtonPress, at);
    Mouse(w, QEvent::MouseButtonRelease, at);
}

inline void Wheel(QWidget* w, int angle, QPoint at = {2, 2})
{
    // angle is the vertical angle delta in eighths of a degree, so 120 is one standard notch. The
    // pixel delta stays empty.
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}
