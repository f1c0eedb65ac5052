#pragma once
// Where the input page's controls stand: one table per kind of control, in
// dialog units of the page template (Arial 7, 1024 x 431 units), converted
// here to page pixels. Across, the 1248-pixel background fixes the unit at
// 1248/1024; no control stands right of 984 units (pixel 1199), so the view's
// 1200-pixel page area holds them all, and the graph and the band columns,
// which would reach its edge, end a margin inside it. Down, the template's
// 431 units are mapped onto the page area's 572 pixels instead of the
// background's 652: the page is shown in that area, and the background's
// lower 80 pixels, which carry no control, are cut off by it.
#include "platform/DialogUnits.h"

#include <QRect>
#include <QSize>

#include <array>

namespace inpage {

inline constexpr DialogUnitScale kScale{1248, 1024, 572, 431};
// The view's page area.
inline constexpr QSize kPageSize{1200, 572};

inline constexpr int kChannelCount = 6;
// Bands with controls; the record's bands 15..30 have none.
inline constexpr int kShownBands = 15;
inline constexpr int kLastShownBand = kShownBands - 1;

// Control ids.
enum Id : int {
    kBandLabel = 3500,
    kFreqEdit = 3550,
    kWidthEdit = 3600,
    kGainEdit = 3650,
    kFreqSpin = 3700,
    kWidthSpin = 3750,
    kGainSpin = 3800,
    kFader = 3850,
    kFaderLast = 3880,
    kGainLabel = 3881,
    kBandBypass = 3900,
    kEqMode = 3940,
    kBypassAll = 3950,
    kResetEq = 3951,
    kGraph = 3952,
    kChannelTitle = 3953,
    kAuxMode0 = 3956,
    kChannel0 = 3960,
    kMixSource = 3967,
    kHiLevel1Way = 3980,
    kHiLevel2Way = 3981,
    kSelector = 653,
};

// Top-left corners of the single buttons (dialog units); each button takes
// the size of its picture.
struct ButtonPlace {
    int id;
    int x;
    int y;
};
inline constexpr std::array<ButtonPlace, 16> kButtons{{
    {kChannel0 + 0, 23, 27},
    {kChannel0 + 1, 23, 54},
    {kChannel0 + 2, 23, 81},
    {kChannel0 + 3, 23, 108},
    {kChannel0 + 4, 23, 135},
    {kChannel0 + 5, 23, 162},
    {kMixSource, 38, 209},
    {kHiLevel1Way, 38, 264},
    {kHiLevel2Way, 38, 291},
    {kAuxMode0 + 0, 38, 342},
    {kAuxMode0 + 1, 38, 368},
    {kAuxMode0 + 2, 38, 394},
    {kBypassAll, 891, 316},
    {kResetEq, 891, 339},
    {kEqMode, 891, 361},
    {kChannelTitle, 887, 405},
}};
inline constexpr ButtonPlace kGainLabelPlace{kGainLabel, 170, 194};

// The response graph: at (170, 9) dialog units, 156 units high, ending a
// margin inside the page.
QRect GraphRect();
// The selector strip's top-left corner in page pixels: its 175-pixel
// picture stands under the band rows, five pixels above the page's bottom.
inline constexpr QPoint kSelectorPos{221, 392};

QPoint ButtonPos(const ButtonPlace& place);

// Band b's controls in parametric EQ (page pixels). The fifteen columns
// start at x 193 dialog units, as in the template, and end a margin inside
// the page; the rows below the graph are ours.
QRect BandLabelRect(int band);
QRect BandBypassRect(int band);
QRect BandFreqEditRect(int band);
QRect BandWidthEditRect(int band);
QRect BandGainEditRect(int band);
// Top-left of the parametric fader; its size is its picture's.
QPoint BandFaderPos(int band);

} // namespace inpage
