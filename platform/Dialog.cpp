/*
 * Routes Enter, Esc, the close box and QDialog's accept and reject through the virtual OnOK,
 * OnCancel and OnClose handlers. The dialog ends only when one of them calls EndDialog.
 */
#include "platform/Dialog.h"

#include "platform/ModalSeam.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

CDialog::CDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

int CDialog::DoModal()
{
    OnInitDialog();
    const int result = RunModal(*this);
    // A result of 0 (QDialog::Rejected) is reported as IDCANCEL.
    return result == 0 ? IDCANCEL : result;
}

void CDialog::EndDialog(int result)
{
    done(result);
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    OnCancel();
}

void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused push button is the default one, as in a Windows dialog.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button->isEnabled())
            button->click();
        else
            OnOK();
        event->accept();
        return;
    case Qt::Key_Escape:
        OnCancel();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CDialog::closeEvent(QCloseEvent* event)
{
    // Runs OnClose only while the dialog is still shown, so a close event after the dialog was
    // hidden triggers no handler.
    if (isVisible())
        OnClose();
    // A dialog whose handler chose to stay open keeps its window.
    if (isVisible())
        event->ignore();
    else
        event->accept();
}
