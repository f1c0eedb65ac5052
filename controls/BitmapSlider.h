#pragma once
// The fader of every page: a slider drawn from pictures (a channel, a thumb,
// optional active variants and a disabled thumb), vertical by default, with
// positions from 0 to max growing downward (rightward). It reports to its
// parent with posted messages, wParam = its control id, lParam = the raw
// position: WM_SLIDER_CHANGING at most once per 50 ms drag tick when the
// thumb moved (and when it gains the focus), WM_SLIDER_CHANGED on release,
// on every handled key and when whole wheel notches moved the thumb. With hover focus on it
// asks its parent for the focus (WM_HOVER_FOCUS) when the mouse passes.
#include "controls/SliderGeometry.h"
#include "controls/WheelNotches.h"
#include "platform/Messages.h"

#include <QBasicTimer>
#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>

class CNumEdit;

// Asks a slider to take the focus (sent by pages to the slider).
inline constexpr unsigned WM_SLIDER_TAKE_FOCUS = WM_USER + 201;

// Transparent colour value meaning "the colour of the picture's pixel at
// (x, y)".
inline constexpr unsigned kTransparentFromPixel = 0xFF000000u;

class CBitmapSlider : public QWidget, public MessageHandler {
    Q_OBJECT
public:
    explicit CBitmapSlider(QWidget* parent = nullptr);
    ~CBitmapSlider() override;

    // Id 0 unloads. The slider takes the channel's size. False when a
    // picture is missing.
    bool SetChannelBitmaps(int channelId, int activeId = 0, bool transparent = false,
        unsigned transparentColour = kTransparentFromPixel, int x = 0, int y = 0);
    bool SetThumbBitmaps(int thumbId, int activeId = 0, bool transparent = false,
        unsigned transparentColour = kTransparentFromPixel, int x = 0, int y = 0);
    bool SetDisabledThumbBitmap(int id);

    // The minimum is always 0.
    void SetRange(int min, int max, bool redraw = false);
    void SetRangeMin(int min, bool redraw = false);
    void SetRangeMax(int max, bool redraw = false);
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    void SetPos(int pos);
    int GetPos() const { return m_nPos; }
    // Value = max - position (kind 10: + 80, the EQ gain code). Held to the
    // range.
    void SetValue(int v);
    int GetValue() const;
    void SetInvertedPos(int v);
    int GetInvertedPos() const;
    // Kinds 1 and 2 map positions onto the frequency table (2 from 5 kHz).
    void SetFrequency(double hz);
    double GetFrequency() const;
    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }
    int SetPageSize(int page);
    void SetMargins(int left, int top, int right, int bottom);
    void SetVertical(bool vertical) { m_bVertical = vertical; }
    bool IsVertical() const { return m_bVertical; }
    void EnableHoverFocus(bool on) { m_bHoverFocus = on; }
    void SetBuddyEdit(CNumEdit* edit);
    void SetDrawFocusRect(bool on, bool redraw = true);
    // The paired edit's focus look follows here.
    void SetFocusLook(bool on);
    bool HasFocusLook() const { return m_bFocus; }
    // Disabled, the fader ignores clicks, keys and the wheel and shows its
    // disabled thumb; the window itself stays enabled.
    void Enable(bool enable);
    bool IsSliderEnabled() const { return m_bEnable; }
    bool IsDragging() const { return m_bLButtonDown; }

    // Geometry of the thumb's axis.
    SliderTrack Track() const;
    // Centre pixel of the thumb on its axis.
    int ThumbPixel() const;

    // The 50 ms drag tick (public so tests drive it without waiting).
    void OnDragTimer();
    bool IsDragTimerRunning() const { return m_dragTimer.isActive(); }

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Post(unsigned msg);
    void SetBuddyHighlight(bool on);
    int AxisOf(const QPoint& pt) const;
    void UpdateSizes();

    QPointer<CNumEdit> m_pBuddyEdit;
    int m_nKind = 0;
    std::optional<QCursor> m_cursorHand;
    bool m_bUseHandCursor = true;
    bool m_bHoverFocus = false;
    QPoint m_ptLastMouse{-1, -1};
    int m_nMax = 100;
    int m_nMin = 0;
    int m_nPos = 0;
    int m_nPage = 13;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
    int m_nMarginLeft = 0;
    int m_nMarginTop = 0;
    int m_nMarginRight = 0;
    int m_nMarginBottom = 0;
    int m_nMouseOffset = 0;
    bool m_bMoved = false;
    bool m_bVertical = true;
    bool m_bChannelActive = false;
    bool m_bTransparentChannel = false;
    bool m_bThumbActive = false;
    bool m_bThumb = false;
    bool m_bChannel = false;
    bool m_bLButtonDown = false;
    bool m_bFocus = false;
    bool m_bDrawFocusRect = true;
    bool m_bEnable = true;
    QPixmap m_bmChannel;
    QPixmap m_bmChannelActive;
    QPixmap m_bmThumb;
    QPixmap m_bmThumbActive;
    QPixmap m_bmThumbDisabled;
    int m_nThumbBitmapId = -1;
    QBasicTimer m_dragTimer;
    WheelNotches m_wheel;
};
