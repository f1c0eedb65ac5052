// The two roads out: the exit button (with the save question) and the
// system's close command (without it). Both stop the link worker, release
// this instance's USB claim and stop the reachability thread before the
// window goes, so no thread outlives the view it uses.
#include "shell/VXT281View.h"

#include "link/LinkControl.h"
#include "shell/SaveData_Dlg.h"

void CVXT281View::OnExit()
{
    CSaveData_Dlg question(this);
    question.DoModal();
    const int answer = question.m_nResult;
    if (answer != IDYES && answer != IDNO)
        return;
    // A save the user cancels still leaves; one that could not be written keeps the program open.
    if (answer == IDYES && SavePresetFileForExit() == SaveOutcome::Failed)
        return;
    RunExitSteps();
    window()->close();
}

void CVXT281View::RunExitSteps()
{
    if (m_bExitStepsDone)
        return;
    m_bExitStepsDone = true;
    m_link->StopDeviceWatch();
    m_link->Worker().StopLinkWorker(false);
    m_link->Usb().ReleaseUsbPath();
    m_link->Net().StopPing(false);
}
