// The view's firmware update (the dialog, its wait, the update's end) and
// its serial link.
#include "shell/VXT281View.h"

#include "link/FirmwareUpdate.h"
#include "link/LinkControl.h"
#include "link/UpdateState.h"
#include "platform/ModalSeam.h"
#include "shell/ShellText.h"
#include "shell/UpgradeDlg.h"

#include <QMessageBox>

void CVXT281View::OnFirmwareUpdate()
{
    UpgradeDlgHooks hooks;
    hooks.browseFirmwareFile = [this] { return BrowseFirmwareFile(); };
    hooks.showNotConnected = [this] { ShowNotConnected(); };
    hooks.view = this;
    CUpgradeDlg dialog(*m_firmware, *m_link, std::move(hooks), this, SystemSerialPorts,
                       m_link->Timings().updateWaitPeriod);
    m_pUpgradeDlg = &dialog;
    dialog.DoModal();
    m_pUpgradeDlg = nullptr;
    g_bUpdateWaiting = 0;
    g_bUpdateRunning = 0;
}

bool CVXT281View::PollUpdateReconnect(bool keepWaiting)
{
    return m_pUpgradeDlg != nullptr && m_pUpgradeDlg->PollUpdateReconnect(keepWaiting);
}

void CVXT281View::OnUpdateFinished(LPARAM lParam)
{
    if (const auto prompt = m_firmware->OnUpdateFinished(lParam))
        ShowPrompt(CurrentText(prompt->text), prompt->closeAfterMs);
}

void CVXT281View::OnUpdateNetLost()
{
    ShowNotConnected();
    const UpdatePrompt prompt = CFirmwareUpdate::OnUpdateNetLost();
    ShowPrompt(CurrentText(prompt.text), prompt.closeAfterMs);
}

bool CVXT281View::OpenSerialLink()
{
    return m_link->OpenSerialLink();
}

bool CVXT281View::CloseSerialLink()
{
    // The link control clears the bar, the status texts and the change marks.
    return m_link->CloseSerialLink();
}

void CVXT281View::ReportSerialError(const QString& caption, const QString& text)
{
    // The system's own error box, with its stop icon.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, this);
    RunModal(box);
}
