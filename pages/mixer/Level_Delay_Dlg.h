#pragma once
// The mixer page (page 2): the levels of the whole device on one screen.
// Master level and switch, the six input channels with the choice of the
// current one, and per output its level, on/off, polarity and level meter,
// with the car diagram on which the output delays are set and linked.
//
// The page keeps no values of its own: every control writes the records
// through their setters or the shared system bytes, and the page reloads
// from them whenever it is shown. The view creates it hidden, hands it the
// root record, feeds its meters from the status poll and shows it through
// WM_SHOW_MIXER_PAGE. UI thread only.
//
// Its code is split by responsibility: the window, its controls and keys
// (Level_Delay_Dlg.cpp, MixerFocus.cpp), set-up and pictures
// (MixerSetup.cpp), the reload (MixerReload.cpp), levels and switches
// (MixerLevels.cpp), delays and their links (MixerDelays.cpp), the input
// channel choice and the meters (MixerChannels.cpp).
#include "pages/HeldValue.h"
#include "pages/mixer/MixerLayout.h"
#include "platform/Messages.h"
#include "platform/PreTranslate.h"

#include <QWidget>

#include <array>

class CBitButton;
class CBitmapSlider;
class CBtnPng;
class CKTV_Data;
class CKTV_OutData;
class CMusic_InData;
class CNumEdit;
class CNumSpin;
class CSLamp;
class CViewOperations;
class QLabel;

class CLevel_Delay_Dlg : public QWidget, public MessageHandler, public PreTranslateWindow {
    Q_OBJECT
public:
    CLevel_Delay_Dlg(CViewOperations* view, QWidget* parent);
    ~CLevel_Delay_Dlg() override;

    void AttachData(CKTV_Data* data);
    CKTV_Data* RootData() const { return m_pData; }

    // Every control from the records and the shared bytes. A stored value
    // out of range asks once per load; false when the answer Yes ended the
    // load there (the device was asked to restore its data).
    bool ReloadFromRecords();
    // Pictures with text in the language of g_bChinese.
    void SetLanguageBitmaps();

    // The eight output meters from the last status report (g_outputMeterCodes).
    void UpdateLevelMeters();
    // All eight meters to silence, when a link closes.
    void ClearLevelMeters();

    // Handlers, public so the view and tests reach them as a click would.
    void OnMasterLevel(bool fromFader, bool released);
    void OnMasterSwitch();
    void OnInputLevel(int channel, bool fromFader, bool released);
    void OnOutputLevel(int output, bool fromFader, bool released);
    void OnOutputSwitch(int output);
    void OnPolarity(int output);
    void OnDelay(int pair);
    void OnDelayStep(int spinId, int step);
    void OnDelayLink(int buttonId);
    void OnDelayUnit(int unit);
    void OnRoleButton(int buttonId);
    void SelectMusicChannel(int channel);
    void SelectOutput(int output);
    void SelectOutputIfChanged(int output);
    void SetDelayUnit(int unit);
    int SelectedOutput() const { return m_nSelected; }

    // Per output: the delay field, spin and role button the reload placed.
    struct Row {
        CNumEdit* edit = nullptr;
        CNumSpin* spin = nullptr;
        CBtnPng* button = nullptr;
    };
    const Row& RowOf(int output) const { return m_rows[static_cast<std::size_t>(output)]; }

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(QWidget* target, QEvent* event) override;

    // The background the page paints now.
    int BackgroundId() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The page draws nothing that shows the focus: taking or losing it
    // repaints nothing (a widget's own handlers repaint all of it, and all
    // its controls with it).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Set-up, in the order it runs.
    void BuildControls();
    void ConnectButtons();
    void OnInitDialog();
    void BuildPage();
    void BuildLevelControls();
    void BuildCarDiagram();

    // Reload steps.
    void ShowByLayout();
    void ShowPresentOutputs();
    void HideCarDiagram();
    bool LoadOutputRow(int output, int role);
    void PlaceCentreButtons();
    void RefreshLinkButtons();
    void MarkDelayGroup(const std::array<int, 8>& members, bool on);
    // Loads a stored value; one the spin holds to its range goes into the
    // record through `field` (HeldValue.h).
    bool SetSpin(CNumSpin* spin, int value, HeldField field);

    void UpdateChannelButtonImages();
    void CheckChannelButtons(int channel);
    // The rows of `output`'s link group show their records' levels (the
    // level setter copies to the group); `markRoles` checks their role
    // buttons, as after an edit.
    void ShowLinkedLevels(int output, bool markRoles);
    void StepDelay(int output, int step);
    void FocusNext(int id, int key);

    CKTV_OutData* Out(int output) const;
    CMusic_InData* Input(int channel) const;
    static int RoleOf(int output);
    // The output pair k serves, or -1 when the reload has placed none there.
    int OutputOfPair(int pair) const;

    template <class T>
    T* Make(int id, const QRect& place);

    CViewOperations* m_pView;
    CKTV_Data* m_pData = nullptr;

    CNumEdit* m_editMaster = nullptr;
    CNumSpin* m_spinMaster = nullptr;
    CBitmapSlider* m_sliderMaster = nullptr;
    CBitButton* m_btnMasterOn = nullptr;
    std::array<CNumEdit*, mixerpage::kInputs> m_editInput{};
    std::array<CNumSpin*, mixerpage::kInputs> m_spinInput{};
    std::array<CBitmapSlider*, mixerpage::kInputs> m_sliderInput{};
    std::array<CBitButton*, mixerpage::kInputs> m_btnChannel{};
    std::array<CNumEdit*, mixerpage::kOutputs> m_editOutput{};
    std::array<CNumSpin*, mixerpage::kOutputs> m_spinOutput{};
    std::array<CBitmapSlider*, mixerpage::kOutputs> m_sliderOutput{};
    std::array<CBitButton*, mixerpage::kOutputs> m_btnOn{};
    std::array<CBitButton*, mixerpage::kOutputs> m_btnPolarity{};
    std::array<CSLamp*, mixerpage::kOutputs> m_meter{};
    std::array<CBitButton*, mixerpage::kOutputs> m_picRole{};
    std::array<CBitButton*, mixerpage::kOutputs> m_picNoRole{};
    std::array<CNumEdit*, mixerpage::kDelayPairs> m_editDelay{};
    std::array<CNumSpin*, mixerpage::kDelayPairs> m_spinDelay{};
    std::array<CBtnPng*, mixerpage::kRoleButtons> m_btnRole{};
    std::array<CBtnPng*, mixerpage::kDelayLinkButtons> m_btnDelayLink{};
    std::array<CBitButton*, 3> m_btnUnit{};
    CBitButton* m_btnOutputPage = nullptr;
    QLabel* m_picLinkMark = nullptr;
    CNumSpin* m_spinSpare = nullptr;

    std::array<Row, mixerpage::kOutputs> m_rows{};
    int m_nSelected = -1;
    std::array<int, mixerpage::kFocusOrderSize> m_focusOrder{};
    // The two-speaker places of the centre buttons, kept at set-up.
    QPoint m_ptCentreTweeter, m_ptCentreWoofer;
};
