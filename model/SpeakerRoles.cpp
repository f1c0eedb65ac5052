/*
 * Keeps the speaker role of each of the eight outputs in g_roleTable and, beside them, one
 * availability item per role code, so the role menus can show what may still be chosen. AssignRole
 * and ReleaseRole update the items for one change. Front sides have six items each and rear sides
 * three, and a change on either is copied into the mirror side; the centre and subwoofer each have
 * a trio of items. RebuildRoleStates and InitRoleDefaults reload the whole table: they free every
 * item, load the role bytes, then replay each output through ReapplyRoles. The file also finds
 * mirrored left/right output pairs and adjusts the crossovers of tweeter outputs in a preset image
 * while holding the data lock.
 */
#include "model/SpeakerRoles.h"

#include <utility>

#include "model/Bytes.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/InputGroups.h"
#include "model/SpeakerGroups.h"

RoleTable g_roleTable{};
RoleTable g_savedRoleTable{};
// Each list holds at most four pairs; FindPairs clears and refills a list on every call.
RolePairList g_mirrorPairs{};
RolePairList g_linkPairs{};

namespace {

struct RoleNames {
    std::string_view english;
    std::string_view chinese;
};

// Indexed by role code 0..24; RoleName first maps codes above 24 to entry 0.
constexpr std::array<RoleNames, kRoleCount> kRoleNames{{
    {"NULL", "空"},
    {"FL-Tweeter", "前置左高频"},
    {"FL-Midrange", "前置左中频"},
    {"FL-Woofer", "前置左低频"},
    {"FL-M && T", "前置左中高频"},
    {"FL-M && WF", "前置左中低频"},
    {"FL-Full", "前置左全频"},
    {"FR-Tweeter", "前置右高频"},
    {"FR-Midrange", "前置右中频"},
    {"FR-Woofer", "前置右低频"},
    {"FR-M && T", "前置右中高频"},
    {"FR-M && WF", "前置右中低频"},
    {"FR-Full", "前置右全频"},
    {"RL-Tweeter", "后置左高频"},
    {"RL-Woofer", "后置左低频"},
    {"RL-Full", "后置左全频"},
    {"RR-Tweeter", "后置右高频"},
    {"RR-Woofer", "后置右低频"},
    {"RR-Full", "后置右全频"},
    {"C-Tweeter", "中置高频"},
    {"C-Woofer", "中置低频"},
    {"C-Full", "中置全频"},
    {"L-Subwoofer", "左超低频"},
    {"R-Subwoofer", "右超低频"},
    {"Subwoofer", "超低频"},
}};

// The default output map: FL-Full, FR-Full, RL-Full, RR-Full, Subwoofer,
// C-Full, none, none.
constexpr std::array<std::uint8_t, kRoleOutputs> kDefaultRoles{
    ROLE_FL_FULL, ROLE_FR_FULL, ROLE_RL_FULL, ROLE_RR_FULL, ROLE_SUB, ROLE_C_FULL, ROLE_NONE, ROLE_NONE};

constexpr std::uint8_t kBlocked = ROLE_ITEM_BLOCKED;
constexpr std::uint8_t kInUse = ROLE_ITEM_IN_USE;
constexpr std::uint8_t kFree = ROLE_ITEM_FREE;

// k indexes the whole table, so item k of role code k is Item(k); callers pass 0..24.
std::uint8_t& Item(int k) { return g_roleTable[static_cast<std::size_t>(k)]; }
bool InUse(int k) { return Item(k) == kInUse; }
bool IsFree(int k) { return Item(k) == kFree; }
// Blocked turns into free and in use stays in use, so an assign step can reopen items the new role
// allows without freeing a role an output already holds.
std::uint8_t R(int k) { return RoleItemState(Item(k)); }

// A side's items are base + 1 .. base + count. The other side keeps what it
// uses; everything else takes this side's availability, and an item this
// side uses is free for the other side.
void CopyAvailability(int from, int to, int count)
{
    for (int k = 1; k <= count; ++k) {
        if (InUse(to + k))
            continue;
        // Example for the fronts: left tweeter item 1 in use makes right item 7 free; left item 6
        // blocked makes right item 12 blocked unless an output uses 12.
        Item(to + k) = InUse(from + k) ? kFree : Item(from + k);
    }
}

// ---- front sides: items 1..6 (left) and 7..12 (right) --------------------

constexpr int kFrontLeft = 0;
// The item of position p on a side is base + p and equals its role code: right woofer is 6 + 3 =
// 9.
constexpr int kFrontRight = 6;
// Positions follow the role order tweeter, midrange, woofer, mid-tweeter, mid-woofer, full.
enum FrontItem { kT = 1, kM = 2, kW = 3, kMT = 4, kMW = 5, kF = 6 };

// True when neither side has an output on position pos.
bool FrontNoneInUse(int pos) { return !InUse(kFrontLeft + pos) && !InUse(kFrontRight + pos); }

// Only positions 1..5 are checked; this is the test for when full may become free.
bool FrontNoSplit()
{
    for (int pos = kT; pos <= kMW; ++pos)
        if (!FrontNoneInUse(pos))
            return false;
    return true;
}

int OtherFront(int base) { return base == kFrontLeft ? kFrontRight : kFrontLeft; }

void AssignFront(int pos, int base)
{
    // The tests look at both sides as they were before this assignment.
    const bool noT = FrontNoneInUse(kT);
    const bool noM = FrontNoneInUse(kM);
    const bool noW = FrontNoneInUse(kW);
    const bool noMT = FrontNoneInUse(kMT);
    const bool noMW = FrontNoneInUse(kMW);
    auto at = [base](int p) -> std::uint8_t& { return Item(base + p); };
    auto r = [base](int p) { return R(base + p); };

    // Example: assigning the left tweeter while no mid-woofer is used on either side leaves
    // midrange and woofer at their R state and blocks mid-tweeter and full. Mid-woofer stays open
    // only if no midrange or woofer is used on either side.
    switch (pos) {
    case kT:
        at(kT) = kInUse;
        at(kM) = noMW ? r(kM) : kBlocked;
        at(kW) = noMW ? r(kW) : kBlocked;
        at(kMT) = kBlocked;
        at(kMW) = (noM && noW) ? r(kMW) : kBlocked;
        at(kF) = kBlocked;
        break;
    case kM:
        at(kT) = r(kT);
        at(kM) = kInUse;
        at(kW) = r(kW);
        at(kMT) = kBlocked;
        at(kMW) = kBlocked;
        at(kF) = kBlocked;
        break;
    case kW:
        at(kT) = noMT ? r(kT) : kBlocked;
        at(kM) = noMT ? r(kM) : kBlocked;
        at(kW) = kInUse;
        at(kMT) = (noM && noT) ? r(kMT) : kBlocked;
        at(kMW) = kBlocked;
        at(kF) = kBlocked;
        break;
    case kMT:
        at(kT) = kBlocked;
        at(kM) = kBlocked;
        at(kW) = r(kW);
        at(kMT) = kInUse;
        at(kMW) = kBlocked;
        at(kF) = kBlocked;
        break;
    case kMW:
        at(kT) = r(kT);
        at(kM) = kBlocked;
        at(kW) = kBlocked;
        at(kMT) = kBlocked;
        at(kMW) = kInUse;
        at(kF) = kBlocked;
        break;
    case kF:
        for (int p = kT; p <= kMW; ++p)
            at(p) = kBlocked;
        at(kF) = kInUse;
        break;
    default:
        return;
    }
    // The other side takes this side's new availability, except for the items it uses itself.
    CopyAvailability(base, OtherFront(base), kF);
}

void ReleaseFront(int pos, int base)
{
    // Each test sees the state after the item was freed.
    auto at = [base](int p) -> std::uint8_t& { return Item(base + p); };
    // Full becomes free only when no split position is in use on either side; otherwise it stays
    // blocked.
    auto fullAfterSplitRelease = [&] { at(kF) = FrontNoSplit() ? kFree : kBlocked; };

    switch (pos) {
    case kT:
        at(kT) = kFree;
        // The tweeter just freed is tested again because the other side may still use it.
        if (FrontNoneInUse(kM) && FrontNoneInUse(kT) && FrontNoneInUse(kMW))
            at(kMT) = kFree;
        fullAfterSplitRelease();
        break;
    case kM:
        at(kM) = kFree;
        // Tweeter and woofer are read on this side only, with IsFree, so one that is blocked keeps
        // its combination blocked.
        if (FrontNoneInUse(kM)) {
            if (IsFree(base + kT))
                at(kMT) = kFree;
            if (IsFree(base + kW))
                at(kMW) = kFree;
        }
        fullAfterSplitRelease();
        break;
    case kW:
        at(kW) = kFree;
        if (FrontNoneInUse(kM) && FrontNoneInUse(kW) && FrontNoneInUse(kMT))
            at(kMW) = kFree;
        fullAfterSplitRelease();
        break;
    case kMT:
        at(kMT) = kFree;
        if (FrontNoneInUse(kMT)) {
            at(kT) = kFree;
            at(kM) = kFree;
            if (FrontNoneInUse(kW))
                at(kMW) = kFree;
        }
        fullAfterSplitRelease();
        break;
    case kMW:
        at(kMW) = kFree;
        if (FrontNoneInUse(kMW)) {
            at(kM) = kFree;
            at(kW) = kFree;
            if (FrontNoneInUse(kT))
                at(kMT) = kFree;
        }
        fullAfterSplitRelease();
        break;
    case kF:
        // While the other side still uses full, the split items here stay blocked; the full item
        // itself is freed either way.
        if (!InUse(OtherFront(base) + kF))
            for (int p = kT; p <= kMW; ++p)
                at(p) = kFree;
        at(kF) = kFree;
        break;
    default:
        return;
    }
    CopyAvailability(base, OtherFront(base), kF);
}

// ---- rear sides: items 13..15 (left) and 16..18 (right) -------------------

constexpr int kRearLeft = 12;
constexpr int kRearRight = 15;
// Rear items are tweeter, woofer and full at base + 1..3; right rear tweeter is 15 + 1 = 16.
enum RearItem { kRT = 1, kRW = 2, kRF = 3 };

int OtherRear(int base) { return base == kRearLeft ? kRearRight : kRearLeft; }

void AssignRear(int pos, int base)
{
    auto at = [base](int p) -> std::uint8_t& { return Item(base + p); };
    switch (pos) {
    case kRT:
        at(kRT) = kInUse;
        // The other split item keeps in use or becomes free, and full is blocked while a split
        // role is taken.
        at(kRW) = R(base + kRW);
        at(kRF) = kBlocked;
        break;
    case kRW:
        at(kRW) = kInUse;
        at(kRT) = R(base + kRT);
        at(kRF) = kBlocked;
        break;
    case kRF:
        at(kRT) = kBlocked;
        at(kRW) = kBlocked;
        at(kRF) = kInUse;
        break;
    default:
        return;
    }
    CopyAvailability(base, OtherRear(base), kRF);
}

void ReleaseRear(int pos, int base)
{
    auto at = [base](int p) -> std::uint8_t& { return Item(base + p); };
    switch (pos) {
    case kRT:
    case kRW: {
        at(pos) = kFree;
        // Full reopens only when no rear split is in use on either side.
        const bool anySplit = InUse(kRearLeft + kRT) || InUse(kRearLeft + kRW) || InUse(kRearRight + kRT)
            || InUse(kRearRight + kRW);
        at(kRF) = anySplit ? kBlocked : kFree;
        break;
    }
    case kRF:
        // When the other rear side still uses full, the split items here stay blocked.
        if (!InUse(OtherRear(base) + kRF)) {
            at(kRT) = kFree;
            at(kRW) = kFree;
        }
        at(kRF) = kFree;
        break;
    default:
        return;
    }
    CopyAvailability(base, OtherRear(base), kRF);
}

// ---- centre (19..21) and subwoofer (22..24): two split codes and a full ---

constexpr int kCentre = 18;
// A trio sits at base + 1..3 with position 3 as its full item (C-Full 21, Subwoofer 24) and is not
// copied to another side.
constexpr int kSubwoofer = 21;

void AssignTrio(int pos, int base)
{
    auto at = [base](int p) -> std::uint8_t& { return Item(base + p); };
    // Any pos other than 3 is treated as 1 or 2; AssignRole passes only 1..3.
    if (pos == 3) {
        at(1) = kBlocked;
        at(2) = kBlocked;
        at(3) = kInUse;
        return;
    }
    const int other = pos == 1 ? 2 : 1;
    at(pos) = kInUse;
    at(other) = R(base + other);
    at(3) = kBlocked;
}

void ReleaseTrio(int pos, int base)
{
    auto at = [base](int p) -> std::uint8_t& { return Item(base + p); };
    if (pos == 3) {
        at(1) = kFree;
        at(2) = kFree;
        at(3) = kFree;
        return;
    }
    const int other = pos == 1 ? 2 : 1;
    at(pos) = kFree;
    // Full stays blocked while the other split item is in use, e.g. releasing C-Tweeter while
    // C-Woofer is held.
    at(3) = InUse(base + other) ? kBlocked : kFree;
}

// The output itself is skipped, so the none item stays in use only while a different output is
// still without a role.
bool AnotherOutputWithoutRole(int output)
{
    for (int o = 0; o < kRoleOutputs; ++o)
        if (o != output && OutputRole(o) == ROLE_NONE)
            return true;
    return false;
}

bool IsOutput(int output) { return output >= 0 && output < kRoleOutputs; }

// Split roles of one speaker share a number; 0 for every other role.
int SplitSpeaker(int role)
{
    // Example: FL-Mid-Woofer 5 and FL-Tweeter 1 both give 1, so they count as one speaker; FL-Full
    // 6 and every subwoofer role give 0.
    if (role >= 1 && role <= 5)
        return 1;
    if (role >= 7 && role <= 11)
        return 2;
    if (role == 13 || role == 14)
        return 3;
    if (role == 16 || role == 17)
        return 4;
    if (role == 19 || role == 20)
        return 5;
    return 0;
}

bool AnyUsed(const RolePairList& pairs)
{
    for (const auto& p : pairs)
        if (p.used)
            return true;
    return false;
}

// For each output whose role has a mirror, the first later output with the
// mirror role forms a pair; a fifth pair finds no record and is dropped.
bool FindPairs(RolePairList& pairs, bool withSubwoofers)
{
    ClearRolePairs(pairs);
    // i stops one short of the last output because a pair needs a later one. Example: FL-Full on
    // outputs 0 and 2 and FR-Full on 3 give only {0, 3}, since output 2 finds the same later twin
    // and takes it again. Right-first order is possible here too.
    for (int i = 0; i < kRoleOutputs - 1; ++i) {
        const int mirror = MirrorRole(OutputRole(i));
        if (mirror < 0 || (!withSubwoofers && mirror >= ROLE_SUB_L))
            continue;
        for (int j = i + 1; j < kRoleOutputs; ++j) {
            if (OutputRole(j) != mirror)
                continue;
            for (auto& pair : pairs) {
                if (!pair.used) {
                    // The first record with used 0 takes the pair and used becomes 1.
                    pair = {i, j, 1};
                    break;
                }
            }
            break;
        }
    }
    return AnyUsed(pairs);
}

} // namespace

