#pragma once
// The link lock: serialises the send queue, the receiver and the transport
// state between the link worker (which holds it for one transaction) and
// the UI thread (which holds it while it queues packets or takes over a
// received set). Recursive, so a producer called from code that already
// holds it takes it again.
//
// Rules: never hold it across a dialog, a message box or a wait for the UI
// thread; never stop the link worker while holding it (the stop waits for
// the worker, which may be waiting for the lock). When the data lock is
// needed too, take this one first.
#include <mutex>

using LinkLock = std::recursive_mutex;
extern LinkLock g_csLink;

// Runs `wait` (a wait for the device) with the caller's hold on the link
// lock let go, and takes the lock again afterwards, also when `wait` throws.
// Nothing a wait does needs the queue: the UI thread has the lock meanwhile.
template <class Wait>
auto WithoutLinkLock(std::unique_lock<LinkLock>& held, Wait&& wait)
{
    const bool owned = held.owns_lock();
    if (owned)
        held.unlock();
    struct Relock {
        std::unique_lock<LinkLock>& held;
        bool owned;
        ~Relock()
        {
            if (owned)
                held.lock();
        }
    } relock{held, owned};
    return wait();
}
