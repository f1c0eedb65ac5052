/*
 * Drives the transfer progress window from a 200 ms timer that polls g_bTransferBusy. ShowProgress
 * picks the text and caption for either a transfer or a factory reset, disables the starting
 * window and starts the timer. Each tick blinks the text while the flag is set. Once the flag
 * drops, a plain transfer hides at once, while a factory reset first fills the bar and counts a
 * few more ticks. SetFactoryResetMode must run before ShowProgress to get the reset texts, and
 * HideProgress clears it again.
 */
#include "shell/DisplayDlg.h"

#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "presets/ProgramDlg.h"
#include "shell/ShellText.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimerEvent>

namespace {

// Template 104 (system font): 191 x 50 dialog units.
constexpr int kWidthDlu = 191;
constexpr int kHeightDlu = 50;
constexpr QRect kTextDlu(7, 8, 177, 14);
constexpr QRect kProgressDlu(7, 28, 177, 12);

constexpr QColor kBackground(229, 229, 229);
constexpr QColor kTextBackground(230, 230, 230);
// The text alternates between these two colours on each busy tick; kBlinkOn is also its starting
// colour.
constexpr QColor kBlinkOn(0, 0, 128);
constexpr QColor kBlinkOff(255, 0, 0);
constexpr int kTextHeight = 18;
// Not bold, centred.
constexpr unsigned kTextStyle = CFontStatic::kStyleCenter | CFontStatic::kStyleNormalWeight;

constexpr BilingualText kTransferText{"Data transmission", "数据转换中,请勿中断"};
constexpr BilingualText kTransferCaption{"Data transmission", "数据传输"};
constexpr BilingualText kTransferEnd{"End of data transmission", "数据传输结束"};
constexpr BilingualText kFactoryText{"Load factory defaults", "正在恢复出厂设置"};
constexpr BilingualText kFactoryCaption{"Advanced", "高级"};
constexpr BilingualText kFactoryEnd{"Load factory default success", "恢复出厂设置成功"};

// Converts a template rectangle from dialog units to pixels using the default font's units.
QRect Pixels(const QRect& dlu)
{
    return DluRect(dlu::kDefault, dlu.x(), dlu.y(), dlu.width(), dlu.height());
}

} // namespace

CDisplayDlg::CDisplayDlg(QWidget* parent)
    : CDialog(parent), m_progress(new CGradientProgressCtrl(this)), m_text(new CFontStatic(this))
{
    // A tool window of its own, never a child the view's disabling reaches.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(ToQString(kTransferCaption.english));
    setFixedSize(DluSize(dlu::kDefault, kWidthDlu, kHeightDlu));
    SetCtrlId(m_text, kTextId);
    SetCtrlId(m_progress, kProgressId);
    m_text->setGeometry(Pixels(kTextDlu));
    m_progress->setGeometry(Pixels(kProgressDlu));
    // Runs the set-up at construction, so the colours, text style and cleared flags are in place
    // before the first show.
    OnInitDialog();
}

void CDisplayDlg::OnInitDialog()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    m_text->SetTextStyle(QString(), kTextHeight, kBlinkOn, kTextStyle);
    m_text->SetBkColor(kTextBackground);
    m_textCn = ToQString(kTransferText.chinese);
    m_textEn = ToQString(kTransferText.english);
    m_bFromPresetWindow = 0;
    m_bFactoryMode = 0;
}

void CDisplayDlg::CentreOnScreen()
{
    // Falls back to the primary screen when the window has none yet. With no screen at all, the
    // window stays where it is.
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect area(QPoint(0, 0), size());
    area.moveCenter(screen->availableGeometry().center());
    move(area.topLeft());
}

