/*
 * Holds one output's parameters and keeps them in step with the device and with linked outputs.
 * Every marking setter runs through EditGroup, which holds g_csData while it stores the value, may
 * copy the group to each other output with the same g_linkGroup value, and then sets the group's
 * mark to g_bDeviceOnline. Edits made offline therefore change values but queue nothing. Role
 * setters rewrite the chain's high-pass and low-pass through their stamping setters, so the
 * crossover goes out by the filters' stamps rather than by a mark. The curve methods lay the
 * chain's computed responses onto the plot.
 */
#include "model/KTV_OutData.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "model/CrossoverSlot.h"
#include "model/DataDefine.h"
#include "model/FilterCodes.h"
#include "model/FilterGraph.h"
#include "model/SpeakerRoles.h"
#include "model/Tables.h"

namespace {

// The crossover a speaker role starts with. Every role uses slope code 1.
struct RoleCrossover {
    int highPassHz;
    int lowPassHz;
    int family;
    // Only the tweeter entry ends with DRAG_MODE_TWEETER; every other role restores the low-pass
    // drag mode.
    int highPassDragMode;
};

constexpr int kRoleSlope = 1;
constexpr RoleCrossover kTweeter{2200, 20000, FAMILY_BESSEL, DRAG_MODE_TWEETER};
constexpr RoleCrossover kMidrange{600, 1500, FAMILY_BESSEL, DRAG_MODE_LOW_PASS};
constexpr RoleCrossover kWoofer{20, 500, FAMILY_BESSEL, DRAG_MODE_LOW_PASS};
constexpr RoleCrossover kMidTweeter{600, 20000, FAMILY_BESSEL, DRAG_MODE_LOW_PASS};
constexpr RoleCrossover kMidWoofer{20, 1600, FAMILY_BESSEL, DRAG_MODE_LOW_PASS};
constexpr RoleCrossover kSubwoofer{20, 500, FAMILY_LINKWITZ_RILEY, DRAG_MODE_LOW_PASS};
constexpr RoleCrossover kFullRange{20, 20000, FAMILY_LINKWITZ_RILEY, DRAG_MODE_LOW_PASS};

// Indexed by role code 0..24.
constexpr std::array<RoleCrossover, kRoleCount> kRoleCrossovers{
    kFullRange,                                                   // none
    kTweeter, kMidrange, kWoofer, kMidTweeter, kMidWoofer, kFullRange, // front left
    kTweeter, kMidrange, kWoofer, kMidTweeter, kMidWoofer, kFullRange, // front right
    kTweeter, kWoofer, kFullRange,                                // rear left
    kTweeter, kWoofer, kFullRange,                                // rear right
    kTweeter, kWoofer, kFullRange,                                // centre
    kSubwoofer, kSubwoofer, kSubwoofer,                           // subwoofers
};

} // namespace

CKTV_OutData::CKTV_OutData()
{
    // The builder appends one band more than it is given, so the chain holds kOutputBandCount EQ
    // bands followed by the crossover pair, both starting at their off frequencies.
    BuildEq(kOutputBandCount - 1, SLOT_XOVER, DRAG_MODE_LOW_PASS, kHighPassOffHz, kLowPassOffHz);
}

// ---------------------------------------------------------------------------
// Link-group copies

template <class Apply>
void CKTV_OutData::ForEachLinkedLocked(Apply apply)
{
    // An index outside 0..kOutputCount-1 has no g_linkGroup entry, so nothing is copied.
    if (m_index >= kOutputCount)
        return;
    // The partners are every other output that shares this output's group value. After
    // InitLinkTable each output is in a group of its own, so the loop copies to no one.
    const int group = g_linkGroup[m_index].load();
    for (std::size_t j = 0; j < kOutputCount; ++j) {
        if (j == m_index)
            continue;
        CKTV_OutData* target = g_outputRecords[j];
        // Entries of g_outputRecords may be null. The check against this also skips this record if
        // it is registered at a second index.
        if (target == nullptr || target == this || g_linkGroup[j].load() != group)
            continue;
        apply(*target);
    }
}

