#pragma once
// The input page (page 0): the EQ of one of the six music input channels,
// the channel, AUX layout, Hi.Level mode and mix-source choices, the
// response graph of the channel and the selector strip of input sockets.
//
// The view creates it as a child of its page container, gives it its
// services and the root record and shows or hides it. Band edits go through
// the bands' setters (change marks); channel, layout, mode and mix-source
// choices write the system bytes and ask the view to queue the settings
// item; bulk sends go through the view's operations. UI thread only.
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "pages/input/InPutLayout.h"
#include "platform/Messages.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>

class CBitButton;
class CBitmapSlider;
class CFStatic;
class CFilter;
class CInMode_Dlg;
class CKTV_Data;
class CMusic_InData;
class CNumSpin;
class CViewOperations;
class CXPButton;
class QMenu;

class CInPutDlg : public QWidget, public MessageHandler {
    Q_OBJECT
public:
    CInPutDlg(CViewOperations* view, QWidget* parent);
    ~CInPutDlg() override;

    // Stores the root record and binds the page's response graph to it.
    void AttachData(CKTV_Data* data);

    // --- Called by the view and the mixer page --------------------------------
    // The controls from the record of g_nCurInput.
    void LoadFromRecord();
    // After an ALL file was read: buttons from the system bytes; no reload.
    void RefreshFromSystemState();
    // Mix-source pictures from the current source; Hi.Level button of g_inputMode.
    void UpdateInputSourceButton();
    // The check of the mix source after a channel or layout change: a source
    // the channel cannot take becomes OFF (255). Sends nothing.
    void UpdateSourceForChannel(int nChannel, int nLayout);
    // The same check without the page's button, for a channel chosen while
    // the page has not been built yet. False when the source fell to OFF.
    static bool CheckMixSourceForChannel();
    // Pictures with text in the language of g_bChinese.
    void SetLanguageBitmaps();

    // --- Channel, layout and mode (InPutChannels.cpp) -------------------------
    void OnChannelButton(int channel);
    void SelectAnalogLayout(int layout);
    void OnInputModeButton(int mode);
    void OnSelectInputChannel(int channel);
    void OnDeviceChannelChanged(int mixSource, int channel);
    void OnSyncChannel(int eqDisabledBefore, int channelBefore);
    void ApplyChannelSelection(bool unused);
    void ApplyOutputLayout();
    void RefreshChannelButtons();

    // --- Mix source (InPutSource.cpp) -----------------------------------------
    void OnInputSourceMenu();
    // A choice in menu 173 (items 174..180); unavailable ones are refused.
    void OnMixSourceMenuItem(int commandId);
    void SetInputSource(int source);

    // --- Bands (InPutBands.cpp) -----------------------------------------------
    void OnBandFreqChanged(int band);
    void OnBandWidthChanged(int band);
    void OnBandGainChanged(int band);
    void OnBandFaderChanged(int band, bool released);
    void OnBandBypass(int band);
    void OnBypassAll();
    void OnResetEq();
    void OnEqModeToggle();
    void OnGraphPointChanged(int band, int channel);

    // --- Keys (InPutKeys.cpp) -------------------------------------------------
    void OnFocusNextEdit(int id, int key);
    void OnEditCommit(int id);

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    // --- For the view's tests and the gallery -----------------------------------
    CFStatic* Graph() const { return m_eqGraph; }
    CInMode_Dlg* Selector() const { return m_selector; }
    QMenu* MixSourceMenu() const { return m_menuMixSource; }
    int EqMode() const { return m_nEqMode; }
    const CFontStatic* LitLabel() const { return m_pLitLabel; }
    const CNumEdit* MarkedEdit() const { return m_pMarkedEdit; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The page draws nothing that shows the focus: taking or losing it
    // repaints nothing (a widget's own handlers repaint all of it, and all
    // its controls with it).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct BandControls {
        CFontStatic* label = nullptr;
        CXPButton* bypass = nullptr;
        CBitmapSlider* fader = nullptr;
        CNumEdit* gainEdit = nullptr;
        CNumSpin* gainSpin = nullptr;
        CNumEdit* widthEdit = nullptr;
        CNumSpin* widthSpin = nullptr;
        CNumEdit* freqEdit = nullptr;
        CNumSpin* freqSpin = nullptr;
    };

    // Set-up (InPutDlg.cpp).
    void InitControls();
    void CreateButtons();
    void CreateBand(int band);
    void ConnectCommands();

    // Mix-source helper (InPutSource.cpp).
    void ShowMixSourcePictures(int source);

    // Channel helpers (InPutChannels.cpp).
    void NotifyMixerChannel();
    void PumpPendingMessages();
    void ShowChannelTitle();
    void UncheckChannelButton(int channel);
    void CheckLayoutButtons();

    // Band helpers (InPutBands.cpp).
    void ApplyEqModeStyle();
    void ShowBandBypass(bool bypassed, int band);
    void UpdateAllBypassState();
    // False when a refused value ended the load (the device was asked to restore).
    bool LoadBand(int band);
    void ReloadBand(int band);
    void SelectBand(int band, CNumEdit* marked);
    void ClearBandMark();
    void EnableEqControls(bool enable);
    bool AskYesNo(const char* english, const char* chinese);
    CFilter* Band(int band) const;

    // Keys (InPutKeys.cpp).
    void FocusNextBandEdit(int id);
    void FocusPreviousBandEdit(int id);
    void FocusBandEdit(int id);
    void WarpPointerOffGraph();

    // Graph (InPutGraph.cpp): the page's few calls into its response graph.
    void CreateGraph();
    void BindGraph();
    void GraphSelectChannel();
    void GraphRedraw(int band);
    void GraphClearSelection();
    void GraphEnable(bool enable);
    bool GraphTakeRelease();

    CViewOperations* m_pView;

    CBitButton* m_btnHiLevel1Way = nullptr;
    CBitButton* m_btnHiLevel2Way = nullptr;
    CBitButton* m_btnGainLabel = nullptr;
    std::array<CBitButton*, 3> m_btnAuxMode{};
    CBitButton* m_btnEqMode = nullptr;
    CBitButton* m_btnResetEq = nullptr;
    CBitButton* m_btnBypassAll = nullptr;
    std::array<CBitButton*, inpage::kChannelCount> m_btnChannel{};
    CBitButton* m_btnMixSource = nullptr;
    CBitButton* m_btnChannelTitle = nullptr;
    CFStatic* m_eqGraph = nullptr;
    std::array<BandControls, inpage::kShownBands> m_bands{};

    CKTV_Data* m_pData = nullptr;
    CMusic_InData* m_pChannel = nullptr;
    int m_bAllBypass = 0;
    int m_nEqMode = 0;
    QPointer<CFontStatic> m_pLitLabel;
    QPointer<CNumEdit> m_pMarkedEdit;
    CInMode_Dlg* m_selector = nullptr;
    std::array<QRect, inpage::kChannelCount> m_rcChannel{};
    std::array<QRect, inpage::kShownBands> m_rcFaderTall{};
    std::array<QRect, inpage::kShownBands> m_rcFader{};
    std::array<QRect, inpage::kShownBands> m_rcGainEdit{};
    std::array<QRect, inpage::kShownBands> m_rcFreqEdit{};
    QMenu* m_menuMixSource = nullptr;
};
