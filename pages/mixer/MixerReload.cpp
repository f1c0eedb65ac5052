// The mixer page from the records and the shared bytes: levels, switches,
// the outputs present, the delay pairs placed by role and their link marks.
#include "pages/mixer/Level_Delay_Dlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SLamp.h"
#include "model/DataDefine.h"
#include "model/SysBytes.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRoles.h"
#include "presets/ViewOperations.h"

#include <QLabel>

using namespace mixerpage;

namespace {

// Linear search of kRolePlaces; null for any role it lacks, which LoadOutputRow treats as having
// no place on the car diagram.
const RolePlace* PlaceOf(int role)
{
    for (const RolePlace& place : kRolePlaces)
        if (place.role == role)
            return &place;
    return nullptr;
}

// The ids that roles 19, 20 and 21 have in kRolePlaces.
constexpr int kCentreTweeterButton = 6052, kCentreWooferButton = 6053, kCentreFullButton = 6054;

} // namespace

bool CLevel_Delay_Dlg::SetSpin(CNumSpin* spin, int value, HeldField field)
{
    // A stored value out of range asks the spin's question; a Yes asks the
    // view to have the device restore its data and ends the load, a No shows
    // the value held to the range and takes that into the record.
    if (spin->SetPos(value)) {
        KeepHeldValue(this, *spin, value, std::move(field));
        return true;
    }
    // A false return makes each caller stop the reload at once, so later controls keep what they
    // showed.
    if (m_pView != nullptr)
        m_pView->SendAuxMode();
    return false;
}

bool CLevel_Delay_Dlg::ReloadFromRecords()
{
    // Without data nothing is loaded and the load counts as done.
    if (m_pData == nullptr)
        return true;
    // One question per load, whatever number of values are out of range.
    const DataExceptionAnswerScope oneQuestion;
    if (!SetSpin(m_spinMaster, g_sysMasterLevel, HeldMasterLevel(m_pView, 0)))
        return false;
    // The fader follows StoredPos, the value the spin kept, which after a No is the held value
    // rather than the record's.
    m_sliderMaster->SetPos(m_spinMaster->StoredPos());
    m_btnMasterOn->SetCheck(ReadSysByte(g_masterOn) != 0);
    // The link mark shows only when g_bLinkLR is exactly 1.
    m_picLinkMark->setVisible(g_bLinkLR.load() == 1);

    for (int c = 0; c < kInputs; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (!SetSpin(m_spinInput[i], Input(c)->GetLevel(), HeldInputLevel(*Input(c))))
            return false;
        m_sliderInput[i]->SetValue(m_spinInput[i]->StoredPos());
        // All six channels are enabled here; ShowByLayout below then hides those the layout lacks.
        m_editInput[i]->setEnabled(true);
        m_sliderInput[i]->Enable(true);
    }
    UpdateChannelButtonImages();
    CheckChannelButtons(g_nCurInput);
    ShowByLayout();
    // The selection is forgotten without unchecking; HideCarDiagram unchecks every role button
    // below.
    m_nSelected = -1;

    for (int o = 0; o < kOutputs; ++o) {
        const auto i = static_cast<std::size_t>(o);
        CKTV_OutData* out = Out(o);
        // The setter copies a level to the link group; those rows show it.
        if (!SetSpin(m_spinOutput[i], out->GetLevel(),
                     FollowedBy(HeldOutputLevel(*out), [this, o](int) { ShowLinkedLevels(o, false); })))
            return false;
        m_sliderOutput[i]->SetValue(m_spinOutput[i]->StoredPos());
        m_editOutput[i]->show();
        m_sliderOutput[i]->show();
        m_btnOn[i]->SetCheck(out->IsEnabled() != 0);
        m_btnPolarity[i]->SetCheck(out->GetPolarity() != 0);
    }
    SetLanguageBitmaps();
    ShowPresentOutputs();
    // Every delay field and role button is hidden first, so only the pairs LoadOutputRow claims
    // show again.
    HideCarDiagram();
    for (int o = 0; o < kOutputs; ++o) {
        if (!LoadOutputRow(o, RoleOf(o)))
            return false;
    }
    // Needs the visibility LoadOutputRow set, so it must follow that loop.
    PlaceCentreButtons();
    RefreshLinkButtons();
    SetDelayUnit(g_delayUnit);
    return true;
}

