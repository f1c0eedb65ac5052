// Double-byte edit: byte counting, alignment of double-byte characters on
// typing and on leaving the field, and the printable-ASCII refusing mode.
#include "controls/ChEnEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Tests an edit that counts its text in bytes, with ASCII taking one byte and characters such as 中
// taking two. The edit keeps each double-byte character on an even byte by putting a space before
// one that would start on an odd byte. The helpers feed text in along three paths: Type sends one
// key press per character, Commit sends an input-method commit string, and LoseFocus sends a
// focus-out, which realigns the whole text. Further tests cover the byte limit and a mode that
// refuses everything except printable ASCII while leaving text set by the program alone.
void Type(CChEnEdit& edit, const QString& text)
{
    for (const QChar ch : text) {
        // The key code is 0, and the character travels only as the event text; no release is sent.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&edit, &press);
    }
}

void Commit(CChEnEdit& edit, const QString& text)
{
    QInputMethodEvent event;
    // A commit string with no preedit, as when an input method finishes a composition.
    event.setCommitString(text);
    QApplication::sendEvent(&edit, &event);
}

void LoseFocus(CChEnEdit& edit)
{
    // Sent straight to the edit, without the edit ever holding the real focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
}

} // namespace

TEST(ChEnEdit, ByteLengthCountsDoubleByteCharactersTwice)
{
    EXPECT_EQ(CChEnEdit::ByteLength(QString()), 0);
    EXPECT_EQ(CChEnEdit::ByteLength(QStringLiteral("abc")), 3);
    // "a" is 1 byte and 中 is 2, giving 3. "a 中文" is 1 + 1 + 2 + 2 = 6.
    EXPECT_EQ(CChEnEdit::ByteLength(QStringLiteral("a中")), 3);
    EXPECT_EQ(CChEnEdit::ByteLength(QStringLiteral("a 中文")), 6);
}

namespace {
struct AlignCase {
    const char* in;
    const char* out;
};

// gtest uses this to print the failing case.
void PrintTo(const AlignCase& c, std::ostream* os)
{
    *os << "Case: \"" << c.in << "\" -> \"" << c.out << '"';
}
} // namespace

class ChEnAlign : public testing::TestWithParam<AlignCase> {};

