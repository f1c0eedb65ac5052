#pragma once
// The output page's preset panel: a recall/store mode pair, six slot
// buttons and two file buttons. It does no work itself: it keeps the mode,
// and every slot or file button posts a message to the window that handles
// them (the output page, through CPresetPanelActions).
#include "platform/Messages.h"

#include <QRect>
#include <QWidget>

#include <array>

class CBitButton;

// Messages to the notify window. The numbers are the panel's own.
inline constexpr unsigned WM_PRESET_PANEL_SLOT = WM_USER + 300;        // wParam mode, lParam slot 1..6
inline constexpr unsigned WM_PRESET_PANEL_FILE_RECALL = WM_USER + 301;
inline constexpr unsigned WM_PRESET_PANEL_FILE_STORE = WM_USER + 302;

class CLoadSaveDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRecallModeId = 2843;
    static constexpr int kStoreModeId = 2851;
    static constexpr int kFirstSlotId = 2844;  // slots 1..7: 2844..2850
    static constexpr int kSlotButtons = 7;
    static constexpr int kFileRecallId = 2842;
    static constexpr int kFileStoreId = 2841;

    enum Mode { kRecall = 1, kStore = 2 };

    // Where the output page puts the panel, in the page's pixels.
    static constexpr QRect kPlacement{160, 7, 183, 98};

    // `notify` receives the panel's messages.
    CLoadSaveDlg(QObject* notify, QWidget* parent);

    // The file buttons' pictures of the language in use (the output page's
    // language switch calls it); mode and slot pictures have no language.
    void SetLanguageBitmaps();

    void OnRecallMode();
    void OnStoreMode();
    // Slot button k (1..6).
    void OnSlot(int slot);
    void OnFileRecall();
    void OnFileStore();

    CBitButton* RecallModeButton() const { return m_btnRecallMode; }
    CBitButton* StoreModeButton() const { return m_btnStoreMode; }
    CBitButton* SlotButton(int slot) const { return m_slotButtons.at(static_cast<std::size_t>(slot - 1)); }
    CBitButton* FileRecallButton() const { return m_btnFileRecall; }
    CBitButton* FileStoreButton() const { return m_btnFileStore; }

    QObject* m_pNotifyWnd = nullptr;
    int m_nPanelMode = kRecall;
    int m_nPanelSlot = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();
    void SetFileBitmaps(bool chinese);

    CBitButton* m_btnRecallMode = nullptr;
    CBitButton* m_btnStoreMode = nullptr;
    std::array<CBitButton*, kSlotButtons> m_slotButtons{};
    CBitButton* m_btnFileRecall = nullptr;
    CBitButton* m_btnFileStore = nullptr;
};
