// The output record and its 296-byte block: 37 slots of 8 bytes at image
// offset 2024 + 296 x output.
//
//   0..30  peaking bands (the band list's slot form)
//   31     main: enabled, polarity, s16 level (0 while off), s16 delay,
//          EQ mode, role
//   32     crossover: u16 high-pass device Hz, family, slope, u16 low-pass
//          device Hz, family, slope
//   33     not the record's; kept as the image holds it
//   34     compressor: s16 threshold, attack, release, u8 ratio, u8 spare
//   35     limiter: s16 threshold, attack, release; bytes 6..7 kept
//   36     name (7 characters, zero fill); in output 0's block the same bytes
//          are the data-lock marker and code, so output 0 never writes it
#include <algorithm>

#include "model/Bytes.h"
#include "model/ChannelStrip.h"
#include "model/CrossoverSlot.h"
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "model/Tables.h"

namespace {

constexpr std::size_t MAIN_ENABLED = 0;
constexpr std::size_t MAIN_POLARITY = 1;
constexpr std::size_t MAIN_LEVEL = 2;
constexpr std::size_t MAIN_DELAY = 4;
constexpr std::size_t MAIN_EQ_MODE = 6;
constexpr std::size_t MAIN_ROLE = 7;

constexpr std::size_t LIM_THRESHOLD = 0;
constexpr std::size_t LIM_ATTACK = 2;
constexpr std::size_t LIM_RELEASE = 4;

// A name field holds 7 characters and its terminator.
constexpr int kNameFieldSize = static_cast<int>(kSlotSize);

ParamSlot Slot(std::span<std::uint8_t, kOutputBlockSize> block, int slot)
{
    return SlotOf(block, static_cast<std::size_t>(slot));
}

ConstParamSlot Slot(std::span<const std::uint8_t, kOutputBlockSize> block, int slot)
{
    return ConstSlotOf(block, static_cast<std::size_t>(slot));
}

// Archive field offsets (see StoreSerialFields).
constexpr std::size_t SER_ENABLED = 0;
constexpr std::size_t SER_POLARITY = 1;
constexpr std::size_t SER_LEVEL = 2;
constexpr std::size_t SER_DELAY = 4;
constexpr std::size_t SER_ROLE = 6;
constexpr std::size_t SER_IN_LEFT = 7;
constexpr std::size_t SER_IN_RIGHT = 8;
constexpr std::size_t SER_IN_EXTRA3 = 9;
constexpr std::size_t SER_IN_BALANCE = 10;
constexpr std::size_t SER_LIM_ATTACK = 11;
constexpr std::size_t SER_LIM_THRESHOLD = 13;
constexpr std::size_t SER_LIM_RELEASE = 15;
constexpr std::size_t SER_ALL_BYPASS = 17;

} // namespace

std::span<std::uint8_t, kOutputBlockSize> CKTV_OutData::LiveBlockLocked() const
{
    return OutputBlock(g_paramImage, m_index);
}

// ---------------------------------------------------------------------------
// Slot writers (g_csData held)

void CKTV_OutData::PackBandsLocked(std::span<std::uint8_t, kOutputBlockSize> block) const
{
    channel_strip::PackBands(m_eq, kOutputBandCount, block);
}

void CKTV_OutData::PackMainLocked(std::span<std::uint8_t, kOutputBlockSize> block) const
{
    const ParamSlot s = Slot(block, SLOT_MAIN);
    bytes::PutU8(s, MAIN_ENABLED, m_enabled);
    bytes::PutU8(s, MAIN_POLARITY, m_polarity);
    bytes::PutS16(s, MAIN_LEVEL, GetLevel());
    bytes::PutS16(s, MAIN_DELAY, m_delay);
    bytes::PutU8(s, MAIN_EQ_MODE, m_eqMode);
    bytes::PutU8(s, MAIN_ROLE, m_role);
}

void CKTV_OutData::PackXoverLocked(std::span<std::uint8_t, kOutputBlockSize> block) const
{
    PackCrossoverSlot(m_eq.GetAt(GetHighPassIndex()), m_eq.GetAt(GetLowPassIndex()), Slot(block, SLOT_XOVER));
}

void CKTV_OutData::PackCompLocked(std::span<std::uint8_t, kOutputBlockSize> block) const
{
    const CompBlock c = GetCompBlock();
    std::ranges::copy(c, Slot(block, SLOT_COMP).begin());
}

void CKTV_OutData::PackLimLocked(std::span<std::uint8_t, kOutputBlockSize> block) const
{
    const ParamSlot s = Slot(block, SLOT_LIMIT);
    bytes::PutS16(s, LIM_THRESHOLD, m_limThreshold);
    bytes::PutS16(s, LIM_ATTACK, m_limAttack);
    bytes::PutS16(s, LIM_RELEASE, m_limRelease);
}

