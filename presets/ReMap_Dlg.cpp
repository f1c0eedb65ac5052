/*
 * Lays out the output-map reset question from dialog-unit template items and maps its three
 * buttons onto m_nResult. Emptied and Default both end with IDOK and Cancel ends with IDCANCEL, so
 * only m_nResult tells the two accepting answers apart. OnInitDialog sets the texts in the
 * language in use and presets the answer to kEmptied each time the dialog opens.
 */
#include "presets/ReMap_Dlg.h"

#include "presets/PresetDialogLook.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidthDlu = 183;
constexpr int kHeightDlu = 78;
constexpr TemplateItem kOkItem{CReMap_Dlg::kOkId, 9, 56, 50, 14};
constexpr TemplateItem kDefaultItem{CReMap_Dlg::kDefaultId, 67, 56, 50, 14};
constexpr TemplateItem kCancelItem{CReMap_Dlg::kCancelId, 125, 56, 50, 14};
constexpr TemplateItem kQuestionItem{CReMap_Dlg::kQuestionId, 1, 30, 180, 16};

constexpr BilingualText kQuestionText{"The output map emptied or restore default", "输出配置清空或恢复默认"};
constexpr BilingualText kOkText{"Emptied", "清空"};
constexpr BilingualText kDefaultText{"Default", "默认"};
constexpr BilingualText kCancelText{"Cancel", "取消"};

} // namespace

CReMap_Dlg::CReMap_Dlg(QWidget* parent) : CDialog(parent)
{
    SetUpTemplateWindow(*this, kWidthDlu, kHeightDlu);

    m_question = new QLabel(this);
    m_question->setTextFormat(Qt::PlainText);
    m_question->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlaceControl(m_question, dlu::kArial9, kQuestionItem);
    m_btnOk = new QPushButton(this);
    PlaceControl(m_btnOk, dlu::kArial9, kOkItem);
    // Enter presses Emptied. The other two buttons have auto-default turned off so that taking
    // focus does not make them the Enter button.
    m_btnOk->setDefault(true);
    m_btnDefault = new QPushButton(this);
    PlaceControl(m_btnDefault, dlu::kArial9, kDefaultItem);
    m_btnDefault->setAutoDefault(false);
    m_btnCancel = new QPushButton(this);
    PlaceControl(m_btnCancel, dlu::kArial9, kCancelItem);
    m_btnCancel->setAutoDefault(false);

    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnDefault, &QPushButton::clicked, this, [this] { OnDefault(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CReMap_Dlg::OnInitDialog()
{
    setWindowTitle(Tr(g_msgPrompt));
    m_question->setText(Tr(kQuestionText));
    m_btnOk->setText(Tr(kOkText));
    m_btnDefault->setText(Tr(kDefaultText));
    m_btnCancel->setText(Tr(kCancelText));
    // Reset on every opening, so an answer left from an earlier run never carries over.
    m_nResult = kEmptied;
}

void CReMap_Dlg::OnOK()
{
    m_nResult = kEmptied;
    EndDialog(IDOK);
}

void CReMap_Dlg::OnDefault()
{
    // Ends with IDOK like Emptied, so only m_nResult separates the two.
    m_nResult = kDefault;
    EndDialog(IDOK);
}

void CReMap_Dlg::OnCancel()
{
    // The only answer that ends with IDCANCEL.
    m_nResult = kCancel;
    EndDialog(IDCANCEL);
}
