// Delays on the mixer page's car diagram: a pair's edit, the step that
// linked speakers follow, the link toggles, the unit and the role buttons.
#include "pages/mixer/Level_Delay_Dlg.h"

#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumFormat.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRoles.h"
#include "model/Tables.h"
#include "platform/CtrlId.h"

#include <algorithm>
#include <cstdint>

using namespace mixerpage;

namespace {

// Upper bound for a delay stepped through a link group; StepDelay holds every result to
// 0..kDelayMax.
constexpr int kDelayMax = 259;

// The delay-link group of a role (null: the role links with nothing).
SpeakerGroup* GroupOfRole(int role)
{
    // Each side's roles are matched as a run from its first to its last constant, so these tests
    // hold only while a side's roles stay contiguous in the enum.
    if (role >= ROLE_FL_TWEETER && role <= ROLE_FL_MID_WOOFER)
        return &g_speakerGroups.m_frontLeft;
    if (role >= ROLE_FR_TWEETER && role <= ROLE_FR_MID_WOOFER)
        return &g_speakerGroups.m_frontRight;
    if (role >= ROLE_RL_TWEETER && role <= ROLE_RL_WOOFER)
        return &g_speakerGroups.m_rearLeft;
    if (role >= ROLE_RR_TWEETER && role <= ROLE_RR_WOOFER)
        return &g_speakerGroups.m_rearRight;
    if (role >= ROLE_C_TWEETER && role <= ROLE_C_WOOFER)
        return &g_speakerGroups.m_centre;
    if (role == ROLE_SUB_L || role == ROLE_SUB_R)
        return &g_speakerGroups.m_subwoofer;
    return nullptr;
}

// The group a link button toggles, and for the front sides the kind its
// button stands for (0: any).
struct LinkTarget {
    SpeakerGroup* group;
    int kind;
};

// Front kind buttons are checked first and give kind = index + 1, so on the left id 6800, last in
// kFrontLeftKindButtons, yields kind 4. Both arrays are read with one index and must keep the same
// length.
LinkTarget GroupOfLinkButton(int id)
{
    for (std::size_t k = 0; k < kFrontLeftKindButtons.size(); ++k) {
        if (kFrontLeftKindButtons[k] == id)
            return {&g_speakerGroups.m_frontLeft, static_cast<int>(k) + 1};
        if (kFrontRightKindButtons[k] == id)
            return {&g_speakerGroups.m_frontRight, static_cast<int>(k) + 1};
    }
    switch (id) {
    case kCentreLink: return {&g_speakerGroups.m_centre, 0};
    case kRearLeftLink: return {&g_speakerGroups.m_rearLeft, 0};
    case kRearRightLink: return {&g_speakerGroups.m_rearRight, 0};
    case kSubwooferLink: return {&g_speakerGroups.m_subwoofer, 0};
    // An unknown id yields a null group, which OnDelayLink ignores.
    default: return {nullptr, 0};
    }
}

} // namespace

// Maps a pair to its output through the user index LoadOutputRow gave the pair's spin, and accepts
// it only while that output's row still holds the same spin; otherwise -1.
int CLevel_Delay_Dlg::OutputOfPair(int pair) const
{
    if (pair < 0 || pair >= kDelayPairs)
        return -1;
    CNumSpin* spin = m_spinDelay[static_cast<std::size_t>(pair)];
    const int output = spin->GetUserIndex();
    // Before the first reload, or after the roles moved, a pair may serve
    // nobody; its notices are ignored.
    if (output < 0 || output >= kOutputs || m_rows[static_cast<std::size_t>(output)].spin != spin)
        return -1;
    return output;
}

void CLevel_Delay_Dlg::OnDelay(int pair)
{
    const int output = OutputOfPair(pair);
    if (output < 0)
        return;
    CKTV_OutData* out = Out(output);
    const int v = m_rows[static_cast<std::size_t>(output)].spin->GetPos();
    if (v != out->GetDelay())
        out->SetDelay(static_cast<std::int16_t>(v));
    SelectOutput(output);
}

void CLevel_Delay_Dlg::OnDelayStep(int spinId, int step)
{
    // The pair is the spin id less kDelaySpin, so 6023 gives pair 3. Only a linked group passes
    // the step on, and only to its other members; member slots outside 0..kOutputs-1 are skipped.
    const int output = OutputOfPair(spinId - kDelaySpin);
    if (output < 0)
        return;
    const SpeakerGroup* group = GroupOfRole(RoleOf(output));
    if (group == nullptr || group->state != kGroupLinked)
        return;
    for (const int member : group->member)
        if (member >= 0 && member < kOutputs && member != output)
            StepDelay(member, step);
}

void CLevel_Delay_Dlg::StepDelay(int output, int step)
{
    const Row& row = m_rows[static_cast<std::size_t>(output)];
    CKTV_OutData* out = Out(output);
    if (row.spin == nullptr || out == nullptr)
        return;
    const int from = out->GetDelay();
    int next = from + step;
    // In cm and inch the next value comes from the unit's own step function, not from + step. At
    // 259 a step of +1 clamps back to 259, equals from, and leaves record and spin untouched.
    if (row.edit->GetType() == NUMTYPE_DELAY_CM)
        next = NextDelayStepCm(from, step);
    else if (row.edit->GetType() == NUMTYPE_DELAY_INCH)
        next = NextDelayStepInch(from, step);
    next = std::clamp(next, 0, kDelayMax);
    if (next == from)
        return;
    out->SetDelay(static_cast<std::int16_t>(next));
    row.spin->SetPos(next);
}

void CLevel_Delay_Dlg::OnDelayLink(int buttonId)
{
    const LinkTarget target = GroupOfLinkButton(buttonId);
    if (target.group == nullptr || target.group->state == kGroupAbsent)
        return;
    // A present group becomes linked and a linked one present again; absent groups and unknown
    // buttons change nothing.
    const bool linked = target.group->state != kGroupLinked;
    target.group->state = linked ? kGroupLinked : kGroupPresent;
    MarkDelayGroup(target.group->member, linked);
    if (target.kind == 0) {
        m_btnDelayLink[static_cast<std::size_t>(DelayLinkIndex(buttonId))]->SetCheck(linked);
    } else {
        // A front side's button is the one of the side's present kind.
        const int kind = static_cast<FrontSpeakerGroup*>(target.group)->m_splitKind;
        const auto& ids = target.group == &g_speakerGroups.m_frontLeft ? kFrontLeftKindButtons
                                                                       : kFrontRightKindButtons;
        if (kind >= 1 && kind <= 4)
            m_btnDelayLink[static_cast<std::size_t>(DelayLinkIndex(ids[static_cast<std::size_t>(kind - 1)]))]
                ->SetCheck(linked);
    }
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnDelayUnit(int unit)
{
    // A repeated unit returns before SelectOutput, so the selection stays.
    if (unit == g_delayUnit)
        return;
    SetDelayUnit(unit);
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::OnRoleButton(int buttonId)
{
    // Finds the row whose role button has this id; rows without a button are skipped, and an id
    // matching none does nothing.
    for (int o = 0; o < kOutputs; ++o) {
        const Row& row = m_rows[static_cast<std::size_t>(o)];
        if (row.button == nullptr || GetCtrlId(row.button) != buttonId)
            continue;
        SelectOutput(o);
        row.edit->setFocus(Qt::OtherFocusReason);
        return;
    }
}