// ---------------------------------------------------------------------------
// Packers

std::optional<SliceWriteRequest> CKTV_OutData::PackMain(bool send)
{
    DataLockGuard lock(g_csData);
    PackMainLocked(LiveBlockLocked());
    if (!send)
        return std::nullopt;
    return SliceOf(SLOT_MAIN);
}

std::optional<SliceWriteRequest> CKTV_OutData::PackXover(bool send)
{
    DataLockGuard lock(g_csData);
    PackXoverLocked(LiveBlockLocked());
    if (!send)
        return std::nullopt;
    return SliceOf(SLOT_XOVER);
}

std::optional<SliceWriteRequest> CKTV_OutData::PackComp(bool send)
{
    DataLockGuard lock(g_csData);
    PackCompLocked(LiveBlockLocked());
    if (!send)
        return std::nullopt;
    return SliceOf(SLOT_COMP);
}

std::optional<SliceWriteRequest> CKTV_OutData::PackLim(bool send)
{
    DataLockGuard lock(g_csData);
    PackLimLocked(LiveBlockLocked());
    if (!send)
        return std::nullopt;
    return SliceOf(SLOT_LIMIT);
}

std::optional<SliceWriteRequest> CKTV_OutData::SendBand(int band, int slot)
{
    // Every one of the block's band slots, whatever the speaker's band list.
    DataLockGuard lock(g_csData);
    if (!channel_strip::PackBandSlot(m_eq, kOutputBandCount, band, LiveBlockLocked()))
        return std::nullopt;
    return SliceOf(slot);
}

SliceWriteRequest CKTV_OutData::SendName() const
{
    return SliceOf(SLOT_OUT_NAME);
}

SliceWriteRequest CKTV_OutData::SendXoverFromBandFreq()
{
    DataLockGuard lock(g_csData);
    CFilter& hp = GetHighPass();
    CFilter& lp = GetLowPass();
    // The set frequencies go out at once, not stepped: both filters' device
    // frequencies are made equal to them, which also clears their stamps.
    for (CFilter* f : {&hp, &lp}) {
        f->SetDeviceFreq(f->GetFreq());
        f->StepDeviceFreq(0);
    }
    PackXoverLocked(LiveBlockLocked());
    return SliceOf(SLOT_XOVER);
}

void CKTV_OutData::PackXoverTo(XoverRecord& record) const
{
    XoverRecord x{};
    PackCrossoverSlot(m_eq.GetAt(GetHighPassIndex()), m_eq.GetAt(GetLowPassIndex()), x);
    record = x;
}

void CKTV_OutData::PackToImage()
{
    DataLockGuard lock(g_csData);
    const auto block = LiveBlockLocked();
    PackBandsLocked(block);
    PackMainLocked(block);
    PackXoverLocked(block);
    PackCompLocked(block);
    PackLimLocked(block);
}

BlockWriteRequest CKTV_OutData::PackAndSendBlock(int preset)
{
    DataLockGuard lock(g_csData);
    const auto block = LiveBlockLocked();
    PackBandsLocked(block);
    // Output 0's name slot carries the image's data-lock marker and code;
    // the block write adds the lock record itself. A name that does not fit
    // leaves the slot as it was; nothing is shown from here.
    if (m_index != 0)
        StringToField(Slot(block, SLOT_OUT_NAME), kNameFieldSize, m_name);
    PackMainLocked(block);
    PackXoverLocked(block);
    PackCompLocked(block);
    PackLimLocked(block);
    return BlockWriteRequest{RecordBlock::Output, m_index, preset};
}

std::optional<BlockWriteRequest> CKTV_OutData::SendBlockIfLocked(std::string_view lockCode)
{
    if (lockCode.empty())
        return std::nullopt;
    return PackAndSendBlock(0);
}

// ---------------------------------------------------------------------------
// Loaders

void CKTV_OutData::UnpackMain(std::span<const std::uint8_t, kSlotSize> s)
{
    DataLockGuard lock(g_csData);
    m_enabled = bytes::GetU8(s, MAIN_ENABLED);
    m_polarity = bytes::GetU8(s, MAIN_POLARITY);
    m_delay = bytes::GetS16(s, MAIN_DELAY);
    m_level = bytes::GetS16(s, MAIN_LEVEL);
    m_levelOff = m_level == 0 ? 1 : 0;
    m_eqMode = bytes::GetU8(s, MAIN_EQ_MODE);
    PushEqModeLocked();
    // Kept as the byte it is: no crossover and no drag mode follow from it.
    m_role = bytes::GetU8(s, MAIN_ROLE);
}

