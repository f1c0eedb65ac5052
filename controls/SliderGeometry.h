#pragma once
// Geometry and input rules of the bitmap slider, without a window. One axis
// is enough: a vertical slider uses heights and the top/bottom margins, a
// horizontal one widths and the left/right margins. The position grows
// downward (rightward); integer halving truncates.
#include <optional>

struct SliderTrack {
    int length = 0;      // channel height (vertical) or width (horizontal)
    int marginStart = 0; // top or left margin of the thumb's travel
    int marginEnd = 0;   // bottom or right margin
    int thumbLength = 0; // thumb height or width
    int min = 0;
    int max = 0;
};

// Pixels the thumb's centre can travel (0 when the thumb fills the channel).
int TravelPixels(const SliderTrack& t);

// First and last pixel of the thumb's centre.
int CentreFirst(const SliderTrack& t);
int CentreLast(const SliderTrack& t);

// A pixel held to the centre's travel.
int LimitToTravel(const SliderTrack& t, int pixel);

// Centre pixel of position p. An empty range or travel keeps the thumb at
// its first pixel.
int PosToPixel(const SliderTrack& t, int p);

// Position under a centre pixel, truncated toward zero, not clamped. An
// empty range or travel gives min.
int PixelToPos(const SliderTrack& t, int pixel);

// p held to min..max (min when the range is upside down).
int ClampPos(const SliderTrack& t, int p);

// Offset of the grab point from the thumb's centre: the press point's
// distance when it lies within half a thumb of the centre, else 0.
int GrabOffset(const SliderTrack& t, int pos, int mouse);

// A press beside the thumb: one unit toward the target pixel (mouse minus
// grab offset, held to the travel). nullopt when the target is the thumb's
// own pixel (the press grabbed the thumb).
std::optional<int> ClickStep(const SliderTrack& t, int pos, int mouse, int grabOffset);

// A drag: the position under the target pixel, clamped. nullopt when the
// target is the thumb's own pixel.
std::optional<int> DragPos(const SliderTrack& t, int pos, int mouse, int grabOffset);

enum class SliderKey { PageUp, PageDown, End, Home, Increase, Decrease };

// New position for a key: Page Up/Down by `page`, End max, Home min,
// Increase (Right, Down) +1, Decrease (Left, Up) -1; clamped.
int KeyPos(const SliderTrack& t, int pos, SliderKey key, int page);

// New position for whole wheel notches: each notch toward the user
// (negative) moves +1, each away from the user -1; clamped.
int WheelPos(const SliderTrack& t, int pos, int notches);
