#include "model/CrossoverSlot.h"

#include <cstddef>

#include "model/Bytes.h"
#include "model/DataLock.h"
#include "model/XoverRecord.h"

namespace {

// Offsets of the low-pass half relative to the high-pass half.
constexpr std::size_t kLowPassHalf = XOVER_LP_FREQ - XOVER_HP_FREQ;

void PackHalf(const CFilter& f, std::span<std::uint8_t, kSlotSize> slot, std::size_t base)
{
    bytes::PutU16(slot, base + XOVER_HP_FREQ, static_cast<std::uint16_t>(f.GetDeviceFreq()));
    bytes::PutU8(slot, base + XOVER_HP_FAMILY, f.GetFamilyByte());
    bytes::PutU8(slot, base + XOVER_HP_SLOPE, f.GetSlopeByte());
}

void UnpackHalf(CFilter& f, std::span<const std::uint8_t, kSlotSize> slot, std::size_t base)
{
    f.SetFreq(bytes::GetS16(slot, base + XOVER_HP_FREQ), false);
    // Slope before family: the slope setter turns a Bessel filter set to
    // slope code 0 into Butterworth, and a load keeps the bytes the device
    // holds (as the output record's loader does).
    f.SetSlope(bytes::GetU8(slot, base + XOVER_HP_SLOPE), false);
    f.SetFamily(bytes::GetU8(slot, base + XOVER_HP_FAMILY), false);
    f.StepDeviceFreq(0);
}

bool TakeOne(CFilter* f)
{
    if (!f || f->GetChangeStamp() == 0)
        return false;
    f->StepDeviceFreq(0);
    return true;
}

} // namespace

void PackCrossoverSlot(const CFilter* highPass, const CFilter* lowPass, std::span<std::uint8_t, kSlotSize> slot)
{
    DataLockGuard lock(g_csData);
    if (highPass)
        PackHalf(*highPass, slot, 0);
    if (lowPass)
        PackHalf(*lowPass, slot, kLowPassHalf);
}

void UnpackCrossoverSlot(CFilter* highPass, CFilter* lowPass, std::span<const std::uint8_t, kSlotSize> slot)
{
    DataLockGuard lock(g_csData);
    if (highPass)
        UnpackHalf(*highPass, slot, 0);
    if (lowPass)
        UnpackHalf(*lowPass, slot, kLowPassHalf);
}

bool TakeCrossoverChange(CFilter* highPass, CFilter* lowPass)
{
    DataLockGuard lock(g_csData);
    const bool high = TakeOne(highPass);
    const bool low = TakeOne(lowPass);
    return high || low;
}