// Level and EQ mode only: each output keeps its own switch, polarity, delay
// and role. Copies do not chain.
void CKTV_OutData::CopyMainToLinkedLocked()
{
    ForEachLinkedLocked([this](CKTV_OutData& t) {
        t.m_level = m_level;
        // As in SetLevel, a copied level of 0 sets the partner's off flag and any other level
        // clears it.
        t.m_levelOff = m_level == 0 ? 1 : 0;
        // The mode is pushed into the partner's bands only when it actually differs.
        if (t.m_eqMode != m_eqMode) {
            t.m_eqMode = m_eqMode;
            t.PushEqModeLocked();
        }
        // A partner's mark follows the online flag, the same way EditGroup sets the source's own
        // mark.
        t.m_mainChanged = g_bDeviceOnline.load();
    });
}

void CKTV_OutData::CopyCompToLinkedLocked()
{
    // The block is packed once before the loop, so every partner decodes the same bytes, including
    // the spare byte.
    const CompBlock block = GetCompBlock();
    ForEachLinkedLocked([&block](CKTV_OutData& t) {
        t.SetCompBlockLocked(block);
        t.m_compChanged = g_bDeviceOnline.load();
    });
}

void CKTV_OutData::CopyLimToLinkedLocked()
{
    ForEachLinkedLocked([this](CKTV_OutData& t) {
        t.m_limThreshold = m_limThreshold;
        t.m_limAttack = m_limAttack;
        t.m_limRelease = m_limRelease;
        t.m_limChanged = g_bDeviceOnline.load();
    });
}

// Left, right and extra 3 only; off flags, extra 1 and 2, balance and the
// switch bits stay with each output.
void CKTV_OutData::CopyMixToLinkedLocked()
{
    ForEachLinkedLocked([this](CKTV_OutData& t) {
        t.m_inLeft = m_inLeft;
        t.m_inRight = m_inRight;
        t.m_inExtra3 = m_inExtra3;
        t.m_mixChanged = g_bDeviceOnline.load();
    });
}

// ---------------------------------------------------------------------------
// The shape of every marking setter

template <class Store>
void CKTV_OutData::EditGroup(std::atomic<int>& mark, LinkCopy copyToLinked, Store store)
{
    // The lock spans the store, the copies and the mark, so the link worker never packs half of an
    // edit or its copies.
    DataLockGuard lock(g_csData);
    store();
    if (copyToLinked != nullptr)
        (this->*copyToLinked)();
    // The mark is 1 only while the device is online.
    mark = g_bDeviceOnline.load();
}

template <class T, class V>
void CKTV_OutData::SetGroupValue(T& member, V value, std::atomic<int>& mark, LinkCopy copyToLinked)
{
    EditGroup(mark, copyToLinked, [&] { member = value; });
}

template <class T, class V>
void CKTV_OutData::SetGroupValueIfChanged(T& member, V value, std::atomic<int>& mark, LinkCopy copyToLinked)
{
    // g_csData stays held across the nested EditGroup, which locks it again, so the lock must
    // allow re-entry by the same thread.
    DataLockGuard lock(g_csData);
    // An unchanged value returns before any copy or mark, so repeating a value queues no write.
    if (member == value)
        return;
    SetGroupValue(member, value, mark, copyToLinked);
}

// ---------------------------------------------------------------------------
// Main group

void CKTV_OutData::PushEqModeLocked()
{
    // Only the EQ bands 0..kOutputBandCount-1 take the mode as their graph flag; the crossover
    // pair after them is not touched.
    for (int k = 0; k < kOutputBandCount; ++k) {
        if (CFilter* band = m_eq.GetAt(k))
            band->SetGraphFlag(m_eqMode);
    }
}