TEST_P(ChEnAlign, SpaceBeforeADoubleByteCharacterAtAnOddPosition)
{
    // For example, in "a中b中" the first 中 would start at byte 1 and gets a space, which puts b at
    // byte 4. The second 中 would then start at byte 5 and also gets a space.
    EXPECT_EQ(CChEnEdit::AlignDoubleBytes(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(Texts, ChEnAlign,
                         testing::Values(AlignCase{"", ""}, AlignCase{"abc", "abc"}, AlignCase{"a中", "a 中"},
                                         AlignCase{"ab中", "ab中"}, AlignCase{"a中b中", "a 中b 中"},
                                         AlignCase{"中a中", "中a 中"}, AlignCase{"a 中", "a 中"},
                                         AlignCase{"中文", "中文"}, AlignCase{"abc中d", "abc 中d"}));

TEST(ChEnEdit, TypingKeepsDoubleByteCharactersOnEvenBytes)
{
    CChEnEdit one;
    Type(one, QStringLiteral("a中"));
    EXPECT_EQ(one.text(), QStringLiteral("a 中"));
    // "a 中" is 1 + 1 + 2 = 4 bytes.
    EXPECT_EQ(CChEnEdit::ByteLength(one.text()), 4);

    CChEnEdit two;
    Type(two, QStringLiteral("ab中"));
    // Here 中 already starts at byte 2, so no space is added.
    EXPECT_EQ(two.text(), QStringLiteral("ab中"));
}

TEST(ChEnEdit, CommittedTextIsAlignedAndSelectionIsNotCounted)
{
    CChEnEdit edit;
    edit.setText(QStringLiteral("abc"));
    // The selection is replaced, so alignment is counted from "ab", which is 2 bytes.
    edit.setSelection(2, 1);  // "c" selected: two bytes stay
    Commit(edit, QStringLiteral("中"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab中"));

    edit.setText(QStringLiteral("x"));
    edit.end(false);
    // "x" is 1 byte, so 中 at byte 1 gets a space and y lands at byte 4. 文 would then start at byte
    // 5 and gets a space as well.
    Commit(edit, QStringLiteral("中y文"));
    EXPECT_EQ(edit.text(), QStringLiteral("x 中y 文"));
}

TEST(ChEnEdit, LosingTheFocusAlignsTheWholeText)
{
    CChEnEdit edit;
    edit.setText(QStringLiteral("a中"));
    // setText leaves "a中" unaligned, and the focus-out aligns it.
    LoseFocus(edit);
    EXPECT_EQ(edit.text(), QStringLiteral("a 中"));
}

TEST(ChEnEdit, RefusingModeKeepsPrintableAsciiOnly)
{
    CChEnEdit edit;
    edit.SetAllowDoubleByte(false);
    EXPECT_FALSE(edit.AllowDoubleByte());
    // a, ~, the plain space and b pass. 中, é and the no-break space U+00A0 are refused.
    Type(edit, QStringLiteral("a中é~ b\u00A0"));
    EXPECT_EQ(edit.text(), QStringLiteral("a~ b"));
    // A commit is filtered the same way, so 文 is dropped.
    Commit(edit, QStringLiteral("c文d"));
    EXPECT_EQ(edit.text(), QStringLiteral("a~ bcd"));

    // Paste is held to the same rule; leaving the field changes nothing.
    edit.setText(QStringLiteral("a"));
    edit.end(false);
    edit.insert(QStringLiteral("名字"));
    EXPECT_EQ(edit.text(), QStringLiteral("a"));
    edit.setText(QStringLiteral("x中"));  // set by the program, not typed
    LoseFocus(edit);
    EXPECT_EQ(edit.text(), QStringLiteral("x中"));

    // Backspace still works on text the program set.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("x"));
}

TEST(ChEnEdit, AllowingAgainDropsTheAsciiRule)
{
    CChEnEdit edit;
    edit.SetAllowDoubleByte(false);
    edit.SetAllowDoubleByte(true);
    Type(edit, QStringLiteral("中"));
    EXPECT_EQ(edit.text(), QStringLiteral("中"));
}

TEST(ChEnEdit, ByteLimitStopsTypingAndPasteButKeepsALongerTextSetByTheProgram)
{
    CChEnEdit edit;
    edit.SetAllowDoubleByte(false);
    edit.SetLimitText(13);
    Type(edit, QStringLiteral("ABCDEFGHIJKLMN"));
    // The 14th character would need a 14th byte against a limit of 13, so it is refused.
    EXPECT_EQ(edit.text(), QStringLiteral("ABCDEFGHIJKLM"));
    edit.end(false);
    edit.insert(QStringLiteral("Z"));
    EXPECT_EQ(edit.text(), QStringLiteral("ABCDEFGHIJKLM"));

    // A 15-character name from a file stays whole, can be shortened, and
    // takes no character back beyond the limit.
    edit.setText(QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(edit.text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    // Text above the limit can be shortened. At 14 bytes it still exceeds 13, so the typed x is
    // refused.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("ABCDEFGHIJKLMN"));
    Type(edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("ABCDEFGHIJKLMN"));
}

TEST(ChEnEdit, ByteLimitCountsDoubleByteCharactersAndTheirAlignment)
{
    CChEnEdit edit;
    edit.SetLimitText(4);
    Type(edit, QStringLiteral("a中文"));
    // "a", the space that puts 中 on an even byte and 中 fill the four bytes.
    EXPECT_EQ(edit.text(), QStringLiteral("a 中"));
    edit.setText(QStringLiteral("ab"));
    Type(edit, QStringLiteral("c中"));
    // "abc" leaves one byte: neither 中 nor its space goes in.
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

TEST(ChEnEdit, APrefilledDoubleByteNameCanBeShortenedInRefusingMode)
{
    CChEnEdit edit;
    edit.SetAllowDoubleByte(false);
    edit.setText(QStringLiteral("中文ab"));
    // The three presses remove b, a and 文, in that order.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("中"));
    // Nothing refused comes in, typed or pasted, beside what is there.
    Type(edit, QStringLiteral("x文"));
    edit.insert(QStringLiteral("名"));
    EXPECT_EQ(edit.text(), QStringLiteral("中x"));
}
