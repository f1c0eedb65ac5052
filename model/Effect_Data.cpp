/*
 * Keeps the effect block's record: a name, eleven echo and reverb values placed by the kValues
 * table, and a CKTVEQ chain with its crossover. Each marking setter takes g_csData, stores the
 * value and copies g_bDeviceOnline into the mark of the group it touches. LoadFromDevice reads a
 * block into the record. PackToBlock writes the whole record back into a block. The Send and Pack
 * operations write single slots of the effect block of g_paramImage and return a write request for
 * the caller to queue. The Format methods turn stored values into report texts.
 */
#include "model/Effect_Data.h"

#include <algorithm>

#include "model/ChannelStrip.h"
#include "model/CrossoverSlot.h"
#include "model/DataDefine.h"
#include "model/Tables.h"
#include "model/ValueText.h"

namespace {

// Where each value lives: its slot and byte in the effect block; the
// bytes of the two slots that no value names are left as they are.
struct ValuePlace {
    int slot;
    std::size_t byte;
    int defaultValue;
};

// Indexed by the EffectValue number, so the entry order must follow the enum: ReverbDelay (9) uses
// reverb byte 7 and ReverbExtra (10) uses byte 4. The third field is the start value the
// constructor uses.
constexpr std::array<ValuePlace, kEffectValueCount> kValues{{
    {kEffectEchoSlot, 0, 20},   // EchoPan
    {kEffectEchoSlot, 1, 84},   // EchoDelay
    {kEffectEchoSlot, 2, 50},   // EchoLevel
    {kEffectEchoSlot, 3, 68},   // EchoRepeat
    {kEffectEchoSlot, 6, 0},    // EchoValue
    {kEffectReverbSlot, 0, 18}, // ReverbTime
    {kEffectReverbSlot, 1, 50}, // ReverbLevel
    {kEffectReverbSlot, 2, 0},  // ReverbValue
    {kEffectReverbSlot, 3, 40}, // ReverbMix
    {kEffectReverbSlot, 7, 0},  // ReverbDelay
    {kEffectReverbSlot, 4, 50}, // ReverbExtra
}};

constexpr std::string_view kDefaultName = "Effect";
constexpr int kEffectEqCount = 2; // three bands

// Echo pan: 0..99 right, 100 centre (off), 101..195 left.
constexpr int kPanCentre = 100;
// A pan value above this, or below 0, formats as an empty text.
constexpr int kPanLeftMax = 195;

// Has no range check, so which must be one of the eleven EffectValue members.
const ValuePlace& PlaceOf(EffectValue which)
{
    return kValues[static_cast<std::size_t>(which)];
}

using value_text::Percent;

} // namespace

CEffect_Data::CEffect_Data()
{
    // Every value starts from its kValues default and the marks stay 0, so a fresh record reads as
    // unchanged.
    for (std::size_t i = 0; i < kEffectValueCount; ++i)
        m_values[i] = kValues[i].defaultValue;
    m_name.Set(std::string(kDefaultName));
    // The crossover filters carry the slot their data lies in.
    m_eq.BuildEffectBands(kEffectEqCount, kEffectXoverSlot, kLowPassOffHz);
}

// ---------------------------------------------------------------------------
// Setters

void CEffect_Data::SetName(std::string name)
{
    DataLockGuard lock(g_csData);
    m_name.Set(std::move(name));
    // The mark copies g_bDeviceOnline, so an edit made while that flag is 0 leaves the mark at 0.
    m_nameChanged.store(g_bDeviceOnline.load());
}

void CEffect_Data::SetValue(EffectValue which, int value)
{
    DataLockGuard lock(g_csData);
    m_values[static_cast<std::size_t>(which)] = value;
    // Values placed in the echo slot mark the echo group; every other entry lies in the reverb
    // slot and marks the reverb group.
    auto& mark = PlaceOf(which).slot == kEffectEchoSlot ? m_echoChanged : m_reverbChanged;
    mark.store(g_bDeviceOnline.load());
}

void CEffect_Data::SetNameSlot(int slot)
{
    DataLockGuard lock(g_csData);
    m_nameSlot = slot;
}

void CEffect_Data::SetEchoSlot(int slot)
{
    DataLockGuard lock(g_csData);
    m_echoSlot = slot;
}