std::string_view RoleName(int code, bool chinese)
{
    const auto& names = kRoleNames[static_cast<std::size_t>(RoleIndex(code))];
    return chinese ? names.chinese : names.english;
}

std::uint8_t OutputRole(int output)
{
    if (!IsOutput(output))
        return ROLE_NONE;
    // Output o's byte is at index 26 + o, after the 25 role items and one spare byte.
    return g_roleTable[kRoleOutputBase + static_cast<std::size_t>(output)];
}

void SetOutputRole(int output, std::uint8_t role)
{
    if (IsOutput(output))
        g_roleTable[kRoleOutputBase + static_cast<std::size_t>(output)] = role;
}

void ResetRoleStates() { g_roleTable.fill(kFree); }

void ReapplyRoles()
{
    // Outputs replay in order 0..7, and each front assignment reads the items left by the earlier
    // ones, so the result assumes the table was reset first.
    for (int o = 0; o < kRoleOutputs; ++o) {
        const int role = OutputRole(o);
        if (IsRoleCode(role))
            AssignRole(role, o);
    }
}

void AssignRole(int role, int output)
{
    (void)output;
    // The output number plays no part here. Right-side codes are shifted to positions 1..6 or
    // 1..3, e.g. FR-Woofer 9 − 6 = 3, and codes above 24 match no branch.
    if (role == ROLE_NONE)
        Item(0) = kInUse;
    else if (role <= 6 && role > 0)
        AssignFront(role, kFrontLeft);
    else if (role >= 7 && role <= 12)
        AssignFront(role - kFrontRight, kFrontRight);
    else if (role >= 13 && role <= 15)
        AssignRear(role - kRearLeft, kRearLeft);
    else if (role >= 16 && role <= 18)
        AssignRear(role - kRearRight, kRearRight);
    else if (role >= 19 && role <= 21)
        AssignTrio(role - kCentre, kCentre);
    else if (role >= 22 && role <= 24)
        AssignTrio(role - kSubwoofer, kSubwoofer);
}

