/*
 * Defines the program's shared state: fixed-size views onto blocks of the live image g_paramImage,
 * the system-parameter bytes with named references into them, status and flag arrays, and the
 * link-group table. InitDefaultParams fills the live image, the stored preset names, the extended
 * table and the system bytes under g_csData. It then resets the selections and the device status,
 * and ends with InitRoleDefaults. IsOutputLinked and IsDuplicatePreset only read the shared
 * tables; the latter holds g_csData while it compares names.
 */
#include "model/DataDefine.h"

#include <algorithm>

#include "model/Bytes.h"
#include "model/DataLock.h"
#include "model/SpeakerRoles.h"

// ---------------------------------------------------------------------------
// Named blocks of the live image. constinit: these only hold addresses, so
// they are usable from any other static initialiser.

constinit const std::span<std::uint8_t, kEffectBlockSize> g_effectBlock{
    g_paramImage.data() + kEffectBlockOffset, kEffectBlockSize};
// Each view starts at g_paramImage.data() plus the block's offset. The music and output views span
// every channel's block in one run.
constinit const std::span<std::uint8_t, kMicBlockSize> g_micBlock{
    g_paramImage.data() + kMicBlockOffset, kMicBlockSize};
constinit const std::span<std::uint8_t, kMusicBlockSize * kMusicChannelCount> g_musicBlocks{
    g_paramImage.data() + kMusicBlockOffset, kMusicBlockSize * kMusicChannelCount};
constinit const std::span<std::uint8_t, kOutputBlockSize * kOutputCount> g_outputBlocks{
    g_paramImage.data() + kOutputBlockOffset, kOutputBlockSize * kOutputCount};

// A fixed-size view into any image, live or stored. The image must hold kMusicBlockSize bytes from
// MusicBlockOffset(channel) on.
std::span<std::uint8_t, kMusicBlockSize> MusicBlock(PresetImage& image, std::size_t channel)
{
    return std::span<std::uint8_t>(image).subspan(MusicBlockOffset(channel)).first<kMusicBlockSize>();
}

std::span<std::uint8_t, kOutputBlockSize> OutputBlock(PresetImage& image, std::size_t output)
{
    return std::span<std::uint8_t>(image).subspan(OutputBlockOffset(output)).first<kOutputBlockSize>();
}

std::span<std::uint8_t, kMicBlockSize> MicBlock(PresetImage& image)
{
    return std::span<std::uint8_t>(image).subspan(kMicBlockOffset).first<kMicBlockSize>();
}

std::span<std::uint8_t, kEffectBlockSize> EffectBlock(PresetImage& image)
{
    return std::span<std::uint8_t>(image).subspan(kEffectBlockOffset).first<kEffectBlockSize>();
}

// ---------------------------------------------------------------------------
// State

std::array<EffectPreset, kEffectPresetCount> g_effectPresets{};

std::array<std::uint8_t, kSysParamsSize> g_sysParams{};
// These references alias bytes of g_sysParams, so a write through a name or through the array
// changes the same byte. Unlike g_sysMasterLevel, they take no lock.
constinit const std::span<std::uint8_t, kOutputCount> g_sysOutputRoles{
    g_sysParams.data() + SYS_OUTPUT_ROLES, kOutputCount};
constinit std::uint8_t& g_sysInputSource = g_sysParams[SYS_INPUT_CHANNEL];
constinit std::uint8_t& g_sysAnalogLayout = g_sysParams[SYS_ANALOG_LAYOUT];
constinit std::uint8_t& g_sysOutputConfig = g_sysParams[SYS_OUTPUT_CONFIG];
constinit std::uint8_t& g_inputMode = g_sysParams[SYS_INPUT_MODE];
constinit std::uint8_t& g_sysMixSource = g_sysParams[SYS_SECOND_SOURCE];
constinit std::uint8_t& g_sysEqDisabled = g_sysParams[SYS_EQ_DISABLED];
constinit std::uint8_t& g_masterOn = g_sysParams[SYS_MASTER_ON];
std::atomic<std::uint8_t> g_curPresetSlot{0};
SysMasterLevel g_sysMasterLevel;

