#pragma once
// The tuning view's form: every control with its id, kind and place on the
// background (pixels; the form is 832 x 415 dialog units of the system font).
// The places are ours: they sit the controls in the bands of background 285.
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>

namespace viewform {

inline constexpr QSize kFormSize = QSize(1248, 674); // 832 x 415 dialog units at 6 x 13
inline constexpr int kBackgroundId = 285;
inline constexpr int kTitleCn = 757;
inline constexpr int kTitleEn = 756;

// Control ids of the form.
enum Id : int {
    kPresetNameEdit = 1002,
    kConnect = 1413,
    kProgress = 1414,
    kPageTab = 1368,
    kChannel1 = 2066, kChannel2 = 2067, kChannel3 = 2068, kChannel4 = 2069,
    kBrandMode = 2561,
    kInputPage = 2562,
    kMixerPage = 2563,
    kPresetName = 2770,
    kMinimise = 2772,
    kExit = 2773,
    kLinkLabel = 2776,
    kSource3 = 2818,
    kSource1 = 2826,
    kSource2 = 2827,
    kTitle = 2828,
    kLock = 2829,
    kProductPicture = 2835,
    kLevelEdit = 2836,
    kLevelSlider = 2837,
    kLevelSpin = 2838,
    kLanguage = 2847,
    kLevelDown = 2850,
    kLevelUp = 2851,
    kPresetMenu = 8801,
    kSettingsMenu = 8802,
    kSystem = 8803,
    kReport = 8804,
};

enum class Kind : std::uint8_t { BitButton, XPButton, LinkLabel, Edit, NumEdit, NumSpin, Slider, Progress, Tab, Picture };

struct Place {
    int id;
    Kind kind;
    QRect rect;
    bool hidden;
};

// In creation (and tab) order.
inline constexpr std::array kPlaces = {
    Place{kTitle, Kind::Picture, QRect(14, 6, 330, 40), false},
    Place{kProductPicture, Kind::BitButton, QRect(356, 11, 140, 30), false},
    Place{kPresetName, Kind::BitButton, QRect(510, 12, 260, 26), false},
    Place{kPresetNameEdit, Kind::Edit, QRect(780, 14, 130, 22), false},
    Place{kLinkLabel, Kind::LinkLabel, QRect(922, 14, 180, 22), false},
    Place{kMinimise, Kind::BitButton, QRect(1140, 8, 26, 22), false},
    Place{kExit, Kind::BitButton, QRect(1170, 8, 26, 22), false},

    Place{kConnect, Kind::XPButton, QRect(14, 58, 120, 28), false},
    Place{kSettingsMenu, Kind::XPButton, QRect(144, 58, 96, 28), false},
    Place{kPresetMenu, Kind::XPButton, QRect(250, 58, 96, 28), true},
    Place{kSystem, Kind::XPButton, QRect(250, 58, 96, 28), true},
    Place{kReport, Kind::XPButton, QRect(250, 58, 96, 28), true},
    Place{kLock, Kind::BitButton, QRect(250, 58, 100, 28), true},
    Place{kBrandMode, Kind::BitButton, QRect(250, 58, 130, 28), false},
    Place{kSource1, Kind::BitButton, QRect(392, 56, 110, 32), false},
    Place{kSource2, Kind::BitButton, QRect(508, 56, 110, 32), false},
    Place{kSource3, Kind::BitButton, QRect(624, 56, 110, 32), false},
    Place{kLevelDown, Kind::BitButton, QRect(746, 63, 18, 18), false},
    Place{kLevelSlider, Kind::Slider, QRect(768, 62, 124, 20), false},
    Place{kLevelUp, Kind::BitButton, QRect(896, 63, 18, 18), false},
    Place{kLevelEdit, Kind::NumEdit, QRect(920, 61, 40, 22), false},
    Place{kLevelSpin, Kind::NumSpin, QRect(960, 61, 16, 22), false},
    Place{kProgress, Kind::Progress, QRect(988, 65, 100, 14), false},
    Place{kLanguage, Kind::BitButton, QRect(1104, 59, 84, 26), false},
    Place{kInputPage, Kind::BitButton, QRect(392, 56, 120, 32), true},
    Place{kMixerPage, Kind::BitButton, QRect(514, 56, 120, 32), true},
    // The extension-table row buttons have no pictures, and a picture button
    // without one draws nothing: shown, they would be invisible spots whose
    // click writes the program's extension table (never read from the
    // device, so zeros) over the device's. Hidden, with their handlers wired.
    Place{kChannel1, Kind::XPButton, QRect(746, 30, 40, 20), true},
    Place{kChannel2, Kind::XPButton, QRect(790, 30, 40, 20), true},
    Place{kChannel3, Kind::XPButton, QRect(834, 30, 40, 20), true},
    Place{kChannel4, Kind::XPButton, QRect(878, 30, 40, 20), true},

    Place{kPageTab, Kind::Tab, QRect(2, 96, 1200, 572), false},
};


} // namespace viewform
