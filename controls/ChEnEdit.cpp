#include "controls/ChEnEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

CChEnEdit::CChEnEdit(QWidget* parent) : QLineEdit(parent) {}

void CChEnEdit::SetAllowDoubleByte(bool allow)
{
    m_bAllowDoubleByte = allow;
    if (allow) {
        setValidator(nullptr);
        return;
    }
    // Paste and drops go through the validator, so they are held to the same
    // rule as typing.
    static const QRegularExpression printableAscii(QStringLiteral("[\\x20-\\x7E]*"));
    setValidator(new QRegularExpressionValidator(printableAscii, this));
}

int CChEnEdit::ByteLength(const QString& text)
{
    int bytes = 0;
    for (const QChar ch : text)
        bytes += IsDoubleByte(ch) ? 2 : 1;
    return bytes;
}

QString CChEnEdit::AlignDoubleBytes(const QString& text)
{
    QString aligned;
    aligned.reserve(text.size() + text.size() / 2);
    int singles = 0;
    for (const QChar ch : text) {
        if (!IsDoubleByte(ch)) {
            ++singles;
        } else if (singles % 2 != 0) {
            aligned += QLatin1Char(' ');
            singles = 0;
        }
        aligned += ch;
    }
    return aligned;
}

QString CChEnEdit::FilterTyped(const QString& typed) const
{
    QString current = text();
    if (hasSelectedText())
        current.remove(selectionStart(), selectedText().size());
    int bytes = ByteLength(current);

    QString result;
    for (const QChar ch : typed) {
        if (!m_bAllowDoubleByte) {
            if (IsPrintableAscii(ch)) {
                result += ch;
                ++bytes;
            }
            continue;
        }
        if (IsDoubleByte(ch) && bytes % 2 != 0) {
            result += QLatin1Char(' ');
            ++bytes;
        }
        result += ch;
        bytes += IsDoubleByte(ch) ? 2 : 1;
    }
    return result;
}

void CChEnEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Editing keys, shortcuts and control characters take the usual road.
    const bool character = !typed.isEmpty() && typed.at(0).isPrint() &&
                           (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (!character) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString filtered = FilterTyped(typed);
    if (filtered == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!filtered.isEmpty())
        insert(filtered);
    event->accept();
}

void CChEnEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString filtered = FilterTyped(commit);
    if (filtered == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(filtered, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&changed);
    event->accept();
}

void CChEnEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_bAllowDoubleByte)
        return;
    const QString aligned = AlignDoubleBytes(text());
    if (aligned != text())
        setText(aligned);
}
