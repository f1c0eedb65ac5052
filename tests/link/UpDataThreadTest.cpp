// The update-wait thread: its ticks, its end and a stopped wait.
#include "EngineTestSupport.h"
#include "LinkTestSupport.h"

#include "link/UpData_Thread.h"

namespace {

using namespace std::chrono_literals;
using enginetest::Notice;

class UpDataThreadTest : public ::testing::Test {
protected:
    UpDataThreadTest() { thread.SetDialog(&dialog); }

    // Collects the posted notices until `count` have come (bounded).
    std::vector<Notice> Collect(std::size_t count)
    {
        std::vector<Notice> out;
        linktest::WaitUntil([&] {
            for (const Notice& n : dialog.Take())
                out.push_back(n);
            return out.size() >= count;
        });
        return out;
    }

    enginetest::NoticeWindow dialog;
    CUpData_Thread thread;
};

TEST_F(UpDataThreadTest, TwentyTicksKeepWaitingAndTheTwentyFirstGivesUp)
{
    thread.StartTimer(1ms);
    const unsigned id = thread.TimerId();
    ASSERT_NE(id, 0u);
    const auto ticks = Collect(21);
    ASSERT_EQ(ticks.size(), 21u);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i], (Notice{WM_UPDATE_WAIT_TICK, i < 20 ? 1u : 0u, static_cast<LPARAM>(id)})) << i;
    // No tick after the last, though the wait waits for its attempt.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(dialog.Take().empty());
    EXPECT_FALSE(thread.IsTimerOn());
    EXPECT_EQ(thread.TimerId(), id);

    thread.AttemptDone(id, false, false);
    EXPECT_EQ(thread.TimerId(), 0u);
    EXPECT_EQ(Collect(1), (std::vector<Notice>{{WM_UPDATE_WAIT_RESULT, 0, 0}}));
}

TEST_F(UpDataThreadTest, ASuccessfulAttemptEndsTheWaitAndAStaleOneCountsForNothing)
{
    // No tick falls due during the test, so the wait is still on while the
    // attempts report, however slow the machine.
    thread.StartTimer(std::chrono::hours(1));
    const unsigned id = thread.TimerId();
    thread.AttemptDone(id, true, false); // keeps waiting
    EXPECT_TRUE(thread.IsTimerOn());
    thread.AttemptDone(id + 1, true, true); // not this wait's
    EXPECT_TRUE(thread.IsTimerOn());
    thread.AttemptDone(id, true, true);
    EXPECT_FALSE(thread.IsTimerOn());
    EXPECT_TRUE(thread.Result());
    bool sawResult = false;
    linktest::WaitUntil([&] {
        for (const Notice& n : dialog.Take())
            sawResult = sawResult || n == Notice{WM_UPDATE_WAIT_RESULT, 0, 1};
        return sawResult;
    });
    EXPECT_TRUE(sawResult);
}

TEST_F(UpDataThreadTest, AStoppedWaitTicksNoMoreAndQuitEndsTheThread)
{
    thread.StartTimer(1ms);
    ASSERT_FALSE(Collect(2).empty());
    thread.StopTimer();
    EXPECT_EQ(thread.TimerId(), 0u);
    dialog.Take();
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(dialog.Take().empty());
    // A new wait counts from 0 under a new id.
    thread.StartTimer(1ms);
    EXPECT_NE(thread.TimerId(), 0u);
    thread.Quit();
    EXPECT_EQ(thread.TimerId(), 0u);
    EXPECT_LE(thread.Ticks(), CUpData_Thread::kKeepWaitingTicks + 1);
}

} // namespace
