#pragma once
// The preset-name entry: asks for the name under which the live set is
// stored into device slot m_nSlot. It accepts any text, empty included; the
// caller checks the answer, and reads m_strName only after IDOK.
#include "platform/Dialog.h"

#include <QString>

class CChEnEdit;
class QLabel;
class QPushButton;

class CSaveDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kNameEditId = 2726;
    static constexpr int kLabelId = 2725;
    // Bytes a typed name may take (a longer pre-filled name stays whole).
    static constexpr int kNameLimit = 13;

    explicit CSaveDlg(QWidget* parent = nullptr);

    // The edit's text, unchanged (not trimmed), then IDOK.
    void OnOK() override;

    CChEnEdit* NameEdit() const { return m_nameEdit; }
    QLabel* Label() const { return m_label; }
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* CancelButton() const { return m_btnCancel; }

    int m_nSlot = 1;
    QString m_strName;

protected:
    void OnInitDialog() override;

private:
    // The slot's shown name into the edit (and as the answer kept on
    // Cancel), the focus to the edit, and the texts of the language in use.
    void SetTexts();

    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    CChEnEdit* m_nameEdit = nullptr;
    QLabel* m_label = nullptr;
};
