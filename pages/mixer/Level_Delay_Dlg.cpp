#include "pages/mixer/Level_Delay_Dlg.h"

CLevel_Delay_Dlg::CLevel_Delay_Dlg(CViewOperations* view, QWidget* parent)
    : QWidget(parent), m_pView(view)
{
}

void CLevel_Delay_Dlg::AttachData(CKTV_Data* data)
{
    m_pKTVData = data;
}

void CLevel_Delay_Dlg::UpdateLevelMeters() {}
void CLevel_Delay_Dlg::ClearLevelMeters() {}
void CLevel_Delay_Dlg::SetLanguageBitmaps() {}
