/*
 * Builds and runs the program's message box. BuildControls makes the two buttons, the label and
 * the single-shot close timer once. Before each showing, DoModal runs OnInitDialog, which sets the
 * font, caption, timer and button labels from the stored text, type and code. The box then ends
 * through Finish (from OnOK, OnCancel or the timer) or through the buttons' accept and reject.
 * ResultFor turns type and answer into the stored result, and TimedMessageBox hands its box to an
 * installed route when there is one.
 */
#include "controls/MessageBox.h"

#include "controls/ProgramFonts.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "platform/CtrlId.h"
#include "platform/ModalSeam.h"
#include "res/Artwork.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

namespace {

// The box's layout in pixels (183 x 78 dialog units of the 96-dpi dialog font).
constexpr QSize kClientSize{275, 127};
// The text spans the width between 12-pixel margins (12 + 251 + 12 = 275); both buttons share top
// 90 and size 75 x 23.
constexpr QRect kTextRect{12, 10, 251, 68};
constexpr QRect kOkRect{45, 90, 75, 23};
constexpr QRect kCancelRect{155, 90, 75, 23};
constexpr int kFontPixels = 12;

constexpr BilingualText kOkText{"OK", "确定"};
constexpr BilingualText kCancelText{"Cancel", "取消"};
constexpr BilingualText kYesText{"YES", "是"};
constexpr BilingualText kNoText{"NO", "否"};
constexpr BilingualText kQuitText{"Quit", "退出"};

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Pick(const BilingualText& text, bool chinese)
{
    return FromUtf8(text.Get(chinese));
}

QString ProductName()
{
    return FromUtf8(g_productName);
}

// The one visible button moves to the middle of the box; its top and size stay.
void CentreButton(QWidget& box, QPushButton& button)
{
    // In the 275-pixel box, a 75-pixel button gets left (275 - 75) / 2 = 100.
    QRect area = button.geometry();
    area.moveLeft((box.width() - area.width()) / 2);
    button.setGeometry(area);
}

} // namespace

// Icon types get no result of their own. MB_OK always gives IDOK. MB_OKCANCEL and MB_YESNO give
// IDOK or IDYES only for Ok, so Cancel and TimeOut give IDCANCEL or IDNO. MB_QUIT gives nullopt
// for Ok and IDCANCEL otherwise, so its time-out counts as Quit.
std::optional<int> CMessageBox::ResultFor(unsigned type, Answer answer)
{
    if ((type & MB_ICONMASK) != 0)
        return std::nullopt;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_OKCANCEL:
        return answer == Answer::Ok ? IDOK : IDCANCEL;
    case MB_YESNO:
        return answer == Answer::Ok ? IDYES : IDNO;
    case MB_QUIT:
        if (answer == Answer::Ok)
            return std::nullopt;
        return IDCANCEL;
    default:
        return std::nullopt;
    }
}

CMessageBox::CMessageBox(const QString& text, unsigned type, const QString& title, int code, QWidget* parent)
    : CDialog(parent), m_strText(text), m_nType(type), m_nCode(code), m_strTitle(title)
{
    BuildControls();
}

CMessageBox::CMessageBox(QWidget* parent) : CDialog(parent)
{
    BuildControls();
}

void CMessageBox::BuildControls()
{
    setWindowTitle(QStringLiteral("AfxMessageBox"));
    setFixedSize(kClientSize);
    ApplyDialogBrush(*this);

    // OK first: it leads the tab order.
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_text = new QLabel(this);
    SetCtrlId(m_btnCancel, kCancelId);
    SetCtrlId(m_btnOk, kOkId);
    SetCtrlId(m_text, kTextId);
    m_btnCancel->setGeometry(kCancelRect);
    m_btnOk->setGeometry(kOkRect);
    m_text->setGeometry(kTextRect);
    // The text is whatever the caller passes (device names included): never markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, &CMessageBox::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &CMessageBox::reject);

    m_closeTimer.setSingleShot(true);
    // The timeout enters OnTimer with the box's close id, so the time-out answer is chosen there.
    connect(&m_closeTimer, &QTimer::timeout, this, [this] { OnTimer(TIMER_MSGBOX_CLOSE); });
}

void CMessageBox::SetMessage(const QString& text, unsigned type, const QString& /*title*/, int code)
{
    m_strText = text;
    m_nType = type;
    m_nCode = code;
    m_strTitle = ProductName();
}

