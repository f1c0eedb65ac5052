#pragma once
// The input page and the mixer page, each stored here by its own set-up, so
// that the two can post to each other. The pointers clear themselves when a
// page goes, so a notice to a closed page is simply not sent.
#include <QPointer>

class CInPutDlg;
class CLevel_Delay_Dlg;

extern QPointer<CInPutDlg> g_inputPage;
extern QPointer<CLevel_Delay_Dlg> g_mixerPage;
