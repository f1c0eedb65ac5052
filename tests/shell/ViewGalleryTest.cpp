// Pictures of the tuning view at start, with the input page shown, and of
// the exit question, in both languages, written when VXT_GALLERY_DIR is set.
// Without it the input page's places in the view are still checked.
#include "ViewTestSupport.h"

#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "pages/input/InPutDlg.h"
#include "platform/CtrlId.h"
#include "shell/SaveData_Dlg.h"
#include "support/ModalScript.h"
#include "support/GalleryDir.h"

#include <QDir>

namespace viewtest {
namespace {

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

// The input page as the view shows it, in both EQ modes and languages: the
// page covers the view's page area and every shown control of the page lies
// wholly inside it, where the view shows it.
TEST_F(ViewGalleryTest, InputPageShowsEveryControlInsideThePageArea)
{
    const QString dir = qEnvironmentVariable("VXT_GALLERY_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    for (const bool chinese : {false, true}) {
        g_bChinese = chinese ? 1 : 0;
        MakeView();
        view->show();
        view->OnInputPage();
        CInPutDlg& page = *view->InputPage();
        ASSERT_TRUE(page.isVisible());
        const QWidget& area = *page.parentWidget();
        EXPECT_EQ(page.geometry(), area.rect());
        for (const int mode : {0, 1}) {
            document.m_data.GetMusicInData(g_nCurInput)->SetEqMode(mode);
            page.LoadFromRecord();
            for (QWidget* control : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!control->isVisibleTo(&page))
                    continue;
                const QRect inArea(control->mapTo(&area, QPoint(0, 0)), control->size());
                EXPECT_TRUE(area.rect().contains(inArea)) << "mode " << mode << ": " << GetCtrlId(control);
            }
            const QString name = QStringLiteral("/main-view-input-%1-%2.png")
                                     .arg(mode == 0 ? QStringLiteral("peq") : QStringLiteral("geq"))
                                     .arg(chinese ? QStringLiteral("zh") : QStringLiteral("en"));
            if (!dir.isEmpty()) {
                EXPECT_TRUE(view->grab(QRect(0, 0, 1204, 670)).save(dir + name));
            }
        }
        document.m_data.GetMusicInData(g_nCurInput)->SetEqMode(0);
        DestroyView();
    }
}

} // namespace
} // namespace viewtest
