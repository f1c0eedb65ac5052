#pragma once
// The fader strip of one output on the output page: its channel-name
// button (select), on/off, polarity, a horizontal level fader with a level
// field and two step buttons, the left/right link toggle, and the copy and
// paste of a whole output through a right-click menu or Ctrl+C / Ctrl+V.
//
// The strip writes its output record through the record's setters (which
// copy levels to linked outputs and stamp the change marks) and hands
// everything else to its page as posted messages: WM_SELECT_OUTPUT,
// WM_LINK_LR, WM_ASSIGN_ROLE and a confirmed WM_PASTE_CHANNEL. The page
// loads it, marks it selected and linked, and enables or disables it.
// UI thread only.
#include "model/SpeakerRoles.h"
#include "platform/Messages.h"
#include "platform/PreTranslate.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CBitButton;
class CBitmapSlider;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class COutRouteOwner;
class QAction;
class QMenu;

class COutRoute_Dlg : public QWidget, public MessageHandler, public PreTranslateWindow {
    Q_OBJECT
public:
    // Control ids of the strip.
    static constexpr int kLevelSliderId = 4005;
    static constexpr int kLevelEditId = 4002;
    static constexpr int kLevelSpinId = 4003;
    static constexpr int kSelectId = 2815;
    static constexpr int kPolarityId = 4001;
    static constexpr int kRoleNameId = 2636;
    static constexpr int kOnOffId = 1001;
    static constexpr int kLinkId = 2840;
    static constexpr int kLevelUpId = 2845;
    static constexpr int kLevelDownId = 2844;
    // Items of the copy/paste menu.
    static constexpr int kCopyItemId = 200;
    static constexpr int kPasteItemId = 201;

    static constexpr int kMaxLevel = 600;

    explicit COutRoute_Dlg(QWidget* parent = nullptr);
    ~COutRoute_Dlg() override;

    // Set by the page when it creates the strip.
    void SetChannel(int channel) { m_nChannel = channel; }
    int GetChannel() const { return m_nChannel; }
    void SetOwner(COutRouteOwner* owner) { m_pOwner = owner; }

    // Backgrounds: painted while enabled (normal) and disabled (frame); the
    // sizing picture gives the strip's size. `other` is not used.
    void LoadBackground(int normal, int selected, int other, int sizing);
    void LoadFrameBitmap(int bitmap);
    void LoadStateBitmaps(int a, int b);
    int GetBackWidth() const { return m_nBackWidth; }
    int GetBackHeight() const { return m_nBackHeight; }

    // On/off, polarity and level from the record; false after a refused
    // level (the field shows it held to 0..600, the fader is left as it was).
    bool LoadFromRecord();
    void LoadLevel();
    void LoadPolarity();

    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    void SetLinkMark(bool on);
    // Button 2636's text: the role name of the output in the language in use.
    void ShowRoleName();
    void SetLanguageBitmaps();
    // The output-map lock's enabling rules (see the .cpp).
    void EnableWindow(bool enable);

    // Handlers (public so the page and the tests reach them as messages would).
    void OnLevelEdit();
    void OnLevelDown();
    void OnLevelUp();
    void OnMuteSwitch();
    void OnPolaritySwitch();
    void OnSelectStrip();
    void OnLinkSwitch();
    void OnRoleButton();
    void OnCopy();
    void OnPaste();
    void OnPasteChannel(bool select);
    // The role menu: the states the items get, their marks, and a choice.
    RoleTable ComputeRoleStates() const;
    static void UpdateRoleMenu(QMenu& menu, const RoleTable& states, int output);
    void OnRoleMenu(int role);
    // Runs the copy/paste menu at a point of the strip and does the choice.
    void ShowCopyPasteMenu(const QPoint& local);

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(QWidget* target, QEvent* event) override;

    // The controls the page reads and sets.
    CBitmapSlider* LevelSlider() const { return m_sliderLevel; }
    CNumEdit* LevelEdit() const { return m_editLevel; }
    CNumSpin* LevelSpin() const { return m_spinLevel; }
    CBitButton* SelectButton() const { return m_btnSelect; }
    CBitButton* PolarityButton() const { return m_btnPolarity; }
    CBitButton* RoleNameButton() const { return m_btnRoleName; }
    CBitButton* OnOffButton() const { return m_btnOnOff; }
    CBitButton* LinkButton() const { return m_btnLink; }
    QMenu* CopyPasteMenu() const { return m_menuCopyPaste; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The strip draws nothing that shows the focus, which a press gives it:
    // taking or losing it repaints nothing (a widget's own handlers repaint
    // all of it, and all its controls with it).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void BuildControls();
    void OnInitDialog();
    void BuildCopyPasteMenu();
    CKTV_OutData* FetchRecord();
    void OnSliderLevel(bool released);
    // Posts WM_SELECT_OUTPUT unless this strip already is the current output.
    void PostSelectOutput();
    bool ConfirmPaste(int source) const;
    QWidget* Page() const { return parentWidget(); }

    CBitmapSlider* m_sliderLevel = nullptr;
    CNumEdit* m_editLevel = nullptr;
    CNumSpin* m_spinLevel = nullptr;
    CBitButton* m_btnSelect = nullptr;
    CBitButton* m_btnPolarity = nullptr;
    CBitButton* m_btnRoleName = nullptr;
    CBitButton* m_btnOnOff = nullptr;
    CBitButton* m_btnLink = nullptr;
    CBitButton* m_btnLevelUp = nullptr;
    CBitButton* m_btnLevelDown = nullptr;

    QPixmap m_bmpNormal;
    QPixmap m_bmpDisabled;
    QPixmap m_bmpSelected;
    QPixmap m_bmpStateA;
    QPixmap m_bmpStateB;
    int m_nBackWidth = 0;
    int m_nBackHeight = 0;

    QMenu* m_menuCopyPaste = nullptr; // child of the strip
    QAction* m_actCopy = nullptr;
    QAction* m_actPaste = nullptr;

    COutRouteOwner* m_pOwner = nullptr;
    int m_nChannel = 0;
    bool m_bSelected = false;
    bool m_bLink = false;
    CKTV_OutData* m_pOutData = nullptr;
    int m_bOn = 0;
    int m_nPolarity = 0;
    int m_nLevel = 0;
    RoleTable m_roleStates{};
};
