// The artwork table: one row per picture id the program asks for.
//
// Adding a picture: add one row below with the helper of its kind. Rows may
// be in any order (the registry sorts them); an id must appear once. Sizes
// are the pixel sizes the controls take (a bitmap button takes the size of
// its picture). Pictures that carry text exist once per language under two
// ids: give the English one Lang::English and the Chinese one Lang::Chinese.
#include "res/Artwork.h"
#include "res/ResIds.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace art {
namespace {

using enum State;
constexpr Lang EN = Lang::English;
constexpr Lang ZH = Lang::Chinese;
constexpr Lang NONE = Lang::None;

constexpr Entry Row(int id, int w, int h, Kind kind, State state, Lang lang, Glyph glyph, const char* en,
                    const char* zh, QRgb face = 0, QRgb ink = 0, QRgb accent = 0)
{
    return Entry{id, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), kind, state, lang, glyph, en, zh,
                 face, ink, accent, Res::Bitmap, 0};
}

// Button face with a label (and optionally a glyph).
constexpr Entry Face(int id, int w, int h, State s, Lang l, const char* en, const char* zh,
                     Glyph g = Glyph::None, QRgb face = 0, QRgb accent = 0)
{
    return Row(id, w, h, Kind::Face, s, l, g, en, zh, face, 0, accent);
}

// Glyph-only button.
constexpr Entry Icon(int id, int w, int h, State s, Glyph g, QRgb face = 0, QRgb accent = 0)
{
    return Row(id, w, h, Kind::Icon, s, NONE, g, "", "", face, 0, accent);
}

constexpr Entry Toggle(int id, int w, int h, State s, Lang l, const char* en, const char* zh)
{
    return Row(id, w, h, Kind::Toggle, s, l, Glyph::None, en, zh);
}

constexpr Entry Tab(int id, int w, int h, State s, Lang l, const char* en, const char* zh, Glyph g = Glyph::None)
{
    return Row(id, w, h, Kind::Tab, s, l, g, en, zh);
}

constexpr Entry Combo(int id, int w, int h, State s)
{
    return Row(id, w, h, Kind::Combo, s, NONE, Glyph::None, "", "");
}

constexpr Entry Display(int id, int w, int h, State s, Lang l, const char* en, const char* zh,
                        Glyph g = Glyph::None)
{
    return Row(id, w, h, Kind::Display, s, l, g, en, zh);
}

constexpr Entry NamePlate(int id, int w, int h, Lang l, const char* en, const char* zh)
{
    return Row(id, w, h, Kind::NamePlate, Disabled, l, Glyph::None, en, zh);
}

constexpr Entry Thumb(int id, int w, int h, State s)
{
    return Row(id, w, h, Kind::Thumb, s, NONE, Glyph::None, "thumb", "滑块");
}

// Axis: where the groove runs across the track (the thumb's centre, given
// by the slider's margins); 0 = the middle.
constexpr Entry Channel(int id, int w, int h, State s, int axis, QRgb face = 0)
{
    Entry e = Row(id, w, h, Kind::Channel, s, NONE, Glyph::None, "channel", "滑槽", face);
    e.axis = static_cast<std::int16_t>(axis);
    return e;
}

// The same row as a PNG picture.
constexpr Entry Png(Entry e)
{
    e.res = Res::Png;
    return e;
}

constexpr Entry Background(int id, int w, int h, Lang l, const char* en, const char* zh, QRgb face = 0)
{
    return Row(id, w, h, Kind::Background, Normal, l, Glyph::None, en, zh, face);
}

constexpr Entry Socket(int id, int w, int h, State s, Lang l, const char* en, const char* zh, Glyph g = Glyph::None)
{
    return Row(id, w, h, Kind::Socket, s, l, g, en, zh);
}

constexpr Entry Role(int id, int w, int h, State s, Lang l, const char* en, const char* zh)
{
    return Row(id, w, h, Kind::Role, s, l, Glyph::Speaker, en, zh);
}

constexpr Entry Picture(int id, int w, int h, State s, Lang l, Glyph g, const char* en, const char* zh,
                        QRgb face = 0)
{
    return Row(id, w, h, Kind::Picture, s, l, g, en, zh, face);
}


// Families of buttons that differ only by channel: one label row each, the
// pictures generated for every language and state.
struct Label {
    const char* en;
    const char* zh;
};

