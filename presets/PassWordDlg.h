#pragma once
// The data-lock code dialog: the user types the six-character code that
// locks the device's data (mode 0) or lifts the lock (mode 1). It only
// collects the code and the user's choice; the view's SetDataLock decides
// what happens with them.
//
// The code is never logged or shown: the edit masks it, nothing here
// prints it, and the dialog wipes its copies when it goes.
#include "platform/Dialog.h"

#include <QString>

class CTransparentStatic;
class QLineEdit;
class QPushButton;

class CPassWordDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kCodeEditId = 2831;
    static constexpr int kOkId = 1;
    static constexpr int kSecondButtonId = 2832;
    static constexpr int kPromptId = 2834;
    static constexpr int kCodeLength = 6;

    enum Mode { kLock = 0, kUnlock = 1 };

    explicit CPassWordDlg(QWidget* parent = nullptr);
    ~CPassWordDlg() override;

    // OK (button 1 or Enter): a code of the right form ends the dialog with
    // IDOK; otherwise the length message, and the edit is emptied for
    // another try.
    void OnOK() override;
    // The second button: Cancel while locking, "reset" while unlocking.
    void OnCancelButton();

    // A new code: six characters, each a visible ASCII character (0x21..0x7E).
    static bool IsValidNewCode(const QString& code);

    QLineEdit* CodeEdit() const { return m_codeEdit; }
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* SecondButton() const { return m_btnSecond; }
    CTransparentStatic* PromptLabel() const { return m_prompt; }

    QString m_strCode;
    bool m_bResetRequested = false;
    int m_nMode = kLock;

protected:
    void OnInitDialog() override;

private:
    bool IsAcceptedCode(const QString& code) const;
    // The second button asks for a reset only when the lock it would lift is on.
    bool WouldRequestReset() const;
    void WipeCode();

    QLineEdit* m_codeEdit = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnSecond = nullptr;
    CTransparentStatic* m_prompt = nullptr;
};
