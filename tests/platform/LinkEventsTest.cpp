/*
 * Exercises LinkEvents, a fixed number of manual-reset events addressed by index and sized at
 * construction. WaitAny and WaitAnyOf return the lowest set index, or kWaitTimeout once the
 * timeout passes. A wait never clears an event, so a waiter must call Reset itself. Set, Reset and
 * IsSet refuse any index from Count upward. The threaded cases show that a Set from one thread
 * wakes a waiter blocked in another.
 */
#include "platform/LinkEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using std::chrono::milliseconds;

// Long enough never to expire while the test passes; reached only on a fault.
constexpr milliseconds kNeverExpires{60'000};

TEST(LinkEvents, StartCleared)
{
    LinkEvents events(4);
    EXPECT_EQ(events.Count(), 4u);
    for (std::size_t i = 0; i < events.Count(); ++i)
        EXPECT_FALSE(events.IsSet(i));
}

TEST(LinkEvents, WaitWithNothingSetTimesOut)
{
    LinkEvents events(4);
    EXPECT_EQ(events.WaitAny(milliseconds(5)), LinkEvents::kWaitTimeout);
    // Zero and negative timeouts are accepted and, with nothing set, still report a timeout.
    EXPECT_EQ(events.WaitAny(milliseconds(0)), LinkEvents::kWaitTimeout);
    EXPECT_EQ(events.WaitAny(milliseconds(-3)), LinkEvents::kWaitTimeout);
}

TEST(LinkEvents, WaitReturnsTheLowestSetEvent)
{
    struct Case {
        std::initializer_list<std::size_t> set;
        int expected;
    };
    const Case cases[] = {
        {{0}, 0}, {{3}, 3}, {{2, 3}, 2}, {{3, 1}, 1}, {{0, 1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        LinkEvents events(4);
        for (std::size_t index : c.set)
            events.Set(index);
        EXPECT_EQ(events.WaitAny(milliseconds(0)), c.expected);
        EXPECT_EQ(events.WaitAny(kNeverExpires), c.expected);
    }
}

TEST(LinkEvents, ManualResetKeepsAnEventSetUntilReset)
{
    LinkEvents events(4);
    events.Set(2);
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(events.WaitAny(kNeverExpires), 2) << "a wait must not clear the event";
    EXPECT_TRUE(events.IsSet(2));

    events.Set(2);  // setting twice is the same as once
    EXPECT_TRUE(events.Reset(2));
    EXPECT_FALSE(events.IsSet(2));
    EXPECT_EQ(events.WaitAny(milliseconds(1)), LinkEvents::kWaitTimeout);
}

TEST(LinkEvents, AMaskedWaitSeesOnlyItsEvents)
{
    struct Case {
        std::initializer_list<std::size_t> set;
        // Bit i of the mask selects event i. With events 0 and 2 set, mask 0b0100 sees only 2,
        // while 0b0101 sees 0, the lower of the two.
        unsigned mask;
        int expected;
    };
    const Case cases[] = {
        {{3}, 0b0111u, LinkEvents::kWaitTimeout}, // a set event outside the mask does not end the wait
        {{1, 3}, 0b1000u, 3},
        {{0, 2}, 0b0100u, 2},
        {{0, 2}, 0b0101u, 0},
        {{0, 1, 2, 3}, 0u, LinkEvents::kWaitTimeout},
        {{2}, LinkEvents::kAll, 2},
    };
    for (const Case& c : cases) {
        LinkEvents events(4);
        for (std::size_t index : c.set)
            events.Set(index);
        EXPECT_EQ(events.WaitAnyOf(c.mask, milliseconds(2)), c.expected) << "mask " << c.mask;
    }
}

TEST(LinkEvents, AMaskedWaiterWakesForItsEventOnly)
{
    LinkEvents events(4);
    events.Set(3); // an event outside the mask stays set all along
    std::thread setter([&events] {
        std::this_thread::sleep_for(milliseconds(20));
        events.Set(1);
    });
    // Event 3 stays set throughout but lies outside mask 0b0011, so the wait must keep blocking
    // until the other thread sets event 1.
    EXPECT_EQ(events.WaitAnyOf(0b0011u, kNeverExpires), 1);
    setter.join();
}

TEST(LinkEvents, IndexOutOfRangeIsRefused)
{
    LinkEvents events(4);
    EXPECT_FALSE(events.Set(4));
    EXPECT_FALSE(events.Reset(99));
    EXPECT_FALSE(events.IsSet(4));
    EXPECT_EQ(events.WaitAny(milliseconds(0)), LinkEvents::kWaitTimeout);
}

TEST(LinkEvents, AnUnboundedTimeOutStillReturnsASetEvent)
{
    LinkEvents events(2);
    events.Set(1);
    EXPECT_EQ(events.WaitAny(milliseconds::max()), 1);
}

TEST(LinkEvents, SetFromAnotherThreadWakesTheWaiter)
{
    LinkEvents events(4);
    std::thread setter([&events] {
        // Give the waiter a moment to block; the result is the same if it has not.
        std::this_thread::sleep_for(milliseconds(20));
        events.Set(3);
    });
    EXPECT_EQ(events.WaitAny(kNeverExpires), 3);
    setter.join();
}

TEST(LinkEvents, WaiterAndSetterHandOverManyTimes)
{
    // Two threads hand a turn back and forth: every Set must wake the other side.
    LinkEvents toPeer(1);
    LinkEvents toMain(1);
    constexpr int kRounds = 500;
    std::atomic<int> answered{0};
    std::thread peer([&] {
        for (int i = 0; i < kRounds; ++i) {
            // A failed wait ends the peer early, leaving answered short of kRounds, so the final
            // check fails rather than the peer waiting on.
            if (toPeer.WaitAny(kNeverExpires) != 0)
                return;
            // The peer resets before answering; without this, its next manual-reset wait would
            // return at once instead of waiting for main's next Set.
            toPeer.Reset(0);
            ++answered;
            toMain.Set(0);
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        toPeer.Set(0);
        ASSERT_EQ(toMain.WaitAny(kNeverExpires), 0);
        // Main likewise clears its event before the next round, so the following wait blocks until
        // the peer answers again.
        toMain.Reset(0);
    }
    peer.join();
    EXPECT_EQ(answered.load(), kRounds);
}

}  // namespace