void CKTV_OutData::UnpackXover(std::span<const std::uint8_t, kSlotSize> s)
{
    DataLockGuard lock(g_csData);
    struct Part {
        CFilter& filter;
        std::size_t freq;
        std::size_t family;
        std::size_t slope;
    };
    for (const Part& p : {Part{GetHighPass(), XOVER_HP_FREQ, XOVER_HP_FAMILY, XOVER_HP_SLOPE},
             Part{GetLowPass(), XOVER_LP_FREQ, XOVER_LP_FAMILY, XOVER_LP_SLOPE}}) {
        p.filter.SetFreq(bytes::GetS16(s, p.freq), false);
        // Slope before family: the slope setter would turn a stored Bessel
        // pair with slope code 0 into Butterworth, and a load keeps what the
        // device holds.
        p.filter.SetSlope(bytes::GetU8(s, p.slope), false);
        p.filter.SetFamily(bytes::GetU8(s, p.family), false);
        // Both frequencies are equal now: this clears any stamp.
        p.filter.StepDeviceFreq(0);
    }
}

void CKTV_OutData::UnpackFromImage(std::span<const std::uint8_t, kOutputBlockSize> block)
{
    DataLockGuard lock(g_csData);
    for (int k = 0; k < kOutputBandCount; ++k)
        m_eq.UnpackBand(Slot(block, k), k);
    UnpackMain(Slot(block, SLOT_MAIN));
    UnpackXover(Slot(block, SLOT_XOVER));
    CompBlock comp{};
    std::ranges::copy(Slot(block, SLOT_COMP), comp.begin());
    SetCompBlockLocked(comp);
    const auto lim = Slot(block, SLOT_LIMIT);
    m_limThreshold = bytes::GetS16(lim, LIM_THRESHOLD);
    m_limAttack = bytes::GetS16(lim, LIM_ATTACK);
    m_limRelease = bytes::GetS16(lim, LIM_RELEASE);
}

// ---------------------------------------------------------------------------
// Archive fields

CKTV_OutData::SerialFields CKTV_OutData::StoreSerialFields() const
{
    SerialFields f{};
    bytes::PutU8(f, SER_ENABLED, m_enabled);
    bytes::PutU8(f, SER_POLARITY, m_polarity);
    bytes::PutS16(f, SER_LEVEL, m_level);
    bytes::PutS16(f, SER_DELAY, m_delay);
    bytes::PutU8(f, SER_ROLE, m_role);
    bytes::PutU8(f, SER_IN_LEFT, m_inLeft);
    bytes::PutU8(f, SER_IN_RIGHT, m_inRight);
    bytes::PutU8(f, SER_IN_EXTRA3, m_inExtra3);
    bytes::PutU8(f, SER_IN_BALANCE, m_inBalance);
    bytes::PutS16(f, SER_LIM_ATTACK, m_limAttack);
    bytes::PutS16(f, SER_LIM_THRESHOLD, m_limThreshold);
    bytes::PutS16(f, SER_LIM_RELEASE, m_limRelease);
    bytes::PutU32(f, SER_ALL_BYPASS, static_cast<std::uint32_t>(m_allBypass));
    return f;
}

void CKTV_OutData::LoadSerialFields(std::string name, const SerialFields& f)
{
    DataLockGuard lock(g_csData);
    m_name = std::move(name);
    m_enabled = bytes::GetU8(f, SER_ENABLED);
    m_polarity = bytes::GetU8(f, SER_POLARITY);
    m_level = bytes::GetS16(f, SER_LEVEL);
    m_delay = bytes::GetS16(f, SER_DELAY);
    m_role = bytes::GetU8(f, SER_ROLE);
    m_inLeft = bytes::GetU8(f, SER_IN_LEFT);
    m_inRight = bytes::GetU8(f, SER_IN_RIGHT);
    m_inExtra3 = bytes::GetU8(f, SER_IN_EXTRA3);
    m_inBalance = bytes::GetU8(f, SER_IN_BALANCE);
    m_limAttack = bytes::GetS16(f, SER_LIM_ATTACK);
    m_limThreshold = bytes::GetS16(f, SER_LIM_THRESHOLD);
    m_limRelease = bytes::GetS16(f, SER_LIM_RELEASE);
    m_allBypass = static_cast<int>(bytes::GetU32(f, SER_ALL_BYPASS));
    m_levelOff = m_level == 0 ? 1 : 0;
    m_inLeftOff = m_inLeft == 0 ? 1 : 0;
    m_inRightOff = m_inRight == 0 ? 1 : 0;
    m_inExtra3Off = m_inExtra3 == 0 ? 1 : 0;
}
