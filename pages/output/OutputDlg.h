#pragma once
// The output page (page 1, the page shown first): it edits one output at a
// time, the current output g_nCurOutput: its crossover, EQ bands, delays on
// the car diagram, speaker roles, links and polarity, and the master level.
// Around these it holds the eight fader strips and the response graph.
//
// The view creates it as a child of its page container, gives it the root
// record, shows and hides it only through ShowWindow and reloads it with
// RefreshAll / RefreshPage. Everything runs on the UI thread; the records'
// setters stamp the changes the link worker sends.
#include "controls/ShowCommands.h"
#include "model/SpeakerRoles.h"
#include "pages/output/OutRouteOwner.h"
#include "pages/output/OutputLayout.h"
#include "pages/output/OutputTexts.h"
#include "platform/Messages.h"
#include "platform/PreTranslate.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <array>
#include <utility>
#include <functional>
#include <memory>
#include <vector>

class CBitButton;
class CBitmapSlider;
class CBtnPng;
class CComBoxBtn;
class CFStatic;
class CFilter;
class CFontStatic;
class CKTV_Data;
class CKTV_OutData;
class CLOWGAIN;
class CLoadSaveDlg;
class CPresetPanelActions;
class CNumEdit;
class CNumSpin;
class COutRoute_Dlg;
class CSliderDlg;
class CViewOperations;
class CXPButton;
class QLabel;

class COutputDlg : public QWidget, public MessageHandler, public PreTranslateWindow, public COutRouteOwner {
    Q_OBJECT
public:
    COutputDlg(CViewOperations* view, QWidget* parent);
    ~COutputDlg() override;

    // Keeps the root record and binds the response graph to it.
    void AttachData(CKTV_Data* records);

    // The one road by which the view shows (SW_SHOW) or hides (SW_HIDE) the page.
    virtual void ShowWindow(int showCommand);

    // The whole page from the records and globals; false after a refused
    // stored value, which ends the refresh there (the question is asked at
    // most once per refresh).
    bool RefreshAll();
    // Everything that depends on the current output.
    bool RefreshPage();
    // The EQ band controls alone (after the view reset the current output's EQ).
    void LoadBands();
    bool LoadStrips();
    bool LoadSourceLevel();
    // Master level and master switch from the system bytes.
    bool LoadMasterLevel();
    // Tab or Enter on the page: the focus goes to the first visible delay edit,
    // else to the first band's frequency.
    void SetDefaultFocus();
    void ShowDataLockLayout(bool locked);
    void SetLanguageTexts();
    void SetInputSourceImage(int source);
    void UpdateInputSourceImage();
    void OnSelectOutputChannel(int output);

    // Display routines for the page's parts.
    void HighlightBandLabel(int band, bool on);
    void SelectBandLabel(int band);
    void SetEditFocusMark(int band, int kind, bool on);
    void SetBandBypassUI(bool bypassed, int band);
    void UpdateGeqBarColours();
    void ShowGeqLayout(bool geq);
    void ShowPolarityMark(bool inverted);
    // The current output's polarity from its record onto button 4001 and the marks.
    void LoadPolarity();

    // Crossover lists and buttons.
    void FillSlopeList(CComBoxBtn* list);
    void FillSlopeListForCurrent();
    void EnableListButton(bool enable, CComBoxBtn* list);
    void SetHighPassSlopeButtons(int slope);
    void SetLowPassSlopeButtons(int slope);
    void LoadCrossover();

