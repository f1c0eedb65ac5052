#pragma once
// The system page's controls: their ids and their places in dialog units
// of the page's Arial 8 template (730 x 271 units). The eight channel groups
// stand in two rows of four; each repeats the first group's places moved by
// its group's offset.
#include <QRect>

#include <array>

namespace systempage {

inline constexpr int kWidthDlu = 730;
inline constexpr int kHeightDlu = 271;
inline constexpr int kChannels = 8;

// ---- ids (c = 0..7 added) --------------------------------------------------------------------
inline constexpr int kLimThresholdEdit = 5620, kLimThresholdSpin = 5650;
inline constexpr int kLimAttackEdit = 5630, kLimAttackSpin = 5660;
inline constexpr int kLimReleaseEdit = 5700, kLimReleaseSpin = 5710;
inline constexpr int kCompThresholdEdit = 9500, kCompThresholdSpin = 9540;
inline constexpr int kCompRatioEdit = 9510, kCompRatioSpin = 9550;
inline constexpr int kCompAttackEdit = 9520, kCompAttackSpin = 9560;
inline constexpr int kCompReleaseEdit = 9530, kCompReleaseSpin = 9570;
inline constexpr int kGraph = 2513;
inline constexpr int kGroup = 5610;
inline constexpr int kGateEdit = 2059, kGateSpin = 2060;
inline constexpr int kSourceList = 2063;
inline constexpr int kSourceLabel = 2061, kGateLabel = 2062;

// ---- the seven values of a channel -----------------------------------------------------------
enum class Value { LimThreshold, LimAttack, LimRelease, CompThreshold, CompRatio, CompAttack, CompRelease };

// One numeric pair of a channel group: its ids, its range, how its edit
// shows the value, and where it stands in CH1's group.
struct PairPlace {
    Value value;
    int editId;
    int spinId;
    int min;
    int max;
    int type;
    const char* suffix;
    double step;
    double offset;
    int x;
    int y;
};
inline constexpr int kEditWidthDlu = 44;
inline constexpr int kEditHeightDlu = 12;
inline constexpr std::array<PairPlace, 7> kPairs{{
    {Value::LimThreshold, kLimThresholdEdit, kLimThresholdSpin, 0, 420, 24, "", 0.1, 30.0, 42, 48},
    {Value::LimAttack, kLimAttackEdit, kLimAttackSpin, 0, 206, 5, "", 0.0, 0.0, 42, 100},
    {Value::LimRelease, kLimReleaseEdit, kLimReleaseSpin, 50, 5000, 6, "ms", 0.0, 0.0, 42, 126},
    {Value::CompThreshold, kCompThresholdEdit, kCompThresholdSpin, 0, 360, 24, "", 0.1, 30.0, 158, 48},
    {Value::CompRatio, kCompRatioEdit, kCompRatioSpin, 1, 191, 40, "", 0.0, 0.0, 158, 74},
    {Value::CompAttack, kCompAttackEdit, kCompAttackSpin, 0, 206, 5, "", 0.0, 0.0, 158, 100},
    {Value::CompRelease, kCompReleaseEdit, kCompReleaseSpin, 50, 5000, 6, "ms", 0.0, 0.0, 158, 126},
}};

// Groups: CH1..CH4 on the upper row, CH5..CH8 below; the fourth column is
// two units wider.
inline constexpr std::array<int, 4> kGroupColumnsX{39, 210, 382, 554};
inline constexpr std::array<int, 2> kGroupRowsY{35, 153};
inline constexpr int kGroupWidthDlu = 166, kGroupWideWidthDlu = 168, kGroupHeightDlu = 108;
inline constexpr QRect kGraphDlu{88, 49, 67, 90};

constexpr int GroupX(int c)
{
    return kGroupColumnsX[static_cast<std::size_t>(c % 4)];
}
constexpr int GroupY(int c)
{
    return kGroupRowsY[static_cast<std::size_t>(c / 4)];
}
// How far channel c's controls stand from CH1's.
constexpr int OffsetX(int c)
{
    return GroupX(c) - GroupX(0);
}
constexpr int OffsetY(int c)
{
    return GroupY(c) - GroupY(0);
}

// Row labels left of the groups (the template's texts, both languages). Our
// bold 15-pixel labels are wider than the template's boxes: they take the
// whole margin left of the groups, and the gate's caption a wider box on
// the same middle.
struct LabelPlace {
    int id;
    const char* text;
    int x;
    int y;
    int width;
    int height;
};
inline constexpr std::array<LabelPlace, 10> kLabels{{
    {5600, "Level", 1, 47, 37, 12},   {9136, "Ratio", 1, 74, 37, 12},   {5601, "At.Time", 1, 100, 37, 12},
    {5602, "Re.Time", 1, 126, 37, 12}, {5603, "Level", 1, 167, 37, 12}, {9137, "Ratio", 1, 191, 37, 12},
    {5604, "At.Time", 1, 217, 37, 12}, {5605, "Re.Time", 1, 244, 37, 12}, {kSourceLabel, "Source", 42, 6, 42, 9},
    {kGateLabel, "NoiseGate", 124, 2, 54, 9},
}};
inline constexpr QRect kSourceListDlu{39, 18, 48, 12};
inline constexpr QRect kGateEditDlu{127, 13, 48, 12};
inline constexpr std::array<const char*, 4> kSourceItems{"Main", "AUX", "High", "Bluetooth"};
inline constexpr int kGateTextLength = 8;

} // namespace systempage
