// The data lock: the lock button, locking under a new code, unlocking with
// it, and the reset that discards locked output settings without the code.
// Every change writes the whole live set, so an open link is needed first.
// The code is a device format, not a secret we keep: it is never logged,
// shown or stored anywhere but in the lock's own state and the device.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "controls/MessageBox.h"
#include "link/LinkLock.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/DefaultOutputBlocks.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "model/Texts.h"
#include "model/VXT281Doc.h"
#include "pages/output/OutputDlg.h"
#include "presets/PassWordDlg.h"
#include "presets/PresetTexts.h"
#include "shell/ShellText.h"
#include "shell/ViewLayout.h"

#include <algorithm>

namespace {

constexpr BilingualText kCodeMismatch{"Password and enter the password to encrypt the file does not match!",
                                      "输入密码与加密文件密码不匹配!"};

void WipeText(std::string& text)
{
    std::ranges::fill(text, '\0');
    text.clear();
}

void WipeText(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}

} // namespace

void CVXT281View::OnLock()
{
    g_bLockFromButton = 1;
    SetDataLock(!BitButton(viewform::kLock)->GetCheck());
}

void CVXT281View::SetDataLock(bool lock)
{
    // Each outcome writes the whole live set: without a device nothing changes.
    if (!IsLinkOpen()) {
        ShowNotConnected();
        return;
    }
    CPassWordDlg dialog(this);
    dialog.m_nMode = lock ? CPassWordDlg::kLock : CPassWordDlg::kUnlock;
    const int result = dialog.DoModal();
    if (lock) {
        if (result != IDOK)
            return;
        if (!CPassWordDlg::IsValidNewCode(dialog.m_strCode)) {
            WipeText(dialog.m_strCode);
            TimedMessageBox(this, CurrentText(g_msgLockCodeLength), QString(), MB_OK, 0,
                            CMessageBox::kCodePromptClose);
            return;
        }
        {
            DataLockGuard dataLock(g_csData);
            g_lockCode = dialog.m_strCode.toStdString();
        }
        WipeText(dialog.m_strCode);
        ApplyLockChange(true, false);
        return;
    }
    if (result == IDOK) {
        g_typedLockCode = dialog.m_strCode.trimmed().toStdString();
        WipeText(dialog.m_strCode);
        bool matches = false;
        {
            DataLockGuard dataLock(g_csData);
            matches = !g_lockCode.empty() && g_typedLockCode == g_lockCode;
        }
        WipeText(g_typedLockCode);
        if (!matches) {
            TimedMessageBox(this, CurrentText(kCodeMismatch), QString(), MB_OK, 0, CMessageBox::kCodePromptClose);
            return;
        }
        ApplyLockChange(false, true);
        return;
    }
    if (!dialog.m_bResetRequested)
        return;
    // The locked outputs go without the code; the inputs stay.
    g_bLockOn = 0;
    g_bUnlockedByCode = 0;
    g_bLockDisplay = 0;
    DiscardLockedOutputs();
    WritePresetToDevice(0, true);
    ShowDataLockState(false);
    m_outputDlg->LoadDefaultOutputMap();
    RefreshOutputRoles();
    update();
}

void CVXT281View::ApplyLockChange(bool locked, bool unlockedByCode)
{
    g_bLockOn = locked ? 1 : 0;
    g_bUnlockedByCode = unlockedByCode ? 1 : 0;
    g_bLockDisplay = locked ? 1 : 0;
    // Locked: the output blocks go out scrambled, output 0's carrying the
    // marker and the code; unlocked by code: plain, with the open marker.
    WritePresetToDevice(0, true);
    ShowDataLockState(locked);
    RefreshOutputRoles();
    update();
}

void CVXT281View::DiscardLockedOutputs()
{
    {
        // The worker's change scan packs records into the image: it waits
        // until the image and the records agree again.
        std::lock_guard held(g_csLink);
        // The document's root record again, stored where the worker's
        // change scan reads it only under the link lock.
        m_pKTVData = &m_document.m_data;
        // Input edits the worker has not packed yet stay with the inputs.
        m_pKTVData->PackToImage();
        {
            DataLockGuard dataLock(g_csData);
            for (std::size_t output = 0; output < kOutputCount; ++output)
                std::ranges::copy(g_defaultOutputBlocks[output], OutputBlock(g_paramImage, output).begin());
        }
        FixTweeterCrossovers();
        m_pKTVData->UnpackFromImage(g_paramImage, -1);
    }
    RefreshOutputPage();
    RefreshOutputRoles();
}
