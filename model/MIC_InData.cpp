#include "model/MIC_InData.h"

#include <algorithm>

#include "model/Bytes.h"
#include "model/ChannelStrip.h"
#include "model/CrossoverSlot.h"
#include "model/DataDefine.h"
#include "model/Tables.h"
#include "model/ValueText.h"

namespace {

// Main slot (9) of the microphone block.
constexpr std::size_t kMainLevelStep = 0;
constexpr std::size_t kMainPolarity = 1;
constexpr std::size_t kMainEqMode = 2;
constexpr std::size_t kMainEnabled = 3;
constexpr std::size_t kMainDelay = 4; // s16
constexpr std::size_t kMainGain = 6;  // s16
// Gate slot (11): byte 0 only.
constexpr std::size_t kGateThreshold = 0;

// Raw values of the report texts.
constexpr int kGainTextOffset = 80;     // gain raw - 80 dB

std::uint8_t LowByte(int v) { return static_cast<std::uint8_t>(v & 0xFF); }
std::int16_t Low16(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

std::span<const std::uint8_t, kSlotSize> ConstSlot(ConstMicBlockSpan block, std::size_t slot)
{
    return block.subspan(slot * kSlotSize).first<kSlotSize>();
}

// The name as the record holds it: at most 8 characters, ending at a NUL.
std::string NameText(std::string_view text)
{
    text = text.substr(0, std::min(text.find('\0'), CMIC_InData::kNameLength));
    return std::string(text);
}

std::string NameText(std::span<const std::uint8_t, kSlotSize> field)
{
    return NameText(std::string_view(reinterpret_cast<const char*>(field.data()), field.size()));
}

} // namespace

// ---------------------------------------------------------------------------
// Setters that mark

void CMIC_InData::SetName(std::string_view name)
{
    DataLockGuard lock(g_csData);
    m_name.Set(NameText(name));
    m_nameChanged.store(g_bDeviceOnline.load());
}

void CMIC_InData::SetLevelStep(int step)
{
    channel_strip::StoreAndMark(m_levelStep, step, m_mainChanged);
}

void CMIC_InData::SetGain(int raw)
{
    DataLockGuard lock(g_csData);
    m_gain = raw;
    m_gainOff = raw == 0 ? 1 : 0;
    m_mainChanged.store(g_bDeviceOnline.load());
}

void CMIC_InData::SetGainOff(int off)
{
    channel_strip::StoreAndMark(m_gainOff, off, m_mainChanged);
}

void CMIC_InData::SetDelay(int raw)
{
    channel_strip::StoreAndMark(m_delay, raw, m_mainChanged);
}

void CMIC_InData::SetEnabled(int on)
{
    channel_strip::StoreAndMark(m_enabled, on, m_mainChanged);
}

void CMIC_InData::SetPolarity(int polarity)
{
    channel_strip::StoreAndMark(m_polarity, polarity, m_mainChanged);
}

void CMIC_InData::SetEqMode(int mode)
{
    channel_strip::StoreAndMark(m_eqMode, mode, m_mainChanged);
}

void CMIC_InData::SetGateThreshold(int raw)
{
    channel_strip::StoreAndMark(m_gateThreshold, raw, m_gateChanged);
}

void CMIC_InData::SetExtraValue(std::int16_t value)
{
    channel_strip::StoreAndMark(m_extraValue, value, m_extraChanged);
}

void CMIC_InData::SetExtraByte1(int value)
{
    channel_strip::StoreAndMark(m_extraByte1, value, m_extraChanged);
}

void CMIC_InData::SetExtraByte2(int value)
{
    channel_strip::StoreAndMark(m_extraByte2, value, m_extraChanged);
}

// ---------------------------------------------------------------------------
// Plain setters

void CMIC_InData::SetNameSlot(int slot)
{
    DataLockGuard lock(g_csData);
    m_nameSlot = LowByte(slot);
}

void CMIC_InData::SetMainSlot(int slot)
{
    DataLockGuard lock(g_csData);
    m_mainSlot = LowByte(slot);
}

void CMIC_InData::SetGateSlot(int slot)
{
    DataLockGuard lock(g_csData);
    m_gateSlot = LowByte(slot);
}

void CMIC_InData::SetExtraSlot(int slot)
{
    DataLockGuard lock(g_csData);
    m_extraSlot = LowByte(slot);
}

void CMIC_InData::SetChannelIndex(std::uint8_t index)
{
    DataLockGuard lock(g_csData);
    m_index = index;
}

void CMIC_InData::SetColor(ArgbColor color)
{
    m_color = color;
}

void CMIC_InData::SetArgbColor(ArgbColor color)
{
    m_argbColor = color;
}

void CMIC_InData::BuildEq(int count, int slotCode, int /*lowPassHz: always 20000 Hz*/)
{
    DataLockGuard lock(g_csData);
    m_eq.RemoveAllBands();
    m_eq.BuildMicBands(count, slotCode, kLowPassOffHz);
}

// ---------------------------------------------------------------------------
// Marks

void CMIC_InData::SetAllChangeMarks(int v)
{
    DataLockGuard lock(g_csData);
    m_mainChanged.store(v);
    m_nameChanged.store(v);
    m_gateChanged.store(v);
    m_extraChanged.store(v);
    channel_strip::StepAllDeviceFreq(m_eq, v);
}

bool CMIC_InData::IsXoverChanged()
{
    return TakeCrossoverChange(GetHighPass(), GetLowPass());
}

// ---------------------------------------------------------------------------
// Getters and bands

std::string CMIC_InData::GetName() const
{
    DataLockGuard lock(g_csData);
    return m_name.Get();
}

int CMIC_InData::GetGain() const
{
    DataLockGuard lock(g_csData);
    return m_gainOff ? 0 : m_gain;
}

bool CMIC_InData::NameFits() const
{
    DataLockGuard lock(g_csData);
    return m_name.Fits();
}

void CMIC_InData::SetBandsBypass(bool on)
{
    channel_strip::SetGroupBypass(m_eq, m_eq.GetCount(), on);
}

int CMIC_InData::UpdateAllBypass()
{
    DataLockGuard lock(g_csData);
    m_allBypass = channel_strip::AllBypassed(m_eq, m_eq.GetCount()) ? 1 : 0;
    return m_allBypass;
}

void CMIC_InData::CopyFrom(const CMIC_InData& source)
{
    if (&source == this)
        return;
    DataLockGuard lock(g_csData);
    m_name = source.m_name;
    // The gain travels with its off flag: together they are the packed gain.
    m_gain = source.m_gain;
    m_gainOff = source.m_gainOff;
    m_delay = source.m_delay;
    m_eq.CopyFrom(source.m_eq);
}

// ---------------------------------------------------------------------------
// Packing

MicBlockSpan CMIC_InData::LiveBlock() const
{
    // There is one microphone block; the channel byte only goes into writes.
    return MicBlock(g_paramImage);
}

void CMIC_InData::WriteMain(MicBlockSpan block) const
{
    const ParamSlot slot = SlotOf(block, SLOT_MIC_MAIN);
    bytes::PutU8(slot, kMainLevelStep, LowByte(m_levelStep));
    bytes::PutU8(slot, kMainPolarity, LowByte(m_polarity));
    bytes::PutU8(slot, kMainEqMode, LowByte(m_eqMode));
    bytes::PutU8(slot, kMainEnabled, LowByte(m_enabled));
    bytes::PutS16(slot, kMainDelay, Low16(m_delay));
    bytes::PutS16(slot, kMainGain, Low16(m_gainOff ? 0 : m_gain));
}

void CMIC_InData::WriteGate(MicBlockSpan block) const
{
    bytes::PutU8(SlotOf(block, SLOT_MIC_GATE), kGateThreshold, LowByte(m_gateThreshold));
}

void CMIC_InData::WriteExtra(MicBlockSpan block) const
{
    channel_strip::WriteExtraSlot(SlotOf(block, SLOT_MIC_EXTRA), {m_extraValue, LowByte(m_extraByte1), LowByte(m_extraByte2)});
}

void CMIC_InData::WriteXover(MicBlockSpan block)
{
    PackCrossoverSlot(GetHighPass(), GetLowPass(), SlotOf(block, SLOT_MIC_XOVER));
}

std::optional<SliceWriteRequest> CMIC_InData::PackMain(bool send)
{
    DataLockGuard lock(g_csData);
    WriteMain(LiveBlock());
    return send ? std::optional(Slice(m_mainSlot)) : std::nullopt;
}

std::optional<SliceWriteRequest> CMIC_InData::PackGate(bool send)
{
    DataLockGuard lock(g_csData);
    WriteGate(LiveBlock());
    return send ? std::optional(Slice(m_gateSlot)) : std::nullopt;
}

std::optional<SliceWriteRequest> CMIC_InData::PackExtra(bool send)
{
    DataLockGuard lock(g_csData);
    WriteExtra(LiveBlock());
    return send ? std::optional(Slice(m_extraSlot)) : std::nullopt;
}

std::optional<SliceWriteRequest> CMIC_InData::PackXover(bool send)
{
    DataLockGuard lock(g_csData);
    WriteXover(LiveBlock());
    return send ? std::optional(Slice(SLOT_MIC_XOVER)) : std::nullopt;
}

std::optional<SliceWriteRequest> CMIC_InData::SendName(bool send)
{
    DataLockGuard lock(g_csData);
    if (!m_name.Pack(SlotOf(LiveBlock(), SLOT_MIC_NAME)))
        return std::nullopt;
    return send ? std::optional(Slice(m_nameSlot)) : std::nullopt;
}

std::optional<SliceWriteRequest> CMIC_InData::SendBand(int band, int slot)
{
    DataLockGuard lock(g_csData);
    if (band < 0 || band >= std::min(m_eq.GetCount() - 2, kEqBands))
        return std::nullopt;
    const BandSlot packed = m_eq.PackBand(band);
    std::copy(packed.begin(), packed.end(), SlotOf(LiveBlock(), static_cast<std::size_t>(band)).begin());
    return Slice(slot);
}

bool CMIC_InData::PackToBlock(MicBlockSpan block)
{
    DataLockGuard lock(g_csData);
    channel_strip::PackBands(m_eq, std::min(m_eq.GetCount() - 2, kEqBands), block);
    const bool nameFits = m_name.Pack(SlotOf(block, SLOT_MIC_NAME));
    WriteMain(block);
    WriteXover(block);
    WriteExtra(block);
    WriteGate(block);
    return nameFits;
}

bool CMIC_InData::PackToImage()
{
    DataLockGuard lock(g_csData);
    return PackToBlock(LiveBlock());
}

std::optional<BlockWriteRequest> CMIC_InData::PackAndSendBlock(int preset)
{
    DataLockGuard lock(g_csData);
    PackToImage();
    return BlockWriteRequest{RecordBlock::Mic, m_index, preset};
}

// ---------------------------------------------------------------------------
// Loading

void CMIC_InData::UnpackFromImage(ConstMicBlockSpan block)
{
    DataLockGuard lock(g_csData);
    channel_strip::UnpackBands(m_eq, std::min(m_eq.GetCount() - 2, kEqBands), block);
    const auto name = ConstSlot(block, SLOT_MIC_NAME);
    m_name.Load(name, NameText(name));
    ApplyMainValues(ConstSlot(block, SLOT_MIC_MAIN));
    SetGateFromSlot(ConstSlot(block, SLOT_MIC_GATE));
    SetExtraFromSlot(ConstSlot(block, SLOT_MIC_EXTRA));
    // Frequency and device frequency take the same value, so both filters
    // end unstamped.
    UnpackXover(ConstSlot(block, SLOT_MIC_XOVER));
}

void CMIC_InData::ApplyMainValues(std::span<const std::uint8_t, kSlotSize> slot)
{
    m_levelStep = bytes::GetU8(slot, kMainLevelStep);
    m_polarity = bytes::GetU8(slot, kMainPolarity);
    m_enabled = bytes::GetU8(slot, kMainEnabled);
    m_eqMode = bytes::GetU8(slot, kMainEqMode);
    m_delay = bytes::GetS16(slot, kMainDelay);
    m_gain = bytes::GetS16(slot, kMainGain);
    m_gainOff = m_gain == 0 ? 1 : 0;
}

void CMIC_InData::SetMainValues(std::span<const std::uint8_t, kSlotSize> slot)
{
    DataLockGuard lock(g_csData);
    ApplyMainValues(slot);
}

void CMIC_InData::UnpackXover(std::span<const std::uint8_t, kSlotSize> slot)
{
    UnpackCrossoverSlot(GetHighPass(), GetLowPass(), slot);
}

void CMIC_InData::SetGateFromSlot(std::span<const std::uint8_t, kSlotSize> slot)
{
    DataLockGuard lock(g_csData);
    m_gateThreshold = bytes::GetU8(slot, kGateThreshold);
}

void CMIC_InData::SetExtraFromSlot(std::span<const std::uint8_t, kSlotSize> slot)
{
    DataLockGuard lock(g_csData);
    const channel_strip::ExtraValues extra = channel_strip::ReadExtraSlot(slot);
    m_extraValue = extra.value;
    m_extraByte1 = extra.byte1;
    m_extraByte2 = extra.byte2;
}

// ---------------------------------------------------------------------------
// Curve

void CMIC_InData::SetCurveRect(const Rect& plot)
{
    m_curve.SetRect(plot, m_eq);
}

void CMIC_InData::UpdateLevelOffset()
{
    m_curve.UpdateLevelOffset();
}

void CMIC_InData::UpdateCurve()
{
    m_curve.Update(m_eq);
}

void CMIC_InData::UpdateBandCurve(int band)
{
    m_curve.UpdateBand(m_eq, band);
}

// ---------------------------------------------------------------------------
// Report texts

std::string CMIC_InData::LevelStepText() const
{
    const bool chinese = g_bChinese.load() != 0;
    if (m_levelStep == 0)
        return chinese ? " 关 " : " OFF ";
    return " " + DecimalText(m_levelStep) + (chinese ? "级" : "Level");
}

std::string CMIC_InData::GainText() const
{
    return DecimalText(static_cast<std::int64_t>(m_gain) - kGainTextOffset) + "dB";
}

std::string CMIC_InData::PolarityText() const
{
    return value_text::Polarity(m_polarity);
}

std::string CMIC_InData::EnabledText() const
{
    return value_text::Switch(m_enabled);
}

std::string CMIC_InData::DelayText() const
{
    return value_text::DelayMs(m_delay);
}

std::string CMIC_InData::ExtraValueText() const
{
    return value_text::ExtraValue(m_extraValue);
}

std::string CMIC_InData::GateThresholdText() const
{
    return value_text::GateThreshold(m_gateThreshold);
}