void CKTV_OutData::SetLevel(std::int16_t raw)
{
    // Level 0 sets the off flag, any other level clears it, and partners get the level too.
    EditGroup(m_mainChanged, &CKTV_OutData::CopyMainToLinkedLocked, [&] {
        m_level = raw;
        m_levelOff = raw == 0 ? 1 : 0;
    });
}

void CKTV_OutData::SetLevelOff(int off)
{
    // Sets the off flag alone: the level is kept and nothing is copied to partners. Delay and
    // enabled below are also kept per output.
    SetGroupValue(m_levelOff, off, m_mainChanged);
}

void CKTV_OutData::SetDelay(std::int16_t raw)
{
    SetGroupValue(m_delay, raw, m_mainChanged);
}

void CKTV_OutData::SetEnabled(std::uint8_t on)
{
    SetGroupValue(m_enabled, on, m_mainChanged);
}

void CKTV_OutData::SetPolarity(std::uint8_t polarity)
{
    // The partners get this output's level and EQ mode again (and a main
    // write), never its polarity.
    SetGroupValue(m_polarity, polarity, m_mainChanged, &CKTV_OutData::CopyMainToLinkedLocked);
}

void CKTV_OutData::SetEqMode(std::uint8_t mode)
{
    // The new mode reaches this output's bands first, then the bands of each partner whose mode
    // differs.
    EditGroup(m_mainChanged, &CKTV_OutData::CopyMainToLinkedLocked, [&] {
        m_eqMode = mode;
        PushEqModeLocked();
    });
}

// ---------------------------------------------------------------------------
// Compressor and limiter

CompBlock CKTV_OutData::GetCompBlock() const
{
    CompBlock block{};
    // The five fields go to fixed offsets, and SetCompBlockLocked reads the same offsets back, so
    // a round trip keeps every field.
    bytes::PutS16(block, COMP_THRESHOLD, m_compThreshold);
    bytes::PutS16(block, COMP_ATTACK, m_compAttack);
    bytes::PutS16(block, COMP_RELEASE, m_compRelease);
    bytes::PutU8(block, COMP_RATIO, m_compRatio);
    bytes::PutU8(block, COMP_SPARE, m_compSpare);
    return block;
}

void CKTV_OutData::SetCompBlockLocked(const CompBlock& block)
{
    m_compThreshold = bytes::GetS16(block, COMP_THRESHOLD);
    m_compAttack = bytes::GetS16(block, COMP_ATTACK);
    m_compRelease = bytes::GetS16(block, COMP_RELEASE);
    m_compRatio = bytes::GetU8(block, COMP_RATIO);
    m_compSpare = bytes::GetU8(block, COMP_SPARE);
}

// A whole-block load stores values without a mark or a copy to partners; SetLimBlock does the
// same.
void CKTV_OutData::SetCompBlock(const CompBlock& block)
{
    DataLockGuard lock(g_csData);
    SetCompBlockLocked(block);
}

LimBlock CKTV_OutData::GetLimBlock() const
{
    return LimBlock{m_limThreshold, m_limAttack, m_limRelease};
}

void CKTV_OutData::SetLimBlock(const LimBlock& block)
{
    DataLockGuard lock(g_csData);
    m_limThreshold = block.threshold;
    m_limAttack = block.attack;
    m_limRelease = block.release;
}

void CKTV_OutData::SetCompThreshold(std::int16_t raw)
{
    // Only the threshold skips an unchanged value. Attack, release and ratio mark and copy even
    // when the value is equal.
    SetGroupValueIfChanged(m_compThreshold, raw, m_compChanged, &CKTV_OutData::CopyCompToLinkedLocked);
}

void CKTV_OutData::SetCompAttack(std::int16_t raw)
{
    SetGroupValue(m_compAttack, raw, m_compChanged, &CKTV_OutData::CopyCompToLinkedLocked);
}

void CKTV_OutData::SetCompRelease(std::int16_t raw)
{
    SetGroupValue(m_compRelease, raw, m_compChanged, &CKTV_OutData::CopyCompToLinkedLocked);
}

