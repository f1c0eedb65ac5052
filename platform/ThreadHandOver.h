#pragma once
// Hand-overs from a worker to the window thread through Qt's posted-event
// queue. Qt orders the post and the delivery with locks of its own that a
// thread-sanitised build cannot see, so what the posting thread built and the
// receiving thread reads would look unguarded. The posting side hands the
// object over on an address (HandOver) once it is built; the receiving side
// takes it over on the same address (TakeOver) before it reads our fields.
// All of it is a no-op unless the build runs under ThreadSanitizer.
#include <cstddef>
#include <new>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define VXT_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VXT_THREAD_SANITIZER 1
#endif
#endif

#ifdef VXT_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

// Everything this thread wrote so far is handed over with `address`.
inline void HandOver([[maybe_unused]] const void* address)
{
#ifdef VXT_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(address));
#endif
}

// Everything handed over with `address` is now seen by this thread.
inline void TakeOver([[maybe_unused]] const void* address)
{
#ifdef VXT_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(address));
#endif
}

// Memory for an event that is built on one thread and read on another. The
// sanitizer counts a fresh block as written by the allocating thread; an
// event's Qt part is filled in by Qt, unseen, and Qt and the receiver's event
// filters read it before any code of ours can take the event over. Allocated
// this way, the block starts without a writer, and only the fields our own
// code writes are handed over.
inline void* AllocateForHandOver(std::size_t size)
{
#ifdef VXT_THREAD_SANITIZER
    __tsan_ignore_thread_begin();
    void* memory = ::operator new(size);
    __tsan_ignore_thread_end();
    return memory;
#else
    return ::operator new(size);
#endif
}

// A call queued to another thread (QMetaObject::invokeMethod with
// Qt::QueuedConnection). Qt moves the call into the slot object it queues
// after that object's own fields are set; the last move therefore hands the
// whole slot object over, and the call (or the slot object's deletion, when
// the call is dropped) takes it over first. The call hands it back when done,
// as the queuing thread may be the one that frees it.
template <typename Call>
class HandedOverCall {
public:
    explicit HandedOverCall(Call call) : m_call(std::move(call)) { HandOver(this); }
    HandedOverCall(HandedOverCall&& other) noexcept : m_call(std::move(other.m_call)) { HandOver(this); }
    HandedOverCall(const HandedOverCall& other) : m_call(other.m_call) { HandOver(this); }
    HandedOverCall& operator=(const HandedOverCall&) = delete;
    HandedOverCall& operator=(HandedOverCall&&) = delete;
    ~HandedOverCall() { TakeOver(this); }

    decltype(auto) operator()()
    {
        TakeOver(this);
        // Qt may free the slot object on the queuing thread once the call is
        // done (whoever drops the last reference): the call hands it back.
        const HandBack back{this};
        return m_call();
    }

private:
    struct HandBack {
        const void* address;
        ~HandBack() { HandOver(address); }
    };

    Call m_call;
};

// QMetaObject::invokeMethod(receiver, HandedOver([..] { .. }), Qt::QueuedConnection)
template <typename Call>
HandedOverCall<Call> HandedOver(Call call)
{
    return HandedOverCall<Call>(std::move(call));
}
