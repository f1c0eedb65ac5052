// Edits of the output map from the page: a role chosen on a strip, the
// car diagram's role buttons, emptying or restoring the map, map files, the
// map lock, the left/right link, a pasted output and the polarity switch.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/MessageBox.h"
#include "controls/NumEdit.h"
#include "model/DataDefine.h"
#include "model/SysBytes.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "pages/graph/FStatic.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "presets/PresetDialogLook.h"
#include "presets/ReMap_Dlg.h"
#include "presets/ViewOperations.h"

using namespace outputpage;

namespace {

// Each prompt pairs an English text with a Chinese one, and Tr turns the pair into the string the
// box shows.
constexpr BilingualText kAskUnlock{"Whether unlocked output map?", "是否解锁输出配置?"};
constexpr BilingualText kAskLock{"Whether locking output map?", "是否锁定输出配置?"};
constexpr BilingualText kEmptyMapRefused{
    "All output map is empty, the output map could not be locked.", "所有输出配置为空，输出配置不能锁定。"};
constexpr BilingualText kMapBecameEmpty{"All output map is null!", "所有输出配置为空!"};
constexpr BilingualText kNoLinkPair{"No link L&R output !", "没有左右通道可以联调!"};

// Picks the message box's prompt code from the language flag: the Chinese code when g_bChinese is
// nonzero, the English code otherwise.
int PromptCode()
{
    return g_bChinese.load() != 0 ? CMessageBox::kCodePromptChinese : CMessageBox::kCodePromptEnglish;
}

// Shows a timed message box with the text and button type, and returns its answer, such as IDYES
// for MB_YESNO. Callers that pass MB_OK drop the result.
int AskPrompt(QWidget* owner, const BilingualText& text, unsigned type)
{
    return TimedMessageBox(owner, Tr(text), QString(), type, 0, PromptCode());
}

// Reads the saved role byte at kRoleOutputBase + output and turns it into a role with RoleIndex.
// For example, output 2 reads entry kRoleOutputBase + 2. It serves as the roleOf function whenever
// the default map is applied.
int DefaultRole(int output)
{
    return RoleIndex(g_savedRoleTable[kRoleOutputBase + static_cast<std::size_t>(output)]);
}

} // namespace

// A click on a car-diagram role button makes the output stored in that button the current output.
// A button that is already checked belongs to the current output, so the click does nothing.
void COutputDlg::OnRoleButton(int role)
{
    CBtnPng* button = RoleButton(role);
    if (button == nullptr || button->GetCheck())
        return;
    // The user value is the output that AssignRoleUI bound to the button; an output outside
    // 0..kStrips-1 is ignored.
    const int output = button->GetUserValue();
    if (output < 0 || output >= kStrips)
        return;
    // These two calls must run while g_nCurOutput still names the old output. Run after the
    // assignment, they would clear the new output's marks instead.
    SetRoleButtonMark(RoleOf(g_nCurOutput), false);
    HideLinkedMarks(g_nCurOutput);
    g_nCurOutput = output;
    button->SetCheck(true);
    RefreshPage();
}

// The old role and its button and delay field are released first. Then the record, the UI, the
// system byte and the view take the new role, and the delay links of both roles are updated.
void COutputDlg::OnAssignSpeakerRole(int output, int role)
{
    if (output < 0 || output >= kStrips || !IsRoleCode(role))
        return;
    // Read before SetOutputRole overwrites it, because both releases and the later
    // UpdateDelayLinkForRole(old) need the old role.
    const int old = RoleOf(output);
    ReleaseRole(old, output);
    ReleaseRoleUI(old, output);
    SetOutputRole(output, static_cast<std::uint8_t>(role));
    AssignRoleUI(role, output == g_nCurOutput, output);
    AssignRole(role, 0);
    Strip(output)->ShowRoleName();
    // The system role bytes are what OnRestoreOutputMap reads back, so they must track every edit.
    WriteSysByte(g_sysOutputRoles[static_cast<std::size_t>(output)], static_cast<std::uint8_t>(role));
    if (m_pView != nullptr)
        m_pView->SendOutputRoles(output, 0);
    // Only the current output's crossover is on screen, so other outputs need no reload.
    if (output == g_nCurOutput)
        LoadCrossover();
    // Rebuilt before the per-role updates, so the old and the new role are both checked against
    // the groups as they now stand.
    RebuildDelayLinks();
    UpdateDelayLinkForRole(old);
    UpdateDelayLinkForRole(role);
    m_graph->Redraw(-1);
}

