#pragma once
// A timer thread: while its timer runs it calls the tick function once per
// period, on its own thread. Ticks never overlap; a tick that lasts longer
// than the period is followed by the next one at once. Every Start makes a
// new timer with a new id (never 0), and only the running timer ticks.
//
// A running tick gets a stop flag that is requested whenever the timer is
// stopped, so a long tick (a ping, a pause) ends early. Stop and Quit wait
// for a running tick to return, so that nothing a tick does happens after
// they returned; called from inside a tick they only stop the timer.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "link/LinkStop.h"

class Ticker {
public:
    // Runs on the ticker's thread, without the ticker's lock: the timer's
    // id and the running tick's stop flag.
    using Tick = std::function<void(unsigned id, const LinkStop& stop)>;

    // Starts the thread, with no timer running.
    explicit Ticker(Tick tick);
    // Quit.
    ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // Starts a new timer (an older one no longer ticks); the first tick
    // comes one period later. Its id; 0, and nothing started, once the
    // thread has ended.
    unsigned Start(std::chrono::milliseconds period);
    // No more ticks; waits for a running tick (except from inside it).
    void Stop();
    // Stops and ends the thread for good.
    void Quit();

    bool IsOn() const;
    bool IsThreadRunning() const;
    // The running timer's id; 0 when it is stopped.
    unsigned Id() const;

private:
    void Run();
    bool OnTickThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

    const Tick m_tick;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bOn = false;
    bool m_bInTick = false;
    bool m_bQuit = false;
    unsigned m_nId = 0;
    unsigned m_nLastId = 0;
    std::chrono::milliseconds m_period{1};
    std::chrono::steady_clock::time_point m_nextTick{};
    // Requested while the timer is off: the running tick's stop flag.
    LinkStop m_tickStop;
    std::thread m_thread;
};
