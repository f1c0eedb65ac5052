#pragma once
// The builders that turn a piece of the parameter image or the system bytes
// into a ready command frame. Each returns a new packet that owns its frame;
// nothing is queued here. A request the device has no frame for (unknown
// block or item, channel, slot or preset out of range) builds nothing and
// returns nullptr.
//
// The builders read the images and the system bytes under the data lock;
// a caller that also holds the link lock has taken that one first.
#include "link/KTVFrame.h"
#include "link/SendData.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The header bytes a builder chooses; sync, start and the reserved byte come
// from the template, the length from the payload.
struct FrameHeader {
    std::uint8_t cmd = CMD_WRITE;
    std::uint8_t devAddr = g_deviceAddress;
    std::uint8_t preset = 0;
    std::uint8_t block = 0;
    std::uint8_t channel = 0;
    std::uint8_t sub = 0;
    std::uint8_t linkFlag = 0;
};

// The complete frame: template, header, length, payload, checksum, end byte.
// An empty result when the payload exceeds the 16-bit length field.
std::vector<std::uint8_t> BuildFrame(const FrameHeader& header, std::span<const std::uint8_t> payload);

// One 8-byte parameter slot of the live image (24 bytes). BLOCK_STATUS_POLL
// builds the idle status poll instead.
std::unique_ptr<CSendData> BuildSliceWrite(int block, int channel, int slot);

// A whole block: from the live image (fromLive), from stored slot `preset`
// (fromStored, or any non-live output/music/mic write), or for the effect
// block from effect preset `preset` (21..40) when neither flag is set.
std::unique_ptr<CSendData> BuildBlockWrite(int preset, int block, int channel, bool fromLive, bool fromStored);

// Asks for a whole block. A recall read of slot 1..6 makes the device answer
// with that slot as live data; every other read asks for stored data.
// `stored` does not change the request: the sub byte alone tells the device.
std::unique_ptr<CSendData> BuildBlockRead(int preset, int block, int channel, bool recall, bool stored);

// Asks for a system item (or runs the connect check with ITEM_CONNECT_CHECK).
std::unique_ptr<CSendData> BuildItemRead(int item, int preset);

// Writes a system item; the payload and length depend on the item.
std::unique_ptr<CSendData> BuildItemWrite(int item, int preset);

// One firmware update step: CMD_WRITE to block 9 with the step code in the
// channel byte; the packet's kind is the step code.
std::unique_ptr<CSendData> BuildFirmwareStep(std::uint8_t step, std::span<const std::uint8_t> payload);
