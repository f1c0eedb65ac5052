#pragma once
// Where the probe clicks in vxt281's main window (pixels of its client
// area, which the view fills from (0, 0)). Page places are the pages' own
// form places moved by the page frame's place in the view.
#include "ScreenProbe.h"

#include <array>

namespace xbench::places {

inline constexpr char kMainWindowName[] = "VELTRO";

inline constexpr ScreenPoint kPageFrame{2, 96};

// The preset name above the pages (510, 12, 260, 26).
inline constexpr ScreenRect kPresetName{510, 12, 260, 26};

constexpr ScreenPoint OnPage(int x, int y)
{
    return {kPageFrame.x + x, kPageFrame.y + y};
}

// The middle of a form rectangle (x, y, width, height) on the page.
constexpr ScreenPoint MiddleOnPage(int x, int y, int width, int height)
{
    return OnPage(x + width / 2, y + height / 2);
}

// The output page's button to the mixer page (550, 456, 90, 28), and the
// mixer page's way back (1104, 4, 90, 28).
inline constexpr ScreenPoint kMixerPageButton = MiddleOnPage(550, 456, 90, 28);
inline constexpr ScreenPoint kOutputPageButton = MiddleOnPage(1104, 4, 90, 28);

// The select buttons of the six shown output strips: the strips are 138
// wide, strip 0 at x 352, strip i at 353 + i x (138 + 3), each with its
// select button's middle at (40, 12) of the strip.
inline constexpr int kShownOutputs = 6;
constexpr ScreenPoint OutputSelect(int output)
{
    const int stripX = output == 0 ? 352 : 353 + output * (138 + 3);
    return OnPage(stripX + 40, 12);
}
inline constexpr std::array<ScreenPoint, kShownOutputs> kOutputSelect{
    OutputSelect(0), OutputSelect(1), OutputSelect(2), OutputSelect(3), OutputSelect(4), OutputSelect(5)};

// The response graph (form place (400, 106, 650, 270)).
inline constexpr ScreenPoint kGraphAt = OnPage(400, 106);
inline constexpr ScreenRect kGraph{kGraphAt.x, kGraphAt.y, 650, 270};
// A band's marker on the response graph:
// band 5 of a fresh device (500 Hz, 0 dB), whose number at (319, 129) of the
// graph is where a press starts a drag.
inline constexpr ScreenPoint kBandHandle{kGraphAt.x + 319, kGraphAt.y + 129};
// That band's number fields (label, frequency, Q and gain rows of the
// column at x 699 + 50 x 4, y 376 to 444), which only the graph's notice
// redraws.
inline constexpr ScreenRect kBandFields{OnPage(899, 376).x, OnPage(899, 376).y, 43, 68};
// The drag's step: each move takes the marker this far down (then back up).
inline constexpr int kDragStep = 3;

} // namespace xbench::places
