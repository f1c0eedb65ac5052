/*
 * Turns the panel's posted messages into preset work on the view. Slot messages recall or store
 * only after the slot and the device link are checked. The two file messages go straight to the
 * view's all-presets commands.
 */
#include "presets/PresetPanelActions.h"

#include "controls/MessageBox.h"
#include "model/ParamImage.h"
#include "presets/LoadSaveDlg.h"
#include "presets/PresetDialogLook.h"
#include "presets/PresetSlots.h"
#include "presets/PresetTexts.h"
#include "presets/SaveDlg.h"
#include "presets/ViewOperations.h"

bool CPresetPanelActions::Dispatch(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // wParam and lParam are cast back to the mode and the slot that the panel's OnSlot posted.
    case WM_PRESET_PANEL_SLOT: OnPresetPanelSlot(static_cast<int>(wParam), static_cast<int>(lParam)); return true;
    case WM_PRESET_PANEL_FILE_STORE: OnPresetPanelFileStore(); return true;
    case WM_PRESET_PANEL_FILE_RECALL: OnPresetPanelFileRecall(); return true;
    default: return false;
    }
}

void CPresetPanelActions::OnPresetPanelSlot(int mode, int slot)
{
    // A missing view or a slot that IsStoredSlot rejects ends the call before the link is checked;
    // a mode other than 1 or 2 passes every check but does nothing.
    if (m_pView == nullptr || !IsStoredSlot(slot))
        return;
    if (!DeviceOnlineOrTell(m_pOwner))
        return;
    if (mode == CLoadSaveDlg::kRecall)
        LoadSlotIntoLive(*m_pView, m_pOwner, slot);
    else if (mode == CLoadSaveDlg::kStore)
        StoreSlot(slot);
}

void CPresetPanelActions::StoreSlot(int slot)
{
    CSaveDlg entry;
    entry.m_nSlot = slot;
    if (entry.DoModal() != IDOK)
        return;
    const PresetNameCheck check = CheckPresetName(slot, entry.m_strName);
    if (check == PresetNameCheck::Empty) {
        TimedMessageBox(m_pOwner, Tr(g_msgEnterPresetName), QString(), MB_OK, 0, CMessageBox::kCodePromptClose);
        return;
    }
    if (check != PresetNameCheck::Ok) {
        ShowNameCheckMessage(m_pOwner, check);
        return;
    }
    // The name is written first, and the live set is sent to the slot only when that write
    // succeeds.
    if (WriteStoredName(m_pOwner, slot, entry.m_strName))
        SendLiveToSlot(*m_pView, slot);
}

void CPresetPanelActions::OnPresetPanelFileStore()
{
    if (m_pView != nullptr)
        m_pView->ReadAllPresetsFromDevice();
}

void CPresetPanelActions::OnPresetPanelFileRecall()
{
    if (m_pView != nullptr)
        m_pView->OnReadAllPresetsFile();
}
