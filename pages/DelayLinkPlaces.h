#pragma once
// The twelve delay-link buttons that the output page and the mixer page
// both lay over the same car picture: id, first picture (three unchecked,
// then three checked) and place.
#include <array>

namespace delaylink {

inline constexpr int kDelayLinkButtons = 12;

struct DelayLinkPlace {
    int id;
    int firstImage;
    int x;
    int y;
};

inline constexpr std::array<DelayLinkPlace, kDelayLinkButtons> kDelayLinkPlaces{{
    {6810, 7330, 236, 176}, {6800, 7340, 10, 167}, {6803, 7410, 10, 167}, {6802, 7390, 10, 167},
    {6801, 7400, 10, 167},  {6804, 7350, 360, 167}, {6807, 7440, 360, 167}, {6806, 7420, 360, 167},
    {6805, 7430, 360, 167}, {6808, 7360, 10, 348},  {6809, 7370, 360, 348}, {6811, 7380, 290, 476},
}};

} // namespace delaylink
