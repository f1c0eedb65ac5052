#pragma once
// What a channel record asks to have sent after it has packed its values
// into the live image. The model builds no frames: the caller (the change
// scan, the view) turns the request into the device write, which takes the
// slot's bytes from the image.
#include <cstdint>

#include "model/DeviceBlocks.h"

// The device's block codes of the records' image blocks; the frames carry them as they are.
enum class RecordBlock : std::uint8_t {
    Mic = BLOCK_MIC,
    Effect = BLOCK_EFFECT,
    Music = BLOCK_MUSIC,
    Output = BLOCK_OUTPUT,
};

// One 8-byte slot of a record's block in the live image.
struct SliceWriteRequest {
    RecordBlock block = RecordBlock::Music;
    int channel = 0;
    int slot = 0;

    friend constexpr bool operator==(const SliceWriteRequest&, const SliceWriteRequest&) = default;
};

// A record's whole block, taken from the live image (preset 0 is the live
// set on the device, 1..6 its stored slots).
struct BlockWriteRequest {
    RecordBlock block = RecordBlock::Music;
    int channel = 0;
    int preset = 0;

    friend constexpr bool operator==(const BlockWriteRequest&, const BlockWriteRequest&) = default;
};