void CLevel_Delay_Dlg::ShowByLayout()
{
    // Layout 0 has all six channels, layout 1 loses channel 5, layout 2
    // channels 4 and 5.
    const int shown = g_nCurLayout == 2 ? 4 : g_nCurLayout == 1 ? 5 : kInputs;
    for (int c = 4; c < kInputs; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const bool show = c < shown;
        m_editInput[i]->setVisible(show);
        m_sliderInput[i]->setVisible(show);
        m_btnChannel[i]->setVisible(show);
    }
}

void CLevel_Delay_Dlg::ShowPresentOutputs()
{
    for (int o = 0; o < kOutputs; ++o) {
        const auto i = static_cast<std::size_t>(o);
        // An output without a role hides its controls and meter and shows its no-role picture
        // instead.
        const bool present = RoleOf(o) != ROLE_NONE;
        m_meter[i]->setVisible(present);
        m_picNoRole[i]->setVisible(!present);
        for (QWidget* control : std::initializer_list<QWidget*>{m_editOutput[i], m_sliderOutput[i], m_btnOn[i],
                 m_btnPolarity[i]})
            control->setVisible(present);
    }
}

void CLevel_Delay_Dlg::HideCarDiagram()
{
    for (std::size_t k = 0; k < m_editDelay.size(); ++k) {
        // Spin buttons go off here so RefreshLinkButtons sets link marks from a clean state.
        m_editDelay[k]->ShowSpinButton(false);
        m_editDelay[k]->hide();
        m_spinDelay[k]->hide();
    }
    for (CBtnPng* button : m_btnRole) {
        button->SetCheck(false);
        button->ShowWindow(SW_HIDE);
    }
}

bool CLevel_Delay_Dlg::LoadOutputRow(int output, int role)
{
    Row& row = m_rows[static_cast<std::size_t>(output)];
    const RolePlace* place = PlaceOf(role);
    // No place: the row is emptied, so OutputOfPair, StepDelay and MarkDelayGroup skip this
    // output, and the reload goes on.
    if (place == nullptr) {
        row = {};
        return true;
    }
    const auto pair = static_cast<std::size_t>(SpotOf(role).pair);
    CNumSpin* spin = m_spinDelay[pair];
    // The button is found by its id's offset from kRoleButtonFirst: role 13 has id 6055, button
    // 15.
    CBtnPng* button = m_btnRole[static_cast<std::size_t>(place->id - kRoleButtonFirst)];
    // The user index lets OutputOfPair map this pair back to the output.
    spin->SetUserIndex(output);
    m_editDelay[pair]->show();
    spin->show();
    button->ShowWindow(SW_SHOW);
    row = {m_editDelay[pair], spin, button};
    return SetSpin(spin, Out(output)->GetDelay(), HeldOutputDelay(*Out(output)));
}

void CLevel_Delay_Dlg::PlaceCentreButtons()
{
    auto button = [this](int id) { return m_btnRole[static_cast<std::size_t>(id - kRoleButtonFirst)]; };
    auto placeField = [this](int pair, QPoint at) {
        const auto k = static_cast<std::size_t>(pair);
        m_editDelay[k]->move(at);
        // The spin sits right after the edit, kDelayEditSize.width() pixels on.
        m_spinDelay[k]->move(at.x() + kDelayEditSize.width(), at.y());
    };
    // The woofer and full buttons share one place. Only when the tweeter and one of them are
    // visible do both take the two-speaker places; otherwise all three buttons go to (148, 178)
    // and both fields to (182, 185).
    const bool tweeter = !button(kCentreTweeterButton)->isHidden();
    const bool woofer = !button(kCentreWooferButton)->isHidden() || !button(kCentreFullButton)->isHidden();
    const bool both = tweeter && woofer;
    button(kCentreTweeterButton)->move(both ? m_ptCentreTweeter : kCentreSingleButton);
    placeField(kCentreTweeterPair, both ? kDelayEditPlaces[kCentreTweeterPair] : kCentreSingleEdit);
    for (const int id : {kCentreWooferButton, kCentreFullButton})
        button(id)->move(both ? m_ptCentreWoofer : kCentreSingleButton);
    placeField(kCentreWooferPair, both ? kDelayEditPlaces[kCentreWooferPair] : kCentreSingleEdit);
}

