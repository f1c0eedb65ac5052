// The file commands' dialog: its mode, folder and filter as a user meets
// them, the chosen path, and a cancel.
#include "platform/FileChooser.h"

#include "platform/ModalSeam.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileChooser, OpensInTheFolderWithTheFilterAndReturnsTheChoice)
{
    QTemporaryDir dir;
    // Each mode must open the dialog with the matching accept mode and file mode: Open takes only
    // an existing file, while Save takes any name.
    struct Case {
        FileChoiceMode mode;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode file;
    };
    const Case cases[] = {
        {FileChoiceMode::Open, QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
        {FileChoiceMode::Save, QFileDialog::AcceptSave, QFileDialog::AnyFile},
    };
    for (const Case& c : cases) {
        // The mode is an enum class, so it is cast to int to be printed in the trace.
        SCOPED_TRACE(static_cast<int>(c.mode));
        bool asked = false;
        ScopedModalAnswerer answer([&](QDialog& d) {
            auto& fd = dynamic_cast<QFileDialog&>(d);
            asked = true;
            EXPECT_EQ(fd.acceptMode(), c.accept);
            EXPECT_EQ(fd.fileMode(), c.file);
            EXPECT_EQ(fd.directory().absolutePath(), QDir(dir.path()).absolutePath());
            EXPECT_EQ(fd.nameFilters(), QStringList{"Data File (*.qzfs)"});
            // Both modes must keep the dialog's overwrite confirmation switched on.
            EXPECT_FALSE(fd.testOption(QFileDialog::DontConfirmOverwrite));
            fd.selectFile(dir.filePath("live.qzfs"));
            d.done(QDialog::Accepted); // past the overwrite question, which is the dialog's own
        });
        // ChooseFilePath runs the dialog through the modal seam, so the answerer above makes the
        // choice and no window waits for a user.
        const QString path = ChooseFilePath(nullptr, c.mode, dir.path(), "Data File (*.qzfs)");
        EXPECT_TRUE(asked);
        EXPECT_EQ(QFileInfo(path).fileName(), "live.qzfs");
    }
}

TEST(FileChooser, CancelGivesNoPath)
{
    // Rejecting the dialog must give an empty path, which callers detect with isEmpty.
    ScopedModalAnswerer answer([](QDialog& d) { d.reject(); });
    EXPECT_TRUE(ChooseFilePath(nullptr, FileChoiceMode::Save, QDir::tempPath(), "Data File (*.qzfa)").isEmpty());
}

} // namespace
