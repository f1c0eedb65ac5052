#pragma once
// The simulated device's own reading and writing of frames. It is kept
// apart from the program's builders and receiver on purpose: the device
// side is written once more from the frame layout, so a fault shared by our
// encoder and our decoder cannot hide in a round trip through the simulator.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "model/DeviceBlocks.h"

struct SimFrame {
    std::uint8_t cmd = 0; // command, or the reply kind in a reply
    std::uint8_t devAddr = 1;
    std::uint8_t preset = 0;
    std::uint8_t block = 0;
    std::uint8_t channel = 0;
    std::uint8_t sub = 0;
    std::uint8_t linkFlag = 0;
    std::vector<std::uint8_t> data;
    // The whole frame as it arrived, sync bytes to end byte (received frames only).
    std::vector<std::uint8_t> raw;
    // The end byte and checksum were right (received frames only).
    bool valid = true;
};

// A whole frame: 72 72 72 EE, header, u16 length, data, XOR of bytes
// 4..n-3, AA.
std::vector<std::uint8_t> EncodeSimFrame(const SimFrame& frame);

// Collects command frames from a byte stream: finds 72 72 72 EE, reads the
// length, hands every whole frame (valid or not) to the callback and goes
// on with the bytes after it. A length beyond the longest command is not a
// frame: the reader hunts for the next sync. Zero padding between frames
// (HID reports) is skipped by the hunt.
class SimFrameReader {
public:
    static constexpr std::size_t kMaxDataLen = kMaxBlockDataLen;

    void Feed(std::span<const std::uint8_t> bytes, const std::function<void(SimFrame&&)>& onFrame);
    void Reset();
    // Frames whose announced length was too long.
    int OversizeDropped() const { return m_oversize; }

private:
    std::vector<std::uint8_t> m_buf; // from the first sync byte on
    bool m_synced = false;
    std::uint32_t m_window = 0; // last four bytes while hunting
    int m_oversize = 0;
};
