// Pictures of the view's commands in both languages, written when
// VXT_GALLERY_DIR is set: the view after a language switch, menu 112
// without and with a link, menu 113, the version window in both modes and
// the help box.
#include "ViewTestSupport.h"

#include "link/KTVCommand.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "platform/CtrlId.h"
#include "platform/PopupSeam.h"
#include "shell/VersionDlg.h"
#include "shell/ViewGlobals.h"
#include "support/ModalScript.h"
#include "support/GalleryDir.h"

#include <QDir>
#include <QPushButton>

namespace viewtest {
namespace {

class ViewCommandsGalleryTest : public ViewFixture {
protected:
    // Opens the menu through its button and saves it as the user sees it.
    void SaveMenu(int buttonId, const QString& path)
    {
        bool seen = false;
        const ScopedPopupChooser chooser([&](QMenu& menu) -> QAction* {
            menu.ensurePolished();
            menu.resize(menu.sizeHint());
            EXPECT_TRUE(menu.grab().save(path));
            seen = true;
            return nullptr;
        });
        Click(buttonId);
        EXPECT_TRUE(seen) << buttonId;
    }

    void Click(int id) { qobject_cast<QAbstractButton*>(FindCtrl(view.get(), id))->click(); }
};

TEST_F(ViewCommandsGalleryTest, WritesTheViewMenusVersionWindowAndHelpBox)
{
    const QString dir = GalleryDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    const QTemporaryDir noHelp;
    {
        // The version a connected device reported last.
        DataLockGuard data(g_csData);
        g_deviceVersion.fill(0);
        const std::string_view version = "MPQZ-CV1.04";
        std::copy(version.begin(), version.end(), g_deviceVersion.begin());
    }
    for (const bool chinese : {false, true}) {
        const QString suffix = chinese ? QStringLiteral("-zh.png") : QStringLiteral("-en.png");
        const auto file = [&](const char* name) { return dir + QLatin1Char('/') + QLatin1String(name) + suffix; };
        // Started in the other language, then switched.
        g_bChinese = chinese ? 0 : 1;
        MakeView();
        Click(2847);
        ASSERT_EQ(g_bChinese.load() != 0, chinese);
        EXPECT_TRUE(view->grab(QRect(0, 0, 1204, 670)).save(file("view-language-switched")));

        // Button 8801 is hidden; its handler still opens the menu below it.
        SaveMenu(8801, file("menu-112-no-link"));
        SaveMenu(8802, file("menu-113"));

        ModalScript script;
        script.Then([&](QDialog& dialog) {
            EXPECT_EQ(dialog.size(), QSize(305, 137));
            EXPECT_TRUE(dialog.grab().save(file("version-window-branded")));
            qobject_cast<QPushButton*>(FindCtrl(&dialog, CVersionDlg::kModeId))->click();
            EXPECT_TRUE(dialog.grab().save(file("version-window-original")));
            qobject_cast<QPushButton*>(FindCtrl(&dialog, CVersionDlg::kQuitId))->click();
        });
        view->OnMenuCommand(731);

        g_szHelpFileCn = noHelp.filePath(QStringLiteral("CH_Help.chm"));
        g_szHelpFileEn = noHelp.filePath(QStringLiteral("EN_Help.chm"));
        script.Then([&](QDialog& dialog) {
            EXPECT_TRUE(dialog.grab().save(file("help-box")));
            dialog.accept();
        });
        view->OnMenuCommand(730);

        DestroyView();
    }

    // With a link the device items of menu 112 are enabled.
    MakeView();
    OpenLink(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    // The progress window disables the view until the live set is in.
    ASSERT_TRUE(PumpUntil([&] { return g_bDeviceOnline.load() == 1 && view->isEnabled(); }));
    for (const bool chinese : {false, true}) {
        g_bChinese = chinese ? 1 : 0;
        view->ToggleLanguage(false);
        SaveMenu(8801, dir + (chinese ? QStringLiteral("/menu-112-link-zh.png") : QStringLiteral("/menu-112-link-en.png")));
    }
}

} // namespace
} // namespace viewtest
