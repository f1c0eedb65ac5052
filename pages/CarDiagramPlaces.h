#pragma once
// The car diagram's places, which the output page and the mixer page share:
// both lay their speaker buttons, delay fields and delay-link buttons over
// the same car (drawn in their backgrounds, res/CarDiagram.h), each at the
// seat, door, dash or trunk of its speaker, so a speaker's delay stands
// where the user knows it on either page. The car's body fills x 56..340,
// y 134..566, front up: dash and front doors down to y 338, rear doors down
// to y 444, the trunk below.
#include <QPoint>
#include <QSize>

#include <array>

namespace cardiagram {

// Role r (1..24): the delay pair that shows its delay and its button's
// top-left corner. Tweeters sit high on the doors (24 pixels), midranges
// and full-range speakers in the doors (28), woofers low in the doors (32);
// the centre speakers on the dash, the subwoofers in the trunk.
struct RoleSpot {
    int role;
    int pair;
    QPoint corner;
};
inline constexpr std::array<RoleSpot, 24> kRoleSpots{{
    {1, 0, {48, 200}},   {2, 1, {42, 274}},   {3, 2, {40, 304}},   {4, 1, {42, 274}},   {5, 1, {42, 274}},
    {6, 1, {42, 274}},   {7, 3, {324, 200}},  {8, 4, {326, 274}},  {9, 5, {324, 304}},  {10, 4, {326, 274}},
    {11, 4, {326, 274}}, {12, 4, {326, 274}}, {13, 8, {48, 344}},  {14, 9, {40, 372}},  {15, 9, {40, 372}},
    {16, 10, {324, 344}}, {17, 11, {324, 372}}, {18, 11, {324, 372}}, {19, 6, {150, 164}}, {20, 7, {146, 192}},
    {21, 7, {146, 192}}, {22, 12, {120, 470}}, {23, 13, {240, 470}}, {24, 14, {180, 470}},
}};

constexpr const RoleSpot& SpotOf(int role)
{
    return kRoleSpots[static_cast<std::size_t>(role - 1)];
}

// Delay pair k: the field's place (its spin stands at the field's right end).
// Each field has room to grow to the right before it meets another control.
inline constexpr QSize kDelayEditSize{44, 18};
inline constexpr int kDelaySpinWidth = 8;
inline constexpr std::array<QPoint, 15> kDelayEditPlaces{{
    {74, 203}, {76, 279}, {78, 311},    // front left: tweeter, mid, woofer
    {264, 203}, {262, 279}, {260, 311}, // front right
    {176, 167}, {180, 199},             // centre: tweeter, woofer
    {74, 347}, {78, 379},               // rear left
    {264, 347}, {260, 379},             // rear right
    {114, 504}, {234, 504}, {174, 504}, // L-, R-, mono subwoofer
}};

// The twelve delay-link buttons: id, first picture (three unchecked, then
// three checked) and place, beside the doors of their group.
inline constexpr int kDelayLinkButtons = 12;

struct DelayLinkPlace {
    int id;
    int firstImage;
    int x;
    int y;
};

inline constexpr std::array<DelayLinkPlace, kDelayLinkButtons> kDelayLinkPlaces{{
    {6810, 7330, 252, 225}, {6800, 7340, 10, 224}, {6803, 7410, 10, 224}, {6802, 7390, 10, 224},
    {6801, 7400, 10, 224},  {6804, 7350, 364, 224}, {6807, 7440, 364, 224}, {6806, 7420, 364, 224},
    {6805, 7430, 364, 224}, {6808, 7360, 10, 348},  {6809, 7370, 364, 348}, {6811, 7380, 290, 476},
}};

} // namespace cardiagram
