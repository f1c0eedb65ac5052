// Pictures of the tuning view at start and of the exit question, in both
// languages, written when VXT_GALLERY_DIR is set.
#include "ViewTestSupport.h"

#include "shell/SaveData_Dlg.h"
#include "support/ModalScript.h"

#include <QDir>

namespace viewtest {
namespace {

QString GalleryDir()
{
    const QString dir = qEnvironmentVariable("VXT_GALLERY_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

class ViewGalleryTest : public ViewFixture {};

TEST_F(ViewGalleryTest, WritesTheViewAndTheExitQuestion)
{
    const QString dir = GalleryDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    for (const bool chinese : {false, true}) {
        g_bChinese = chinese ? 1 : 0;
        const QString suffix = chinese ? QStringLiteral("-zh.png") : QStringLiteral("-en.png");
        MakeView();
        view->SetPresetName("Rock Stage");
        EXPECT_TRUE(view->grab(QRect(0, 0, 1204, 670)).save(dir + QStringLiteral("/main-view") + suffix));
        DestroyView();

        CSaveData_Dlg question;
        ModalScript script;
        script.Then([&](QDialog& dialog) {
            EXPECT_EQ(dialog.size(), QSize(275, 127));
            EXPECT_TRUE(dialog.grab().save(dir + QStringLiteral("/exit-question") + suffix));
            dialog.reject();
        });
        question.DoModal();
    }
}

} // namespace
} // namespace viewtest
