// Message boxes: the code table (caption, buttons, self-closing), the results
// by type and answer, the language in use, and closing by itself.
#include "controls/MessageBox.h"

#include "model/DataDefine.h"
#include "support/ProgramState.h"
#include "platform/CtrlId.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// Turns a UTF-8 literal into a QString, so the Chinese expected texts compare as text.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// Runs `act` on the box once it is open (DoModal waits inside). A box that
// never opens fails the test; one left open is closed so the test ends.
void WhenBoxOpens(std::function<void(CMessageBox&)> act)
{
    // A zero-delay single shot fires from the event loop that DoModal runs, so by then the box is
    // the active modal widget; the lambda holds its own copy of act because it runs after this
    // function has returned.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<CMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box open";
            return;
        }
        act(*box);
    });
}

} // namespace

namespace {
// One row of the ResultFor table; result 0 stands for an empty optional.
struct ResultCase {
    unsigned type;
    CMessageBox::Answer answer;
    int result;  // 0: the type sets none
};

// Lets gtest name a failing row in words instead of dumping the struct's bytes.
void PrintTo(const ResultCase& c, std::ostream* os)
{
    const char* answer = c.answer == CMessageBox::Answer::Ok       ? "Ok"
                         : c.answer == CMessageBox::Answer::Cancel ? "Cancel"
                                                                   : "TimeOut";
    *os << "Case: type " << c.type << ", " << answer << " -> " << c.result;
}
} // namespace

class MessageBoxResult : public testing::TestWithParam<ResultCase> {};

TEST_P(MessageBoxResult, ResultByTypeAndAnswer)
{
    // ResultFor returns no value when the type has none of its own for that answer; value_or(0)
    // maps that to the table's 0.
    const std::optional<int> result = CMessageBox::ResultFor(GetParam().type, GetParam().answer);
    EXPECT_EQ(result.value_or(0), GetParam().result);
}

using A = CMessageBox::Answer;
// Type 0 gives 1 for every answer, type 1 gives 1 or 2, type 4 gives 6 or 7, and type 6 gives
// nothing for Ok and 2 otherwise; in every row a time-out gives what Cancel gives, and types 2, 3
// and 5 and the icon-bit values 0x30 and 0x24 give nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxResult,
    testing::Values(ResultCase{0, A::Ok, 1}, ResultCase{0, A::Cancel, 1}, ResultCase{0, A::TimeOut, 1},
                    ResultCase{1, A::Ok, 1}, ResultCase{1, A::Cancel, 2}, ResultCase{1, A::TimeOut, 2},
                    ResultCase{4, A::Ok, 6}, ResultCase{4, A::Cancel, 7}, ResultCase{4, A::TimeOut, 7},
                    ResultCase{6, A::Ok, 0}, ResultCase{6, A::Cancel, 2}, ResultCase{6, A::TimeOut, 2},
                    ResultCase{2, A::Ok, 0}, ResultCase{3, A::Cancel, 0}, ResultCase{5, A::TimeOut, 0},
                    ResultCase{0x30, A::Ok, 0}, ResultCase{0x24, A::Cancel, 0}));

namespace {
// code is passed to the box; closeAfterMs is the close timer's expected interval.
struct CodeCase {
    int code;
    unsigned type;
    bool chinese;
    const char* caption;
    int closeAfterMs;  // 0: never
    const char* okText;      // nullptr: hidden
    const char* cancelText;  // nullptr: hidden
};

void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << "Case: code " << c.code << ", type " << c.type << (c.chinese ? ", Chinese" : ", English");
}
} // namespace

class MessageBoxCode : public testing::TestWithParam<CodeCase> {};

TEST_P(MessageBoxCode, CaptionButtonsAndSelfClosing)
{
    const CodeCase& c = GetParam();
    const teststate::SavedProgramState<> saved;
    g_bChinese = c.chinese ? 1 : 0;
    CMessageBox box(QStringLiteral("text"), c.type, QStringLiteral("VELTRO"), c.code);
    box.OnInitDialog();

    EXPECT_EQ(box.windowTitle(), U(c.caption));
    // The timer runs only for a positive code, and its interval is that code in milliseconds, as
    // the rows for 2000, 2001 and 700 show.
    EXPECT_EQ(box.CloseTimer().isActive(), c.closeAfterMs > 0);
    if (c.closeAfterMs > 0) {
        EXPECT_EQ(box.CloseTimer().interval(), c.closeAfterMs);
        EXPECT_TRUE(box.CloseTimer().isSingleShot());
    }
    EXPECT_EQ(box.OkButton()->isHidden(), c.okText == nullptr);
    if (c.okText != nullptr) {
        EXPECT_EQ(box.OkButton()->text(), U(c.okText));
    }
    EXPECT_EQ(box.CancelButton()->isHidden(), c.cancelText == nullptr);
    if (c.cancelText != nullptr) {
        EXPECT_EQ(box.CancelButton()->text(), U(c.cancelText));
    }
}

