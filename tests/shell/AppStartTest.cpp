// The application object's start-up: the frame and its view, the language
// from the system locale, the one message-box road and the first link
// attempt posted once.
#include "link/LinkSessionSupport.h"

#include "controls/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/SystemLocale.h"
#include "shell/AboutDlg.h"
#include "shell/ChildFrame.h"
#include "shell/MsgBox.h"
#include "support/ModalScript.h"
#include "shell/MainFrame.h"
#include "shell/VXT281App.h"
#include "pages/PageState.h"
#include "support/WholeProgramState.h"

#include <QLabel>
#include <QLocale>
#include <QProcess>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

class AppStartTest : public linktest::LinkGlobalsFixture {
    teststate::UpperLayerState m_upperState;

protected:
    linktest::FakeProbe probe;
    fakehid::FakeHidPort port;
};

TEST_F(AppStartTest, StartsTheWindowWithTheViewAndRoutesEveryBox)
{
    // Whatever the settings say, the device is on the loopback address and nothing answers.
    qputenv("VXT281_DEVICE", "127.0.0.1:1");
    probe.SetAdapters({});
    probe.SetAnswers(false);
    ViewLinkSetup setup;
    setup.hidPort = &port;
    setup.probe = &probe;
    setup.timings = linktest::FastTimings();
    CVXT281App app(setup);
    ASSERT_TRUE(app.InitInstance());

    EXPECT_EQ(g_bChinese.load() != 0, IsChineseLocale(QLocale::system()));
    EXPECT_EQ(app.MainFrame()->size(), QSize(1204, 670));
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.MainFrame()->ChildFrame()->size(), QSize(1248, 674));
    ASSERT_NE(app.View(), nullptr);
    EXPECT_EQ(app.View()->parentWidget(), app.MainFrame()->ChildFrame());
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("VELTRO"));

    // Every box goes through the application object: the product name as caption.
    QString caption;
    {
        const ScopedModalAnswerer answerer([&](QDialog& dialog) {
            caption = dialog.windowTitle();
            dialog.reject();
        });
        TimedMessageBox(nullptr, QStringLiteral("x"), QStringLiteral("ignored"), MB_OK, 0, 0);
    }
    EXPECT_EQ(caption, QStringLiteral("VELTRO"));

    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(probe.Pings(), 0);
    qunsetenv("VXT281_DEVICE");
}

} // namespace

namespace {

// Start-up in a process of its own with the locale a case names (the system
// locale is read once per process). Run by the table test below only.
TEST_F(AppStartTest, LanguageFromTheLocaleOfThisProcess)
{
    const QString expected = qEnvironmentVariable("VXT_EXPECT_LANGUAGE");
    if (expected.isEmpty())
        GTEST_SKIP() << "run by AppStartLocale.EachLocaleStartsInItsLanguage";
    qputenv("VXT281_DEVICE", "127.0.0.1:1");
    probe.SetAdapters({});
    ViewLinkSetup setup;
    setup.hidPort = &port;
    setup.probe = &probe;
    setup.timings = linktest::FastTimings();
    CVXT281App app(setup);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(g_bChinese.load() != 0, expected == QStringLiteral("zh")) << QLocale::system().name().toStdString();
    qunsetenv("VXT281_DEVICE");
}

TEST(AppStartLocale, EachLocaleStartsInItsLanguage)
{
    struct Case {
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh"}, {"zh_TW.UTF-8", "en"}, {"zh_HK.UTF-8", "en"}, {"en_US.UTF-8", "en"}, {"de_DE.UTF-8", "en"},
    };
    // The children start together and each is waited for without a clock:
    // a busy machine may take minutes over them, and a child that hangs is
    // stopped by the test run's own time-out.
    std::vector<std::unique_ptr<QProcess>> children;
    for (const Case& c : cases) {
        auto& child = *children.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.lang));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        env.insert(QStringLiteral("VXT_EXPECT_LANGUAGE"), QString::fromLatin1(c.expected));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=AppStartTest.LanguageFromTheLocaleOfThisProcess")});
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        QProcess& child = *children[i];
        const char* lang = cases[i].lang;
        ASSERT_TRUE(child.waitForFinished(-1)) << lang << ": " << child.errorString().toStdString();
        const QByteArray output = child.readAllStandardOutput();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << lang << "\n" << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << lang << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << lang << "\n" << output.toStdString();
    }
}

TEST(AboutDlg, CaptionAndVersionInBothLanguages)
{
    const teststate::SavedWholeProgramState saved;
    for (const bool chinese : {false, true}) {
        g_bChinese = chinese ? 1 : 0;
        CAboutDlg about;
        ModalScript script;
        script.Then([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), chinese ? QStringLiteral("关于") : QStringLiteral("About"));
            EXPECT_EQ(about.VersionStatic()->text(), QStringLiteral("TD-318 Version 1.0"));
            dialog.accept();
        });
        EXPECT_EQ(about.DoModal(), IDOK);
    }
}

TEST(MsgBox, ItsBoxClosesItselfAfterASecond)
{
    QWidget owner;
    CMsgBox msgBox;
    msgBox.Create(&owner);
    msgBox.Create(nullptr); // once only
    EXPECT_TRUE(msgBox.IsCreated());
    ModalScript script;
    script.Then([&owner](QDialog& dialog) {
        auto* box = qobject_cast<CMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Code(), CMsgBox::kAutoCloseMs);
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_TRUE(box->CloseTimer().isActive());
        box->OnTimer(TIMER_MSGBOX_CLOSE);
    });
    EXPECT_EQ(msgBox.ShowAutoClose(QStringLiteral("Saved")), IDOK);
}

} // namespace
