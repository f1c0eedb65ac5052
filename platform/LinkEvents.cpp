/*
 * Keeps one flag per event under a mutex, with a condition variable notified on each Set. Waits
 * check the flags through LowestSet while holding the lock, so an event set before a wait begins
 * is still seen. Reset does not notify.
 */
#include "platform/LinkEvents.h"

LinkEvents::LinkEvents(std::size_t count) : m_count(count), m_set(count, false) {}

bool LinkEvents::Set(std::size_t index)
{
    if (index >= m_count)
        return false;
    {
        std::lock_guard lock(m_mutex);
        m_set[index] = true;
    }
    // Notifying after the lock is released lets woken waiters take the mutex at once.
    m_changed.notify_all();
    return true;
}

bool LinkEvents::Reset(std::size_t index)
{
    if (index >= m_count)
        return false;
    std::lock_guard lock(m_mutex);
    m_set[index] = false;
    return true;
}

bool LinkEvents::IsSet(std::size_t index) const
{
    if (index >= m_count)
        return false;
    std::lock_guard lock(m_mutex);
    return m_set[index];
}

int LinkEvents::LowestSet(unsigned mask) const
{
    for (std::size_t i = 0; i < m_count; ++i) {
        // Events from index 32 on have no bit in the mask, so they count only for kAll. With mask
        // 0b101 and events 1 and 2 set, this returns 2.
        if (m_set[i] && (i < 32 ? (mask >> i & 1u) != 0 : mask == kAll))
            return static_cast<int>(i);
    }
    return kWaitTimeout;
}

int LinkEvents::WaitAny(std::chrono::milliseconds timeout)
{
    return WaitAnyOf(kAll, timeout);
}

int LinkEvents::WaitAnyOf(unsigned mask, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(m_mutex);
    const auto anySet = [this, mask] { return LowestSet(mask) != kWaitTimeout; };
    // A zero or negative time-out skips the wait and only reports what is set now.
    if (timeout > std::chrono::milliseconds::zero()) {
        const auto now = Clock::now();
        // A time-out too long to add to the clock means "wait until set".
        if (timeout >= std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now))
            m_changed.wait(lock, anySet);
        else
            m_changed.wait_until(lock, now + timeout, anySet);
    }
    return LowestSet(mask);
}
