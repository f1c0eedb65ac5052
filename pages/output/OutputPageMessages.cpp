// The page's messages and buttons for the output map, the delays, the
// master level, the low-gain panel, the keyboard focus and the preset
// panel, and the set-up of the two panels the page carries.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "model/DataDefine.h"
#include "pages/output/LowGain.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "presets/LoadSaveDlg.h"
#include "presets/PresetPanelActions.h"
#include "presets/ViewOperations.h"

#include <QAbstractButton>

using namespace outputpage;

namespace {

using Handler = void (COutputDlg::*)();

// Maps command ids to handlers. kMixerPage has no handler because OnOwnCommand deals with it
// before searching this table. WireOwnButtons also connects every id listed here.
constexpr std::array<std::pair<int, Handler>, 13> kCommands{{
    {kMapLock, &COutputDlg::OnLockOutputMap},
    {kLinkLR, &COutputDlg::OnLinkLeftRight},
    {kEditMap, &COutputDlg::OnEditOutputMap},
    {kRestoreMap, &COutputDlg::OnRestoreOutputMap},
    {kSaveMap, &COutputDlg::OnSaveOutputMapFile},
    {kPolarity, &COutputDlg::OnPolaritySwitch},
    {kMasterEdit, &COutputDlg::OnMasterLevelEdit},
    {kMasterSpin, &COutputDlg::OnMasterLevelEdit},
    {kMasterOn, &COutputDlg::OnMasterLevelSwitch},
    {kMasterDown, &COutputDlg::OnMasterLevelDown},
    {kMasterUp, &COutputDlg::OnMasterLevelUp},
    {kLowGainToggle, &COutputDlg::OnToggleLowGainPanel},
    {kMixerPage, nullptr},
}};

// Position in this array gives the delay unit: kUnitMs maps to DELAY_UNIT_MS and kUnitInch to
// DELAY_UNIT_MS + 2.
constexpr std::array<int, 3> kUnitButtons{kUnitMs, kUnitCm, kUnitInch};
// The delay-link toggle buttons, ids 6800 through 6811 inclusive, twelve in all.
constexpr int kFirstDelayLink = 6800, kLastDelayLink = 6811;

// Turns a role-button id back into its role through kRolePlaces; an id with no place gives
// ROLE_NONE.
int RoleOfButton(int id)
{
    for (const RolePlace& place : kRolePlaces)
        if (place.id == id)
            return place.role;
    return ROLE_NONE;
}

} // namespace

// Both panels are children of the page, and the low-gain panel starts hidden. m_presetActions is
// built from m_pView as it stands at this call.
void COutputDlg::CreatePanels()
{
    m_lowGain = new CLOWGAIN(this);
    m_lowGain->setGeometry(2, 2, 148, 96);
    m_lowGain->hide();
    m_presetPanel = new CLoadSaveDlg(this, this);
    m_presetPanel->setGeometry(CLoadSaveDlg::kPlacement);
    m_presetActions = std::make_unique<CPresetPanelActions>(m_pView, this);
}

// Each button click becomes a WM_COMMAND carrying the control id, so clicks and other senders of
// that message share OnOwnCommand. An id with no control, or a control that is not a button, gets
// no connection.
void COutputDlg::WireOwnButtons()
{
    std::vector<int> ids;
    for (const auto& [id, handler] : kCommands)
        ids.push_back(id);
    for (int r = 0; r < kRoleButtons; ++r)
        ids.push_back(kRoleFirst + r);
    for (int id = kFirstDelayLink; id <= kLastDelayLink; ++id)
        ids.push_back(id);
    ids.insert(ids.end(), kUnitButtons.begin(), kUnitButtons.end());
    for (const int id : ids) {
        if (auto* button = qobject_cast<QAbstractButton*>(FindCtrl(this, id)))
            connect(button, &QAbstractButton::clicked, this,
                [this, id] { SendMessage(this, WM_COMMAND, static_cast<WPARAM>(id), 0); });
    }
}

// Checks run in order: mixer page, command table, role buttons, delay units, delay-link toggles,
// other delay commands. A false return leaves the id to the caller.
bool COutputDlg::OnOwnCommand(int id)
{
    if (id == kMixerPage) {
        // The view is a window as well; it shows the mixer page itself.
        if (auto* view = dynamic_cast<QObject*>(m_pView))
            PostMessage(view, WM_SHOW_MIXER_PAGE, 0, 0);
        return true;
    }
    for (const auto& [command, handler] : kCommands) {
        if (command == id && handler != nullptr) {
            (this->*handler)();
            return true;
        }
    }
    // Role-button ids are consecutive from kRoleFirst, kRoleButtons of them.
    if (id >= kRoleFirst && id < kRoleFirst + kRoleButtons) {
        OnRoleButton(RoleOfButton(id));
        return true;
    }
    for (std::size_t u = 0; u < kUnitButtons.size(); ++u) {
        if (kUnitButtons[u] == id) {
            SetDelayUnit(static_cast<int>(u) + DELAY_UNIT_MS);
            return true;
        }
    }
    if (IsDelayLinkToggle(id)) {
        ToggleDelayLinkGroup(id);
        return true;
    }
    if (IsDelayCommand(id)) {
        OnDelayCommand(id);
        return true;
    }
    return false;
}

// result stays 0 unless a master-slider message sets it to 1. Slider messages from any other
// slider return false.
bool COutputDlg::OnOwnMessage(unsigned msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    const int w = static_cast<int>(wParam);
    const int l = static_cast<int>(lParam);
    switch (msg) {
    case WM_COMMAND: return OnOwnCommand(w);
    case WM_ASSIGN_ROLE: OnAssignSpeakerRole(w, l); return true;
    case WM_LINK_LR: OnLinkLeftRight(); return true;
    case WM_PASTE_CHANNEL: OnPasteChannel(w, l); return true;
    case WM_DELAY_STEP: OnDelayStep(w, l); return true;
    case WM_SLIDERDLG_CHANGED: OnSliderDlgChanged(w, l); return true;
    case WM_FOCUS_NEXT_EDIT: OnMoveFocus(w, l); return true;
    case WM_EDIT_COMMIT: OnEnterKey(w); return true;
    // Hover focus is taken with no action.
    case WM_HOVER_FOCUS: return true;
    case WM_SLIDER_CHANGING:
    case WM_SLIDER_CHANGED:
        if (w != kMasterSlider)
            return false;
        ApplyMasterLevelSlider();
        // Focus moves to the master edit only on the final change, not during the drag.
        if (msg == WM_SLIDER_CHANGED)
            m_editMaster->setFocus(Qt::OtherFocusReason);
        result = 1;
        return true;
    case WM_PRESET_PANEL_SLOT:
    case WM_PRESET_PANEL_FILE_RECALL:
    // The three preset-panel messages go to m_presetActions, whose answer is returned.
    case WM_PRESET_PANEL_FILE_STORE: return m_presetActions->Dispatch(msg, wParam, lParam);
    default: return false;
    }
}