void CEffect_Data::SetReverbSlot(int slot)
{
    DataLockGuard lock(g_csData);
    m_reverbSlot = slot;
}

void CEffect_Data::SetIndex(std::uint8_t index)
{
    DataLockGuard lock(g_csData);
    m_index = index;
}

void CEffect_Data::SetChangeStamps(int v)
{
    DataLockGuard lock(g_csData);
    m_nameChanged.store(v);
    m_echoChanged.store(v);
    m_reverbChanged.store(v);
    channel_strip::StepAllDeviceFreq(m_eq, v);
}

// ---------------------------------------------------------------------------
// Getters and bands

std::string CEffect_Data::GetName() const
{
    DataLockGuard lock(g_csData);
    return m_name.Get();
}

int CEffect_Data::GetValue(EffectValue which) const
{
    return m_values[static_cast<std::size_t>(which)];
}

bool CEffect_Data::NameFits() const
{
    DataLockGuard lock(g_csData);
    return m_name.Fits();
}

void CEffect_Data::SetGroupBypass(bool on)
{
    channel_strip::SetGroupBypass(m_eq, m_eq.GetCount(), on);
}

int CEffect_Data::UpdateAllBypass()
{
    DataLockGuard lock(g_csData);
    // Serialize archives this cached result as the all-bypass flag.
    m_allBypass = channel_strip::AllBypassed(m_eq, m_eq.GetCount()) ? 1 : 0;
    return m_allBypass;
}

bool CEffect_Data::IsXoverChanged()
{
    return TakeCrossoverChange(GetHighPass(), GetLowPass());
}

// ---------------------------------------------------------------------------
// Loading and packing

void CEffect_Data::LoadFromDevice(ConstEffectBlockSpan block)
{
    DataLockGuard lock(g_csData);
    const auto name = ConstSlotOf(block, kEffectNameSlot);
    m_name.Load(name, FieldToString(name, static_cast<int>(kSlotSize)));
    for (std::size_t i = 0; i < kEffectValueCount; ++i)
        m_values[i] = ConstSlotOf(block, kValues[i].slot)[kValues[i].byte];
    UnpackXover(ConstSlotOf(block, kEffectXoverSlot));
    // GetCount also counts the high-pass and the low-pass (indexes 3 and 4), so subtracting 2
    // leaves the peak bands. The cap of 3 keeps the read within slots 0..2; for a five-filter
    // chain, min(3, 3) = 3.
    channel_strip::UnpackBands(m_eq, std::min(m_eq.GetCount() - 2, kEffectBandCount), block);
}

void CEffect_Data::UnpackXover(std::span<const std::uint8_t, kSlotSize> slot)
{
    UnpackCrossoverSlot(GetHighPass(), GetLowPass(), slot);
}

void CEffect_Data::WriteGroup(EffectBlockSpan block, int slot) const
{
    // Of the eleven places, only those in `slot` are written, each value going in as one byte
    // through channel_strip::LowByte.
    for (std::size_t i = 0; i < kEffectValueCount; ++i) {
        if (kValues[i].slot == slot)
            SlotOf(block, static_cast<std::size_t>(slot))[kValues[i].byte] = channel_strip::LowByte(m_values[i]);
    }
}

void CEffect_Data::WriteXover(EffectBlockSpan block)
{
    PackCrossoverSlot(GetHighPass(), GetLowPass(), SlotOf(block, kEffectXoverSlot));
}

bool CEffect_Data::PackToBlock(EffectBlockSpan block)
{
    DataLockGuard lock(g_csData);
    const bool nameFits = m_name.Pack(SlotOf(block, kEffectNameSlot));
    WriteGroup(block, kEffectEchoSlot);
    WriteGroup(block, kEffectReverbSlot);
    // Only the peak bands, at most three, go into slots 0..2 here; the crossover gets its own slot
    // through WriteXover.
    channel_strip::PackBands(m_eq, channel_strip::PeakBands(m_eq, kEffectBandCount), block);
    WriteXover(block);
    return nameFits;
}

bool CEffect_Data::PackToImage()
{
    return PackToBlock(EffectBlock(g_paramImage));
}