void CKTV_OutData::SetCompRatio(std::uint8_t ratio)
{
    SetGroupValue(m_compRatio, ratio, m_compChanged, &CKTV_OutData::CopyCompToLinkedLocked);
}

void CKTV_OutData::SetLimThreshold(std::int16_t raw)
{
    // All three limiter setters skip an unchanged value.
    SetGroupValueIfChanged(m_limThreshold, raw, m_limChanged, &CKTV_OutData::CopyLimToLinkedLocked);
}

void CKTV_OutData::SetLimAttack(std::int16_t raw)
{
    SetGroupValueIfChanged(m_limAttack, raw, m_limChanged, &CKTV_OutData::CopyLimToLinkedLocked);
}

void CKTV_OutData::SetLimRelease(std::int16_t raw)
{
    SetGroupValueIfChanged(m_limRelease, raw, m_limChanged, &CKTV_OutData::CopyLimToLinkedLocked);
}

// ---------------------------------------------------------------------------
// Input-mix group

void CKTV_OutData::SetInLeft(std::uint8_t v)
{
    SetGroupValue(m_inLeft, v, m_mixChanged, &CKTV_OutData::CopyMixToLinkedLocked);
}

void CKTV_OutData::SetInRight(std::uint8_t v)
{
    SetGroupValue(m_inRight, v, m_mixChanged, &CKTV_OutData::CopyMixToLinkedLocked);
}

void CKTV_OutData::SetInExtra3(std::uint8_t v)
{
    SetGroupValue(m_inExtra3, v, m_mixChanged, &CKTV_OutData::CopyMixToLinkedLocked);
}

void CKTV_OutData::SetInExtra1(std::uint8_t v)
{
    // The off flag of extra 1 follows from a zero value. Partners receive only the three inputs
    // that CopyMixToLinkedLocked copies, plus a mix mark.
    EditGroup(m_mixChanged, &CKTV_OutData::CopyMixToLinkedLocked, [&] {
        m_inExtra1 = v;
        m_inExtra1Off = v == 0 ? 1 : 0;
    });
}

void CKTV_OutData::SetInExtra2(std::uint8_t v)
{
    EditGroup(m_mixChanged, &CKTV_OutData::CopyMixToLinkedLocked, [&] {
        m_inExtra2 = v;
        m_inExtra2Off = v == 0 ? 1 : 0;
    });
}

void CKTV_OutData::SetInBalance(std::uint8_t v)
{
    // Balance and the switch bits are marked but never copied to partners.
    SetGroupValue(m_inBalance, v, m_mixChanged);
}

void CKTV_OutData::SetMixSwitch(std::uint8_t v)
{
    SetGroupValue(m_mixSwitch, v, m_mixChanged);
}

void CKTV_OutData::SetInLeftOff(int off)
{
    // Switching the input off sets its level to 0, switching it on sets it to 1, and nothing is
    // copied to partners.
    EditGroup(m_mixChanged, nullptr, [&] {
        m_inLeftOff = off;
        m_inLeft = off == 0 ? 1 : 0;
    });
}

void CKTV_OutData::SetInRightOff(int off)
{
    EditGroup(m_mixChanged, nullptr, [&] {
        m_inRightOff = off;
        m_inRight = off == 0 ? 1 : 0;
    });
}

void CKTV_OutData::SetInExtra1Off(int off)
{
    // Only the flag changes; the input's level stays as it was.
    SetGroupValue(m_inExtra1Off, off, m_mixChanged);
}

void CKTV_OutData::SetInExtra2Off(int off)
{
    SetGroupValue(m_inExtra2Off, off, m_mixChanged);
}

void CKTV_OutData::SetInExtra3Off(int off)
{
    SetGroupValue(m_inExtra3Off, off, m_mixChanged);
}

