#include "controls/ButtonRadio.h"

CButtonRadio::CButtonRadio(QWidget* parent) : CButtonRadio(QString(), parent) {}

CButtonRadio::CButtonRadio(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    // Never fill the background: the parent's own picture stays behind the
    // text and the circle.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground, true);
    SetTextColor(m_textColor);
}

CButtonRadio::~CButtonRadio() = default;

void CButtonRadio::SetTextColor(QColor colour)
{
    m_textColor = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::Text, colour);
    setPalette(pal);
    update();
}
