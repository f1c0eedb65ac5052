/*
 * Builds a two-pane text log, with sent text on the left and received text on the right, and
 * appends to either pane. The constructor creates the controls, tags them with their ids, places
 * them by id from kPlaces and adds the two captions. AddSentText and AddReceivedText share Append,
 * which can stamp a line with a time taken from the steady clock. g_pDataLogDlg is defined here
 * and starts null.
 */
#include "shell/LockDataDlg.h"

#include "controls/ProgramFonts.h"
#include "model/Texts.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "shell/ShellText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include <array>
#include <chrono>

CLockDataDlg* g_pDataLogDlg = nullptr;

namespace {

// Template 109 (system font): the two logs side by side, the two spare
// edits under them and Clear at the bottom right.
struct Place {
    int id;
    QRect dlu;
};
constexpr std::array kPlaces = {
    Place{CLockDataDlg::kSentEditId, QRect(7, 18, 228, 150)},
    Place{CLockDataDlg::kReceivedEditId, QRect(241, 18, 228, 150)},
    Place{CLockDataDlg::kSpareEdit1Id, QRect(7, 174, 228, 14)},
    Place{CLockDataDlg::kSpareEdit2Id, QRect(241, 174, 228, 14)},
    Place{CLockDataDlg::kClearId, QRect(419, 197, 50, 14)},
};
// A plain caption above each log; these labels get no control id.
struct Caption {
    QRect dlu;
    std::string_view text;
};
constexpr std::array kCaptions = {
    Caption{QRect(7, 7, 80, 9), "写数据"},
    Caption{QRect(241, 7, 80, 9), "读数据"},
};

QRect Pixels(const QRect& dlu)
{
    return DluRect(dlu::kDefault, dlu.x(), dlu.y(), dlu.width(), dlu.height());
}

// A fresh reading of the high-resolution counter, in its own ticks.
std::int64_t CounterNow()
{
    // The count is in steady_clock ticks since an unspecified epoch, so only differences between
    // readings are meaningful.
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// Ticks per second, taken from the clock's period. For example, a nanosecond period (1/1000000000)
// gives 1000000000.
constexpr std::int64_t kCounterFrequency =
    std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;

} // namespace

CLockDataDlg::CLockDataDlg(QWidget* parent)
    : CDialog(parent),
      m_sentEdit(new QPlainTextEdit(this)),
      m_receivedEdit(new QPlainTextEdit(this)),
      m_btnClear(new QPushButton(QStringLiteral("Clear"), this))
{
    setWindowTitle(QStringLiteral("Lock"));
    setFixedSize(DluSize(dlu::kDefault, kWidthDlu, kHeightDlu));
    ApplyDialogBrush(*this);
    SetCtrlId(m_sentEdit, kSentEditId);
    SetCtrlId(m_receivedEdit, kReceivedEditId);
    // The spare edits belong to the dialog but are held in no member; they are reached only
    // through their ids.
    SetCtrlId(new QLineEdit(this), kSpareEdit1Id);
    SetCtrlId(new QLineEdit(this), kSpareEdit2Id);
    SetCtrlId(m_btnClear, kClearId);
    // Placement must follow the SetCtrlId calls, because each rectangle is applied by looking the
    // control up by its id.
    for (const Place& place : kPlaces)
        FindCtrl(this, place.id)->setGeometry(Pixels(place.dlu));
    for (const Caption& caption : kCaptions)
        (new QLabel(ToQString(caption.text), this))->setGeometry(Pixels(caption.dlu));
    for (QPlainTextEdit* edit : {m_sentEdit, m_receivedEdit}) {
        // With no wrapping and a permanent scrollbar, each logged line stays on one row.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    connect(m_btnClear, &QPushButton::clicked, this, [this] { OnClear(); });
}

void CLockDataDlg::Append(QPlainTextEdit& edit, const QString& text, bool withTime, bool newLine)
{
    QString line = text;
    if (withTime)
        line += QStringLiteral(" (") + ToQString(ElapsedSecondsText(CounterNow(), kCounterFrequency))
            + QStringLiteral(")");
    if (newLine)
        line += QLatin1Char('\n'); // a line end of the log
    // A separate cursor moved to the end inserts after the last character, wherever the user's
    // caret or selection is.
    QTextCursor end = edit.textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(line);
    // Handing the cursor back also moves the caret to the end of the log.
    edit.setTextCursor(end);
    // Scrolls to the bottom so the newest text is visible.
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
}

void CLockDataDlg::AddSentText(const QString& text, bool withTime, bool newLine)
{
    Append(*m_sentEdit, text, withTime, newLine);
}

void CLockDataDlg::AddReceivedText(const QString& text, bool withTime, bool newLine)
{
    Append(*m_receivedEdit, text, withTime, newLine);
}

void CLockDataDlg::OnClear()
{
    m_sentEdit->clear();
    m_receivedEdit->clear();
}

void CLockDataDlg::ClearAndShow()
{
    OnClear();
    // Cleared before showing, so the window always opens empty.
    show();
}

QString CLockDataDlg::SentText() const
{
    return m_sentEdit->toPlainText();
}

QString CLockDataDlg::ReceivedText() const
{
    return m_receivedEdit->toPlainText();
}
