// The timer thread under the reachability and the update-wait threads:
// timer ids, a stop that waits for a running tick, a stop from inside a
// tick, and the end of the thread.
#include "LinkTestSupport.h"

#include "link/Ticker.h"

namespace {

using namespace std::chrono_literals;

TEST(TickerTest, EveryStartMakesANewTimerAndAStoppedOneHasNoId)
{
    Ticker ticker([](unsigned, const LinkStop&) {});
    EXPECT_FALSE(ticker.IsOn());
    EXPECT_EQ(ticker.Id(), 0u);
    const unsigned first = ticker.Start(std::chrono::hours(1));
    const unsigned second = ticker.Start(std::chrono::hours(1));
    EXPECT_NE(first, 0u);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(ticker.Id(), second);
    EXPECT_TRUE(ticker.IsOn());
    ticker.Stop();
    EXPECT_FALSE(ticker.IsOn());
    EXPECT_EQ(ticker.Id(), 0u);
}

TEST(TickerTest, StopWaitsForTheRunningTickWhichSeesItsStop)
{
    std::atomic<bool> entered{false};
    std::atomic<bool> returned{false};
    std::atomic<unsigned> tickId{0};
    Ticker ticker([&](unsigned id, const LinkStop& stop) {
        if (entered.exchange(true))
            return;
        tickId = id;
        stop.SleepFor(std::chrono::hours(1)); // only the stop ends it
        returned = true;
    });
    const unsigned id = ticker.Start(1ms);
    ASSERT_TRUE(linktest::WaitUntil([&] { return entered.load(); }));
    ticker.Stop();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(tickId.load(), id);
}

TEST(TickerTest, AStopFromInsideATickDoesNotWaitForItself)
{
    std::atomic<int> ticks{0};
    Ticker* self = nullptr;
    Ticker ticker([&](unsigned, const LinkStop&) {
        self->Stop();
        ++ticks;
    });
    self = &ticker;
    ticker.Start(1ms);
    ASSERT_TRUE(linktest::WaitUntil([&] { return ticks.load() == 1; }));
    EXPECT_FALSE(ticker.IsOn());
}

TEST(TickerTest, QuitEndsTheThreadForGood)
{
    Ticker ticker([](unsigned, const LinkStop&) {});
    ticker.Start(1ms);
    ticker.Quit();
    EXPECT_FALSE(ticker.IsThreadRunning());
    EXPECT_FALSE(ticker.IsOn());
    EXPECT_EQ(ticker.Start(1ms), 0u);
    EXPECT_FALSE(ticker.IsOn());
}

} // namespace
