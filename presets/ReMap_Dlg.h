#pragma once
// The output-map reset question: empty the map, restore its default, or
// leave it. The caller decides by m_nResult alone (1 emptied, 2 default,
// 0 cancel), not by what DoModal returns.
#include "platform/Dialog.h"

class QLabel;
class QPushButton;

class CReMap_Dlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kQuestionId = 2769;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kDefaultId = 2768;

    enum Result { kCancel = 0, kEmptied = 1, kDefault = 2 };

    explicit CReMap_Dlg(QWidget* parent = nullptr);

    void OnOK() override;
    void OnDefault();
    void OnCancel() override;

    QLabel* Question() const { return m_question; }
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* DefaultButton() const { return m_btnDefault; }
    QPushButton* CancelButton() const { return m_btnCancel; }

    int m_nResult = kEmptied;

protected:
    void OnInitDialog() override;

private:
    QLabel* m_question = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnDefault = nullptr;
};
