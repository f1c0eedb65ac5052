#pragma once
// Program-wide state: the named blocks of the live image, the system bytes,
// the extension table, the effect presets, and the flags and selections that
// several parts of the program share. Everything here lives for the whole
// process and gets its first value from InitDefaultParams.
//
// Threads: values that the link worker reads or writes while the UI thread
// does too are atomics. Byte arrays (images, system bytes, extension table)
// and g_lockCode are read and written under g_csData (model/DataLock.h).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/ParamImage.h"

class CKTV_OutData;

// ---------------------------------------------------------------------------
// Named blocks of the live image g_paramImage.
extern const std::span<std::uint8_t, kEffectBlockSize> g_effectBlock;                        // offset 32
extern const std::span<std::uint8_t, kMicBlockSize> g_micBlock;                              // offset 184
extern const std::span<std::uint8_t, kMusicBlockSize * kMusicChannelCount> g_musicBlocks;    // offset 296
extern const std::span<std::uint8_t, kOutputBlockSize * kOutputCount> g_outputBlocks;        // offset 2024

// Block n of an image (no range check beyond the span's own: n must be valid).
std::span<std::uint8_t, kMusicBlockSize> MusicBlock(PresetImage& image, std::size_t channel);
std::span<std::uint8_t, kOutputBlockSize> OutputBlock(PresetImage& image, std::size_t output);
std::span<std::uint8_t, kMicBlockSize> MicBlock(PresetImage& image);
std::span<std::uint8_t, kEffectBlockSize> EffectBlock(PresetImage& image);

// Data-lock record inside the name slot of output 0 (image bytes 2312..2319).
inline constexpr std::size_t kLockMarkerOffset = 2312;
inline constexpr std::size_t kLockCodeOffset = 2314;
inline constexpr std::size_t kLockCodeLength = 6;
inline constexpr std::uint8_t kLockMarkerLocked = 0x21;   // '!'
inline constexpr std::uint8_t kLockMarkerUnlocked = 0x20; // ' '; every other value reads as locked

// ---------------------------------------------------------------------------
// Effect presets 21..40: a 16-byte name and a 152-byte effect block each.
inline constexpr std::size_t kEffectPresetCount = 20;
inline constexpr std::size_t kEffectPresetSize = 168;
inline constexpr int kFirstEffectPresetNumber = 21;
using EffectPreset = std::array<std::uint8_t, kEffectPresetSize>;
extern std::array<EffectPreset, kEffectPresetCount> g_effectPresets;

// ---------------------------------------------------------------------------
// System bytes: 0..7 the settings item, 8..15 the master item, 16..23 the
// options item (the speaker roles of outputs 0..7).
inline constexpr std::size_t kSysParamsSize = 24;
extern std::array<std::uint8_t, kSysParamsSize> g_sysParams;
inline constexpr std::size_t kSysSettingsOffset = 0;
inline constexpr std::size_t kSysMasterOffset = 8;
inline constexpr std::size_t kSysOptionsOffset = 16;
inline constexpr std::size_t kSysItemSize = 8;
// Byte meanings.
inline constexpr std::size_t SYS_INPUT_CHANNEL = 0; // selected input 0..5 (= g_nCurInput)
inline constexpr std::size_t SYS_ANALOG_LAYOUT = 1; // 0..2 (= g_nCurLayout)
inline constexpr std::size_t SYS_OUTPUT_CONFIG = 2;
inline constexpr std::size_t SYS_INPUT_MODE = 3;
inline constexpr std::size_t SYS_SECOND_SOURCE = 4; // 0..5 or 255 (OFF)
inline constexpr std::size_t SYS_SOURCE3_LEVEL = 5;
inline constexpr std::size_t SYS_MASTER_LEVEL = 8;  // u16
inline constexpr std::size_t SYS_MASTER_BYTE11 = 11;
inline constexpr std::size_t SYS_EQ_DISABLED = 12;   // reported by the device; cleared on a channel change
inline constexpr std::size_t SYS_MASTER_ON = 14;
inline constexpr std::size_t SYS_MASTER_BYTE11_COPY = 15;
inline constexpr std::size_t SYS_OUTPUT_ROLES = 16; // 8 bytes
inline constexpr std::uint8_t kSecondSourceOff = 255;
// The speaker roles of outputs 0..7 as the device stores them (bytes 16..23).
extern const std::span<std::uint8_t, kOutputCount> g_sysOutputRoles;
// Single system bytes by the names the pages use.
extern std::uint8_t& g_sysInputSource;  // byte 0
extern std::uint8_t& g_sysAnalogLayout; // byte 1
extern std::uint8_t& g_sysOutputConfig; // byte 2
extern std::uint8_t& g_inputMode;       // byte 3
extern std::uint8_t& g_sysMixSource;    // byte 4
extern std::uint8_t& g_sysEqDisabled;   // byte 12
extern std::uint8_t& g_masterOn;        // byte 14

// The master level, dB + 60 (60 = 0 dB), as the 16-bit little-endian value
// of system bytes 8..9. Reading and writing take g_csData.
class SysMasterLevel {
public:
    operator std::uint16_t() const;
    SysMasterLevel& operator=(std::uint16_t level);
};
extern SysMasterLevel g_sysMasterLevel;

