/*
 * Each call holds the queue's mutex only for one container read or change. Ids come from a counter
 * that starts at 1, so kNoPacket (0) is never given to a real packet. Removals move the packet out
 * under the lock and let it be destroyed after the lock is released, so a packet's destructor
 * never runs with the mutex held.
 */
#include "link/SendDataQueue.h"

#include <utility>

CSendDataQueue::PacketId CSendDataQueue::Add(std::unique_ptr<CSendData> packet)
{
    if (!packet)
        return kNoPacket;
    std::lock_guard guard(m_lock);
    // The counter only grows, so a removed packet's id is not given to a later one.
    const PacketId id = m_nextId++;
    m_entries.push_back(Entry{id, std::move(packet)});
    return id;
}

int CSendDataQueue::GetCount() const
{
    std::lock_guard guard(m_lock);
    return static_cast<int>(m_entries.size());
}

CSendData* CSendDataQueue::GetHead() const
{
    std::lock_guard guard(m_lock);
    return m_entries.empty() ? nullptr : m_entries.front().packet.get();
}

CSendDataQueue::PacketId CSendDataQueue::GetHeadId() const
{
    std::lock_guard guard(m_lock);
    return m_entries.empty() ? kNoPacket : m_entries.front().id;
}

bool CSendDataQueue::RemoveHead()
{
    std::unique_ptr<CSendData> gone;
    {
        std::lock_guard guard(m_lock);
        if (m_entries.empty())
            return false;
        gone = std::move(m_entries.front().packet);
        m_entries.pop_front();
    }
    return true; // the packet is deleted here, outside the lock
}

bool CSendDataQueue::RemoveHeadIf(PacketId id)
{
    std::unique_ptr<CSendData> gone;
    {
        std::lock_guard guard(m_lock);
        // kNoPacket never matches, so a caller that saved the id of an empty queue removes
        // nothing.
        if (id == kNoPacket || m_entries.empty() || m_entries.front().id != id)
            return false;
        gone = std::move(m_entries.front().packet);
        m_entries.pop_front();
    }
    return true;
}

void CSendDataQueue::RemoveAll()
{
    std::deque<Entry> gone;
    {
        std::lock_guard guard(m_lock);
        // Swapping hands every entry to the local deque, whose destruction after the lock is
        // released deletes all the packets.
        gone.swap(m_entries);
    }
}
