#pragma once
// The input page (page 0): EQ of the input channels, channel and source
// selection. The view creates it as a child of its page container and gives
// it its services and the root record; it only shows, hides and moves it.
#include <QWidget>

class CKTV_Data;
class CViewOperations;

class CInPutDlg : public QWidget {
    Q_OBJECT
public:
    CInPutDlg(CViewOperations* view, QWidget* parent);

    // Stores the root record and binds the page's response graph to it.
    void AttachData(CKTV_Data* data);

    // The controls from the music record of g_curMusicChannel (after an EQ reset).
    void LoadFromRecord();
    // The source button from g_inputSource, the input-mode button from system byte 3.
    void UpdateInputSourceButton();
    // The page from the program-wide state, after an all-presets file was read.
    void RefreshFromSystemState();
    // Pictures with text in the language of g_bChinese.
    void SetLanguageBitmaps();

protected:
    CViewOperations* m_pView;
    CKTV_Data* m_pKTVData = nullptr;
};
