/*
 * Stores and packs one music input channel record. Setters store a raw value under g_csData and
 * stamp the group's mark with g_bDeviceOnline. Packers find the channel's block in g_paramImage
 * through LiveBlock, write it through the shared strip code and return a write request for the
 * caller to send. Loading reads bands, name, main, crossover, gate and further slots from a block.
 * A channel index outside kMusicChannelCount gives no block, so packers write nothing.
 */
#include "model/Music_InData.h"

#include <algorithm>

#include "model/Bytes.h"
#include "model/ChannelStrip.h"
#include "model/DataDefine.h"
#include "model/Tables.h"
#include "model/ValueText.h"

namespace {

// Main slot (31) of a music block; byte 0 belongs to the device.
constexpr std::size_t kMainPolarity = 1;
// The switch and EQ mode are single bytes; delay and level are 16-bit at bytes 4..5 and 6..7, so
// the packer fills bytes 1..7 of the 8-byte slot.
constexpr std::size_t kMainEqMode = 2;
constexpr std::size_t kMainEnabled = 3;
constexpr std::size_t kMainDelay = 4; // s16
constexpr std::size_t kMainLevel = 6; // s16

// Raw values of the report texts.
constexpr int kLevelZeroDb = 600;       // 0.1 dB steps, 600 = 0.0 dB

using channel_strip::Low16;
using channel_strip::LowByte;

} // namespace

CMusic_InData::CMusic_InData()
    : CInputChannelData({.main = SLOT_MAIN,
                         .gate = SLOT_GATE,
                         .extra = kMusicExtraSlot,
                         .xover = SLOT_XOVER,
                         .name = SLOT_MUSIC_NAME,
                         .bandSlots = kPeakBands})
{
}

// ---------------------------------------------------------------------------
// Setters that mark

void CMusic_InData::SetLevel(int raw)
{
    channel_strip::StoreAndMark(m_level, raw, m_mainChanged);
}

void CMusic_InData::SetEqMode(int mode)
{
    DataLockGuard lock(g_csData);
    // The bands take the mode under the same lock as the value, so a change scan, which also holds
    // g_csData, never packs one without the other.
    m_eqMode = mode;
    PushEqModeToBands();
    m_mainChanged.store(g_bDeviceOnline.load());
}

void CMusic_InData::SetExtraValue(int value)
{
    channel_strip::StoreAndMark(m_extraValue, value, m_extraChanged);
}

void CMusic_InData::SetName(std::string name)
{
    DataLockGuard lock(g_csData);
    m_name.Set(std::move(name));
    m_nameChanged.store(g_bDeviceOnline.load());
}

// ---------------------------------------------------------------------------
// Plain setters

void CMusic_InData::SetNameSlot(std::uint8_t slot)
{
    DataLockGuard lock(g_csData);
    m_nameSlot = slot;
}

void CMusic_InData::SetChannelIndex(int index)
{
    DataLockGuard lock(g_csData);
    m_index = index;
}

// The lowPassHz argument is not used; the low-pass is always built at kLowPassOffHz.
void CMusic_InData::BuildEq(int count, int slotCode, int /*lowPassHz: always 20000 Hz*/)
{
    DataLockGuard lock(g_csData);
    // Old bands go first, so a rebuild replaces the list instead of appending to it.
    m_eq.RemoveAllBands();
    m_eq.BuildMusicBands(count, slotCode, kLowPassOffHz);
    // Every peaking band carries the channel's EQ mode.
    PushEqModeToBands();
}

void CMusic_InData::PushEqModeToBands()
{
    // GetPeakBandCount is the list size minus 2, so the high-pass and low-pass at the end never
    // take the EQ mode; a list with fewer than two filters runs no iterations.
    for (int k = 0; k < GetPeakBandCount(); ++k)
        m_eq.GetAt(k)->SetGraphFlag(m_eqMode);
}

// ---------------------------------------------------------------------------
// Getters and bands

int CMusic_InData::GetLevel() const
{
    DataLockGuard lock(g_csData);
    return m_levelOff ? 0 : m_level;
}

void CMusic_InData::SetBandsBypass(bool on)
{
    // Only the peaking bands change; the crossover pair keeps its own bypass.
    channel_strip::SetGroupBypass(m_eq, GetPeakBandCount(), on);
}

int CMusic_InData::UpdateAllBypass()
{
    DataLockGuard lock(g_csData);
    // The result is kept in m_allBypass, which the archive and packers read.
    m_allBypass = channel_strip::AllBypassed(m_eq, GetPeakBandCount()) ? 1 : 0;
    return m_allBypass;
}

