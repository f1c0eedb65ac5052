/*
 * Builds the exit question from three buttons and a text, each placed at a fixed spot in dialog
 * units, and turns each button into an answer stored in m_nResult before the dialog ends. The
 * constructor creates, numbers and places the controls. OnInitDialog fills in the texts in the
 * current language and resets the answer.
 */
#include "shell/SaveData_Dlg.h"

#include "model/DataDefine.h"
#include "model/Texts.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "shell/ShellText.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace {

// Template 719 (system font): 183 x 78 dialog units.
constexpr int kWidthDlu = 183;
constexpr int kHeightDlu = 78;

struct Place {
    int id;
    QRect dlu;
};
// Rectangles in dialog units of the default font; DluRect turns each into pixels when it is
// applied.
constexpr std::array kPlaces = {
    Place{CSaveData_Dlg::kTextId, QRect(8, 16, 167, 24)},
    Place{CSaveData_Dlg::kYesId, QRect(9, 56, 50, 14)},
    Place{CSaveData_Dlg::kNoId, QRect(67, 56, 50, 14)},
    Place{CSaveData_Dlg::kCancelId, QRect(125, 56, 50, 14)},
};

constexpr BilingualText kYes{"YES", "是"};
constexpr BilingualText kCancel{"Cancel", "取消"};
constexpr BilingualText kNo{"NO", "否"};
constexpr BilingualText kQuestion{"Whether to save the current Presets file?", "是否保存当前场景文件?"};

} // namespace

CSaveData_Dlg::CSaveData_Dlg(QWidget* parent)
    : CDialog(parent),
      m_btnYes(new QPushButton(this)),
      m_btnCancel(new QPushButton(this)),
      m_btnNo(new QPushButton(this)),
      m_text(new QLabel(this))
{
    // This caption is only a placeholder: OnInitDialog replaces it with the prompt caption in the
    // current language.
    setWindowTitle(QStringLiteral("QZ-VRN280-Exiting Application"));
    setFixedSize(DluSize(dlu::kDefault, kWidthDlu, kHeightDlu));
    SetCtrlId(m_btnYes, kYesId);
    SetCtrlId(m_btnCancel, kCancelId);
    SetCtrlId(m_btnNo, kNoId);
    SetCtrlId(m_text, kTextId);
    // Each control is found again by its id, so the SetCtrlId calls above must run before this
    // loop.
    for (const Place& place : kPlaces)
        FindCtrl(this, place.id)->setGeometry(DluRect(dlu::kDefault, place.dlu.x(), place.dlu.y(),
                                                      place.dlu.width(), place.dlu.height()));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    // As the default button, YES is what Enter answers.
    m_btnYes->setDefault(true);
    connect(m_btnYes, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_btnNo, &QPushButton::clicked, this, [this] { OnNo(); });
}

void CSaveData_Dlg::OnInitDialog()
{
    m_btnYes->setText(CurrentText(kYes));
    m_btnCancel->setText(CurrentText(kCancel));
    m_btnNo->setText(CurrentText(kNo));
    m_text->setText(CurrentText(kQuestion));
    setWindowTitle(CurrentText(g_msgPrompt));
    // Reset to the member's starting value, so a dialog shown again does not keep the answer from
    // its last run.
    m_nResult = 1;
    m_btnYes->setFocus();
}

void CSaveData_Dlg::OnOK()
{
    // The dialog itself ends with IDOK while m_nResult holds IDYES, so callers must read m_nResult
    // and not the dialog's return code.
    m_nResult = IDYES;
    EndDialog(IDOK);
}

void CSaveData_Dlg::OnNo()
{
    m_nResult = IDNO;
    EndDialog(IDNO);
}

void CSaveData_Dlg::OnCancel()
{
    m_nResult = IDCANCEL;
    EndDialog(IDCANCEL);
}
