#pragma once
// Window messages between our windows and threads. Posting puts one event
// on the receiver's queue (thread-safe, in order); sending dispatches at once
// on the calling thread. A receiver handles them in one dispatch function:
// override QObject::event and call DispatchWindowMessage.
#include "platform/ThreadHandOver.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <cstddef>
#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr unsigned WM_USER = 0x0400;

class WindowMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();

    WindowMessageEvent(unsigned msg, WPARAM wParam, LPARAM lParam)
        : QEvent(EventType()), m_msg(msg), m_wParam(wParam), m_lParam(lParam) {}
    // A posted message: its receiver and its place in the order of all posts.
    WindowMessageEvent(unsigned msg, WPARAM wParam, LPARAM lParam, const QObject* receiver, std::uint64_t serial)
        : QEvent(EventType()), m_msg(msg), m_wParam(wParam), m_lParam(lParam), m_receiver(receiver),
          m_serial(serial) {}

    // A posted message is built on the posting thread and read on the
    // receiver's: whoever reads our fields first (an event filter, the
    // receiver's dispatch, the deletion) takes it over.
    ~WindowMessageEvent() override { TakeOver(this); }
    static void* operator new(std::size_t size) { return AllocateForHandOver(size); }
    static void operator delete(void* memory) { ::operator delete(memory); }

    unsigned msg() const { return TakenOver().m_msg; }
    WPARAM wParam() const { return TakenOver().m_wParam; }
    LPARAM lParam() const { return TakenOver().m_lParam; }
    const QObject* receiver() const { return TakenOver().m_receiver; }
    // 0 for a sent message.
    std::uint64_t serial() const { return TakenOver().m_serial; }

    // What the receiver's handler returned, for SendMessage.
    LRESULT result = 0;

private:
    const WindowMessageEvent& TakenOver() const
    {
        TakeOver(this);
        return *this;
    }

    unsigned m_msg;
    WPARAM m_wParam;
    LPARAM m_lParam;
    const QObject* m_receiver = nullptr;
    std::uint64_t m_serial = 0;
};

// Queues the message for the receiver's thread. False when there is no receiver.
bool PostMessage(QObject* receiver, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);

// Voids every `msg` already posted to `receiver` and not yet delivered: each
// arrives and is dropped unhandled. Messages posted afterwards are delivered
// as usual. For a window that must not act on reports older than a choice
// it has just made, without dispatching anything else early.
void DiscardPostedMessages(const QObject* receiver, unsigned msg);

// Delivers the message now, on this thread; returns the handler's result.
LRESULT SendMessage(QObject* receiver, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);

// Handler side: a window implements this interface and calls it from event().
class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) = 0;
};

// For QObject::event overrides: true when the event was a window message
// (it is then handled and its result stored in the event; a voided one is
// taken without calling the handler).
bool DispatchWindowMessage(QEvent* event, MessageHandler& handler);

// Results of modal dialogs and message boxes.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