void CKTV_OutData::SetMixBytes(std::span<const std::uint8_t, 4> b)
{
    DataLockGuard lock(g_csData);
    // The four bytes are, in order, left, right, extra 3 and extra 2. Each off flag is set when
    // its value is zero. Extra 1, balance and every mark are left as they were.
    m_inLeft = b[0];
    m_inRight = b[1];
    m_inExtra3 = b[2];
    m_inExtra2 = b[3];
    m_inLeftOff = m_inLeft == 0 ? 1 : 0;
    m_inRightOff = m_inRight == 0 ? 1 : 0;
    m_inExtra3Off = m_inExtra3 == 0 ? 1 : 0;
    m_inExtra2Off = m_inExtra2 == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Name and role

std::string CKTV_OutData::GetName() const
{
    DataLockGuard lock(g_csData); // the whole-block send reads it on the link worker
    return m_name;
}

void CKTV_OutData::SetName(std::string_view name)
{
    // Marks the name group only; names never travel to partners.
    SetGroupValue(m_name, name, m_nameChanged);
}

// Each value goes through the filter's stamping setter, so online both
// crossover filters are stamped and the change scan writes SLOT_XOVER.
void CKTV_OutData::ApplyRoleCrossoverLocked(std::uint8_t role)
{
    CFilter& hp = GetHighPass();
    CFilter& lp = GetLowPass();
    // The drag mode is reset before the role check, so an unknown role still ends with the
    // low-pass drag mode. Example: role 3, a front-left woofer, gives a 20 Hz high-pass and a 500
    // Hz low-pass, both Bessel with slope 1.
    hp.SetDragMode(DRAG_MODE_LOW_PASS);
    // Codes from the device or a file may lie outside the table; they keep
    // the crossover they have.
    if (!IsRoleCode(role))
        return;
    const RoleCrossover& x = kRoleCrossovers[role];
    hp.SetFreq(x.highPassHz, true);
    hp.SetFamily(x.family, true);
    hp.SetSlope(kRoleSlope, true);
    lp.SetFreq(x.lowPassHz, true);
    lp.SetFamily(x.family, true);
    lp.SetSlope(kRoleSlope, true);
    hp.SetDragMode(x.highPassDragMode);
}

void CKTV_OutData::SetRole(std::uint8_t role)
{
    DataLockGuard lock(g_csData);
    // m_role itself gets no mark; only the filters' stamps send the crossover.
    m_role = role;
    ApplyRoleCrossoverLocked(role);
}

void CKTV_OutData::SetRoleOnly(std::uint8_t role)
{
    DataLockGuard lock(g_csData);
    // The crossover is kept; only the high-pass drag mode follows whether the role is a tweeter
    // role.
    m_role = role;
    GetHighPass().SetDragMode(IsTweeterRole(role) ? DRAG_MODE_TWEETER : DRAG_MODE_LOW_PASS);
}

void CKTV_OutData::SetRoleWithCrossover(std::uint8_t role, const XoverRecord& xover)
{
    // Takes the crossover from an output map record instead of the role table, and leaves the drag
    // mode as it was.
    DataLockGuard lock(g_csData);
    m_role = role;
    CFilter& hp = GetHighPass();
    CFilter& lp = GetLowPass();
    hp.SetFreq(bytes::GetU16(xover, XOVER_HP_FREQ), true);
    hp.SetFamily(xover[XOVER_HP_FAMILY], true);
    hp.SetSlope(xover[XOVER_HP_SLOPE], true);
    lp.SetFreq(bytes::GetU16(xover, XOVER_LP_FREQ), true);
    lp.SetFamily(xover[XOVER_LP_FAMILY], true);
    lp.SetSlope(xover[XOVER_LP_SLOPE], true);
}

void CKTV_OutData::SetRoleMarked(std::uint8_t role)
{
    // Like every setter: an edit made offline is not queued.
    SetGroupValue(m_role, role, m_mainChanged);
}

// ---------------------------------------------------------------------------
// Marks

void CKTV_OutData::SetAllChangeMarks(int v)
{
    // The name mark is not touched. Every filter in the chain, the crossover pair included, takes
    // one follower step with v.
    DataLockGuard lock(g_csData);
    m_mixChanged = v;
    m_mainChanged = v;
    m_limChanged = v;
    m_compChanged = v;
    for (int k = 0; k < m_eq.GetCount(); ++k)
        m_eq.GetAt(k)->StepDeviceFreq(v);
}

bool CKTV_OutData::IsXoverChanged()
{
    // TakeCrossoverChange both tests and steps the two filters' stamps, so each call consumes the
    // pending change.
    return TakeCrossoverChange(&GetHighPass(), &GetLowPass());
}

// ---------------------------------------------------------------------------
// Bands

CFilter* CKTV_OutData::GetBand(int i)
{
    // The assert vanishes in builds with NDEBUG; there an index outside the list gets GetAt's
    // null.
    assert(i >= 0 && i < m_eq.GetCount());
    return m_eq.GetAt(i);
}

CFilter& CKTV_OutData::GetHighPass()
{
    CFilter* f = m_eq.GetHighPass();
    assert(f != nullptr); // the constructor builds the list
    return *f;
}

CFilter& CKTV_OutData::GetLowPass()
{
    CFilter* f = m_eq.GetLowPass();
    assert(f != nullptr);
    return *f;
}

int CKTV_OutData::GetXoverSlotCode()
{
    // The high-pass's slot code stands for the pair.
    return GetHighPass().GetSlotCode();
}

void CKTV_OutData::SetBandsBypass(int on)
{
    for (int k = 0; k < OUTPUT_EQ_BANDS; ++k) {
        if (CFilter* band = m_eq.GetAt(k))
            band->SetGroupBypass(on != 0);
    }
}

int CKTV_OutData::UpdateAllBypass()
{
    // The result is 1 only if every band 0..OUTPUT_EQ_BANDS-1 exists and is bypassed; a missing
    // band counts as not bypassed. Only the store is made under the lock.
    int all = 1;
    for (int k = 0; k < OUTPUT_EQ_BANDS; ++k) {
        const CFilter* band = m_eq.GetAt(k);
        if (band == nullptr || !band->IsBypassed())
            all = 0;
    }
    DataLockGuard lock(g_csData);
    m_allBypass = all;
    return all;
}

void CKTV_OutData::BuildEq(int count, int slotCode, int dragMode, int highPassHz, int lowPassHz)
{
    DataLockGuard lock(g_csData);
    // The chain is emptied and rebuilt, then the current EQ mode is pushed so the new bands carry
    // it.
    m_eq.RemoveAllBands();
    m_eq.BuildOutputBands(count, slotCode, dragMode, highPassHz, lowPassHz);
    PushEqModeLocked();
}

// ---------------------------------------------------------------------------
// Curves

void CKTV_OutData::SetCurveRect(const Rect& rect)
{
    // Negative rect sizes clamp to 0.
    m_graphHeight = std::max(rect.Height(), 0);
    m_graphWidth = std::max(rect.Width(), 0);
    const GridColumns& columns = GridColumnsFor(m_graphWidth);
    for (std::size_t p = 0; p < columns.x.size(); ++p) {
        // Each point takes its column from the width's grid, shifted by kPlotLeft. The per-band
        // curve gets integer x and starts flat at mid-height; the summed curve gets exact x.
        m_curve[p] = Point{columns.x[p] + kPlotLeft, m_graphHeight / 2};
        m_curve2[p].x = static_cast<float>(columns.exact[p] + kPlotLeft);
    }
    // The chain gets the same rect before UpdateCurve sums it.
    m_eq.SetRect(rect);
    UpdateCurve();
}

void CKTV_OutData::UpdateLevelOffset()
{
    // 0 dB of the summed response sits on the plot's middle line whatever
    // the output level.
    m_levelY = GainToY(0.0, m_graphHeight) + kPlotTop;
}

void CKTV_OutData::UpdateCurve()
{
    const int base = GainToY(0.0, m_graphHeight) + kPlotTop;
    UpdateLevelOffset();
    m_eq.ComputeCurveF();
    const auto& sum = m_eq.GetCurveF();
    // UpdateLevelOffset has just set m_levelY to the 0 dB line, so the shift comes out 0 and the
    // summed curve is copied as the chain gives it.
    const auto shift = static_cast<float>(m_levelY - base);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kResponsePoints); ++i)
        m_curve2[i].y = shift + sum[i].y;
}

