#pragma once
// The mixer page (page 2): levels, mute, polarity and delay of inputs and
// outputs, with the output level meters. The view creates it hidden as a
// child of its page container and gives it its services and the root record.
#include <QWidget>

class CKTV_Data;
class CViewOperations;

class CLevel_Delay_Dlg : public QWidget {
    Q_OBJECT
public:
    CLevel_Delay_Dlg(CViewOperations* view, QWidget* parent);

    void AttachData(CKTV_Data* data);

    // The eight output meters from the last status report (g_outputMeterCodes).
    void UpdateLevelMeters();
    // All eight meters to silence, when a link closes.
    void ClearLevelMeters();
    // Pictures with text in the language of g_bChinese.
    void SetLanguageBitmaps();

protected:
    CViewOperations* m_pView;
    CKTV_Data* m_pKTVData = nullptr;
};
