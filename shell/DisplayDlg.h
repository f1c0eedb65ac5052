#pragma once
// The progress window of bulk transfers ("Data transmission"): a one-line
// text over a gradient bar. The view makes it hidden and centred when it
// builds its controls; it lives as long as the view. The user cannot close
// it: only the end of a transfer or a closing link hides it.
#include "platform/Dialog.h"

class CFontStatic;
class CGradientProgressCtrl;

class CDisplayDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTextId = 1433;
    static constexpr int kProgressId = 2777;

    explicit CDisplayDlg(QWidget* parent);

    void CentreOnScreen();
    // Hides the window (when a transfer ends or the link closes).
    void HideProgress();

    CFontStatic* Text() const { return m_text; }
    CGradientProgressCtrl* Progress() const { return m_progress; }

    void OnClose() override {}
    void OnOK() override {}
    void OnCancel() override {}

private:
    CGradientProgressCtrl* m_progress;
    CFontStatic* m_text;
};
