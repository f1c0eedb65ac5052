// File dialog of the skinned-control set: results, path parts and the walk
// over a multiple selection.
#include "controls/FileDialogST.h"

#include "platform/Messages.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the file dialog once it is open (DoModal waits inside).
void WhenDialogOpens(std::function<void(QFileDialog&)> act)
{
    // A zero-delay timer fires only once an event loop runs, which here is the loop DoModal waits
    // in, so the dialog is already the active modal widget when act runs.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // If no file dialog is open, the failure is recorded and act is skipped rather than called
        // on a null pointer.
        if (dialog == nullptr) {
            ADD_FAILURE() << "no file dialog open";
            return;
        }
        act(*dialog);
    });
}

// Creates an empty file so the dialog has an existing path to select; the file closes when it
// leaves scope.
QString MakeFile(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

} // namespace

TEST(FileDialogST, CancelGivesIdCancel)
{
    // The filter string puts a '|' between the description and the pattern and ends in "||"; the
    // next test shows only the description part becomes the name filter.
    CFileDialogST dialog(true, QString(), QString(), 0, QStringLiteral("Data File (*.qzfs)|*.qzfs||"), nullptr);
    WhenDialogOpens([](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.GetPathName().isEmpty());
}

TEST(FileDialogST, ChosenFileGivesIdOkAndItsParts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = MakeFile(dir, QStringLiteral("live.preset.qzfs"));
    CFileDialogST dialog(true, QString(), QString(), 0, QStringLiteral("Data File (*.qzfs)|*.qzfs||"), nullptr);
    EXPECT_EQ(dialog.NameFilter(), QStringLiteral("Data File (*.qzfs)"));
    // kExplorer is set in Flags although 0 was passed.
    EXPECT_EQ(dialog.Flags() & CFileDialogST::kExplorer, CFileDialogST::kExplorer);
    WhenDialogOpens([path](QFileDialog& d) {
        d.selectFile(path);
        QMetaObject::invokeMethod(&d, "accept");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), path);
    EXPECT_EQ(dialog.GetFileName(), QStringLiteral("live.preset.qzfs"));
    // Only the last dot splits the title from the extension, so "live.preset.qzfs" gives
    // "live.preset" and "qzfs"; the directory keeps a trailing '/', and a path without a drive
    // letter gives an empty drive.
    EXPECT_EQ(dialog.GetFileTitle(), QStringLiteral("live.preset"));
    EXPECT_EQ(dialog.GetFileExt(), QStringLiteral("qzfs"));
    EXPECT_EQ(dialog.GetFileDir(), dir.path() + QLatin1Char('/'));
    EXPECT_TRUE(dialog.GetFileDrive().isEmpty());

    // A single result is walked like a selection: GetNextPathName returns it and moves the
    // position to -1.
    int pos = dialog.GetStartPosition();
    EXPECT_EQ(dialog.GetNextPathName(pos), path);
    EXPECT_EQ(pos, -1);
}

TEST(FileDialogST, MultipleSelectionIsWalkedNameByName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = MakeFile(dir, QStringLiteral("a.qzfs"));
    const QString b = MakeFile(dir, QStringLiteral("b.qzfs"));
    // Multi-select with no filter; the two names are typed as quoted names into the dialog's own
    // file-name field before it is accepted.
    CFileDialogST dialog(true, QString(), QString(), CFileDialogST::kAllowMultiSelect, QString(), nullptr);
    WhenDialogOpens([&dir](QFileDialog& d) {
        d.setDirectory(dir.path());
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("\"a.qzfs\" \"b.qzfs\""));
        QMetaObject::invokeMethod(&d, "accept");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    int pos = dialog.GetStartPosition();
    // The walk starts at 0 and each GetNextPathName moves pos on until it is -1; the names are
    // sorted because their order is not relied on.
    ASSERT_EQ(pos, 0);
    QStringList walked;
    while (pos != -1)
        walked << dialog.GetNextPathName(pos);
    walked.sort();
    EXPECT_EQ(walked, (QStringList{a, b}));
    // A further call once pos is -1 returns an empty name.
    EXPECT_TRUE(dialog.GetNextPathName(pos).isEmpty());
}

TEST(FileDialogST, PathPartsOfAGivenName)
{
    // The path parts come from the given name without opening the dialog: "C:/presets/all.qzfa"
    // gives drive "C:", name "all.qzfa", title "all" and extension "qzfa", and passing false makes
    // it a save dialog.
    CFileDialogST dialog(false, QStringLiteral("qzfa"), QStringLiteral("C:/presets/all.qzfa"), 0, QString(), nullptr);
    EXPECT_FALSE(dialog.IsOpenDialog());
    EXPECT_EQ(dialog.GetFileDrive(), QStringLiteral("C:"));
    EXPECT_EQ(dialog.GetFileName(), QStringLiteral("all.qzfa"));
    EXPECT_EQ(dialog.GetFileTitle(), QStringLiteral("all"));
    EXPECT_EQ(dialog.GetFileExt(), QStringLiteral("qzfa"));
    // A default-built dialog is an open dialog with nothing selected: start position -1 and an
    // empty directory.
    CFileDialogST empty;
    EXPECT_TRUE(empty.IsOpenDialog());
    EXPECT_EQ(empty.GetStartPosition(), -1);
    EXPECT_TRUE(empty.GetFileDir().isEmpty());
}

TEST(FileDialogST, FolderPickerResults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CFileDialogST dialog;
    WhenDialogOpens([](QFileDialog& d) { d.reject(); });
    // A rejected folder picker gives IDCANCEL and leaves the selected folder empty; the same
    // object is then reused for an accepted pick.
    EXPECT_EQ(dialog.BrowseForFolder(QStringLiteral("Folder"), dir.path(), 0, nullptr), IDCANCEL);
    EXPECT_TRUE(dialog.GetSelectedFolder().isEmpty());

    WhenDialogOpens([&dir](QFileDialog& d) {
        d.selectFile(dir.path());
        QMetaObject::invokeMethod(&d, "accept");
    });
    EXPECT_EQ(dialog.BrowseForFolder(QStringLiteral("Folder"), dir.path(), 0, nullptr), IDOK);
    EXPECT_EQ(dialog.GetSelectedFolder(), dir.path());
}
