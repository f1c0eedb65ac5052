#pragma once
// A picture button with two complete sets of pictures, so a page can switch
// its look between two states (a band's bypass, the connect button's
// languages) without giving new ids. It paints only its pictures: the text
// is never drawn. Besides the hover look it offers an active and a disabled
// picture per set, a hover sound, an auto-repeat tick while held, and a
// label it asks to repaint after each paint.
#include "controls/CursorRules.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <array>
#include <optional>

class CXPButton : public QAbstractButton {
    Q_OBJECT
public:
    // Posted to the parent on every auto-repeat tick: wParam = control id,
    // lParam = ticks since the press (1 on the first). The number has other
    // meanings between other windows; the parent tells them apart.
    static constexpr unsigned kRepeatMessageOffset = 301;
    static constexpr int kRepeatPeriodMs = 80;

    explicit CXPButton(QWidget* parent = nullptr);
    ~CXPButton() override;

    void PreSubclassWindow(unsigned style);

    // Set 1 normal, hover, pressed; set 2 normal, hover, pressed.
    void SetBitmaps(unsigned normal1, unsigned hover1, unsigned pressed1, unsigned normal2 = 0,
                    unsigned hover2 = 0, unsigned pressed2 = 0);
    // 1 selects set 1, 0 set 2.
    void SetBitmapSet(int set);
    int GetBitmapSet() const { return m_bitmapSet; }
    void SetDisabledBitmaps(unsigned set1, unsigned set2);
    // Shows the disabled picture, then disables (TRUE) or enables the window.
    void SetDisabled(bool disabled);
    void SetActiveBitmaps(unsigned set1, unsigned set2);
    void SetActive(bool active);
    bool GetActive() const { return m_active; }

    void SetNormalTextColor(QColor c);
    QColor GetNormalTextColor() const { return m_normalTextColor; }
    void SetSecondTextColor(QColor c);
    QColor GetSecondTextColor() const { return m_secondTextColor; }
    void SetHoverTextColor(QColor c);
    QColor GetHoverTextColor() const { return m_hoverTextColor; }

    void EnableHoverFocus(bool on) { m_hoverFocus = on; }
    void EnableHoverSound(bool on) { m_hoverSound = on; }
    void EnableHandCursor(bool on);
    void EnableAutoRepeat(bool on) { m_autoRepeat = on; }
    // Sound flag and name: an empty name beeps; the program holds no sound of
    // its own, so any other name plays nothing.
    void SetSound(bool on, const QString& name);
    // Text used instead of the window text (to decide whether the label is
    // told to repaint; the text itself is never drawn).
    void SetFixedText(const QString& text);
    // A label whose rectangle is repainted in its parent after each paint
    // while the button has a text (not owned).
    void SetLabel(QWidget* label);

    bool GetHover() const { return m_hover; }
    bool GetHoverSound() const { return m_hoverSound; }
    int GetRepeatCount() const { return m_repeatCount; }
    bool IsPressed() const { return m_pressed; }
    bool HasHandCursor() const { return m_handCursor.has_value(); }
    // How often the hover sound was played (it beeps at most).
    int SoundsPlayed() const { return m_soundsPlayed; }

    // The picture the state shows; 0 = nothing is drawn.
    unsigned CurrentBitmapId() const;

    QSize sizeHint() const override;

protected:
    // One auto-repeat tick (the 80 ms timer).
    void OnRepeatTick();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Redraw();
    void PlayHoverSound();
    void ApplyCursor();

    QColor m_normalTextColor{0, 0, 0};
    QColor m_secondTextColor{255, 0, 0};
    QColor m_hoverTextColor{255, 0, 0};
    std::array<unsigned, 3> m_set2{};
    std::array<unsigned, 3> m_set1{};
    std::array<unsigned, 2> m_disabledBitmaps{};  // set 1, set 2
    std::array<unsigned, 2> m_activeBitmaps{};    // set 1, set 2
    bool m_hoverSound = false;
    int m_bitmapSet = 1;
    bool m_active = false;
    QFont m_font;
    std::optional<QCursor> m_handCursor;
    bool m_showHandCursor = true;
    QString m_fixedText;
    bool m_useFixedText = false;
    bool m_hover = false;
    bool m_pressed = false;
    QString m_soundName;
    bool m_soundOn = false;
    bool m_disabledLook = false;
    bool m_autoRepeat = false;
    QPointer<QWidget> m_label;
    int m_repeatCount = 0;
    bool m_hoverFocus = false;
    std::optional<QPoint> m_lastMousePoint;
    QTimer m_repeatTimer;
    int m_soundsPlayed = 0;
};
