#pragma once
// The firmware update's wait for the device: while the update dialog
// waits, a timer on this thread ticks every 500 ms and asks the dialog for
// one reconnect attempt per tick. The attempt itself runs on the dialog's
// (the UI) thread, which owns the link objects; its result comes back
// through AttemptDone. Twenty attempts keep waiting; the 21st gives up.
//
// The thread keeps the time and the tick count only. Each tick is posted as
// WM_UPDATE_WAIT_TICK (wParam 1: keep waiting; lParam: the timer's id);
// the dialog drops a tick whose id is no longer the running timer's, so a
// stopped wait makes no further attempt. A finished wait is posted as
// WM_UPDATE_WAIT_RESULT (lParam: the last attempt's result).
#include <chrono>
#include <mutex>

#include <QObject>

#include "link/Ticker.h"
#include "platform/MessageIds.h"

// Update-wait thread to the update dialog: one attempt is due.
inline constexpr unsigned WM_UPDATE_WAIT_TICK = WM_USER + 201;

class CUpData_Thread {
public:
    // Attempts that keep waiting; the one after them gives up.
    static constexpr int kKeepWaitingTicks = 20;

    // Starts the thread, with no timer running.
    CUpData_Thread();
    // Ends the thread (the ticker's own end).
    ~CUpData_Thread() = default;
    CUpData_Thread(const CUpData_Thread&) = delete;
    CUpData_Thread& operator=(const CUpData_Thread&) = delete;

    // The receiver of the ticks and the result (m_pDialog).
    void SetDialog(QObject* dialog);

    // The wait starts: ticks counted from 0, one every `period`.
    void StartTimer(std::chrono::milliseconds period);
    // The wait ends: no tick of it counts any more.
    void StopTimer();
    // The dialog's attempt for tick `timerId` gave `result`. Success, or
    // the last attempt, ends the wait and posts WM_UPDATE_WAIT_RESULT.
    void AttemptDone(unsigned timerId, bool keepWaiting, bool result);
    // Ends and joins the thread; the timer stops.
    void Quit();

    bool IsTimerOn() const;
    // The running wait's id; 0 when no wait runs.
    unsigned TimerId() const;
    int Ticks() const;
    bool Result() const;

private:
    void OnTimer(unsigned id);

    mutable std::mutex m_lock;
    QObject* m_pDialog = nullptr;
    // The running wait; it outlives its ticks while the last attempt runs.
    unsigned m_nWaitId = 0;
    int m_nTicks = 0;
    int m_nResult = 0;
    // Last: its thread ends before the rest goes.
    Ticker m_ticker;
};
