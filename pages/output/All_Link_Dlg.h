#pragma once
// The question asked before the left/right output link goes on: which way
// the mirrored outputs are first made equal. It only returns the choice;
// the output page copies and links.
#include "platform/Dialog.h"

class CButtonRadio;
class CTransparentStatic;
class QPushButton;

class CAll_Link_Dlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kPromptId = 2754;
    static constexpr int kLeftToRightId = 2251;
    static constexpr int kRightToLeftId = 2252;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;

    explicit CAll_Link_Dlg(QWidget* parent = nullptr);

    // Reads the checked radio of the group into m_nCopyDirection (true) or
    // checks the radio of its value (false).
    void DoDataExchange(bool saveAndValidate);
    void OnRadioLeftToRight();
    void OnRadioRightToLeft();
    void OnOK() override;

    CTransparentStatic* Prompt() const { return m_prompt; }
    CButtonRadio* LeftToRight() const { return m_radioLeftToRight; }
    CButtonRadio* RightToLeft() const { return m_radioRightToLeft; }
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* CancelButton() const { return m_btnCancel; }

    // 0 copies each pair's left output into its right one, 1 the reverse.
    int m_nCopyDirection = 0;

protected:
    void OnInitDialog() override;

private:
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    CTransparentStatic* m_prompt = nullptr;
    CButtonRadio* m_radioLeftToRight = nullptr;
    CButtonRadio* m_radioRightToLeft = nullptr;
};
