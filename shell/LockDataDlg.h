#pragma once
// The communication log window: what was sent and what came back, as text.
// The view makes it at start-up and leaves it hidden; nothing writes to it
// (the frames it could show carry the masked lock code).
#include <QString>

#include "platform/Dialog.h"

class QPlainTextEdit;
class QPushButton;

class CLockDataDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kSentEditId = 1221;
    static constexpr int kReceivedEditId = 1024;
    static constexpr int kSpareEdit1Id = 1884;
    static constexpr int kSpareEdit2Id = 1885;
    static constexpr int kClearId = 1222;
    static constexpr int kWidthDlu = 476;
    static constexpr int kHeightDlu = 219;

    explicit CLockDataDlg(QWidget* parent = nullptr);

    // Appends the text, with " (" + the counter's seconds text + ")" when
    // asked and a line end when asked, and scrolls to the last line.
    void AddSentText(const QString& text, bool withTime, bool newLine);
    void AddReceivedText(const QString& text, bool withTime, bool newLine);
    // Button 1222: both logs emptied.
    void OnClear();
    // Both logs emptied and the window shown.
    void ClearAndShow();

    QString SentText() const;
    QString ReceivedText() const;

private:
    static void Append(QPlainTextEdit& edit, const QString& text, bool withTime, bool newLine);

    QPlainTextEdit* m_sentEdit;
    QPlainTextEdit* m_receivedEdit;
    QPushButton* m_btnClear;
};

// The view's data-log window, while the view exists.
extern CLockDataDlg* g_pDataLogDlg;
