/*
 * Wraps QFileDialog. The constructor stores the options, always adding kExplorer and converting
 * the filter through QtFileFilter. DoModal builds a fresh dialog from those options, runs it and
 * keeps every chosen path. The Get* helpers derive their parts from the first chosen path with
 * QFileInfo, and GetStartPosition with GetNextPathName walks the whole selection. BrowseForFolder
 * runs its own directory-only dialog and keeps its result apart in m_strFolder.
 */
#include "controls/FileDialogST.h"

#include "model/Texts.h"
#include "platform/Messages.h"
#include "platform/ModalSeam.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

CFileDialogST::CFileDialogST(bool openDialog, const QString& defaultExt, const QString& fileName, unsigned flags,
                             const QString& filter, QWidget* parent)
    : m_bOpen(openDialog),
      m_strDefExt(defaultExt),
      m_nFlags(flags | kExplorer),
      m_strFilter(QString::fromStdString(QtFileFilter(filter.toStdString()))),
      m_pParent(parent),
      m_strPath(fileName)
{
}

CFileDialogST::CFileDialogST() = default;

int CFileDialogST::DoModal()
{
    // A fresh dialog each call, destroyed when DoModal returns.
    auto dialog = std::make_unique<QFileDialog>(m_pParent);
    dialog->setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // An open dialog accepts several existing files only with kAllowMultiSelect. A save dialog
    // accepts any name.
    if (m_bOpen)
        dialog->setFileMode((m_nFlags & kAllowMultiSelect) != 0 ? QFileDialog::ExistingFiles
                                                                 : QFileDialog::ExistingFile);
    else
        dialog->setFileMode(QFileDialog::AnyFile);
    // Qt's overwrite confirmation stays on only when kOverwritePrompt is set.
    if ((m_nFlags & kOverwritePrompt) == 0)
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (!m_strFilter.isEmpty())
        dialog->setNameFilter(m_strFilter);
    dialog->setDefaultSuffix(m_strDefExt);
    if (!m_strPath.isEmpty())
        dialog->selectFile(m_strPath);

    // A cancel, or an acceptance with nothing chosen, leaves m_strPath and m_selected as they
    // were.
    if (RunModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return IDCANCEL;
    m_selected = dialog->selectedFiles();
    // On a multiple selection, the name getters describe the first path only.
    m_strPath = m_selected.front();
    return IDOK;
}

QString CFileDialogST::GetFileName() const
{
    // For "/a/b/arch.tar.gz" this gives "arch.tar.gz", GetFileTitle gives "arch.tar" and
    // GetFileExt gives "gz".
    return QFileInfo(m_strPath).fileName();
}

QString CFileDialogST::GetFileTitle() const
{
    return QFileInfo(m_strPath).completeBaseName();
}

QString CFileDialogST::GetFileExt() const
{
    return QFileInfo(m_strPath).suffix();
}

QString CFileDialogST::GetFileDir() const
{
    if (m_strPath.isEmpty())
        return {};
    const QString dir = QFileInfo(m_strPath).path();
    // For example, "/a/b/c.txt" gives "/a/b/", while a root folder that already ends in '/' is
    // returned unchanged.
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString CFileDialogST::GetFileDrive() const
{
    // "C:" at the start of a path; paths without drives give nothing.
    if (m_strPath.size() >= 2 && m_strPath.at(1) == QLatin1Char(':') && m_strPath.at(0).isLetter())
        return m_strPath.left(2);
    return {};
}

QString CFileDialogST::GetNextPathName(int& position) const
{
    // Any out-of-range position, including -1, ends the walk with an empty name.
    if (position < 0 || position >= m_selected.size()) {
        position = -1;
        return {};
    }
    const QString path = m_selected.at(position);
    ++position;
    // With two names: position 0 returns the first and becomes 1, then position 1 returns the
    // second and becomes -1.
    if (position >= m_selected.size())
        position = -1;
    return path;
}

int CFileDialogST::BrowseForFolder(const QString& title, const QString& startFolder, unsigned /*flags*/,
                                   QWidget* parent)
{
    QFileDialog dialog(parent, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    // On cancel, m_strFolder keeps its previous value.
    m_strFolder = QDir::toNativeSeparators(dialog.selectedFiles().front());
    return IDOK;
}
