/*
 * Runs one worker thread that sleeps on m_changed until the timer is on and m_nextTick has passed,
 * then calls the tick with the mutex released. Start, Stop and Quit change the shared flags under
 * m_mutex and notify. Stop then waits for m_bInTick to drop, which Run clears after each tick
 * returns.
 */
#include "link/Ticker.h"

#include <algorithm>

Ticker::Ticker(Tick tick) : m_tick(std::move(tick))
{
    m_tickStop.Request(); // no timer yet
    // Started in the body, after every member exists, because Run reads them at once.
    m_thread = std::thread([this] { Run(); });
}

Ticker::~Ticker()
{
    Quit();
}

unsigned Ticker::Start(std::chrono::milliseconds period)
{
    unsigned id = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_bQuit)
            return 0;
        // 0 stands for "no timer": skipped when the count wraps.
        id = m_nId = ++m_nLastId == 0 ? ++m_nLastId : m_nLastId;
        m_bOn = true;
        // A zero period becomes 1 ms, so Run always has a time to wait for.
        m_period = std::max(period, std::chrono::milliseconds{1});
        m_nextTick = std::chrono::steady_clock::now() + m_period;
        m_tickStop.Clear();
    }
    m_changed.notify_all();
    return id;
}

void Ticker::Stop()
{
    std::unique_lock lock(m_mutex);
    m_bOn = false;
    m_nId = 0;
    m_tickStop.Request(); // a running tick stops at its next check or pause
    m_changed.notify_all();
    // The tick thread clears m_bInTick only after the tick returns, so waiting here from inside a
    // tick would never end.
    if (OnTickThread())
        return;
    m_changed.wait(lock, [this] { return !m_bInTick; });
}

void Ticker::Quit()
{
    Stop();
    {
        std::lock_guard lock(m_mutex);
        m_bQuit = true;
    }
    m_changed.notify_all();
    // A thread cannot join itself, and joinable stays false after the first join, so the
    // destructor's Quit after an explicit one does nothing here.
    if (m_thread.joinable() && !OnTickThread())
        m_thread.join();
}

bool Ticker::IsOn() const
{
    std::lock_guard lock(m_mutex);
    return m_bOn;
}

bool Ticker::IsThreadRunning() const
{
    std::lock_guard lock(m_mutex);
    return !m_bQuit;
}

unsigned Ticker::Id() const
{
    std::lock_guard lock(m_mutex);
    return m_nId;
}

void Ticker::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_bQuit) {
        if (!m_bOn) {
            m_changed.wait(lock);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now < m_nextTick) {
            // Start, Stop and Quit wake this early, so every condition is checked again.
            m_changed.wait_until(lock, m_nextTick);
            continue;
        }
        // A tick longer than the period is followed by the next one at once.
        m_nextTick = now + m_period;
        // Read under the lock, so a Start during the tick does not change the id this tick
        // reports.
        const unsigned id = m_nId;
        m_bInTick = true;
        // Unlocked so the tick can call Start, Stop or Id without deadlock.
        lock.unlock();
        m_tick(id, m_tickStop);
        lock.lock();
        m_bInTick = false;
        m_changed.notify_all();
    }
}
