#pragma once
// Program-wide texts: file-dialog filters and extensions, the tags that
// open every preset file, names, link texts and the messages shown in both
// languages; and a few small routines that live beside them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A user-visible text in both languages, picked at the moment of use.
struct BilingualText {
    std::string_view english;
    std::string_view chinese;

    constexpr std::string_view Get(bool inChinese) const { return inChinese ? chinese : english; }
};
// The text in the language g_bChinese selects now.
std::string_view Text(const BilingualText& text);

// ---- file dialogs -----------------------------------------------------------
// Filters in the classic "description|pattern||" form; QtFileFilter turns
// them into what the file dialog takes. The default extensions are empty.
inline constexpr std::string_view g_presetFileFilter = "Data File (*.qzfs)|*.qzfs||";
inline constexpr std::string_view g_presetFileExt = "qzfs";
inline constexpr std::string_view g_presetFileDefExt = "";
inline constexpr std::string_view g_allFileFilter = "Data File (*.qzfa)|*.qzfa||";
inline constexpr std::string_view g_allFileExt = "qzfa";
inline constexpr std::string_view g_allFileDefExt = "";
inline constexpr std::string_view g_mapFileFilter = "Data File (*.qzfc)|*.qzfc||";
inline constexpr std::string_view g_mapFileExt = "qzfc";
inline constexpr std::string_view g_mapFileDefExt = "";
inline constexpr std::string_view g_firmwareFileFilter = ".bin|*.bin||";
inline constexpr std::string_view g_firmwareFileExt = "bin";

// "Data File (*.qzfs)|*.qzfs||" -> "Data File (*.qzfs)"; several entries are
// joined with ";;", several patterns of one entry with spaces.
std::string QtFileFilter(std::string_view filter);

// The ALL file chosen before the device presets are read (UI thread).
extern std::string g_allFilePath;

// ---- preset-file tags ---------------------------------------------------------
inline constexpr std::string_view g_tagAllFile = "HX-T9_ALLFile_3.0";
inline constexpr std::string_view g_tagPresetFile = "HX-T9_File_3.0";
inline constexpr std::string_view g_tagMapFile = "HX-T9_Map";
inline constexpr std::string_view g_tagAllFileV1 = "HX-T9_ALLFile_1.0";
inline constexpr std::string_view g_tagPresetFileV1 = "HX-T9_File_1.0";
inline constexpr std::string_view g_tagAllFileV2 = "HX-T9_ALLFile_2.0";
inline constexpr std::string_view g_tagPresetFileV2 = "HX-T9_File_2.0";
inline constexpr std::string_view g_tagOldAllFile = "VXT281_ALLFile_1.0";
inline constexpr std::string_view g_tagOldPresetFile = "VXT281_File_1.0";
inline constexpr std::string_view g_tagOldMapFile = "VXT281_Map";
inline constexpr std::string_view g_tagModeFile = "Mode_280_File";

// ---- names and link texts -------------------------------------------------------
inline constexpr std::string_view g_productName = "VELTRO";
// Name of a preset without a name of its own; what the live preset is
// renamed to when edited. Shown translated, stored in English.
inline constexpr BilingualText g_customNameText{"Custom", "自定义"};
inline constexpr std::string_view g_customName = g_customNameText.english;
inline constexpr std::array<std::string_view, 8> g_channelNames{
    "CH1", "CH2", "CH3", "CH4", "CH5", "CH6", "CH7", "CH8"};
inline constexpr std::string_view g_netKindText = "WIFI";

// The live preset's name as the view shows it. Written by the view and by
// the change scan on the link worker: read and written under g_csData.
extern std::string g_livePresetName;
// The code typed in the unlock dialog. Starts empty: an empty code never
// opens a lock (the lock code always has characters), so there is no
// built-in code. Never logged or shown.
extern std::string g_typedLockCode;

// ---- messages in both languages ----------------------------------------------------
inline constexpr BilingualText g_msgUsbFail{
    "Connection failure!", "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!"};
inline constexpr BilingualText g_msgNetFail{
    "Connection failure!", "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!"};
inline constexpr BilingualText g_msgRestoreEq{"Whether Restore All EQ?", "是否恢复所有均衡?"};
inline constexpr BilingualText g_msgBypassEq{"Whether ByPass All EQ?", "是否直通所有均衡?"};
inline constexpr BilingualText g_msgResetEq{"Whether the reset All EQ?", "是否重置所有均衡?"};
inline constexpr BilingualText g_msgPeqToGeq{
    "Whether the PEQ Mode convert to GEQ Mode?", "是否把参量均衡模式转换为图示均衡模式?"};
inline constexpr BilingualText g_msgGeqToPeq{
    "Whether the GEQ Mode convert to PEQ Mode?", "是否把图示均衡模式转换为参量均衡模式?"};
inline constexpr BilingualText g_msgNotConnected{"Not connected devices", "未连接设备"};
inline constexpr BilingualText g_msgConnected{"Connected device", "已连接设备"};
inline constexpr BilingualText g_msgPrompt{"Prompting", "提示"};
inline constexpr BilingualText g_msgWarning{"Warning", "警告"};
inline constexpr BilingualText g_msgWifiResetOk{"Load WIFI factory default success", "恢复WIFI出厂设置成功"};
inline constexpr BilingualText g_msgWifiResetFail{"Load WIFI factory default failure", "恢复WIFI出厂设置失败"};
// A text too long for its name field: StringToField refuses it and the
// user-interface caller shows this.
inline constexpr BilingualText g_msgCharLenError{"Char len error!", "字符长度错误!"};

// ---- small routines -------------------------------------------------------------------
// "延时(秒)=<seconds, six decimals> " for the data-log window. A counter
// frequency of zero or less gives 0 seconds rather than a division by zero.
std::string ElapsedSecondsText(std::int64_t ticks, std::int64_t frequency);
// The value in the radix (2..36), upper case; radix 16 is zero-padded to
// four digits. Radix 10 keeps the sign, other radixes show the 32-bit
// pattern. An unsupported radix gives an empty text.
std::string IntToText(std::int32_t value, int radix);
