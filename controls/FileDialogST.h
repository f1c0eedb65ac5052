#pragma once
// An open/save file dialog and a folder picker with the path helpers the
// classic dialogs offer (path, name, title, extension, folder, drive, and a
// walk over a multiple selection).
//
// Filters come in the classic "description|pattern||" form.
#include <QString>
#include <QStringList>

class QWidget;

class CFileDialogST {
public:
    // Flags of the classic dialog that change what this one does.
    static constexpr unsigned kOverwritePrompt = 0x00002;
    static constexpr unsigned kAllowMultiSelect = 0x00200;
    static constexpr unsigned kPathMustExist = 0x00800;
    static constexpr unsigned kFileMustExist = 0x01000;
    static constexpr unsigned kExplorer = 0x80000;  // always added

    CFileDialogST(bool openDialog, const QString& defaultExt, const QString& fileName, unsigned flags,
                  const QString& filter, QWidget* parent);
    // Everything empty; an open dialog.
    CFileDialogST();
    virtual ~CFileDialogST() = default;
    CFileDialogST(const CFileDialogST&) = delete;
    CFileDialogST& operator=(const CFileDialogST&) = delete;

    // IDOK when the user confirmed a choice, else IDCANCEL.
    virtual int DoModal();

    QString GetPathName() const { return m_strPath; }
    // Name with extension.
    QString GetFileName() const;
    // Name without extension.
    QString GetFileTitle() const;
    // Extension without the dot.
    QString GetFileExt() const;
    // Drive (where there is one) and folder, ending in a separator.
    QString GetFileDir() const;
    // "C:" and the like; empty where paths have no drive.
    QString GetFileDrive() const;

    // Walk over a multiple selection: a position of -1 means no more names.
    int GetStartPosition() const { return m_selected.isEmpty() ? -1 : 0; }
    QString GetNextPathName(int& position) const;

    // Lets the user pick a folder, starting in `startFolder`. IDOK when a
    // folder was chosen, else IDCANCEL.
    int BrowseForFolder(const QString& title, const QString& startFolder, unsigned flags, QWidget* parent);
    QString GetSelectedFolder() const { return m_strFolder; }

    bool IsOpenDialog() const { return m_bOpen; }
    unsigned Flags() const { return m_nFlags; }
    // The filter as the dialog shows it.
    QString NameFilter() const { return m_strFilter; }

private:
    bool m_bOpen = true;
    QString m_strDefExt;
    unsigned m_nFlags = kExplorer;
    QString m_strFilter;
    QWidget* m_pParent = nullptr;
    QString m_strPath;
    QString m_strFolder;
    QStringList m_selected;
};
