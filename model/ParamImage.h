#pragma once
// The device parameter image: 4,392 bytes that mirror one preset as the
// device stores it, made of 8-byte parameter slots. The same bytes are
// written to preset files and carried by write frames, so the layout here
// is a wire and file format.
#include "model/DeviceBlocks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kPresetImageSize = 4392;

// The name, then 16 reserved bytes, then the blocks (model/DeviceBlocks.h).
inline constexpr std::size_t kNameOffset = 0;
inline constexpr std::size_t kNameSize = 16;
inline constexpr std::size_t kEffectBlockOffset = FindDeviceBlock(BLOCK_EFFECT)->imageOffset;
inline constexpr std::size_t kEffectBlockSize = FindDeviceBlock(BLOCK_EFFECT)->stride;
inline constexpr std::size_t kMicBlockOffset = FindDeviceBlock(BLOCK_MIC)->imageOffset;
inline constexpr std::size_t kMicBlockSize = FindDeviceBlock(BLOCK_MIC)->stride;
inline constexpr std::size_t kMusicBlockOffset = FindDeviceBlock(BLOCK_MUSIC)->imageOffset;
inline constexpr std::size_t kMusicBlockSize = FindDeviceBlock(BLOCK_MUSIC)->stride;
inline constexpr std::size_t kMusicChannelCount = FindDeviceBlock(BLOCK_MUSIC)->channels;
inline constexpr std::size_t kOutputBlockOffset = FindDeviceBlock(BLOCK_OUTPUT)->imageOffset;
inline constexpr std::size_t kOutputBlockSize = FindDeviceBlock(BLOCK_OUTPUT)->stride;
inline constexpr std::size_t kOutputCount = FindDeviceBlock(BLOCK_OUTPUT)->channels;

// The blocks follow the reserved bytes without a gap, in the table's order,
// up to the end of the image; each channel's block is whole slots and holds
// what its frame carries.
static_assert([] {
    std::size_t end = kNameOffset + 2 * kNameSize;
    for (const DeviceBlock& block : kDeviceBlocks) {
        if (block.imageOffset != end || block.stride % kSlotSize != 0 || block.dataLen > block.stride)
            return false;
        end = block.ImageOffset(block.channels);
    }
    return end == kPresetImageSize;
}());

using PresetImage = std::array<std::uint8_t, kPresetImageSize>;
using ParamSlot = std::span<std::uint8_t, kSlotSize>;

inline constexpr std::size_t MusicBlockOffset(std::size_t channel)
{
    return FindDeviceBlock(BLOCK_MUSIC)->ImageOffset(channel);
}

inline constexpr std::size_t OutputBlockOffset(std::size_t output)
{
    return FindDeviceBlock(BLOCK_OUTPUT)->ImageOffset(output);
}

inline std::span<std::uint8_t> ImageBytes(PresetImage& image, std::size_t offset, std::size_t size)
{
    return std::span<std::uint8_t>(image).subspan(offset, size);
}

inline std::span<const std::uint8_t> ImageBytes(const PresetImage& image, std::size_t offset, std::size_t size)
{
    return std::span<const std::uint8_t>(image).subspan(offset, size);
}

// Slot `slot` (0-based) of a block.
inline ParamSlot SlotOf(std::span<std::uint8_t> block, std::size_t slot)
{
    return ParamSlot(block.subspan(slot * kSlotSize, kSlotSize));
}

using ConstParamSlot = std::span<const std::uint8_t, kSlotSize>;

// Slot `slot` (0-based) of a block, read only.
inline ConstParamSlot ConstSlotOf(std::span<const std::uint8_t> block, std::size_t slot)
{
    return ConstParamSlot(block.subspan(slot * kSlotSize, kSlotSize));
}

inline constexpr std::size_t kStoredPresetCount = 6;

// A preset number that names a stored slot (1..6; 0 is the live image).
inline constexpr bool IsStoredSlot(int preset)
{
    return preset >= 1 && preset <= static_cast<int>(kStoredPresetCount);
}

// The live preset; what records pack into and received blocks land in.
extern PresetImage g_paramImage;
// Device preset slots 1..6 (element n-1 is slot n; slot 0 means the live image).
extern std::array<PresetImage, kStoredPresetCount> g_storedPresets;
// The user's live image, set aside while the default output blocks are shown.
extern PresetImage g_savedImage;

// Slot indices inside the blocks; they are also the sub byte of a one-slot
// write. Output and music blocks: 0..30 are EQ bands.
inline constexpr int SLOT_MAIN = 31;
inline constexpr int SLOT_XOVER = 32;
inline constexpr int SLOT_GATE = 33;        // music blocks
inline constexpr int SLOT_COMP = 34;        // output blocks
inline constexpr int SLOT_LIMIT = 35;       // output blocks
inline constexpr int SLOT_MUSIC_NAME = 35;  // music blocks
inline constexpr int SLOT_OUT_NAME = 36;    // output blocks
inline constexpr int kMusicExtraSlot = 34;  // music blocks: the extra group
inline constexpr int kOutputSpareSlot = 33; // output blocks: kept and filed, no record owns it
// Microphone block: 0..8 are EQ bands.
inline constexpr int SLOT_MIC_MAIN = 9;
inline constexpr int SLOT_MIC_XOVER = 10;
inline constexpr int SLOT_MIC_GATE = 11;
inline constexpr int SLOT_MIC_EXTRA = 12;
inline constexpr int SLOT_MIC_NAME = 13;

inline constexpr int kOutputBandCount = 31;
inline constexpr int kMusicBandCount = 31;
inline constexpr int kMicBandCount = 9;

// An EQ band slot: u16 device frequency (Hz), u16 gain word, u16 bandwidth
// step, u8 slope, u8 band type.
inline constexpr std::size_t kBandFreqOffset = 0;
inline constexpr std::size_t kBandGainOffset = 2;
inline constexpr std::size_t kBandWidthOffset = 4;
inline constexpr std::size_t kBandSlopeOffset = 6;
inline constexpr std::size_t kBandTypeOffset = 7;
// Gain word of 0 dB (also what a bypassed band carries): gain code + 400.
inline constexpr int kGainWordZero = 600;
