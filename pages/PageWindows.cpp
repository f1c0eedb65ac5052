/*
 * Defines both page pointers, null until each page's set-up stores one.
 */
#include "pages/PageWindows.h"

#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"

QPointer<CInPutDlg> g_inputPage;
QPointer<CLevel_Delay_Dlg> g_mixerPage;
