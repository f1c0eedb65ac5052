// The link worker on its own: which event makes which pass, start and the
// full and partial stops, suspension, and that the update and pump flags
// keep normal transactions away. The transactions are counting hooks.
#include "LinkTestSupport.h"

#include "link/LinkState.h"
#include "link/LinkWorker.h"
#include "link/UpdateState.h"

using namespace linktest;

namespace {

// Every transaction is replaced by a hook that only counts its calls, so these tests check when
// the worker makes a pass, not what a pass sends.
class WorkerTest : public LinkGlobalsFixture {
protected:
    // Update flags are cleared and USB chosen after the base fixture, and the hooks are installed
    // before any start, so the very first pass already calls a counter.
    void SetUp() override
    {
        LinkGlobalsFixture::SetUp();
        g_bUpdateDone = 0;
        g_bUpdateAborting = 0;
        g_nLinkType = LINK_USB;
        worker.SetHooks(MakeHooks());
    }

    // The held transaction is released before the full stop, so a test that holds one still ends
    // with no worker thread outliving the counters the hooks write.
    void TearDown() override
    {
        releaseTransaction = true;
        worker.StopLinkWorker(true);
        LinkGlobalsFixture::TearDown();
    }

    LinkWorker::Hooks MakeHooks()
    {
        LinkWorker::Hooks hooks;
        // Records whether the lock passed in was owned, so a test can check that a normal pass
        // runs under the link lock.
        hooks.usbTransact = [this](LinkWorker::HeldLock& held) {
            lockHeld = held.owns_lock();
            ++usbPasses;
            // A test can hold a transaction until it is stopped or released.
            while (holdTransaction.load() && !releaseTransaction.load() && !worker.Stop().Requested())
                std::this_thread::sleep_for(1ms);
        };
        hooks.netTransact = [this](LinkWorker::HeldLock&) { ++netPasses; };
        hooks.usbUpdateTransact = [this] { ++usbUpdates; };
        hooks.netUpdateTransact = [this] { ++netUpdates; };
        hooks.threadCreated = [this] { ++threadsCreated; };
        hooks.startPing = [this] { ++pingsStarted; };
        return hooks;
    }

