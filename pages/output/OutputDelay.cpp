// The delay pairs of the car diagram: their unit, hiding them, and the
// link marks and buttons of the delay-link groups.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "pages/HeldValue.h"
#include "pages/output/OutputDelayGroups.h"
#include "platform/CtrlId.h"

using namespace outputpage;

namespace {

// Front groups: the button of each kind 1..4 (left, right).
constexpr std::array<int, 4> kFrontLeftKindButtons{6801, 6802, 6803, 6800};
constexpr std::array<int, 4> kFrontRightKindButtons{6805, 6806, 6807, 6804};
constexpr int kCentreLink = 6810, kRearLeftLink = 6808, kRearRightLink = 6809, kSubwooferLink = 6811;

} // namespace

// Returns false only when SetSpin fails for some output, which ends the loop there and leaves
// later outputs as they were; with no data attached it still brings the unit up to date and
// returns true. The unit check runs first, so the pairs are reset below with the unit buttons and
// edit types already matching g_delayUnit.
bool COutputDlg::LoadDelays()
{
    // The mixer page shares the delays and their unit and may have changed
    // either while this page was hidden.
    if (g_delayUnit >= DELAY_UNIT_MS && g_delayUnit <= DELAY_UNIT_INCH
        && !UnitButtons()[static_cast<std::size_t>(g_delayUnit - 1)]->GetCheck())
        SetDelayUnit(g_delayUnit);
    if (m_pKTVData == nullptr)
        return true;
    // Each strip's delay is compared with what its spin stores, so only outputs whose delay
    // changed elsewhere are reloaded.
    for (int o = 0; o < kStrips; ++o) {
        CNumSpin* spin = m_outputUI[static_cast<std::size_t>(o)].spin;
        const int delay = m_pKTVData->GetOutData(o)->GetDelay();
        // A pair already showing its delay keeps its text (and whatever the
        // user is typing there).
        if (spin == nullptr || spin->StoredPos() == delay)
            continue;
        if (!SetSpin(spin, delay, false))
            return false;
        // The held value is registered with the value just set, and the panels are given the
        // spin's stored position rather than the record's delay, so they show what the pair
        // actually holds.
        KeepHeldDelay(o, *spin, delay);
        SyncDelayPanels(o, spin->StoredPos());
    }
    return true;
}

// Hands KeepHeldValue the spin and its stored value with a target built from this output's record;
// FollowedBy adds the lambda, which passes the delay it is given to SyncDelayPanels so the panels
// of the same output move with it.
void COutputDlg::KeepHeldDelay(int output, const CNumSpin& spin, int stored)
{
    KeepHeldValue(this, spin, stored,
                  FollowedBy(HeldOutputDelay(*m_pKTVData->GetOutData(output)),
                             [this, output](int delay) { SyncDelayPanels(output, delay); }));
}

std::array<CBitButton*, 3> COutputDlg::UnitButtons() const
{
    // The order ms, cm, inch is what SetDelayUnit relies on: position u stands for unit
    // DELAY_UNIT_MS + u.
    return {m_btnUnitMs, m_btnUnitCm, m_btnUnitInch};
}

void COutputDlg::SetDelayUnit(int unit)
{
    // An out-of-range unit changes nothing, not even g_delayUnit.
    if (unit < DELAY_UNIT_MS || unit > DELAY_UNIT_INCH)
        return;
    // Only the unit in force is checked, also after the mixer page changed it.
    const std::array<CBitButton*, 3> buttons = UnitButtons();
    // Exactly one button ends up checked; for unit DELAY_UNIT_MS + 1 only the cm button is.
    for (std::size_t u = 0; u < buttons.size(); ++u)
        buttons[u]->SetCheck(static_cast<int>(u) + DELAY_UNIT_MS == unit);
    g_delayUnit = unit;
    // The sample counts stay; only their text changes.
    for (CNumEdit* edit : m_delayEdits)
        edit->SetType(unit - 1, QString());
}

void COutputDlg::HideDelayEdits()
{
    // The spin button of a delay edit serves as its link mark, so hiding the edits here also
    // clears every link mark.
    for (std::size_t k = 0; k < m_delayEdits.size(); ++k) {
        ShowBandField(m_delayEdits[k], m_delaySpins[k], false);
        m_delayEdits[k]->ShowSpinButton(false);
    }
}

void COutputDlg::MarkDelayLinkGroup(const std::array<int, 8>& members, bool on)
{
    // Slots outside 0..kStrips-1 (such as negative entries for unused members) are skipped, as are
    // outputs with no delay edit.
    for (const int o : members) {
        if (o < 0 || o >= kStrips)
            continue;
        if (CNumEdit* edit = m_outputUI[static_cast<std::size_t>(o)].edit)
            edit->ShowSpinButton(on);
    }
}

void COutputDlg::RefreshDelayLinkButtons()
{
    // With the display lock on, the buttons are hidden but each group is still refreshed, so the
    // link marks of linked groups are still set.
    const bool show = g_bLockDisplay.load() == 0;
    for (int group = 0; group < kDelayLinkGroups; ++group)
        RefreshDelayLinkGroup(group, show);
}

void COutputDlg::RefreshDelayLinkGroup(int group, bool show)
{
    auto button = [this](int id) { return static_cast<CBtnPng*>(FindCtrl(this, id)); };
    // A group that is not linked is left without new marks here; marks already shown are not
    // cleared.
    auto single = [&](const SpeakerGroup& g, int id) {
        CBtnPng* b = button(id);
        if (g.state == kGroupAbsent) {
            b->ShowWindow(SW_HIDE);
            return;
        }
        b->ShowWindow(show ? SW_SHOW : SW_HIDE);
        b->SetCheck(g.state == kGroupLinked);
        if (g.state == kGroupLinked)
            MarkDelayLinkGroup(g.member, true);
    };
    auto front = [&](const FrontSpeakerGroup& g, const std::array<int, 4>& ids) {
        // All four kind buttons are hidden first so that at most the one for the current kind
        // shows; kind 2 on the front left, for example, shows ids[1]. A kind outside 1..4 shows no
        // button, yet a linked group still marks its members.
        for (const int id : ids)
            button(id)->ShowWindow(SW_HIDE);
        if (g.state == kGroupAbsent)
            return;
        if (g.m_splitKind >= 1 && g.m_splitKind <= 4) {
            CBtnPng* b = button(ids[static_cast<std::size_t>(g.m_splitKind - 1)]);
            b->ShowWindow(show ? SW_SHOW : SW_HIDE);
            b->SetCheck(g.state == kGroupLinked);
        }
        if (g.state == kGroupLinked)
            MarkDelayLinkGroup(g.member, true);
    };
    switch (group) {
    case kDelayGroupCentre: single(g_speakerGroups.m_centre, kCentreLink); break;
    case kDelayGroupFrontLeft: front(g_speakerGroups.m_frontLeft, kFrontLeftKindButtons); break;
    case kDelayGroupFrontRight: front(g_speakerGroups.m_frontRight, kFrontRightKindButtons); break;
    case kDelayGroupRearLeft: single(g_speakerGroups.m_rearLeft, kRearLeftLink); break;
    case kDelayGroupRearRight: single(g_speakerGroups.m_rearRight, kRearRightLink); break;
    case kDelayGroupSubwoofer: single(g_speakerGroups.m_subwoofer, kSubwooferLink); break;
    // Any other group number does nothing.
    default: break;
    }
}
