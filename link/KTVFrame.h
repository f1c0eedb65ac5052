#pragma once
// The wire frame of every command and reply, over USB HID and TCP alike:
//
//   0..2  sync 72 72 72      8   channel (or system item / firmware step)
//   3     start EE           9   sub (slot index, 0x77 for stored data)
//   4     cmd / reply kind  10   link flag
//   5     device address    11   reserved, 0
//   6     preset            12   data length, u16 little-endian
//   7     block type        14.. data, then XOR checksum and end byte AA
//
// The checksum is the XOR of every byte from cmd through the last data
// byte, the length bytes included.
#include "model/DeviceBlocks.h"
#include "model/ParamImage.h"
#include "model/SystemItems.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct KTVFrame {
    static constexpr std::size_t kSyncOffset = 0;
    static constexpr std::size_t kSyncSize = 3;
    static constexpr std::size_t kStartOffset = 3;
    static constexpr std::size_t kCmdOffset = 4;
    static constexpr std::size_t kDevAddrOffset = 5;
    static constexpr std::size_t kPresetOffset = 6;
    static constexpr std::size_t kBlockOffset = 7;
    static constexpr std::size_t kChannelOffset = 8;
    static constexpr std::size_t kSubOffset = 9;
    static constexpr std::size_t kLinkFlagOffset = 10;
    static constexpr std::size_t kReservedOffset = 11;
    static constexpr std::size_t kDataLenOffset = 12;
    static constexpr std::size_t kHeaderSize = 14;  // also the offset of the first data byte
    static constexpr std::size_t kTrailerSize = 2;  // checksum, end byte
    static constexpr std::size_t kOverhead = kHeaderSize + kTrailerSize;
    // The longest payload the device takes or sends (a whole output block);
    // a firmware frame is at most 48.
    static constexpr std::size_t kMaxDataLen = kMaxBlockDataLen;

    static constexpr std::size_t Length(std::size_t dataLen) { return dataLen + kOverhead; }
};

// A whole-block frame is its data in this layout.
static_assert([] {
    for (const DeviceBlock& block : kDeviceBlocks) {
        if (block.frameLen != KTVFrame::Length(block.dataLen))
            return false;
    }
    return true;
}());

inline constexpr std::uint8_t FRAME_SYNC = 0x72;
inline constexpr std::uint8_t FRAME_START = 0xEE;
inline constexpr std::uint8_t FRAME_END = 0xAA;

// Every frame we send carries this device address.
inline constexpr std::uint8_t g_deviceAddress = 1;

// Commands (byte 4 of a frame we send).
inline constexpr std::uint8_t CMD_WRITE = 0xA1;
inline constexpr std::uint8_t CMD_READ = 0xA2;

// Reply kinds (byte 4 of a frame the device sends).
inline constexpr std::uint8_t REPLY_ACK = 0x51;
inline constexpr std::uint8_t REPLY_RESEND = 0x52;
inline constexpr std::uint8_t REPLY_DATA = 0x53;

// Block types (byte 7): the device blocks (BLOCK_MIC, BLOCK_EFFECT,
// BLOCK_MUSIC, BLOCK_OUTPUT) and their sizes are in model/DeviceBlocks.h.
// Not a device block: handed to BuildSliceWrite it builds the idle status poll.
inline constexpr std::uint8_t BLOCK_STATUS_POLL = 7;
inline constexpr std::uint8_t BLOCK_SYSTEM = 9;

// The slot indexes (SLOT_MAIN, SLOT_OUT_NAME, SLOT_MIC_MAIN, ...) live with
// the image layout; they are the sub byte of a one-slot write.
// Sub byte of block reads of stored data and of their replies.
inline constexpr std::uint8_t SLOT_DATA_FLAG = 0x77;

// System items (block 9; the item travels in the channel byte): model/SystemItems.h.

// Firmware update steps (block 9, the step in the channel byte; the device
// echoes it in its reply).
inline constexpr std::uint8_t IAP_ENTER_BOOT = 0xFF;
inline constexpr std::uint8_t HEXApply = 0x36;
inline constexpr std::uint8_t HEXStart = 0x37;
inline constexpr std::uint8_t HEXData = 0x38;
inline constexpr std::uint8_t HEXEnd = 0x39;
inline constexpr std::uint8_t IAP_DSP_REQUEST_INFO = 0x3A;
inline constexpr std::uint8_t IAP_DSP_DATA = 0x3B;
inline constexpr std::uint8_t IAP_DSP_END_INF = 0x3C;

// Payload of the bootloader-entry frame: this two-byte pattern repeated
// (48 bytes); the update sends a whole 64-byte report of it instead.
inline constexpr std::array<std::uint8_t, 2> kBootFillPattern = {0x55, 0xAA};
inline constexpr std::size_t kBootEntryDataLen = 48;

// The fixed part of every frame header: sync and start bytes in place, the
// reserved byte 0. Constant-initialised, so it is ready before any code runs;
// each build copies it into the frame's own buffer.
inline constexpr std::array<std::uint8_t, KTVFrame::kHeaderSize> g_frameHeader = {
    FRAME_SYNC, FRAME_SYNC, FRAME_SYNC, FRAME_START, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// XOR of the given bytes.
std::uint8_t XorBytes(std::span<const std::uint8_t> bytes);

// The checksum a whole frame (sync to end byte) must carry at n-2: the XOR
// of bytes 4..n-3. A span shorter than an empty frame gives 0.
std::uint8_t FrameChecksum(std::span<const std::uint8_t> frame);
