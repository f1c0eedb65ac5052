#pragma once
// The exit question: save the current preset to a file before leaving?
// YES (or Enter) answers IDYES, NO answers IDNO, Cancel, Esc and the close
// box answer IDCANCEL. The caller reads m_nResult.
#include "platform/Dialog.h"

class QLabel;
class QPushButton;

class CSaveData_Dlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kYesId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kNoId = 2790;
    static constexpr int kTextId = 2774;

    explicit CSaveData_Dlg(QWidget* parent = nullptr);

    void OnOK() override;
    void OnCancel() override;
    void OnNo();

    int m_nResult = 1;

    QPushButton* YesButton() const { return m_btnYes; }
    QPushButton* NoButton() const { return m_btnNo; }
    QPushButton* CancelButton() const { return m_btnCancel; }
    QLabel* TextStatic() const { return m_text; }

protected:
    void OnInitDialog() override;

private:
    QPushButton* m_btnYes;
    QPushButton* m_btnCancel;
    QPushButton* m_btnNo;
    QLabel* m_text;
};
