/*
 * Shared helpers for the control tests. MessageSink is a parent widget that passes incoming events
 * through DispatchWindowMessage and keeps, in arrival order, each window message it receives, so a
 * test can ask for all messages with one id. The input helpers build Qt mouse, wheel and key
 * events and deliver them with QApplication::sendEvent, which is synchronous, so the control has
 * already reacted when the helper returns. Messages that a control posts arrive only after Flush.
 */
#pragma once
// Helpers of the button, combo and tab tests: a parent that records the
// window messages it gets, and synthetic mouse, wheel and key input.
#include "platform/MessageIds.h"
#include "platform/Messages.h"
#include "support/GalleryDir.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <vector>

namespace testsupport {

// One window message as received. The defaulted == compares all three fields.
struct Recorded {
    unsigned msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Recorded&) const = default;
};

class MessageSink : public QWidget, public MessageHandler {
public:
    // A size of 400 by 300 leaves room to press outside a child, for example at (390, 290).
    explicit MessageSink(QWidget* parent = nullptr) : QWidget(parent) { resize(400, 300); }
    std::vector<Recorded> messages;

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override
    {
        // Each message that reaches the handler is recorded and answered with 0.
        messages.push_back({msg, wParam, lParam});
        return 0;
    }

    // Returns copies in arrival order, and an empty vector when there are none.
    std::vector<Recorded> Of(unsigned msg) const
    {
        std::vector<Recorded> out;
        for (const Recorded& r : messages)
            if (r.msg == msg)
                out.push_back(r);
        return out;
    }

protected:
    bool event(QEvent* e) override
    {
        // Events that DispatchWindowMessage takes stop here, and all others go on to QWidget.
        if (DispatchWindowMessage(e, *this))
            return true;
        return QWidget::event(e);
    }
};

inline void Flush()
{
    // Delivers posted events first, then runs whatever else is queued.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

inline void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The local and global positions come from the same point, the global one through mapToGlobal.
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

inline void Move(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton,
                 Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    Mouse(w, QEvent::MouseMove, at, Qt::NoButton, buttons, mods);
}

inline void Press(QWidget* w, QPoint at)
{
    Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

inline void Release(QWidget* w, QPoint at)
{
    // After a release no button is held, so the buttons state is NoButton.
    Mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

inline void Click(QWidget* w, QPoint at)
{
    Press(w, at);
    Release(w, at);
}

inline void Leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

inline void Wheel(QWidget* w, int delta)
{
    // The wheel event lands on the widget's centre. Qt counts 120 of angleDelta as one notch, and
    // the pixel delta is left empty.
    const QPoint at(w->width() / 2, w->height() / 2);
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

inline void Key(QWidget* w, int key)
{
    // Only a press is sent, with no release.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace testsupport
