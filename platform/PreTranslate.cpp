#include "platform/PreTranslate.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// Set while a press is handed on past the lookers.
bool g_bPastLookers = false;

// One filter for every covered window: it covers the windows added below a
// covered one and starts the walk for each press.
class PreTranslateFilter : public QObject {
public:
    void Cover(QObject* object)
    {
        object->installEventFilter(this); // a second install keeps one entry
        for (QObject* child : object->children())
            Cover(child);
    }

private:
    // A press a window ignores travels on to its parent; the walk already
    // ran for the window it was addressed to. Keys go to the focused window
    // first, mouse presses to the deepest window under the pointer.
    static bool IsFirstReceiver(QWidget* watched, QEvent* event)
    {
        if (event->type() == QEvent::KeyPress) {
            QWidget* focus = QApplication::focusWidget();
            return focus == nullptr || focus == watched || !watched->isAncestorOf(focus);
        }
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return watched->childAt(at) == nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            Cover(static_cast<QChildEvent*>(event)->child());
            return false;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            if (!g_bPastLookers && watched->isWidgetType() && IsFirstReceiver(static_cast<QWidget*>(watched), event))
                return WalkPreTranslateTree(static_cast<QWidget*>(watched), event);
            return false;
        default:
            return false;
        }
    }
};

PreTranslateFilter& Filter()
{
    static PreTranslateFilter filter;
    return filter;
}

} // namespace

void EnablePreTranslate(QWidget* window)
{
    if (window != nullptr)
        Filter().Cover(window);
}

bool WalkPreTranslateTree(QWidget* target, QEvent* event)
{
    for (QWidget* w = target; w != nullptr; w = w->parentWidget()) {
        if (auto* looker = dynamic_cast<PreTranslateWindow*>(w); looker && looker->PreTranslateMessage(target, event))
            return true;
    }
    return false;
}

bool SendPastPreTranslate(QWidget* receiver, QEvent* event)
{
    const bool outer = g_bPastLookers;
    g_bPastLookers = true;
    const bool handled = QApplication::sendEvent(receiver, event);
    g_bPastLookers = outer;
    return handled;
}