    // Crossover edits: lists (WM_COMBOBTN_SELCHANGE), frequencies, slope
    // buttons, and the type and shelf slope of the edge bands.
    void OnComboBtnSelChange(unsigned notify, int index);
    void OnHighPassTypeChange();
    void OnLowPassTypeChange();
    void OnHighPassSlopeChange();
    void OnLowPassSlopeChange();
    void OnHighPassFreqChange();
    void OnLowPassFreqChange();
    void OnHighPassSlope6dB();
    void OnHighPassSlope12dB();
    void OnLowPassSlope6dB();
    void OnLowPassSlope12dB();
    void LinkHighPassType();
    void LinkHighPassSlope();
    void LinkHighPassFreq();
    void LinkLowPassType();
    void LinkLowPassSlope();
    void LinkLowPassFreq();
    void OnFirstBandPeak();
    void OnFirstBandLowShelf();
    void OnLastBandPeak();
    void OnLastBandHighShelf();
    void SetEdgeBandType(int band);
    void LinkBandType(int band);
    void OnFirstBandShelfSlope();
    void OnBand8ShelfSlope();
    void OnBand10ShelfSlope();
    void LinkBandShelfSlope(int band);

    // EQ band edits (band = 0-based column), bypass, mode and reset.
    void OnBandFreqChange(int band);
    void OnBandQChange(int band);
    void OnBandGainChange(int band);
    void OnBandBypassChange(int band);
    void OnGainBarMoved(int band);
    void LinkBandFreq(int band);
    void LinkBandQ(int band);
    void LinkBandGain(int band);
    void LinkBandBypass(int band);
    void LinkBandAll(int band);
    void ToggleAllBypass();
    void UpdateAllBypassButton();
    void LinkAllBypass(int output, bool state);
    void OnEqModeSwitch();
    void OnResetEq();
    // Graph notices: a band 0..30, 31 the high-pass, 32 the low-pass.
    void LoadBandFromRecord(int code);
    void ClearSelection();
    void OnGraphKillFocus();

    // Delay pairs and their link marks.
    // The placed pairs and the delay panels from the records' delays; false
    // after a refused stored value, as the other loads.
    bool LoadDelays();
    void SetDelayUnit(int unit);
    // The radio buttons of ms, cm and inch, in the order of their units.
    std::array<CBitButton*, 3> UnitButtons() const;
    void HideDelayEdits();
    void MarkDelayLinkGroup(const std::array<int, 8>& members, bool on);
    void RefreshDelayLinkButtons();

    // Speaker roles on the car diagram, link marks and the map lock.
    void AssignRoleUI(int role, bool isCurrent, int output);
    void ReleaseRoleUI(int role, int output);
    void ClearRoleUI();
    void RefreshRoleButtons();
    void SetRoleButtonMark(int role, bool on);
    void ShowLinkedMarks(int output);
    void HideLinkedMarks(int output);
    void ApplyOutputMapLock();
    void CheckOutputMapLock();
    void LoadDefaultOutputMap();
    // The L/R link button loses its check when the view rebuilds the link table.
    void UncheckLinkButton();

    // Map, role and link edits (OutputMapEdit.cpp).
    void OnRoleButton(int role);
    void OnAssignSpeakerRole(int output, int role);
    void OnEditOutputMap();
    void OnRestoreOutputMap();
    void OnSaveOutputMapFile();
    void OnLockOutputMap();
    void OnLinkLeftRight();
    void OnPasteChannel(int source, int target);
    void OnPolaritySwitch();

    // Delay edits (OutputDelayEdit.cpp).
    void OnDelayChange(int output);
    void OnDelayStep(int spinId, int step);
    void StepLinkedDelay(int output, int step);
    void OnSliderDlgChanged(int panel, int position);
    void ToggleDelayLinkGroup(int buttonId);
    void UpdateDelayLinkForRole(int role);

    // Master level and the low-gain panel (OutputMasterEdit.cpp).
    void ApplyMasterLevelSlider();
    void OnMasterLevelEdit();
    void OnMasterLevelDown();
    void OnMasterLevelUp();
    void OnMasterLevelSwitch();
    void OnToggleLowGainPanel();
    void SetLowGainOutputLevel(int output, int level);
    CLOWGAIN* LowGainPanel() const { return m_lowGain; }
    CLoadSaveDlg* PresetPanel() const { return m_presetPanel; }

