// Password edit: which characters it takes, the mask, and that nothing typed
// leaves the field.
#include "controls/PassWordEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

TEST(PassWordEdit, AcceptsDigitsAndAsciiLettersOnly)
{
    // Each case pairs one UTF-16 character with the answer IsAcceptedChar must give; the rejected
    // ASCII cases sit just outside the letter ranges ('@' before 'A', '[' after 'Z', '`' before
    // 'a', '{' after 'z'), and the last three are an accented letter, a CJK character and a
    // full-width digit.
    struct Case {
        char16_t ch;
        bool accepted;
    };
    for (const Case c : {Case{u'0', true}, Case{u'9', true}, Case{u'A', true}, Case{u'Z', true}, Case{u'a', true},
                         Case{u'z', true}, Case{u' ', false}, Case{u'.', false}, Case{u'@', false},
                         Case{u'[', false}, Case{u'`', false}, Case{u'{', false}, Case{u'~', false},
                         Case{u'\u00E9', false}, Case{u'\u4E2D', false}, Case{u'\uFF10', false}})
        EXPECT_EQ(CPassWordEdit::IsAcceptedChar(QChar(c.ch)), c.accepted) << static_cast<int>(c.ch);
}

TEST(PassWordEdit, TypingDropsEverythingElseAndBackspaceStillWorks)
{
    CPassWordEdit edit;
    // Of the ten keys typed, the space and punctuation are dropped as they arrive, so only "ab1Z"
    // is kept; the backspace then shows that editing keys still get through and remove the last
    // kept character.
    QTest::keyClicks(&edit, QStringLiteral("ab1 ,.!Z_~"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab1Z"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("ab1"));
}

TEST(PassWordEdit, ShowsOnlyTheMask)
{
    CPassWordEdit edit;
    QTest::keyClicks(&edit, QStringLiteral("secret9"));
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    // In Password echo mode the shown text must differ from the real text and hold none of the
    // typed letters.
    EXPECT_NE(edit.displayText(), edit.text());
    EXPECT_FALSE(edit.displayText().contains(QStringLiteral("secret")));
}

TEST(PassWordEdit, PastedTextIsHeldToTheSameRuleAndNothingIsCopiedOut)
{
    CPassWordEdit edit;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("bad text!"));
    // The clipboard text holds a space and a '!', and after the paste the field is empty, not
    // "badtext", so a paste with any refused character is dropped as a whole.
    edit.paste();
    EXPECT_TRUE(edit.text().isEmpty());

    QTest::keyClicks(&edit, QStringLiteral("abc123"));
    // The clipboard is primed with a known value so that both copy() and the Ctrl+C key can be
    // shown to leave it untouched.
    clipboard->setText(QStringLiteral("unchanged"));
    edit.selectAll();
    edit.copy();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("unchanged"));
}
