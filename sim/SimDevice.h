#pragma once
// The simulated VXT281: the device's state (live preset, six stored presets,
// system bytes, extension table, status bytes, version text) and its reply
// rules, independent of any transport. Bytes go in as they arrive; what the
// device answers comes out as chunks of bytes, each with a pause before it
// and possibly the end of the connection after it. A TCP server and a fake
// HID port both sit on top of this.
//
// Reply rules: a write is stored and acknowledged with the request's
// preset, block, channel and sub echoed; a read is answered by a data reply
// in the stored layouts (music 288, output 296, microphone 112, effect 96,
// name 16, settings 11, status 16, version 11, master and options 8, mode 8,
// current preset 1, extension table 66, connect check one zero byte); a
// frame that fails its checks is answered with a resend request; a request
// the device has nothing for is acknowledged without data. A recall read of
// slot 1..6 (sub 0) copies that block of the slot into the live preset and
// answers with it.
//
// Faults for tests are injected by name and count, optionally only for
// frames that match a command, block and channel. A held reply keeps the
// program in the state it is in while it waits, for as long as the test
// needs to look at that state. Every received frame is recorded. All
// members are safe to call from any thread.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ParamImage.h"
#include "sim/SimFrame.h"
#include "sim/SimUpdateMode.h"

struct SimChunk {
    std::vector<std::uint8_t> bytes;
    std::chrono::milliseconds delay{0}; // pause before these bytes go out
    bool closeAfter = false;            // the device drops the connection after them
    // Nonzero: these bytes (and all after them) wait until SimDevice::IsReleased(holdTicket).
    std::uint64_t holdTicket = 0;
};

enum class SimFault {
    SplitBytes,        // the reply goes out one byte per chunk
    GarbageBeforeSync, // noise, partial and four-byte syncs before the reply
    BadChecksum,
    BadEndByte,
    OversizeLength,    // the length field announces far more than any reply
    Delay,             // the reply waits `delay` first
    Hold,              // the reply waits until the test calls ReleaseHeld
    NoAnswer,          // the request is taken (and applied) but not answered
    Resend,            // answered with a resend request; the request is not applied
    UnknownKind,       // answered with a reply kind the program does not know; not applied
    ZeroLengthData,    // a data reply with no data (reads only)
    ChannelOutOfRange, // a data reply whose channel byte is 255 (reads only)
    CloseMidReply,     // half the reply, then the connection closes
};

// Which received frames a fault applies to; -1 matches anything.
struct SimMatch {
    int cmd = -1;
    int block = -1;
    int channel = -1;
    bool Matches(const SimFrame& frame) const;
};

struct SimFaultSpec {
    SimFault fault = SimFault::NoAnswer;
    int count = 1; // replies affected; -1 until ClearFaults
    SimMatch match;
    std::chrono::milliseconds delay{0}; // for SimFault::Delay
};

// Everything the device stores.
struct SimState {
    static constexpr std::size_t kStatusSize = 16;
    static constexpr std::size_t kSysSize = 24;
    static constexpr std::size_t kExtSize = 66;
    static constexpr std::size_t kVersionLen = 11;

    PresetImage live{};
    std::array<PresetImage, kStoredPresetCount> stored{};
    std::array<std::uint8_t, kSysSize> sys{};
    std::array<std::uint8_t, kExtSize> ext{};
    std::array<std::uint8_t, kStatusSize> status{};
    std::uint8_t curPreset = 1;
    std::uint8_t mode = 0;
    std::uint8_t auxMode = 0;
    std::string version;

    // What the simulator holds after power-up or a factory reset.
    static SimState Defaults();
};

class SimDevice {
public:
    static constexpr std::string_view kDefaultVersion = "MPQZ-CV1.04";
    // Reply kind used by SimFault::UnknownKind.
    static constexpr std::uint8_t kUnknownReplyKind = 0x5E;
    // Status entries that carry the input source and the second source.
    static constexpr std::size_t kStatusInputSource = 14;
    static constexpr std::size_t kStatusSecondSource = 15;

    SimDevice();

    // Takes received bytes (split anyhow, several frames at once, zero
    // padding between frames) and returns what the device sends back.
    std::vector<SimChunk> Receive(std::span<const std::uint8_t> bytes);
    // Forgets a half-received frame (a new connection).
    void ResetReceiver();

    void InjectFault(const SimFaultSpec& knob);
    void InjectFault(SimFault fault, int count = 1, SimMatch match = {});
    void ClearFaults();

    // Replies taken by SimFault::Hold and not yet let go. A reply counts as
    // held from the moment its request is received.
    int HeldReplies() const;
    // Lets every reply held so far go out.
    void ReleaseHeld();
    // For the transports: whether the reply with this hold ticket may go out.
    bool IsReleased(std::uint64_t holdTicket) const { return holdTicket <= m_released.load(); }

    // The version text the device reports (at most 11 characters are sent).
    void SetVersionText(std::string_view text);
    // The device's input source changes on its own (a remote, a signal):
    // system bytes 0 and 4 and status entries 14 and 15 follow.
    void SetInputSource(std::uint8_t source, std::uint8_t secondSource);

    SimState State() const;
    void Modify(const std::function<void(SimState&)>& edit);

    // Every frame received, in order (also those that failed their checks).
    std::vector<SimFrame> ReceivedFrames() const;
    int ReceivedCount() const;
    int BadFramesReceived() const;
    void ClearRecord();

    // The firmware loader: firmware steps go there.
    SimUpdateMode& UpdateMode() { return m_update; }

private:
    static constexpr std::size_t kFaultKinds = static_cast<std::size_t>(SimFault::CloseMidReply) + 1;
    // The faults that apply to one reply.
    struct Taken {
        std::array<bool, kFaultKinds> has{};
        std::chrono::milliseconds delay{0};
        bool Has(SimFault f) const { return has[static_cast<std::size_t>(f)]; }
    };

    void Handle(SimFrame&& frame, std::vector<SimChunk>& out);
    Taken TakeFaults(const SimFrame& frame, bool dataReply);
    // Stores a write; sets closeAfter when the device restarts after it.
    void ApplyWrite(const SimFrame& frame, bool& closeAfter);
    // The data a read is answered with; false when the device has none. With
    // apply clear nothing changes (a recall read copies the slot only when applied).
    bool ReadData(const SimFrame& frame, std::vector<std::uint8_t>& data, bool apply);
    void Emit(const SimFrame& reply, const Taken& faults, bool closeAfter, std::vector<SimChunk>& out);

    mutable std::mutex m_lock;
    SimState m_state;
    SimFrameReader m_reader;
    std::vector<SimFaultSpec> m_faults;
    std::vector<SimFrame> m_received;
    int m_badFrames = 0;
    std::uint64_t m_holdsTaken = 0;
    std::atomic<std::uint64_t> m_released{0};
    SimUpdateMode m_update;
};
