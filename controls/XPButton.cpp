/*
 * Shows one picture id chosen from the button's state and sizes the button to that picture. Mouse
 * press, release, move and leave events set the pressed and hover flags, and each change goes
 * through Redraw, which refits the size and schedules a paint. While the button is held with
 * auto-repeat on, a timer posts a numbered tick to the parent. Paints draw only the picture, then
 * ask the label's parent to repaint the label's rectangle.
 */
#include "controls/XPButton.h"

#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

CXPButton::CXPButton(QWidget* parent)
    : QAbstractButton(parent), m_font(art::LatinFont(15, true)), m_handCursor(LoadHandCursor())
{
    setMouseTracking(true);
    ApplyCursor();
    // The timer is only set up here; it starts on a left press when auto-repeat is on.
    m_repeatTimer.setInterval(kRepeatPeriodMs);
    connect(&m_repeatTimer, &QTimer::timeout, this, [this] { OnRepeatTick(); });
}

CXPButton::~CXPButton() = default;

// The style argument is ignored.
void CXPButton::PreSubclassWindow(unsigned)
{
    // The button keeps its template style: its visible buttons are owner
    // drawn already.
}

void CXPButton::SetBitmaps(unsigned normal1, unsigned hover1, unsigned pressed1, unsigned normal2, unsigned hover2,
                           unsigned pressed2)
{
    m_set1 = {normal1, hover1, pressed1};
    m_set2 = {normal2, hover2, pressed2};
    Redraw();
}

void CXPButton::SetBitmapSet(int set)
{
    m_bitmapSet = set;
    Redraw();
}

void CXPButton::SetDisabledBitmaps(unsigned set1, unsigned set2)
{
    // No redraw happens here; the new ids show at the next Redraw.
    m_disabledBitmaps = {set1, set2};
}

void CXPButton::SetDisabled(bool disabled)
{
    m_disabledLook = disabled;
    // The disabled picture is fitted and queued before the widget itself is disabled.
    Redraw();
    setEnabled(!disabled);
}

void CXPButton::SetActiveBitmaps(unsigned set1, unsigned set2)
{
    m_activeBitmaps = {set1, set2};
    Redraw();
}

void CXPButton::SetActive(bool active)
{
    // An unchanged state returns early, so there is no refit or repaint.
    if (m_active == active)
        return;
    m_active = active;
    Redraw();
}

void CXPButton::SetNormalTextColor(QColor c)
{
    m_normalTextColor = c;
    Redraw();
}

void CXPButton::SetSecondTextColor(QColor c)
{
    m_secondTextColor = c;
    Redraw();
}

void CXPButton::SetHoverTextColor(QColor c)
{
    m_hoverTextColor = c;
    Redraw();
}

void CXPButton::EnableHandCursor(bool on)
{
    m_showHandCursor = on;
    ApplyCursor();
}

void CXPButton::SetSound(bool on, const QString& name)
{
    m_soundOn = on;
    m_soundName = name;
}

void CXPButton::SetFixedText(const QString& text)
{
    m_fixedText = text;
    // An empty text turns the fixed text off, so the window text decides again.
    m_useFixedText = !text.isEmpty();
}

void CXPButton::SetLabel(QWidget* label)
{
    m_label = label;
}

// Priority: the disabled look, then active, then the selected set. Any value other than 1 selects
// set 2. Pressed shows only while hovering: set 2, hovered and pressed gives m_set2[2], while
// pressed without hover gives m_set2[0].
unsigned CXPButton::CurrentBitmapId() const
{
    const bool set1 = m_bitmapSet == 1;
    if (m_disabledLook)
        return set1 ? m_disabledBitmaps[0] : m_disabledBitmaps[1];
    if (m_active)
        return set1 ? m_activeBitmaps[0] : m_activeBitmaps[1];
    const std::array<unsigned, 3>& set = set1 ? m_set1 : m_set2;
    if (m_hover)
        return m_pressed ? set[2] : set[1];
    return set[0];
}

QSize CXPButton::sizeHint() const
{
    const unsigned id = CurrentBitmapId();
    // With no picture id the hint falls back to 75 by 23.
    return id != 0 ? art::Size(static_cast<int>(id)) : QSize(75, 23);
}

void CXPButton::Redraw()
{
    // The button takes the size of the picture it shows; resizing happens
    // here, never inside a paint.
    FitToBitmap(*this, CurrentBitmapId());
    update();
}

void CXPButton::ApplyCursor()
{
    setCursor(HandOrArrow(m_showHandCursor, m_handCursor));
}

void CXPButton::PlayHoverSound()
{
    if (!m_soundOn)
        return;
    // The counter goes up whenever the sound flag is on, even when a non-empty name plays nothing.
    ++m_soundsPlayed;
    if (m_soundName.isEmpty())
        QApplication::beep();
}

void CXPButton::OnRepeatTick()
{
    // The press resets the count to 0, so the first tick posts 1.
    ++m_repeatCount;
    if (parentWidget() != nullptr)
        PostMessage(parentWidget(), WM_USER + kRepeatMessageOffset, static_cast<WPARAM>(GetCtrlId(this)),
                    static_cast<LPARAM>(m_repeatCount));
}

void CXPButton::paintEvent(QPaintEvent*)
{
    const unsigned id = CurrentBitmapId();
    if (id != 0) {
        QPainter p(this);
        p.drawPixmap(0, 0, StretchBitmapToSize(art::Pixmap(static_cast<int>(id)), width(), height()));
    }
    const bool hasText = m_useFixedText ? !m_fixedText.isEmpty() : !text().isEmpty();
    // The label's geometry is in its parent's coordinates, so that rectangle is repainted in the
    // parent.
    if (hasText && m_label && m_label->parentWidget() != nullptr)
        m_label->parentWidget()->update(m_label->geometry());
}

void CXPButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        if (m_autoRepeat) {
            // The count restarts with each press.
            m_repeatCount = 0;
            m_repeatTimer.start();
        }
        Redraw();
    }
    QAbstractButton::mousePressEvent(event);
}

void CXPButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        if (m_autoRepeat) {
            m_repeatTimer.stop();
            m_repeatCount = 0;
        }
        Redraw();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CXPButton::mouseMoveEvent(QMouseEvent* event)
{
    // Only the first move after entering sets hover, redraws, plays the sound and sends hover
    // focus; leaveEvent clears the flag for the next entry.
    if (!m_hover) {
        m_hover = true;
        Redraw();
        if (m_hoverSound)
            PlayHoverSound();
        const QPoint point = event->position().toPoint();
        // m_lastMousePoint starts empty, so the first hover always sends. After that, entering
        // again at the same point sends nothing.
        if (m_hoverFocus && m_lastMousePoint != point) {
            m_lastMousePoint = point;
            SendHoverFocus(this, MouseKeyFlags(*event));
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CXPButton::leaveEvent(QEvent* event)
{
    // Leaving clears hover but not pressed; pressed without hover shows the normal picture.
    m_hover = false;
    Redraw();
    QAbstractButton::leaveEvent(event);
}
