/*
 * Holds the microphone input's values, with the same flow as the other records. Setters store
 * under g_csData, and the marking ones then set the group's change mark to g_bDeviceOnline.
 * Packers write the main, name and band slots into the single microphone block of g_paramImage and
 * hand back slice or block write requests. Loaders read a block back and derive the gain-off flag
 * from the gain. The base CInputChannelData gets the slot numbers of main, gate, extra, crossover
 * and name and the band count.
 */
#include "model/MIC_InData.h"

#include <algorithm>

#include "model/Bytes.h"
#include "model/ChannelStrip.h"
#include "model/DataDefine.h"
#include "model/Tables.h"
#include "model/ValueText.h"

namespace {

// Main slot (9) of the microphone block.
constexpr std::size_t kMainLevelStep = 0;
constexpr std::size_t kMainPolarity = 1;
constexpr std::size_t kMainEqMode = 2;
constexpr std::size_t kMainEnabled = 3;
// Delay and gain are signed 16-bit values at bytes 4..5 and 6..7, filling the 8-byte slot.
constexpr std::size_t kMainDelay = 4; // s16
constexpr std::size_t kMainGain = 6;  // s16

// Raw values of the report texts.
constexpr int kGainTextOffset = 80;     // gain raw - 80 dB

using channel_strip::Low16;
using channel_strip::LowByte;

// The name as the record holds it: at most 8 characters, ending at a NUL.
std::string NameText(std::string_view text)
{
    // find gives npos when there is no NUL, so the length is capped by kNameLength; with 8
    // characters, "Mic1\0ab" gives "Mic1" and "Microphone" gives "Micropho".
    text = text.substr(0, std::min(text.find('\0'), CMIC_InData::kNameLength));
    return std::string(text);
}

std::string NameText(std::span<const std::uint8_t, kSlotSize> field)
{
    // The slot's bytes are read as characters, so a slot without a NUL gives a name of up to
    // kNameLength characters.
    return NameText(std::string_view(reinterpret_cast<const char*>(field.data()), field.size()));
}

} // namespace

CMIC_InData::CMIC_InData()
    : CInputChannelData({.main = SLOT_MIC_MAIN,
                         .gate = SLOT_MIC_GATE,
                         .extra = SLOT_MIC_EXTRA,
                         .xover = SLOT_MIC_XOVER,
                         .name = SLOT_MIC_NAME,
                         .bandSlots = kEqBands})
{
}

// ---------------------------------------------------------------------------
// Setters that mark

void CMIC_InData::SetName(std::string_view name)
{
    DataLockGuard lock(g_csData);
    m_name.Set(NameText(name));
    // An edit made offline stores a 0 mark, so nothing is queued, and any mark still pending is
    // cleared.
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
    // A raw gain of 0 also switches the gain off, so SetGain(0) packs 0 and reads back as off.
    m_gainOff = raw == 0 ? 1 : 0;
    m_mainChanged.store(g_bDeviceOnline.load());
}

void CMIC_InData::SetGainOff(int off)
{
    channel_strip::StoreAndMark(m_gainOff, off, m_mainChanged);
}

void CMIC_InData::SetEqMode(int mode)
{
    channel_strip::StoreAndMark(m_eqMode, mode, m_mainChanged);
}

