#include "shell/DisplayDlg.h"

#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Template 104 (system font): 191 x 50 dialog units.
constexpr int kWidthDlu = 191;
constexpr int kHeightDlu = 50;
constexpr QRect kTextDlu(7, 8, 177, 14);
constexpr QRect kProgressDlu(7, 28, 177, 12);

QRect Pixels(const QRect& dlu)
{
    return DluRect(dlu::kDefault, dlu.x(), dlu.y(), dlu.width(), dlu.height());
}

} // namespace

CDisplayDlg::CDisplayDlg(QWidget* parent)
    : CDialog(parent), m_progress(new CGradientProgressCtrl(this)), m_text(new CFontStatic(this))
{
    setWindowTitle(QStringLiteral("Data transmission"));
    setFixedSize(DluSize(dlu::kDefault, kWidthDlu, kHeightDlu));
    SetCtrlId(m_text, kTextId);
    SetCtrlId(m_progress, kProgressId);
    m_text->setGeometry(Pixels(kTextDlu));
    m_progress->setGeometry(Pixels(kProgressDlu));
}

void CDisplayDlg::CentreOnScreen()
{
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect area(QPoint(0, 0), size());
    area.moveCenter(screen->availableGeometry().center());
    move(area.topLeft());
}

void CDisplayDlg::HideProgress()
{
    hide();
}
