// Value texts of an output record for the parameter report. Every value is
// an integer number of tenths, so the texts are built from integers: no
// binary rounding and no locale.
#include <array>
#include <string_view>

#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "model/Texts.h"
#include "model/ValueText.h"

namespace {

// The lower-case "On" is used only for the mix-switch bits, and the upper-case "ON" only for the
// input on/off texts.
constexpr std::string_view kOn = "On";
constexpr std::string_view kOff = "OFF";
constexpr std::string_view kOnUpper = "ON";
constexpr std::array<std::string_view, 6> kReleaseTexts{
    "Atk * 2", "Atk * 4", "Atk * 6", "Atk * 8", "Atk * 16", "Atk * 32"};

using value_text::Percent;

} // namespace

// With the off flag set, the text is always the floor "-60.0dB". Otherwise the raw value minus 600
// goes to TenthsText; for example, raw 620 passes 20 tenths (2.0 dB) and raw 0 passes -600.
std::string CKTV_OutData::LevelText() const
{
    // raw x 0.1 - 60 dB
    return (m_levelOff != 0 ? std::string("-60.0") : TenthsText(m_level - 600)) + "dB";
}

std::string CKTV_OutData::PolarityText() const
{
    return value_text::Polarity(m_polarity);
}

std::string CKTV_OutData::EnabledText() const
{
    return value_text::Switch(m_enabled);
}

std::string CKTV_OutData::DelayText() const
{
    return value_text::DelayMs(m_delay);
}

// For example, raw 250 passes -50 tenths (-5.0 dBu).
std::string CKTV_OutData::LimThresholdText() const
{
    // raw x 0.1 - 30 dBu
    return TenthsText(m_limThreshold - 300) + "dBu";
}

std::string CKTV_OutData::LimAttackText() const
{
    // 0.3 .. 0.9 ms in tenths, then whole milliseconds from 1 ms.
    if (m_limAttack > 6)
        return DecimalText(m_limAttack - 6) + "ms";
    return TenthsText(m_limAttack + 3) + "ms";
}

std::string CKTV_OutData::LimReleaseText() const
{
    // An index outside the six texts yields an empty string instead of reading past the array.
    if (m_limRelease < 0 || m_limRelease >= static_cast<int>(kReleaseTexts.size()))
        return {};
    return std::string(kReleaseTexts[static_cast<std::size_t>(m_limRelease)]);
}

std::string CKTV_OutData::MixSwitchBitText(int bit) const
{
    // Only bits 0..4 are reported; any other bit number gives an empty string.
    if (bit < 0 || bit > 4)
        return {};
    return std::string(((m_mixSwitch >> bit) & 1) != 0 ? kOn : kOff);
}

std::string CKTV_OutData::InLeftText() const
{
    // The off flag forces "0%" whatever level is stored.
    return m_inLeftOff != 0 ? "0%" : Percent(m_inLeft);
}

std::string CKTV_OutData::InRightText() const
{
    return m_inRightOff != 0 ? "0%" : Percent(m_inRight);
}

std::string CKTV_OutData::InExtra3Text() const
{
    return m_inExtra3Off != 0 ? "0%" : Percent(m_inExtra3);
}

std::string CKTV_OutData::InExtra1Text() const
{
    return Percent(m_inExtra1);
}

std::string CKTV_OutData::InExtra2Text() const
{
    return Percent(m_inExtra2);
}

std::string CKTV_OutData::InBalanceText() const
{
    // Shows the balance and its complement; for example, raw 30 gives Percent(30), then ":", then
    // Percent(70).
    return Percent(m_inBalance) + ":" + Percent(100 - m_inBalance);
}

std::string CKTV_OutData::InLeftOnText() const
{
    // Tests the level itself, not m_inLeftOff, so a muted input with a nonzero level still reads
    // ON.
    return std::string(m_inLeft != 0 ? kOnUpper : kOff);
}

std::string CKTV_OutData::InRightOnText() const
{
    return std::string(m_inRight != 0 ? kOnUpper : kOff);
}