void COutputDlg::RebuildDelayLinks()
{
    // Every group starts off after a rebuild, so no edit may keep the mark
    // or the button of a link that is gone.
    g_speakerGroups.Build();
    for (CNumEdit* edit : m_delayEdits)
        edit->ShowSpinButton(false);
    RefreshDelayLinkButtons();
}

// Replaces the whole map at once, with roleOf giving each output's new role. ClearRoleUI first
// releases every current role, so no button keeps a stale output. With fileCrossover set, each
// record also takes that output's entry from g_xoverMap.
void COutputDlg::ApplyOutputMap(const std::function<int(int)>& roleOf, bool fileCrossover)
{
    ClearRoleUI();
    for (int o = 0; o < kStrips; ++o) {
        const int role = roleOf(o);
        SetOutputRole(o, static_cast<std::uint8_t>(role));
        AssignRoleUI(role, o == g_nCurOutput, o);
        AssignRole(role, 0);
        Strip(o)->ShowRoleName();
        if (m_pKTVData != nullptr) {
            CKTV_OutData* record = m_pKTVData->GetOutData(o);
            record->SetRole(static_cast<std::uint8_t>(role));
            if (fileCrossover)
                record->SetRoleWithCrossover(static_cast<std::uint8_t>(role), g_xoverMap[static_cast<std::size_t>(o)]);
        }
        WriteSysByte(g_sysOutputRoles[static_cast<std::size_t>(o)], static_cast<std::uint8_t>(role));
    }
    // The crossover and the delay links are reloaded once after the loop, not once per output.
    LoadCrossover();
    RebuildDelayLinks();
}

// Does nothing when the map is already unlocked. Otherwise it clears the flag and the button, and
// ApplyOutputMapLock re-enables the strips.
void COutputDlg::UnlockOutputMap()
{
    if (g_bOutputMapLock == 0)
        return;
    g_bOutputMapLock = 0;
    m_btnMapLock->SetCheck(false);
    ApplyOutputMapLock();
}

// Every whole-map change ends here: the view sends the roles with arguments (0, 1), and then the
// lock is released.
void COutputDlg::SendMapAndUnlock()
{
    if (m_pView != nullptr)
        m_pView->SendOutputRoles(0, 1);
    UnlockOutputMap();
}

// The remap dialog's result picks the map: kEmptied sets every output to ROLE_NONE, and kDefault
// applies the saved default roles. Any other result returns before anything is applied or sent.
void COutputDlg::OnEditOutputMap()
{
    CReMap_Dlg dlg;
    dlg.DoModal();
    if (dlg.m_nResult == CReMap_Dlg::kEmptied)
        ApplyOutputMap([](int) { return int{ROLE_NONE}; }, false);
    else if (dlg.m_nResult == CReMap_Dlg::kDefault)
        ApplyOutputMap(DefaultRole, false);
    else
        return;
    SendMapAndUnlock();
}

void COutputDlg::OnRestoreOutputMap()
{
    // A zero from ReadOutputMapFile leaves the map as it is. After a nonzero read, the roles come
    // from the system role bytes and the crossover from g_xoverMap.
    if (m_pView == nullptr || m_pView->ReadOutputMapFile() == 0)
        return;
    // A file may hold any byte; one that names no role counts as none.
    ApplyOutputMap([](int o) { return RoleIndex(ReadSysByte(g_sysOutputRoles[static_cast<std::size_t>(o)])); }, true);
    SendMapAndUnlock();
}

void COutputDlg::OnSaveOutputMapFile()
{
    if (m_pView != nullptr)
        m_pView->SaveOutputMapFile();
}

// Unlike the kDefault choice in OnEditOutputMap, this applies the saved defaults without sending
// the roles or unlocking.
void COutputDlg::LoadDefaultOutputMap()
{
    ApplyOutputMap(DefaultRole, false);
}

