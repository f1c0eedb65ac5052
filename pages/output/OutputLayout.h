#pragma once
// The output page's controls: their ids and their places on the page's
// background (pixels of the 1200 x 572 page). Places the design fixes are
// kept as given (strips, panels, delay panels, last-band type buttons); the
// rest sit in the bands of the background: master level top left, preset
// panel beside it, strips along the top, the car diagram down the left, the
// response graph right of it, the crossover column right of the graph, and
// the EQ band columns under the graph, 50 pixels apart.
#include <QRect>
#include <QSize>

#include "pages/CarDiagramPlaces.h"

#include <array>

namespace outputpage {

inline constexpr QSize kPageSize{1200, 572};

// ---- ids -----------------------------------------------------------------------------------
inline constexpr int kLowGainToggle = 2576;
inline constexpr int kHpSlope6 = 1016, kHpSlope12 = 1018, kLpSlope6 = 1017, kLpSlope12 = 1019;
inline constexpr int kShelfSlopeFirst = 2823, kShelfSlopeBand8 = 9578, kShelfSlopeLast = 2824;
inline constexpr int kMasterUp = 2687, kMasterDown = 2686;
inline constexpr int kFirstPeak = 2820, kFirstLowShelf = 2818, kLastPeak = 2821, kLastHighShelf = 2822;
inline constexpr int kUnitMs = 2683, kUnitCm = 2684, kUnitInch = 2685;
inline constexpr int kMasterEdit = 2572, kMasterOn = 2574, kMasterSpin = 2573, kMasterSlider = 2571;
inline constexpr int kPolarityOn = 5085, kPolarityOff = 5084;
inline constexpr int kGeqCaption = 5311;
inline constexpr int kEditMap = 4702, kLinkLR = 4701, kMapLock = 4700, kRestoreMap = 4703, kSaveMap = 4704;
inline constexpr int kRoleFirst = 4600;
inline constexpr int kMixerPage = 5689, kSourcePicture = 5688, kPolarity = 4001;
inline constexpr int kGraph = 4000;
inline constexpr int kEqReset = 5687, kEqMode = 5686, kAllBypass = 1976;
inline constexpr int kBandFreqEdit = 5200, kBandFreqSpin = 5240, kBandBypass = 5320, kBandBar = 5100;
inline constexpr int kBandLabel = 5280, kBandGainSpin = 5040, kBandQSpin = 4540, kBandGainEdit = 5000;
inline constexpr int kBandQEdit = 4500;
inline constexpr int kLpFamily = 1011, kLpSlope = 1013, kHpFamily = 1010, kHpSlope = 1012;
inline constexpr int kHpFreqSpin = 1351, kHpFreqEdit = 1004, kLpFreqSpin = 1352, kLpFreqEdit = 1005;
inline constexpr int kDelayEdit = 6000, kDelaySpin = 6020;
inline constexpr int kLinkMarks = 5080;
// Notify values of the lists (message parameters, not control ids).
inline constexpr unsigned kHpFamilyNotify = 1014, kHpSlopeNotify = 1015, kLpFamilyNotify = 1016,
                          kLpSlopeNotify = 1017;
inline constexpr unsigned kShelfFirstNotify = 2825, kShelfBand8Notify = 9579, kShelfLastNotify = 2826;

inline constexpr int kTemplateBands = 15; // band columns of the template
inline constexpr int kUsedBands = 10;     // the ones the page uses
inline constexpr int kRoleButtons = 24;
inline constexpr int kDelayPairs = 15;
using cardiagram::kDelayLinkButtons;
inline constexpr int kDelayPanels = 6;
inline constexpr int kStrips = 8;
inline constexpr int kShownStrips = 6;

// ---- plain controls --------------------------------------------------------------------------
enum class Kind { BitButton, XPButton, ComboButton, NumEdit, NumSpin, Slider, Label, Picture, Graph };

struct Place {
    int id;
    Kind kind;
    QRect rect;
};

inline constexpr std::array kPlaces{
    // Master level (the low-gain panel takes the same corner); switch and
    // swap button below it, so both stay reachable while the panel shows.
    Place{kMasterEdit, Kind::NumEdit, QRect(50, 12, 50, 20)},
    Place{kMasterSpin, Kind::NumSpin, QRect(100, 12, 10, 20)},
    Place{kMasterSlider, Kind::Slider, QRect(14, 40, 124, 25)},
    Place{kMasterDown, Kind::BitButton, QRect(20, 72, 18, 18)},
    Place{kMasterUp, Kind::BitButton, QRect(114, 72, 18, 18)},
    Place{kMasterOn, Kind::BitButton, QRect(10, 106, 40, 20)},
    Place{kLowGainToggle, Kind::BitButton, QRect(58, 106, 76, 20)},
    // Output map buttons: created hidden, nothing shows them.
    Place{kMapLock, Kind::BitButton, QRect(160, 106, 80, 22)},
    Place{kLinkLR, Kind::BitButton, QRect(160, 106, 80, 22)},
    Place{kEditMap, Kind::BitButton, QRect(160, 106, 80, 22)},
    Place{kRestoreMap, Kind::BitButton, QRect(160, 106, 80, 22)},
    Place{kSaveMap, Kind::BitButton, QRect(160, 106, 80, 22)},
    // Delay units (pictures without text; their names are on the background).
    Place{kUnitMs, Kind::BitButton, QRect(10, 478, 18, 18)},
    Place{kUnitCm, Kind::BitButton, QRect(10, 502, 18, 18)},
    Place{kUnitInch, Kind::BitButton, QRect(10, 526, 18, 18)},
    // Response graph: client 650 x 270 below the strips, right of the car.
    Place{kGraph, Kind::Graph, QRect(400, 106, 650, 270)},
    Place{kLinkMarks, Kind::Picture, QRect(1168, 108, 26, 13)},
    // Crossover column right of the graph.
    Place{kHpFamily, Kind::ComboButton, QRect(1062, 130, 86, 20)},
    Place{kHpSlope, Kind::ComboButton, QRect(1062, 154, 86, 20)},
    Place{kHpFreqEdit, Kind::NumEdit, QRect(1062, 178, 66, 20)},
    Place{kHpFreqSpin, Kind::NumSpin, QRect(1128, 178, 10, 20)},
    Place{kHpSlope6, Kind::BitButton, QRect(1062, 202, 40, 18)},
    Place{kHpSlope12, Kind::BitButton, QRect(1106, 202, 40, 18)},
    Place{kLpFamily, Kind::ComboButton, QRect(1062, 254, 86, 20)},
    Place{kLpSlope, Kind::ComboButton, QRect(1062, 278, 86, 20)},
    Place{kLpFreqEdit, Kind::NumEdit, QRect(1062, 302, 66, 20)},
    Place{kLpFreqSpin, Kind::NumSpin, QRect(1128, 302, 10, 20)},
    Place{kLpSlope6, Kind::BitButton, QRect(1062, 326, 40, 18)},
    Place{kLpSlope12, Kind::BitButton, QRect(1106, 326, 40, 18)},
    // EQ controls left of the band columns.
    Place{kEqMode, Kind::XPButton, QRect(410, 388, 90, 24)},
    Place{kEqReset, Kind::XPButton, QRect(510, 388, 90, 24)},
    Place{kAllBypass, Kind::XPButton, QRect(410, 418, 90, 24)},
    Place{kPolarity, Kind::BitButton, QRect(510, 418, 90, 24)},
    Place{kPolarityOn, Kind::Label, QRect(606, 422, 40, 16)},
    Place{kPolarityOff, Kind::Label, QRect(606, 422, 40, 16)},
    Place{kSourcePicture, Kind::BitButton, QRect(410, 456, 130, 28)},
    Place{kMixerPage, Kind::BitButton, QRect(550, 456, 90, 28)},
    Place{kGeqCaption, Kind::BitButton, QRect(654, 392, 44, 18)},
    // Edge-band types and shelf slopes under the first and the last column.
    Place{kFirstPeak, Kind::BitButton, QRect(703, 530, 40, 20)},
    Place{kFirstLowShelf, Kind::BitButton, QRect(703, 550, 40, 20)},
    Place{kLastPeak, Kind::BitButton, QRect(1153, 530, 40, 20)},
    Place{kLastHighShelf, Kind::BitButton, QRect(1153, 550, 40, 20)},
    Place{kShelfSlopeFirst, Kind::ComboButton, QRect(748, 540, 60, 20)},
    Place{kShelfSlopeBand8, Kind::ComboButton, QRect(990, 540, 60, 20)},
    Place{kShelfSlopeLast, Kind::ComboButton, QRect(1090, 540, 60, 20)},
};

// ---- strips --------------------------------------------------------------------------------
// Strip 0 at x 352, strip i at 353 + i x (width + 3), all at y 0.
constexpr int StripX(int i, int width)
{
    return i == 0 ? 352 : 353 + i * (width + 3);
}

// ---- band columns ------------------------------------------------------------------------------
// Column b at x 699 + 50 b, so the last band's type buttons (1153 for ten
// bands, 1053 for eight) stand in the middle of its column.
inline constexpr int kBandColumnX = 699;
inline constexpr int kBandPitch = 50;
inline constexpr int kBandEditWidth = 43;
inline constexpr int kBandSpinWidth = 6;
inline constexpr int kBandRowLabel = 376;
inline constexpr int kBandRowFreq = 392;
inline constexpr int kBandRowQ = 410;
inline constexpr int kBandRowGain = 428;
inline constexpr int kBandRowBar = 446;
inline constexpr int kBandRowBypass = 508;
inline constexpr int kBandRowHeight = 16;
inline constexpr int kBandRowStep = kBandRowQ - kBandRowFreq;
// Last-band type buttons: x by the band count.
inline constexpr int kLastTypeX10 = 1153;
inline constexpr int kLastTypeX8 = 1053;
inline constexpr int kLastTypePeakY = 530;
inline constexpr int kLastTypeShelfY = 550;

constexpr int BandX(int b)
{
    return kBandColumnX + kBandPitch * b;
}

// ---- car diagram ---------------------------------------------------------------------------------
// Role buttons by role 1..24; their places and delay pairs are the car's
// (pages/CarDiagramPlaces.h).
struct RolePlace {
    int role;
    int id;
};
inline constexpr std::array<RolePlace, 24> kRolePlaces{{
    {1, 4605},  {2, 4604},  {3, 4603},  {4, 4606},  {5, 4607},  {6, 4608},  {7, 4611},  {8, 4610},
    {9, 4609},  {10, 4612}, {11, 4613}, {12, 4614}, {13, 4616}, {14, 4615}, {15, 4619}, {16, 4618},
    {17, 4617}, {18, 4620}, {19, 4601}, {20, 4600}, {21, 4602}, {22, 4621}, {23, 4622}, {24, 4623},
}};

using cardiagram::kDelayEditPlaces;
using cardiagram::kDelayEditSize;
using cardiagram::kDelaySpinWidth;
using cardiagram::DelayLinkPlace;
using cardiagram::kDelayLinkPlaces;
using cardiagram::SpotOf;
// The delay edits draw in the page's template font, Arial 7 (9 pixels),
// whatever the desktop's font: "5.396" fits the edit only in that size.
inline constexpr int kDelayFontPixels = 9;

// Delay panels 1..6 (fixed places, 100 x 22).
inline constexpr QSize kDelayPanelSize{100, 22};
inline constexpr std::array<QPoint, kDelayPanels> kDelayPanelPlaces{{
    {15, 250}, {15, 418}, {147, 225}, {285, 250}, {285, 418}, {147, 550},
}};

} // namespace outputpage
