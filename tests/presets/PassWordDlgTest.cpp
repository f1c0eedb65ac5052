// The data-lock code dialog: what each ending gives back, which codes OK
// takes, its texts by mode and language, and that the code never leaves it.
#include "presets/PassWordDlg.h"

#include "controls/MessageBox.h"
#include "controls/TransparentStatic.h"
#include "support/ModalScript.h"
#include "PresetTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <mutex>

namespace {

using Step = std::function<void(CPassWordDlg&)>;

// Fills the code edit and presses OK through the button's click, not by calling OnOK directly.
Step TypeAndOk(QString code)
{
    return [code](CPassWordDlg& dlg) {
        dlg.CodeEdit()->setText(code);
        dlg.OkButton()->click();
    };
}

// The second button is Cancel in mode 0 and reset in mode 1, as the text cases show.
void PressSecond(CPassWordDlg& dlg)
{
    dlg.SecondButton()->click();
}

// Esc is sent as a key event to the dialog, so the dialog's own key handling is what ends the run.
void PressEsc(CPassWordDlg& dlg)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &esc);
}

// Ends the dialog as its close box does.
void CloseBox(CPassWordDlg& dlg)
{
    dlg.OnClose();
}

class PassWordDlgTest : public PresetGlobalsTest {
protected:
    // Kept in a member so the dialog outlives DoModal and its fields can be read afterwards.
    std::unique_ptr<CPassWordDlg> m_dlg;
};

// mode 0 is lock and 1 unlock; lockOn and fromButton go into the globals before the dialog is
// built; code is nullptr when no code is expected back.
struct EndingCase {
    const char* what;
    int mode;
    int lockOn;
    int fromButton;
    Step act;
    int resetAnswer;  // 0: no question expected
    int result;
    const char* code; // expected m_strCode after IDOK
    bool reset;
};

} // namespace

TEST_F(PassWordDlgTest, EachEndingGivesBackItsResultCodeAndResetRequest)
{
    // A six-character code is returned exactly as typed, spaces included, when unlocking; the
    // reset question appears only when unlocking with the lock on and set from the button, and
    // either answer ends with IDCANCEL. Cancel in lock mode while locked requests a reset without
    // asking.
    const EndingCase cases[] = {
        {"lock, OK with six", 0, 0, 1, TypeAndOk("Ab3$x9"), 0, IDOK, "Ab3$x9", false},
        {"unlock, OK with six", 1, 1, 1, TypeAndOk("abc12 "), 0, IDOK, "abc12 ", false},
        {"unlock, six spaces", 1, 1, 1, TypeAndOk("      "), 0, IDOK, "      ", false},
        {"unlock, reset confirmed", 1, 1, 1, PressSecond, IDYES, IDCANCEL, nullptr, true},
        {"unlock, reset declined", 1, 1, 1, PressSecond, IDNO, IDCANCEL, nullptr, false},
        {"unlock, lock off", 1, 0, 1, PressSecond, 0, IDCANCEL, nullptr, false},
        {"unlock, lock button unused", 1, 1, 0, PressSecond, 0, IDCANCEL, nullptr, false},
        {"lock, Cancel while locked", 0, 1, 1, PressSecond, 0, IDCANCEL, nullptr, true},
        {"lock, Cancel while unlocked", 0, 0, 1, PressSecond, 0, IDCANCEL, nullptr, false},
        {"unlock, Esc", 1, 1, 1, PressEsc, 0, IDCANCEL, nullptr, false},
        {"unlock, close box", 1, 1, 1, CloseBox, 0, IDCANCEL, nullptr, false},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both globals are set before the dialog is built.
        g_bLockOn = c.lockOn;
        g_bLockFromButton = c.fromButton;
        ModalScript script;
        m_dlg = std::make_unique<CPassWordDlg>();
        m_dlg->m_nMode = c.mode;
        // The step captures the case by reference; the case array outlives the modal run.
        script.Then([&c](QDialog& dialog) { c.act(static_cast<CPassWordDlg&>(dialog)); });
        if (c.resetAnswer != 0)
            script.ThenBox(c.resetAnswer);
        EXPECT_EQ(m_dlg->DoModal(), c.result);
        if (c.code != nullptr) {
            EXPECT_EQ(m_dlg->m_strCode, QString::fromLatin1(c.code));
        }
        EXPECT_EQ(m_dlg->m_bResetRequested, c.reset);
        if (c.resetAnswer != 0) {
            ASSERT_EQ(script.BoxTexts().size(), 1u);
            // The reset question is always English, asked as Yes/No with the English prompt code.
            EXPECT_EQ(script.BoxTexts().front(), QStringLiteral("Reset clears all output settings and the lock. Continue?"));
            EXPECT_EQ(script.Runs().back().type, MB_YESNO);
            EXPECT_EQ(script.Runs().back().code, CMessageBox::kCodePromptEnglish);
        }
    }
}

