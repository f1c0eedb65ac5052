#pragma once
// Every program-wide value of shell/: the view mode, the help files, the
// link-type choice of the connect dialog, and the data-log and version
// windows while one is open.
#include "support/state/Saved.h"

#include "shell/ConnectDlg.h"
#include "shell/LockDataDlg.h"
#include "shell/VersionDlg.h"
#include "shell/ViewGlobals.h"

namespace teststate {

class ShellState {
    Saved<int> m_viewMode{g_nViewMode};
    Saved<QString> m_helpFileCn{g_szHelpFileCn};
    Saved<QString> m_helpFileEn{g_szHelpFileEn};
    Saved<std::atomic<int>> m_sameLinkType{g_bSameLinkType};
    Saved<CLockDataDlg*> m_dataLogDlg{g_pDataLogDlg};
    Saved<CVersionDlg*> m_versionDlg{g_pVersionDlg};
};

} // namespace teststate