constexpr std::array<Label, id::kInputChannelCount> kChannelLabels{{
    {"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"Bluetooth", "蓝牙"}, {"AUX", "AUX"}, {"AUX2", "AUX2"}, {"AUX3", "AUX3"},
}};

constexpr std::array<Label, id::kMixSourceCount> kSourceLabels{{
    {"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"Phone", "蓝牙"}, {"AUX1", "AUX1"}, {"AUX2", "AUX2"},
    {"AUX3", "AUX3"}, {"OFF", "关闭"},
}};

// Accent of the dark checked channel pictures shown while the EQ is disabled.
constexpr QRgb kDisabledEqAccent = 0xFF3E4657;

// Input channel buttons (also the main view's source buttons): normal, hover
// and checked in both languages, and the dark checked picture.
constexpr auto InputChannelRows()
{
    using id::ButtonState;
    std::array<Entry, id::kInputChannelCount * 8> rows{};
    std::size_t n = 0;
    for (int c = 0; c < id::kInputChannelCount; ++c) {
        const Label& l = kChannelLabels[static_cast<std::size_t>(c)];
        for (const bool zh : {false, true}) {
            const Lang lang = zh ? ZH : EN;
            for (const auto& [state, look] : {std::pair{ButtonState::Normal, Normal}, std::pair{ButtonState::Hover, Hover},
                                             std::pair{ButtonState::Checked, Checked}})
                rows[n++] = Face(id::InputChannelButton(c, zh, state), 110, 32, look, lang, l.en, l.zh);
            rows[n++] = Face(id::InputChannelButtonDark(c, zh), 110, 32, Checked, lang, l.en, l.zh, Glyph::None, 0,
                             kDisabledEqAccent);
        }
    }
    return rows;
}

// Mix-source button of the input page: normal and hover in both languages.
constexpr auto MixSourceRows()
{
    std::array<Entry, id::kMixSourceCount * 4> rows{};
    std::size_t n = 0;
    for (int e = 0; e < id::kMixSourceCount; ++e) {
        const Label& l = kSourceLabels[static_cast<std::size_t>(e)];
        for (const bool zh : {true, false})
            for (const bool hover : {false, true})
                rows[n++] = Face(id::MixSourceButton(e, zh, hover), 120, 28, hover ? Hover : Normal, zh ? ZH : EN, l.en,
                                 l.zh, Glyph::ArrowDown);
    }
    return rows;
}

constexpr auto kInputChannelRows = InputChannelRows();
constexpr auto kMixSourceRows = MixSourceRows();

// clang-format off
const Entry kRows[] = {
    // ---- pointing-hand cursor of every control (hot spot 5,0)
    Row(213, 32, 32, Kind::Cursor, Normal, NONE, Glyph::None, "hand cursor", "手形光标"),

    // ---- main view: background, title, window buttons
    Background(285, 1204, 670, NONE, "", ""),
    Picture(756, 330, 40, Normal, EN, Glyph::Speaker, "VXT281  DSP Tuning", "VXT281 数字音频调音"),
    Picture(757, 330, 40, Normal, ZH, Glyph::Speaker, "VXT281  DSP Tuning", "VXT281 数字音频调音"),
    Icon(4946, 26, 22, Normal, Glyph::Minimise),
    Icon(4947, 26, 22, Hover, Glyph::Minimise),
    Icon(4948, 26, 22, Normal, Glyph::Close),
    Icon(4949, 26, 22, Hover, Glyph::Close, 0xFF8E2A2A, 0xFFE04848),
    // Level down / up beside a fader (main view, slider panel, low-gain panel).
    Icon(849, 18, 18, Normal, Glyph::ArrowLeft),
    Icon(850, 18, 18, Hover, Glyph::ArrowLeft),
    Icon(851, 18, 18, Normal, Glyph::ArrowRight),
    Icon(852, 18, 18, Hover, Glyph::ArrowRight),
    // The same arrows on a disabled fader strip.
    Icon(9849, 18, 18, Disabled, Glyph::ArrowLeft),
    Icon(9851, 18, 18, Disabled, Glyph::ArrowRight),
    // Preset-name plate: the name is drawn by the button from x = 55.
    Display(718, 260, 26, Normal, NONE, "", "", Glyph::Disk),
    Display(716, 260, 26, Checked, NONE, "", "", Glyph::Disk),
    // Product picture beside the title (shown as a disabled button).
    Picture(786, 140, 30, Normal, ZH, Glyph::Chip, "CAR DSP", "车载 DSP"),
    Picture(787, 140, 30, Normal, EN, Glyph::Chip, "CAR DSP", "车载 DSP"),
    // Version window: the product mark beside the version lines.
    Picture(275, 84, 55, Normal, NONE, Glyph::Speaker, "", "", 0xFF1B2232),
    // Picture panel behind the pages (made hidden and never shown).
    Background(772, 1196, 411, ZH, "VXT281 数字音频调音", "VXT281 数字音频调音"),
    Background(778, 1196, 411, EN, "VXT281  DSP Tuning", "VXT281  DSP Tuning"),

    // ---- main view: mode, page, lock, menu, connect and language buttons
    Toggle(905, 130, 28, Normal, ZH, "VELTRO Mode", "VELTRO 模式"),
    Toggle(906, 130, 28, Hover, ZH, "VELTRO Mode", "VELTRO 模式"),
    Toggle(907, 130, 28, Checked, ZH, "VELTRO Mode", "VELTRO 模式"),
    Toggle(908, 130, 28, Active, ZH, "VELTRO Mode", "VELTRO 模式"),
    Toggle(910, 130, 28, Normal, EN, "VELTRO Mode", "VELTRO 模式"),
    Toggle(909, 130, 28, Hover, EN, "VELTRO Mode", "VELTRO 模式"),
    Toggle(911, 130, 28, Checked, EN, "VELTRO Mode", "VELTRO 模式"),
    Toggle(912, 130, 28, Active, EN, "VELTRO Mode", "VELTRO 模式"),
    Tab(4303, 120, 32, Normal, EN, "Input", "输入"),
    Tab(4313, 120, 32, Normal, ZH, "Input", "输入"),
    Tab(4304, 120, 32, Hover, EN, "Input", "输入"),
    Tab(4314, 120, 32, Hover, ZH, "Input", "输入"),
    Tab(4305, 120, 32, Checked, EN, "Input", "输入"),
    Tab(4315, 120, 32, Checked, ZH, "Input", "输入"),
    Tab(4306, 120, 32, Normal, EN, "Mixer", "混音"),
    Tab(4316, 120, 32, Normal, ZH, "Mixer", "混音"),
    Tab(4307, 120, 32, Hover, EN, "Mixer", "混音"),
    Tab(4317, 120, 32, Hover, ZH, "Mixer", "混音"),
    Tab(4308, 120, 32, Checked, EN, "Mixer", "混音"),
    Tab(4318, 120, 32, Checked, ZH, "Mixer", "混音"),
    Face(773, 100, 28, Normal, ZH, "Lock", "加锁", Glyph::Unlock),
    Face(774, 100, 28, Hover, ZH, "Lock", "加锁", Glyph::Unlock),
    Face(780, 100, 28, Checked, ZH, "Locked", "已加锁", Glyph::Lock),
    Face(779, 100, 28, Active, ZH, "Locked", "已加锁", Glyph::Lock),
    Face(775, 100, 28, Normal, EN, "Lock", "加锁", Glyph::Unlock),
    Face(776, 100, 28, Hover, EN, "Lock", "加锁", Glyph::Unlock),
    Face(782, 100, 28, Checked, EN, "Locked", "已加锁", Glyph::Lock),
    Face(781, 100, 28, Active, EN, "Locked", "已加锁", Glyph::Lock),
    Face(8701, 96, 28, Normal, ZH, "Presets", "预置", Glyph::Folder),
    Face(8710, 96, 28, Hover, ZH, "Presets", "预置", Glyph::Folder),
    Face(8720, 96, 28, Normal, EN, "Presets", "预置", Glyph::Folder),
    Face(8730, 96, 28, Hover, EN, "Presets", "预置", Glyph::Folder),
    Face(8702, 96, 28, Normal, ZH, "Settings", "设置", Glyph::Gear),
    Face(8711, 96, 28, Hover, ZH, "Settings", "设置", Glyph::Gear),
    Face(8721, 96, 28, Normal, EN, "Settings", "设置", Glyph::Gear),
    Face(8731, 96, 28, Hover, EN, "Settings", "设置", Glyph::Gear),
    // Connect button: lamp lit while connected.
    Toggle(8741, 120, 28, Checked, ZH, "Connected", "已连接"),
    Toggle(8750, 120, 28, Active, ZH, "Connected", "已连接"),
    Toggle(8743, 120, 28, Checked, EN, "Connected", "已连接"),
    Toggle(8752, 120, 28, Active, EN, "Connected", "已连接"),
    Toggle(8751, 120, 28, Normal, ZH, "Connect", "连接设备"),
    Toggle(8740, 120, 28, Hover, ZH, "Connect", "连接设备"),
    Toggle(8753, 120, 28, Normal, EN, "Connect", "连接设备"),
    Toggle(8742, 120, 28, Hover, EN, "Connect", "连接设备"),
    // Language: offers the other language.
    Face(853, 84, 26, Normal, EN, "English", "English", Glyph::Globe),
    Face(856, 84, 26, Normal, ZH, "中文", "中文", Glyph::Globe),
    Face(854, 84, 26, Hover, ZH, "中 / EN", "中 / EN", Glyph::Globe),
    Face(855, 84, 26, Pressed, ZH, "中 / EN", "中 / EN", Glyph::Globe),

    // ---- faders: channels and thumbs
    // Source level on the main view: horizontal 0..40, margins 0,5,4,0.
    Channel(808, 124, 20, Normal, 12),
    Thumb(798, 10, 15, Normal),
    Thumb(799, 10, 15, Active),
    // Round knob shared by the level faders (horizontal and vertical).
    Thumb(358, 16, 16, Normal),
    Thumb(282, 16, 16, Active),
    // Master and low-gain level: horizontal, margins 6,4,1,5.
    Channel(357, 124, 25, Normal, 12),
    // Output strip level: horizontal, margins 5,3,0,2.
    Channel(281, 88, 21, Normal, 11),
    // Mixer page faders: vertical, the knob at x = the left margin.
    Channel(388, 55, 468, Normal, 46),
    Channel(539, 52, 400, Normal, 43),
    // Output page EQ gain bars: vertical 0..240, margins 4,1,1,1; one row of
    // the band columns high.
    Channel(610, 26, 60, Normal, 13),
    Channel(614, 26, 60, Normal, 13, 0xFF202838),
    Channel(615, 26, 60, Normal, 13),
    Channel(616, 26, 60, Normal, 13, 0xFF202838),
    Thumb(611, 18, 10, Normal),
    Thumb(612, 18, 10, Disabled),
    Thumb(613, 18, 10, Active),
    // Input page EQ faders: graphic (tall) and parametric; band 0 has margin
    // 0, the others 15, so the narrow end pictures carry the groove at 9 / 24.
    Channel(620, 50, 121, Normal, 24),
    Channel(621, 33, 121, Normal, 9),
    Channel(622, 33, 121, Normal, 24),
    Channel(623, 50, 83, Normal, 24),
    Channel(624, 33, 83, Normal, 9),
    Channel(625, 33, 83, Normal, 24),
    Thumb(626, 18, 10, Normal),
    Thumb(627, 18, 10, Active),
    Thumb(628, 18, 10, Disabled),
    // Slider panel on the car diagram: horizontal 0..259, margins 1,1,1,1.
    Background(845, 100, 22, NONE, "", "", 0xFF202838),
    Channel(846, 58, 18, Normal, 9),
    Thumb(847, 10, 16, Normal),
    Thumb(848, 10, 16, Active),
    // Step bar inside the delay edits: no zone, left, middle, right lit.
    Row(800, 64, 18, Kind::StepBar, Normal, NONE, Glyph::None, "", ""),
    Row(801, 64, 18, Kind::StepBar, Hover, NONE, Glyph::ArrowLeft, "", ""),
    Row(802, 64, 18, Kind::StepBar, Hover, NONE, Glyph::Dot, "", ""),
    Row(803, 64, 18, Kind::StepBar, Hover, NONE, Glyph::ArrowRight, "", ""),

    // ---- combo buttons (text drawn by the control)
    Combo(697, 86, 20, Normal),
    Combo(698, 86, 20, Hover),
    Combo(699, 86, 20, Disabled),
    Combo(2827, 60, 20, Normal),
    Combo(2828, 60, 20, Hover),

    // ---- EQ band bypass ("BY"): set 1 bypassed (dark lamp), set 2 active (lit)
    Toggle(8832, 26, 18, Normal, EN, "BY", "BY"),
    Toggle(8833, 26, 18, Hover, EN, "BY", "BY"),
    Toggle(8830, 26, 18, Checked, EN, "BY", "BY"),
    Toggle(8831, 26, 18, Active, EN, "BY", "BY"),

    // ---- input page
    // Background: the captions and panels are decoration rows below.
    Background(383, 1248, 652, EN, "", ""),
    Background(389, 1248, 652, ZH, "", ""),
    // Disabled looks of the EQ reset, all-bypass and PEQ/GEQ buttons, which
    // the input and output pages share.
    Face(7022, 90, 24, Disabled, EN, "Reset EQ", "重置均衡", Glyph::None),
    Face(7023, 90, 24, Disabled, EN, "Reset EQ", "重置均衡", Glyph::None),
    Face(7012, 90, 24, Disabled, ZH, "Reset EQ", "重置均衡", Glyph::None),
    Face(7013, 90, 24, Disabled, ZH, "Reset EQ", "重置均衡", Glyph::None),
    Face(7020, 90, 24, Disabled, EN, "Bypass EQ", "直通均衡", Glyph::None),
    Face(7021, 90, 24, Disabled, EN, "Restore EQ", "恢复均衡", Glyph::None),
    Face(7010, 90, 24, Disabled, ZH, "Bypass EQ", "直通均衡", Glyph::None),
    Face(7011, 90, 24, Disabled, ZH, "Restore EQ", "恢复均衡", Glyph::None),
    Face(749, 90, 24, Disabled, EN, "PEQMode", "参量均衡模式", Glyph::None),
    Face(751, 90, 24, Disabled, EN, "GEQMode", "图示均衡模式", Glyph::None),
    Face(753, 90, 24, Disabled, ZH, "PEQMode", "参量均衡模式", Glyph::None),
    Face(755, 90, 24, Disabled, ZH, "GEQMode", "图示均衡模式", Glyph::None),
    // AUX layouts 0..2: normal, hover, pressed (= checked).
    Face(679, 110, 32, Normal, EN, "2 CH", "2通道"),
    Face(680, 110, 32, Hover, EN, "2 CH", "2通道"),
    Face(681, 110, 32, Checked, EN, "2 CH", "2通道"),
    Face(682, 110, 32, Normal, EN, "4CH 2CH", "4通道 2通道"),
    Face(683, 110, 32, Hover, EN, "4CH 2CH", "4通道 2通道"),
    Face(684, 110, 32, Checked, EN, "4CH 2CH", "4通道 2通道"),
    Face(685, 110, 32, Normal, EN, "6 CH", "6通道"),
    Face(686, 110, 32, Hover, EN, "6 CH", "6通道"),
    Face(687, 110, 32, Checked, EN, "6 CH", "6通道"),
    Face(4420, 110, 32, Normal, ZH, "2 CH", "2通道"),
    Face(4421, 110, 32, Hover, ZH, "2 CH", "2通道"),
    Face(4422, 110, 32, Checked, ZH, "2 CH", "2通道"),
    Face(4423, 110, 32, Normal, ZH, "4CH 2CH", "4通道 2通道"),
    Face(4424, 110, 32, Hover, ZH, "4CH 2CH", "4通道 2通道"),
    Face(4425, 110, 32, Checked, ZH, "4CH 2CH", "4通道 2通道"),
    Face(4426, 110, 32, Normal, ZH, "6 CH", "6通道"),
    Face(4427, 110, 32, Hover, ZH, "6 CH", "6通道"),
    Face(4428, 110, 32, Checked, ZH, "6 CH", "6通道"),
    // Hi.Level modes 0 and 1: normal, hover, pressed (= checked).
    Face(3150, 110, 32, Normal, EN, "1-Way", "全频模式"),
    Face(3151, 110, 32, Hover, EN, "1-Way", "全频模式"),
    Face(3152, 110, 32, Checked, EN, "1-Way", "全频模式"),
    Face(3153, 110, 32, Normal, EN, "2-Way", "二分频"),
    Face(3154, 110, 32, Hover, EN, "2-Way", "二分频"),
    Face(3155, 110, 32, Checked, EN, "2-Way", "二分频"),
    Face(3140, 110, 32, Normal, ZH, "1-Way", "全频模式"),
    Face(3141, 110, 32, Hover, ZH, "1-Way", "全频模式"),
    Face(3142, 110, 32, Checked, ZH, "1-Way", "全频模式"),
    Face(3143, 110, 32, Normal, ZH, "2-Way", "二分频"),
    Face(3144, 110, 32, Hover, ZH, "2-Way", "二分频"),
    Face(3145, 110, 32, Checked, ZH, "2-Way", "二分频"),
    // Gain caption (shown as a disabled button): unchecked English, checked Chinese.
    Picture(797, 30, 18, Normal, EN, Glyph::None, "dB", "增益"),
    Picture(796, 30, 18, Normal, ZH, Glyph::None, "dB", "增益"),
    Face(722, 120, 28, Normal, NONE, "", "", Glyph::ArrowDown),
    Face(723, 120, 28, Hover, NONE, "", "", Glyph::ArrowDown),
    // Mix-source buttons: generated from kSourceLabels (MixSourceRows).
    // Name plate of the current input channel: 452 + channel English, 459 + channel Chinese.
    Display(452, 112, 28, Checked, EN, "S/PDIF", "数字", Glyph::Speaker),
    Display(459, 112, 28, Checked, ZH, "S/PDIF", "数字", Glyph::Speaker),
    Display(453, 112, 28, Checked, EN, "Hi.Level", "高电平", Glyph::Speaker),
    Display(460, 112, 28, Checked, ZH, "Hi.Level", "高电平", Glyph::Speaker),
    Display(454, 112, 28, Checked, EN, "Phone", "蓝牙", Glyph::Speaker),
    Display(461, 112, 28, Checked, ZH, "Phone", "蓝牙", Glyph::Speaker),
    Display(455, 112, 28, Checked, EN, "AUX1", "AUX1", Glyph::Speaker),
    Display(462, 112, 28, Checked, ZH, "AUX1", "AUX1", Glyph::Speaker),
    Display(456, 112, 28, Checked, EN, "AUX2", "AUX2", Glyph::Speaker),
    Display(463, 112, 28, Checked, ZH, "AUX2", "AUX2", Glyph::Speaker),
    Display(457, 112, 28, Checked, EN, "AUX3", "AUX3", Glyph::Speaker),
    Display(464, 112, 28, Checked, ZH, "AUX3", "AUX3", Glyph::Speaker),
    // Input channel buttons: generated from kChannelLabels (InputChannelRows).

    // ---- input selector strip (PNG pictures): the panel and its sockets
    Png(Row(654, 860, 175, Kind::Background, Normal, NONE, Glyph::None, "", "", 0xFF161C29)),
    Png(Socket(688, 80, 100, Normal, EN, "Phone\nBT", "蓝牙\nBT")),
    Png(Socket(689, 80, 100, Hover, EN, "Phone\nBT", "蓝牙\nBT")),
    Png(Socket(690, 80, 100, Checked, EN, "Phone\nBT", "蓝牙\nBT")),
    Png(Socket(4454, 80, 100, Normal, ZH, "Phone\nBT", "蓝牙\nBT")),
    Png(Socket(4455, 80, 100, Hover, ZH, "Phone\nBT", "蓝牙\nBT")),
    Png(Socket(4456, 80, 100, Checked, ZH, "Phone\nBT", "蓝牙\nBT")),
    Png(Socket(670, 343, 100, Normal, EN, "AUX1\nFL FR RL RR CEN SUB", "AUX1\nFL FR RL RR CEN SUB")),
    Png(Socket(671, 343, 100, Hover, EN, "AUX1\nFL FR RL RR CEN SUB", "AUX1\nFL FR RL RR CEN SUB")),
    Png(Socket(672, 343, 100, Checked, EN, "AUX1\nFL FR RL RR CEN SUB", "AUX1\nFL FR RL RR CEN SUB")),
    Png(Socket(4445, 343, 100, Normal, ZH, "AUX1\nFL FR RL RR CEN SUB", "AUX1\nFL FR RL RR CEN SUB")),
    Png(Socket(4446, 343, 100, Hover, ZH, "AUX1\nFL FR RL RR CEN SUB", "AUX1\nFL FR RL RR CEN SUB")),
    Png(Socket(4447, 343, 100, Checked, ZH, "AUX1\nFL FR RL RR CEN SUB", "AUX1\nFL FR RL RR CEN SUB")),
    Png(Socket(710, 114, 100, Normal, EN, "AUX2\nCH7 CH8", "AUX2\nCH7 CH8")),
    Png(Socket(711, 114, 100, Hover, EN, "AUX2\nCH7 CH8", "AUX2\nCH7 CH8")),
    Png(Socket(712, 114, 100, Checked, EN, "AUX2\nCH7 CH8", "AUX2\nCH7 CH8")),
    Png(Socket(667, 229, 100, Normal, EN, "AUX1\nFL FR RL RR", "AUX1\nFL FR RL RR")),
    Png(Socket(668, 229, 100, Hover, EN, "AUX1\nFL FR RL RR", "AUX1\nFL FR RL RR")),
    Png(Socket(669, 229, 100, Checked, EN, "AUX1\nFL FR RL RR", "AUX1\nFL FR RL RR")),
    Png(Socket(4439, 229, 100, Normal, ZH, "AUX1\nFL FR RL RR", "AUX1\nFL FR RL RR")),
    Png(Socket(4440, 229, 100, Hover, ZH, "AUX1\nFL FR RL RR", "AUX1\nFL FR RL RR")),
    Png(Socket(4441, 229, 100, Checked, ZH, "AUX1\nFL FR RL RR", "AUX1\nFL FR RL RR")),
    Png(Socket(700, 114, 100, Normal, EN, "AUX2\nCH5 CH6", "AUX2\nCH5 CH6")),
    Png(Socket(701, 114, 100, Hover, EN, "AUX2\nCH5 CH6", "AUX2\nCH5 CH6")),
    Png(Socket(702, 114, 100, Checked, EN, "AUX2\nCH5 CH6", "AUX2\nCH5 CH6")),
    Png(Socket(4442, 114, 100, Normal, ZH, "AUX2\nCH5 CH6", "AUX2\nCH5 CH6")),
    Png(Socket(4443, 114, 100, Hover, ZH, "AUX2\nCH5 CH6", "AUX2\nCH5 CH6")),
    Png(Socket(4444, 114, 100, Checked, ZH, "AUX2\nCH5 CH6", "AUX2\nCH5 CH6")),
    Png(Socket(703, 114, 100, Normal, EN, "AUX3\nCH7 CH8", "AUX3\nCH7 CH8")),
    Png(Socket(704, 114, 100, Hover, EN, "AUX3\nCH7 CH8", "AUX3\nCH7 CH8")),
    Png(Socket(705, 114, 100, Checked, EN, "AUX3\nCH7 CH8", "AUX3\nCH7 CH8")),
    Png(Socket(655, 114, 100, Normal, EN, "AUX1\nL R", "AUX1\n左 右")),
    Png(Socket(656, 114, 100, Hover, EN, "AUX1\nL R", "AUX1\n左 右")),
    Png(Socket(657, 114, 100, Checked, EN, "AUX1\nL R", "AUX1\n左 右")),
    Png(Socket(4430, 114, 100, Normal, ZH, "AUX1\nL R", "AUX1\n左 右")),
    Png(Socket(4431, 114, 100, Hover, ZH, "AUX1\nL R", "AUX1\n左 右")),
    Png(Socket(4432, 114, 100, Checked, ZH, "AUX1\nL R", "AUX1\n左 右")),
    Png(Socket(658, 114, 100, Normal, EN, "AUX2\nCH3 CH4", "AUX2\nCH3 CH4")),
    Png(Socket(659, 114, 100, Hover, EN, "AUX2\nCH3 CH4", "AUX2\nCH3 CH4")),
    Png(Socket(660, 114, 100, Checked, EN, "AUX2\nCH3 CH4", "AUX2\nCH3 CH4")),
    Png(Socket(4433, 114, 100, Normal, ZH, "AUX2\nCH3 CH4", "AUX2\nCH3 CH4")),
    Png(Socket(4434, 114, 100, Hover, ZH, "AUX2\nCH3 CH4", "AUX2\nCH3 CH4")),
    Png(Socket(4435, 114, 100, Checked, ZH, "AUX2\nCH3 CH4", "AUX2\nCH3 CH4")),
    Png(Socket(661, 114, 100, Normal, EN, "AUX3\nCH5 CH6", "AUX3\nCH5 CH6")),
    Png(Socket(662, 114, 100, Hover, EN, "AUX3\nCH5 CH6", "AUX3\nCH5 CH6")),
    Png(Socket(663, 114, 100, Checked, EN, "AUX3\nCH5 CH6", "AUX3\nCH5 CH6")),
    Png(Socket(4436, 114, 100, Normal, ZH, "AUX3\nCH5 CH6", "AUX3\nCH5 CH6")),
    Png(Socket(4437, 114, 100, Hover, ZH, "AUX3\nCH5 CH6", "AUX3\nCH5 CH6")),
    Png(Socket(4438, 114, 100, Checked, ZH, "AUX3\nCH5 CH6", "AUX3\nCH5 CH6")),
    Png(Socket(673, 120, 100, Normal, EN, "Digital Input\nOptical Coaxial", "数字输入\n光纤 同轴")),
    Png(Socket(674, 120, 100, Hover, EN, "Digital Input\nOptical Coaxial", "数字输入\n光纤 同轴")),
    Png(Socket(675, 120, 100, Checked, EN, "Digital Input\nOptical Coaxial", "数字输入\n光纤 同轴")),
    Png(Socket(4448, 120, 100, Normal, ZH, "Digital Input\nOptical Coaxial", "数字输入\n光纤 同轴")),
    Png(Socket(4449, 120, 100, Hover, ZH, "Digital Input\nOptical Coaxial", "数字输入\n光纤 同轴")),
    Png(Socket(4450, 120, 100, Checked, ZH, "Digital Input\nOptical Coaxial", "数字输入\n光纤 同轴")),
    Png(Socket(676, 194, 120, Normal, EN, "Hi.Level\nFL FR RL RR", "高电平\nFL FR RL RR")),
    Png(Socket(677, 194, 120, Hover, EN, "Hi.Level\nFL FR RL RR", "高电平\nFL FR RL RR")),
    Png(Socket(678, 194, 120, Checked, EN, "Hi.Level\nFL FR RL RR", "高电平\nFL FR RL RR")),
    Png(Socket(4451, 194, 120, Normal, ZH, "Hi.Level\nFL FR RL RR", "高电平\nFL FR RL RR")),
    Png(Socket(4452, 194, 120, Hover, ZH, "Hi.Level\nFL FR RL RR", "高电平\nFL FR RL RR")),
    Png(Socket(4453, 194, 120, Checked, ZH, "Hi.Level\nFL FR RL RR", "高电平\nFL FR RL RR")),

    // ---- mixer page
    Background(523, 1248, 652, EN, "Mixer", "混音"),
    Background(7030, 1248, 652, ZH, "Mixer", "混音"),
    // Output on/off: unchecked (off) 529/530/531, checked (on) 526/527/528,
    // disabled 4376 (off) and 4377 (on).
    Toggle(529, 40, 20, Normal, EN, "ON", "ON"),
    Toggle(530, 40, 20, Hover, EN, "ON", "ON"),
    Toggle(531, 40, 20, Pressed, EN, "ON", "ON"),
    Toggle(526, 40, 20, Checked, EN, "ON", "ON"),
    Toggle(527, 40, 20, Active, EN, "ON", "ON"),
    Toggle(528, 40, 20, Checked, EN, "ON", "ON"),
    Toggle(4376, 40, 20, Disabled, EN, "ON", "ON"),
    Toggle(4377, 40, 20, Disabled, EN, "ON", "ON"),
    // Polarity: normal 4370..4372, inverted 4373..4375, disabled 4378/4379;
    // Chinese 4380..4385, 4388/4389.
    Face(4370, 40, 20, Normal, EN, "0°", "正相", Glyph::None),
    Face(4371, 40, 20, Hover, EN, "0°", "正相", Glyph::None),
    Face(4372, 40, 20, Pressed, EN, "0°", "正相", Glyph::None),
    Face(4373, 40, 20, Checked, EN, "180°", "反相", Glyph::None, 0, 0xFFB8602A),
    Face(4374, 40, 20, Active, EN, "180°", "反相", Glyph::None, 0, 0xFFB8602A),
    Face(4375, 40, 20, Pressed, EN, "180°", "反相", Glyph::None, 0, 0xFFB8602A),
    Face(4378, 40, 20, Disabled, EN, "0°", "正相", Glyph::None),
    Face(4379, 40, 20, Disabled, EN, "180°", "反相", Glyph::None),
    Face(4380, 40, 20, Normal, ZH, "0°", "正相", Glyph::None),
    Face(4381, 40, 20, Hover, ZH, "0°", "正相", Glyph::None),
    Face(4382, 40, 20, Pressed, ZH, "0°", "正相", Glyph::None),
    Face(4383, 40, 20, Checked, ZH, "180°", "反相", Glyph::None, 0, 0xFFB8602A),
    Face(4384, 40, 20, Active, ZH, "180°", "反相", Glyph::None, 0, 0xFFB8602A),
    Face(4385, 40, 20, Pressed, ZH, "180°", "反相", Glyph::None, 0, 0xFFB8602A),
    Face(4388, 40, 20, Disabled, ZH, "0°", "正相", Glyph::None),
    Face(4389, 40, 20, Disabled, ZH, "180°", "反相", Glyph::None),
    // Link marks: the graph's chain link and the mixer's L/R link picture.
    Picture(709, 26, 13, Normal, NONE, Glyph::Link, "", ""),
    Picture(710, 40, 20, Normal, NONE, Glyph::Link, "", ""),

    // ---- output fader strips
    Background(390, 138, 104, NONE, "", "", 0xFF222A3C),
    // Channel-name (select) buttons: 400/420/410 + output normal, hover, checked and
    // 633 + output disabled in Chinese; 857/858/859 + 3 x output in English.
    Face(400, 60, 18, Normal, ZH, "OUT1", "输出1"),
    Face(410, 60, 18, Checked, ZH, "OUT1", "输出1"),
    Face(420, 60, 18, Hover, ZH, "OUT1", "输出1"),
    Face(633, 60, 18, Disabled, ZH, "OUT1", "输出1"),
    Face(401, 60, 18, Normal, ZH, "OUT2", "输出2"),
    Face(411, 60, 18, Checked, ZH, "OUT2", "输出2"),
    Face(421, 60, 18, Hover, ZH, "OUT2", "输出2"),
    Face(634, 60, 18, Disabled, ZH, "OUT2", "输出2"),
    Face(402, 60, 18, Normal, ZH, "OUT3", "输出3"),
    Face(412, 60, 18, Checked, ZH, "OUT3", "输出3"),
    Face(422, 60, 18, Hover, ZH, "OUT3", "输出3"),
    Face(635, 60, 18, Disabled, ZH, "OUT3", "输出3"),
    Face(403, 60, 18, Normal, ZH, "OUT4", "输出4"),
    Face(413, 60, 18, Checked, ZH, "OUT4", "输出4"),
    Face(423, 60, 18, Hover, ZH, "OUT4", "输出4"),
    Face(636, 60, 18, Disabled, ZH, "OUT4", "输出4"),
    Face(404, 60, 18, Normal, ZH, "OUT5", "输出5"),
    Face(414, 60, 18, Checked, ZH, "OUT5", "输出5"),
    Face(424, 60, 18, Hover, ZH, "OUT5", "输出5"),
    Face(637, 60, 18, Disabled, ZH, "OUT5", "输出5"),
    Face(405, 60, 18, Normal, ZH, "OUT6", "输出6"),
    Face(415, 60, 18, Checked, ZH, "OUT6", "输出6"),
    Face(425, 60, 18, Hover, ZH, "OUT6", "输出6"),
    Face(638, 60, 18, Disabled, ZH, "OUT6", "输出6"),
    Face(406, 60, 18, Normal, ZH, "OUT7", "输出7"),
    Face(416, 60, 18, Checked, ZH, "OUT7", "输出7"),
    Face(426, 60, 18, Hover, ZH, "OUT7", "输出7"),
    Face(639, 60, 18, Disabled, ZH, "OUT7", "输出7"),
    Face(407, 60, 18, Normal, ZH, "OUT8", "输出8"),
    Face(417, 60, 18, Checked, ZH, "OUT8", "输出8"),
    Face(427, 60, 18, Hover, ZH, "OUT8", "输出8"),
    Face(640, 60, 18, Disabled, ZH, "OUT8", "输出8"),
    Face(857, 60, 18, Normal, EN, "OUT1", "输出1"),
    Face(858, 60, 18, Hover, EN, "OUT1", "输出1"),
    Face(859, 60, 18, Checked, EN, "OUT1", "输出1"),
    Face(860, 60, 18, Normal, EN, "OUT2", "输出2"),
    Face(861, 60, 18, Hover, EN, "OUT2", "输出2"),
    Face(862, 60, 18, Checked, EN, "OUT2", "输出2"),
    Face(863, 60, 18, Normal, EN, "OUT3", "输出3"),
    Face(864, 60, 18, Hover, EN, "OUT3", "输出3"),
    Face(865, 60, 18, Checked, EN, "OUT3", "输出3"),
    Face(866, 60, 18, Normal, EN, "OUT4", "输出4"),
    Face(867, 60, 18, Hover, EN, "OUT4", "输出4"),
    Face(868, 60, 18, Checked, EN, "OUT4", "输出4"),
    Face(869, 60, 18, Normal, EN, "OUT5", "输出5"),
    Face(870, 60, 18, Hover, EN, "OUT5", "输出5"),
    Face(871, 60, 18, Checked, EN, "OUT5", "输出5"),
    Face(872, 60, 18, Normal, EN, "OUT6", "输出6"),
    Face(873, 60, 18, Hover, EN, "OUT6", "输出6"),
    Face(874, 60, 18, Checked, EN, "OUT6", "输出6"),
    // Strip link button: 809 plain (output alone), 810 hover, 811 lit (linked).
    Icon(809, 22, 18, Normal, Glyph::Link),
    Icon(810, 22, 18, Hover, Glyph::Link),
    Icon(811, 22, 18, Checked, Glyph::Link),
    Icon(9809, 22, 18, Disabled, Glyph::Link),

    // ---- preset panel
    Background(813, 191, 105, ZH, "", "", 0xFF202838),
    Background(893, 191, 105, EN, "", "", 0xFF202838),
    // Mode boxes: empty, white tick (hover), tick.
    Icon(814, 18, 18, Normal, Glyph::None),
    Icon(815, 18, 18, Hover, Glyph::Tick),
    Icon(816, 18, 18, Checked, Glyph::Tick),
    Face(817, 24, 20, Normal, EN, "1", "1"),
    Face(818, 24, 20, Hover, EN, "1", "1"),
    Face(819, 24, 20, Checked, EN, "1", "1"),
    Face(820, 24, 20, Normal, EN, "2", "2"),
    Face(821, 24, 20, Hover, EN, "2", "2"),
    Face(822, 24, 20, Checked, EN, "2", "2"),
    Face(823, 24, 20, Normal, EN, "3", "3"),
    Face(824, 24, 20, Hover, EN, "3", "3"),
    Face(825, 24, 20, Checked, EN, "3", "3"),
    Face(826, 24, 20, Normal, EN, "4", "4"),
    Face(827, 24, 20, Hover, EN, "4", "4"),
    Face(828, 24, 20, Checked, EN, "4", "4"),
    Face(829, 24, 20, Normal, EN, "5", "5"),
    Face(830, 24, 20, Hover, EN, "5", "5"),
    Face(831, 24, 20, Checked, EN, "5", "5"),
    Face(832, 24, 20, Normal, EN, "6", "6"),
    Face(833, 24, 20, Hover, EN, "6", "6"),
    Face(834, 24, 20, Checked, EN, "6", "6"),
    Face(835, 24, 20, Normal, EN, "7", "7"),
    Face(836, 24, 20, Hover, EN, "7", "7"),
    Face(837, 24, 20, Checked, EN, "7", "7"),
    Face(838, 84, 22, Normal, ZH, "File call", "文件调用", Glyph::Folder),
    Face(839, 84, 22, Hover, ZH, "File call", "文件调用", Glyph::Folder),
    Face(840, 84, 22, Pressed, ZH, "File call", "文件调用", Glyph::Folder),
    Face(887, 84, 22, Normal, EN, "File call", "文件调用", Glyph::Folder),
    Face(888, 84, 22, Hover, EN, "File call", "文件调用", Glyph::Folder),
    Face(889, 84, 22, Pressed, EN, "File call", "文件调用", Glyph::Folder),
    Face(841, 84, 22, Normal, ZH, "File memory", "文件记忆", Glyph::Disk),
    Face(842, 84, 22, Hover, ZH, "File memory", "文件记忆", Glyph::Disk),
    Face(843, 84, 22, Pressed, ZH, "File memory", "文件记忆", Glyph::Disk),
    Face(890, 84, 22, Normal, EN, "File memory", "文件记忆", Glyph::Disk),
    Face(891, 84, 22, Hover, EN, "File memory", "文件记忆", Glyph::Disk),
    Face(892, 84, 22, Pressed, EN, "File memory", "文件记忆", Glyph::Disk),
    // ---- output page
    // Backgrounds: normal, outputs 4 and 5 (eight bands), data lock on.
    Background(287, 1200, 572, ZH, "", ""),
    Background(286, 1200, 572, EN, "", ""),
    Background(758, 1200, 572, ZH, "", ""),
    Background(759, 1200, 572, EN, "", ""),
    Background(784, 1200, 572, ZH, "", ""),
    Background(785, 1200, 572, EN, "", ""),
    // Low-gain panel (outputs 5 and 6 together) and its swap button.
    Background(895, 148, 96, ZH, "", ""),
    Background(896, 148, 96, EN, "", ""),
    Face(897, 76, 20, Normal, ZH, "Low gain", "低增益", Glyph::None),
    Face(899, 76, 20, Hover, ZH, "Low gain", "低增益", Glyph::None),
    Face(901, 76, 20, Checked, ZH, "Low gain", "低增益", Glyph::None),
    Face(903, 76, 20, Active, ZH, "Low gain", "低增益", Glyph::None),
    Face(898, 76, 20, Normal, EN, "Low gain", "低增益", Glyph::None),
    Face(900, 76, 20, Hover, EN, "Low gain", "低增益", Glyph::None),
    Face(902, 76, 20, Checked, EN, "Low gain", "低增益", Glyph::None),
    Face(904, 76, 20, Active, EN, "Low gain", "低增益", Glyph::None),
    // Output map buttons (created hidden).
    Face(604, 80, 22, Normal, EN, "L/R link", "左右联调", Glyph::None),
    Face(603, 80, 22, Hover, EN, "L/R link", "左右联调", Glyph::None),
    Face(601, 80, 22, Pressed, EN, "L/R link", "左右联调", Glyph::None),
    Face(4414, 80, 22, Checked, EN, "L/R link", "左右联调", Glyph::None),
    Face(608, 80, 22, Active, EN, "L/R link", "左右联调", Glyph::None),
    Face(4399, 80, 22, Normal, ZH, "L/R link", "左右联调", Glyph::None),
    Face(4397, 80, 22, Hover, ZH, "L/R link", "左右联调", Glyph::None),
    Face(4395, 80, 22, Pressed, ZH, "L/R link", "左右联调", Glyph::None),
    Face(4413, 80, 22, Checked, ZH, "L/R link", "左右联调", Glyph::None),
    Face(4398, 80, 22, Active, ZH, "L/R link", "左右联调", Glyph::None),
    Face(600, 80, 22, Normal, EN, "Map lock", "配置锁定", Glyph::None),
    Face(599, 80, 22, Hover, EN, "Map lock", "配置锁定", Glyph::None),
    Face(597, 80, 22, Pressed, EN, "Map lock", "配置锁定", Glyph::None),
    Face(4412, 80, 22, Checked, EN, "Map lock", "配置锁定", Glyph::None),
    Face(607, 80, 22, Active, EN, "Map lock", "配置锁定", Glyph::None),
    Face(4394, 80, 22, Normal, ZH, "Map lock", "配置锁定", Glyph::None),
    Face(4392, 80, 22, Hover, ZH, "Map lock", "配置锁定", Glyph::None),
    Face(4390, 80, 22, Pressed, ZH, "Map lock", "配置锁定", Glyph::None),
    Face(4411, 80, 22, Checked, ZH, "Map lock", "配置锁定", Glyph::None),
    Face(4393, 80, 22, Active, ZH, "Map lock", "配置锁定", Glyph::None),
    Face(4403, 80, 22, Normal, ZH, "Map reset", "配置重置", Glyph::None),
    Face(4402, 80, 22, Hover, ZH, "Map reset", "配置重置", Glyph::None),
    Face(4407, 80, 22, Normal, EN, "Map reset", "配置重置", Glyph::None),
    Face(4406, 80, 22, Hover, EN, "Map reset", "配置重置", Glyph::None),
    Face(4930, 80, 22, Normal, ZH, "Load map", "读取配置", Glyph::Folder),
    Face(4931, 80, 22, Hover, ZH, "Load map", "读取配置", Glyph::Folder),
    Face(4932, 80, 22, Pressed, ZH, "Load map", "读取配置", Glyph::Folder),
    Face(4940, 80, 22, Normal, EN, "Load map", "读取配置", Glyph::Folder),
    Face(4941, 80, 22, Hover, EN, "Load map", "读取配置", Glyph::Folder),
    Face(4942, 80, 22, Pressed, EN, "Load map", "读取配置", Glyph::Folder),
    Face(4933, 80, 22, Normal, ZH, "Save map", "保存配置", Glyph::Disk),
    Face(4934, 80, 22, Hover, ZH, "Save map", "保存配置", Glyph::Disk),
    Face(4935, 80, 22, Pressed, ZH, "Save map", "保存配置", Glyph::Disk),
    Face(4943, 80, 22, Normal, EN, "Save map", "保存配置", Glyph::Disk),
    Face(4944, 80, 22, Hover, EN, "Save map", "保存配置", Glyph::Disk),
    Face(4945, 80, 22, Pressed, EN, "Save map", "保存配置", Glyph::Disk),
    // Mixer page.
    Face(694, 90, 28, Normal, ZH, "Mixer", "混音", Glyph::ArrowRight),
    Face(695, 90, 28, Hover, ZH, "Mixer", "混音", Glyph::ArrowRight),
    Face(696, 90, 28, Pressed, ZH, "Mixer", "混音", Glyph::ArrowRight),
    Face(691, 90, 28, Normal, EN, "Mixer", "混音", Glyph::ArrowRight),
    Face(692, 90, 28, Hover, EN, "Mixer", "混音", Glyph::ArrowRight),
    Face(693, 90, 28, Pressed, EN, "Mixer", "混音", Glyph::ArrowRight),
    // Polarity of the current output: normal, hover, pressed; inverted normal, hover, pressed.
    Face(4350, 90, 24, Normal, EN, "Phase 0°", "相位 0°", Glyph::Phase),
    Face(4351, 90, 24, Hover, EN, "Phase 0°", "相位 0°", Glyph::Phase),
    Face(4352, 90, 24, Pressed, EN, "Phase 0°", "相位 0°", Glyph::Phase),
    Face(4353, 90, 24, Checked, EN, "Phase 180°", "相位 180°", Glyph::Phase, 0, 0xFFB8602A),
    Face(4354, 90, 24, Active, EN, "Phase 180°", "相位 180°", Glyph::Phase, 0, 0xFFB8602A),
    Face(4355, 90, 24, Pressed, EN, "Phase 180°", "相位 180°", Glyph::Phase, 0, 0xFFB8602A),
    Face(4360, 90, 24, Normal, ZH, "Phase 0°", "相位 0°", Glyph::Phase),
    Face(4361, 90, 24, Hover, ZH, "Phase 0°", "相位 0°", Glyph::Phase),
    Face(4362, 90, 24, Pressed, ZH, "Phase 0°", "相位 0°", Glyph::Phase),
    Face(4363, 90, 24, Checked, ZH, "Phase 180°", "相位 180°", Glyph::Phase, 0, 0xFFB8602A),
    Face(4364, 90, 24, Active, ZH, "Phase 180°", "相位 180°", Glyph::Phase, 0, 0xFFB8602A),
    Face(4365, 90, 24, Pressed, ZH, "Phase 180°", "相位 180°", Glyph::Phase, 0, 0xFFB8602A),
    // Crossover slope buttons (one picture for both languages).
    Face(875, 40, 18, Normal, EN, "6dB", "6dB", Glyph::None),
    Face(876, 40, 18, Hover, EN, "6dB", "6dB", Glyph::None),
    Face(877, 40, 18, Checked, EN, "6dB", "6dB", Glyph::None),
    Face(878, 40, 18, Normal, EN, "12dB", "12dB", Glyph::None),
    Face(879, 40, 18, Hover, EN, "12dB", "12dB", Glyph::None),
    Face(880, 40, 18, Checked, EN, "12dB", "12dB", Glyph::None),
    // Edge-band types: peak, low shelf, high shelf (one picture for both languages).
    Face(2830, 40, 20, Normal, EN, "Peak", "Peak", Glyph::None),
    Face(2831, 40, 20, Hover, EN, "Peak", "Peak", Glyph::None),
    Face(2832, 40, 20, Checked, EN, "Peak", "Peak", Glyph::None),
    Face(2833, 40, 20, Normal, EN, "Lo-Sh", "Lo-Sh", Glyph::None),
    Face(2834, 40, 20, Hover, EN, "Lo-Sh", "Lo-Sh", Glyph::None),
    Face(2835, 40, 20, Checked, EN, "Lo-Sh", "Lo-Sh", Glyph::None),
    Face(2836, 40, 20, Normal, EN, "Hi-Sh", "Hi-Sh", Glyph::None),
    Face(2837, 40, 20, Hover, EN, "Hi-Sh", "Hi-Sh", Glyph::None),
    Face(2838, 40, 20, Checked, EN, "Hi-Sh", "Hi-Sh", Glyph::None),
    // EQ reset, all-bypass (set 1 bypassed), PEQ/GEQ switch (set 1 graphic),
    // on the input and the output page: a bypassed channel offers "Restore
    // EQ", the switch names the mode in force.
    Face(7004, 90, 24, Normal, ZH, "Reset EQ", "重置均衡", Glyph::None),
    Face(7003, 90, 24, Hover, ZH, "Reset EQ", "重置均衡", Glyph::None),
    Face(359, 90, 24, Normal, EN, "Reset EQ", "重置均衡", Glyph::None),
    Face(360, 90, 24, Hover, EN, "Reset EQ", "重置均衡", Glyph::None),
    Face(7002, 90, 24, Checked, ZH, "Restore EQ", "恢复均衡", Glyph::None),
    Face(7001, 90, 24, Active, ZH, "Restore EQ", "恢复均衡", Glyph::None),
    Face(7000, 90, 24, Normal, ZH, "Bypass EQ", "直通均衡", Glyph::None),
    Face(7005, 90, 24, Hover, ZH, "Bypass EQ", "直通均衡", Glyph::None),
    Face(8822, 90, 24, Checked, EN, "Restore EQ", "恢复均衡", Glyph::None),
    Face(8823, 90, 24, Active, EN, "Restore EQ", "恢复均衡", Glyph::None),
    Face(8820, 90, 24, Normal, EN, "Bypass EQ", "直通均衡", Glyph::None),
    Face(8821, 90, 24, Hover, EN, "Bypass EQ", "直通均衡", Glyph::None),
    Face(746, 90, 24, Checked, ZH, "GEQMode", "图示均衡模式", Glyph::None),
    Face(745, 90, 24, Active, ZH, "GEQMode", "图示均衡模式", Glyph::None),
    Face(744, 90, 24, Normal, ZH, "PEQMode", "参量均衡模式", Glyph::None),
    Face(747, 90, 24, Hover, ZH, "PEQMode", "参量均衡模式", Glyph::None),
    Face(742, 90, 24, Checked, EN, "GEQMode", "图示均衡模式", Glyph::None),
    Face(741, 90, 24, Active, EN, "GEQMode", "图示均衡模式", Glyph::None),
    Face(740, 90, 24, Normal, EN, "PEQMode", "参量均衡模式", Glyph::None),
    Face(743, 90, 24, Pressed, EN, "PEQMode", "参量均衡模式", Glyph::None),
    // Delay unit boxes (their names are printed on the page).
    Icon(4341, 18, 18, Normal, Glyph::None),
    Icon(4340, 18, 18, Hover, Glyph::Dot),
    Icon(4342, 18, 18, Checked, Glyph::Dot),
    // Speaker roles on the car diagram (PNG): tweeters small, woofers large.
    Png(Role(7100, 24, 24, Normal, NONE, "", "")),
    Png(Role(7101, 24, 24, Hover, NONE, "", "")),
    Png(Role(7102, 24, 24, Checked, NONE, "", "")),
    Png(Role(7103, 28, 28, Normal, NONE, "", "")),
    Png(Role(7104, 28, 28, Hover, NONE, "", "")),
    Png(Role(7105, 28, 28, Checked, NONE, "", "")),
    Png(Role(7106, 32, 32, Normal, NONE, "", "")),
    Png(Role(7107, 32, 32, Hover, NONE, "", "")),
    Png(Role(7108, 32, 32, Checked, NONE, "", "")),
    Png(Role(7110, 24, 24, Normal, NONE, "", "")),
    Png(Role(7111, 24, 24, Hover, NONE, "", "")),
    Png(Role(7112, 24, 24, Checked, NONE, "", "")),
    Png(Role(7113, 28, 28, Normal, NONE, "", "")),
    Png(Role(7114, 28, 28, Hover, NONE, "", "")),
    Png(Role(7115, 28, 28, Checked, NONE, "", "")),
    Png(Role(7116, 32, 32, Normal, NONE, "", "")),
    Png(Role(7117, 32, 32, Hover, NONE, "", "")),
    Png(Role(7118, 32, 32, Checked, NONE, "", "")),
    Png(Role(7120, 24, 24, Normal, NONE, "", "")),
    Png(Role(7121, 24, 24, Hover, NONE, "", "")),
    Png(Role(7122, 24, 24, Checked, NONE, "", "")),
    Png(Role(7123, 32, 32, Normal, NONE, "", "")),
    Png(Role(7124, 32, 32, Hover, NONE, "", "")),
    Png(Role(7125, 32, 32, Checked, NONE, "", "")),
    Png(Role(582, 32, 32, Normal, NONE, "", "")),
    Png(Role(583, 32, 32, Hover, NONE, "", "")),
    Png(Role(584, 32, 32, Checked, NONE, "", "")),
    // Delay-link buttons (PNG): normal, hover, pressed, then the linked set.
    Png(Icon(7330, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7331, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7332, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7333, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7334, 22, 22, Active, Glyph::Link)),
    Png(Icon(7335, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7340, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7341, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7342, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7343, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7344, 22, 22, Active, Glyph::Link)),
    Png(Icon(7345, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7350, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7351, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7352, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7353, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7354, 22, 22, Active, Glyph::Link)),
    Png(Icon(7355, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7360, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7361, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7362, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7363, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7364, 22, 22, Active, Glyph::Link)),
    Png(Icon(7365, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7370, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7371, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7372, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7373, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7374, 22, 22, Active, Glyph::Link)),
    Png(Icon(7375, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7380, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7381, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7382, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7383, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7384, 22, 22, Active, Glyph::Link)),
    Png(Icon(7385, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7390, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7391, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7392, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7393, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7394, 22, 22, Active, Glyph::Link)),
    Png(Icon(7395, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7400, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7401, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7402, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7403, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7404, 22, 22, Active, Glyph::Link)),
    Png(Icon(7405, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7410, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7411, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7412, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7413, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7414, 22, 22, Active, Glyph::Link)),
    Png(Icon(7415, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7420, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7421, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7422, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7423, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7424, 22, 22, Active, Glyph::Link)),
    Png(Icon(7425, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7430, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7431, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7432, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7433, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7434, 22, 22, Active, Glyph::Link)),
    Png(Icon(7435, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7440, 22, 22, Normal, Glyph::Link)),
    Png(Icon(7441, 22, 22, Hover, Glyph::Link)),
    Png(Icon(7442, 22, 22, Pressed, Glyph::Link)),
    Png(Icon(7443, 22, 22, Checked, Glyph::Link)),
    Png(Icon(7444, 22, 22, Active, Glyph::Link)),
    Png(Icon(7445, 22, 22, Checked, Glyph::Link)),
};
// clang-format on

// Texts and panels printed on backgrounds, in the background's pixels.
const Decor kDecor[] = {
    // Preset panel: the captions beside the recall-mode and store-mode boxes.
    {813, DecorKind::Text, 30, 9, 64, 22, 13, "EC", "设备调用", 0},
    {813, DecorKind::Text, 124, 9, 60, 22, 13, "ES", "设备储存", 0},
    {893, DecorKind::Text, 30, 9, 64, 22, 13, "EC", "设备调用", 0},
    {893, DecorKind::Text, 124, 9, 60, 22, 13, "ES", "设备储存", 0},
    {813, DecorKind::Rule, 4, 60, 183, 6, 0, "", "", 0},
    {893, DecorKind::Rule, 4, 60, 183, 6, 0, "", "", 0},
    // Input page: the left column of choices, the graph's frame, the band
    // panel, the channel-wide buttons with the selected input. They follow
    // the page's control places and stay inside the view's 1200 x 572 page
    // area, which shows the upper left of the background.
    {383, DecorKind::Panel, 14, 8, 168, 556, 0, "", "", 0},
    {389, DecorKind::Panel, 14, 8, 168, 556, 0, "", "", 0},
    {383, DecorKind::Text, 28, 11, 150, 22, 14, "Input Select", "", 0},
    {389, DecorKind::Text, 28, 11, 150, 22, 14, "", "音源选择", 0},
    {383, DecorKind::Text, 46, 252, 130, 22, 14, "Mixer", "", 0},
    {389, DecorKind::Text, 46, 252, 130, 22, 14, "", "混音", 0},
    {383, DecorKind::Text, 46, 325, 130, 22, 14, "Hi.Level Mode", "", 0},
    {389, DecorKind::Text, 46, 325, 130, 22, 14, "", "高电平模式", 0},
    {383, DecorKind::Text, 46, 429, 130, 22, 14, "AUX Mode", "", 0},
    {389, DecorKind::Text, 46, 429, 130, 22, 14, "", "AUX 低电平模式", 0},
    {383, DecorKind::Well, 205, 10, 985, 211, 0, "", "", 0},
    {389, DecorKind::Well, 205, 10, 985, 211, 0, "", "", 0},
    {383, DecorKind::Panel, 198, 222, 1000, 168, 0, "", "", 0},
    {389, DecorKind::Panel, 198, 222, 1000, 168, 0, "", "", 0},
    {383, DecorKind::Panel, 1076, 412, 122, 154, 0, "", "", 0},
    {389, DecorKind::Panel, 1076, 412, 122, 154, 0, "", "", 0},
    {383, DecorKind::Text, 1084, 512, 112, 22, 13, "Selected Input", "", 0},
    {389, DecorKind::Text, 1084, 512, 112, 22, 13, "", "音源输入", 0},
    // Low-gain panel: its name where the master block it replaces shows
    // "Master", and the two outputs its one fader sets, between the steps.
    {895, DecorKind::Text, 6, 12, 42, 16, 11, "", "低增益", 0},
    {896, DecorKind::Text, 6, 12, 42, 16, 11, "Low gain", "", 0},
    {895, DecorKind::Text, 38, 70, 72, 18, 11, "", "输出5 + 输出6", 0},
    {896, DecorKind::Text, 38, 70, 72, 18, 11, "OUT5 + OUT6", "", 0},
};

// The output page's backgrounds: panels under its control groups, the car
// of the car diagram, the delay unit names, and a well per band column the
// background is for (ten, eight for outputs 4 and 5, none while the data lock
// hides them). The crossover panel stays while the lock is on: its slope
// buttons do.
struct OutputBackground {
    int id;
    int bandColumns;
    bool locked;
};
constexpr OutputBackground kOutputBackgrounds[] = {
    {287, 10, false}, {286, 10, false}, {758, 8, false}, {759, 8, false}, {784, 0, true}, {785, 0, true},
};

// The car diagram's panel and its car, the same on the output page and the
// mixer page; the controls of both pages stand on this car.
void AddCarDiagram(std::vector<Decor>& rows, int id)
{
    rows.push_back({id, DecorKind::Panel, 2, 130, 392, 440, 0, "", "", 0});
    rows.push_back({id, DecorKind::Car, 56, 134, 284, 432, 0, "FRONT", "车头", 0});
}

void AddOutputPageDecor(std::vector<Decor>& rows)
{
    for (const OutputBackground& bg : kOutputBackgrounds) {
        const int id = bg.id;
        rows.push_back({id, DecorKind::Panel, 2, 2, 148, 98, 0, "", "", 0});
        rows.push_back({id, DecorKind::Text, 8, 14, 40, 16, 11, "Master", "总音量", 0});
        rows.push_back({id, DecorKind::Panel, 402, 380, 246, 110, 0, "", "", 0});
        rows.push_back({id, DecorKind::Panel, 1054, 104, 144, 250, 0, "", "", 0});
        rows.push_back({id, DecorKind::Text, 1062, 110, 80, 18, 13, "HPF", "高通", 0});
        rows.push_back({id, DecorKind::Text, 1062, 234, 80, 18, 13, "LPF", "低通", 0});
        AddCarDiagram(rows, id);
        if (bg.locked) {
            rows.push_back({id, DecorKind::Text, 460, 220, 400, 30, 20, "Data locked", "数据已加锁", 0});
            continue;
        }
        rows.push_back({id, DecorKind::Text, 32, 478, 40, 18, 12, "ms", "毫秒", 0});
        rows.push_back({id, DecorKind::Text, 32, 502, 40, 18, 12, "cm", "厘米", 0});
        rows.push_back({id, DecorKind::Text, 32, 526, 40, 18, 12, "inch", "英寸", 0});
        rows.push_back({id, DecorKind::Well, 398, 104, 654, 274, 0, "", "", 0});
        for (int b = 0; b < bg.bandColumns; ++b)
            rows.push_back({id, DecorKind::Well, static_cast<std::int16_t>(698 + 50 * b), 374, 50, 154, 0, "", "", 0});
    }
}

// The mixer page's pictures with text, made from small tables: input
// channel buttons, role names, the master switch, delay units and the way
// back to the output page.
constexpr Label kMixerChannels[] = {
    {"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"BT", "蓝牙"}, {"AUX1", "AUX1"}, {"AUX2", "AUX2"}, {"AUX3", "AUX3"},
};
// Role 0 is no role: its plate (also the no-role picture in place of the
// output's controls) shows a dash, not the role list's "NULL".
constexpr Label kMixerRoleNames[] = {
    {"—", "—"},
    {"FL-Tweeter", "前左高音"}, {"FL-Mid", "前左中音"}, {"FL-Woofer", "前左低音"}, {"FL-M&T", "前左中高"},
    {"FL-M&WF", "前左中低"}, {"FL-Full", "前左全频"},
    {"FR-Tweeter", "前右高音"}, {"FR-Mid", "前右中音"}, {"FR-Woofer", "前右低音"}, {"FR-M&T", "前右中高"},
    {"FR-M&WF", "前右中低"}, {"FR-Full", "前右全频"},
    {"RL-Tweeter", "后左高音"}, {"RL-Woofer", "后左低音"}, {"RL-Full", "后左全频"},
    {"RR-Tweeter", "后右高音"}, {"RR-Woofer", "后右低音"}, {"RR-Full", "后右全频"},
    {"C-Tweeter", "中置高音"}, {"C-Woofer", "中置低音"}, {"C-Full", "中置全频"},
    {"L-Sub", "左超低"}, {"R-Sub", "右超低"}, {"Sub", "超低音"},
};
constexpr Label kMixerUnits[] = {{"ms", "毫秒"}, {"cm", "厘米"}, {"inch", "英寸"}};
constexpr QRgb kEqDisabledAccent = 0xFFB8602A;

void AddMixerRows(std::vector<Entry>& rows)
{
    for (const Lang lang : {EN, ZH}) {
        const bool zh = lang == ZH;
        // Channel buttons: normal, hover, checked; base + 30 checked while the EQ is disabled.
        const int channelBase = zh ? 4850 : 4810;
        for (int c = 0; c < 6; ++c) {
            const Label& l = kMixerChannels[c];
            rows.push_back(Face(channelBase + c, 54, 22, Normal, lang, l.en, l.zh));
            rows.push_back(Face(channelBase + 10 + c, 54, 22, Hover, lang, l.en, l.zh));
            rows.push_back(Face(channelBase + 20 + c, 54, 22, Checked, lang, l.en, l.zh));
            rows.push_back(Face(channelBase + 30 + c, 54, 22, Checked, lang, l.en, l.zh, Glyph::None, 0,
                                kEqDisabledAccent));
        }
        // Role names, shown as disabled pictures over the output columns.
        const int roleBase = zh ? 4230 : 4200;
        for (int r = 0; r < 25; ++r)
            rows.push_back(NamePlate(roleBase + r, 54, 22, lang, kMixerRoleNames[r].en, kMixerRoleNames[r].zh));
        // Master switch: off normal, hover, pressed; on normal, hover, pressed.
        const int master = zh ? 4900 : 4890;
        const State masterStates[] = {Normal, Hover, Pressed, Checked, Active, Checked};
        for (int k = 0; k < 6; ++k)
            rows.push_back(Toggle(master + k, 40, 20, masterStates[k], lang, "ON", "开"));
        // Delay units: normal, hover, pressed (the pressed one also shows checked).
        const int units = zh ? 4330 : 4320;
        for (int u = 0; u < 3; ++u) {
            const Label& l = kMixerUnits[u];
            rows.push_back(Face(units + 3 * u, 44, 20, Normal, lang, l.en, l.zh));
            rows.push_back(Face(units + 3 * u + 1, 44, 20, Hover, lang, l.en, l.zh));
            rows.push_back(Face(units + 3 * u + 2, 44, 20, Checked, lang, l.en, l.zh));
        }
        // Back to the output page.
        const int back = zh ? 4959 : 4956;
        const State backStates[] = {Normal, Hover, Pressed};
        for (int k = 0; k < 3; ++k)
            rows.push_back(Face(back + k, 90, 28, backStates[k], lang, "Output", "输出", Glyph::ArrowLeft));
    }
}

// The mixer background: panels under the master block, the car diagram
// and the two groups of fader columns, with their titles and unit names.
void AddMixerDecor(std::vector<Decor>& rows)
{
    for (const int id : {523, 7030}) {
        rows.push_back({id, DecorKind::Panel, 2, 2, 392, 124, 0, "", "", 0});
        rows.push_back({id, DecorKind::Text, 12, 37, 60, 18, 13, "Master", "总音量", 0});
        AddCarDiagram(rows, id);
        rows.push_back({id, DecorKind::Panel, 402, 2, 340, 568, 0, "", "", 0});
        rows.push_back({id, DecorKind::Text, 412, 10, 120, 20, 14, "Input", "输入", 0});
        rows.push_back({id, DecorKind::Panel, 750, 36, 448, 534, 0, "", "", 0});
        rows.push_back({id, DecorKind::Text, 760, 10, 120, 20, 14, "Output", "输出", 0});
    }
}

} // namespace

std::span<const Entry> Table()
{
    static const std::vector<Entry> sorted = [] {
        std::vector<Entry> rows(std::begin(kRows), std::end(kRows));
        rows.insert(rows.end(), kInputChannelRows.begin(), kInputChannelRows.end());
        rows.insert(rows.end(), kMixSourceRows.begin(), kMixSourceRows.end());
        AddMixerRows(rows);
        std::stable_sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) {
            return a.res != b.res ? a.res < b.res : a.id < b.id;
        });
        return rows;
    }();
    return sorted;
}

std::span<const Decor> Decorations()
{
    static const std::vector<Decor> rows = [] {
        std::vector<Decor> all(std::begin(kDecor), std::end(kDecor));
        AddOutputPageDecor(all);
        AddMixerDecor(all);
        return all;
    }();
    return rows;
}

} // namespace art
