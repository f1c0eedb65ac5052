#include "presets/PassWordDlg.h"

#include "controls/MessageBox.h"
#include "controls/TransparentStatic.h"
#include "model/DataDefine.h"
#include "presets/PresetDialogLook.h"
#include "presets/PresetSlots.h"
#include "presets/PresetTexts.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

constexpr int kWidthDlu = 139;
constexpr int kHeightDlu = 72;
constexpr TemplateItem kCodeEditItem{CPassWordDlg::kCodeEditId, 18, 17, 102, 16};
constexpr TemplateItem kOkItem{CPassWordDlg::kOkId, 18, 45, 43, 15};
constexpr TemplateItem kSecondItem{CPassWordDlg::kSecondButtonId, 75, 45, 43, 15};
constexpr TemplateItem kPromptItem{CPassWordDlg::kPromptId, 18, 3, 102, 11};

struct ModeTexts {
    BilingualText ok;
    BilingualText second;
};
// By mode: lock, unlock. Only the English OK changes with the mode.
constexpr std::array<ModeTexts, 2> kModeTexts{{
    {{"OK", "确定"}, {"Cancel", "取消"}},
    {{"Unlock", "确定"}, {"reset", "清除数据"}},
}};
constexpr BilingualText kCaption{"Prompted", "提示"};
constexpr BilingualText kPrompt{"Enter password(6-digit):", "请输入6位数密码:"};

constexpr char16_t kFirstCodeChar = 0x21;
constexpr char16_t kLastCodeChar = 0x7E;

} // namespace

CPassWordDlg::CPassWordDlg(QWidget* parent) : CDialog(parent)
{
    SetUpTemplateWindow(*this, kWidthDlu, kHeightDlu);

    m_prompt = new CTransparentStatic(this);
    PlaceControl(m_prompt, dlu::kArial9, kPromptItem);

    m_codeEdit = new QLineEdit(this);
    PlaceControl(m_codeEdit, dlu::kArial9, kCodeEditItem);
    m_codeEdit->setEchoMode(QLineEdit::Password);
    m_codeEdit->setAlignment(Qt::AlignCenter);
    m_codeEdit->setMaxLength(kCodeLength);
    // The code stays in the field: no copy, cut or drag out of it.
    m_codeEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_codeEdit->setDragEnabled(false);

    m_btnOk = new QPushButton(this);
    PlaceControl(m_btnOk, dlu::kArial9, kOkItem);
    m_btnOk->setDefault(true);
    m_btnSecond = new QPushButton(this);
    PlaceControl(m_btnSecond, dlu::kArial9, kSecondItem);
    m_btnSecond->setAutoDefault(false);

    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnSecond, &QPushButton::clicked, this, [this] { OnCancelButton(); });
}

CPassWordDlg::~CPassWordDlg()
{
    WipeCode();
}

void CPassWordDlg::OnInitDialog()
{
    const ModeTexts& texts = kModeTexts.at(m_nMode == kUnlock ? 1 : 0);
    setWindowTitle(Tr(kCaption));
    m_btnOk->setText(Tr(texts.ok));
    m_btnSecond->setText(Tr(texts.second));
    m_prompt->SetText(Tr(kPrompt));
    m_codeEdit->clear();
    m_codeEdit->setFocus();
    WipeCode();
    m_bResetRequested = false;
}

bool CPassWordDlg::IsValidNewCode(const QString& code)
{
    if (code.size() != kCodeLength)
        return false;
    return std::ranges::all_of(code, [](QChar ch) { return ch.unicode() >= kFirstCodeChar && ch.unicode() <= kLastCodeChar; });
}

bool CPassWordDlg::IsAcceptedCode(const QString& code) const
{
    // A new code must be one the device holds and gives back unchanged; an
    // unlock code is compared by the view, whatever it holds.
    return m_nMode == kUnlock ? code.size() == kCodeLength : IsValidNewCode(code);
}

void CPassWordDlg::OnOK()
{
    WipeCode();
    m_strCode = m_codeEdit->text();
    if (IsAcceptedCode(m_strCode)) {
        EndDialog(IDOK);
        return;
    }
    WipeCode();
    m_codeEdit->clear();
    TimedMessageBox(this, Tr(g_msgLockCodeLength), QString(), MB_OK, 0, CMessageBox::kCodePromptClose);
    m_codeEdit->setFocus();
}

bool CPassWordDlg::WouldRequestReset() const
{
    return g_bLockOn != 0 && g_bLockFromButton != 0;
}

void CPassWordDlg::OnCancelButton()
{
    // The reset throws away every output setting: while unlocking, the
    // user confirms it first. Locking never resets, so its Cancel asks nothing.
    if (WouldRequestReset())
        m_bResetRequested = m_nMode != kUnlock || PromptBox(this, Tr(g_msgResetAsk), MB_YESNO) == IDYES;
    EndDialog(IDCANCEL);
}

void CPassWordDlg::WipeCode()
{
    m_strCode.fill(QChar(0));
    m_strCode.clear();
}
