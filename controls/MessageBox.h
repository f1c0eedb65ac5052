#pragma once
// The program's message box. Its caption and buttons follow the language in
// use when it opens, its buttons follow the message-box type, and one
// integer code chooses either a time after which it closes by itself or one
// of four fixed captions:
//
//   code      caption                          closes by itself
//   0         the caller's                     no
//   > 0       the caller's                     after that many ms
//   2000      "Prompting" / "提示"               after 2000 ms
//   2001      "Warning" / "警告"                 after 2001 ms
//   -2 / -3   "提示" / "Prompting"               no
//   -4 / -5   "警告" / "Warning"                 no
//
// Any other negative code keeps the caller's caption and never closes the box.
#include "platform/Dialog.h"
#include "platform/Messages.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// Message-box types (the window system's numbers); the help box's type has
// one "Quit" button.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_QUIT = 0x6;
inline constexpr unsigned MB_TYPEMASK = 0x0F;
inline constexpr unsigned MB_ICONMASK = 0xF0;

inline constexpr int TIMER_MSGBOX_CLOSE = 300;

class CMessageBox : public CDialog {
    Q_OBJECT
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kTextId = 1001;

    static constexpr int kCodePromptChinese = -2;
    static constexpr int kCodePromptEnglish = -3;
    static constexpr int kCodeWarningChinese = -4;
    static constexpr int kCodeWarningEnglish = -5;
    static constexpr int kCodePromptClose = 2000;
    static constexpr int kCodeWarningClose = 2001;

    // How the box was answered.
    enum class Answer { Ok, Cancel, TimeOut };
    // The result a type gives for an answer; nullopt where the type sets
    // none (the box then reports its end code).
    static std::optional<int> ResultFor(unsigned type, Answer answer);

    CMessageBox(const QString& text, unsigned type, const QString& title, int code, QWidget* parent = nullptr);
    // For callers that fill the box with SetMessage.
    explicit CMessageBox(QWidget* parent = nullptr);

    // Text, type and code; the caption is always the product name.
    void SetMessage(const QString& text, unsigned type, const QString& title, int code);

    // Shows the box (through the modal seam) and waits for it to close;
    // returns the end code (IDOK or IDCANCEL). The answer is Result().
    int DoModal();
    int Result() const { return m_nResult; }

    // Sets caption, text, buttons and the close timer for the language in use
    // now (DoModal runs it first).
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(int id);

    QString Text() const { return m_strText; }
    unsigned Type() const { return m_nType; }
    int Code() const { return m_nCode; }
    const QTimer& CloseTimer() const { return m_closeTimer; }
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* CancelButton() const { return m_btnCancel; }
    QLabel* TextStatic() const { return m_text; }

private:
    void BuildControls();
    void Finish(int result, int endCode);

    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnOk = nullptr;
    QLabel* m_text = nullptr;
    QString m_strText;
    unsigned m_nType = MB_OK;
    int m_nCode = 0;
    QString m_strTitle;
    int m_nResult = IDCANCEL;
    bool m_bResultSet = false;
    QTimer m_closeTimer;
};

// Every box of the program takes one road: the application object installs
// its DoMessageBox here at start-up. Without a route the box is shown as
// DoMessageBox would. Returns the previous route.
using MessageBoxRoute = std::function<int(QWidget* owner, const QString& text, unsigned type, int code)>;
MessageBoxRoute SetMessageBoxRoute(MessageBoxRoute route);

// Shows `text` in a CMessageBox of `type` with the code `milliseconds` and
// returns the box's result. The caption comes from the code (the product name
// otherwise); `caption` and `languageId` are not used. The box is centred
// over `owner`.
int TimedMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type,
                    unsigned languageId, int milliseconds);
