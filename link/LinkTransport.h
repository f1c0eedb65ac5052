#pragma once
// What one link transaction needs of a transport: a packet's frame put on
// the wire, the device's bytes taken off it, and the wire got back after a
// failure. A transport knows nothing of queues or replies: LinkTransactions
// decides what goes out, hands what comes in to the engine and decides
// when to give the link up.
//
// Threads: the link worker only, inside a transaction, with the link lock
// held by the caller; Receive and Connect let it go while they wait.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>

#include "link/LinkLock.h"
#include "link/LinkStop.h"

class CSendData;

class LinkTransport {
public:
    using HeldLock = std::unique_lock<LinkLock>;

    enum class Wire {
        Ready,    // the wire is there for this transaction
        Reopened, // it was closed under the worker and is open again: nothing goes out this pass
        Lost,     // it cannot be had: the link is given up
    };
    enum class Sent {
        Done,    // the whole frame is out: read the reply
        Failed,  // the wire refused it: connect again, the next pass sends it again
        Dropped, // the device left the wire midway: nothing to read
    };
    enum class Received {
        Bytes,    // bytes arrived
        TimedOut, // nothing within the wait
        Lost,     // the device closed the connection or left the bus
        Stopped,  // the worker's stop was requested while waiting
    };

    virtual ~LinkTransport() = default;

    // Takes the wire for one transaction; Release lets it go at its end.
    virtual Wire Take() = 0;
    virtual void Release() {}
    // False once the device has left the wire; every step re-checks it.
    virtual bool Attached() const { return true; }
    // Puts the packet's whole frame out, from its first byte.
    virtual Sent Send(CSendData& packet) = 0;
    // Waits up to `wait` (with the link lock let go) for the device's next
    // bytes; `bytes` then views them until the next Receive.
    virtual Received Receive(HeldLock& held, std::chrono::milliseconds wait, const LinkStop* stop,
                             std::span<std::uint8_t>& bytes) = 0;
    // Drops input that is already waiting (after a reply that did not come).
    virtual void Purge() {}
    // Whether connecting again is worth trying instead of giving the link up.
    virtual bool CanReconnect() { return false; }
    virtual void Close() {}
    virtual bool Connect(const LinkStop* /*stop*/) { return false; }
    // The link is given up: the transport's up flag falls.
    virtual void MarkDown() {}
};
