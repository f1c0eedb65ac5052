/*
 * Loads the fader's pictures, holds its position and turns mouse, key, wheel and focus input into
 * messages posted to the parent. Pictures pass through Load and LoadPair, which key out a
 * transparent colour and refuse the whole set when any asked-for picture is missing. Every
 * geometric question goes through Track(), built from the channel size (or the widget's size
 * without a channel), the margins and the thumb size, and the free geometry functions such as
 * PosToPixel and ClampPos turn it into pixels and positions. A drag sets m_bMoved, the 50 ms timer
 * turns that into WM_SLIDER_CHANGING, and the release ends it with WM_SLIDER_CHANGED.
 */
#include "controls/BitmapSlider.h"

#include "controls/CursorRules.h"
#include "controls/NumEdit.h"
#include "controls/WindowEnabled.h"
#include "model/Tables.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Period of the drag timer; a drag reports WM_SLIDER_CHANGING at most once per period, however
// many mouse moves it sees.
constexpr int kDragTickMs = 50;
// The EQ gain faders (kind 10) count their value from code 80.
constexpr int kGainKind = 10;
constexpr int kGainCodeBase = 80;
// Kind 2 maps its positions onto the frequency table from 5 kHz (index 192).
constexpr int kHighFreqKind = 2;
// Kind 1 reads the frequency table from its first entry: index = max - position.
constexpr int kLowFreqKind = 1;
constexpr int kHighFreqFirstIndex = 192;

// The picture with the transparent colour made transparent (the colour of
// pixel (x, y) when `colour` is kTransparentFromPixel, else the COLORREF
// 0x00BBGGRR given).
QPixmap WithTransparency(const QPixmap& source, bool transparent, unsigned colour, int x, int y)
{
    // Without keying the picture is returned unchanged, and a null picture is never converted.
    if (!transparent || source.isNull())
        return source;
    // ARGB32 makes each pixel one QRgb that can be compared and zeroed in place.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    QRgb key = 0;
    // The sample point is clamped into the picture, so a point outside it still picks an edge
    // pixel.
    if (colour == kTransparentFromPixel) {
        x = std::clamp(x, 0, image.width() - 1);
        y = std::clamp(y, 0, image.height() - 1);
        key = image.pixel(x, y);
    } else {
        // The COLORREF's low byte is red and its third byte blue, so 0x000000FF keys pure red.
        key = qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF));
    }
    // Only exact matches become fully transparent 0; a pixel one step off in any channel, or with
    // its own partial alpha, stays.
    for (int row = 0; row < image.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < image.width(); ++col) {
            if (line[col] == key)
                line[col] = 0;
        }
    }
    return QPixmap::fromImage(image);
}

std::optional<QPixmap> Load(int id, bool transparent, unsigned colour, int x, int y)
{
    // Id 0 and ids the artwork lacks both give nothing, which the callers treat as a missing
    // picture.
    if (id == 0 || !art::Exists(id))
        return std::nullopt;
    return WithTransparency(art::Pixmap(id), transparent, colour, x, y);
}

// A picture and its optional active look (activeId 0: none). Nothing when
// either asked-for picture is missing.
struct PicturePair {
    QPixmap picture;
    std::optional<QPixmap> active;
};

// Either both pictures load or nothing is returned, so a setter never ends up with a picture
// lacking its asked-for active look; both share one transparency rule.
std::optional<PicturePair> LoadPair(int id, int activeId, bool transparent, unsigned colour, int x, int y)
{
    auto picture = Load(id, transparent, colour, x, y);
    if (!picture)
        return std::nullopt;
    PicturePair pair{*picture, std::nullopt};
    if (activeId != 0) {
        pair.active = Load(activeId, transparent, colour, x, y);
        if (!pair.active)
            return std::nullopt;
    }
    return pair;
}

} // namespace

CBitmapSlider::CBitmapSlider(QWidget* parent)
    : QWidget(parent)
    , m_cursorHand(LoadHandCursor())
{
    // The slider takes the focus itself on a press (and only when enabled).
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    // Set only when the hand cursor loaded; otherwise the inherited cursor stays.
    if (m_bUseHandCursor && m_cursorHand)
        setCursor(*m_cursorHand);
    // With no channel yet, the track length comes from the widget's current size.
    UpdateSizes();
}