void CMusic_InData::CopyFrom(const CMusic_InData& source)
{
    // Copying a record onto itself does nothing.
    if (&source == this)
        return;
    DataLockGuard lock(g_csData);
    m_name = source.m_name;
    m_level = source.m_level;
    m_extraValue = source.m_extraValue;
    m_extraByte1 = source.m_extraByte1;
    m_extraByte2 = source.m_extraByte2;
    m_enabled = source.m_enabled;
    m_polarity = source.m_polarity;
    m_delay = source.m_delay;
    // EQ mode, level-off flag and gate threshold are not copied.
    m_eq.CopyFrom(source.m_eq);
}

// ---------------------------------------------------------------------------
// Packing

std::optional<MusicBlockSpan> CMusic_InData::LiveBlock() const
{
    // With kMusicChannelCount channels, index -1 or kMusicChannelCount gives no block.
    if (m_index < 0 || m_index >= static_cast<int>(kMusicChannelCount))
        return std::nullopt;
    return MusicBlock(g_paramImage, static_cast<std::size_t>(m_index));
}

std::span<std::uint8_t> CMusic_InData::LiveBytes() const
{
    const auto block = LiveBlock();
    // Without a block, the shared packers get an empty span and write nothing.
    return block ? std::span<std::uint8_t>(*block) : std::span<std::uint8_t>();
}

void CMusic_InData::WriteMainSlot(ParamSlot slot) const
{
    // Byte 0 is never written, so it keeps the device's value.
    bytes::PutU8(slot, kMainPolarity, LowByte(m_polarity));
    bytes::PutU8(slot, kMainEqMode, LowByte(m_eqMode));
    bytes::PutU8(slot, kMainEnabled, LowByte(m_enabled));
    bytes::PutS16(slot, kMainDelay, Low16(m_delay));
    // While the level is off, 0 goes out and m_level keeps the set value.
    bytes::PutS16(slot, kMainLevel, Low16(m_levelOff ? 0 : m_level));
}

std::optional<SliceWriteRequest> CMusic_InData::SendName()
{
    DataLockGuard lock(g_csData);
    const auto block = LiveBlock();
    // The bytes go to SLOT_MUSIC_NAME, while the request names m_nameSlot, which SetNameSlot can
    // change.
    if (!block || !m_name.Pack(SlotOf(*block, SLOT_MUSIC_NAME)))
        return std::nullopt;
    return Slice(m_nameSlot);
}

bool CMusic_InData::PackToBlock(MusicBlockSpan block)
{
    return PackStrip(block);
}

bool CMusic_InData::PackToImage()
{
    DataLockGuard lock(g_csData);
    const auto block = LiveBlock();
    // No block gives false without packing.
    return block && PackToBlock(*block);
}

std::optional<BlockWriteRequest> CMusic_InData::PackAndSendBlock(int preset)
{
    DataLockGuard lock(g_csData);
    if (!LiveBlock())
        return std::nullopt;
    // A false result for a name that does not fit is ignored, and the block goes out with the old
    // name bytes.
    PackToImage();
    return BlockWriteRequest{RecordBlock::Music, m_index, preset};
}

// ---------------------------------------------------------------------------
// Loading

void CMusic_InData::UnpackFromImage(ConstMusicBlockSpan block)
{
    DataLockGuard lock(g_csData);
    // The minimum keeps reads within the block's kPeakBands band slots when the list is longer.
    channel_strip::UnpackBands(m_eq, std::min(GetPeakBandCount(), kPeakBands), block);
    const auto name = ConstSlotOf(block, SLOT_MUSIC_NAME);
    // Load keeps the raw 8 bytes, so a later pack writes the name back exactly as read.
    m_name.Load(name, FieldToStringN(name, static_cast<int>(kSlotSize)));
    SetMainValues(ConstSlotOf(block, SLOT_MAIN));
    UnpackXover(ConstSlotOf(block, SLOT_XOVER));
    SetGateFromSlot(ConstSlotOf(block, SLOT_GATE));
    SetExtraFromSlot(ConstSlotOf(block, kMusicExtraSlot));
}

void CMusic_InData::SetMainValues(std::span<const std::uint8_t, kSlotSize> slot)
{
    DataLockGuard lock(g_csData);
    // m_levelOff is not touched here, so GetLevel keeps returning 0 while it is set, whatever
    // level is loaded.
    m_enabled = bytes::GetU8(slot, kMainEnabled);
    m_polarity = bytes::GetU8(slot, kMainPolarity);
    m_level = bytes::GetS16(slot, kMainLevel);
    m_delay = bytes::GetS16(slot, kMainDelay);
    m_eqMode = bytes::GetU8(slot, kMainEqMode);
    // Each peaking band takes the loaded mode, as SetEqMode does, but no mark is set.
    PushEqModeToBands();
}

// ---------------------------------------------------------------------------
// Report texts

std::string CMusic_InData::LevelText() const
{
    // The level runs 0..600 for -60.0..0.0 dB, as the mixer page edits it.
    return TenthsText(static_cast<std::int64_t>(GetLevel()) - kLevelZeroDb) + "dB";
}
