#pragma once
// An edit that keeps double-byte (GBK) characters on even byte positions, or
// refuses them altogether. The fields it feeds are byte fields of fixed
// width, counted in GBK bytes: a character up to 0x7F takes one byte, every
// other character two.
//
// Refusing mode takes printable ASCII only (0x20..0x7E), whether typed,
// pasted or committed by an input method.
//
// A byte limit stops what is typed, pasted or committed once the field
// would hold more bytes; a longer text the program sets stays whole (and can
// be shortened), as a name field pre-filled from a file must.
#include <QLineEdit>
#include <QString>

class CChEnEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CChEnEdit(QWidget* parent = nullptr);

    void SetAllowDoubleByte(bool allow);
    bool AllowDoubleByte() const { return m_bAllowDoubleByte; }
    // 0 = no limit.
    void SetLimitText(int bytes);
    int LimitText() const { return m_nLimitBytes; }
    // The text as it was before the change being validated.
    const QString& AcceptedText() const { return m_acceptedText; }

    // Bytes the text takes as a GBK byte field.
    static int ByteLength(const QString& text);
    // True for a character that takes two bytes.
    static bool IsDoubleByte(QChar ch) { return ch.unicode() > 0x7F; }
    // True for what refusing mode keeps.
    static bool IsPrintableAscii(QChar ch) { return ch.unicode() >= 0x20 && ch.unicode() <= 0x7E; }
    // Puts a space before each double-byte character that would start at an
    // odd byte position (counting the single-byte characters since the last
    // inserted space).
    static QString AlignDoubleBytes(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // What typing or committing `typed` inserts: refused characters dropped,
    // spaces added so each double-byte character starts at an even byte.
    QString FilterTyped(const QString& typed) const;
    // One validator holds both rules for paste and drops.
    void UpdateValidator();

    bool m_bAllowDoubleByte = true;
    int m_nLimitBytes = 0;
    QString m_acceptedText;
};
