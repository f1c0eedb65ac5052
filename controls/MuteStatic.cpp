/*
 * Draws an on/off label from its stored state rather than from QLabel's own text. Each setter
 * stores its values and repaints at once through repaint(), and paintEvent fills the current
 * state's background and centres that state's text on it.
 */
#include "controls/MuteStatic.h"

#include "controls/CursorRules.h"
#include "res/Artwork.h"

#include <QPainter>

#include <algorithm>

CMuteStatic::CMuteStatic(QWidget* parent) : QLabel(parent), m_hCursor(LoadHandCursor())
{
    setTextFormat(Qt::PlainText);
    // When LoadHandCursor gives nothing, the label keeps the default cursor.
    if (m_hCursor)
        setCursor(*m_hCursor);
}

void CMuteStatic::RepaintNow()
{
    repaint();
}

void CMuteStatic::SetTextColors(const QColor& on, const QColor& off)
{
    m_clrTextOn = on;
    m_clrTextOff = off;
    RepaintNow();
}

void CMuteStatic::SetBkColors(const QColor& on, const QColor& off)
{
    m_clrBkOn = on;
    m_clrBkOff = off;
    RepaintNow();
}

void CMuteStatic::SetTexts(const QString& on, const QString& off)
{
    m_strOn = on;
    m_strOff = off;
    RepaintNow();
}

void CMuteStatic::SetState(bool on)
{
    m_bOn = on;
    RepaintNow();
}

void CMuteStatic::SetFont(int height, int weight)
{
    m_nFontHeight = height;
    m_nFontWeight = weight;
    RepaintNow();
}

void CMuteStatic::ResetTexts()
{
    m_bFlag = true;
    m_strOn = QStringLiteral("On");
    m_strOff = QStringLiteral("OFF");
    RepaintNow();
}

void CMuteStatic::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), CurrentBkColor());
    QFont font = art::LatinFont(m_nFontHeight);
    // The weight is clamped into 1..1000 before the cast.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(m_nFontWeight, 1, 1000)));
    painter.setFont(font);
    painter.setPen(CurrentTextColor());
    // TextDontClip lets long text run past the label's edges instead of being cut.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, CurrentText());
}
