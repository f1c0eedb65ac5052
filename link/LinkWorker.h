#pragma once
// The link worker: one thread that runs every exchange with the device, one
// transaction per pass, steered by four manual-reset events:
//
//   EVT_LINK_STOP     the thread ends                       (wins over all)
//   EVT_LINK_SUSPEND  the thread suspends itself (after a firmware update)
//   EVT_LINK_UPDATE   one firmware-update transaction per pass
//   EVT_LINK_PUMP     one normal transaction per pass, under the link lock,
//                     then a short pause outside it
//
// The view owns one worker. It starts it when a link opens and stops it
// (fully) whenever a link closes; a full stop joins the thread, resets the
// events and starts the TCP reachability polling again. The worker never
// waits for the UI thread: what it has to say is posted by the transactions.
//
// The transactions themselves are hooks (the USB and TCP transactions, the
// firmware update's transactions), so the worker knows nothing of the
// transports.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "link/LinkLock.h"
#include "link/LinkStop.h"
#include "link/LinkTimings.h"
#include "platform/LinkEvents.h"

class LinkWorker {
public:
    enum LinkEvent : std::size_t {
        EVT_LINK_STOP = 0,
        EVT_LINK_SUSPEND = 1,
        EVT_LINK_UPDATE = 2,
        EVT_LINK_PUMP = 3,
        kLinkEventCount = 4,
    };
    // What the thread procedure returns when it ends through EVT_LINK_STOP.
    static constexpr int kExitCode = 100;

    using HeldLock = std::unique_lock<LinkLock>;
    struct Hooks {
        // One normal transaction; called with the link lock held.
        std::function<void(HeldLock&)> usbTransact;
        std::function<void(HeldLock&)> netTransact;
        // One firmware-update transaction; called without the link lock.
        std::function<void()> usbUpdateTransact;
        std::function<void()> netUpdateTransact;
        // A new thread is about to run (a new link session).
        std::function<void()> threadCreated;
        // After a full stop: the TCP reachability polling starts again.
        std::function<void()> startPing;
    };

    explicit LinkWorker(const LinkTimings& timings = {});
    // Stops a running worker fully.
    ~LinkWorker();
    LinkWorker(const LinkWorker&) = delete;
    LinkWorker& operator=(const LinkWorker&) = delete;

    // Set before the first start.
    void SetHooks(Hooks hooks);

    // Creates, arms and starts the worker when there is none; in every case
    // the link counts as open and running. An existing worker is left as
    // it is (a suspended one stays suspended). The argument is not used.
    bool StartLinkWorker(int unused = 1);
    // Full: stop and join the worker, reset everything, restart the
    // reachability polling; TRUE. Partial (exit only): stop and join the
    // worker and leave everything else; FALSE. Never call it while holding
    // the link lock, nor from the worker itself.
    bool StopLinkWorker(bool full);
    // Wakes a worker that has suspended itself or was suspended.
    void ResumeLinkThread();
    // Holds the worker at the start of its next pass until it is resumed or stopped.
    void SuspendLinkThread();

    // The current event set (made anew with each thread). False without a worker.
    bool SetEvent(LinkEvent event);
    bool ResetEvent(LinkEvent event);
    bool IsEventSet(LinkEvent event) const;

    // A worker exists (m_pLinkThread). After a partial stop it still does.
    bool HasThread() const { return m_bHasThread.load(); }
    int IsThreadRunning() const { return m_bThreadRunning.load(); }
    int IsThreadAwake() const { return m_bThreadAwake.load(); }
    // The view's m_bLinkOpen: a device link is open.
    std::atomic<int>& LinkOpen() { return m_bLinkOpen; }
    const std::atomic<int>& LinkOpen() const { return m_bLinkOpen; }
    // Requested from the moment a stop begins until the next worker starts;
    // the transactions' waits watch it.
    const LinkStop& Stop() const { return m_stop; }

    // Every pass since the worker was created, whatever it did (tests).
    long Passes() const { return m_nPasses.load(); }

private:
    void CreateLinkThread();
    int LinkThreadProc(std::shared_ptr<LinkEvents> events);
    // Suspends the calling worker until resumed; false when it must end instead.
    void WaitWhileSuspended();
    std::shared_ptr<LinkEvents> CurrentEvents() const;

    const LinkTimings m_timings;
    Hooks m_hooks;

    mutable std::mutex m_lock; // the event set pointer and the suspension gate
    std::condition_variable m_resumed;
    std::shared_ptr<LinkEvents> m_events;
    bool m_bSuspendRequested = false;
    bool m_bResumeRequested = false;

    std::thread m_thread;
    std::atomic<bool> m_bHasThread{false};
    std::atomic<int> m_bThreadRunning{0};
    std::atomic<int> m_bThreadAwake{1};
    std::atomic<int> m_bLinkOpen{0};
    std::atomic<long> m_nPasses{0};
    LinkStop m_stop;
};
