// Delay edits on the car diagram: a field or spin of a placed pair, a
// step carried to the other members of a linked group, the six delay
// panels and the link toggles of the groups.
#include "pages/output/OutputDlg.h"

#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SliderDlg.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Tables.h"
#include "pages/output/OutputDelayGroups.h"
#include "platform/CtrlId.h"

#include <algorithm>

using namespace outputpage;

namespace {

// Roles first..last inclusive belong to group; per the header, the last role of each range is the
// group's full-range speaker.
struct RoleRange {
    int first;
    int last;
    int group;
};
// The ranges cover roles 1..24 without gaps; role 0 or anything above 24 belongs to no group.
constexpr std::array<RoleRange, kDelayLinkGroups> kGroupRoles{{
    {1, 6, kDelayGroupFrontLeft},
    {7, 12, kDelayGroupFrontRight},
    {13, 15, kDelayGroupRearLeft},
    {16, 18, kDelayGroupRearRight},
    {19, 21, kDelayGroupCentre},
    {22, 24, kDelayGroupSubwoofer},
}};

// Upper bound for a delay carried to a linked member; the lower bound is 0.
constexpr int kMaxDelay = 259;

// Link toggles: the button ids of each group.
struct ToggleIds {
    int first;
    int last;
    int group;
};
// Listed in ascending id order with no gaps between ranges, which lets IsDelayLinkToggle test a
// single span from the first id to the last. The single-button ids match the link buttons of the
// same groups in OutputDelay.cpp.
constexpr std::array<ToggleIds, 6> kToggleButtons{{
    {6800, 6803, kDelayGroupFrontLeft},
    {6804, 6807, kDelayGroupFrontRight},
    {6808, 6808, kDelayGroupRearLeft},
    {6809, 6809, kDelayGroupRearRight},
    {6810, 6810, kDelayGroupCentre},
    {6811, 6811, kDelayGroupSubwoofer},
}};

} // namespace

namespace outputpage {

// Example: role 6 gives kDelayGroupFrontLeft with withFullRange true but -1 with it false, while
// role 5 gives kDelayGroupFrontLeft either way.
int DelayGroupOfRole(int role, bool withFullRange)
{
    for (const RoleRange& range : kGroupRoles) {
        if (role >= range.first && role <= range.last)
            return (withFullRange || role < range.last) ? range.group : -1;
    }
    return -1;
}

SpeakerGroup& SpeakerGroupOf(int group)
{
    // Any value not named here, including kDelayGroupCentre and out-of-range numbers, yields the
    // centre group.
    switch (group) {
    case kDelayGroupFrontLeft: return g_speakerGroups.m_frontLeft;
    case kDelayGroupFrontRight: return g_speakerGroups.m_frontRight;
    case kDelayGroupRearLeft: return g_speakerGroups.m_rearLeft;
    case kDelayGroupRearRight: return g_speakerGroups.m_rearRight;
    case kDelayGroupSubwoofer: return g_speakerGroups.m_subwoofer;
    default: return g_speakerGroups.m_centre;
    }
}

} // namespace outputpage

bool COutputDlg::IsDelayCommand(int id)
{
    // Edit ids and spin ids each form a block of kDelayPairs consecutive ids, pair k being
    // kDelayEdit + k and kDelaySpin + k.
    return (id >= kDelayEdit && id < kDelayEdit + kDelayPairs) || (id >= kDelaySpin && id < kDelaySpin + kDelayPairs);
}

void COutputDlg::OnDelayCommand(int id)
{
    // The edit and the spin of one pair give the same index, and the output is always read from
    // that pair's spin, whichever of the two sent the command.
    const int pair = id >= kDelaySpin ? id - kDelaySpin : id - kDelayEdit;
    // A pair never placed for an output serves none.
    const int output = m_delaySpins[static_cast<std::size_t>(pair)]->GetUserIndex();
    if (output >= 0 && output < kStrips)
        OnDelayChange(output);
}

void COutputDlg::OnDelayChange(int output)
{
    if (output < 0 || output >= kStrips || m_pKTVData == nullptr)
        return;
    CNumSpin* spin = m_outputUI[static_cast<std::size_t>(output)].spin;
    if (spin == nullptr)
        return;
    // The spin's position is the source; the record is written only when it differs, but the
    // panels are synced either way.
    const int value = spin->GetPos();
    CKTV_OutData* record = m_pKTVData->GetOutData(output);
    if (value != record->GetDelay())
        record->SetDelay(static_cast<std::int16_t>(value));
    SyncDelayPanels(output, value);
}