CBitmapSlider::~CBitmapSlider() = default;

QSize CBitmapSlider::sizeHint() const
{
    // With a channel the preferred size is the channel picture's; otherwise a 20 by 100 strip,
    // turned for a horizontal fader.
    if (m_bChannel)
        return m_bmChannel.size();
    return m_bVertical ? QSize(20, 100) : QSize(100, 20);
}

bool CBitmapSlider::SetChannelBitmaps(int channelId, int activeId, bool transparent, unsigned colour, int x, int y)
{
    // Unloading does not resize the widget; the track then follows the widget's own size through
    // UpdateSizes.
    if (channelId == 0) {
        m_bmChannel = QPixmap();
        m_bmChannelActive = QPixmap();
        m_bChannel = false;
        m_bChannelActive = false;
        UpdateSizes();
        update();
        return true;
    }
    const auto channel = LoadPair(channelId, activeId, transparent, colour, x, y);
    // On failure the previous channel stays fully in place, since nothing has been assigned yet.
    if (!channel)
        return false;
    m_bmChannel = channel->picture;
    m_bmChannelActive = channel->active.value_or(QPixmap());
    m_bChannelActive = channel->active.has_value();
    m_bTransparentChannel = transparent;
    m_bChannel = true;
    // m_bChannel is set before this so the UpdateSizes below reads the channel's size.
    resize(m_bmChannel.size());
    UpdateSizes();
    update();
    return true;
}

bool CBitmapSlider::SetThumbBitmaps(int thumbId, int activeId, bool transparent, unsigned colour, int x, int y)
{
    // Only the thumb id is compared: the same thumb with another active picture or transparency
    // changes nothing and still reports success.
    if (thumbId == m_nThumbBitmapId)
        return true;
    if (thumbId == 0) {
        m_bmThumb = QPixmap();
        m_bmThumbActive = QPixmap();
        m_bThumb = false;
        m_bThumbActive = false;
        // The thumb width and height are left as they were, so Track keeps the old thumb length.
        m_nThumbBitmapId = -1;
        update();
        return true;
    }
    const auto thumb = LoadPair(thumbId, activeId, transparent, colour, x, y);
    if (!thumb)
        return false;
    m_bmThumb = thumb->picture;
    m_bmThumbActive = thumb->active.value_or(QPixmap());
    m_bThumbActive = thumb->active.has_value();
    m_bThumb = true;
    // Remembering the id lets the early return above skip reloading the same picture.
    m_nThumbBitmapId = thumbId;
    m_nThumbWidth = m_bmThumb.width();
    m_nThumbHeight = m_bmThumb.height();
    UpdateSizes();
    update();
    return true;
}

bool CBitmapSlider::SetDisabledThumbBitmap(int id)
{
    // The disabled thumb is always keyed by the colour of its top-left pixel.
    const auto thumb = Load(id, true, kTransparentFromPixel, 0, 0);
    if (!thumb)
        return false;
    m_bmThumbDisabled = *thumb;
    // Its size becomes the thumb size only when no enabled thumb is loaded, so a loaded thumb
    // keeps deciding the track geometry.
    if (!m_bThumb) {
        m_nThumbWidth = m_bmThumbDisabled.width();
        m_nThumbHeight = m_bmThumbDisabled.height();
    }
    update();
    return true;
}

void CBitmapSlider::UpdateSizes()
{
    if (m_bChannel) {
        m_nWidth = m_bmChannel.width();
        m_nHeight = m_bmChannel.height();
    } else {
        m_nWidth = width();
        m_nHeight = height();
    }
}

void CBitmapSlider::SetRange(int min, int max, bool redraw)
{
    // SetRangeMin drops the minimum and only the max call may repaint, so at most one redraw.
    SetRangeMin(min, false);
    SetRangeMax(max, redraw);
}

void CBitmapSlider::SetRangeMin(int, bool redraw)
{
    m_nMin = 0; // the range always starts at 0
    if (redraw)
        update();
}

void CBitmapSlider::SetRangeMax(int max, bool redraw)
{
    m_nMax = max;
    if (redraw)
        update();
}

void CBitmapSlider::SetPos(int pos)
{
    // Every direct position change goes through ClampPos against the current track; SetPos
    // repaints but posts nothing to the parent.
    m_nPos = ClampPos(Track(), pos);
    update();
}