void CMIC_InData::SetExtraValue(std::int16_t value)
{
    channel_strip::StoreAndMark(m_extraValue, value, m_extraChanged);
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

// The low-pass argument is ignored: the list is always rebuilt with kLowPassOffHz. Removing the
// bands first keeps the list from growing on every rebuild.
void CMIC_InData::BuildEq(int count, int slotCode, int /*lowPassHz: always 20000 Hz*/)
{
    DataLockGuard lock(g_csData);
    m_eq.RemoveAllBands();
    m_eq.BuildMicBands(count, slotCode, kLowPassOffHz);
}

// ---------------------------------------------------------------------------
// Getters and bands

int CMIC_InData::GetGain() const
{
    DataLockGuard lock(g_csData);
    return m_gainOff ? 0 : m_gain;
}

void CMIC_InData::SetBandsBypass(bool on)
{
    // Bypass covers the whole band list, taking its count from GetCount.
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
    // A self-copy returns before it takes the lock.
    if (&source == this)
        return;
    DataLockGuard lock(g_csData);
    // Only name, gain, delay and bands are copied; polarity, level step, EQ mode, switch and slot
    // numbers stay as they are.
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

std::span<std::uint8_t> CMIC_InData::LiveBytes() const
{
    return LiveBlock();
}

void CMIC_InData::WriteMainSlot(ParamSlot slot) const
{
    bytes::PutU8(slot, kMainLevelStep, LowByte(m_levelStep));
    bytes::PutU8(slot, kMainPolarity, LowByte(m_polarity));
    bytes::PutU8(slot, kMainEqMode, LowByte(m_eqMode));
    bytes::PutU8(slot, kMainEnabled, LowByte(m_enabled));
    bytes::PutS16(slot, kMainDelay, Low16(m_delay));
    // While off, 0 is written whatever m_gain holds, which matches the loader deriving the off
    // flag from a zero gain.
    bytes::PutS16(slot, kMainGain, Low16(m_gainOff ? 0 : m_gain));
}

std::optional<SliceWriteRequest> CMIC_InData::SendName(bool send)
{
    DataLockGuard lock(g_csData);
    // When the name cannot be packed, no write is returned even with send. The write's slot byte
    // comes from m_nameSlot, set by SetNameSlot.
    if (!m_name.Pack(SlotOf(LiveBlock(), SLOT_MIC_NAME)))
        return std::nullopt;
    return send ? std::optional(Slice(m_nameSlot)) : std::nullopt;
}

bool CMIC_InData::PackToBlock(MicBlockSpan block)
{
    return PackStrip(block);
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
    // The block request carries m_index as the channel byte and `preset`; it is built whatever
    // PackToImage returned.
    return BlockWriteRequest{RecordBlock::Mic, m_index, preset};
}

// ---------------------------------------------------------------------------
// Loading

void CMIC_InData::UnpackFromImage(ConstMicBlockSpan block)
{
    DataLockGuard lock(g_csData);
    // The last two entries of the list are the crossover filters, so only the peaking bands are
    // read, capped at kEqBands; a list of 12 reads 10 bands unless kEqBands is smaller.
    channel_strip::UnpackBands(m_eq, std::min(m_eq.GetCount() - 2, kEqBands), block);
    const auto name = ConstSlotOf(block, SLOT_MIC_NAME);
    m_name.Load(name, NameText(name));
    ApplyMainValues(ConstSlotOf(block, SLOT_MIC_MAIN));
    SetGateFromSlot(ConstSlotOf(block, SLOT_MIC_GATE));
    SetExtraFromSlot(ConstSlotOf(block, SLOT_MIC_EXTRA));
    // The crossover is loaded last, after the name, main, gate and extra slots.
    UnpackXover(ConstSlotOf(block, SLOT_MIC_XOVER));
}

void CMIC_InData::ApplyMainValues(std::span<const std::uint8_t, kSlotSize> slot)
{
    m_levelStep = bytes::GetU8(slot, kMainLevelStep);
    m_polarity = bytes::GetU8(slot, kMainPolarity);
    m_enabled = bytes::GetU8(slot, kMainEnabled);
    m_eqMode = bytes::GetU8(slot, kMainEqMode);
    m_delay = bytes::GetS16(slot, kMainDelay);
    m_gain = bytes::GetS16(slot, kMainGain);
    // A stored gain of 0 therefore always loads as switched off.
    m_gainOff = m_gain == 0 ? 1 : 0;
}

void CMIC_InData::SetMainValues(std::span<const std::uint8_t, kSlotSize> slot)
{
    DataLockGuard lock(g_csData);
    // UnpackFromImage calls ApplyMainValues directly because it already holds g_csData; this
    // wrapper is the locked entry for a lone main slot.
    ApplyMainValues(slot);
}

// ---------------------------------------------------------------------------
// Report texts

std::string CMIC_InData::LevelStepText() const
{
    const bool chinese = g_bChinese.load() != 0;
    // A level step of 0 shows the off text in the chosen language.
    if (m_levelStep == 0)
        return chinese ? " 关 " : " OFF ";
    std::string text(" ");
    text += DecimalText(m_levelStep);
    text += chinese ? "级" : "Level";
    return text;
}

std::string CMIC_InData::GainText() const
{
    // The raw gain is widened before 80 is taken off, so raw 86 shows "6dB" and raw 0 shows
    // "-80dB".
    return DecimalText(static_cast<std::int64_t>(m_gain) - kGainTextOffset) + "dB";
}