    // Declared before `worker`, which is built from it; members are initialized in declaration
    // order.
    LinkTimings timings = FastTimings();
    LinkWorker worker{timings};
    std::atomic<int> usbPasses{0};
    std::atomic<int> netPasses{0};
    std::atomic<int> usbUpdates{0};
    std::atomic<int> netUpdates{0};
    std::atomic<int> threadsCreated{0};
    std::atomic<int> pingsStarted{0};
    std::atomic<bool> lockHeld{false};
    std::atomic<bool> holdTransaction{false};
    std::atomic<bool> releaseTransaction{false};
};

TEST_F(WorkerTest, NoWorkerBeforeTheFirstStart)
{
    EXPECT_FALSE(worker.HasThread());
    EXPECT_EQ(worker.IsThreadRunning(), 0);
    // IsThreadAwake reads 1 even with no thread, and SetEvent fails because the events only exist
    // once a worker has been started.
    EXPECT_EQ(worker.IsThreadAwake(), 1);
    EXPECT_FALSE(worker.SetEvent(LinkWorker::EVT_LINK_PUMP)); // no events yet
}

TEST_F(WorkerTest, StartPumpsTransactionsUnderTheLinkLock)
{
    g_bNeedsUpdate = 1;
    // Starting clears g_bNeedsUpdate, marks the link running and open, and sets the pump event,
    // under which USB passes keep coming.
    EXPECT_TRUE(worker.StartLinkWorker(1));
    EXPECT_EQ(g_bNeedsUpdate.load(), 0);
    EXPECT_EQ(g_bLinkRunning.load(), 1);
    EXPECT_EQ(worker.LinkOpen().load(), 1);
    EXPECT_TRUE(worker.IsEventSet(LinkWorker::EVT_LINK_PUMP));
    EXPECT_FALSE(worker.IsEventSet(LinkWorker::EVT_LINK_UPDATE));
    ASSERT_TRUE(WaitUntil([&] { return usbPasses.load() >= 3; }));
    EXPECT_TRUE(lockHeld.load());
    EXPECT_EQ(netPasses.load(), 0);
    EXPECT_EQ(worker.IsThreadAwake(), 1);
}

TEST_F(WorkerTest, TcpPassesOnlyWhileTheNetworkIsUp)
{
    g_nLinkType = LINK_TCP;
    g_bNetUp = 0;
    worker.StartLinkWorker(1);
    // With the network down the worker makes no TCP pass; the short sleep gives it time it could
    // have used.
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(netPasses.load(), 0);
    g_bNetUp = 1;
    ASSERT_TRUE(WaitUntil([&] { return netPasses.load() >= 2; }));
    EXPECT_EQ(usbPasses.load(), 0);
}

TEST_F(WorkerTest, SecondStartNeitherCreatesAWorkerNorTouchesItsEvents)
{
    worker.StartLinkWorker(1);
    worker.ResetEvent(LinkWorker::EVT_LINK_PUMP);
    // The second start creates no thread and does not set the pump event again after it was reset.
    worker.StartLinkWorker(1);
    EXPECT_EQ(threadsCreated.load(), 1);
    EXPECT_FALSE(worker.IsEventSet(LinkWorker::EVT_LINK_PUMP));
}

TEST_F(WorkerTest, FullStopResetsEverythingAndRestartsThePing)
{
    worker.StartLinkWorker(1);
    ASSERT_TRUE(WaitUntil([&] { return usbPasses.load() >= 1; }));
    // A full stop ends the thread, drops it, clears the running and open flags and every event,
    // and starts the ping once.
    EXPECT_TRUE(worker.StopLinkWorker(true));
    EXPECT_FALSE(worker.HasThread());
    EXPECT_EQ(worker.IsThreadRunning(), 0);
    EXPECT_EQ(worker.IsThreadAwake(), 1);
    EXPECT_EQ(g_bLinkRunning.load(), 0);
    EXPECT_EQ(worker.LinkOpen().load(), 0);
    EXPECT_EQ(pingsStarted.load(), 1);
    for (std::size_t e = 0; e < LinkWorker::kLinkEventCount; ++e)
        EXPECT_FALSE(worker.IsEventSet(static_cast<LinkWorker::LinkEvent>(e))) << e;
    const int passes = usbPasses.load();
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(usbPasses.load(), passes);
    // A new start makes a fresh worker with a fresh set of events.
    worker.StartLinkWorker(1);
    EXPECT_EQ(threadsCreated.load(), 2);
    EXPECT_TRUE(worker.IsEventSet(LinkWorker::EVT_LINK_PUMP));
    ASSERT_TRUE(WaitUntil([&] { return usbPasses.load() > passes; }));
}

// The resets and the ping restart happen even when no worker was ever started.
TEST_F(WorkerTest, FullStopWithoutAWorkerStillResets)
{
    g_bLinkRunning = 1;
    worker.LinkOpen() = 1;
    EXPECT_TRUE(worker.StopLinkWorker(true));
    EXPECT_EQ(g_bLinkRunning.load(), 0);
    EXPECT_EQ(worker.LinkOpen().load(), 0);
    EXPECT_EQ(pingsStarted.load(), 1);
}

TEST_F(WorkerTest, PartialStopEndsTheThreadAndLeavesTheRest)
{
    // A partial stop returns false, both with no worker and with one.
    EXPECT_FALSE(worker.StopLinkWorker(false)); // no worker: at once
    worker.StartLinkWorker(1);
    ASSERT_TRUE(WaitUntil([&] { return usbPasses.load() >= 1; }));
    // The thread ends but is kept, its events stay set with EVT_LINK_STOP added, the link flags
    // stay up and no ping starts; because the thread object remains, a later start creates none.
    EXPECT_FALSE(worker.StopLinkWorker(false));
    EXPECT_EQ(worker.IsThreadRunning(), 0);
    EXPECT_TRUE(worker.HasThread());
    EXPECT_TRUE(worker.IsEventSet(LinkWorker::EVT_LINK_PUMP));
    EXPECT_TRUE(worker.IsEventSet(LinkWorker::EVT_LINK_STOP));
    EXPECT_EQ(g_bLinkRunning.load(), 1);
    EXPECT_EQ(worker.LinkOpen().load(), 1);
    EXPECT_EQ(pingsStarted.load(), 0);
    // Only one worker ever: a start after a partial stop makes none.
    worker.StartLinkWorker(1);
    EXPECT_EQ(threadsCreated.load(), 1);
}

TEST_F(WorkerTest, StopDuringATransactionEndsItAndWaitsForIt)
{
    holdTransaction = true;
    worker.StartLinkWorker(1);
    ASSERT_TRUE(WaitUntil([&] { return usbPasses.load() == 1; }));
    // The hook's loop sees the stop request and returns, so the stop completes after exactly the
    // one pass that was held.
    EXPECT_TRUE(worker.StopLinkWorker(true)); // the held transaction sees the stop
    EXPECT_EQ(worker.IsThreadRunning(), 0);
    EXPECT_EQ(usbPasses.load(), 1);
}

TEST_F(WorkerTest, NoNormalTransactionWhileAnUpdateIsWantedOrAborting)
{
    worker.StartLinkWorker(1);
    ASSERT_TRUE(WaitUntil([&] { return usbPasses.load() >= 1; }));
    for (std::atomic<int>* flag : {&g_bNeedsUpdate, &g_bUpdateAborting}) {
        *flag = 1;
        // One pass may already have begun when the flag is set, so one extra pass is allowed
        // before the count must hold still.
        const int settled = usbPasses.load() + 1; // a pass may be under way
        std::this_thread::sleep_for(15ms);
        EXPECT_LE(usbPasses.load(), settled);
        *flag = 0;
        ASSERT_TRUE(WaitUntil([&] { return usbPasses.load() > settled; }));
    }
}

TEST_F(WorkerTest, UpdateRunsUpdateTransactionsUntilDone)
{
    g_bUpdateRunning = 1;
    worker.StartLinkWorker(1);
    // With an update running the worker sets the update event instead of the pump, and only update
    // transactions run until g_bUpdateDone ends them.
    EXPECT_TRUE(worker.IsEventSet(LinkWorker::EVT_LINK_UPDATE));
    EXPECT_FALSE(worker.IsEventSet(LinkWorker::EVT_LINK_PUMP));
    ASSERT_TRUE(WaitUntil([&] { return usbUpdates.load() >= 3; }));
    EXPECT_EQ(usbPasses.load(), 0);
    g_bUpdateDone = 1;
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsEventSet(LinkWorker::EVT_LINK_UPDATE); }));
    const int updates = usbUpdates.load();
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(usbUpdates.load(), updates);
}