// The device's current preset slot (0 = live set, 1..6).
extern std::atomic<std::uint8_t> g_curPresetSlot;

// ---------------------------------------------------------------------------
// Extension table: four rows of eight s16 (bytes 0..63), the selected row
// (byte 64) and the row read from a mode file (byte 65). Travels whole.
inline constexpr std::size_t kExtTableSize = 66;
inline constexpr std::size_t kExtTableRowByte = 64;
inline constexpr std::size_t kModeFileRowByte = 65;
extern std::array<std::uint8_t, kExtTableSize> g_extTable;
extern std::uint8_t& g_extTableRow; // = g_extTable[64]
extern std::uint8_t& g_modeFileRow; // = g_extTable[65]

// ---------------------------------------------------------------------------
// Flags and selections.
extern std::atomic<int> g_bDeviceOnline; // live link and live preset loaded; copied into change marks
extern std::atomic<int> g_bChinese;      // nonzero: Chinese texts, fonts and bitmaps
extern std::string g_lockCode;           // the six-character data-lock code; under g_csData

// Link group id of each output; outputs with equal ids take each other's edits.
extern std::array<std::atomic<int>, kOutputCount> g_linkGroup;
// TRUE when another output has the same link-group id. Out-of-range outputs
// are never linked.
bool IsOutputLinked(int output);
bool IsOutputInLinkGroup(int output);
// The eight output records, for copying edits to linked outputs.
extern std::array<CKTV_OutData*, kOutputCount> g_outputRecords;

extern int g_bOutputMapLock;             // output map locked against editing
extern std::atomic<int> g_bLinkLR;       // left/right output link on
extern int g_nCurInput;                  // 0..5, kept equal to system byte 0
extern int g_nCurLayout;                 // 0..2, kept equal to system byte 1
extern int g_nCurOutput;                 // 0..7 on the output page
// Unit of the delay fields of the output and mixer pages.
inline constexpr int DELAY_UNIT_MS = 1;
inline constexpr int DELAY_UNIT_CM = 2;
inline constexpr int DELAY_UNIT_INCH = 3;
extern int g_delayUnit;                  // DELAY_UNIT_*; cm at start

// The 16 bytes of the last status-poll reply; 6..13 are the output meters.
inline constexpr std::size_t kDeviceStatusSize = 16;
extern std::array<std::atomic<int>, kDeviceStatusSize> g_deviceStatus;
// The output level-meter codes of that reply: status entries 6..13 by
// another name (low nibble 0..9 segments, 0x10/0x20/0x40 the top three).
inline constexpr std::size_t kStatusMeterOffset = 6;
extern const std::span<std::atomic<int>, kOutputCount> g_outputMeterCodes;

extern std::atomic<int> g_bChangesSent;     // pending-change flags of the change scan
extern std::atomic<int> g_bSendPresetName;

// ---------------------------------------------------------------------------
// Numbered program flags. The numbers are kept because several parts of the
// program address the flags by number; the named references alias the same
// entries. Each entry belongs to the module that uses it: the link's entries
// are named in link/LinkState.h and link/UpdateState.h, the pages' entries in
// pages/PageState.h, the shared ones here. Entries 22 and 40 held
// window/packet pointers; those are typed pointers owned by their modules
// now, and the entries stay unused.
inline constexpr std::size_t kProgFlagCount = 41;
extern std::array<std::atomic<int>, kProgFlagCount> g_progFlags;
inline constexpr std::size_t PF_EXT_ROW_CHANGED = 23;
inline constexpr std::size_t PF_SEND_MASTER = 24;
inline constexpr std::size_t PF_SEND_SETTINGS = 25;
inline constexpr std::size_t PF_LOCK_DISPLAY = 28;     // 1 from locking the data until it is unlocked
inline constexpr std::size_t PF_LOCK_ON = 30;
inline constexpr std::size_t PF_UNLOCKED_BY_CODE = 31;
inline constexpr std::size_t PF_LOCK_FROM_BUTTON = 32; // the code dialog was opened from the lock button
inline constexpr std::size_t PF_OLD_ALL_FILE = 33;
inline constexpr std::size_t PF_OLD_PRESET_FILE = 34;
inline constexpr std::size_t PF_BRAND_MODE = 37;
inline constexpr std::size_t PF_AUX_MODE = 39;
extern std::atomic<int>& g_bExtTableRowChanged;
extern std::atomic<int>& g_bSendMaster;
extern std::atomic<int>& g_bSendSettings;
extern std::atomic<int>& g_bLockDisplay;
extern std::atomic<int>& g_bLockOn;
extern std::atomic<int>& g_bUnlockedByCode;
extern std::atomic<int>& g_bLockFromButton;
extern std::atomic<int>& g_bOldAllFile;
extern std::atomic<int>& g_bOldPresetFile;
extern std::atomic<int>& g_brandMode;
extern std::atomic<int>& g_auxMode;


// ---------------------------------------------------------------------------
// Operations.

// Gives the image, system bytes, extension table and selections their
// start-up values. Called once at start-up before any window exists.
void InitDefaultParams();

// TRUE when the first n bytes of `name` equal the first n bytes of the name
// of another stored preset (stored: slots other than element `index`) or of
// another effect preset (!stored: records other than `index`).
bool IsDuplicatePreset(int index, std::span<const std::uint8_t> name, bool stored, int n);
