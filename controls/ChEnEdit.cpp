/*
 * Keeps the edit's text within the GBK byte rules by two roads. Typed keys and input-method
 * commits are rewritten by FilterTyped before QLineEdit sees them. Paste and drops meet
 * ChEnValidator, which only accepts or refuses a whole change, judged against m_acceptedText as
 * the textChanged handler last stored it. Pasted double-byte characters are aligned only when
 * focus leaves.
 */
#include "controls/ChEnEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

namespace {

// Paste and drops go through the validator, so they are held to the same
// rules as typing. Under the limit a change that does not make the text
// longer than the last accepted one is always allowed.
class ChEnValidator : public QValidator {
public:
    ChEnValidator(CChEnEdit& edit, bool asciiOnly, int limitBytes)
        : QValidator(&edit), m_edit(edit), m_asciiOnly(asciiOnly), m_limitBytes(limitBytes)
    {
    }

    State validate(QString& input, int& /*pos*/) const override
    {
        // A refused character may only come from the program's own text
        // (a pre-filled Chinese name): such a text can still be shortened,
        // but no change brings one in.
        if (m_asciiOnly && RefusedCount(input) > RefusedCount(m_edit.AcceptedText()))
            return Invalid;
        if (m_limitBytes > 0) {
            // The second test lets a program-set text already over the limit be edited as long as
            // it grows no longer: limit 10, accepted 14 bytes, a change to 12 bytes passes.
            const int bytes = CChEnEdit::ByteLength(input);
            if (bytes > m_limitBytes && bytes > CChEnEdit::ByteLength(m_edit.AcceptedText()))
                return Invalid;
        }
        return Acceptable;
    }

private:
    static qsizetype RefusedCount(const QString& text)
    {
        return std::ranges::count_if(text, [](QChar ch) { return !CChEnEdit::IsPrintableAscii(ch); });
    }

    const CChEnEdit& m_edit;
    bool m_asciiOnly;
    int m_limitBytes;
};

} // namespace

CChEnEdit::CChEnEdit(QWidget* parent) : QLineEdit(parent)
{
    // The edit's text already holds a change while the validator judges it.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_acceptedText = text; });
}

void CChEnEdit::SetAllowDoubleByte(bool allow)
{
    m_bAllowDoubleByte = allow;
    UpdateValidator();
}

void CChEnEdit::SetLimitText(int bytes)
{
    // A negative limit becomes 0, which means no limit.
    m_nLimitBytes = bytes > 0 ? bytes : 0;
    UpdateValidator();
}

void CChEnEdit::UpdateValidator()
{
    const QValidator* old = validator();
    // No validator is needed when neither rule applies; the old one is deleted only after the edit
    // holds its replacement.
    if (m_bAllowDoubleByte && m_nLimitBytes == 0)
        setValidator(nullptr);
    else
        setValidator(new ChEnValidator(*this, !m_bAllowDoubleByte, m_nLimitBytes));
    delete old;
}

int CChEnEdit::ByteLength(const QString& text)
{
    // "a中b" counts 1 + 2 + 1 = 4 bytes.
    int bytes = 0;
    for (const QChar ch : text)
        bytes += IsDoubleByte(ch) ? 2 : 1;
    return bytes;
}

QString CChEnEdit::AlignDoubleBytes(const QString& text)
{
    QString aligned;
    aligned.reserve(text.size() + text.size() / 2);
    // Counting single-byte characters is enough: each double-byte character adds an even count, so
    // the parity of singles is the parity of the next byte position. "ab中c中" becomes "ab中c 中".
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
    // The selection is removed first because the typed text replaces it, so its bytes do not count
    // against the limit.
    QString current = text();
    if (hasSelectedText())
        current.remove(selectionStart(), selectedText().size());
    int bytes = ByteLength(current);

    const auto fits = [this, &bytes](int more) { return m_nLimitBytes == 0 || bytes + more <= m_nLimitBytes; };
    QString result;
    for (const QChar ch : typed) {
        // Refusing mode drops each refused or non-fitting character and goes on; the other mode
        // stops at the first character that does not fit.
        if (!m_bAllowDoubleByte) {
            if (IsPrintableAscii(ch) && fits(1)) {
                result += ch;
                ++bytes;
            }
            continue;
        }
        // Padding follows the running byte count of the whole text: with "a" (1 byte), typing "中"
        // yields " 中", bringing the total to 4.
        const int pad = IsDoubleByte(ch) && bytes % 2 != 0 ? 1 : 0;
        const int size = IsDoubleByte(ch) ? 2 : 1;
        if (!fits(pad + size))
            break;
        if (pad != 0) {
            result += QLatin1Char(' ');
            ++bytes;
        }
        result += ch;
        bytes += size;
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
    // Unchanged input keeps QLineEdit's own handling; otherwise the rewritten text is inserted and
    // the event accepted so the key is not handled again.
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
    // The commit is rebuilt with the filtered text, keeping the preedit string, its attributes and
    // the replacement range.
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(filtered, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&changed);
    event->accept();
}

void CChEnEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Pasted or dropped text passes only the validator, which never inserts spaces, so alignment
    // catches up here.
    if (!m_bAllowDoubleByte)
        return;
    const QString aligned = AlignDoubleBytes(text());
    if (aligned != text())
        setText(aligned);
}
