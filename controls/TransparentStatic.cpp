/*
 * Draws a QLabel's text itself, in its own colour and with no background of its own, laying it out
 * from static-control style bits. StaticTextFormat turns the stored style into dt drawing flags,
 * and DrawFormattedText turns those flags into Qt alignment, wrapping, mnemonic and elision
 * settings for one drawText call. paintEvent runs this chain on every paint, so a new style,
 * colour or text shows at the next repaint.
 */
#include "controls/TransparentStatic.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

unsigned StaticTextFormat(unsigned style)
{
    // dt::Left is 0, so the flags start empty, and left alignment is what remains when no other
    // alignment bit is added.
    unsigned format = dt::Left;
    if ((style & ss::Right) != 0)
        format |= dt::Right;
    if ((style & ss::Center) != 0)
        format |= dt::Center;
    if ((style & ss::CenterImage) != 0)
        format |= dt::VCenter | dt::SingleLine;
    if ((style & ss::NoPrefix) != 0)
        format |= dt::NoPrefix;
    // ss::WordEllipsis is both ellipsis bits together, so either bit enters here: ss::EndEllipsis
    // (0x4000) alone gives dt::WordEllipsis | dt::EndEllipsis, and both bits also add
    // dt::PathEllipsis.
    if ((style & ss::WordEllipsis) != 0) {
        format |= dt::WordEllipsis;
        if ((style & ss::EndEllipsis) != 0)
            format |= dt::EndEllipsis;
        if ((style & ss::PathEllipsis) != 0)
            format |= dt::PathEllipsis;
    }
    // Wrapping is turned on only when none of the NoWrapMask bits is set.
    if ((style & ss::NoWrapMask) == 0)
        format |= dt::WordBreak;
    return format;
}

void DrawFormattedText(QPainter& painter, const QRect& rect, const QString& text, unsigned format)
{
    int flags = 0;
    if ((format & dt::Right) != 0)
        flags |= Qt::AlignRight;
    else if ((format & dt::Center) != 0)
        flags |= Qt::AlignHCenter;
    else
        flags |= Qt::AlignLeft;

    QString shown = text;
    if ((format & dt::SingleLine) != 0) {
        // One line: line breaks in the text do not start new lines.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
        shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
        flags |= Qt::TextSingleLine | ((format & dt::VCenter) != 0 ? Qt::AlignVCenter : Qt::AlignTop);
    } else {
        flags |= Qt::AlignTop;
        if ((format & dt::WordBreak) != 0)
            flags |= Qt::TextWordWrap;
    }
    if ((format & dt::NoPrefix) == 0)
        flags |= Qt::TextShowMnemonic;
    if ((format & dt::NoClip) != 0)
        flags |= Qt::TextDontClip;

    if ((format & (dt::EndEllipsis | dt::PathEllipsis | dt::WordEllipsis)) != 0) {
        // A path keeps its start and its file name; everything else loses its end.
        const bool path = (format & dt::PathEllipsis) != 0 && (format & dt::EndEllipsis) == 0;
        const Qt::TextElideMode mode = path ? Qt::ElideMiddle : Qt::ElideRight;
        const QFontMetrics metrics(painter.font());
        QStringList lines = shown.split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = metrics.elidedText(line, mode, rect.width(), flags & Qt::TextShowMnemonic);
        shown = lines.join(QLatin1Char('\n'));
    }
    painter.drawText(rect, flags, shown);
}

CTransparentStatic::CTransparentStatic(QWidget* parent, unsigned style) : QLabel(parent), m_style(style)
{
    // Plain text, so markup is never interpreted. QLabel's own painting is replaced by paintEvent,
    // so the style in m_style decides the layout.
    setTextFormat(Qt::PlainText);
    // Nothing of our own is painted under the text: the parent shows through.
    setAutoFillBackground(false);
}

void CTransparentStatic::SetTextColor(const QColor& colour)
{
    m_clrText = colour;
    update();
}

void CTransparentStatic::SetText(const QString& text)
{
    // This compares only with the last value given to SetText, not with text set through
    // QLabel::setText directly.
    if (text == m_strLast)
        return;
    m_strLast = text;
    // The label is not opaque, so the parent repaints its background under
    // the old text before the new text is drawn.
    setText(text);
}

void CTransparentStatic::SetStaticStyle(unsigned style)
{
    m_style = style;
    update();
}

void CTransparentStatic::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_clrText);
    // The format is rebuilt from m_style on each paint, which is why SetStaticStyle needs only to
    // call update().
    DrawFormattedText(painter, rect(), text(), StaticTextFormat(m_style));
}
