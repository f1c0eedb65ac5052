#include "controls/PassWordEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

CPassWordEdit::CPassWordEdit(QWidget* parent) : QLineEdit(parent)
{
    // The mask also keeps the text out of copy, cut and drag.
    setEchoMode(QLineEdit::Password);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Pasted text is held to the same rule as typing.
    static const QRegularExpression accepted(QStringLiteral("[0-9A-Za-z]*"));
    setValidator(new QRegularExpressionValidator(accepted, this));
}

bool CPassWordEdit::IsAcceptedChar(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

void CPassWordEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Editing keys and shortcuts (no printable text) take the usual road.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (printable && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0) {
        for (const QChar ch : typed) {
            if (!IsAcceptedChar(ch)) {
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}
