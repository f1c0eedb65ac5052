#pragma once
// The output page (page 1, the page shown first): crossover, EQ, delay,
// speaker roles and link groups of the eight outputs. The view creates it as
// a child of its page container, gives it its services and the root record,
// and shows or hides it only through ShowWindow.
#include <QWidget>

class CKTV_Data;
class CViewOperations;

class COutputDlg : public QWidget {
    Q_OBJECT
public:
    COutputDlg(CViewOperations* view, QWidget* parent);

    // Stores the root record and binds the page's response graph to it.
    void AttachData(CKTV_Data* data);

    // The one road by which the view shows (SW_SHOW) or hides (SW_HIDE) the page.
    virtual void ShowWindow(int showCommand);

    // The whole page from the records and globals.
    void RefreshAll();
    // The controls of the current output.
    void RefreshPage();
    // The current output's EQ bands, after an EQ reset.
    void LoadBands();
    // Master level and master switch from the system bytes.
    void LoadMasterLevel();
    // Tab or Enter on the page: the focus goes to the first visible delay edit,
    // else to the first band's controls.
    void SetDefaultFocus();
    // Texts and lists in the language of g_bChinese.
    void SetLanguageTexts();
    void SetInputSourceImage(int source);
    // (-1, false) takes the highlight off every band label.
    void HighlightBandLabel(int band, bool on);
    // Hides (true) or shows (false) the tuning controls under the data lock.
    void ShowDataLockLayout(bool locked);
    void CheckOutputMapLock();
    void ApplyOutputMapLock();
    void HideLinkedMarks(int output);
    void LoadOutputMapFromDevice();
    void LoadDefaultOutputMap();
    // The L/R link button loses its check when the view rebuilds the link table.
    void UncheckLinkButton();

protected:
    CViewOperations* m_pView;
    CKTV_Data* m_pKTVData = nullptr;
};
