#include "link/UpData_Thread.h"

#include "platform/Messages.h"

CUpData_Thread::CUpData_Thread() : m_ticker([this](unsigned id, const LinkStop&) { OnTimer(id); }) {}

void CUpData_Thread::SetDialog(QObject* dialog)
{
    std::lock_guard lock(m_lock);
    m_pDialog = dialog;
}

void CUpData_Thread::StartTimer(std::chrono::milliseconds period)
{
    // Held across the start, so that the new wait's first tick finds its id.
    std::lock_guard lock(m_lock);
    m_nTicks = 0;
    m_nWaitId = m_ticker.Start(period);
}

void CUpData_Thread::StopTimer()
{
    {
        std::lock_guard lock(m_lock);
        m_nWaitId = 0;
    }
    m_ticker.Stop();
}

void CUpData_Thread::AttemptDone(unsigned timerId, bool keepWaiting, bool result)
{
    {
        std::lock_guard lock(m_lock);
        if (timerId == 0 || timerId != m_nWaitId)
            return;
        m_nResult = result ? 1 : 0;
        if (!result && keepWaiting)
            return;
        m_nWaitId = 0;
        PostMessage(m_pDialog, WM_UPDATE_WAIT_RESULT, 0, result ? 1 : 0);
    }
    m_ticker.Stop();
}

void CUpData_Thread::Quit()
{
    {
        std::lock_guard lock(m_lock);
        m_nWaitId = 0;
    }
    m_ticker.Quit();
}

bool CUpData_Thread::IsTimerOn() const
{
    return m_ticker.IsOn();
}

unsigned CUpData_Thread::TimerId() const
{
    std::lock_guard lock(m_lock);
    return m_nWaitId;
}

int CUpData_Thread::Ticks() const
{
    std::lock_guard lock(m_lock);
    return m_nTicks;
}

bool CUpData_Thread::Result() const
{
    std::lock_guard lock(m_lock);
    return m_nResult != 0;
}

void CUpData_Thread::OnTimer(unsigned id)
{
    std::lock_guard lock(m_lock);
    if (id != m_nWaitId)
        return; // the wait stopped or started again since this tick fell due
    const bool keepWaiting = m_nTicks < kKeepWaitingTicks;
    // The last tick: no more are due, but its attempt still counts.
    if (!keepWaiting)
        m_ticker.Stop();
    PostMessage(m_pDialog, WM_UPDATE_WAIT_TICK, keepWaiting ? 1 : 0, static_cast<LPARAM>(id));
    ++m_nTicks;
}
