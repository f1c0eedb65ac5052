#pragma once
// A set of manual-reset events for the link worker: each event stays set
// until it is reset, and one wait returns as soon as any of them is set.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

class LinkEvents {
public:
    // What WaitAny returns when no event was set within the time-out.
    static constexpr int kWaitTimeout = -1;

    explicit LinkEvents(std::size_t count);

    LinkEvents(const LinkEvents&) = delete;
    LinkEvents& operator=(const LinkEvents&) = delete;

    std::size_t Count() const { return m_count; }

    // Set, Reset and IsSet ignore (return false for) an index out of range.
    bool Set(std::size_t index);
    bool Reset(std::size_t index);
    bool IsSet(std::size_t index) const;

    // Waits until at least one event is set and returns the lowest set index,
    // or kWaitTimeout when none was set within `timeout`. A time-out of zero
    // or less only looks. The events stay set.
    int WaitAny(std::chrono::milliseconds timeout);
    // The same over the events whose bits are set in `mask` (bit i: event
    // i); the others are neither waited for nor returned.
    int WaitAnyOf(unsigned mask, std::chrono::milliseconds timeout);

    static constexpr unsigned kAll = ~0u;

private:
    int LowestSet(unsigned mask) const;  // caller holds m_mutex

    const std::size_t m_count;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<bool> m_set;
};
