#include "link/Ping_Net_Thread.h"

#include "link/Net_Socket.h"

CPing_Net_Thread::CPing_Net_Thread()
{
    m_tickStop.Request(); // no timer yet
    m_thread = std::thread([this] { Run(); });
}

CPing_Net_Thread::~CPing_Net_Thread()
{
    Quit();
}

void CPing_Net_Thread::SetOwner(CNet_Socket* owner)
{
    std::lock_guard lock(m_mutex);
    m_pOwner = owner;
}

unsigned CPing_Net_Thread::StartTimer(std::chrono::milliseconds period)
{
    unsigned id = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_bQuit)
            return 0;
        m_bTimerOn = true;
        id = m_nTimerId = ++m_nLastTimerId;
        m_period = period;
        m_nextTick = std::chrono::steady_clock::now() + period;
        m_tickStop.Clear();
    }
    m_changed.notify_all();
    return id; // m_nTimerId itself may already be another thread's by now
}

void CPing_Net_Thread::StopTimer()
{
    std::unique_lock lock(m_mutex);
    if (!m_bTimerOn)
        return;
    m_bTimerOn = false;
    m_nTimerId = 0;
    m_tickStop.Request(); // a running tick stops at its next check or pause
    m_changed.notify_all();
    if (std::this_thread::get_id() == m_thread.get_id())
        return;
    m_changed.wait(lock, [this] { return !m_bInTick; });
}

void CPing_Net_Thread::Quit()
{
    StopTimer();
    {
        std::lock_guard lock(m_mutex);
        m_bQuit = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id())
        m_thread.join();
}

bool CPing_Net_Thread::IsTimerOn() const
{
    std::lock_guard lock(m_mutex);
    return m_bTimerOn;
}

bool CPing_Net_Thread::IsThreadRunning() const
{
    std::lock_guard lock(m_mutex);
    return !m_bQuit;
}

unsigned CPing_Net_Thread::TimerId() const
{
    std::lock_guard lock(m_mutex);
    return m_nTimerId;
}

void CPing_Net_Thread::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_bQuit) {
        if (!m_bTimerOn) {
            m_changed.wait(lock);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now < m_nextTick) {
            m_changed.wait_until(lock, m_nextTick);
            continue;
        }
        // A tick longer than the period is followed by the next one at once.
        m_nextTick = now + m_period;
        const unsigned id = m_nTimerId;
        m_bInTick = true;
        lock.unlock();
        OnTimer(id);
        lock.lock();
        m_bInTick = false;
        m_changed.notify_all();
    }
}

void CPing_Net_Thread::OnTimer(unsigned id)
{
    CNet_Socket* owner = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (id != m_nTimerId || !m_bTimerOn)
            return;
        owner = m_pOwner;
    }
    if (owner)
        owner->PingTick(m_tickStop);
}
