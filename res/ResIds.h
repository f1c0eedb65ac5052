#pragma once
// Names of the picture ids that the windows and controls ask the artwork
// registry (res/Artwork.h) for. The numbers are the resource ids the pages
// are specified with; a family of pictures (one per channel, per state, per
// language) is named by its first id and a function that gives the member.
// Bitmap and PNG pictures have separate id spaces; the PNG ids are marked.
#include <array>
#include <string_view>

namespace art::id {

// A picture that exists once per language.
struct ByLanguage {
    int english;
    int chinese;
    constexpr int Get(bool inChinese) const { return inChinese ? chinese : english; }
};

// ---- main view ----------------------------------------------------------------
inline constexpr int kHandCursor = 213;
inline constexpr int kMainBackground = 285;
inline constexpr ByLanguage kTitle{756, 757};
inline constexpr ByLanguage kProductPicture{787, 786};
// The version window's picture, and the hidden picture panel behind the pages.
inline constexpr int kVersionPicture = 275;
inline constexpr ByLanguage kPicturePanel{778, 772};
inline constexpr int kMinimise = 4946;
inline constexpr int kMinimiseHover = 4947;
inline constexpr int kClose = 4948;
inline constexpr int kCloseHover = 4949;
// Level down / up beside a fader (main view, slider panel, low-gain panel).
inline constexpr int kLevelDown = 849;
inline constexpr int kLevelDownHover = 850;
inline constexpr int kLevelUp = 851;
inline constexpr int kLevelUpHover = 852;
// Preset-name plate.
inline constexpr int kPresetPlate = 718;
inline constexpr int kPresetPlateChecked = 716;
// Brand-mode toggle: normal, hover, checked, active.
inline constexpr std::array<int, 4> kBrandModeCn{905, 906, 907, 908};
inline constexpr std::array<int, 4> kBrandModeEn{910, 909, 911, 912};
// Page tabs: normal, hover, checked.
inline constexpr std::array<int, 3> kInputTabEn{4303, 4304, 4305};
inline constexpr std::array<int, 3> kInputTabCn{4313, 4314, 4315};
inline constexpr std::array<int, 3> kMixerTabEn{4306, 4307, 4308};
inline constexpr std::array<int, 3> kMixerTabCn{4316, 4317, 4318};
// Lock button: normal, hover, checked, checked hover.
inline constexpr std::array<int, 4> kLockCn{773, 774, 780, 779};
inline constexpr std::array<int, 4> kLockEn{775, 776, 782, 781};
// Preset and settings menu buttons: normal, hover.
inline constexpr std::array<int, 2> kPresetMenuCn{8701, 8710};
inline constexpr std::array<int, 2> kPresetMenuEn{8720, 8730};
inline constexpr std::array<int, 2> kSettingsMenuCn{8702, 8711};
inline constexpr std::array<int, 2> kSettingsMenuEn{8721, 8731};
// Connect button: normal, hover, connected and not.
inline constexpr std::array<int, 2> kConnectedCn{8741, 8750};
inline constexpr std::array<int, 2> kConnectedEn{8743, 8752};
inline constexpr std::array<int, 2> kNotConnectedCn{8751, 8740};
inline constexpr std::array<int, 2> kNotConnectedEn{8753, 8742};
// Language button: offers the other language.
inline constexpr int kLanguageEnglish = 853;
inline constexpr int kLanguageHover = 854;
inline constexpr int kLanguagePressed = 855;
inline constexpr int kLanguageChinese = 856;

// ---- faders ---------------------------------------------------------------------
inline constexpr int kSourceLevelChannel = 808;
inline constexpr int kSourceLevelThumb = 798;
inline constexpr int kSourceLevelThumbActive = 799;
inline constexpr int kKnob = 358;
inline constexpr int kKnobActive = 282;
inline constexpr int kMasterLevelChannel = 357;
inline constexpr int kStripLevelChannel = 281;
inline constexpr int kMixerInputChannel = 388;
inline constexpr int kMixerOutputChannel = 539;
// Output page EQ gain bars: channels (plain, dark, plain, dark) and thumbs.
inline constexpr std::array<int, 4> kEqBarChannels{610, 614, 615, 616};
inline constexpr int kEqBarThumb = 611;
inline constexpr int kEqBarThumbDisabled = 612;
inline constexpr int kEqBarThumbActive = 613;
// Input page EQ faders: graphic (tall) and parametric, first band and others.
inline constexpr std::array<int, 3> kInputEqGraphicChannels{620, 621, 622};
inline constexpr std::array<int, 3> kInputEqParametricChannels{623, 624, 625};
inline constexpr int kInputEqThumb = 626;
inline constexpr int kInputEqThumbActive = 627;
inline constexpr int kInputEqThumbDisabled = 628;
// Slider panel on the car diagram.
inline constexpr int kSliderPanelBackground = 845;
inline constexpr int kSliderPanelChannel = 846;
inline constexpr int kSliderPanelThumb = 847;
inline constexpr int kSliderPanelThumbActive = 848;
// Step bar of the delay edits: no zone, left, middle, right lit.
inline constexpr std::array<int, 4> kStepBar{800, 801, 802, 803};

// ---- combo buttons and band bypass -------------------------------------------------
inline constexpr int kCombo = 697;
inline constexpr int kComboHover = 698;
inline constexpr int kComboDisabled = 699;
inline constexpr int kSlopeCombo = 2827;
inline constexpr int kSlopeComboHover = 2828;
// "BY": bypassed normal/hover, active normal/hover.
inline constexpr int kBypassOff = 8832;
inline constexpr int kBypassOffHover = 8833;
inline constexpr int kBypassOn = 8830;
inline constexpr int kBypassOnHover = 8831;

// ---- input page ---------------------------------------------------------------------
inline constexpr ByLanguage kInputBackground{383, 389};
inline constexpr ByLanguage kGainCaption{797, 796};
inline constexpr int kSourceMenu = 722;
inline constexpr int kSourceMenuHover = 723;
// Mix-source button, entry 0..6 (the six sources, then OFF).
inline constexpr int kMixSourceCount = 7;
inline constexpr int MixSourceButton(int entry, bool inChinese, bool hover)
{
    return (inChinese ? (hover ? 3110 : 3100) : (hover ? 3130 : 3120)) + entry;
}
// Name plate of input channel 0..5.
inline constexpr int InputNamePlate(int channel, bool inChinese) { return (inChinese ? 459 : 452) + channel; }

// Input channel buttons (also the main view's source buttons), channel 0..5.
inline constexpr int kInputChannelCount = 6;
enum class ButtonState { Normal, Hover, Checked };
inline constexpr int InputChannelButton(int channel, bool inChinese, ButtonState state)
{
    return (inChinese ? 8130 : 8100) + 10 * static_cast<int>(state) + channel;
}
// The dark checked picture while the EQ is disabled.
inline constexpr int InputChannelButtonDark(int channel, bool inChinese) { return (inChinese ? 8200 : 8210) + channel; }

// ---- input selector strip (PNG ids) --------------------------------------------------
inline constexpr int kSelectorPanelPng = 654;
// Sockets: normal, hover, checked; English and Chinese where both exist.
inline constexpr std::array<int, 3> kPhoneSocketEn{688, 689, 690};
inline constexpr std::array<int, 3> kPhoneSocketCn{4454, 4455, 4456};
inline constexpr std::array<int, 3> kDigitalSocketEn{673, 674, 675};
inline constexpr std::array<int, 3> kDigitalSocketCn{4448, 4449, 4450};
inline constexpr std::array<int, 3> kHiLevelSocketEn{676, 677, 678};
inline constexpr std::array<int, 3> kHiLevelSocketCn{4451, 4452, 4453};
inline constexpr std::array<int, 3> kAux1LrSocketEn{655, 656, 657};
inline constexpr std::array<int, 3> kAux1LrSocketCn{4430, 4431, 4432};
inline constexpr std::array<int, 3> kAux1FourSocketEn{667, 668, 669};
inline constexpr std::array<int, 3> kAux1FourSocketCn{4439, 4440, 4441};
inline constexpr std::array<int, 3> kAux1SixSocketEn{670, 671, 672};
inline constexpr std::array<int, 3> kAux1SixSocketCn{4445, 4446, 4447};
inline constexpr std::array<int, 3> kAux2Ch34SocketEn{658, 659, 660};
inline constexpr std::array<int, 3> kAux2Ch34SocketCn{4433, 4434, 4435};
inline constexpr std::array<int, 3> kAux2Ch56SocketEn{700, 701, 702};
inline constexpr std::array<int, 3> kAux2Ch56SocketCn{4442, 4443, 4444};
inline constexpr std::array<int, 3> kAux2Ch78SocketEn{710, 711, 712};
inline constexpr std::array<int, 3> kAux3Ch56SocketEn{661, 662, 663};
inline constexpr std::array<int, 3> kAux3Ch56SocketCn{4436, 4437, 4438};
inline constexpr std::array<int, 3> kAux3Ch78SocketEn{703, 704, 705};

// ---- mixer page -------------------------------------------------------------------------
inline constexpr ByLanguage kMixerBackground{523, 7030};
// Output on/off: off normal, hover, pressed; on normal, hover, pressed; disabled off, on.
inline constexpr std::array<int, 3> kOutputOff{529, 530, 531};
inline constexpr std::array<int, 3> kOutputOn{526, 527, 528};
inline constexpr std::array<int, 2> kOutputOnOffDisabled{4376, 4377};
// Polarity: normal, hover, pressed, inverted normal, hover, pressed, disabled normal, inverted.
inline constexpr std::array<int, 8> kPolarityEn{4370, 4371, 4372, 4373, 4374, 4375, 4378, 4379};
inline constexpr std::array<int, 8> kPolarityCn{4380, 4381, 4382, 4383, 4384, 4385, 4388, 4389};
// Mixer input channel buttons, channel 0..5.
inline constexpr int MixerChannelButton(int channel, ButtonState state)
{
    return 4810 + 10 * static_cast<int>(state) + channel;
}
inline constexpr int kGraphLinkMark = 709;
inline constexpr int kMixerLinkMark = 710;

// ---- output fader strips -------------------------------------------------------------
inline constexpr int kStripBackground = 390;
// Output name button of output 0..7.
inline constexpr int StripNameButton(int output, ButtonState state)
{
    return (state == ButtonState::Normal ? 400 : state == ButtonState::Checked ? 410 : 420) + output;
}
inline constexpr int StripNameButtonDisabled(int output) { return 633 + output; }
inline constexpr int kStripLink = 811;
inline constexpr int kStripLinkHover = 810;
inline constexpr int kStripLinkChecked = 809;

// ---- preset panel ----------------------------------------------------------------------
inline constexpr ByLanguage kPresetPanelBackground{893, 813};
inline constexpr int kModeBox = 814;
inline constexpr int kModeBoxHover = 815;
inline constexpr int kModeBoxChecked = 816;
// Slot button 1..7.
inline constexpr int PresetSlotButton(int slot, ButtonState state) { return 817 + 3 * (slot - 1) + static_cast<int>(state); }
// File buttons: normal, hover, pressed.
inline constexpr std::array<int, 3> kFileCallCn{838, 839, 840};
inline constexpr std::array<int, 3> kFileCallEn{887, 888, 889};
inline constexpr std::array<int, 3> kFileMemoryCn{841, 842, 843};
inline constexpr std::array<int, 3> kFileMemoryEn{890, 891, 892};

} // namespace art::id
