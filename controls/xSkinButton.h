#pragma once
// A bitmap-skinned owner-drawn button: up to six pictures (normal, down,
// over, disabled, focus, mask) drawn plain, stretched or tiled, a window
// region cut from the mask, hover and hot text colours, an optional
// auto-repeat while held, and check and radio kinds. Without a skin it draws
// the button face and its text.
//
// Colours are QColor values (a COLORREF 0x00BBGGRR is QColor(RR, GG, BB)).
#include "controls/CursorRules.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QTimer>

#include <optional>

// Posted to the other skinned buttons of a group when a radio-kind button is
// checked; each clears its own check.
inline constexpr unsigned WM_SKINBUTTON_UNCHECK = WM_USER + 16;
// Posted to the parent on every repeat tick while held: (control id, repeat value).
inline constexpr unsigned WM_SKINBUTTON_REPEAT = WM_USER + 300;

class CxSkinButton : public QAbstractButton, public MessageHandler {
    Q_OBJECT
public:
    enum Kind : int { kPush = 0, kCheck = 2, kRadio = 4 };
    enum SkinDrawMode : int { kPlain = 0, kStretch = 1, kTile = 2 };
    static constexpr int kRepeatTimerId = 6;
    static constexpr int kRepeatPeriodMs = 200;

    explicit CxSkinButton(QWidget* parent = nullptr);

    // What subclassing a template button does: the kind from its style.
    void PreSubclassWindow(unsigned style);

    // Picture ids of the artwork, 0 for none. A disabled id of 0 takes the
    // normal picture. Draw mode: negative gives plain, above 1 gives tiled.
    void SetSkin(unsigned normal, unsigned down, unsigned over, unsigned disabled, unsigned focus, unsigned mask,
                 int drawMode, int border, int focusMargin);
    void SetToolTipText(const QString& text);
    void SetToolTipColor(const QColor& text, const QColor& background);
    // Returns the previous normal text colour.
    QColor SetTextColor(const QColor& colour);
    // Auto-repeat on: while held, every 200 ms the parent hears the value.
    void SetRepeatValue(int value);

    // BM_SETCHECK / BM_GETCHECK.
    void OnSetCheck(bool checked);
    bool OnGetCheck() const { return m_bCheck; }
    // WM_SKINBUTTON_UNCHECK: clears the check and repaints when it was set.
    void OnUncheck();
    // Clears the check and the hold, repaints.
    void ResetState();
    // Lets the mouse go, clears the hold, repaints.
    void ReleaseHold();

    void OnTimer(int id);
    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    int GetKind() const { return m_nKind; }
    int GetDrawMode() const { return m_nDrawMode; }
    int GetBorder() const { return m_nBorder; }
    int GetFocusMargin() const { return m_nFocusMargin; }
    bool IsHover() const { return m_bHover; }
    bool IsHeld() const { return m_bHeld; }
    bool HasHandCursor() const { return m_hCursor.has_value(); }
    bool HasRegion() const { return !m_region.isEmpty(); }
    const QRegion& Region() const { return m_region; }
    const QTimer& RepeatTimer() const { return m_repeatTimer; }
    // The text colour the paint uses now.
    QColor CurrentTextColor() const;

    // The picture's pixels that differ from `transparent`, as one region:
    // rows scanned from the bottom up, each run one rectangle.
    static QRegion RegionFromBitmap(const QImage& image, QRgb transparent);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawBitmap(QPainter& painter, const QPixmap& picture) const;
    void DrawFace(QPainter& painter, const QPixmap& picture) const;
    void UncheckGroup();

    std::optional<QCursor> m_hCursor;
    bool m_bCheck = false;
    int m_nKind = kPush;
    bool m_bHover = false;
    bool m_bHeld = false;
    QPixmap m_normal;
    QPixmap m_down;
    QPixmap m_disabled;
    QImage m_mask;
    QPixmap m_over;
    QPixmap m_focus;
    int m_nFocusMargin = 0;
    QColor m_clrText{0, 0, 0};
    QColor m_clrHotText{255, 0, 0};
    QRegion m_region;
    int m_nBorder = 0;
    int m_nDrawMode = kStretch;
    QFont m_font;
    bool m_bRepeat = false;
    int m_nRepeatValue = 0;
    QTimer m_repeatTimer;
};
