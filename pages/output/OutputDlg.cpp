#include "pages/output/OutputDlg.h"

#include "platform/Messages.h"

COutputDlg::COutputDlg(CViewOperations* view, QWidget* parent)
    : QWidget(parent), m_pView(view)
{
}

void COutputDlg::AttachData(CKTV_Data* data)
{
    m_pKTVData = data;
}

void COutputDlg::ShowWindow(int showCommand)
{
    setVisible(showCommand != SW_HIDE);
}

void COutputDlg::RefreshAll() {}
void COutputDlg::RefreshPage() {}
void COutputDlg::LoadBands() {}
void COutputDlg::LoadMasterLevel() {}
void COutputDlg::SetDefaultFocus() {}
void COutputDlg::SetLanguageTexts() {}
void COutputDlg::SetInputSourceImage(int) {}
void COutputDlg::HighlightBandLabel(int, bool) {}
void COutputDlg::ShowDataLockLayout(bool) {}
void COutputDlg::CheckOutputMapLock() {}
void COutputDlg::ApplyOutputMapLock() {}
void COutputDlg::HideLinkedMarks(int) {}
void COutputDlg::LoadOutputMapFromDevice() {}
void COutputDlg::LoadDefaultOutputMap() {}
void COutputDlg::UncheckLinkButton() {}
