/*
 * Paints the connection label and runs its blink. The mode set from a template style decides the
 * painting: radio returns before painting, check box draws the style's check box, and the default
 * fills the background and centres the text left of kRightBand. StartBlink starts a QTimer whose
 * timeouts call OnTimer, flipping the phase between the two blink colours. StopBlink returns to
 * the steady colour. A font given by SetFont overrides the widget font for drawing and for the
 * size hint.
 */
#include "controls/Show_Link.h"

#include "controls/WindowEnabled.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

CShow_Link::CShow_Link(QWidget* parent) : QAbstractButton(parent)
{
    m_timer.setInterval(kBlinkPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(kBlinkTimerId); });
}

void CShow_Link::PreSubclassWindow(unsigned style)
{
    m_drawMode = DrawModeForStyle(style);
    // Only the owner-drawn mode is not checkable.
    setCheckable(m_drawMode != DrawMode::Owner);
    update();
}

void CShow_Link::StartBlink()
{
    m_bBlink = true;
    m_bPhase = false;
    m_timer.start();
}

void CShow_Link::StopBlink()
{
    m_bBlink = false;
    m_bPhase = false;
    m_timer.stop();
    repaint();
}

void CShow_Link::SetFont(const QFont& font)
{
    m_font = font;
    update();
}

void CShow_Link::SetText(const QString& text)
{
    setText(text);
}

QColor CShow_Link::CurrentTextColor() const
{
    if (!m_bBlink)
        return m_clrText;
    return m_bPhase ? m_clrBlink2 : m_clrBlink1;
}

void CShow_Link::OnTimer(int id)
{
    // Ticks with any other id are ignored.
    if (id != kBlinkTimerId)
        return;
    m_bPhase = !m_bPhase;
    repaint();
}

QSize CShow_Link::sizeHint() const
{
    const QFontMetrics metrics(m_font.value_or(font()));
    // Adds the right band plus 8 px to the text width, and 6 px to the height.
    return {metrics.horizontalAdvance(text()) + kRightBand + 8, metrics.height() + 6};
}

void CShow_Link::paintEvent(QPaintEvent* /*event*/)
{
    // Check-box and radio templates keep the standard look.
    if (m_drawMode == DrawMode::Radio)
        return;
    QPainter painter(this);
    if (m_drawMode == DrawMode::CheckBox) {
        QStyleOptionButton option;
        InitFromOwnState(option, *this);
        option.text = text();
        option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
        style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
        return;
    }
    painter.fillRect(rect(), m_clrBk);
    painter.setPen(CurrentTextColor());
    painter.setFont(m_font.value_or(font()));
    const QRect textRect = rect().adjusted(0, 0, -kRightBand, 0);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
}