TEST_F(WorkerTest, UpdateWaitsWhileTheTransportIsDown)
{
    g_bUpdateRunning = 1;
    g_nLinkType = LINK_TCP;
    g_bNetUp = 0;
    worker.StartLinkWorker(1);
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(netUpdates.load(), 0);
    g_bNetUp = 1;
    // Update passes wait for g_bNetUp like normal TCP passes do.
    ASSERT_TRUE(WaitUntil([&] { return netUpdates.load() >= 1; }));
    EXPECT_EQ(usbUpdates.load(), 0);
}

TEST_F(WorkerTest, UpdateWithoutATransportPausesEachPass)
{
    // The update event stays set; with no transport to update over, each
    // pass must still pause instead of coming straight back.
    LinkTimings t = timings;
    // With a one-hour idle sleep, a second pass inside the test would show that the pause was
    // skipped, and a returning stop shows the pause gives way to it.
    t.workerIdleSleep = std::chrono::hours(1); // only the stop ends the pause
    for (const int type : {LINK_NONE, LINK_SERIAL}) {
        SCOPED_TRACE(type);
        LinkWorker idle{t};
        idle.SetHooks(MakeHooks());
        g_bUpdateRunning = 1;
        g_nLinkType = type;
        idle.StartLinkWorker(1);
        ASSERT_TRUE(WaitUntil([&] { return idle.Passes() >= 1; }));
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(idle.Passes(), 1);
        EXPECT_TRUE(idle.IsEventSet(LinkWorker::EVT_LINK_UPDATE));
        EXPECT_TRUE(idle.StopLinkWorker(true)); // the pause does not hold the stop
        EXPECT_EQ(usbUpdates.load() + netUpdates.load(), 0);
    }
}

TEST_F(WorkerTest, SuspendedWorkerIsEndedByAFullStop)
{
    worker.StartLinkWorker(1);
    ASSERT_TRUE(worker.SetEvent(LinkWorker::EVT_LINK_SUSPEND));
    // The suspend event puts the thread to sleep; passes stop until a full stop ends it.
    ASSERT_TRUE(WaitUntil([&] { return worker.IsThreadAwake() == 0; }));
    const int passes = usbPasses.load();
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(usbPasses.load(), passes);
    EXPECT_TRUE(worker.StopLinkWorker(true));
    EXPECT_EQ(worker.IsThreadRunning(), 0);
    EXPECT_FALSE(worker.HasThread());
}

TEST_F(WorkerTest, SuspendAndResumeFromTheUserInterface)
{
    worker.StartLinkWorker(1);
    ASSERT_TRUE(WaitUntil([&] { return usbPasses.load() >= 1; }));
    // SuspendLinkThread and ResumeLinkThread do from the window what the suspend event does, and
    // resuming brings passes and the awake flag back.
    worker.SuspendLinkThread();
    ASSERT_TRUE(WaitUntil([&] { return worker.IsThreadAwake() == 0; }));
    const int passes = usbPasses.load();
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(usbPasses.load(), passes);
    worker.ResumeLinkThread();
    ASSERT_TRUE(WaitUntil([&] { return usbPasses.load() > passes; }));
    EXPECT_EQ(worker.IsThreadAwake(), 1);
}

TEST_F(WorkerTest, IdleWorkerWaitsAndStillStops)
{
    worker.StartLinkWorker(1);
    worker.ResetEvent(LinkWorker::EVT_LINK_PUMP); // nothing to do: it waits with time-outs
    // With the pump event reset at most one pass already begun may still finish; the worker then
    // waits in time-outs and still answers the full stop.
    const int passes = usbPasses.load() + 1;
    std::this_thread::sleep_for(50ms);
    EXPECT_LE(usbPasses.load(), passes);
    EXPECT_TRUE(worker.StopLinkWorker(true));
}

} // namespace
