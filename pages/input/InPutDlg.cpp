#include "pages/input/InPutDlg.h"

CInPutDlg::CInPutDlg(CViewOperations* view, QWidget* parent)
    : QWidget(parent), m_pView(view)
{
}

void CInPutDlg::AttachData(CKTV_Data* data)
{
    m_pKTVData = data;
}

void CInPutDlg::LoadFromRecord() {}
void CInPutDlg::UpdateInputSourceButton() {}
void CInPutDlg::RefreshFromSystemState() {}
void CInPutDlg::SetLanguageBitmaps() {}
