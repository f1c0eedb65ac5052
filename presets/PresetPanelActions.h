#pragma once
// What the output page does with its preset panel's messages: recall a
// device slot into the live set, store the live set into a slot under a
// typed name, and the two all-presets file commands. The page hands each
// panel message to Dispatch from its own message handler.
#include "platform/Messages.h"

class CViewOperations;
class QWidget;

class CPresetPanelActions {
public:
    // `owner` is the window the boxes belong to (the output page).
    CPresetPanelActions(CViewOperations* view, QWidget* owner) : m_pView(view), m_pOwner(owner) {}

    // True when `msg` was one of the panel's messages (it is then handled).
    bool Dispatch(unsigned msg, WPARAM wParam, LPARAM lParam);

    // Mode 1 recalls slot `slot`, mode 2 stores into it; both need the
    // device online.
    void OnPresetPanelSlot(int mode, int slot);
    // The view's all-presets commands; they test the link themselves.
    void OnPresetPanelFileStore();
    void OnPresetPanelFileRecall();

private:
    void StoreSlot(int slot);

    CViewOperations* m_pView;
    QWidget* m_pOwner;
};
