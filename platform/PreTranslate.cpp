#include "platform/PreTranslate.h"

#include <QChildEvent>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            Cover(static_cast<QChildEvent*>(event)->child());
            return false;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            if (watched->isWidgetType())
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