void ReleaseRole(int role, int output)
{
    // Each branch frees by role alone; the output number matters only for the none item.
    if (role == ROLE_NONE)
        Item(0) = AnotherOutputWithoutRole(output) ? kInUse : kFree;
    else if (role > 0 && role <= 6)
        ReleaseFront(role, kFrontLeft);
    else if (role >= 7 && role <= 12)
        ReleaseFront(role - kFrontRight, kFrontRight);
    else if (role >= 13 && role <= 15)
        ReleaseRear(role - kRearLeft, kRearLeft);
    else if (role >= 16 && role <= 18)
        ReleaseRear(role - kRearRight, kRearRight);
    else if (role >= 19 && role <= 21)
        ReleaseTrio(role - kCentre, kCentre);
    else if (role >= 22 && role <= 24)
        ReleaseTrio(role - kSubwoofer, kSubwoofer);
}

std::uint8_t RoleItemState(std::uint8_t state) { return state == kInUse ? kInUse : kFree; }

bool ClearDuplicateRoles()
{
    bool cleared = false;
    for (int i = 0; i < kRoleOutputs - 1; ++i) {
        const std::uint8_t role = OutputRole(i);
        if (role == ROLE_NONE)
            continue;
        // Example: FL-Tweeter on outputs 1, 4 and 6 leaves it on output 1 only. The role items are
        // not updated here; RebuildRoleStates replays them afterwards.
        for (int j = i + 1; j < kRoleOutputs; ++j) {
            if (OutputRole(j) == role) {
                SetOutputRole(j, ROLE_NONE);
                cleared = true;
            }
        }
    }
    return cleared;
}

