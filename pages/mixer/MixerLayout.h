#pragma once
// The mixer page's controls: their ids and their places on the page
// (pixels of the 1200 x 572 page area). The master level sits top left and
// the car diagram below it, in the same places as on the output page, so a
// speaker's delay stands where the user knows it; the six input channels and
// the eight outputs stand as fader columns to the right.
#include <QPoint>
#include <QRect>
#include <QSize>

#include "pages/CarDiagramPlaces.h"

#include <array>

namespace mixerpage {

inline constexpr QSize kPageSize{1200, 572};

// ---- ids ---------------------------------------------------------------------------------
inline constexpr int kMasterEdit = 2568, kMasterSpin = 2569, kMasterSlider = 2570, kMasterOn = 2755;
inline constexpr int kInputEdit = 3000, kInputSpin = 3010, kInputSlider = 3020, kChannelButton = 4460;
inline constexpr int kOutputEdit = 3030, kOutputSpin = 3040, kOutputSlider = 3050;
inline constexpr int kOutputOn = 3060, kPolarity = 3070, kMeter = 4800;
inline constexpr int kRolePicture = 2696, kNoRolePicture = 2791;
inline constexpr int kDelayEdit = 6000, kDelaySpin = 6020;
inline constexpr int kRoleButtonFirst = 6040, kRoleButtonLast = 6063;
inline constexpr int kDelayLinkFirst = 6800, kDelayLinkLast = 6811;
inline constexpr int kUnitMs = 2683, kUnitCm = 2684, kUnitInch = 2685;
inline constexpr int kLinkMark = 2771;
inline constexpr int kSpareSpin = 3016;
// Back to the output page (the page's only way out).
inline constexpr int kOutputPage = 5690;

inline constexpr int kInputs = 6;
inline constexpr int kOutputs = 8;
inline constexpr int kDelayPairs = 15;
inline constexpr int kRoleButtons = 24;
using cardiagram::kDelayLinkButtons;
inline constexpr int kFocusOrderSize = 30;

// ---- master block and single controls --------------------------------------------------------
inline constexpr QRect kMasterEditRect{72, 36, 54, 20};
inline constexpr QRect kMasterOnRect{144, 36, 40, 20};
inline constexpr QRect kMasterSliderRect{12, 66, 124, 25};
inline constexpr QRect kLinkMarkRect{146, 68, 40, 20};
inline constexpr QRect kOutputPageRect{1104, 4, 90, 28};
inline constexpr std::array<QRect, 3> kUnitRects{{{10, 478, 44, 20}, {10, 502, 44, 20}, {10, 526, 44, 20}}};

// ---- fader columns -----------------------------------------------------------------------------
inline constexpr int kInputColumnX = 408;
inline constexpr int kOutputColumnX = 756;
inline constexpr int kColumnPitch = 55;
inline constexpr int kColumnWidth = 54;
inline constexpr int kRowTitle = 40;  // channel buttons, role pictures
inline constexpr int kRowField = 66;  // level fields
inline constexpr int kRowFader = 92;  // faders, down to the foot of their panel
inline constexpr int kRowMeter = 500; // outputs: meter, switch and polarity under the fader
inline constexpr int kRowSwitch = 518;
inline constexpr int kRowPolarity = 542;
inline constexpr int kRowNoRole = 280;
inline constexpr QSize kTitleSize{54, 22};
inline constexpr QSize kFieldSize{50, 20};
inline constexpr QSize kInputFaderSize{55, 468};
inline constexpr QSize kOutputFaderSize{52, 400};
// Twelve segments of width / 13 pixels, one pixel apart, fill 47 pixels.
inline constexpr QSize kMeterSize{47, 12};
inline constexpr QSize kSwitchSize{40, 20};

constexpr int InputX(int c)
{
    return kInputColumnX + kColumnPitch * c;
}

constexpr int OutputX(int o)
{
    return kOutputColumnX + kColumnPitch * o;
}

// ---- car diagram ---------------------------------------------------------------------------------
// Role r: its button and the first of the three pictures it shares with the
// output page's button of the same role; its place and delay pair are the
// car's (pages/CarDiagramPlaces.h), as on the output page.
struct RolePlace {
    int role;
    int id;
    int firstImage;
};
inline constexpr std::array<RolePlace, kRoleButtons> kRolePlaces{{
    {1, 6040, 7100},  {2, 6041, 7103},  {3, 6042, 7106},  {4, 6043, 7103},  {5, 6044, 7103},  {6, 6045, 7103},
    {7, 6046, 7110},  {8, 6047, 7113},  {9, 6048, 7116},  {10, 6049, 7113}, {11, 6050, 7113}, {12, 6051, 7113},
    {13, 6055, 7100}, {14, 6056, 7106}, {15, 6057, 7106}, {16, 6058, 7110}, {17, 6059, 7116}, {18, 6060, 7116},
    {19, 6052, 7120}, {20, 6053, 7123}, {21, 6054, 7123}, {22, 6061, 7123}, {23, 6062, 582},  {24, 6063, 582},
}};

using cardiagram::kDelayEditPlaces;
using cardiagram::kDelayEditSize;
using cardiagram::kDelaySpinWidth;
using cardiagram::SpotOf;
// The delay fields draw in the page's template font, Arial 8 (11 pixels),
// whatever the desktop's font: "5.396" fits the field only in that size.
inline constexpr int kDelayFontPixels = 11;

// A centre speaker alone: its button and field on the dash between the
// places of the two-speaker arrangement.
inline constexpr QPoint kCentreSingleButton{148, 178};
inline constexpr QPoint kCentreSingleEdit{182, 185};
inline constexpr int kCentreTweeterPair = 6;
inline constexpr int kCentreWooferPair = 7;

using cardiagram::DelayLinkPlace;
using cardiagram::kDelayLinkPlaces;

// Front groups: the link button of each split kind 1..4.
inline constexpr std::array<int, 4> kFrontLeftKindButtons{6801, 6802, 6803, 6800};
inline constexpr std::array<int, 4> kFrontRightKindButtons{6805, 6806, 6807, 6804};
inline constexpr int kCentreLink = 6810, kRearLeftLink = 6808, kRearRightLink = 6809, kSubwooferLink = 6811;

// The index of a delay-link button in kDelayLinkPlaces (0 for an unknown id).
constexpr int DelayLinkIndex(int id)
{
    for (std::size_t i = 0; i < kDelayLinkPlaces.size(); ++i)
        if (kDelayLinkPlaces[i].id == id)
            return static_cast<int>(i);
    return 0;
}

// Keyboard order: master, the six input fields, the fifteen delay fields,
// the eight output fields.
constexpr std::array<int, kFocusOrderSize> FocusOrder()
{
    std::array<int, kFocusOrderSize> order{};
    std::size_t i = 0;
    order[i++] = kMasterEdit;
    for (int c = 0; c < kInputs; ++c)
        order[i++] = kInputEdit + c;
    for (int k = 0; k < kDelayPairs; ++k)
        order[i++] = kDelayEdit + k;
    for (int o = 0; o < kOutputs; ++o)
        order[i++] = kOutputEdit + o;
    return order;
}

} // namespace mixerpage
