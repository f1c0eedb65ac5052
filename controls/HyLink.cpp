/*
 * A QLabel used as a link. Hover state, tracked from enter, leave and move events, switches the
 * text colour. A left-button release inside the label passes the address that LinkTarget extracts
 * from the text to QDesktopServices. paintEvent draws the text itself through DrawFormattedText
 * with flags from StaticTextFormat(m_style). The hand cursor is set only when LoadHandCursor
 * returns one.
 */
#include "controls/HyLink.h"

#include "controls/CursorRules.h"
#include "controls/TransparentStatic.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

CHyLink::CHyLink(QWidget* parent, unsigned style) : QLabel(parent), m_style(style), m_hCursor(LoadHandCursor())
{
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
    if (m_hCursor)
        setCursor(*m_hCursor);
}

QUrl CHyLink::LinkTarget(const QString& text)
{
    QString address = text.trimmed();
    // "www.example.com/page" is how a web address is usually written on a
    // label; it means http. Nothing else without a scheme is taken.
    static const QRegularExpression bareHost(
        QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+(:[0-9]+)?([/?#].*)?$"));
    if (!address.contains(QLatin1String("://")) && bareHost.match(address).hasMatch())
        address.prepend(QLatin1String("http://"));
    // StrictMode leaves malformed addresses invalid instead of repairing them.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // Anything without a valid URL, a host and an http(s) scheme yields an empty URL, which
    // OpenLink treats as nothing to open.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

bool CHyLink::OpenLink()
{
    const QUrl url = LinkTarget(text());
    if (url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

void CHyLink::SetStaticStyle(unsigned style)
{
    m_style = style;
    update();
}

void CHyLink::SetHover(bool hover)
{
    // Repaints at once, and only on a real change.
    if (hover == m_bHover)
        return;
    m_bHover = hover;
    repaint();
}

void CHyLink::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    SetHover(true);
}

void CHyLink::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    SetHover(false);
}

void CHyLink::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    // While a button is held the label keeps the mouse; follow it in and out.
    SetHover(rect().contains(event->position().toPoint()));
}

void CHyLink::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the label, after pressing inside, opens nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    repaint();
    OpenLink();
}

void CHyLink::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_clrBk);
    painter.setFont(font());
    painter.setPen(CurrentTextColor());
    DrawFormattedText(painter, rect(), text(), StaticTextFormat(m_style));
}
