// The splash window: only when enabled and with a picture, once at a time,
// ended by its timer, a key or a mouse button.
#include "shell/SplashWnd.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SplashWnd, ShowsOnlyWhenEnabledWithAPictureAndEndsOnInput)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("splash.png"));
    QPixmap picture(120, 60);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(file));

    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(1000, file, nullptr);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(1000, QString(), nullptr);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    CSplashWnd::ShowSplashScreen(1000, dir.filePath(QStringLiteral("missing.png")), nullptr);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    CSplashWnd::ShowSplashScreen(1000, file, nullptr);
    QPointer<CSplashWnd> first = CSplashWnd::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(120, 60));
    CSplashWnd::ShowSplashScreen(1000, file, nullptr);
    EXPECT_EQ(CSplashWnd::Current(), first) << "one splash at a time";

    const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(key));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(key));

    CSplashWnd::ShowSplashScreen(1, file, nullptr);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // However late the loop gets to it; the bound only keeps a broken test from hanging.
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; }, 60000)) << "its timer ends it";
    CSplashWnd::EnableSplashScreen(false);
}

} // namespace
