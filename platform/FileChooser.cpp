/*
 * Runs a QFileDialog through the modal seam in open or save mode. Returns the first selected path,
 * or an empty string when the dialog was not accepted.
 */
#include "platform/FileChooser.h"

#include "platform/ModalSeam.h"

#include <QFileDialog>

QString ChooseFilePath(QWidget* parent, FileChoiceMode mode, const QString& folder, const QString& filter)
{
    QFileDialog dialog(parent, QString(), folder, filter);
    if (mode == FileChoiceMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (RunModal(dialog) != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}
