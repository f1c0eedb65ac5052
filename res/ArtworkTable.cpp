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
                 face, ink, accent};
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

constexpr Entry Channel(int id, int w, int h, State s, QRgb face = 0)
{
    return Row(id, w, h, Kind::Channel, s, NONE, Glyph::None, "channel", "滑槽", face);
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

    // ---- faders: channels and thumbs
    // Source level on the main view: horizontal 0..40, margins 0,5,4,0.
    Channel(808, 124, 20, Normal),
    Thumb(798, 10, 15, Normal),
    Thumb(799, 10, 15, Active),
    // Round knob shared by the level faders (horizontal and vertical).
    Thumb(358, 16, 16, Normal),
    Thumb(282, 16, 16, Active),
    // Master / low-gain level: horizontal, margins 6,4,1,5.
    Channel(357, 124, 25, Normal),
    // Output strip level: horizontal, margins 5,3,0,2.
    Channel(281, 96, 21, Normal),
    // Mixer page faders: vertical, thumb at x = left margin.
    Channel(388, 55, 190, Normal),
    Channel(539, 52, 190, Normal),
    // EQ gain bars: vertical 0..240, margins 4,1,1,1; cap 20 x 10.
    Channel(610, 25, 130, Normal),
    Channel(614, 25, 130, Normal, 0xFF202838),
    Channel(615, 25, 130, Normal),
    Channel(616, 25, 130, Normal, 0xFF202838),
    Thumb(611, 20, 10, Normal),
    Thumb(612, 20, 10, Disabled),
    Thumb(613, 20, 10, Active),
    // Slider dialog: horizontal 0..259, margins 1,1,1,1.
    Channel(846, 262, 18, Normal),
    Thumb(847, 10, 16, Normal),
    Thumb(848, 10, 16, Active),

    // ---- combo buttons (text drawn by the control)
    Combo(697, 86, 18, Normal),
    Combo(698, 86, 18, Hover),
    Combo(699, 86, 18, Disabled),
    Combo(2827, 52, 18, Normal),
    Combo(2828, 52, 18, Hover),
};
// clang-format on

const Decor kDecor[] = {
    {0, DecorKind::Text, 0, 0, 0, 0, 0, "", "", 0},
};

} // namespace

std::span<const Entry> Table()
{
    static const std::vector<Entry> sorted = [] {
        std::vector<Entry> rows(std::begin(kRows), std::end(kRows));
        std::stable_sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        return rows;
    }();
    return sorted;
}

std::span<const Decor> Decorations()
{
    return kDecor;
}

} // namespace art