void COutputDlg::SyncDelayPanels(int output, int value)
{
    // A panel follows the output its pair serves, whichever that is now.
    for (std::size_t p = 0; p < kPanelPairs.size(); ++p) {
        // Every panel whose pair serves this output is set, so two panels on the same output both
        // follow it.
        if (m_delaySpins[static_cast<std::size_t>(kPanelPairs[p])]->GetUserIndex() == output)
            m_delayPanel[p]->SetPos(value);
    }
}

// A step is carried only when the stepped output's role lies in a group below its full-range role
// and that group is linked. Stepping the full-range speaker, or a member of an unlinked group,
// moves nothing else. Negative member slots and the stepped output itself are skipped.
void COutputDlg::OnDelayStep(int spinId, int step)
{
    auto* spin = qobject_cast<CNumSpin*>(FindCtrl(this, spinId));
    if (spin == nullptr)
        return;
    const int output = spin->GetUserIndex();
    if (output < 0 || output >= kStrips)
        return;
    const int group = DelayGroupOfRole(RoleOf(output), false);
    if (group < 0)
        return;
    const SpeakerGroup& members = SpeakerGroupOf(group);
    if (members.state != kGroupLinked)
        return;
    for (const int m : members.member) {
        if (m >= 0 && m != output)
            StepLinkedDelay(m, step);
    }
}

void COutputDlg::StepLinkedDelay(int output, int step)
{
    if (output < 0 || output >= kStrips || m_pKTVData == nullptr)
        return;
    CNumSpin* spin = m_outputUI[static_cast<std::size_t>(output)].spin;
    if (spin == nullptr)
        return;
    CKTV_OutData* record = m_pKTVData->GetOutData(output);
    const int now = spin->GetPos();
    // Buddy type 1 and 2 spins step through the cm and inch step functions from their current
    // position; any other type adds the step directly.
    int value = now + step;
    if (spin->GetBuddyType() == 1)
        value = NextDelayStepCm(now, step);
    else if (spin->GetBuddyType() == 2)
        value = NextDelayStepInch(now, step);
    // Example: a position of 258 stepped by +3 gives 261, which is clamped to 259. If the clamped
    // value already equals the record, neither the record, the spin nor the panels change.
    value = std::clamp(value, 0, kMaxDelay);
    if (value == record->GetDelay())
        return;
    record->SetDelay(static_cast<std::int16_t>(value));
    spin->SetPos(value);
    // The member's panel steps on from where the member now is.
    SyncDelayPanels(output, value);
}

void COutputDlg::OnSliderDlgChanged(int panel, int position)
{
    // Panel numbers run 1..6; panel 2, for instance, drives pair kPanelPairs[1], which is pair 9.
    if (panel < 1 || panel > static_cast<int>(kPanelPairs.size()))
        return;
    CNumSpin* spin = m_delaySpins[static_cast<std::size_t>(kPanelPairs[static_cast<std::size_t>(panel - 1)])];
    const int output = spin->GetUserIndex();
    if (output < 0 || output >= kStrips)
        return;
    // The spin is set first because OnDelayChange reads the new delay back from the spin of the
    // output, not from position.
    spin->SetPos(position);
    OnDelayChange(output);
}

bool COutputDlg::IsDelayLinkToggle(int id)
{
    // Any id in the whole span counts, since the table's ranges leave no gaps.
    return id >= kToggleButtons.front().first && id <= kToggleButtons.back().last;
}

void COutputDlg::ToggleDelayLinkGroup(int id)
{
    for (const ToggleIds& ids : kToggleButtons) {
        if (id < ids.first || id > ids.last)
            continue;
        SpeakerGroup& group = SpeakerGroupOf(ids.group);
        // A present group becomes linked with on true, a linked group becomes present with on
        // false, and an absent group is left alone with no mark or check changed. An id matching
        // no range also does nothing.
        const bool on = group.state == kGroupPresent;
        if (group.state == kGroupLinked)
            group.state = kGroupPresent;
        else if (on)
            group.state = kGroupLinked;
        else
            return;
        MarkDelayLinkGroup(group.member, on);
        if (auto* button = static_cast<CBtnPng*>(FindCtrl(this, id)))
            button->SetCheck(on);
        return;
    }
}

// The full-range role is included here so its group's button is refreshed too; the button is shown
// whatever the display lock says.
void COutputDlg::UpdateDelayLinkForRole(int role)
{
    const int group = DelayGroupOfRole(role, true);
    if (group >= 0)
        RefreshDelayLinkGroup(group, true);
}
