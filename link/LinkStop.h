#pragma once
// A stop request that every long wait of the link can see. Waits are made
// through SleepFor, which returns early once a stop is requested, so that
// stopping the link worker never waits out a device time-out.
#include <chrono>
#include <condition_variable>
#include <mutex>

class LinkStop {
public:
    LinkStop() = default;
    LinkStop(const LinkStop&) = delete;
    LinkStop& operator=(const LinkStop&) = delete;

    // Wakes every sleeper; the request stays until Clear.
    void Request()
    {
        {
            std::lock_guard lock(m_mutex);
            m_requested = true;
        }
        m_changed.notify_all();
    }

    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_requested = false;
    }

    bool Requested() const
    {
        std::lock_guard lock(m_mutex);
        return m_requested;
    }

    // Sleeps for `duration`. False (at once or early) when a stop is requested.
    bool SleepFor(std::chrono::milliseconds duration) const
    {
        std::unique_lock lock(m_mutex);
        if (duration > std::chrono::milliseconds::zero())
            m_changed.wait_for(lock, duration, [this] { return m_requested; });
        return !m_requested;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_requested = false;
};