void CDisplayDlg::ShowProgress(bool fromPopup)
{
    m_bFromPresetWindow = fromPopup ? 1 : 0;
    // Always shows at the fixed point kShowAt, replacing any position CentreOnScreen set.
    move(kShowAt);
    const bool chinese = g_bChinese.load() != 0;
    if (m_bFactoryMode != 0) {
        m_text->SetText(LanguageText(kFactoryText, chinese));
        setWindowTitle(LanguageText(kFactoryCaption, chinese));
    } else {
        m_text->SetText(chinese ? m_textCn : m_textEn);
        setWindowTitle(LanguageText(kTransferCaption, chinese));
    }
    // The starter is the parent, unless the transfer came from the preset manager and that window
    // exists.
    QWidget* starter = parentWidget();
    if (fromPopup && g_pPresetDlg != nullptr)
        starter = g_pPresetDlg;
    // If an earlier show disabled a different window, that window is enabled again here, so a
    // repeated ShowProgress never leaves it disabled.
    if (m_disabled != nullptr && m_disabled != starter)
        m_disabled->setEnabled(true);
    m_disabled = starter;
    if (starter != nullptr)
        starter->setEnabled(false);
    // Disabling the parent disables its windows too: this one stays usable.
    setEnabled(true);
    show();
    // Starting an already running QBasicTimer restarts its 200 ms interval.
    m_timer.start(kTimerMs, this);
}

void CDisplayDlg::HideProgress()
{
    // The timer stops first, so no further tick runs OnTimer after the window hides.
    m_timer.stop();
    if (m_disabled != nullptr)
        m_disabled->setEnabled(true);
    m_disabled = nullptr;
    m_bFromPresetWindow = 0;
    // Clearing factory mode means each reset needs its own SetFactoryResetMode before its
    // ShowProgress.
    m_bFactoryMode = 0;
    hide();
}

void CDisplayDlg::SetFactoryResetMode()
{
    m_bFactoryMode = 1;
    // The end count restarts, so a previous reset's count does not carry over.
    m_nEndCount = 0;
    m_progress->SetRange(0, kFactoryRange);
    m_progress->SetPos(0);
}

void CDisplayDlg::SetTextColour(bool blinkOn)
{
    m_text->SetTextColor(blinkOn ? kBlinkOn : kBlinkOff);
}

void CDisplayDlg::OnTimer(int id)
{
    if (id != kTimerId)
        return;
    const int upper = m_progress->GetRangeUpper();
    if (g_bTransferBusy.load() != 0) {
        m_bBlink = m_bBlink != 0 ? 0 : 1;
        SetTextColour(m_bBlink != 0);
        // The bar creeps one step per busy tick but stops at upper - 2 (108 of 110), so it never
        // looks complete before the device is back. A plain transfer's bar is not moved here.
        if (m_bFactoryMode != 0 && m_progress->GetPos() < upper - 2)
            m_progress->SetPos(m_progress->GetPos() + 1);
        return;
    }
    const bool chinese = g_bChinese.load() != 0;
    // A plain transfer hides on its first idle tick; the end text is set just before the window
    // hides.
    if (m_bFactoryMode == 0) {
        m_text->SetText(LanguageText(kTransferEnd, chinese));
        HideProgress();
        return;
    }
    // The first idle tick of a reset only fills the bar and sets the count to upper, so the
    // success text waits for the ticks after it.
    if (m_nEndCount < upper) {
        // The device is back: the bar fills, then the count runs past it.
        m_progress->SetPos(upper);
        m_nEndCount = upper;
        return;
    }
    // Example: after the fill, the count is 110. Each tick adds one, and the window hides when the
    // count reaches 121, which is 11 ticks (about 2.2 s) after the fill.
    if (++m_nEndCount > upper + kFactoryEndTicks) {
        m_text->SetText(LanguageText(kFactoryEnd, chinese));
        HideProgress();
    }
}

void CDisplayDlg::timerEvent(QTimerEvent* event)
{
    // Only this window's own timer is handled; any other timer goes to the base class.
    if (event->timerId() == m_timer.timerId())
        OnTimer(kTimerId);
    else
        CDialog::timerEvent(event);
}

void CDisplayDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc only bring the focus here; no key closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        setFocus();
    // Every key is accepted, so no key press passes on to the parent.
    event->accept();
}