// Toggles the lock after a yes/no question. Locking needs at least one output with a role, checked
// both before asking and again after a Yes. Unlocking has no such check.
void COutputDlg::OnLockOutputMap()
{
    const bool locked = g_bOutputMapLock != 0;
    if (!locked && !AnyOutputHasRole()) {
        AskPrompt(this, kEmptyMapRefused, MB_OK);
        return;
    }
    if (AskPrompt(this, locked ? kAskUnlock : kAskLock, MB_YESNO) != IDYES)
        return;
    if (locked) {
        UnlockOutputMap();
        return;
    }
    if (!AnyOutputHasRole()) {
        AskPrompt(this, kMapBecameEmpty, MB_OK);
        return;
    }
    // Locking disables the strips. If the current output has no role, ApplyOutputMapLock moves to
    // the first output that has one.
    g_bOutputMapLock = 1;
    m_btnMapLock->SetCheck(true);
    ApplyOutputMapLock();
}

// Switching the link off takes no question. Switching it on needs link pairs and a confirmed
// copy-direction dialog, and it turns on the map lock if that is off.
void COutputDlg::OnLinkLeftRight()
{
    if (g_bLinkLR.load() != 0) {
        m_btnLinkLR->SetCheck(false);
        g_bLinkLR = 0;
        if (m_pView != nullptr)
            m_pView->RefreshOutputPage();
        return;
    }
    // Only front and rear pairs can be linked; a map whose one mirrored pair
    // is the subwoofers has nothing to link, so it is refused like no pair.
    if (!FindMirrorPairs() || !FindLinkPairs()) {
        AskPrompt(this, kNoLinkPair, MB_OK);
        return;
    }
    CAll_Link_Dlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    if (g_bOutputMapLock == 0) {
        g_bOutputMapLock = 1;
        m_btnMapLock->SetCheck(true);
        ApplyOutputMapLock();
    }
    // The pairs are looked up again after the dialog. The page reloads only if the view reports a
    // nonzero result for the copy, but the link is switched on either way.
    if (FindLinkPairs() && m_pView != nullptr && m_pView->ApplyLinkPairs(dlg.m_nCopyDirection) != 0)
        RefreshPage();
    g_bLinkLR = 1;
    m_btnLinkLR->SetCheck(true);
    ShowLinkedMarks(g_nCurOutput);
}

// Both indices must lie in 0..kStrips-1. The view does the copy, and the page reloads even when
// there is no view.
void COutputDlg::OnPasteChannel(int source, int target)
{
    if (source < 0 || source >= kStrips || target < 0 || target >= kStrips)
        return;
    if (m_pView != nullptr)
        m_pView->CopyOutputChannel(source, target);
    RefreshPage();
}

void COutputDlg::OnPolaritySwitch()
{
    // The new state comes from the button's current check, not from the record; the record stores
    // 1 for inverted and 0 for normal.
    const bool inverted = !m_btnPolarity->GetCheck();
    m_btnPolarity->SetCheck(inverted);
    ShowPolarityMark(inverted);
    if (m_pKTVData == nullptr)
        return;
    m_pKTVData->GetOutData(g_nCurOutput)->SetPolarity(inverted ? 1 : 0);
    // The output's strip shows the same polarity, or its next click would
    // set what the record already holds and send nothing.
    Strip(g_nCurOutput)->LoadPolarity();
}

// A strip's polarity change reaches the page's own button only when that strip is the current
// output.
void COutputDlg::StripPolarityChanged(int output)
{
    if (output == g_nCurOutput)
        LoadPolarity();
}

// Loads the current output's polarity into m_nPolarity, the button and the mark. Without data, the
// controls keep what they show.
void COutputDlg::LoadPolarity()
{
    if (m_pKTVData == nullptr)
        return;
    m_nPolarity = m_pKTVData->GetOutData(g_nCurOutput)->GetPolarity();
    m_btnPolarity->SetCheck(m_nPolarity != 0);
    ShowPolarityMark(m_nPolarity != 0);
}
