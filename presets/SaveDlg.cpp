/*
 * Lays out the name entry and fills it when it opens. OnInitDialog sets the edit's limits, then
 * SetTexts loads the slot's shown name into both the edit and m_strName. OK copies the edit's text
 * back into m_strName. m_nSlot must be set before DoModal, because SetTexts reads it to choose the
 * name and the label number.
 */
#include "presets/SaveDlg.h"

#include "controls/ChEnEdit.h"
#include "presets/PresetDialogLook.h"
#include "presets/PresetSlots.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidthDlu = 135;
constexpr int kHeightDlu = 51;
constexpr TemplateItem kNameEditItem{CSaveDlg::kNameEditId, 43, 7, 79, 13};
constexpr TemplateItem kOkItem{CSaveDlg::kOkId, 10, 31, 50, 14};
constexpr TemplateItem kCancelItem{CSaveDlg::kCancelId, 75, 31, 50, 14};
constexpr TemplateItem kLabelItem{CSaveDlg::kLabelId, 4, 10, 38, 8};

constexpr BilingualText kCaption{"Please enter the preset name", "请输入场景名"};
constexpr BilingualText kLabel{"No.", "序号:"};
constexpr BilingualText kOk{"OK", "确定"};
constexpr BilingualText kCancel{"Cancel", "取消"};

} // namespace

CSaveDlg::CSaveDlg(QWidget* parent) : CDialog(parent)
{
    SetUpTemplateWindow(*this, kWidthDlu, kHeightDlu);

    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    PlaceControl(m_label, dlu::kArial9, kLabelItem);
    m_nameEdit = new CChEnEdit(this);
    PlaceControl(m_nameEdit, dlu::kArial9, kNameEditItem);
    const OkCancelButtons buttons = AddOkCancelButtons(*this, kOkItem, kCancelItem);
    m_btnOk = buttons.ok;
    m_btnCancel = buttons.cancel;
}

void CSaveDlg::OnInitDialog()
{
    // The limits are set before SetTexts puts the current name into the edit.
    m_nameEdit->SetLimitText(kNameLimit);
    m_nameEdit->SetAllowDoubleByte(false);
    SetTexts();
}

void CSaveDlg::SetTexts()
{
    // m_strName is filled here too, so after Cancel it still holds the slot's current name.
    m_strName = ShownSlotName(m_nSlot);
    m_nameEdit->setText(m_strName);
    m_nameEdit->setFocus();
    setWindowTitle(Tr(kCaption));
    m_label->setText(Tr(kLabel) + QString::number(m_nSlot));
    m_btnOk->setText(Tr(kOk));
    m_btnCancel->setText(Tr(kCancel));
}

void CSaveDlg::OnOK()
{
    // The text is taken as typed, with no trimming; the emptiness, blank, length and duplicate
    // checks all belong to the caller.
    m_strName = m_nameEdit->text();
    EndDialog(IDOK);
}
