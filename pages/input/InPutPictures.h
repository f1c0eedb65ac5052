#pragma once
// The pictures of the input page's buttons, per language: one table, read
// by the page's language routine. The other pictures of the page are those
// res/ResIds.h names.
#include "pages/input/InPutLayout.h"
#include "res/ResIds.h"

#include <array>

namespace inpage {

// Normal, hover, pressed; checked normal, hover, pressed; disabled
// unchecked, disabled checked.
using ButtonPictures = std::array<unsigned, 8>;

struct LanguagePictures {
    int id;
    ButtonPictures chinese;
    ButtonPictures english;
};

inline constexpr std::array<LanguagePictures, 8> kLanguagePictures{{
    {3951, {7004, 7003, 7003, 7004, 7003, 7003, 7012, 7013}, {359, 360, 360, 359, 360, 360, 7022, 7023}},
    {3950, {7000, 7005, 7005, 7002, 7001, 7001, 7010, 7011}, {8820, 8821, 8821, 8822, 8823, 8823, 7020, 7021}},
    {3940, {744, 747, 747, 746, 745, 745, 753, 755}, {740, 743, 743, 742, 741, 741, 749, 751}},
    {3956, {4420, 4421, 4422, 4422, 4422, 4422, 0, 0}, {679, 680, 681, 681, 681, 681, 0, 0}},
    {3957, {4423, 4424, 4425, 4425, 4425, 4425, 0, 0}, {682, 683, 684, 684, 684, 684, 0, 0}},
    {3958, {4426, 4427, 4428, 4428, 4428, 4428, 0, 0}, {685, 686, 687, 687, 687, 687, 0, 0}},
    {3980, {3140, 3141, 3142, 3142, 3142, 3142, 0, 0}, {3150, 3151, 3152, 3152, 3152, 3152, 0, 0}},
    {3981, {3143, 3144, 3145, 3145, 3145, 3145, 0, 0}, {3153, 3154, 3155, 3155, 3155, 3155, 0, 0}},
}};

// The controls' picture setters take unsigned ids; res/ResIds.h names them as int.
constexpr unsigned Picture(int id) { return static_cast<unsigned>(id); }

// A band's fader channel from a set of {others, first band, last band}.
constexpr int FaderPicture(const std::array<int, 3>& set, int band)
{
    if (band == 0)
        return set[1];
    return band == kLastShownBand ? set[2] : set[0];
}

} // namespace inpage
