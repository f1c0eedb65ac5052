#pragma once
// The skinned push button of almost every window: it paints one picture of
// the artwork chosen by its state (checked or not, disabled, hovered,
// pressed, highlighted), optionally with its text over it, takes the size of
// the picture it shows, shows the hand cursor and can ask its parent for the
// focus when the mouse moves over it (WM_HOVER_FOCUS). A click reaches the
// parent as the clicked() signal; the check state is the page's: clicking
// never toggles it. Its pressed and released looks are painted with the
// window's next repaint, together with what the click changed.
//
// Colours are QColor values (a COLORREF 0x00BBGGRR is QColor(RR, GG, BB)).
#include "controls/CursorRules.h"
#include "controls/ShowCommands.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointer>

#include <array>
#include <optional>

class CBitButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CBitButton(QWidget* parent = nullptr);
    ~CBitButton() override;

    // What subclassing a template button does: alignment and draw mode from
    // its style (a plain push button by default).
    void PreSubclassWindow(unsigned style);

    // Unchecked normal, hover, pressed; checked normal, hover, pressed. A
    // checked id of 0 takes the matching unchecked id.
    void SetBitmaps(unsigned normal, unsigned hover, unsigned pressed, unsigned checkedNormal = 0,
                    unsigned checkedHover = 0, unsigned checkedPressed = 0);
    void SetDisabledBitmaps(unsigned unchecked, unsigned checked);
    void SetHighlightBitmaps(unsigned unchecked, unsigned checked);
    // Text colours in the order of SetBitmaps (no defaulting).
    void SetTextColors(QColor normal, QColor hover, QColor pressed, QColor checkedNormal, QColor checkedHover,
                       QColor checkedPressed);
    // Fonts in the order of SetBitmaps; null = the button's own font; a null
    // checked font takes the matching unchecked one. The fonts are copied.
    void SetFonts(const QFont* normal, const QFont* hover, const QFont* pressed, const QFont* checkedNormal = nullptr,
                  const QFont* checkedHover = nullptr, const QFont* checkedPressed = nullptr);
    void SetDisabledTextColor(QColor colour);
    void SetDisabledFont(const QFont* font);
    // Horizontal alignment of the disabled look's text (Qt::AlignLeft,
    // Qt::AlignHCenter, Qt::AlignRight).
    void SetTextFormat(Qt::Alignment format);
    void SetTextOffsetX(int x);
    void SetTextOffsetY(int y);
    // Enabled text from the top plus the offset, several lines possible.
    void SetTextOffset(bool on, int topOffset);
    // Centred text keeps clear of a 19-pixel band at the right edge.
    void SetRightBand(bool on);

    void SetCheck(bool checked);
    bool GetCheck() const { return m_checked; }
    void SetHighlight(bool on);
    void SetHover(bool on);
    void EnableHoverFocus(bool on) { m_hoverFocus = on; }
    void SetUserValue(int value) { m_userValue = value; }
    int GetUserValue() const { return m_userValue; }
    // Buttons that light up with this one (not owned; either may be null).
    void SetPartners(CBitButton* first, CBitButton* second);
    // Hiding first forgets both partners; then shows or hides (0 hides).
    virtual void ShowWindow(int showCommand);
    // Repaints the parent under the button, background included.
    void RedrawParentRect();

    // The state as the paint sees it (for the pages and the tests).
    unsigned CurrentBitmapId() const;
    bool IsHover() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }
    bool IsHighlight() const { return m_highlight; }
    DrawMode GetDrawMode() const { return m_drawMode; }
    bool HasHandCursor() const { return m_handCursor.has_value(); }
    QColor CurrentTextColor() const;
    std::pair<CBitButton*, CBitButton*> GetPartners() const { return {m_partners[0], m_partners[1]}; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Slot { kNormal = 0, kHover = 1, kPressed = 2 };
    struct Look {
        std::array<unsigned, 3> bitmaps{};
        unsigned highlight = 0;
        std::array<QColor, 3> colours{QColor(Qt::black), QColor(Qt::black), QColor(Qt::black)};
        std::array<std::optional<QFont>, 3> fonts{};
    };

    int CurrentSlot() const;
    const Look& CurrentLook() const { return m_checked ? m_checkedLook : m_uncheckedLook; }
    // Takes the size of the picture the state shows (never from a paint),
    // then repaints.
    void UpdateLook();
    void TellPartners(bool state);
    void ApplyCursor();
    // Qt's button repaints itself at once as it is pressed and released,
    // before it tells of it: a picture of its own on the screen, ahead of
    // the one that shows what the press or click changed. The button's
    // repaint is held from the mouse event until it has told (its own
    // look then joins the window's next repaint), so that whatever the
    // signal's receivers do, even a modal loop, finds it painting again.
    template <class Handler>
    void HandleWithoutOwnRepaint(Handler handle);
    void ResumeOwnRepaint();

    DrawMode m_drawMode = DrawMode::Owner;
    Look m_uncheckedLook;
    bool m_checked = false;
    Look m_checkedLook;
    std::optional<QFont> m_disabledFont;
    std::array<unsigned, 2> m_disabledBitmaps{};  // checked, unchecked
    QColor m_disabledTextColor{Qt::black};
    Qt::Alignment m_disabledFormat = Qt::AlignHCenter;
    bool m_hover = false;
    bool m_highlight = false;
    bool m_pressed = false;
    int m_alignment = 1;
    bool m_topOffsetText = false;
    int m_topOffset = 4;
    std::optional<QCursor> m_handCursor;
    bool m_showHandCursor = true;
    bool m_rightBand = false;
    int m_disabledOffsetX = 0;
    int m_disabledOffsetY = 0;
    int m_userValue = -1;
    bool m_hoverFocus = false;
    std::optional<QPoint> m_lastMousePoint;
    std::array<QPointer<CBitButton>, 2> m_partners;
    bool m_ownRepaintHeld = false;
};
