#pragma once
// The pictures of the input page's buttons, per language: one table, read
// by the page's language routine and by the refreshes that change a
// button's state pictures.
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

// Channel buttons 3960 + ch: normal, hover and pressed base ids (+ ch), the
// checked picture while the EQ is enabled, and the dark one while it is
// disabled.
struct ChannelPictures {
    unsigned normal;
    unsigned hover;
    unsigned pressed;
    unsigned dark;
};
inline constexpr ChannelPictures kChannelChinese{8130, 8140, 8150, 8200};
inline constexpr ChannelPictures kChannelEnglish{8100, 8110, 8120, 8210};

// Title plate of the current channel: 452 + ch English, 459 + ch Chinese.
inline constexpr unsigned kTitleEnglish = 452;
inline constexpr unsigned kTitleChinese = 459;

// Mix-source button: normal and hover/pressed base ids (+ source).
inline constexpr unsigned kMixSourceChinese = 3100;
inline constexpr unsigned kMixSourceChineseHover = 3110;
inline constexpr unsigned kMixSourceEnglish = 3120;
inline constexpr unsigned kMixSourceEnglishHover = 3130;
// The button's look until the first source is shown.
inline constexpr unsigned kMixSourceStart = 722;
inline constexpr unsigned kMixSourceStartHover = 723;

// Gain caption beside the faders: unchecked English "dB", checked Chinese.
inline constexpr unsigned kGainLabelEnglish = 797;
inline constexpr unsigned kGainLabelChinese = 796;

// Band controls.
inline constexpr unsigned kFaderStartChannel = 610;
inline constexpr unsigned kThumb = 626;
inline constexpr unsigned kThumbActive = 627;
inline constexpr unsigned kThumbDisabled = 628;
// "BY": set 1 dark (bypassed), set 2 green (active).
inline constexpr std::array<unsigned, 6> kBypassPictures{8832, 8833, 8833, 8830, 8831, 8831};

} // namespace inpage
