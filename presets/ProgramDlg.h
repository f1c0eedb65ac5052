#pragma once
// The device preset manager: the six stored presets of the device in a
// grid, and load, save-as and delete of one slot at a time. It stays open
// for several actions; only "Quit" or the close box end it.
//
// Every action needs the device online; the transfers are the view's, and
// run on the link worker while the dialog stays open (the progress window
// disables it meanwhile, through g_pPresetDlg).
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "presets/ComboGridCtrl.h"

#include <QPointer>
#include <QString>

class CViewOperations;
class QPushButton;

// The dialog's messages to itself: a double click acts after the grid has
// finished with the click.
inline constexpr unsigned WM_PRESET_SAVE_ROW = WM_USER + 400;
inline constexpr unsigned WM_PRESET_LOAD_ROW = WM_USER + 401;
inline constexpr unsigned WM_PRESET_DELETE_ROW = WM_USER + 402;

class CProgramDlg : public CDialog, public MessageHandler {
    Q_OBJECT
public:
    static constexpr int kOkId = 2727;
    static constexpr int kCancelId = 2;
    static constexpr int kGridId = 2724;
    static constexpr int kNameColumn = 1;

    enum Mode { kLoad = 0, kSaveAs = 1, kDelete = 2 };

    explicit CProgramDlg(QWidget* parent = nullptr);

    // OK: the mode's action on the grid's focus cell; the dialog stays open.
    void OnOK() override;

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    CComboGridCtrl& Grid() const { return *m_grid; }
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* CancelButton() const { return m_btnCancel; }

    CViewOperations* m_pView = nullptr;
    int m_nMode = kLoad;
    int m_nSlot = 1;
    QString m_strName;
    CCellID m_saveCell;
    CCellID m_loadCell;
    CCellID m_deleteCell;

protected:
    void OnInitDialog() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Action { Load, SaveAs, Delete };

    void InitGrid();
    void FillPresetNames();
    void SetTexts();

    void OnGridDblClk(CCellID cell);
    // Acts when the cell lies in rows 1..6: stores it as the action's cell,
    // makes its row the slot and runs the action.
    void Trigger(Action action, CCellID cell);
    CCellID& CellOf(Action action);

    void LoadSlot();
    void EnterNameAndSave(int row);
    void SaveAsSlot();
    void DeleteSlot();

    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnOk = nullptr;
    CComboGridCtrl* m_grid = nullptr;
};

// The open preset manager, for the progress window of a transfer; set when
// the dialog opens, null once it has gone.
extern QPointer<CProgramDlg> g_pPresetDlg;
