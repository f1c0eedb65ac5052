#pragma once
// Pieces the channel records (microphone, music, effect) share: the shape
// of a marking setter, the band-list walks and the further-value slot; the
// band packer serves the output records too.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/KTVEQ.h"
#include "model/ParamImage.h"

namespace channel_strip {

// A record value as the image byte (word) that carries it: the low 8 (16)
// bits, as the device takes them.
inline std::uint8_t LowByte(int v) { return static_cast<std::uint8_t>(v & 0xFF); }
inline std::int16_t Low16(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

// Under g_csData: member := value, then mark := g_bDeviceOnline (an
// assignment, so an edit made offline clears a pending mark).
template <class T, class V>
void StoreAndMark(T& member, V value, std::atomic<int>& mark)
{
    DataLockGuard lock(g_csData);
    member = value;
    mark.store(g_bDeviceOnline.load());
}

// One follower step with `v` on every filter of the list.
void StepAllDeviceFreq(CKTVEQ& eq, int v);
// Group bypass of filters 0..count-1.
void SetGroupBypass(CKTVEQ& eq, int count, bool on);
// True when filters 0..count-1 are all bypassed.
bool AllBypassed(const CKTVEQ& eq, int count);

// The peaking bands of a list that ends in its crossover pair, at most the
// `bandSlots` a block has for them.
inline int PeakBands(const CKTVEQ& eq, int bandSlots)
{
    return std::min(eq.GetCount() - 2, bandSlots);
}

// Band `band` of `eq` into the slot of the same index of `block`, when it is
// one of the first `count`; false, and nothing written, otherwise (also
// when the block has no such slot). Every record's SendBand packs with it.
bool PackBandSlot(const CKTVEQ& eq, int count, int band, std::span<std::uint8_t> block);

// Bands 0..count-1 into (out of) the slot of the same index of `block`.
inline void PackBands(const CKTVEQ& eq, int count, std::span<std::uint8_t> block)
{
    for (int k = 0; k < count; ++k)
        PackBandSlot(eq, count, k, block);
}

template <std::size_t N>
void UnpackBands(CKTVEQ& eq, int count, std::span<const std::uint8_t, N> block)
{
    for (int k = 0; k < count; ++k)
        eq.UnpackBand(ConstSlotOf(block, static_cast<std::size_t>(k)), k);
}

// The further-value slot: a signed 16-bit value, then two bytes.
struct ExtraValues {
    std::int16_t value = 0;
    std::uint8_t byte1 = 0;
    std::uint8_t byte2 = 0;
};
void WriteExtraSlot(ParamSlot slot, const ExtraValues& values);
ExtraValues ReadExtraSlot(std::span<const std::uint8_t, kSlotSize> slot);

} // namespace channel_strip
