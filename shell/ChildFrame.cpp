/*
 * Places the child frame at its parent's origin at its starting size and fills its background
 * navy.
 */
#include "shell/ChildFrame.h"

#include <QPalette>

CChildFrame::CChildFrame(QWidget* parent) : QWidget(parent)
{
    setGeometry(0, 0, kInitialSize.width(), kInitialSize.height());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    setAutoFillBackground(true);
}