void CKTV_OutData::UpdateBandCurve(int band)
{
    const int base = GainToY(0.0, m_graphHeight) + kPlotTop;
    UpdateLevelOffset();
    // Only the one band is recomputed; the summed curve is copied as the chain currently holds it.
    m_eq.ComputeBandCurveTo(band);
    const auto& one = m_eq.GetCurve();
    const auto& sum = m_eq.GetCurveF();
    for (std::size_t i = 0; i < static_cast<std::size_t>(kResponsePoints); ++i) {
        m_curve[i].y = one[i].y + m_levelY - base;
        m_curve2[i].y = sum[i].y;
    }
}

// ---------------------------------------------------------------------------
// Copies and list setup

void CKTV_OutData::CopySoundFrom(const CKTV_OutData& source)
{
    // Copying from itself skips the copy but still redraws. Bands, level, EQ mode, compressor and
    // limiter are copied with no mark and no copy to partners.
    if (&source != this) {
        DataLockGuard lock(g_csData);
        m_eq.CopyFrom(source.m_eq);
        m_level = source.m_level;
        m_levelOff = m_level == 0 ? 1 : 0;
        m_eqMode = source.m_eqMode;
        PushEqModeLocked();
        SetCompBlockLocked(source.GetCompBlock());
        m_limThreshold = source.m_limThreshold;
        m_limAttack = source.m_limAttack;
        m_limRelease = source.m_limRelease;
    }
    UpdateCurve();
}