void CLevel_Delay_Dlg::MarkDelayGroup(const std::array<int, 8>& members, bool on)
{
    for (const int o : members) {
        // Member slots outside 0..kOutputs-1 and rows without a field are skipped.
        if (o < 0 || o >= kOutputs)
            continue;
        if (CNumEdit* edit = m_rows[static_cast<std::size_t>(o)].edit)
            edit->ShowSpinButton(on);
    }
}

void CLevel_Delay_Dlg::RefreshLinkButtons()
{
    auto linkButton = [this](int id) { return m_btnDelayLink[static_cast<std::size_t>(DelayLinkIndex(id))]; };
    // A non-front group hides its button when absent; otherwise it shows the button, checked when
    // linked, and marks the linked members.
    auto single = [&](const SpeakerGroup& group, int id) {
        CBtnPng* b = linkButton(id);
        if (group.state == kGroupAbsent) {
            b->ShowWindow(SW_HIDE);
            return;
        }
        b->ShowWindow(SW_SHOW);
        b->SetCheck(group.state == kGroupLinked);
        if (group.state == kGroupLinked)
            MarkDelayGroup(group.member, true);
    };
    // A front side first hides all four kind buttons, then shows only its split kind's; its
    // members are marked when linked even if the kind is outside 1..4.
    auto front = [&](const FrontSpeakerGroup& group, const std::array<int, 4>& ids) {
        for (const int id : ids)
            linkButton(id)->ShowWindow(SW_HIDE);
        if (group.state == kGroupAbsent)
            return;
        if (group.m_splitKind >= 1 && group.m_splitKind <= 4) {
            CBtnPng* b = linkButton(ids[static_cast<std::size_t>(group.m_splitKind - 1)]);
            b->ShowWindow(SW_SHOW);
            b->SetCheck(group.state == kGroupLinked);
        }
        if (group.state == kGroupLinked)
            MarkDelayGroup(group.member, true);
    };
    single(g_speakerGroups.m_centre, kCentreLink);
    front(g_speakerGroups.m_frontLeft, kFrontLeftKindButtons);
    front(g_speakerGroups.m_frontRight, kFrontRightKindButtons);
    single(g_speakerGroups.m_rearLeft, kRearLeftLink);
    single(g_speakerGroups.m_rearRight, kRearRightLink);
    single(g_speakerGroups.m_subwoofer, kSubwooferLink);
}

void CLevel_Delay_Dlg::SetDelayUnit(int unit)
{
    // A unit outside DELAY_UNIT_MS..DELAY_UNIT_INCH changes nothing. Button u stands for unit u +
    // DELAY_UNIT_MS.
    if (unit < DELAY_UNIT_MS || unit > DELAY_UNIT_INCH)
        return;
    // Only the unit in force is checked, also after the output page changed it.
    for (std::size_t u = 0; u < m_btnUnit.size(); ++u)
        m_btnUnit[u]->SetCheck(static_cast<int>(u) + DELAY_UNIT_MS == unit);
    // Stored only after the check, so OnDelayUnit's test sees the new unit next time.
    g_delayUnit = unit;
    // The sample counts stay; only their text changes.
    for (CNumEdit* edit : m_editDelay)
        edit->SetType(unit - 1, QString());
}