// 2000 and 2001 give a prompt or a warning caption in the current language; -2 to -5 each pick one
// fixed caption whatever the flag says; all other codes keep the caption passed in. Type 3 and
// 0x30 keep the English OK and Cancel texts even in Chinese.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxCode,
    testing::Values(
        CodeCase{2000, MB_OK, true, "提示", 2000, "确定", nullptr},
        CodeCase{2000, MB_OK, false, "Prompting", 2000, "OK", nullptr},
        CodeCase{2001, MB_YESNO, false, "Warning", 2001, "YES", "NO"},
        CodeCase{2001, MB_YESNO, true, "警告", 2001, "是", "否"},
        CodeCase{700, MB_OK, false, "VELTRO", 700, "OK", nullptr},
        CodeCase{0, MB_OK, false, "VELTRO", 0, "OK", nullptr},
        CodeCase{-2, MB_OK, false, "提示", 0, "OK", nullptr},  // the code, not the language, picks the caption
        CodeCase{-3, MB_YESNO, false, "Prompting", 0, "YES", "NO"},
        CodeCase{-4, MB_YESNO, true, "警告", 0, "是", "否"},
        CodeCase{-5, MB_OK, true, "Warning", 0, "确定", nullptr},
        CodeCase{-1, MB_OK, false, "VELTRO", 0, "OK", nullptr},    // other negative codes: no timer
        CodeCase{-700, MB_OK, false, "VELTRO", 0, "OK", nullptr},
        CodeCase{INT_MIN, MB_OK, false, "VELTRO", 0, "OK", nullptr},
        CodeCase{0, MB_OKCANCEL, true, "VELTRO", 0, "确定", "取消"},
        CodeCase{0, MB_QUIT, false, "VELTRO", 0, nullptr, "Quit"},
        CodeCase{0, MB_QUIT, true, "VELTRO", 0, nullptr, "退出"},
        CodeCase{0, 3, true, "VELTRO", 0, "OK", "Cancel"},              // types nothing uses: as built
        CodeCase{2000, 0x30, true, "提示", 2000, "OK", "Cancel"}));   // icon bits: buttons untouched

// With one button shown it is centred: left equals (box width - button width) / 2, so a 200-wide
// box with an 80-wide button puts it at 60; with two, OK ends before Cancel begins.
TEST(MessageBox, TheOneButtonIsCentred)
{
    CMessageBox ok(QStringLiteral("t"), MB_OK, QString(), 0);
    ok.OnInitDialog();
    const QRect okArea = ok.OkButton()->geometry();
    EXPECT_EQ(okArea.left(), (ok.width() - okArea.width()) / 2);

    CMessageBox quit(QStringLiteral("t"), MB_QUIT, QString(), 0);
    quit.OnInitDialog();
    const QRect quitArea = quit.CancelButton()->geometry();
    EXPECT_EQ(quitArea.left(), (quit.width() - quitArea.width()) / 2);

    CMessageBox two(QStringLiteral("t"), MB_YESNO, QString(), 0);
    two.OnInitDialog();
    EXPECT_LT(two.OkButton()->geometry().right(), two.CancelButton()->geometry().left());
}

// No OnInitDialog here: the ids 1, 2 and 1001 are already in place once the box is constructed.
TEST(MessageBox, ControlsKeepTheirIds)
{
    CMessageBox box(QStringLiteral("t"), MB_OK, QString(), 0);
    EXPECT_EQ(FindCtrl(&box, 1), box.OkButton());
    EXPECT_EQ(FindCtrl(&box, 2), box.CancelButton());
    EXPECT_EQ(FindCtrl(&box, 1001), box.TextStatic());
}

// Freeing the source string before OnInitDialog still shows the whole text, so the box holds its
// own copy; tags and the ampersand stay literal.
TEST(MessageBox, TextIsCopiedAndShownAsPlainText)
{
    auto text = std::make_unique<QString>(QStringLiteral("<b>Preset</b> & name"));
    CMessageBox box(*text, MB_OK, QString(), 0);
    text.reset();
    box.OnInitDialog();
    EXPECT_EQ(box.TextStatic()->text(), QStringLiteral("<b>Preset</b> & name"));
    EXPECT_EQ(box.TextStatic()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(box.TextStatic()->alignment() & Qt::AlignHCenter);
}

// Whatever caption SetMessage receives, the title after OnInitDialog is VELTRO, while the type is
// kept.
TEST(MessageBox, SetMessageAlwaysTakesTheProductNameAsCaption)
{
    CMessageBox box;
    box.SetMessage(QStringLiteral("t"), MB_YESNO, QStringLiteral("ignored"), 0);
    box.OnInitDialog();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("VELTRO"));
    EXPECT_EQ(box.Type(), MB_YESNO);
}

