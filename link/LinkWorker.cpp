#include "link/LinkWorker.h"

#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"

LinkWorker::LinkWorker(const LinkTimings& timings) : m_timings(timings) {}

LinkWorker::~LinkWorker()
{
    if (!m_thread.joinable())
        return;
    if (auto events = CurrentEvents())
        events->Set(EVT_LINK_STOP);
    m_stop.Request();
    {
        std::lock_guard lock(m_lock);
        m_bResumeRequested = true;
    }
    m_resumed.notify_all();
    m_thread.join();
}

void LinkWorker::SetHooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
}

std::shared_ptr<LinkEvents> LinkWorker::CurrentEvents() const
{
    std::lock_guard lock(m_lock);
    return m_events;
}

bool LinkWorker::SetEvent(LinkEvent event)
{
    auto events = CurrentEvents();
    return events && events->Set(event);
}

bool LinkWorker::ResetEvent(LinkEvent event)
{
    auto events = CurrentEvents();
    return events && events->Reset(event);
}

bool LinkWorker::IsEventSet(LinkEvent event) const
{
    auto events = CurrentEvents();
    return events && events->IsSet(event);
}

void LinkWorker::CreateLinkThread()
{
    auto events = std::make_shared<LinkEvents>(kLinkEventCount);
    {
        std::lock_guard lock(m_lock);
        m_events = events;
        m_bSuspendRequested = false;
        m_bResumeRequested = false; // created suspended
    }
    m_stop.Clear();
    m_nPasses = 0;
    if (m_hooks.threadCreated)
        m_hooks.threadCreated();
    m_bThreadRunning = 1;
    m_bThreadAwake = 0;
    m_bHasThread = true;
    if (m_thread.joinable())
        m_thread.join(); // the one a partial stop ended
    m_thread = std::thread([this, events] { LinkThreadProc(events); });
}

bool LinkWorker::StartLinkWorker(int /*unused*/)
{
    g_bNeedsUpdate = 0;
    // The flags first, so that the first pass already finds the link open.
    g_bLinkRunning = 1;
    m_bLinkOpen = 1;
    if (!m_bHasThread.load()) {
        CreateLinkThread();
        SetEvent(g_bUpdateRunning.load() != 0 ? EVT_LINK_UPDATE : EVT_LINK_PUMP);
        {
            std::lock_guard lock(m_lock);
            m_bResumeRequested = true;
        }
        m_resumed.notify_all();
    }
    return true;
}

bool LinkWorker::StopLinkWorker(bool full)
{
    if (!full && !m_bHasThread.load())
        return false;
    if (m_thread.joinable()) {
        if (std::this_thread::get_id() == m_thread.get_id()) {
            // The worker cannot wait for itself: it only learns to end.
            SetEvent(EVT_LINK_STOP);
            m_stop.Request();
            return false;
        }
        // The stop event before the wake-up: a worker that woke and found
        // only the suspend event would suspend itself again.
        SetEvent(EVT_LINK_STOP);
        m_stop.Request(); // a transaction in a device wait ends now
        {
            std::lock_guard lock(m_lock);
            m_bResumeRequested = true;
        }
        m_resumed.notify_all();
        m_thread.join();
    }
    if (!full)
        return false;

    m_bHasThread = false;
    m_bThreadRunning = 0;
    m_bThreadAwake = 1;
    for (std::size_t e = 0; e < kLinkEventCount; ++e)
        ResetEvent(static_cast<LinkEvent>(e));
    g_bLinkRunning = 0;
    m_bLinkOpen = 0;
    if (m_hooks.startPing)
        m_hooks.startPing();
    return true;
}

void LinkWorker::ResumeLinkThread()
{
    if (m_bThreadAwake.load() != 0 || !m_bHasThread.load())
        return;
    {
        std::lock_guard lock(m_lock);
        m_bResumeRequested = true;
    }
    m_resumed.notify_all();
}

void LinkWorker::SuspendLinkThread()
{
    std::lock_guard lock(m_lock);
    m_bSuspendRequested = true;
}

void LinkWorker::WaitWhileSuspended()
{
    std::unique_lock lock(m_lock);
    m_bThreadAwake = 0;
    m_resumed.wait(lock, [this] { return m_bResumeRequested; });
    m_bResumeRequested = false;
    m_bSuspendRequested = false;
}

int LinkWorker::LinkThreadProc(std::shared_ptr<LinkEvents> events)
{
    WaitWhileSuspended(); // created suspended
    for (;;) {
        bool suspend = false;
        {
            std::lock_guard lock(m_lock);
            suspend = m_bSuspendRequested;
        }
        if (suspend)
            WaitWhileSuspended();
        m_bThreadRunning = 1;
        m_bThreadAwake = 1;
        ++m_nPasses;

        switch (events->WaitAny(m_timings.workerWait)) {
        case EVT_LINK_STOP:
            m_bThreadRunning = 0;
            return kExitCode;

        case EVT_LINK_SUSPEND:
            WaitWhileSuspended();
            break;

        case EVT_LINK_UPDATE: {
            if (g_bUpdateDone.load() != 0) {
                events->Reset(EVT_LINK_UPDATE); // the update is over; the device restarts
                break;
            }
            const int type = g_nLinkType.load();
            if (type == LINK_USB) {
                if (g_bLinkRunning.load() != 0 && m_hooks.usbUpdateTransact)
                    m_hooks.usbUpdateTransact();
                else
                    m_stop.SleepFor(m_timings.workerIdleSleep);
            } else if (type == LINK_TCP) {
                if (g_bNetUp.load() != 0 && m_hooks.netUpdateTransact)
                    m_hooks.netUpdateTransact();
                else
                    m_stop.SleepFor(m_timings.workerIdleSleep);
            } else {
                // No transport to update over: the event stays set, so
                // without a pause every pass would come straight back here.
                m_stop.SleepFor(m_timings.workerIdleSleep);
            }
            break;
        }

        case EVT_LINK_PUMP: {
            // While the device wants an update, or an update is being given
            // up, no normal transaction runs; the view stops the worker soon.
            if (g_bUpdateAborting.load() != 0 || g_bNeedsUpdate.load() != 0) {
                m_stop.SleepFor(m_timings.workerPassPause);
                break;
            }
            const int type = g_nLinkType.load();
            bool idle = false;
            {
                HeldLock held(g_csLink);
                if (type == LINK_USB && m_hooks.usbTransact) {
                    m_hooks.usbTransact(held);
                } else if (type == LINK_TCP && g_bNetUp.load() != 0 && m_hooks.netTransact) {
                    m_hooks.netTransact(held);
                } else if (type == LINK_TCP) {
                    idle = true;
                }
            }
            // Outside the lock: the UI thread's chance to queue between transactions.
            m_stop.SleepFor(idle ? m_timings.workerIdleSleep : m_timings.workerPassPause);
            break;
        }

        default:
            break; // time-out: the next pass begins
        }
    }
}