    // Keyboard focus (OutputFocus.cpp).
    void OnMoveFocus(int id, int key);
    void OnEnterKey(int id);
    // Where the pointer goes when a key arrives while it rests on the graph.
    QPoint PointerEscapeTarget() const;

    // COutRouteOwner.
    CKTV_Data* GetRootData() const override { return m_pKTVData; }
    CViewOperations* GetViewOperations() const override { return m_pView; }
    void SyncLowGainPanel(int mode) override;
    void LinkStripLevel(int output) override;
    void StripPolarityChanged(int output) override;

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(QWidget* target, QEvent* event) override;

    // The controls, for the page's parts and the tests.
    COutRoute_Dlg* Strip(int output) const { return m_strips[static_cast<std::size_t>(output)]; }
    CFStatic* Graph() const { return m_graph; }
    int BandCount() const;
    // The background the page paints now.
    int BackgroundId() const;

    // Per output: the delay edit, spin and role button placed for it.
    struct OutputUI {
        CNumEdit* edit = nullptr;
        CNumSpin* spin = nullptr;
        CBtnPng* button = nullptr;
    };
    const OutputUI& PlacedUI(int output) const { return m_outputUI[static_cast<std::size_t>(output)]; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The page draws nothing that shows the focus: taking or losing it
    // repaints nothing (a widget's own handlers repaint all of it, and all
    // its controls with it).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Set-up, in the order it runs.
    void BuildControls();
    void OnInitDialog();
    void InitControls();
    void InitMasterBlock();
    void InitCrossoverLists();
    void InitEdgeBandControls();
    void InitBands();
    void InitStrips();
    void InitRoleButtons();
    void InitDelayLinkButtons();
    void InitDelayPairs();
    void InitUnitButtons();
    void InitDelayPanels();
    void ApplySetupBitmaps();

    // Refresh steps. A spin refusing its stored value is reported to the
    // view (unless ignored) and gives false; the loaders end there.
    bool SetSpin(CNumSpin* spin, int value, bool ignoreRefusal);
    bool LoadBandControls(bool ignoreRefusals);
    // Band values the spins hold to their range go into the band.
    void KeepHeldBandValues(int band);
    // False when the Q spin of a peak edge band refused its value.
    bool ApplyEdgeBandRule(int band, bool ignoreRefusal);
    bool LoadCrossoverControls(bool ignoreRefusals);
    // A crossover frequency the spin holds to its range goes into the filter.
    void KeepHeldCrossoverFreq(const CNumSpin& spin, int stored, CFilter& filter);
    void PlaceLastBandTypeButtons();
    CComBoxBtn* ShelfSlopeList(int band) const;
    // The first band as a low shelf, or the last as a high shelf.
    bool IsShelfEdgeBand(int band) const;
    // An edit and its spin shown or hidden together.
    static void ShowBandField(CNumEdit* edit, CNumSpin* spin, bool show);
    void SelectGraphOutput(int output);
    void RedrawGraph(int band);
    CBtnPng* RoleButton(int role) const;
    int RoleOf(int output) const;
    bool Locked() const;

    template <class T>
    T* Make(int id);

    // Control notices: WM_COMMAND by control id, the gain bars' slider
    // notices, and graph notices (held while a question is open).
    void WireCommandButtons();
    void OnCommand(int id);
    LRESULT OnSliderChanging(int id);
    LRESULT OnSliderChanged(int id);
    void OnGraphPointChanged(WPARAM code, LPARAM lParam);
    // Yes/No in the program's box, caption "Prompting"; true on Yes.
    bool AskYesNo(const outputpage::BilingualName& question);
    // Whether the page still shows `output` after a question.
    bool StillShows(int output, const CKTV_OutData* record) const;
    // The crossover handlers of either filter (OutputCrossoverEdit.cpp).
    struct XoverSide;
    XoverSide Xover(bool highPass);
    void OnCrossoverTypeChange(const XoverSide& side);
    void OnCrossoverSlopeChange(const XoverSide& side);
    void OnCrossoverSlopeButton(const XoverSide& side, int slope);
    void OnCrossoverFreqChange(const XoverSide& side);
    void OnShelfSlopeChange(int band, CComBoxBtn* list);
    void ApplyBandGain(int band, int code);
    // The graph selects the band, its label lights, the edit of `kind` is marked.
    void MarkEditedBand(int band, int kind);
    void MarkFocusEdit(CNumEdit* edit);

    // Messages and buttons of the map, delay, master and focus handlers
    // (OutputPageMessages.cpp); true when the message was one of theirs.
    bool OnOwnMessage(unsigned msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnOwnCommand(int id);
    void WireOwnButtons();
    void CreatePanels();
    void RebuildDelayLinks();
    void ApplyOutputMap(const std::function<int(int)>& roleOf, bool fileCrossover);
    void UnlockOutputMap();
    void SendMapAndUnlock();
    static bool IsDelayCommand(int id);
    void OnDelayCommand(int id);
    static bool IsDelayLinkToggle(int id);
    void SyncDelayPanels(int output, int value);
    // A delay the output's spin holds to its range goes into the record.
    void KeepHeldDelay(int output, const CNumSpin& spin, int stored);
    void RefreshDelayLinkGroup(int group, bool show);
    void StoreMasterPosition(int position);
    void StepMasterLevel(int step);
    std::vector<QWidget*> FocusRing() const;
    QWidget* RingField(int id) const;
    QWidget* NextRingField(QWidget* from, bool forward) const;
    int BandOfField(const QWidget* field) const;
    bool IsEqField(const QWidget* field) const;
    void FocusField(QWidget* from, QWidget* to);
    void KeepPointerOffGraph();

    CViewOperations* m_pView;
    CKTV_Data* m_pKTVData = nullptr;

    // Controls (ids in OutputLayout.h).
    CBitButton* m_btnLowGain = nullptr;
    CBitButton* m_btnHpSlope6 = nullptr;
    CBitButton* m_btnHpSlope12 = nullptr;
    CBitButton* m_btnLpSlope6 = nullptr;
    CBitButton* m_btnLpSlope12 = nullptr;
    CComBoxBtn* m_cmbShelfSlopeFirst = nullptr;
    CComBoxBtn* m_cmbShelfSlopeBand8 = nullptr;
    CComBoxBtn* m_cmbShelfSlopeLast = nullptr;
    CBitButton* m_btnMasterUp = nullptr;
    CBitButton* m_btnMasterDown = nullptr;
    CBitButton* m_btnFirstPeak = nullptr;
    CBitButton* m_btnFirstLowShelf = nullptr;
    CBitButton* m_btnLastPeak = nullptr;
    CBitButton* m_btnLastHighShelf = nullptr;
    CBitButton* m_btnUnitMs = nullptr;
    CBitButton* m_btnUnitCm = nullptr;
    CBitButton* m_btnUnitInch = nullptr;
    std::array<CBtnPng*, outputpage::kDelayLinkButtons> m_btnDelayLink{};
    std::array<CNumSpin*, outputpage::kDelayPairs> m_delaySpins{};
    std::array<CNumEdit*, outputpage::kDelayPairs> m_delayEdits{};
    CNumEdit* m_editMaster = nullptr;
    CBitButton* m_btnMasterOn = nullptr;
    CNumSpin* m_spinMaster = nullptr;
    CBitmapSlider* m_sliderMaster = nullptr;
    CFontStatic* m_lblPolarityOn = nullptr;
    CFontStatic* m_lblPolarityOff = nullptr;
    CBitButton* m_btnGeqCaption = nullptr;
    CBitButton* m_btnEditMap = nullptr;
    CBitButton* m_btnLinkLR = nullptr;
    CBitButton* m_btnMapLock = nullptr;
    CBitButton* m_btnRestoreMap = nullptr;
    CBitButton* m_btnSaveMap = nullptr;
    std::array<CBtnPng*, outputpage::kRoleButtons> m_btnRole{};
    CBitButton* m_btnMixerPage = nullptr;
    CBitButton* m_btnSourcePic = nullptr;
    CBitButton* m_btnPolarity = nullptr;
    CFStatic* m_graph = nullptr;
    QLabel* m_lblLinkMarks = nullptr;
    CXPButton* m_btnEqReset = nullptr;
    CXPButton* m_btnEqMode = nullptr;
    std::array<CNumSpin*, outputpage::kTemplateBands> m_spinFreq{};
    std::array<CNumEdit*, outputpage::kTemplateBands> m_editFreq{};
    std::array<CXPButton*, outputpage::kTemplateBands> m_btnBypass{};
    CXPButton* m_btnAllBypass = nullptr;
    std::array<CBitmapSlider*, outputpage::kTemplateBands> m_barGain{};
    std::array<CFontStatic*, outputpage::kTemplateBands> m_lblBand{};
    std::array<CNumSpin*, outputpage::kTemplateBands> m_spinGain{};
    std::array<CNumSpin*, outputpage::kTemplateBands> m_spinQ{};
    std::array<CNumEdit*, outputpage::kTemplateBands> m_editGain{};
    std::array<CNumEdit*, outputpage::kTemplateBands> m_editQ{};
    CComBoxBtn* m_cmbLpFamily = nullptr;
    CComBoxBtn* m_cmbLpSlope = nullptr;
    CComBoxBtn* m_cmbHpFamily = nullptr;
    CComBoxBtn* m_cmbHpSlope = nullptr;
    CNumSpin* m_spinHpFreq = nullptr;
    CNumEdit* m_editHpFreq = nullptr;
    CNumSpin* m_spinLpFreq = nullptr;
    CNumEdit* m_editLpFreq = nullptr;
    std::array<CSliderDlg*, outputpage::kDelayPanels> m_delayPanel{};
    std::array<COutRoute_Dlg*, outputpage::kStrips> m_strips{};
    QRect m_rcRoleA, m_rcRoleA2, m_rcRoleB, m_rcRoleB2;
    std::array<QPoint, outputpage::kTemplateBands> m_rcGainEditGeq{}, m_rcGainBarGeq{}, m_rcGainEditPeq{},
        m_rcGainBarPeq{};

    // Working values.
    CKTV_OutData* m_pOutData = nullptr;
    CFilter* m_pFilter = nullptr;
    CFilter* m_pHighPass = nullptr;
    CFilter* m_pLowPass = nullptr;
    int m_bandFreq = 0;
    int m_bandQ = 0;
    int m_bandGain = 0;
    int m_bandType = 0;
    int m_bandSlope = 0;
    int m_hpFreq = 0;
    int m_hpFamily = 0;
    int m_hpSlope = 0;
    int m_lpFreq = 0;
    int m_lpFamily = 0;
    int m_lpSlope = 0;
    bool m_bAllBypass = false;
    int m_nEqMode = 0;
    int m_nPolarity = 0;
    int m_nLevel = 0;
    bool m_bMasterOn = false;
    CFontStatic* m_pLitLabel = nullptr;
    CNumEdit* m_pFocusEdit = nullptr;
    bool m_bQuestionOpen = false;
    std::vector<std::pair<WPARAM, LPARAM>> m_heldGraphNotices;
    CBitmapSlider* m_pFocusBar = nullptr;
    std::array<OutputUI, outputpage::kStrips> m_outputUI{};
    // The pictures the gain bars show now, so a refresh swaps only what
    // changed (a swap converts pictures for their transparency).
    std::array<bool, outputpage::kUsedBands> m_barDimmed{};
    int m_nBarLayout = -1; // 0 parametric, 1 graphic, -1 not yet set
    // The background of the last refresh that repainted the page (-1 none).
    int m_nRefreshedBackground = -1;
    CLOWGAIN* m_lowGain = nullptr;
    CLoadSaveDlg* m_presetPanel = nullptr;
    std::unique_ptr<CPresetPanelActions> m_presetActions;
};