bool AnyOutputHasRole()
{
    for (int o = 0; o < kRoleOutputs; ++o)
        if (OutputRole(o) != ROLE_NONE)
            return true;
    return false;
}

bool RebuildRoleStates()
{
    // The reset must come first because ReapplyRoles below builds on free items.
    ResetRoleStates();
    bool cleared = false;
    {
        // One hold of the lock covers the reads and the write-back of g_sysOutputRoles;
        // ReapplyRoles runs after the lock is released and reads only the role table.
        DataLockGuard lock(g_csData);
        for (int o = 0; o < kRoleOutputs; ++o)
            SetOutputRole(o, g_sysOutputRoles[static_cast<std::size_t>(o)]);
        cleared = ClearDuplicateRoles();
        if (cleared)
            for (int o = 0; o < kRoleOutputs; ++o)
                g_sysOutputRoles[static_cast<std::size_t>(o)] = OutputRole(o);
    }
    ReapplyRoles();
    return cleared;
}

int RoleSide(int output)
{
    const int role = OutputRole(output);
    // Subwoofers count as sides only for SUB_L and SUB_R; centre roles, ROLE_SUB and no role give
    // -1.
    if ((role >= 1 && role <= 6) || (role >= 13 && role <= 15) || role == ROLE_SUB_L)
        return 0;
    if ((role >= 7 && role <= 12) || (role >= 16 && role <= 18) || role == ROLE_SUB_R)
        return 1;
    return -1;
}

