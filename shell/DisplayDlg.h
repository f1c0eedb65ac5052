#pragma once
// The progress window of bulk transfers ("Data transmission"): a one-line
// text over a gradient bar. The view makes it hidden and centred when it
// builds its controls; it lives as long as the view.
//
// While shown it disables the window that started the transfer and blinks
// its text every 200 ms until the transfer flag (g_bTransferBusy) drops;
// then it says so and hides. A factory reset has texts of its own and a bar
// that creeps while the device restarts. The user cannot close it: Enter,
// Esc and the close box do nothing. It is a top-level tool window, so the
// disabling of its parent (the view) never reaches it.
#include "platform/Dialog.h"

#include <QBasicTimer>
#include <QPointer>

class CFontStatic;
class CGradientProgressCtrl;

class CDisplayDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTextId = 1433;
    static constexpr int kProgressId = 2777;
    static constexpr int kTimerId = 8;
    static constexpr int kTimerMs = 200;
    // Where the window shows (its size is kept).
    static constexpr QPoint kShowAt{500, 400};
    // The factory reset's bar: 0..110, creeping to two below the top.
    static constexpr int kFactoryRange = 110;
    // Ticks counted past the top before the factory reset's success shows.
    static constexpr int kFactoryEndTicks = 10;

    explicit CDisplayDlg(QWidget* parent);

    void CentreOnScreen();
    // fromPopup: the transfer was started from the preset manager, which is
    // disabled meanwhile instead of the view.
    void ShowProgress(bool fromPopup);
    // Stops the blinking, enables what ShowProgress disabled, hides.
    void HideProgress();
    // The next ShowProgress shows a factory reset; the bar to 0..110.
    void SetFactoryResetMode();
    // One tick of timer 8.
    void OnTimer(int id);

    CFontStatic* Text() const { return m_text; }
    CGradientProgressCtrl* Progress() const { return m_progress; }
    bool IsFactoryMode() const { return m_bFactoryMode != 0; }
    bool IsBlinkOn() const { return m_bBlink != 0; }
    bool IsTimerRunning() const { return m_timer.isActive(); }

    void OnClose() override {}
    void OnOK() override {}
    void OnCancel() override {}

protected:
    void OnInitDialog() override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetTextColour(bool blinkOn);

    CGradientProgressCtrl* m_progress;
    CFontStatic* m_text;
    QString m_textCn;
    QString m_textEn;
    int m_bBlink = 0;
    int m_bFromPresetWindow = 0;
    int m_bFactoryMode = 0;
    int m_nEndCount = 0;
    QBasicTimer m_timer;
    // The window ShowProgress disabled; enabled again when the window hides.
    QPointer<QWidget> m_disabled;
};
