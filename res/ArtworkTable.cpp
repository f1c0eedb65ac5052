// The artwork table: one row per picture id the program asks for.
//
// Adding a picture: add one row below with the helper of its kind. Rows may
// be in any order (the registry sorts them); an id must appear once. Sizes
// are the pixel sizes the controls take (a bitmap button takes the size of
// its picture). Pictures that carry text exist once per language under two
// ids: give the English one Lang::English and the Chinese one Lang::Chinese.
#include "res/Artwork.h"

#include <algorithm>
#include <array>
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
    // Preset-name plate: the name is drawn by the button from x = 55.
    Display(718, 260, 26, Normal, NONE, "", "", Glyph::Disk),
    Display(716, 260, 26, Checked, NONE, "", "", Glyph::Disk),
    // Product picture beside the title (shown as a disabled button).
    Picture(786, 140, 30, Normal, ZH, Glyph::Chip, "CAR DSP", "车载 DSP"),
    Picture(787, 140, 30, Normal, EN, Glyph::Chip, "CAR DSP", "车载 DSP"),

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
    Channel(388, 55, 190, Normal, 46),
    Channel(539, 52, 190, Normal, 43),
    // Output page EQ gain bars: vertical 0..240, margins 4,1,1,1.
    Channel(610, 26, 100, Normal, 13),
    Channel(614, 26, 100, Normal, 13, 0xFF202838),
    Channel(615, 26, 100, Normal, 13),
    Channel(616, 26, 100, Normal, 13, 0xFF202838),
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
    Background(845, 120, 40, NONE, "", "", 0xFF202838),
    Channel(846, 80, 18, Normal, 9),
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
    Toggle(8832, 36, 18, Normal, EN, "BY", "BY"),
    Toggle(8833, 36, 18, Hover, EN, "BY", "BY"),
    Toggle(8830, 36, 18, Checked, EN, "BY", "BY"),
    Toggle(8831, 36, 18, Active, EN, "BY", "BY"),

    // ---- input page
    Background(383, 1248, 652, EN, "Input", "输入"),
    Background(389, 1248, 652, ZH, "Input", "输入"),
    // Gain caption (shown as a disabled button): unchecked English, checked Chinese.
    Picture(797, 44, 18, Normal, EN, Glyph::None, "dB", "增益"),
    Picture(796, 44, 18, Normal, ZH, Glyph::None, "dB", "增益"),
    Face(722, 120, 28, Normal, NONE, "", "", Glyph::ArrowDown),
    Face(723, 120, 28, Hover, NONE, "", "", Glyph::ArrowDown),
    // Mix-source button: 3100/3110 + source Chinese, 3120/3130 + source English.
    Face(3100, 120, 28, Normal, ZH, "S/PDIF", "数字", Glyph::ArrowDown),
    Face(3110, 120, 28, Hover, ZH, "S/PDIF", "数字", Glyph::ArrowDown),
    Face(3120, 120, 28, Normal, EN, "S/PDIF", "数字", Glyph::ArrowDown),
    Face(3130, 120, 28, Hover, EN, "S/PDIF", "数字", Glyph::ArrowDown),
    Face(3101, 120, 28, Normal, ZH, "Hi.Level", "高电平", Glyph::ArrowDown),
    Face(3111, 120, 28, Hover, ZH, "Hi.Level", "高电平", Glyph::ArrowDown),
    Face(3121, 120, 28, Normal, EN, "Hi.Level", "高电平", Glyph::ArrowDown),
    Face(3131, 120, 28, Hover, EN, "Hi.Level", "高电平", Glyph::ArrowDown),
    Face(3102, 120, 28, Normal, ZH, "Bluetooth", "蓝牙", Glyph::ArrowDown),
    Face(3112, 120, 28, Hover, ZH, "Bluetooth", "蓝牙", Glyph::ArrowDown),
    Face(3122, 120, 28, Normal, EN, "Bluetooth", "蓝牙", Glyph::ArrowDown),
    Face(3132, 120, 28, Hover, EN, "Bluetooth", "蓝牙", Glyph::ArrowDown),
    Face(3103, 120, 28, Normal, ZH, "AUX1", "AUX1", Glyph::ArrowDown),
    Face(3113, 120, 28, Hover, ZH, "AUX1", "AUX1", Glyph::ArrowDown),
    Face(3123, 120, 28, Normal, EN, "AUX1", "AUX1", Glyph::ArrowDown),
    Face(3133, 120, 28, Hover, EN, "AUX1", "AUX1", Glyph::ArrowDown),
    Face(3104, 120, 28, Normal, ZH, "AUX2", "AUX2", Glyph::ArrowDown),
    Face(3114, 120, 28, Hover, ZH, "AUX2", "AUX2", Glyph::ArrowDown),
    Face(3124, 120, 28, Normal, EN, "AUX2", "AUX2", Glyph::ArrowDown),
    Face(3134, 120, 28, Hover, EN, "AUX2", "AUX2", Glyph::ArrowDown),
    Face(3105, 120, 28, Normal, ZH, "AUX3", "AUX3", Glyph::ArrowDown),
    Face(3115, 120, 28, Hover, ZH, "AUX3", "AUX3", Glyph::ArrowDown),
    Face(3125, 120, 28, Normal, EN, "AUX3", "AUX3", Glyph::ArrowDown),
    Face(3135, 120, 28, Hover, EN, "AUX3", "AUX3", Glyph::ArrowDown),
    Face(3106, 120, 28, Normal, ZH, "OFF", "关闭", Glyph::ArrowDown),
    Face(3116, 120, 28, Hover, ZH, "OFF", "关闭", Glyph::ArrowDown),
    Face(3126, 120, 28, Normal, EN, "OFF", "关闭", Glyph::ArrowDown),
    Face(3136, 120, 28, Hover, EN, "OFF", "关闭", Glyph::ArrowDown),
    // Name plate of the current input channel: 452 + channel English, 459 + channel Chinese.
    Display(452, 130, 28, Checked, EN, "S/PDIF", "数字", Glyph::Speaker),
    Display(459, 130, 28, Checked, ZH, "S/PDIF", "数字", Glyph::Speaker),
    Display(453, 130, 28, Checked, EN, "Hi.Level", "高电平", Glyph::Speaker),
    Display(460, 130, 28, Checked, ZH, "Hi.Level", "高电平", Glyph::Speaker),
    Display(454, 130, 28, Checked, EN, "Phone", "蓝牙", Glyph::Speaker),
    Display(461, 130, 28, Checked, ZH, "Phone", "蓝牙", Glyph::Speaker),
    Display(455, 130, 28, Checked, EN, "AUX1", "AUX1", Glyph::Speaker),
    Display(462, 130, 28, Checked, ZH, "AUX1", "AUX1", Glyph::Speaker),
    Display(456, 130, 28, Checked, EN, "AUX2", "AUX2", Glyph::Speaker),
    Display(463, 130, 28, Checked, ZH, "AUX2", "AUX2", Glyph::Speaker),
    Display(457, 130, 28, Checked, EN, "AUX3", "AUX3", Glyph::Speaker),
    Display(464, 130, 28, Checked, ZH, "AUX3", "AUX3", Glyph::Speaker),
    // Input channel buttons (also the main view's source buttons): 8100/8110/8120 + channel
    // English normal, hover, pressed (= checked), 8130/8140/8150 Chinese; the dark checked
    // pictures while the EQ is disabled: 8200 + channel Chinese, 8210 + channel English.
    Face(8100, 110, 32, Normal, EN, "S/PDIF", "数字"),
    Face(8110, 110, 32, Hover, EN, "S/PDIF", "数字"),
    Face(8120, 110, 32, Checked, EN, "S/PDIF", "数字"),
    Face(8130, 110, 32, Normal, ZH, "S/PDIF", "数字"),
    Face(8140, 110, 32, Hover, ZH, "S/PDIF", "数字"),
    Face(8150, 110, 32, Checked, ZH, "S/PDIF", "数字"),
    Face(8200, 110, 32, Checked, ZH, "S/PDIF", "数字", Glyph::None, 0, 0xFF3E4657),
    Face(8210, 110, 32, Checked, EN, "S/PDIF", "数字", Glyph::None, 0, 0xFF3E4657),
    Face(8101, 110, 32, Normal, EN, "Hi.Level", "高电平"),
    Face(8111, 110, 32, Hover, EN, "Hi.Level", "高电平"),
    Face(8121, 110, 32, Checked, EN, "Hi.Level", "高电平"),
    Face(8131, 110, 32, Normal, ZH, "Hi.Level", "高电平"),
    Face(8141, 110, 32, Hover, ZH, "Hi.Level", "高电平"),
    Face(8151, 110, 32, Checked, ZH, "Hi.Level", "高电平"),
    Face(8201, 110, 32, Checked, ZH, "Hi.Level", "高电平", Glyph::None, 0, 0xFF3E4657),
    Face(8211, 110, 32, Checked, EN, "Hi.Level", "高电平", Glyph::None, 0, 0xFF3E4657),
    Face(8102, 110, 32, Normal, EN, "Bluetooth", "蓝牙"),
    Face(8112, 110, 32, Hover, EN, "Bluetooth", "蓝牙"),
    Face(8122, 110, 32, Checked, EN, "Bluetooth", "蓝牙"),
    Face(8132, 110, 32, Normal, ZH, "Bluetooth", "蓝牙"),
    Face(8142, 110, 32, Hover, ZH, "Bluetooth", "蓝牙"),
    Face(8152, 110, 32, Checked, ZH, "Bluetooth", "蓝牙"),
    Face(8202, 110, 32, Checked, ZH, "Bluetooth", "蓝牙", Glyph::None, 0, 0xFF3E4657),
    Face(8212, 110, 32, Checked, EN, "Bluetooth", "蓝牙", Glyph::None, 0, 0xFF3E4657),
    Face(8103, 110, 32, Normal, EN, "AUX", "AUX"),
    Face(8113, 110, 32, Hover, EN, "AUX", "AUX"),
    Face(8123, 110, 32, Checked, EN, "AUX", "AUX"),
    Face(8133, 110, 32, Normal, ZH, "AUX", "AUX"),
    Face(8143, 110, 32, Hover, ZH, "AUX", "AUX"),
    Face(8153, 110, 32, Checked, ZH, "AUX", "AUX"),
    Face(8203, 110, 32, Checked, ZH, "AUX", "AUX", Glyph::None, 0, 0xFF3E4657),
    Face(8213, 110, 32, Checked, EN, "AUX", "AUX", Glyph::None, 0, 0xFF3E4657),
    Face(8104, 110, 32, Normal, EN, "AUX2", "AUX2"),
    Face(8114, 110, 32, Hover, EN, "AUX2", "AUX2"),
    Face(8124, 110, 32, Checked, EN, "AUX2", "AUX2"),
    Face(8134, 110, 32, Normal, ZH, "AUX2", "AUX2"),
    Face(8144, 110, 32, Hover, ZH, "AUX2", "AUX2"),
    Face(8154, 110, 32, Checked, ZH, "AUX2", "AUX2"),
    Face(8204, 110, 32, Checked, ZH, "AUX2", "AUX2", Glyph::None, 0, 0xFF3E4657),
    Face(8214, 110, 32, Checked, EN, "AUX2", "AUX2", Glyph::None, 0, 0xFF3E4657),
    Face(8105, 110, 32, Normal, EN, "AUX3", "AUX3"),
    Face(8115, 110, 32, Hover, EN, "AUX3", "AUX3"),
    Face(8125, 110, 32, Checked, EN, "AUX3", "AUX3"),
    Face(8135, 110, 32, Normal, ZH, "AUX3", "AUX3"),
    Face(8145, 110, 32, Hover, ZH, "AUX3", "AUX3"),
    Face(8155, 110, 32, Checked, ZH, "AUX3", "AUX3"),
    Face(8205, 110, 32, Checked, ZH, "AUX3", "AUX3", Glyph::None, 0, 0xFF3E4657),
    Face(8215, 110, 32, Checked, EN, "AUX3", "AUX3", Glyph::None, 0, 0xFF3E4657),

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
    Face(4370, 40, 20, Normal, EN, "0°", "正相", Glyph::Phase),
    Face(4371, 40, 20, Hover, EN, "0°", "正相", Glyph::Phase),
    Face(4372, 40, 20, Pressed, EN, "0°", "正相", Glyph::Phase),
    Face(4373, 40, 20, Checked, EN, "180°", "反相", Glyph::Phase, 0, 0xFFB8602A),
    Face(4374, 40, 20, Active, EN, "180°", "反相", Glyph::Phase, 0, 0xFFB8602A),
    Face(4375, 40, 20, Pressed, EN, "180°", "反相", Glyph::Phase, 0, 0xFFB8602A),
    Face(4378, 40, 20, Disabled, EN, "0°", "正相", Glyph::Phase),
    Face(4379, 40, 20, Disabled, EN, "180°", "反相", Glyph::Phase),
    Face(4380, 40, 20, Normal, ZH, "0°", "正相", Glyph::Phase),
    Face(4381, 40, 20, Hover, ZH, "0°", "正相", Glyph::Phase),
    Face(4382, 40, 20, Pressed, ZH, "0°", "正相", Glyph::Phase),
    Face(4383, 40, 20, Checked, ZH, "180°", "反相", Glyph::Phase, 0, 0xFFB8602A),
    Face(4384, 40, 20, Active, ZH, "180°", "反相", Glyph::Phase, 0, 0xFFB8602A),
    Face(4385, 40, 20, Pressed, ZH, "180°", "反相", Glyph::Phase, 0, 0xFFB8602A),
    Face(4388, 40, 20, Disabled, ZH, "0°", "正相", Glyph::Phase),
    Face(4389, 40, 20, Disabled, ZH, "180°", "反相", Glyph::Phase),
    // Mixer input channel buttons: 4810/4820/4830 + channel (normal, hover, checked).
    Face(4810, 70, 24, Normal, EN, "S/PDIF", "S/PDIF"),
    Face(4820, 70, 24, Hover, EN, "S/PDIF", "S/PDIF"),
    Face(4830, 70, 24, Checked, EN, "S/PDIF", "S/PDIF"),
    Face(4811, 70, 24, Normal, EN, "Hi.Level", "Hi.Level"),
    Face(4821, 70, 24, Hover, EN, "Hi.Level", "Hi.Level"),
    Face(4831, 70, 24, Checked, EN, "Hi.Level", "Hi.Level"),
    Face(4812, 70, 24, Normal, EN, "BT", "BT"),
    Face(4822, 70, 24, Hover, EN, "BT", "BT"),
    Face(4832, 70, 24, Checked, EN, "BT", "BT"),
    Face(4813, 70, 24, Normal, EN, "AUX1", "AUX1"),
    Face(4823, 70, 24, Hover, EN, "AUX1", "AUX1"),
    Face(4833, 70, 24, Checked, EN, "AUX1", "AUX1"),
    Face(4814, 70, 24, Normal, EN, "AUX2", "AUX2"),
    Face(4824, 70, 24, Hover, EN, "AUX2", "AUX2"),
    Face(4834, 70, 24, Checked, EN, "AUX2", "AUX2"),
    Face(4815, 70, 24, Normal, EN, "AUX3", "AUX3"),
    Face(4825, 70, 24, Hover, EN, "AUX3", "AUX3"),
    Face(4835, 70, 24, Checked, EN, "AUX3", "AUX3"),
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
};

} // namespace

std::span<const Entry> Table()
{
    static const std::vector<Entry> sorted = [] {
        std::vector<Entry> rows(std::begin(kRows), std::end(kRows));
        std::stable_sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) {
            return a.res != b.res ? a.res < b.res : a.id < b.id;
        });
        return rows;
    }();
    return sorted;
}

std::span<const Decor> Decorations()
{
    return kDecor;
}

} // namespace art
