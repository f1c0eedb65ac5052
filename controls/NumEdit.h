#pragma once
// The typed numeric edit: shows one device value (a raw integer in the
// device's encoding) in the display unit of its value type and reads typed
// text back on focus loss or when its spin reads it. The page learns of a
// new value by a sent WM_COMMAND (wParam = control id) and of navigation
// keys by a posted WM_FOCUS_NEXT_EDIT (wParam = control id, lParam = the
// virtual-key code). The page owns the focus ring: a plain Tab is only
// posted, the edit does not move the focus itself.
//
// Looks: white text on the parent's background; black on 0xD1AC89 (RGB
// 137,172,209) while focused or highlighted; RGB 191,193,197 when disabled.
// A disabled edit is read-only but still takes the mouse.
#include "controls/NumFormat.h"
#include "controls/ShowCommands.h"
#include "controls/SpinBtn.h"
#include "platform/MessageIds.h" // WM_COMMAND, WM_FOCUS_NEXT_EDIT, VK_*

#include <QLineEdit>
#include <QPointer>

#include <string>

class CBitmapSlider;
class CNumSpin;

// The virtual-key code of a Qt key (0 when it has none).
int VirtualKeyFromQt(int qtKey);

class CNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumEdit(QWidget* parent = nullptr);
    ~CNumEdit() override;

    void SetType(int type, const QString& suffix = QString());
    int GetType() const { return m_nType; }
    // Stores both bounds and puts the value at min; no repaint.
    void SetRange(int min, int max);
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    void SetStep(double step) { m_dStep = step; }
    void SetOffset(double offset) { m_dOffset = offset; }
    // Held to min..max, then shown.
    void SetValue(int v);
    // Applies typed text by the commit rules first (and clears the dirty
    // flag); the only reader that clears it.
    int GetValue();
    // For the delay types, the focus-loss parse first.
    int GetDelayValue();
    // The value without applying typed text.
    int PeekValue() const { return m_nValue; }
    bool IsDirty() const { return m_bDirty; }
    void SetDirty(bool dirty) { m_bDirty = dirty; }
    // At most `count` typed characters; text the edit shows itself is never cut.
    void LimitText(int count);
    void SetTemperature(int celsiusPlus50);
    void SetLinkedWnd(CBitmapSlider* slider);
    void SetHighlight(bool on);
    bool IsHighlight() const { return m_bHighlight; }

    virtual bool UpdateText();
    // After a language switch: delays are formatted again, other fields only
    // swap their OFF word.
    void RefreshOffText();
    // Acts only on SW_SHOW (5) and SW_HIDE (0) and only when something
    // would change.
    virtual void ShowWindow(int showCommand);
    virtual void EnableEdit(bool enable);
    bool IsEditEnabled() const { return m_bEnabled; }
    virtual void ShowSpinButton(bool show);
    void CreateSpinButton(int id);
    CSpinBtn* SpinButton() const { return m_bSpinCreated ? m_spinBtn.data() : nullptr; }
    void SetSpinTarget(int spinId, CNumSpin* spin);
    void StepValue(int delta);

    // The rules' view of this field.
    NumField Field() const;

    // A press on the step bar: what a press on the edit does (the page is
    // told, the edit takes the focus).
    void OnStepBarPressed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The step bar covers the edit exactly and draws in its font, whatever
    // the bar's picture measures and whatever font the edit had when the
    // bar was made.
    void FitSpinButton();
    void NotifyParent();
    // A press of the mouse on the edit or its step bar.
    void HandlePress(QMouseEvent* event);
    void PostFocusNextEdit(int virtualKey);
    // What losing the focus does (also run by a click on a disabled edit).
    void OnKillFocus();
    void OnSetFocus();
    void ApplyReadOnly();
    void ApplyLook();
    void SetLinkedFocusLook(bool on);

    QPointer<CBitmapSlider> m_pLinkedWnd;
    QPointer<CSpinBtn> m_spinBtn;
    bool m_bSpinCreated = false;
    bool m_bSpinShown = false;
    int m_nValue = 0;
    int m_nType = 0;
    int m_nMax = 0;
    int m_nMin = 0;
    bool m_bDirty = false;
    double m_dStep = 0.0;
    double m_dOffset = 0.0;
    int m_nTemperature = kDefaultTemperature;
    std::string m_strSuffix;
    bool m_bHighlight = false;
    bool m_bVisible = true;
    bool m_bEnabled = true;
};
