/*
 * Builds a fixed-size dialog, laid out in dialog units, with a version label and a default OK
 * button whose click calls OnOK. OnInitDialog then sets the caption and the version text.
 */
#include "shell/AboutDlg.h"

#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "shell/ShellText.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Template 100 (system font): 235 x 56 dialog units.
constexpr QSize kSizeDlu(235, 56);
constexpr QRect kVersionDlu(40, 10, 119, 8);
constexpr QRect kOkDlu(178, 7, 50, 14);
constexpr BilingualText kCaption{"About", "关于"};
constexpr std::string_view kVersionText = "TD-318 Version 1.0";

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(parent), m_version(new QLabel(this))
{
    // This title lasts only until OnInitDialog replaces it with the caption in the language in
    // use.
    setWindowTitle(QStringLiteral("About VXT281"));
    setFixedSize(DluSize(dlu::kDefault, kSizeDlu.width(), kSizeDlu.height()));
    SetCtrlId(m_version, kVersionId);
    m_version->setGeometry(DluRect(dlu::kDefault, kVersionDlu.x(), kVersionDlu.y(), kVersionDlu.width(),
                                   kVersionDlu.height()));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetCtrlId(ok, IDOK);
    ok->setGeometry(DluRect(dlu::kDefault, kOkDlu.x(), kOkDlu.y(), kOkDlu.width(), kOkDlu.height()));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
}

void CAboutDlg::OnInitDialog()
{
    setWindowTitle(CurrentText(kCaption));
    m_version->setText(ToQString(kVersionText));
}
