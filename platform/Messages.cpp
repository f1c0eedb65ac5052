#include "platform/Messages.h"

#include <QCoreApplication>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace {

// Every post takes the next serial; a discard remembers, per receiver and
// message, the last serial it voids. A receiver's address may be reused by a
// later object, but its messages all carry larger serials, so they pass.
std::atomic<std::uint64_t> g_lastSerial{0};

struct Voided {
    std::mutex lock;
    std::map<std::pair<const QObject*, unsigned>, std::uint64_t> upTo;
};

Voided& VoidedMessages()
{
    static Voided voided;
    return voided;
}

bool IsVoided(const WindowMessageEvent& message)
{
    if (message.serial() == 0)
        return false;
    Voided& voided = VoidedMessages();
    std::lock_guard guard(voided.lock);
    const auto it = voided.upTo.find({message.receiver(), message.msg()});
    return it != voided.upTo.end() && message.serial() <= it->second;
}

}  // namespace

QEvent::Type WindowMessageEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostMessage(QObject* receiver, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    if (receiver == nullptr)
        return false;
    auto* event = new WindowMessageEvent(msg, wParam, lParam, receiver, ++g_lastSerial);
    // Nothing here touches the event once it is queued.
    HandOver(event);
    QCoreApplication::postEvent(receiver, event);
    return true;
}

void DiscardPostedMessages(const QObject* receiver, unsigned msg)
{
    if (receiver == nullptr)
        return;
    Voided& voided = VoidedMessages();
    std::lock_guard guard(voided.lock);
    voided.upTo[{receiver, msg}] = g_lastSerial.load();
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
    if (IsVoided(*message))
        return true;
    message->result = handler.OnWindowMessage(message->msg(), message->wParam(), message->lParam());
    return true;
}
