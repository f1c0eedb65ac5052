/*
 * Builds the left/right link question as a small dialog laid out in dialog units: a centred
 * prompt, two exclusive radios for the copy direction, and OK and Cancel. The constructor places
 * every control and sets the English texts. DoDataExchange moves the choice between the radios and
 * m_nCopyDirection in either direction. OnInitDialog checks the radio for the value held before
 * opening and swaps in Chinese texts when that language is on. Each radio click and OK read the
 * checked radio back into m_nCopyDirection, and OK then closes with IDOK.
 */
#include "pages/output/All_Link_Dlg.h"

#include "controls/ButtonRadio.h"
#include "controls/TransparentStatic.h"
#include "model/DataDefine.h"
#include "presets/PresetDialogLook.h"

#include <QButtonGroup>
#include <QPushButton>

namespace {

// The dialog's whole size in dialog units; SetUpTemplateWindow turns it into pixels together with
// the items below.
constexpr int kWidthDlu = 183;
constexpr int kHeightDlu = 78;
// Each item ties one control id of the class to its place and size on the template; PlaceControl
// applies it with the 9-point Arial measure.
constexpr TemplateItem kPromptItem{CAll_Link_Dlg::kPromptId, 8, 5, 170, 16};
constexpr TemplateItem kLeftToRightItem{CAll_Link_Dlg::kLeftToRightId, 58, 25, 91, 10};
constexpr TemplateItem kRightToLeftItem{CAll_Link_Dlg::kRightToLeftId, 58, 39, 91, 10};
constexpr TemplateItem kOkItem{CAll_Link_Dlg::kOkId, 37, 56, 50, 14};
constexpr TemplateItem kCancelItem{CAll_Link_Dlg::kCancelId, 101, 56, 50, 14};

// The "\n" splits the prompt over two lines, which fits the item's 16-unit height.
constexpr BilingualText kPromptText{"Need to synchronize the data transfer, \nplease select sync mode",
    "联调前需要同步左右通道的数据,\n请选择同步方式"};
constexpr BilingualText kLeftToRightText{"Copy from left to right", "从左复制到右"};
constexpr BilingualText kRightToLeftText{"Copy from right to left ", "从右复制到左"};
constexpr BilingualText kOkText{"OK", "确定"};
constexpr BilingualText kCancelText{"Cancel", "取消"};

} // namespace

// Every control is created with this dialog as its Qt parent, so the dialog deletes them; the raw
// member pointers stay valid for its whole life.
CAll_Link_Dlg::CAll_Link_Dlg(QWidget* parent) : CDialog(parent)
{
    SetUpTemplateWindow(*this, kWidthDlu, kHeightDlu);

    m_prompt = new CTransparentStatic(this, ss::Center);
    PlaceControl(m_prompt, dlu::kArial9, kPromptItem);
    m_radioLeftToRight = new CButtonRadio(this);
    PlaceControl(m_radioLeftToRight, dlu::kArial9, kLeftToRightItem);
    m_radioRightToLeft = new CButtonRadio(this);
    PlaceControl(m_radioRightToLeft, dlu::kArial9, kRightToLeftItem);
    // The group makes the two radios exclusive. Its ids 0 and 1 match the values of
    // m_nCopyDirection, but DoDataExchange reads the radios' checked state, not the group id.
    auto* group = new QButtonGroup(this);
    group->addButton(m_radioLeftToRight, 0);
    group->addButton(m_radioRightToLeft, 1);
    m_btnOk = new QPushButton(this);
    PlaceControl(m_btnOk, dlu::kArial9, kOkItem);
    // OK is the default button, so Enter presses it; Cancel is kept from taking the default when
    // it has the focus.
    m_btnOk->setDefault(true);
    m_btnCancel = new QPushButton(this);
    PlaceControl(m_btnCancel, dlu::kArial9, kCancelItem);
    m_btnCancel->setAutoDefault(false);
    // The template's own (English) texts; Chinese replaces them on opening.
    m_prompt->setText(QString::fromUtf8(kPromptText.english));
    m_radioLeftToRight->setText(QString::fromUtf8(kLeftToRightText.english));
    m_radioRightToLeft->setText(QString::fromUtf8(kRightToLeftText.english));
    m_btnOk->setText(QString::fromUtf8(kOkText.english));
    m_btnCancel->setText(QString::fromUtf8(kCancelText.english));

    // Each click is handled through a lambda that calls the handler, so the handlers need no slot
    // declarations.
    connect(m_radioLeftToRight, &QAbstractButton::clicked, this, [this] { OnRadioLeftToRight(); });
    connect(m_radioRightToLeft, &QAbstractButton::clicked, this, [this] { OnRadioRightToLeft(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CAll_Link_Dlg::DoDataExchange(bool saveAndValidate)
{
    // Save direction: only the right-to-left radio is tested, so with neither radio checked the
    // value becomes 0, left to right.
    if (saveAndValidate) {
        m_nCopyDirection = m_radioRightToLeft->isChecked() ? 1 : 0;
        return;
    }
    (m_nCopyDirection == 1 ? m_radioRightToLeft : m_radioLeftToRight)->setChecked(true);
}

void CAll_Link_Dlg::OnInitDialog()
{
    // Runs before the texts change so the radio shown on opening matches whatever m_nCopyDirection
    // the caller set.
    DoDataExchange(false);
    setWindowTitle(Tr(g_msgPrompt));
    // In English the texts set by the constructor stay as they are.
    if (g_bChinese.load() == 0)
        return;
    m_prompt->setText(Tr(kPromptText));
    m_radioLeftToRight->setText(Tr(kLeftToRightText));
    m_radioRightToLeft->setText(Tr(kRightToLeftText));
    m_btnOk->setText(Tr(kOkText));
    m_btnCancel->setText(Tr(kCancelText));
}

// A click records the choice at once instead of waiting for OK.
void CAll_Link_Dlg::OnRadioLeftToRight()
{
    DoDataExchange(true);
}

void CAll_Link_Dlg::OnRadioRightToLeft()
{
    DoDataExchange(true);
}

void CAll_Link_Dlg::OnOK()
{
    // The checked radio is read one last time before the dialog closes, so the caller finds the
    // final choice in m_nCopyDirection.
    DoDataExchange(true);
    EndDialog(IDOK);
}
