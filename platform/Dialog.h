#pragma once
// The base of every modal dialog of the program, with the habits of a
// Windows dialog: OnInitDialog before it shows, Enter runs OnOK (or presses
// the focused push button), Esc runs OnCancel, the close box runs OnClose
// (OnCancel unless a dialog says otherwise). A dialog that must not close on
// a key overrides the handler and simply does not call EndDialog.
// DoModal runs through the modal seam, so tests can answer any dialog.
#include "platform/Messages.h"

#include <QDialog>

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr);

    // OnInitDialog, then the modal run; returns the code EndDialog was given
    // (IDCANCEL when the dialog ended any other way).
    int DoModal();
    // Closes the dialog with `result` as DoModal's answer.
    void EndDialog(int result);

    // Reached by Enter, Esc and the close box; public so that an answering
    // test presses them as a user would.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnClose();

protected:
    virtual void OnInitDialog() {}

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    // QDialog's own roads (its buttons' signals, programmatic calls) take the
    // handlers too.
    void accept() override;
    void reject() override;
};