void CKTV_OutData::CopyFrom(const CKTV_OutData& source)
{
    // Name, switch, polarity, level, delay, role, limiter, left, right, extra 3 and balance are
    // copied, along with the bands' parameters. EQ mode, compressor, extra 1 and 2, the mix
    // switch, the index and the marks stay, and no curve is redrawn.
    if (&source == this)
        return;
    DataLockGuard lock(g_csData);
    m_name = source.m_name;
    m_enabled = source.m_enabled;
    m_polarity = source.m_polarity;
    m_level = source.m_level;
    m_levelOff = source.m_levelOff;
    m_delay = source.m_delay;
    m_role = source.m_role;
    m_limThreshold = source.m_limThreshold;
    m_limAttack = source.m_limAttack;
    m_limRelease = source.m_limRelease;
    m_inLeft = source.m_inLeft;
    m_inLeftOff = source.m_inLeftOff;
    m_inRight = source.m_inRight;
    m_inRightOff = source.m_inRightOff;
    m_inExtra3 = source.m_inExtra3;
    m_inExtra3Off = source.m_inExtra3Off;
    m_inBalance = source.m_inBalance;
    m_eq.CopyFrom(source.m_eq);
}

void CKTV_OutData::SetChannelIndex(int index)
{
    // An index outside 0..7 is ignored, and the index is left unchanged.
    if (index < 0 || index >= static_cast<int>(kOutputCount))
        return;
    DataLockGuard lock(g_csData);
    m_index = static_cast<std::uint8_t>(index);
    // Outputs 1, 3, 5 take the left input, 2, 4, 6 the right; 7 and 8 neither.
    if (index < 6) {
        // Example: index 0, output 1, switches the left input on; index 3, output 4, switches the
        // right input on. The other side is never switched off here.
        if (index % 2 == 0) {
            m_inLeftOff = 0;
            m_inLeft = 1;
        } else {
            m_inRightOff = 0;
            m_inRight = 1;
        }
    }
}
