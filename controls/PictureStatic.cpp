/*
 * Paints the label's pixmap through the style without the disabled look; with no pixmap, QLabel's
 * own painting runs.
 */
#include "controls/PictureStatic.h"

#include <QPainter>
#include <QStyle>

CPictureStatic::CPictureStatic(QWidget* parent) : QLabel(parent) {}

void CPictureStatic::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemPixmap(&painter, contentsRect(), static_cast<int>(alignment()), picture);
}
