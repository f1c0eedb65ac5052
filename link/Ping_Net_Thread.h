#pragma once
// The reachability thread of the TCP client. While its timer runs it calls
// the client's PingTick once per period; ticks never overlap, and a tick
// that lasts longer than the period is followed by the next one at once.
//
// The timer is also the stop flag of a running tick: StopTimer clears it,
// wakes the tick out of any pause or ping, and waits until the tick has
// returned, so nothing is posted after StopTimer returns.
#include <chrono>
#include <mutex>

#include "link/Ticker.h"

class CNet_Socket;

class CPing_Net_Thread {
public:
    // Starts the thread; it waits for a timer.
    CPing_Net_Thread();
    // Stops the timer and ends the thread (the ticker's own end).
    ~CPing_Net_Thread() = default;
    CPing_Net_Thread(const CPing_Net_Thread&) = delete;
    CPing_Net_Thread& operator=(const CPing_Net_Thread&) = delete;

    // Whose PingTick each tick runs.
    void SetOwner(CNet_Socket* owner);

    // Starts a new timer (an older one no longer ticks) and returns its id.
    // Does nothing, and returns 0, once the thread has ended.
    unsigned StartTimer(std::chrono::milliseconds period);
    // Stops the timer and waits for a running tick to end. From inside a
    // tick it only stops the timer.
    void StopTimer();
    // Stops the timer and ends the thread (for good).
    void Quit();

    bool IsTimerOn() const;
    bool IsThreadRunning() const;
    unsigned TimerId() const;

private:
    void OnTimer(unsigned id, const LinkStop& stop);

    mutable std::mutex m_mutex;
    CNet_Socket* m_pOwner = nullptr;
    // Last: its thread ends before the owner pointer goes.
    Ticker m_ticker;
};
