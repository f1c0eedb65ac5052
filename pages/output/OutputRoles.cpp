// The car diagram's role buttons and delay pairs placed for the outputs,
// the marks of a link group, and the output-map lock on the strips.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutRoute_Dlg.h"
#include "presets/ViewOperations.h"

#include <QLabel>

using namespace outputpage;

namespace {

// The roles whose buttons give up their partners when placed.
constexpr int kLastPartneredRole = 21;
// Only the first six outputs have a place on the car diagram.
constexpr int kPlacedOutputs = 6;

// A linear search of kRolePlaces; it returns null for a role with no place on the diagram.
const RolePlace* PlaceOf(int role)
{
    for (const RolePlace& place : kRolePlaces)
        if (place.role == role)
            return &place;
    return nullptr;
}

// Outputs share a link group when their group numbers match. An output always matches itself, so
// callers skip i == output.
bool SameLinkGroup(int a, int b)
{
    return g_linkGroup[static_cast<std::size_t>(a)].load() == g_linkGroup[static_cast<std::size_t>(b)].load();
}

} // namespace

// The button index is the place's id minus kRoleFirst, the same offset the role-button command ids
// use.
CBtnPng* COutputDlg::RoleButton(int role) const
{
    const RolePlace* place = PlaceOf(role);
    return place != nullptr ? m_btnRole[static_cast<std::size_t>(place->id - kRoleFirst)] : nullptr;
}

// Binds a role's button and delay pair to an output. A role with no place clears the output's
// entry and shows nothing. While Locked() is true, the button and field are still set up but kept
// hidden.
void COutputDlg::AssignRoleUI(int role, bool isCurrent, int output)
{
    if (output < 0 || output >= kStrips)
        return;
    OutputUI& ui = m_outputUI[static_cast<std::size_t>(output)];
    const RolePlace* place = PlaceOf(role);
    if (place == nullptr) {
        ui = {};
        return;
    }
    const bool shown = !Locked();
    CBtnPng* button = RoleButton(role);
    button->SetCheck(isCurrent);
    button->SetUserValue(output);
    // Partners are cleared only for roles up to 21.
    if (role <= kLastPartneredRole)
        button->SetPartners(nullptr, nullptr);
    button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    const auto pair = static_cast<std::size_t>(SpotOf(role).pair);
    m_delaySpins[pair]->SetUserIndex(output);
    ShowBandField(m_delayEdits[pair], m_delaySpins[pair], shown);
    // The entry keeps the edit, the spin and the button, so ReleaseRoleUI can hide them later.
    ui = {m_delayEdits[pair], m_delaySpins[pair], button};
    if (m_pKTVData != nullptr) {
        const int delay = m_pKTVData->GetOutData(output)->GetDelay();
        // The spin's answer is not acted on here (no restore is asked of
        // the device), so the record takes what the field shows.
        ui.spin->SetPos(delay);
        KeepHeldDelay(output, *ui.spin, delay);
        SyncDelayPanels(output, ui.spin->StoredPos());
    }
}

// Hides the role's button and, for a real role, the output's delay field. The ui entry itself is
// left for AssignRoleUI to overwrite.
void COutputDlg::ReleaseRoleUI(int role, int output)
{
    if (CBtnPng* button = RoleButton(role))
        button->ShowWindow(SW_HIDE);
    const OutputUI& ui = m_outputUI[static_cast<std::size_t>(output)];
    if (role != ROLE_NONE && ui.edit != nullptr)
        ShowBandField(ui.edit, ui.spin, false);
}

// Releases each output and reassigns it ROLE_NONE, which leaves every ui entry empty before a new
// map goes in.
void COutputDlg::ClearRoleUI()
{
    for (int o = 0; o < kStrips; ++o) {
        const int role = RoleOf(o);
        ReleaseRole(role, o);
        ReleaseRoleUI(role, o);
        AssignRoleUI(ROLE_NONE, o == g_nCurOutput, o);
    }
}

// Starts with every role button unchecked and hidden, then places only outputs 0..5; outputs from
// kPlacedOutputs on get no button.
void COutputDlg::RefreshRoleButtons()
{
    HideDelayEdits();
    for (CBtnPng* button : m_btnRole) {
        button->SetCheck(false);
        button->ShowWindow(SW_HIDE);
    }
    for (int o = 0; o < kPlacedOutputs; ++o)
        AssignRoleUI(RoleOf(o), o == g_nCurOutput, o);
    RefreshDelayLinkButtons();
}

void COutputDlg::SetRoleButtonMark(int role, bool on)
{
    if (CBtnPng* button = RoleButton(role))
        button->SetCheck(on);
}

// For each other output in the given output's group, selects its strip and sets the link marks,
// the label and its role-button mark. The graph is redrawn once per partner.
void COutputDlg::ShowLinkedMarks(int output)
{
    for (int i = 0; i < kStrips; ++i) {
        if (i == output || !SameLinkGroup(i, output))
            continue;
        Strip(i)->SetSelected(true);
        m_lblLinkMarks->show();
        Strip(output)->SetLinkMark(true);
        Strip(i)->SetLinkMark(true);
        RedrawGraph(-1);
        SetRoleButtonMark(RoleOf(i), true);
    }
}

// The reverse of ShowLinkedMarks; an output outside 0..kStrips-1 is ignored.
void COutputDlg::HideLinkedMarks(int output)
{
    if (output < 0 || output >= kStrips)
        return;
    for (int i = 0; i < kStrips; ++i) {
        if (i == output || !SameLinkGroup(i, output))
            continue;
        Strip(i)->SetSelected(false);
        Strip(output)->SetLinkMark(false);
        Strip(i)->SetLinkMark(false);
        m_lblLinkMarks->hide();
        RedrawGraph(-1);
        SetRoleButtonMark(RoleOf(i), false);
    }
}

// Unlocked: the strips are enabled and the view refreshes the page. Locked: the strips are
// disabled, and a current output with no role gives way to the first output that has one. If no
// output has a role, the current output stays.
void COutputDlg::ApplyOutputMapLock()
{
    if (g_bOutputMapLock == 0) {
        for (COutRoute_Dlg* strip : m_strips)
            strip->EnableWindow(true);
        if (m_pView != nullptr)
            m_pView->RefreshOutputPage();
        return;
    }
    for (COutRoute_Dlg* strip : m_strips)
        strip->EnableWindow(false);
    if (RoleOf(g_nCurOutput) != ROLE_NONE)
        return;
    for (int o = 0; o < kStrips; ++o) {
        if (RoleOf(o) != ROLE_NONE) {
            OnSelectOutputChannel(o);
            return;
        }
    }
}

// A lock on a map with no role left is dropped; otherwise the lock is applied again.
void COutputDlg::CheckOutputMapLock()
{
    if (g_bOutputMapLock == 0)
        return;
    if (AnyOutputHasRole()) {
        ApplyOutputMapLock();
        return;
    }
    g_bOutputMapLock = 0;
    m_btnMapLock->SetCheck(false);
    ApplyOutputMapLock();
}

// Clears only the button; g_bLinkLR keeps its value.
void COutputDlg::UncheckLinkButton()
{
    m_btnLinkLR->SetCheck(false);
}