void CBitmapSlider::SetValue(int v)
{
    // Value and position run in opposite directions: with max 100, value 30 is position 70; kind
    // 10 adds 80, so value 110 is position 70 and value 180 position 0. The sum is done in long
    // long so an extreme v cannot overflow int.
    const long long pos = static_cast<long long>(m_nMax) - v + (m_nKind == kGainKind ? kGainCodeBase : 0);
    // Held to the range, so the thumb never leaves its travel.
    SetPos(static_cast<int>(std::clamp<long long>(pos, INT32_MIN, INT32_MAX)));
}

int CBitmapSlider::GetValue() const
{
    // The inverse of SetValue for a position inside the range.
    return m_nMax - m_nPos + (m_nKind == kGainKind ? kGainCodeBase : 0);
}

void CBitmapSlider::SetInvertedPos(int v)
{
    // SetValue without the gain offset, widened for the same overflow reason.
    SetPos(static_cast<int>(std::clamp<long long>(static_cast<long long>(m_nMax) - v, INT32_MIN, INT32_MAX)));
}

int CBitmapSlider::GetInvertedPos() const
{
    return m_nMax - m_nPos;
}

void CBitmapSlider::SetFrequency(double hz)
{
    // The position is written directly and SetPos then clamps it; other kinds keep their position,
    // still clamped and repainted.
    if (m_nKind == kLowFreqKind)
        m_nPos = m_nMax - FreqToIndex(hz);
    else if (m_nKind == kHighFreqKind)
        m_nPos = m_nMax - FreqToIndex(hz) + kHighFreqFirstIndex;
    SetPos(m_nPos);
}

double CBitmapSlider::GetFrequency() const
{
    int index = 0;
    if (m_nKind == kHighFreqKind) {
        // Kind 2 counts from index 192: with max 50, position 42 reads index 192 + 8 = 200, and
        // SetFrequency maps a frequency at index 200 back to 50 - 200 + 192 = 42.
        index = kHighFreqFirstIndex + (m_nMax - m_nPos);
    } else {
        // A kind 1 fader at position 136 reads as 135, so those two positions give the same
        // frequency.
        const int pos = (m_nKind == kLowFreqKind && m_nPos == 136) ? 135 : m_nPos;
        index = m_nMax - pos;
    }
    // The index is clamped into the table, so a position past either end reads the first or last
    // frequency.
    return g_freqTable[std::clamp(index, 0, kFreqTableSize - 1)];
}

int CBitmapSlider::SetPageSize(int page)
{
    // Returns the previous page size (13 until first set); key handling passes the current one to
    // KeyPos.
    return std::exchange(m_nPage, page);
}

void CBitmapSlider::SetMargins(int left, int top, int right, int bottom)
{
    m_nMarginLeft = left;
    m_nMarginTop = top;
    m_nMarginRight = right;
    m_nMarginBottom = bottom;
    // Margins feed Track on the next paint; nothing is resized.
    update();
}

void CBitmapSlider::SetBuddyEdit(CNumEdit* edit)
{
    m_pBuddyEdit = edit;
}

void CBitmapSlider::SetDrawFocusRect(bool on, bool redraw)
{
    m_bDrawFocusRect = on;
    if (redraw)
        update();
}

void CBitmapSlider::SetFocusLook(bool on)
{
    // A repeated value returns early, so callers can mirror focus freely without extra repaints.
    if (on == m_bFocus)
        return;
    m_bFocus = on;
    update();
}

void CBitmapSlider::Enable(bool enable)
{
    m_bEnable = enable;
    // Disabling during a drag ends it at once and stops the timer; no WM_SLIDER_CHANGED is posted
    // for that drag.
    if (!enable && m_bLButtonDown) {
        m_bLButtonDown = false;
        m_dragTimer.stop();
    }
    update();
}

SliderTrack CBitmapSlider::Track() const
{
    SliderTrack t;
    // The axis decides which size, margins and thumb extent form the track; the cross-axis values
    // play no part.
    if (m_bVertical) {
        t.length = m_nHeight;
        t.marginStart = m_nMarginTop;
        t.marginEnd = m_nMarginBottom;
        t.thumbLength = m_nThumbHeight;
    } else {
        t.length = m_nWidth;
        t.marginStart = m_nMarginLeft;
        t.marginEnd = m_nMarginRight;
        t.thumbLength = m_nThumbWidth;
    }
    t.min = m_nMin;
    t.max = m_nMax;
    return t;
}