// The flag changes between construction and OnInitDialog, and a second OnInitDialog redoes texts
// and caption from the flag's value at that call.
TEST(MessageBox, LanguageIsTakenWhenTheBoxOpens)
{
    const teststate::SavedProgramState<> saved;
    CMessageBox box(QStringLiteral("t"), MB_YESNO, QString(), 2000);
    g_bChinese = 1;
    box.OnInitDialog();
    EXPECT_EQ(box.OkButton()->text(), U("是"));
    EXPECT_EQ(box.windowTitle(), U("提示"));
    g_bChinese = 0;
    box.OnInitDialog();
    EXPECT_EQ(box.OkButton()->text(), QStringLiteral("YES"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Prompting"));
}

// ---- answering an open box ----------------------------------------------------------

namespace {
// endCode is what DoModal returns; result is what Result() reports afterwards.
struct AnswerCase {
    unsigned type;
    int code;
    const char* how;  // "ok", "cancel", "enter", "escape", "timer"
    int endCode;
    int result;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << "Case: type " << c.type << ", code " << c.code << ", " << c.how;
}
} // namespace

class MessageBoxAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswer, ResultAfterTheAnswer)
{
    const AnswerCase& c = GetParam();
    const std::string how = c.how;
    CMessageBox box(QStringLiteral("Whether ByPass All EQ?"), c.type, QStringLiteral("VELTRO"), c.code);
    // how is copied into the lambda because the lambda runs later, from the timer.
    WhenBoxOpens([how](CMessageBox& open) {
        if (how == "ok")
            open.OkButton()->click();
        else if (how == "cancel")
            open.CancelButton()->click();
        else if (how == "enter")
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &open, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(&open, Qt::Key_Escape);
        else
            open.OnTimer(TIMER_MSGBOX_CLOSE);
        // Ends the modal loop when the answer did not close the box, so DoModal returns and a
        // wrong end code shows the failure.
        if (open.isVisible())
            open.done(QDialog::Rejected);  // keeps a failing case from hanging
    });
    // DoModal blocks in its own loop until the queued action closes the box.
    EXPECT_EQ(box.DoModal(), c.endCode);
    EXPECT_EQ(box.Result(), c.result);
    // The close timer is stopped however the box ended, including by the timer itself.
    EXPECT_FALSE(box.CloseTimer().isActive());
}

// Escape always ends with IDCANCEL, yet an MB_OK box still reports IDOK; the timer ends with IDOK
// while MB_YESNO reports IDNO and MB_OKCANCEL IDCANCEL. MB_QUIT's only button is Cancel, so Enter
// ends it with IDCANCEL.
INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswer,
    testing::Values(AnswerCase{MB_OK, 2000, "ok", IDOK, IDOK}, AnswerCase{MB_OK, 2000, "escape", IDCANCEL, IDOK},
                    AnswerCase{MB_OK, 2000, "timer", IDOK, IDOK}, AnswerCase{MB_OK, 0, "enter", IDOK, IDOK},
                    AnswerCase{MB_YESNO, 2001, "ok", IDOK, IDYES}, AnswerCase{MB_YESNO, 2001, "timer", IDOK, IDNO},
                    AnswerCase{MB_YESNO, -3, "cancel", IDCANCEL, IDNO},
                    AnswerCase{MB_YESNO, -3, "enter", IDOK, IDYES},
                    AnswerCase{MB_YESNO, -3, "escape", IDCANCEL, IDNO},
                    AnswerCase{MB_OKCANCEL, 700, "timer", IDOK, IDCANCEL},
                    AnswerCase{MB_QUIT, 0, "cancel", IDCANCEL, IDCANCEL},
                    AnswerCase{MB_QUIT, 0, "escape", IDCANCEL, IDCANCEL},
                    AnswerCase{MB_QUIT, 0, "enter", IDCANCEL, IDCANCEL},  // the one button answers Enter
                    AnswerCase{3, 0, "ok", IDOK, IDOK},                  // no result of its own: the end code
                    AnswerCase{3, 0, "escape", IDCANCEL, IDCANCEL},
                    AnswerCase{0x30, 0, "cancel", IDCANCEL, IDCANCEL}));

// The guard is a 10-second single shot that closes any modal dialog still open and sets stuck, so
// a box that never closes itself fails the test instead of hanging it.
TEST(MessageBox, ClosesByItselfAfterTheGivenMilliseconds)
{
    // The code is the time itself here, so a real (short) timer runs.
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&stuck] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            stuck = true;
            box->done(QDialog::Rejected);
        }
    });
    guard.start(10000);
    // The last argument is the code, giving timers of 30 and 40 ms; the MB_OK box ends with IDOK
    // and the MB_YESNO box with IDNO, the result a time-out gives.
    EXPECT_EQ(TimedMessageBox(nullptr, QStringLiteral("Saved"), QString(), MB_OK, 0, 30), IDOK);
    EXPECT_EQ(TimedMessageBox(nullptr, QStringLiteral("Save?"), QString(), MB_YESNO, 0, 40), IDNO);
    EXPECT_FALSE(stuck);
}

// With code -3 no timer starts and the box stays open until a button is clicked.
TEST(MessageBox, NegativeCodeNeverClosesTheBox)
{
    CMessageBox box(QStringLiteral("t"), MB_YESNO, QString(), -3);
    WhenBoxOpens([](CMessageBox& open) {
        EXPECT_FALSE(open.CloseTimer().isActive());
        EXPECT_TRUE(open.isVisible());
        open.OkButton()->click();
    });
    box.DoModal();
    EXPECT_EQ(box.Result(), IDYES);
}
