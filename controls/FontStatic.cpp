/*
 * A QLabel that paints itself. paintEvent fills its own background only after SetBkColor, then
 * draws the QLabel text (not m_strText) in art::LatinFont at m_nFontHeight. The colour comes from
 * CurrentTextColor and the alignment from the left/right flags. Setters store state and request a
 * repaint. StartFlash runs a one-second QTimer whose ticks pass through OnTimer to flip the phase,
 * so the text alternates between two colours.
 */
#include "controls/FontStatic.h"

#include "res/Artwork.h"

#include <QPainter>

#include <cstdint>

CFontStatic::CFontStatic(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    m_timer.setInterval(kFlashPeriodMs);
    // Ticks are passed on with kFlashTimerId so OnTimer's id check accepts them.
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(kFlashTimerId); });
}

void CFontStatic::SetTextStyle(const QString& text, int fontHeight, const QColor& colour, unsigned style)
{
    m_strText = text;
    m_nFontHeight = fontHeight;
    // An unchanged colour skips the style bits and the repaint, although the text and height are
    // already stored.
    if (colour == m_clrText)
        return;
    m_clrText = colour;
    ApplyStyleFlags(style);
    RedrawParentRect();
}

void CFontStatic::ApplyStyleFlags(unsigned style)
{
    // This flag can only clear m_bBold; leaving it out never sets it back.
    if ((style & kStyleNormalWeight) != 0)
        m_bBold = false;
    m_bCenter = false;
    m_bLeft = false;
    m_bRight = false;
    // Centre beats right, and right beats left. With no alignment bit all three stay false, which
    // DrawAlignment treats as centred.
    if ((style & kStyleCenter) != 0)
        m_bCenter = true;
    else if ((style & kStyleRight) != 0)
        m_bRight = true;
    else if ((style & kStyleLeft) != 0)
        m_bLeft = true;
}

void CFontStatic::SetText(const QString& text)
{
    m_strText = text;
    // paintEvent draws QLabel's text, so setText is what changes the visible string.
    setText(text);
    RedrawParentRect();
}

void CFontStatic::SetTextColor(const QColor& colour)
{
    m_clrText = colour;
    DrawLabel();
    RedrawParentRect();
}

void CFontStatic::SetBkColor(const QColor& colour)
{
    m_clrBk = colour;
    m_bBkColorSet = true;
    DrawLabel();
}

void CFontStatic::SetFontHeight(int height)
{
    m_nFontHeight = height;
    RedrawParentRect();
}

void CFontStatic::RedrawParentRect()
{
    // The label is not opaque: repainting it repaints the parent beneath.
    update();
}

void CFontStatic::SetValueFormat(int offset, const QString& suffix)
{
    m_nValueOffset = offset;
    m_strSuffix = suffix;
}

void CFontStatic::SetValue(int value)
{
    // The subtraction is done in 64 bits so extreme values and offsets cannot overflow. For
    // example, value 300 with offset 273 shows "27" plus the suffix.
    const std::int64_t shown = std::int64_t{value} - m_nValueOffset;
    SetText(QString::number(shown) + m_strSuffix);
}

void CFontStatic::StartFlash()
{
    m_bFlashing = true;
    // The phase starts false, so flashing starts red until the first tick.
    m_bFlashPhase = false;
    m_timer.start();
}

void CFontStatic::StopFlash()
{
    m_bFlashing = false;
    m_bFlashPhase = false;
    m_timer.stop();
    DrawLabel();
}

void CFontStatic::DrawLabel()
{
    // repaint paints at once, unlike update.
    repaint();
}

void CFontStatic::OnTimer(int id)
{
    if (id != kFlashTimerId)
        return;
    m_bFlashPhase = !m_bFlashPhase;
    DrawLabel();
}

QColor CFontStatic::CurrentTextColor() const
{
    if (!m_bFlashing)
        return m_clrText;
    return m_bFlashPhase ? QColor(250, 250, 250) : QColor(255, 0, 0);
}

Qt::Alignment CFontStatic::DrawAlignment() const
{
    // Left is tested first, so if both SetAlignLeft and SetAlignRight are set, left wins.
    if (m_bLeft)
        return Qt::AlignLeft;
    if (m_bRight)
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

void CFontStatic::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (m_bBkColorSet)
        painter.fillRect(rect(), m_clrBk);
    painter.setFont(art::LatinFont(m_nFontHeight));
    painter.setPen(CurrentTextColor());
    // TextDontClip lets long text run past the label's rect.
    painter.drawText(rect(), DrawAlignment() | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text());
}