SysMasterLevel::operator std::uint16_t() const
{
    // The two-byte level is read under g_csData, so it cannot interleave with the assignment
    // below. A stored 60 sits as bytes 60, 0.
    DataLockGuard lock(g_csData);
    return bytes::GetU16(g_sysParams, SYS_MASTER_LEVEL);
}

SysMasterLevel& SysMasterLevel::operator=(std::uint16_t level)
{
    DataLockGuard lock(g_csData);
    bytes::PutU16(g_sysParams, SYS_MASTER_LEVEL, level);
    return *this;
}

std::array<std::uint8_t, kExtTableSize> g_extTable{};
// Named bytes inside g_extTable; g_extTable.fill(0) in InitDefaultParams clears them as well.
constinit std::uint8_t& g_extTableRow = g_extTable[kExtTableRowByte];
constinit std::uint8_t& g_modeFileRow = g_extTable[kModeFileRowByte];

std::atomic<int> g_bDeviceOnline{0};
std::atomic<int> g_bChinese{0};
std::string g_lockCode;

// One group number per output; outputs with equal numbers form a link group.
std::array<std::atomic<int>, kOutputCount> g_linkGroup{};
std::array<CKTV_OutData*, kOutputCount> g_outputRecords{};

int g_bOutputMapLock = 1;
std::atomic<int> g_bLinkLR{0};
int g_nCurInput = 0;
int g_nCurLayout = 0;
int g_nCurOutput = 0;
int g_delayUnit = DELAY_UNIT_CM;

std::array<std::atomic<int>, kDeviceStatusSize> g_deviceStatus{};
// Views kOutputCount status entries from kStatusMeterOffset on, so the reset loop in
// InitDefaultParams clears the meter codes too.
const std::span<std::atomic<int>, kOutputCount> g_outputMeterCodes{g_deviceStatus.data() + kStatusMeterOffset,
                                                                   kOutputCount};

std::atomic<int> g_bChangesSent{0};
std::atomic<int> g_bSendPresetName{0};

std::array<std::atomic<int>, kProgFlagCount> g_progFlags{};
// Each named flag is a reference to one entry of g_progFlags, so code indexing by PF_ and code
// using the name share one atomic.
constinit std::atomic<int>& g_bExtTableRowChanged = g_progFlags[PF_EXT_ROW_CHANGED];
constinit std::atomic<int>& g_bSendMaster = g_progFlags[PF_SEND_MASTER];
constinit std::atomic<int>& g_bSendSettings = g_progFlags[PF_SEND_SETTINGS];
constinit std::atomic<int>& g_bLockDisplay = g_progFlags[PF_LOCK_DISPLAY];
constinit std::atomic<int>& g_bLockOn = g_progFlags[PF_LOCK_ON];
constinit std::atomic<int>& g_bUnlockedByCode = g_progFlags[PF_UNLOCKED_BY_CODE];
constinit std::atomic<int>& g_bLockFromButton = g_progFlags[PF_LOCK_FROM_BUTTON];
constinit std::atomic<int>& g_bOldAllFile = g_progFlags[PF_OLD_ALL_FILE];
constinit std::atomic<int>& g_bOldPresetFile = g_progFlags[PF_OLD_PRESET_FILE];
constinit std::atomic<int>& g_brandMode = g_progFlags[PF_BRAND_MODE];
constinit std::atomic<int>& g_auxMode = g_progFlags[PF_AUX_MODE];


// ---------------------------------------------------------------------------
// Link groups

bool IsOutputLinked(int output)
{
    // An out-of-range output is never linked.
    if (output < 0 || output >= static_cast<int>(kOutputCount))
        return false;
    const int group = g_linkGroup[static_cast<std::size_t>(output)];
    // Linked means some other output carries the same group number. With groups {2, 5, 2, ...},
    // outputs 0 and 2 are linked; output 1 is linked only if another 5 appears.
    for (std::size_t i = 0; i < kOutputCount; ++i) {
        if (static_cast<int>(i) != output && g_linkGroup[i] == group)
            return true;
    }
    return false;
}

