#pragma once
// A small panel with a horizontal fader (control 2846) between a one-step
// button on each side (2844 down, 2845 up). Every change of the fader or a
// button press reaches the owner page as a posted WM_SLIDERDLG_CHANGED with
// wParam = the panel's number and lParam = the position. The output page
// carries them on its car diagram for the delays (range 0..259, the delay
// codes).
#include "platform/Messages.h"

#include <QPixmap>
#include <QWidget>

class CBitButton;
class CBitmapSlider;

class CSliderDlg : public QWidget, public MessageHandler {
    Q_OBJECT
public:
    static constexpr int kFaderId = 2846;
    static constexpr int kDownId = 2844;
    static constexpr int kUpId = 2845;

    explicit CSliderDlg(QWidget* parent = nullptr);
    ~CSliderDlg() override;

    // The panel number (1..6) the owner gives it before use.
    void SetChannel(int channel) { m_nChannel = channel; }
    // Moves the fader and stores its position (held to the range).
    void SetPos(int pos);
    int GetPos() const { return m_nPos; }

    CBitmapSlider* Fader() const { return m_fader; }
    CBitButton* DownButton() const { return m_btnDown; }
    CBitButton* UpButton() const { return m_btnUp; }

    void OnButtonDown();
    void OnButtonUp();

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();
    void Notify();

    QPixmap m_bmBackground;
    CBitmapSlider* m_fader = nullptr;
    CBitButton* m_btnDown = nullptr;
    CBitButton* m_btnUp = nullptr;
    int m_nPos = 0;
    int m_nMin = 0;
    int m_nMax = 259;
    int m_nChannel = 0;
};