bool IsSameSplitGroup(int output, int other)
{
    const int speaker = SplitSpeaker(OutputRole(output));
    return speaker != 0 && speaker == SplitSpeaker(OutputRole(other));
}

int MirrorRole(int role)
{
    // Front twins are 6 apart and rear twins 3, e.g. RL-Woofer 14 gives 17; centre roles and
    // ROLE_SUB have no twin.
    if (role >= 1 && role <= 6)
        return role + 6;
    if (role >= 7 && role <= 12)
        return role - 6;
    if (role >= 13 && role <= 15)
        return role + 3;
    if (role >= 16 && role <= 18)
        return role - 3;
    if (role == ROLE_SUB_L)
        return ROLE_SUB_R;
    if (role == ROLE_SUB_R)
        return ROLE_SUB_L;
    return -1;
}

void ClearRolePairs(RolePairList& pairs)
{
    for (auto& p : pairs)
        p.used = 0;
}

bool FindMirrorPairs() { return FindPairs(g_mirrorPairs, true); }

bool FindLinkPairs()
{
    FindPairs(g_linkPairs, false);
    // A pair found right-first is swapped so that first is the left output: {1, 4} with output 1
    // FR-Full becomes {4, 1}.
    for (auto& p : g_linkPairs)
        if (p.used && RoleSide(p.first) == 1)
            std::swap(p.first, p.second);
    return AnyLinkPair();
}

