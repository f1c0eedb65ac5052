/*
 * Implements the part that microphone and music records share. Setters store a value and mark its
 * group through channel_strip::StoreAndMark. PackSlot and SendBand write one slot into the
 * record's live block under g_csData and can hand back the slot write for the caller to queue. The
 * slot loaders read gate, further-group and crossover values back without setting any mark. The
 * derived record supplies LiveBytes, WriteMainSlot and Slice, and WriteSlot dispatches on
 * StripSlot on behalf of both the single-slot packers and PackStrip.
 */
#include "model/InputChannelData.h"

#include "model/Bytes.h"
#include "model/ChannelStrip.h"
#include "model/CrossoverSlot.h"
#include "model/DataLock.h"
#include "model/ValueText.h"

namespace {

// Gate slot: byte 0 only.
constexpr std::size_t kGateThreshold = 0;

using channel_strip::Low16;
using channel_strip::LowByte;

} // namespace

// The main, gate and further-group slot codes start out as the layout's slot indices. The
// crossover write always names m_layout.xover, because no member holds a code for it.
CInputChannelData::CInputChannelData(const StripLayout& layout)
    : m_layout(layout)
    , m_mainSlot(layout.main)
    , m_gateSlot(layout.gate)
    , m_extraSlot(layout.extra)
{
}

// ---------------------------------------------------------------------------
// Setters

void CInputChannelData::SetEnabled(int on)
{
    channel_strip::StoreAndMark(m_enabled, on, m_mainChanged);
}

void CInputChannelData::SetPolarity(int polarity)
{
    channel_strip::StoreAndMark(m_polarity, polarity, m_mainChanged);
}

void CInputChannelData::SetDelay(int raw)
{
    channel_strip::StoreAndMark(m_delay, raw, m_mainChanged);
}

void CInputChannelData::SetGateThreshold(int raw)
{
    channel_strip::StoreAndMark(m_gateThreshold, raw, m_gateChanged);
}

void CInputChannelData::SetExtraByte1(int value)
{
    channel_strip::StoreAndMark(m_extraByte1, value, m_extraChanged);
}

void CInputChannelData::SetExtraByte2(int value)
{
    channel_strip::StoreAndMark(m_extraByte2, value, m_extraChanged);
}

// Neither colour is written by WriteSlot, so these setters take no lock and set no change mark.
void CInputChannelData::SetColor(ArgbColor color)
{
    m_color = color;
}

void CInputChannelData::SetArgbColor(ArgbColor color)
{
    m_argbColor = color;
}

// ---------------------------------------------------------------------------
// Marks

void CInputChannelData::SetAllChangeMarks(int v)
{
    // The lock is held across all five steps, so another g_csData holder never sees the marks
    // changed while the bands' follower step is still pending.
    DataLockGuard lock(g_csData);
    m_mainChanged.store(v);
    m_nameChanged.store(v);
    m_gateChanged.store(v);
    m_extraChanged.store(v);
    channel_strip::StepAllDeviceFreq(m_eq, v);
}

bool CInputChannelData::IsXoverChanged()
{
    // GetHighPass and GetLowPass yield null when the EQ's last two bands are not a high-pass and
    // low-pass pair, and TakeCrossoverChange receives them as they are. No lock is taken here.
    return TakeCrossoverChange(GetHighPass(), GetLowPass());
}

// ---------------------------------------------------------------------------
// Getters

std::string CInputChannelData::GetName() const
{
    DataLockGuard lock(g_csData);
    return m_name.Get();
}

bool CInputChannelData::NameFits() const
{
    DataLockGuard lock(g_csData);
    return m_name.Fits();
}

// ---------------------------------------------------------------------------
// Packing and loading

void CInputChannelData::WriteSlot(StripSlot which, std::span<std::uint8_t> block)
{
    // Each case finds its slot with SlotOf at the layout's index for that group. The gate case
    // writes only byte 0, and the main slot's bytes come from the derived record's WriteMainSlot.
    switch (which) {
    case StripSlot::Main:
        WriteMainSlot(SlotOf(block, static_cast<std::size_t>(m_layout.main)));
        break;
    case StripSlot::Gate:
        bytes::PutU8(SlotOf(block, static_cast<std::size_t>(m_layout.gate)), kGateThreshold, LowByte(m_gateThreshold));
        break;
    case StripSlot::Extra:
        channel_strip::WriteExtraSlot(SlotOf(block, static_cast<std::size_t>(m_layout.extra)),
                                      {Low16(m_extraValue), LowByte(m_extraByte1), LowByte(m_extraByte2)});
        break;
    case StripSlot::Xover:
        PackCrossoverSlot(GetHighPass(), GetLowPass(), SlotOf(block, static_cast<std::size_t>(m_layout.xover)));
        break;
    }
}