bool IsOutputInLinkGroup(int output)
{
    // Gives the same answer as IsOutputLinked.
    return IsOutputLinked(output);
}

// ---------------------------------------------------------------------------
// Start-up defaults

namespace {

constexpr int kInitBandFreq = 1000;

void PutBand(std::span<std::uint8_t> block, int band, int freq)
{
    // Frequency freq, the zero-gain word, and zero width, slope and type. A frequency of 1000 goes
    // out as bytes 0xE8, 0x03.
    const ParamSlot s = SlotOf(block, static_cast<std::size_t>(band));
    bytes::PutU16(s, kBandFreqOffset, static_cast<std::uint16_t>(freq));
    bytes::PutU16(s, kBandGainOffset, static_cast<std::uint16_t>(kGainWordZero));
    bytes::PutU16(s, kBandWidthOffset, 0);
    bytes::PutU8(s, kBandSlopeOffset, 0);
    bytes::PutU8(s, kBandTypeOffset, 0);
}

void ClearSlotBytes(std::span<std::uint8_t> block, int slot, std::initializer_list<std::size_t> bytesToClear)
{
    // Only the listed byte indices are zeroed; every other byte of the slot keeps its value.
    const ParamSlot s = SlotOf(block, static_cast<std::size_t>(slot));
    for (std::size_t b : bytesToClear)
        s[b] = 0;
}

void InitMusicBlocks()
{
    for (std::size_t ch = 0; ch < kMusicChannelCount; ++ch) {
        const auto block = MusicBlock(g_paramImage, ch);
        // Byte 1 of the main slot and byte 0 of the gate slot are left as they are.
        const ParamSlot main = SlotOf(block, SLOT_MAIN);
        main[0] = 0;
        main[2] = 1; // EQ mode
        ClearSlotBytes(block, SLOT_GATE, {1, 2, 3, 4, 5, 6, 7});
        ClearSlotBytes(block, kMusicExtraSlot, {4, 5, 6, 7});
        for (int band = 0; band < kMusicBandCount; ++band)
            PutBand(block, band, kInitBandFreq);
    }
}

void InitMicBlock()
{
    const auto block = MicBlock(g_paramImage);
    ClearSlotBytes(block, SLOT_MIC_GATE, {1, 2, 3, 4, 5, 6, 7});
    ClearSlotBytes(block, SLOT_MIC_EXTRA, {4, 5, 6, 7});
    for (int band = 0; band < kMicBandCount; ++band)
        PutBand(block, band, kInitBandFreq);
}

void InitOutputBlocks()
{
    // Only bands 0..8 get a start value; bands 9..30 stay 0 until the records
    // pack themselves or the device's blocks arrive.
    constexpr int kInitOutputBands = 9;
    for (std::size_t out = 0; out < kOutputCount; ++out) {
        const auto block = OutputBlock(g_paramImage, out);
        ClearSlotBytes(block, SLOT_MAIN, {6});
        // The spare slot is zeroed whole; SLOT_COMP keeps byte 7 and SLOT_LIMIT keeps bytes 0..5.
        ClearSlotBytes(block, kOutputSpareSlot, {0, 1, 2, 3, 4, 5, 6, 7});
        ClearSlotBytes(block, SLOT_COMP, {0, 1, 2, 3, 4, 5, 6});
        ClearSlotBytes(block, SLOT_LIMIT, {6, 7});
        ClearSlotBytes(block, SLOT_OUT_NAME, {0, 1, 2, 3}); // lock marker of output 0 included
        for (int band = 0; band < kInitOutputBands; ++band)
            PutBand(block, band, kInitBandFreq);
    }
}

void InitEffectBlock()
{
    constexpr int kInitEffectBands = 8;
    const auto block = EffectBlock(g_paramImage);
    // Only the listed bytes of slots 16 and 17, and bands 0..7, get start values here.
    ClearSlotBytes(block, 16, {2, 4, 5, 7});
    ClearSlotBytes(block, 17, {4, 5, 6});
    for (int band = 0; band < kInitEffectBands; ++band)
        PutBand(block, band, kInitBandFreq);
}

void InitStoredPresetNames()
{
    for (PresetImage& preset : g_storedPresets) {
        // Each stored name becomes kNameSize - 1 spaces and a closing zero: 15 spaces then 0 for a
        // 16-byte field.
        std::fill_n(preset.begin() + kNameOffset, kNameSize - 1, static_cast<std::uint8_t>(' '));
        preset[kNameOffset + kNameSize - 1] = 0;
    }
}

void InitSystemBytes()
{
    // Plain writes inside the caller's hold of g_csData; the master level goes in by PutU16 as the
    // word 60, not through g_sysMasterLevel.
    g_sysParams[SYS_INPUT_CHANNEL] = 1;
    g_sysParams[10] = 0;
    g_sysParams[SYS_OUTPUT_CONFIG] = 3;
    bytes::PutU16(g_sysParams, SYS_MASTER_LEVEL, 60);
    g_sysParams[SYS_ANALOG_LAYOUT] = 0;
    g_sysParams[SYS_MASTER_BYTE11] = 0;
    g_sysParams[SYS_MASTER_BYTE11_COPY] = 0;
    g_sysParams[6] = 0;
    g_sysParams[7] = 2;
    g_sysParams[SYS_EQ_DISABLED] = 0;
    g_sysParams[13] = 0;
    g_sysParams[SYS_MASTER_ON] = 1;
    g_sysParams[SYS_INPUT_MODE] = 0;
    g_sysParams[SYS_SECOND_SOURCE] = 0;
    g_sysParams[SYS_SOURCE3_LEVEL] = 0;
}

void InitSelections()
{
    g_nCurOutput = 0;
    g_delayUnit = DELAY_UNIT_CM;
    g_nCurInput = 0;
    g_nCurLayout = 0;
}

} // namespace

