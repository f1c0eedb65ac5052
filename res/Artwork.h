#pragma once
// Our own artwork. Every window of the program is skinned with pictures that
// are identified by number (the ids the pages and controls ask for). None of
// them comes from a file: each id is a row of one declarative table
// (ArtworkTable.cpp) that says what to draw (size, kind, state, label in both
// languages, colours), and the picture is painted by our code the first time
// it is asked for and cached from then on.
//
// An id that has no row draws a magenta placeholder (so it is seen at once on
// screen) and is remembered, so tests can fail on it. Nothing ever crashes on
// an unknown id.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include "res/Palette.h"

#include <cstdint>
#include <span>
#include <vector>

namespace art {

// What the picture is: decides the drawing routine.
enum class Kind : std::uint8_t {
    Face,        // rounded, gradient push-button face, label centred
    Tab,         // page selector face (flatter, with an accent bar when checked)
    Toggle,      // on/off switch face with a lamp
    Icon,        // small glyph button (minimise, close, arrows, lock, link)
    Combo,       // combo-button face: text field with a drop arrow at the right
    Display,     // recessed text plate (preset name, source picture)
    Thumb,       // slider thumb (knob); transparent around it
    Channel,     // slider track; horizontal or vertical by its size
    Background,  // page or panel background, opaque
    Socket,      // round input-socket picture with soft edges (PNG kind)
    Role,        // speaker-role marker on the car diagram (PNG kind)
    Picture,     // a static picture: title plate, link mark, logo
    Cursor,      // the pointing-hand cursor (hot spot 5,0)
    StepBar,     // a numeric edit's step bar: minus zone, value zone, plus zone;
                 // the glyph marks the lit zone (ArrowLeft, Dot, ArrowRight)
    NamePlate,   // recessed plate with a name centred on it, in one size per
                 // language, so names of one row read alike (role names)
};

// The look the picture stands for.
enum class State : std::uint8_t { Normal, Hover, Pressed, Checked, Disabled, Active };

// The two kinds of picture resources: bitmaps (opaque, drawn by the
// bitmap buttons, sliders and pages) and PNG pictures (soft edges and
// transparency, drawn by the PNG buttons). Each has its own ids: the same
// number may name one of each.
enum class Res : std::uint8_t { Bitmap, Png };

// Which of the two labels the picture carries. Pictures with text exist once
// per language, under different ids; the controls choose the id.
enum class Lang : std::uint8_t { None, English, Chinese };

// Small pictograms that faces and icons may carry.
enum class Glyph : std::uint8_t {
    None, Minimise, Close, ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Lock, Unlock,
    Link, Speaker, Plus, Minus, Power, Phase, Gear, Globe, Folder, Disk, Chip, Dot, Tick,
};

struct Entry {
    int id;
    std::int16_t width;
    std::int16_t height;
    Kind kind;
    State state;
    Lang lang;
    Glyph glyph;
    const char* en;   // English label (UTF-8), drawn when lang is English
    const char* zh;   // Chinese label (UTF-8), drawn when lang is Chinese
    QRgb face;        // main colour of the face (0 = the kind's default)
    QRgb ink;         // text/glyph colour (0 = the kind's default)
    QRgb accent;      // highlight colour (0 = the kind's default, teal)
    Res res = Res::Bitmap;
    // Channels: the groove's centre across the track (0 = the middle), so a
    // thumb placed by the slider's margins runs on it.
    std::int16_t axis = 0;
};

// What a background carries besides its gradient: framed group panels, texts
// and rules, placed in the background's own pixels. Pages add rows for their
// backgrounds to the decoration table (ArtworkTable.cpp).
enum class DecorKind : std::uint8_t {
    Panel,  // raised, rounded group panel; the label (if any) is its title
    Well,   // recessed area (graph frame, meter well)
    Text,   // a label, left-aligned and vertically centred in the rectangle
    Rule,   // a thin engraved line across the rectangle's middle
    Car,    // the car of a car diagram, its body filling the rectangle; the
            // label marks its front (res/CarDiagram.h)
};

struct Decor {
    int backgroundId;
    DecorKind kind;
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;
    std::int16_t height;
    std::int16_t pixelSize;  // text size (0 = the kind's default)
    const char* en;
    const char* zh;
    QRgb colour;             // text or rule colour (0 = the kind's default)
};

// The whole table, sorted by kind of resource, then id (rows may be written
// in any order).
std::span<const Entry> Table();

// Every decoration row (in the order written).
std::span<const Decor> Decorations();

// The row for the id, or nullptr.
const Entry* Find(int id, Res res = Res::Bitmap);

// True when the id has a row.
bool Exists(int id, Res res = Res::Bitmap);

// The picture's size; the placeholder size for an unknown id.
QSize Size(int id, Res res = Res::Bitmap);

// The picture (cached). Unknown id: a magenta placeholder, and the id is
// remembered in UnknownRequests().
QPixmap Pixmap(int id, Res res = Res::Bitmap);

// The same as an image (ARGB32 premultiplied), for callers that read pixels;
// cached apart from the pixmaps.
QImage Image(int id, Res res = Res::Bitmap);

// A requested id that has no row.
struct Unknown {
    int id;
    Res res;
    bool operator==(const Unknown&) const = default;
};

// Ids asked for that have no row, in the order first asked, without repeats.
std::vector<Unknown> UnknownRequests();
void ClearUnknownRequests();

// Drops every cached picture and image (after a font change, in tests).
void ClearCache();

// Size of the placeholder drawn for an unknown id.
inline constexpr QSize kPlaceholderSize{32, 16};

// Pixel-size fonts of the look: Liberation Sans for Latin text, WenQuanYi
// Micro Hei for Chinese.
QFont LatinFont(int pixelSize, bool bold = false);
QFont ChineseFont(int pixelSize, bool bold = false);

// The font of every name plate of the language: the largest that fits the
// longest role name on a 54-pixel plate.
QFont NamePlateFont(Lang lang);
// The width a name plate of that width leaves its name.
int NamePlateTextWidth(int plateWidth);

} // namespace art
