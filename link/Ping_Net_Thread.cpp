/*
 * Bridges the Ticker to the TCP client. Each tick of the current timer reads the owner under the
 * mutex and runs its PingTick with the ticker's stop. The control methods pass straight to the
 * ticker.
 */
#include "link/Ping_Net_Thread.h"

#include "link/Net_Socket.h"

CPing_Net_Thread::CPing_Net_Thread() : m_ticker([this](unsigned id, const LinkStop& stop) { OnTimer(id, stop); }) {}

void CPing_Net_Thread::SetOwner(CNet_Socket* owner)
{
    std::lock_guard lock(m_mutex);
    m_pOwner = owner;
}

unsigned CPing_Net_Thread::StartTimer(std::chrono::milliseconds period)
{
    return m_ticker.Start(period);
}

void CPing_Net_Thread::StopTimer()
{
    m_ticker.Stop();
}

void CPing_Net_Thread::Quit()
{
    m_ticker.Quit();
}

bool CPing_Net_Thread::IsTimerOn() const
{
    return m_ticker.IsOn();
}

bool CPing_Net_Thread::IsThreadRunning() const
{
    return m_ticker.IsThreadRunning();
}

unsigned CPing_Net_Thread::TimerId() const
{
    return m_ticker.Id();
}

void CPing_Net_Thread::OnTimer(unsigned id, const LinkStop& stop)
{
    // Comparing ids drops a tick that belongs to an earlier timer.
    if (id != m_ticker.Id())
        return; // stopped or started again since this tick fell due
    CNet_Socket* owner = nullptr;
    {
        // Read under the mutex because SetOwner runs on another thread.
        std::lock_guard lock(m_mutex);
        owner = m_pOwner;
    }
    // Before SetOwner the tick does nothing.
    if (owner)
        owner->PingTick(stop);
}
