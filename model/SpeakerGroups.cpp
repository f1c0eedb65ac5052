/*
 * Sorts the eight outputs into speaker groups by their role codes and decides, per group, whether
 * it is present. A group counts as present only with two or three outputs. Build resets every
 * group and walks outputs 0..7 through OutputRole; front sides also record their split role codes
 * in output order. It then sets each group's state from its member count and classifies the split
 * of the two front sides. Full-range roles, ROLE_SUB and codes above 24 join no group, and Build
 * needs the role table to hold the current output roles.
 */
#include "model/SpeakerGroups.h"

#include "model/SpeakerRoles.h"

CSpeakerGroups g_speakerGroups;

namespace {

constexpr int kMinGroupOutputs = 2;
constexpr int kMaxGroupOutputs = 3;

// Example: a front side with a tweeter and a woofer has count 2 and is present; one output, or
// four, gives absent.
int StateFor(int count)
{
    return (count >= kMinGroupOutputs && count <= kMaxGroupOutputs) ? kGroupPresent : kGroupAbsent;
}

// The tweeter and woofer of a front side are its first and third split role.
int SplitKind(const FrontSpeakerGroup& group, int tweeter, int woofer)
{
    // Count and roleCount must agree: a side with four outputs keeps roleCount at 3 but has count
    // 4, so it falls to -1. Left side with roles 1 and 3 in either order gives 2, with roles 1 and
    // 2 gives 1, and with roles 2 and 5 gives 3.
    const int count = group.Count();
    if (count == 3 && group.roleCount == 3)
        return 4;
    if (count != 2 || group.roleCount != 2)
        return -1;
    const int a = group.role[0];
    const int b = group.role[1];
    if ((a == tweeter && b == woofer) || (a == woofer && b == tweeter))
        return 2;
    if (a == tweeter || b == tweeter)
        return 1;
    return 3;
}

} // namespace

void SpeakerGroup::Reset()
{
    state = kGroupAbsent;
    // -1 marks an output outside the group; Count counts the entries that are not negative.
    member.fill(-1);
}

void SpeakerGroup::Add(int output)
{
    // Output numbers outside 0..7 are ignored, and adding the same output twice leaves the count
    // unchanged.
    if (output >= 0 && output < static_cast<int>(member.size()))
        member[static_cast<std::size_t>(output)] = output;
}

int SpeakerGroup::Count() const
{
    int count = 0;
    for (int m : member)
        if (m >= 0)
            ++count;
    return count;
}

void FrontSpeakerGroup::Reset()
{
    SpeakerGroup::Reset();
    // Resetting the base part alone would keep the old split kind and role list.
    m_splitKind = -1;
    role.fill(-1);
    roleCount = 0;
}

void FrontSpeakerGroup::AddRole(int output, int roleCode)
{
    Add(output);
    // Roles from the device or a file are not checked against the rules, so
    // a side may bring more than three split outputs: the list keeps three
    // and the group counts as absent (see Build).
    if (roleCount < static_cast<int>(role.size()))
        role[static_cast<std::size_t>(roleCount++)] = roleCode;
}

void CSpeakerGroups::Reset()
{
    m_centre.Reset();
    m_frontLeft.Reset();
    m_frontRight.Reset();
    m_rearLeft.Reset();
    m_rearRight.Reset();
    m_subwoofer.Reset();
}

void CSpeakerGroups::Build(const std::function<void()>& hideWindow)
{
    Reset();
    // A code outside every tested range, such as a full role (6, 12, 15, 18, 21), 24 or anything
    // above 24, matches no branch and joins no group.
    for (int k = 0; k < kRoleOutputs; ++k) {
        const int role = OutputRole(k);
        if (role >= ROLE_FL_TWEETER && role <= ROLE_FL_MID_WOOFER)
            m_frontLeft.AddRole(k, role);
        else if (role >= ROLE_FR_TWEETER && role <= ROLE_FR_MID_WOOFER)
            m_frontRight.AddRole(k, role);
        else if (role == ROLE_RL_TWEETER || role == ROLE_RL_WOOFER)
            m_rearLeft.Add(k);
        else if (role == ROLE_RR_TWEETER || role == ROLE_RR_WOOFER)
            m_rearRight.Add(k);
        else if (role == ROLE_C_TWEETER || role == ROLE_C_WOOFER)
            m_centre.Add(k);
        else if (role == ROLE_SUB_L || role == ROLE_SUB_R)
            m_subwoofer.Add(k);
    }

    // States are set only after every output has been placed, because each state depends on the
    // final count.
    for (SpeakerGroup* group : {static_cast<SpeakerGroup*>(&m_centre), static_cast<SpeakerGroup*>(&m_frontLeft),
             static_cast<SpeakerGroup*>(&m_frontRight), &m_rearLeft, &m_rearRight, &m_subwoofer})
        group->state = StateFor(group->Count());
    m_frontLeft.m_splitKind = SplitKind(m_frontLeft, ROLE_FL_TWEETER, ROLE_FL_WOOFER);
    m_frontRight.m_splitKind = SplitKind(m_frontRight, ROLE_FR_TWEETER, ROLE_FR_WOOFER);

    // Runs last, once every group state is new; an empty function is skipped.
    if (hideWindow)
        hideWindow();
}
