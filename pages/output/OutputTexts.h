#pragma once
// Texts of the output page in both languages.
#include <QColor>

#include <array>

namespace outputpage {

struct BilingualName {
    const char* english;
    const char* chinese;
};

// Crossover families by code: 0 Linkwitz-Riley, 1 Bessel, 2 Butterworth.
inline constexpr std::array<BilingualName, 3> kFamilyNames{{
    {"Link_Ril", "宁克"},
    {"Bessel", "贝塞尔"},
    {"Butter_W", "巴特沃斯"},
}};
// Crossover slopes by code; outputs 4 and 5 offer all four, the others two.
inline constexpr std::array<const char*, 4> kSlopeTexts{"6dB/Oct", "12dB/Oct", "18dB/Oct", "24dB/Oct"};
inline constexpr int kSlopesOfFourBandPair = 4;
inline constexpr int kSlopesOfOthers = 2;
// Shelf slopes by code.
inline constexpr std::array<const char*, 2> kShelfSlopeTexts{"6dB", "12dB"};

// Questions of the EQ switches.
inline constexpr BilingualName kAskBypassAllEq{"Whether ByPass All EQ?", "是否直通所有均衡?"};
inline constexpr BilingualName kAskRestoreAllEq{"Whether Restore All EQ?", "是否恢复所有均衡?"};
inline constexpr BilingualName kAskPeqToGeq{"Whether the PEQ Mode convert to GEQ Mode?",
    "是否把参量均衡模式转换为图示均衡模式?"};
inline constexpr BilingualName kAskGeqToPeq{"Whether the GEQ Mode convert to PEQ Mode?",
    "是否把图示均衡模式转换为参量均衡模式?"};
inline constexpr BilingualName kAskResetAllEq{"Whether the reset All EQ?", "是否重置所有均衡?"};

// The polarity marks beside the page's polarity button.
inline constexpr const char* kPolarityInvertedMark = "180°";
inline constexpr const char* kPolarityNormalMark = "0°";
inline const QColor kPolarityMarkRed{255, 0, 0};

// The picture of the link marks shown while the current output is linked.
inline constexpr int kLinkMarkPicture = 709;

} // namespace outputpage
