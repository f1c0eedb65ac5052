// Program-wide texts, tags, messages, colours and the small routines
// beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "model/CurveColors.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "support/ProgramState.h"

// Text() returns the English or Chinese half of a bilingual message according to g_bChinese at the
// time of the call, so each message is read once with the flag at 0 and once at 1.
TEST(Texts, EveryMessageInBothLanguages)
{
    // Kept for the whole test so that the g_bChinese changes below are put back when it goes out
    // of scope and the final setting of 1 does not reach later tests.
    const teststate::SavedProgramState<> saved;
    struct Message {
        const char* name;
        // A reference, so the test reads the program's own global and not a copy made when the
        // table is built.
        const BilingualText& text;
        std::string_view english;
        std::string_view chinese;
    };
    const Message messages[] = {
        {"UsbFail", g_msgUsbFail, "Connection failure!",
            "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!"},
        {"NetFail", g_msgNetFail, "Connection failure!",
            "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!"},
        {"RestoreEq", g_msgRestoreEq, "Whether Restore All EQ?", "是否恢复所有均衡?"},
        {"BypassEq", g_msgBypassEq, "Whether ByPass All EQ?", "是否直通所有均衡?"},
        {"ResetEq", g_msgResetEq, "Whether the reset All EQ?", "是否重置所有均衡?"},
        {"PeqToGeq", g_msgPeqToGeq, "Whether the PEQ Mode convert to GEQ Mode?", "是否把参量均衡模式转换为图示均衡模式?"},
        {"GeqToPeq", g_msgGeqToPeq, "Whether the GEQ Mode convert to PEQ Mode?", "是否把图示均衡模式转换为参量均衡模式?"},
        {"NotConnected", g_msgNotConnected, "Not connected devices", "未连接设备"},
        {"Connected", g_msgConnected, "Connected device", "已连接设备"},
        {"Prompt", g_msgPrompt, "Prompting", "提示"},
        {"Warning", g_msgWarning, "Warning", "警告"},
        {"WifiResetOk", g_msgWifiResetOk, "Load WIFI factory default success", "恢复WIFI出厂设置成功"},
        {"WifiResetFail", g_msgWifiResetFail, "Load WIFI factory default failure", "恢复WIFI出厂设置失败"},
        {"CharLenError", g_msgCharLenError, "Char len error!", "字符长度错误!"},
    };
    for (const auto& m : messages) {
        // Names the message in any failure report, because the table rows are otherwise told apart
        // only by their texts.
        SCOPED_TRACE(m.name);
        g_bChinese = 0;
        EXPECT_EQ(Text(m.text), m.english);
        g_bChinese = 1;
        EXPECT_EQ(Text(m.text), m.chinese);
    }
}

TEST(Texts, ConnectionFailureTextsKeepTheirSpacingAndLineBreak)
{
    // Both connection-failure messages share the same head, spacing and single line break, so one
    // loop checks both.
    for (const BilingualText* text : {&g_msgUsbFail, &g_msgNetFail}) {
        const std::string_view zh = text->chinese;
        // "连接失败" then exactly two spaces.
        const std::string_view head = "连接失败";
        // ASSERT ends the test here if the head differs, since the offsets used below only mean
        // something after a matching head.
        ASSERT_EQ(zh.substr(0, head.size()), head);
        // head.size() counts bytes, not characters, so this substring starts right after the
        // head's last encoded byte.
        EXPECT_EQ(zh.substr(head.size(), 3), "  \xE8"); // two spaces, then the next word
        // Exactly one real line-break character, so the dialog shows the text on two lines.
        EXPECT_EQ(std::count(zh.begin(), zh.end(), '\n'), 1);
        // The two characters backslash and n must not appear, which would mean the break was
        // stored as escape text.
        EXPECT_EQ(zh.find("\\n"), std::string_view::npos);
    }
}

TEST(Texts, FileDialogTextsAndTags)
{
    // Filters use pipe-separated description and pattern pairs that end in a double pipe.
    EXPECT_EQ(g_presetFileFilter, "Data File (*.qzfs)|*.qzfs||");
    EXPECT_EQ(g_allFileFilter, "Data File (*.qzfa)|*.qzfa||");
    EXPECT_EQ(g_mapFileFilter, "Data File (*.qzfc)|*.qzfc||");
    EXPECT_EQ(g_firmwareFileFilter, ".bin|*.bin||");
    EXPECT_EQ(g_presetFileExt, "qzfs");
    EXPECT_EQ(g_allFileExt, "qzfa");
    EXPECT_EQ(g_mapFileExt, "qzfc");
    EXPECT_EQ(g_firmwareFileExt, "bin");
    // The default extensions are empty, unlike the extension strings above.
    EXPECT_TRUE(g_presetFileDefExt.empty());
    EXPECT_TRUE(g_allFileDefExt.empty());
    EXPECT_TRUE(g_mapFileDefExt.empty());

    // Current tags followed by the older ones; the preset-file tests show the reader accepting the
    // older tags as well.
    EXPECT_EQ(g_tagAllFile, "HX-T9_ALLFile_3.0");
    EXPECT_EQ(g_tagPresetFile, "HX-T9_File_3.0");
    EXPECT_EQ(g_tagMapFile, "HX-T9_Map");
    EXPECT_EQ(g_tagAllFileV1, "HX-T9_ALLFile_1.0");
    EXPECT_EQ(g_tagPresetFileV1, "HX-T9_File_1.0");
    EXPECT_EQ(g_tagAllFileV2, "HX-T9_ALLFile_2.0");
    EXPECT_EQ(g_tagPresetFileV2, "HX-T9_File_2.0");
    EXPECT_EQ(g_tagOldAllFile, "VXT281_ALLFile_1.0");
    EXPECT_EQ(g_tagOldPresetFile, "VXT281_File_1.0");
    EXPECT_EQ(g_tagOldMapFile, "VXT281_Map");
    EXPECT_EQ(g_tagModeFile, "Mode_280_File");
}

