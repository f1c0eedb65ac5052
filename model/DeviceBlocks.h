#pragma once
// The device's parameter blocks, one row per block type: where the blocks
// lie in the parameter image and how a whole-block frame carries them. The
// image layout, the frame builders, the command engine and the simulated
// device all look these facts up here, so a size is written once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// A block is a run of 8-byte parameter slots; slot k starts at block byte 8k.
inline constexpr std::size_t kSlotSize = 8;

// Block types (byte 7 of a frame).
inline constexpr std::uint8_t BLOCK_MIC = 1;
inline constexpr std::uint8_t BLOCK_EFFECT = 2;
inline constexpr std::uint8_t BLOCK_MUSIC = 3;
inline constexpr std::uint8_t BLOCK_OUTPUT = 4;

struct DeviceBlock {
    std::uint8_t code = 0;
    std::size_t channels = 0;    // channel numbers 0..channels-1
    std::size_t imageOffset = 0; // of channel 0's block in the parameter image
    std::size_t stride = 0;      // image bytes of one channel's block; the next channel's follows
    std::size_t dataLen = 0;     // data bytes of a whole-block frame
    std::size_t frameLen = 0;    // that frame on the wire, sync to end byte
    bool storedFromReply = false; // a data reply of the block lands in the image

    constexpr std::size_t ImageOffset(std::size_t channel) const { return imageOffset + stride * channel; }
    // Slots of one channel's block in the image; a one-slot write may reach each.
    constexpr std::size_t ImageSlots() const { return stride / kSlotSize; }
    constexpr bool HasChannel(int channel) const
    {
        return channel >= 0 && static_cast<std::size_t>(channel) < channels;
    }
};

// In image order. The effect frame carries only the first 12 of the effect
// block's 19 slots; nothing of the microphone and effect blocks the device
// reports is kept.
inline constexpr std::array<DeviceBlock, 4> kDeviceBlocks{{
    // code        channels offset stride data frame stored
    {BLOCK_EFFECT, 1,       32,    152,   96,  112,  false},
    {BLOCK_MIC,    1,       184,   112,   112, 128,  false},
    {BLOCK_MUSIC,  6,       296,   288,   288, 304,  true},
    {BLOCK_OUTPUT, 8,       2024,  296,   296, 312,  true},
}};

// The row of a block type; null for any other code (the system block
// included: its items have their own sizes).
constexpr const DeviceBlock* FindDeviceBlock(int code)
{
    for (const DeviceBlock& block : kDeviceBlocks) {
        if (block.code == code)
            return &block;
    }
    return nullptr;
}

// Number of channels of a block type (mic and effect have one), 0 for anything else.
constexpr int BlockChannelCount(int code)
{
    const DeviceBlock* block = FindDeviceBlock(code);
    return block ? static_cast<int>(block->channels) : 0;
}

// The longest data of any block frame: the longest payload the device takes or sends.
inline constexpr std::size_t kMaxBlockDataLen =
    std::max_element(kDeviceBlocks.begin(), kDeviceBlocks.end(),
                     [](const DeviceBlock& a, const DeviceBlock& b) { return a.dataLen < b.dataLen; })
        ->dataLen;
