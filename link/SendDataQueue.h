#pragma once
// The FIFO of outgoing packets. New packets go to the tail; only the head is
// ever sent. The queue owns its packets: removing one deletes it, and so
// does destroying the queue.
//
// Every packet gets a queue-wide number when it is added. Code that works on
// the head across a call-out (a progress callback, a notice) remembers that
// number and removes the head only if it is still the same packet, so a
// callback that empties or refills the queue meanwhile cannot make it remove
// or touch the wrong packet.
//
// Producers and the link worker hold the link lock while they build, queue
// and dispatch; the queue's own lock only keeps its container consistent
// for short reads such as the count. A head pointer stays valid until the
// head is removed, which only the holder of the link lock does.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "link/SendData.h"

class CSendDataQueue {
public:
    using PacketId = std::uint64_t;
    static constexpr PacketId kNoPacket = 0;

    CSendDataQueue() = default;
    CSendDataQueue(const CSendDataQueue&) = delete;
    CSendDataQueue& operator=(const CSendDataQueue&) = delete;

    // Appends to the tail; a null packet is ignored. Returns the packet's number.
    PacketId Add(std::unique_ptr<CSendData> packet);
    int GetCount() const;
    bool IsEmpty() const { return GetCount() == 0; }

    // Element 0, or null.
    CSendData* GetHead() const;
    // Number of the head packet, kNoPacket when empty.
    PacketId GetHeadId() const;

    // Deletes the head; nothing happens on an empty queue. True when a packet went.
    bool RemoveHead();
    // Deletes the head only when it is still packet `id`.
    bool RemoveHeadIf(PacketId id);
    // Deletes every packet.
    void RemoveAll();

private:
    struct Entry {
        PacketId id;
        std::unique_ptr<CSendData> packet;
    };

    mutable std::mutex m_lock;
    std::deque<Entry> m_entries;
    PacketId m_nextId = 1;
};
