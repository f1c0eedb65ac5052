/*
 * Walks a CKTVEQ's filter list to step, bypass or test its filters, and copies packed bands into
 * the slots of a block. It also reads and writes the further-value slot: a little-endian s16 at
 * byte 0, then single bytes at 2 and 3.
 */
#include "model/ChannelStrip.h"

#include "model/Bytes.h"

namespace channel_strip {

namespace {

constexpr std::size_t kExtraValue = 0; // s16
constexpr std::size_t kExtraByte1 = 2;
constexpr std::size_t kExtraByte2 = 3;

} // namespace

void StepAllDeviceFreq(CKTVEQ& eq, int v)
{
    for (int k = 0; k < eq.GetCount(); ++k)
        eq.GetAt(k)->StepDeviceFreq(v);
}

void SetGroupBypass(CKTVEQ& eq, int count, bool on)
{
    for (int k = 0; k < count; ++k)
        eq.GetAt(k)->SetGroupBypass(on);
}

bool AllBypassed(const CKTVEQ& eq, int count)
{
    bool all = true;
    // Once one filter is not bypassed, the && skips the remaining calls; a count of 0 gives true.
    for (int k = 0; k < count; ++k)
        all = all && eq.GetAt(k)->IsBypassed();
    return all;
}

bool PackBandSlot(const CKTVEQ& eq, int count, int band, std::span<std::uint8_t> block)
{
    // Slot band must fit whole: band 2 needs at least 3 * kSlotSize bytes in the block.
    if (band < 0 || band >= count || block.size() < static_cast<std::size_t>(band + 1) * kSlotSize)
        return false;
    const BandSlot packed = eq.PackBand(band);
    std::ranges::copy(packed, SlotOf(block, static_cast<std::size_t>(band)).begin());
    return true;
}

void WriteExtraSlot(ParamSlot slot, const ExtraValues& values)
{
    bytes::PutS16(slot, kExtraValue, values.value);
    bytes::PutU8(slot, kExtraByte1, values.byte1);
    bytes::PutU8(slot, kExtraByte2, values.byte2);
}

ExtraValues ReadExtraSlot(std::span<const std::uint8_t, kSlotSize> slot)
{
    return ExtraValues{bytes::GetS16(slot, kExtraValue), bytes::GetU8(slot, kExtraByte1), bytes::GetU8(slot, kExtraByte2)};
}

} // namespace channel_strip