std::optional<SliceWriteRequest> CEffect_Data::PackXover(bool send)
{
    DataLockGuard lock(g_csData);
    // The live image is updated even when send is false; only the request is withheld.
    WriteXover(EffectBlock(g_paramImage));
    return send ? std::optional(Slice(kEffectXoverSlot)) : std::nullopt;
}

std::optional<SliceWriteRequest> CEffect_Data::SendName()
{
    DataLockGuard lock(g_csData);
    if (!m_name.Pack(SlotOf(EffectBlock(g_paramImage), kEffectNameSlot)))
        return std::nullopt;
    // The request names m_nameSlot, which starts as the slot the bytes were just written to.
    return Slice(m_nameSlot);
}

SliceWriteRequest CEffect_Data::SendEcho()
{
    DataLockGuard lock(g_csData);
    WriteGroup(EffectBlock(g_paramImage), kEffectEchoSlot);
    return Slice(m_echoSlot);
}

SliceWriteRequest CEffect_Data::SendReverb()
{
    DataLockGuard lock(g_csData);
    WriteGroup(EffectBlock(g_paramImage), kEffectReverbSlot);
    return Slice(m_reverbSlot);
}

std::optional<SliceWriteRequest> CEffect_Data::SendBand(int band, int slot)
{
    DataLockGuard lock(g_csData);
    // When PackBandSlot reports failure, no write request is returned.
    if (!channel_strip::PackBandSlot(m_eq, channel_strip::PeakBands(m_eq, kEffectBandCount), band,
                                     EffectBlock(g_paramImage)))
        return std::nullopt;
    return Slice(slot);
}

BlockWriteRequest CEffect_Data::PackAndSendBlock(int preset)
{
    // g_csData is a std::recursive_mutex, so PackToImage can take it again while this guard holds
    // it.
    DataLockGuard lock(g_csData);
    PackToImage();
    return BlockWriteRequest{RecordBlock::Effect, m_index, preset};
}

// ---------------------------------------------------------------------------
// Curve

void CEffect_Data::SetCurveRect(const Rect& plot)
{
    m_curve.SetRect(plot, m_eq);
}

void CEffect_Data::ComputeCurve()
{
    m_curve.Update(m_eq);
}

// ---------------------------------------------------------------------------
// Value texts

std::string CEffect_Data::FormatEchoPan() const
{
    const int v = GetEchoPan();
    // Right-side values count away from the centre: 30 gives R_ with Percent(70), and 150 gives L_
    // with Percent(50).
    if (v >= 0 && v < kPanCentre)
        return "R_" + Percent(kPanCentre - v);
    if (v == kPanCentre)
        return "OFF";
    if (v > kPanCentre && v <= kPanLeftMax)
        return "L_" + Percent(v - kPanCentre);
    return {};
}

std::string CEffect_Data::FormatEchoLevel() const
{
    return Percent(GetEchoLevel());
}

std::string CEffect_Data::FormatEchoDelay() const
{
    // Each stored step is 2 ms, so the default 84 reads 168ms; widening to 64 bits keeps the
    // doubling from overflowing int.
    return DecimalText(static_cast<std::int64_t>(GetEchoDelay()) * 2) + "ms";
}

std::string CEffect_Data::FormatEchoRepeat() const
{
    return Percent(GetEchoRepeat());
}

std::string CEffect_Data::FormatEchoValue() const
{
    return DecimalText(GetEchoValue());
}

std::string CEffect_Data::FormatReverbTime() const
{
    // The stored value is shown through TenthsText with an s suffix; the default is 18.
    return TenthsText(GetReverbTime()) + "s";
}

std::string CEffect_Data::FormatReverbLevel() const
{
    return Percent(GetReverbLevel());
}

std::string CEffect_Data::FormatReverbValue() const
{
    return DecimalText(GetReverbValue());
}

std::string CEffect_Data::FormatReverbDelay() const
{
    // Unlike the echo delay, this value is not scaled: the stored number is the millisecond count
    // shown.
    return DecimalText(GetReverbDelay()) + "ms";
}

std::string CEffect_Data::FormatReverbMix() const
{
    return Percent(GetReverbMix());
}

std::string CEffect_Data::FormatReverbExtra() const
{
    return Percent(GetReverbExtra());
}