void CMessageBox::OnInitDialog()
{
    // The language is read at each showing, so a box reopened after a language switch follows the
    // new language.
    const bool chinese = g_bChinese.load() != 0;
    const QFont font = chinese ? art::ChineseFont(kFontPixels) : art::LatinFont(kFontPixels);
    setFont(font);

    m_text->setAlignment(Qt::AlignCenter);
    m_text->setText(m_strText);
    setWindowTitle(m_strTitle);

    // Both are reset so a reused box does not report the previous run's answer and only this run's
    // interval counts.
    m_bResultSet = false;
    m_closeTimer.stop();
    if (m_nCode == kCodePromptClose)
        setWindowTitle(Pick(g_msgPrompt, chinese));
    else if (m_nCode == kCodeWarningClose)
        setWindowTitle(Pick(g_msgWarning, chinese));
    // A code of 0 or below never closes the box.
    if (m_nCode > 0) {
        // The code doubles as the interval: 2000 closes the box after 2000 ms, 2001 after 2001 ms.
        m_closeTimer.setInterval(m_nCode);
        m_closeTimer.start();
    }
    // Only negative codes reach a case here, and each fixes the caption's language whatever
    // language is in use; for example, -3 gives the English prompt caption and starts no timer.
    switch (m_nCode) {
    case kCodePromptChinese: setWindowTitle(Pick(g_msgPrompt, true)); break;
    case kCodePromptEnglish: setWindowTitle(Pick(g_msgPrompt, false)); break;
    case kCodeWarningChinese: setWindowTitle(Pick(g_msgWarning, true)); break;
    case kCodeWarningEnglish: setWindowTitle(Pick(g_msgWarning, false)); break;
    default: break;
    }

    // Types with an icon bit keep the template's two buttons as they are.
    if ((m_nType & MB_ICONMASK) != 0) {
        m_btnOk->setFocus();
        return;
    }
    // Geometry, visibility and default are restored first, because an earlier showing may have
    // hidden or centred a button.
    m_btnOk->setGeometry(kOkRect);
    m_btnCancel->setGeometry(kCancelRect);
    m_btnOk->setVisible(true);
    m_btnCancel->setVisible(true);
    m_btnOk->setDefault(true);
    m_btnCancel->setDefault(false);
    switch (m_nType & MB_TYPEMASK) {
    case MB_OK:
        m_btnOk->setText(Pick(kOkText, chinese));
        m_btnCancel->setVisible(false);
        CentreButton(*this, *m_btnOk);
        break;
    case MB_OKCANCEL:
        m_btnOk->setText(Pick(kOkText, chinese));
        m_btnCancel->setText(Pick(kCancelText, chinese));
        break;
    case MB_YESNO:
        m_btnOk->setText(Pick(kYesText, chinese));
        m_btnCancel->setText(Pick(kNoText, chinese));
        break;
    case MB_QUIT:
        m_btnOk->setVisible(false);
        m_btnCancel->setText(Pick(kQuitText, chinese));
        // The one button the box shows answers Enter as well.
        m_btnOk->setDefault(false);
        m_btnCancel->setDefault(true);
        CentreButton(*this, *m_btnCancel);
        break;
    default:
        break;
    }
    // The default button starts with the focus, so Enter answers with it.
    (m_btnCancel->isDefault() ? m_btnCancel : m_btnOk)->setFocus();
}

// The timer is stopped after the modal run so a pending time-out cannot call Finish on a closed
// box. When Finish did not run, the result is the end code.
int CMessageBox::DoModal()
{
    OnInitDialog();
    const int end = RunModal(*this) == QDialog::Accepted ? IDOK : IDCANCEL;
    m_closeTimer.stop();
    if (!m_bResultSet)
        m_nResult = end;
    return end;
}

// Stopping the timer first keeps a click and a time-out from both finishing. The mark makes
// DoModal keep this result. The box then ends through QDialog's own accept or reject, not any
// override.
void CMessageBox::Finish(int result, int endCode)
{
    m_closeTimer.stop();
    m_nResult = result;
    m_bResultSet = true;
    if (endCode == IDOK)
        QDialog::accept();
    else
        QDialog::reject();
}

void CMessageBox::OnOK()
{
    // Where the type gives no result (icon types, or MB_QUIT's Ok), the result is IDOK.
    Finish(ResultFor(m_nType, Answer::Ok).value_or(IDOK), IDOK);
}

void CMessageBox::OnCancel()
{
    Finish(ResultFor(m_nType, Answer::Cancel).value_or(IDCANCEL), IDCANCEL);
}

// For example, an MB_YESNO box that times out reports IDNO as its result but ends with IDOK.
void CMessageBox::OnTimer(int id)
{
    if (id != TIMER_MSGBOX_CLOSE)
        return;
    // Timed out: the box ends as if confirmed, with the type's time-out answer.
    Finish(ResultFor(m_nType, Answer::TimeOut).value_or(IDOK), IDOK);
}

namespace {
// Function-local static, made on first use, so a route can be installed before any box is shown.
MessageBoxRoute& Route()
{
    static MessageBoxRoute route;
    return route;
}
} // namespace

MessageBoxRoute SetMessageBoxRoute(MessageBoxRoute route)
{
    return std::exchange(Route(), std::move(route));
}

// An installed route gets the owner, the text, the type and the millisecond count as its code, and
// its return is the result. Otherwise a box captioned with the product name runs here, and its
// Result() is returned rather than DoModal's end code.
int TimedMessageBox(QWidget* owner, const QString& text, const QString& /*caption*/, unsigned type,
                    unsigned /*languageId*/, int milliseconds)
{
    if (Route())
        return Route()(owner, text, type, milliseconds);
    CMessageBox box(text, type, ProductName(), milliseconds, owner);
    box.DoModal();
    return box.Result();
}