// The array is indexed by the StripSlot value, so its order must stay Main, Gate, Extra, Xover to
// match the enum.
std::optional<SliceWriteRequest> CInputChannelData::PackSlot(StripSlot which, bool send)
{
    // The write names the group's slot code; the crossover's is its slot.
    const int code[] = {m_mainSlot, m_gateSlot, m_extraSlot, m_layout.xover};
    DataLockGuard lock(g_csData);
    const std::span<std::uint8_t> block = LiveBytes();
    // A record without a block writes nothing and returns nothing, whatever `send` is.
    if (block.empty())
        return std::nullopt;
    WriteSlot(which, block);
    // The slot is written in both cases, so without `send` the caller gets the same nullopt it
    // would get for a missing block.
    return send ? std::optional(Slice(code[static_cast<std::size_t>(which)])) : std::nullopt;
}

std::optional<SliceWriteRequest> CInputChannelData::SendBand(int band, int slot)
{
    DataLockGuard lock(g_csData);
    // The caller's `slot` code is not checked against `band`. A failed pack, for example an index
    // outside the block's peaking bands, returns nothing.
    if (!channel_strip::PackBandSlot(m_eq, channel_strip::PeakBands(m_eq, m_layout.bandSlots), band, LiveBytes()))
        return std::nullopt;
    return Slice(slot);
}

bool CInputChannelData::PackStrip(std::span<std::uint8_t> block)
{
    DataLockGuard lock(g_csData);
    // The strip goes into the given block, not LiveBytes. Bands come first and the name second,
    // and a name that does not fit still lets every other group be written.
    channel_strip::PackBands(m_eq, channel_strip::PeakBands(m_eq, m_layout.bandSlots), block);
    const bool nameFits = m_name.Pack(SlotOf(block, static_cast<std::size_t>(m_layout.name)));
    for (StripSlot which : {StripSlot::Main, StripSlot::Xover, StripSlot::Extra, StripSlot::Gate})
        WriteSlot(which, block);
    return nameFits;
}

void CInputChannelData::UnpackXover(std::span<const std::uint8_t, kSlotSize> slot)
{
    // No lock is taken here; it is left to UnpackCrossoverSlot or the caller.
    UnpackCrossoverSlot(GetHighPass(), GetLowPass(), slot);
}

void CInputChannelData::SetGateFromSlot(std::span<const std::uint8_t, kSlotSize> slot)
{
    DataLockGuard lock(g_csData);
    // The threshold is stored as read and no gate mark is set, which keeps a loaded value from
    // looking like a user change.
    m_gateThreshold = bytes::GetU8(slot, kGateThreshold);
}

void CInputChannelData::SetExtraFromSlot(std::span<const std::uint8_t, kSlotSize> slot)
{
    DataLockGuard lock(g_csData);
    // All three further-group values are replaced together from one slot read, with no mark set.
    const channel_strip::ExtraValues extra = channel_strip::ReadExtraSlot(slot);
    m_extraValue = extra.value;
    m_extraByte1 = extra.byte1;
    m_extraByte2 = extra.byte2;
}

// ---------------------------------------------------------------------------
// Curve

void CInputChannelData::SetCurveRect(const Rect& plot)
{
    // The EQ is passed along so the curve can take the plot size from the bands it draws.
    m_curve.SetRect(plot, m_eq);
}

void CInputChannelData::UpdateLevelOffset()
{
    m_curve.UpdateLevelOffset();
}

void CInputChannelData::UpdateCurve()
{
    m_curve.Update(m_eq);
}

void CInputChannelData::UpdateBandCurve(int band)
{
    m_curve.UpdateBand(m_eq, band);
}

// ---------------------------------------------------------------------------
// Report texts

std::string CInputChannelData::PolarityText() const
{
    return value_text::Polarity(m_polarity);
}

std::string CInputChannelData::EnabledText() const
{
    return value_text::Switch(m_enabled);
}

std::string CInputChannelData::DelayText() const
{
    return value_text::DelayMs(m_delay);
}

std::string CInputChannelData::ExtraValueText() const
{
    return value_text::ExtraValue(m_extraValue);
}

std::string CInputChannelData::GateThresholdText() const
{
    return value_text::GateThreshold(m_gateThreshold);
}
