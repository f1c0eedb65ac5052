#include "platform/Messages.h"

#include <QCoreApplication>

QEvent::Type WindowMessageEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostMessage(QObject* receiver, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    if (receiver == nullptr)
        return false;
    QCoreApplication::postEvent(receiver, new WindowMessageEvent(msg, wParam, lParam));
    return true;
}

LRESULT SendMessage(QObject* receiver, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    if (receiver == nullptr)
        return 0;
    WindowMessageEvent event(msg, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &event);
    return event.result;
}

bool DispatchWindowMessage(QEvent* event, MessageHandler& handler)
{
    if (event->type() != WindowMessageEvent::EventType())
        return false;
    auto* message = static_cast<WindowMessageEvent*>(event);
    message->result = handler.OnWindowMessage(message->msg(), message->wParam(), message->lParam());
    return true;
}