bool AnyMirrorPair() { return AnyUsed(g_mirrorPairs); }
bool AnyLinkPair() { return AnyUsed(g_linkPairs); }

bool FixTweeterCrossover(std::span<std::uint8_t, kSlotSize> xover)
{
    // These are byte offsets inside the crossover slot: high-pass u16 at 0, its slope at 3,
    // low-pass u16 at 4.
    constexpr std::size_t kHighPassFreq = 0;
    constexpr std::size_t kHighPassSlope = 3;
    constexpr std::size_t kLowPassFreq = 4;
    constexpr std::uint16_t kLowestTweeterHighPass = 1000;
    constexpr std::uint16_t kOpenLowPass = 20000;
    constexpr std::uint8_t kSlopeOff = 8;
    constexpr std::uint8_t kSlope12 = 1;

    bool changed = false;
    if (bytes::GetU16(xover, kHighPassFreq) < kLowestTweeterHighPass) {
        bytes::PutU16(xover, kHighPassFreq, kLowestTweeterHighPass);
        changed = true;
    }
    // The low-pass is compared with the same 1000 Hz floor: 800 Hz becomes 20000 Hz, while 5000 Hz
    // stays.
    if (bytes::GetU16(xover, kLowPassFreq) < kLowestTweeterHighPass) {
        bytes::PutU16(xover, kLowPassFreq, kOpenLowPass);
        changed = true;
    }
    if (bytes::GetU8(xover, kHighPassSlope) == kSlopeOff) {
        bytes::PutU8(xover, kHighPassSlope, kSlope12);
        changed = true;
    }
    return changed;
}

std::bitset<kRoleOutputs> FixTweeterCrossovers(PresetImage& image)
{
    // The crossover is slot 32 of each output's block.
    constexpr std::size_t kXoverSlot = 32;
    std::bitset<kRoleOutputs> changed;
    DataLockGuard lock(g_csData);
    for (int o = 0; o < kRoleOutputs; ++o) {
        // The tweeter test reads the role table, so it must already hold the roles that belong to
        // this image.
        if (!IsTweeterRole(OutputRole(o)))
            continue;
        auto block = ImageBytes(image, OutputBlockOffset(static_cast<std::size_t>(o)), kOutputBlockSize);
        changed[static_cast<std::size_t>(o)] = FixTweeterCrossover(SlotOf(block, kXoverSlot));
    }
    return changed;
}

void InitRoleDefaults()
{
    ResetRoleStates();
    for (int o = 0; o < kRoleOutputs; ++o)
        SetOutputRole(o, kDefaultRoles[static_cast<std::size_t>(o)]);
    // The copy is taken before ReapplyRoles, so all its items are still free and only its output
    // bytes hold the default map.
    g_savedRoleTable = g_roleTable;
    {
        DataLockGuard lock(g_csData);
        for (int o = 0; o < kRoleOutputs; ++o)
            g_sysOutputRoles[static_cast<std::size_t>(o)] = OutputRole(o);
    }

    // Build reads only the role bytes, so it may run before ReapplyRoles.
    g_speakerGroups.Build();
    ReapplyRoles();

    ClearRolePairs(g_linkPairs);
    g_bLinkLR = 0;
    g_bOutputMapLock = 1;

    g_inputGroupTable.SetDefaults();
    g_channelClipboard.Reset();
}