TEST(Texts, NamesAndLinkTexts)
{
    EXPECT_EQ(g_productName, "VELTRO");
    EXPECT_EQ(g_customName, "Custom");
    EXPECT_EQ(g_customNameText.Get(true), "自定义");
    EXPECT_EQ(g_netKindText, "WIFI");
    // The index starts at 0, so entry i is expected to read "CH" followed by i + 1, for example
    // entry 0 is "CH1".
    for (std::size_t i = 0; i < g_channelNames.size(); ++i)
        EXPECT_EQ(g_channelNames[i], "CH" + std::to_string(i + 1));
    // No built-in unlock code.
    EXPECT_TRUE(g_typedLockCode.empty());
}

// Each case converts a pipe filter to the Qt form: a description that lacks a parenthesised
// pattern gets one appended, semicolons between patterns become spaces, pairs are joined with
// ";;", and empty input or a lone "||" gives an empty string.
TEST(Texts, QtFileFilter)
{
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    const Case cases[] = {
        {"Data File (*.qzfs)|*.qzfs||", "Data File (*.qzfs)"},
        {".bin|*.bin||", ".bin (*.bin)"},
        {"Data (*.a;*.b)|*.a;*.b|All (*.*)|*.*||", "Data (*.a *.b);;All (*.*)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"", ""},
        {"||", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtFileFilter(c.in), c.out) << c.in;
}

// The text is ticks divided by frequency, shown with six decimals after a fixed label and followed
// by a space; 7 / 10000000 is 0.0000007 and shows as 0.000001, so the value is rounded, not cut
// off; a frequency of zero or below gives zero.
TEST(Texts, ElapsedSecondsText)
{
    struct Case {
        std::int64_t ticks;
        std::int64_t frequency;
        std::string_view text;
    };
    const Case cases[] = {
        {1234567, 1000000, "延时(秒)=1.234567 "},
        {0, 10000000, "延时(秒)=0.000000 "},
        {7, 10000000, "延时(秒)=0.000001 "},
        {30000000, 10000000, "延时(秒)=3.000000 "},
        {-2500000, 1000000, "延时(秒)=-2.500000 "},
        {12345, 0, "延时(秒)=0.000000 "}, // no counter frequency: no division by zero
        {12345, -1, "延时(秒)=0.000000 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElapsedSecondsText(c.ticks, c.frequency), c.text) << c.ticks << "/" << c.frequency;
}

// Hex output is padded to at least four upper-case digits and other radices are not padded; a
// negative hex value shows its 32-bit two's-complement form, so -1 becomes FFFFFFFF; a negative
// decimal value keeps its sign; radix 1 and radix 37 give an empty string.
TEST(Texts, IntToText)
{
    struct Case {
        std::int32_t value;
        int radix;
        std::string_view text;
    };
    const Case cases[] = {
        {255, 16, "00FF"},
        {0, 16, "0000"},
        {0x12345, 16, "12345"},
        {-1, 16, "FFFFFFFF"},
        {1234, 10, "1234"},
        {-42, 10, "-42"},
        {5, 2, "101"},
        {35, 36, "Z"},
        {7, 1, ""},
        {7, 37, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToText(c.value, c.radix), c.text) << c.value << " radix " << c.radix;
}

TEST(CurveColors, Values)
{
    EXPECT_EQ(g_colorEffectCurve, (ArgbColor{220, 255, 0, 0}));
    EXPECT_EQ(g_micCurveColors[1], (ArgbColor{255, 204, 153, 51}));
    EXPECT_EQ(g_musicCurveColors[0], (ArgbColor{255, 0, 255, 255}));
    EXPECT_EQ(g_musicCurveColors[6], (ArgbColor{255, 153, 255, 0}));
    const ArgbColor outputs[8] = {{255, 255, 0, 0}, {255, 0, 192, 0}, {255, 128, 128, 192}, {255, 255, 64, 255},
        {255, 0, 192, 192}, {255, 192, 168, 0}, {255, 125, 128, 0}, {255, 0, 0, 255}};
    // Unlike the spot checks above, every one of the eight output colours is compared.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(g_outputCurveColors[i], outputs[i]) << i;
    EXPECT_EQ(g_colorGraphCurve, (ArgbColor{255, 0, 192, 0}));
    EXPECT_EQ(g_colorGraphGroup, (ArgbColor{255, 100, 100, 100}));
}