int CBitmapSlider::ThumbPixel() const
{
    return PosToPixel(Track(), m_nPos);
}

int CBitmapSlider::AxisOf(const QPoint& pt) const
{
    return m_bVertical ? pt.y() : pt.x();
}

void CBitmapSlider::Post(unsigned msg)
{
    // lParam carries the raw position, not GetValue, so the parent converts it itself (max -
    // position, plus 80 for kind 10).
    PostMessage(parentWidget(), msg, static_cast<WPARAM>(GetCtrlId(this)), m_nPos);
}

void CBitmapSlider::SetBuddyHighlight(bool on)
{
    if (m_pBuddyEdit)
        m_pBuddyEdit->SetHighlight(on);
}

void CBitmapSlider::OnDragTimer()
{
    // Only a tick after a move reports, and clearing the flag keeps a still thumb silent.
    if (m_bMoved) {
        Post(WM_SLIDER_CHANGING);
        m_bMoved = false;
    }
}

LRESULT CBitmapSlider::OnWindowMessage(unsigned msg, WPARAM, LPARAM)
{
    if (msg == WM_SLIDER_TAKE_FOCUS) {
        // The focus look is set here too because setFocus sends no focusInEvent when the slider
        // already has the focus. Every message returns 0.
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
        m_bFocus = true;
        update();
    }
    return 0;
}

bool CBitmapSlider::event(QEvent* event)
{
    // Events DispatchWindowMessage takes end here; all others get QWidget's handling.
    if (DispatchWindowMessage(event, *this))
        return true;
    return QWidget::event(event);
}

void CBitmapSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const SliderTrack track = Track();
    const int centre = PosToPixel(track, m_nPos);

    if (m_bChannel) {
        // The split needs an active channel and an enabled fader; otherwise the plain channel is
        // drawn whole. Vertical, height 100, thumb centre 40: rows 0-39 come from the active
        // picture, rows 40-99 from the plain one.
        if (m_bChannelActive && m_bEnable) {
            // From the start to the thumb's centre the active channel, the
            // rest the plain one.
            const QRect head = m_bVertical ? QRect(0, 0, m_nWidth, centre) : QRect(0, 0, centre, m_nHeight);
            const QRect tail = m_bVertical ? QRect(0, centre, m_nWidth, m_nHeight - centre)
                                           : QRect(centre, 0, m_nWidth - centre, m_nHeight);
            p.drawPixmap(head, m_bmChannelActive, head);
            p.drawPixmap(tail, m_bmChannel, tail);
        } else {
            p.drawPixmap(0, 0, m_bmChannel);
        }
    }

    // The thumb is centred on the position pixel along the axis and placed at the start margin
    // across it.
    const QPoint topLeft = m_bVertical ? QPoint(m_nMarginLeft, centre - m_nThumbHeight / 2)
                                       : QPoint(centre - m_nThumbWidth / 2, m_nMarginTop);
    if (m_bThumb && m_bEnable) {
        // The active thumb shows while dragging or focused, when one was loaded.
        const bool active = m_bThumbActive && (m_bLButtonDown || m_bFocus);
        p.drawPixmap(topLeft, active ? m_bmThumbActive : m_bmThumb);
    } else if (!m_bmThumbDisabled.isNull()) {
        p.drawPixmap(topLeft, m_bmThumbDisabled);
    }

    // The dotted frame appears only without a channel or over a transparent one.
    if (m_bDrawFocusRect && m_bFocus && m_bEnable && (!m_bChannel || m_bTransparentChannel)) {
        QPen pen(OwnPalette(*this).color(QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Shrunk by one so the frame's right and bottom edges land inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CBitmapSlider::mousePressEvent(QMouseEvent* event)
{
    // Accepted even when ignored, so presses never reach the parent.
    event->accept();
    if (!m_bEnable || event->button() != Qt::LeftButton)
        return;
    m_bLButtonDown = true;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const SliderTrack track = Track();
    const int mouse = AxisOf(event->position().toPoint());
    // The offset is computed from the position before any step and is both passed to ClickStep and
    // kept for DragPos.
    m_nMouseOffset = GrabOffset(track, m_nPos, mouse);
    if (const auto next = ClickStep(track, m_nPos, mouse, m_nMouseOffset)) {
        // A press beside the thumb steps once toward it and ends the drag.
        m_nPos = *next;
        m_bLButtonDown = false;
        m_bMoved = true;
    }
    // The timer starts after a step too, so the next tick reports it as WM_SLIDER_CHANGING unless
    // the release comes first.
    m_dragTimer.start(kDragTickMs, this);
    update();
}

void CBitmapSlider::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pt = event->position().toPoint();
    if (m_bLButtonDown) {
        if (!m_bEnable)
            return;
        // Only a move for which DragPos yields a position marks the thumb moved and repaints; the
        // report waits for the timer.
        if (const auto next = DragPos(Track(), m_nPos, AxisOf(pt), m_nMouseOffset)) {
            m_nPos = *next;
            m_bMoved = true;
            update();
        }
        return;
    }
    // Hover focus is asked only when not dragging and only for a new mouse point, so repeated
    // moves at one spot send one request.
    if (m_bHoverFocus && pt != m_ptLastMouse) {
        m_ptLastMouse = pt;
        SendHoverFocus(this, MouseKeyFlags(*event));
    }
}

void CBitmapSlider::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // m_bLButtonDown is not checked: any enabled left release posts WM_SLIDER_CHANGED, even after
    // a step press or with no movement.
    if (!m_bEnable || event->button() != Qt::LeftButton)
        return;
    m_bLButtonDown = false;
    update();
    Post(WM_SLIDER_CHANGED);
    // Clearing the flag and stopping the timer after the post drops the WM_SLIDER_CHANGING a
    // pending tick would have sent.
    m_bMoved = false;
    m_dragTimer.stop();
}

void CBitmapSlider::keyPressEvent(QKeyEvent* event)
{
    if (!m_bEnable) {
        QWidget::keyPressEvent(event);
        return;
    }
    std::optional<SliderKey> key;
    switch (event->key()) {
    case Qt::Key_PageUp: key = SliderKey::PageUp; break;
    case Qt::Key_PageDown: key = SliderKey::PageDown; break;
    case Qt::Key_End: key = SliderKey::End; break;
    case Qt::Key_Home: key = SliderKey::Home; break;
    // Right and Down raise the position, moving the thumb right or down; Left and Up lower it.
    case Qt::Key_Right:
    case Qt::Key_Down: key = SliderKey::Increase; break;
    case Qt::Key_Left:
    case Qt::Key_Up: key = SliderKey::Decrease; break;
    default: break;
    }
    // An unhandled key is ignored by QWidget so it can reach the parent.
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_nPos = KeyPos(Track(), m_nPos, *key, m_nPage);
    // A handled key always posts WM_SLIDER_CHANGED, even when KeyPos returns the same position.
    Post(WM_SLIDER_CHANGED);
    update();
    event->accept();
}

void CBitmapSlider::wheelEvent(QWheelEvent* event)
{
    // A disabled fader ignores the wheel as it ignores clicks and keys: a
    // greyed EQ fader must not change its band. The page hears only of a
    // move: a fraction of a notch, or a notch at the end of the travel,
    // tells it nothing.
    event->accept();
    if (!m_bEnable)
        return;
    const int notches = m_wheel.Add(event->angleDelta().y());
    const int next = WheelPos(Track(), m_nPos, notches);
    if (next == m_nPos)
        return;
    m_nPos = next;
    Post(WM_SLIDER_CHANGED);
    update();
}

void CBitmapSlider::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The buddy edit lights up with the slider's focus and goes dark again on focus loss.
    SetBuddyHighlight(true);
    m_bFocus = true;
    // Gaining the focus posts WM_SLIDER_CHANGING with the current position, naming this control in
    // wParam.
    Post(WM_SLIDER_CHANGING);
    update();
}

void CBitmapSlider::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_bFocus = false;
    SetBuddyHighlight(false);
    update();
}

void CBitmapSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without a channel a resize changes the track length.
    UpdateSizes();
}

void CBitmapSlider::timerEvent(QTimerEvent* event)
{
    // Only the drag timer is handled here; other timers go to QWidget.
    if (event->timerId() == m_dragTimer.timerId())
        OnDragTimer();
    else
        QWidget::timerEvent(event);
}