void InitDefaultParams()
{
    {
        // The image, the preset names, the extended table and the system bytes all change under
        // one hold of g_csData.
        DataLockGuard lock(g_csData);
        InitMusicBlocks();
        InitMicBlock();
        InitOutputBlocks();
        InitEffectBlock();
        InitStoredPresetNames();
        g_extTable.fill(0);
        InitSystemBytes();
    }
    // The selections and the device status are set after the lock is released.
    InitSelections();
    for (auto& status : g_deviceStatus)
        status = 0;
    // The role table, speaker groups, link pairs, input groups and the
    // channel clipboard take their defaults here, in that order, after
    // everything above (the role defaults also fill system bytes 16..23).
    InitRoleDefaults();
}

// ---------------------------------------------------------------------------

bool IsDuplicatePreset(int index, std::span<const std::uint8_t> name, bool stored, int n)
{
    // Names are 16-byte fields; bytes the caller's span does not cover count
    // as the field's zero padding.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), kNameSize);
    // An n of zero or below reports no duplicate, and an n above kNameSize is cut to kNameSize.
    // Example: name {'A', 'B'} with n = 4 compares 'A', 'B', 0, 0.
    if (count == 0)
        return false;
    const auto sameName = [&](std::span<const std::uint8_t> other) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t mine = i < name.size() ? name[i] : 0;
            if (mine != other[i])
                return false;
        }
        return true;
    };
    DataLockGuard lock(g_csData);
    // stored picks the stored presets, otherwise the effect presets. The entry at index is
    // skipped, so a name is not a duplicate of its own slot; an index outside the list skips
    // nothing.
    if (stored) {
        for (std::size_t slot = 0; slot < g_storedPresets.size(); ++slot) {
            if (static_cast<int>(slot) != index && sameName(g_storedPresets[slot]))
                return true;
        }
        return false;
    }
    for (std::size_t rec = 0; rec < g_effectPresets.size(); ++rec) {
        if (static_cast<int>(rec) != index && sameName(g_effectPresets[rec]))
            return true;
    }
    return false;
}
