#include "link/UpData_Thread.h"

#include "platform/Messages.h"

#include <algorithm>

CUpData_Thread::CUpData_Thread() : m_thread([this] { Run(); }) {}

CUpData_Thread::~CUpData_Thread()
{
    Quit();
}

void CUpData_Thread::SetDialog(QObject* dialog)
{
    std::lock_guard lock(m_lock);
    m_pDialog = dialog;
}

void CUpData_Thread::StartTimer(std::chrono::milliseconds period)
{
    {
        std::lock_guard lock(m_lock);
        m_period = std::max(period, std::chrono::milliseconds{1});
        m_nTicks = 0;
        m_nTimerId = ++m_nLastId == 0 ? ++m_nLastId : m_nLastId;
        m_bTimerOn = true;
        m_nextTick = std::chrono::steady_clock::now() + m_period;
    }
    m_changed.notify_all();
}

void CUpData_Thread::StopTimerLocked()
{
    m_bTimerOn = false;
    m_nTimerId = 0;
}

void CUpData_Thread::StopTimer()
{
    {
        std::lock_guard lock(m_lock);
        StopTimerLocked();
    }
    m_changed.notify_all();
}

void CUpData_Thread::AttemptDone(unsigned timerId, bool keepWaiting, bool result)
{
    {
        std::lock_guard lock(m_lock);
        if (timerId == 0 || timerId != m_nTimerId)
            return;
        m_nResult = result ? 1 : 0;
        if (!result && keepWaiting)
            return;
        StopTimerLocked();
        PostMessage(m_pDialog, WM_UPDATE_WAIT_RESULT, 0, result ? 1 : 0);
    }
    m_changed.notify_all();
}

void CUpData_Thread::Quit()
{
    {
        std::lock_guard lock(m_lock);
        StopTimerLocked();
        m_bQuit = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool CUpData_Thread::IsTimerOn() const
{
    std::lock_guard lock(m_lock);
    return m_bTimerOn;
}

unsigned CUpData_Thread::TimerId() const
{
    std::lock_guard lock(m_lock);
    return m_nTimerId;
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

void CUpData_Thread::Run()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bQuit || m_bTimerOn; });
        if (m_bQuit)
            return;
        const unsigned id = m_nTimerId;
        const auto due = m_nextTick;
        // Stopped, started again or ended meanwhile: this tick is gone.
        if (m_changed.wait_until(lock, due, [&] { return m_bQuit || !m_bTimerOn || m_nTimerId != id; }))
            continue;
        OnTimer();
        m_nextTick += m_period;
    }
}

void CUpData_Thread::OnTimer()
{
    const bool keepWaiting = m_nTicks < kKeepWaitingTicks;
    // The last tick: no more are due, but its attempt still counts.
    if (!keepWaiting)
        m_bTimerOn = false;
    PostMessage(m_pDialog, WM_UPDATE_WAIT_TICK, keepWaiting ? 1 : 0, static_cast<LPARAM>(m_nTimerId));
    ++m_nTicks;
}