TEST_F(PassWordDlgTest, OkRefusesCodesOfTheWrongFormAndKeepsTheDialogOpen)
{
    struct RefusalCase {
        int mode;
        const char16_t* code;
    };
    // In lock mode any space (inside, leading, all six) and non-ASCII characters such as é or a
    // no-break space are refused; unlock mode here refuses only wrong lengths, since it accepts
    // spaces in the ending cases. Every refusal shows the same length message.
    const RefusalCase cases[] = {
        {0, u""}, {0, u"12345"}, {0, u"abc de"}, {0, u"      "}, {0, u" abcde"}, {0, u"abcdé1"},
        {0, u"abc\u00A0de"}, {1, u""}, {1, u"abcde"},
    };
    for (const RefusalCase& c : cases) {
        const QString code = QString::fromUtf16(c.code);
        SCOPED_TRACE(code.toStdString());
        ModalScript script;
        m_dlg = std::make_unique<CPassWordDlg>();
        m_dlg->m_nMode = c.mode;
        bool emptied = false;
        bool focused = false;
        script.Then([&](QDialog& dialog) {
            auto& dlg = static_cast<CPassWordDlg&>(dialog);
            dlg.CodeEdit()->setText(code);
            // OnOK is called with the dialog running; after a refusal the edit is emptied and
            // focused, and the test then cancels to end the run, hence IDCANCEL.
            dlg.OnOK();
            emptied = dlg.CodeEdit()->text().isEmpty();
            focused = dlg.focusWidget() == dlg.CodeEdit();
            dlg.OnCancel();
        });
        // The refusal box is answered with OK.
        script.ThenBox(IDOK);
        EXPECT_EQ(m_dlg->DoModal(), IDCANCEL);
        EXPECT_TRUE(emptied);
        EXPECT_TRUE(focused);
        ASSERT_EQ(script.BoxTexts().size(), 1u);
        EXPECT_EQ(script.BoxTexts().front(), QStringLiteral("the password length is incorrect! Please enter a 6-digit password!"));
        EXPECT_EQ(script.Runs().back().code, CMessageBox::kCodePromptClose);
    }
}

TEST_F(PassWordDlgTest, ASeventhCharacterCannotBeTyped)
{
    CPassWordDlg dlg;
    // Seven keystrokes leave only the first six characters.
    QTest::keyClicks(dlg.CodeEdit(), QStringLiteral("Ab3$x9Z"));
    EXPECT_EQ(dlg.CodeEdit()->text(), QStringLiteral("Ab3$x9"));
    EXPECT_EQ(dlg.CodeEdit()->echoMode(), QLineEdit::Password);
    // Password echo mode hides the typed characters on screen.
    EXPECT_EQ(dlg.CodeEdit()->displayText().contains(QStringLiteral("Ab3")), false);
}

TEST_F(PassWordDlgTest, TextsFollowModeAndLanguage)
{
    struct TextCase {
        int chinese;
        int mode;
        const char* caption;
        const char* ok;
        const char* second;
        const char* prompt;
    };
    // Caption and prompt are the same in both modes; only the button texts change.
    const TextCase cases[] = {
        {0, 0, "Prompted", "OK", "Cancel", "Enter password(6-digit):"},
        {0, 1, "Prompted", "Unlock", "reset", "Enter password(6-digit):"},
        {1, 0, "提示", "确定", "取消", "请输入6位数密码:"},
        {1, 1, "提示", "确定", "清除数据", "请输入6位数密码:"},
    };
    for (const TextCase& c : cases) {
        g_bChinese = c.chinese;
        ModalScript script;
        m_dlg = std::make_unique<CPassWordDlg>();
        m_dlg->m_nMode = c.mode;
        script.Then([&](QDialog& dialog) {
            auto& dlg = static_cast<CPassWordDlg&>(dialog);
            EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(dlg.OkButton()->text(), QString::fromUtf8(c.ok));
            EXPECT_EQ(dlg.SecondButton()->text(), QString::fromUtf8(c.second));
            EXPECT_EQ(dlg.PromptLabel()->text(), QString::fromUtf8(c.prompt));
            WriteGalleryPicture(dlg, QStringLiteral("lockdlg-mode%1-%2").arg(c.mode).arg(c.chinese ? "zh" : "en"));
            dlg.OnCancel();
        });
        m_dlg->DoModal();
    }
}

TEST_F(PassWordDlgTest, ControlsSitAtTheirTemplatePlaces)
{
    CPassWordDlg dlg;
    // The dialog and its controls keep fixed pixel geometry.
    EXPECT_EQ(dlg.size(), QSize(243, 126));
    EXPECT_EQ(dlg.CodeEdit()->geometry(), QRect(32, 30, 178, 28));
    EXPECT_EQ(dlg.OkButton()->geometry(), QRect(32, 79, 75, 26));
    EXPECT_EQ(dlg.SecondButton()->geometry(), QRect(131, 79, 76, 26));
}

namespace {
// The mutex guards g_log because Qt may call a message handler from any thread.
std::mutex g_logMutex;
QString g_log;
void CaptureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log += message + QLatin1Char('\n');
}
} // namespace

TEST_F(PassWordDlgTest, TheCodeNeverReachesTheLog)
{
    g_log.clear();
    // The capturing handler is installed only for this test and the previous one restored after.
    const QtMessageHandler previous = qInstallMessageHandler(CaptureLog);
    // Lock on and set from the button, so both modes take the full path with a valid code.
    g_bLockOn = 1;
    g_bLockFromButton = 1;
    for (int mode : {0, 1}) {
        ModalScript script;
        m_dlg = std::make_unique<CPassWordDlg>();
        m_dlg->m_nMode = mode;
        script.Then(
            [](QDialog& dialog) { TypeAndOk(QStringLiteral("Qz7#k2"))(static_cast<CPassWordDlg&>(dialog)); });
        m_dlg->DoModal();
        // The dialog is destroyed while the capture is still installed, so anything logged on
        // destruction is checked too.
        m_dlg.reset();
    }
    qInstallMessageHandler(previous);
    // Only the exact code text is looked for in the log.
    EXPECT_FALSE(g_log.contains(QStringLiteral("Qz7#k2")));
}
