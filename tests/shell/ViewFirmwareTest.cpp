// The view's firmware pieces: the firmware file choice and its setting, the
// update dialog from the settings menu, the update's end notices, the
// hidden data-log window and the serial link's error box.
#include "ViewTestSupport.h"

#include "link/FirmwareTestSupport.h"
#include "link/KTVFrame.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "platform/CtrlId.h"
#include "platform/Settings.h"
#include "shell/LockDataDlg.h"
#include "shell/UpgradeDlg.h"
#include "shell/ViewMenus.h"
#include "support/ModalScript.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

namespace viewtest {
namespace {

class ViewFirmwareTest : public ViewFixture {
protected:
    // The file dialog answered with `path`.
    static void ChooseFile(ModalScript& script, const QString& path)
    {
        script.Then([path](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->defaultSuffix(), QStringLiteral("bin"));
            EXPECT_EQ(files->nameFilters(), QStringList{QStringLiteral(".bin (*.bin)")});
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
        });
    }

    QTemporaryDir folder;
};

TEST_F(ViewFirmwareTest, BrowseRemembersOnlyAFileThatEndsInBinExactly)
{
    CVXT281View& v = MakeView();
    const QString before = settings::ReadString(settings::kKeyDspMcu, QStringLiteral("Path"));
    struct Case {
        const char* name;
        bool remembered;
    };
    for (const Case& c : {Case{"fw.BIN", false}, Case{"fw.bin", true}}) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        QFile(path).open(QIODevice::WriteOnly);
        ModalScript script;
        ChooseFile(script, path);
        EXPECT_EQ(v.BrowseFirmwareFile(), c.remembered) << c.name;
        // Shown and used either way.
        EXPECT_EQ(g_firmwarePath, path.toStdString());
        const QString storedName = settings::ReadString(settings::kKeyDspMcu, QStringLiteral("Name"));
        const QString storedPath = settings::ReadString(settings::kKeyDspMcu, QStringLiteral("Path"));
        if (c.remembered) {
            EXPECT_EQ(storedName, path);
            EXPECT_EQ(storedPath, folder.path());
        } else {
            EXPECT_NE(storedName, path);
            EXPECT_EQ(storedPath, before);
        }
    }
    // Cancelled: nothing changes.
    const std::string chosen = g_firmwarePath;
    ModalScript script;
    script.Then([](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(v.BrowseFirmwareFile());
    EXPECT_EQ(g_firmwarePath, chosen);
}

TEST_F(ViewFirmwareTest, TheSettingsMenuOpensTheUpdateDialogAndItsEndClearsTheUpdateState)
{
    CVXT281View& v = MakeView();
    ModalScript script;
    script.Then([&](QDialog& dialog) {
        auto* update = qobject_cast<CUpgradeDlg*>(&dialog);
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(v.UpgradeDialog(), update);
        g_bUpdateWaiting = 1; // whatever the dialog leaves is cleared after it
        update->OnQuit();
    });
    v.OnMenuCommand(viewmenu::ID_FIRMWARE_UPDATE);
    EXPECT_EQ(v.UpgradeDialog(), nullptr);
    EXPECT_EQ(g_bUpdateWaiting.load(), 0);
    EXPECT_EQ(g_bUpdateRunning.load(), 0);
    EXPECT_FALSE(v.PollUpdateReconnect(true)) << "no dialog, no attempt";
}

TEST_F(ViewFirmwareTest, TheUpdateEndNoticesShowTheirPrompts)
{
    CVXT281View& v = MakeView();
    ModalScript script;
    script.ThenBox(IDOK).ThenBox(IDOK).ThenBox(IDOK);
    PostMessage(&v, WM_UPDATE_FINISHED, 0, 12); // another code: nothing
    PostMessage(&v, WM_UPDATE_FINISHED, 0, 57);
    // The finished update closes its transport: handled before the network
    // update below gives up reconnecting, with the network the transport chosen.
    ASSERT_TRUE(PumpUntil([&] { return script.Pending() == 2; }));
    g_nLinkType = LINK_TCP;
    PostMessage(&v, WM_UPDATE_NET_LOST);
    ASSERT_TRUE(PumpUntil([&] { return script.Pending() == 0; }));
    g_nLinkType = LINK_NONE;
    EXPECT_EQ(script.BoxTexts(), (std::vector<QString>{QStringLiteral("Update successfully"),
                                                       QStringLiteral("Connection failure!"),
                                                       QStringLiteral("The firmware update failed")}));
}

// An update over Wi-Fi that fails once it reaches its data frames (the
// device echoes another step to every HEXData frame): the status line kept
// the text of the step it was at. By the time the failure box shows, the
// status line says the same failure, and it stays so. Both languages.
class ViewFirmwareFailureTest : public ViewFirmwareTest, public testing::WithParamInterface<int> {};

TEST_P(ViewFirmwareFailureTest, AFailedUpdateShowsItsFailureOnTheStatusLine)
{
    g_bChinese = GetParam();
    CVXT281View& v = MakeView();
    OpenLink(linktest::Transport::Tcp);
    const QString path = folder.filePath(QStringLiteral("fw.bin"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const fwtest::Bytes file = fwtest::McuFile(fwtest::Pattern(4000, 9));
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<qint64>(file.size()));
    }
    device.UpdateMode().SetWrongEcho(HEXData, 1000);
    const bool chinese = GetParam() != 0;
    const QString failed = QString::fromUtf8(chinese ? "固件更新失败" : "The firmware update failed");

    QString boxText;
    QString statusWhileBoxShows;
    ModalScript script;
    script
        .Then([&](QDialog& dialog) {
            auto* update = qobject_cast<CUpgradeDlg*>(&dialog);
            ASSERT_NE(update, nullptr);
            update->FileEdit()->setText(path);
            qobject_cast<QAbstractButton*>(FindCtrl(update, CUpgradeDlg::kUpdateId))->click();
            ASSERT_TRUE(PumpUntil([&] { return script.Pending() == 0; }, 30000ms));
            PumpUntil([] { return true; });
            EXPECT_EQ(update->StatusText(), failed) << "nothing later takes the line back";
            update->OnQuit();
        })
        .Then([&](QDialog& box) {
            boxText = qobject_cast<CMessageBox*>(&box)->Text();
            statusWhileBoxShows = v.UpgradeDialog()->StatusText();
            qobject_cast<CMessageBox*>(&box)->OnOK();
        })
        .ThenBox(IDOK); // the link's not-connected message follows
    v.OnMenuCommand(viewmenu::ID_FIRMWARE_UPDATE);
    const std::vector<std::uint8_t> steps = device.UpdateMode().Steps();
    EXPECT_NE(std::find(steps.begin(), steps.end(), HEXData), steps.end()) << "the data phase was reached";
    EXPECT_EQ(boxText, failed);
    EXPECT_EQ(statusWhileBoxShows, failed);
    EXPECT_EQ(g_bUpdateRunning.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewFirmwareFailureTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(param.param != 0 ? "Chinese" : "English");
                         });

TEST_F(ViewFirmwareTest, TheDataLogWindowIsMadeHiddenAndGoesWithTheView)
{
    CVXT281View& v = MakeView();
    ASSERT_NE(g_pDataLogDlg, nullptr);
    EXPECT_FALSE(g_pDataLogDlg->isVisible());
    EXPECT_TRUE(g_pDataLogDlg->SentText().isEmpty());
    // A window of its own: the form's control lookups never reach its controls.
    EXPECT_FALSE(v.isAncestorOf(g_pDataLogDlg));
    DestroyView();
    EXPECT_EQ(g_pDataLogDlg, nullptr);
}

TEST_F(ViewFirmwareTest, ASerialPortThatCannotOpenIsShownInTheSystemsErrorBox)
{
    CVXT281View& v = MakeView();
    g_serialPortName = "/dev/vxt281-no-such-port";
    ModalScript script;
    script.Then([](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Application Error"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("WARNING:  OpenPort() Failed with the following error: ")));
        box->accept();
    });
    EXPECT_FALSE(v.OpenSerialLink());
    EXPECT_FALSE(v.IsLinkOpen());
    EXPECT_TRUE(v.CloseSerialLink()) << "closing a port that never opened is no failure";
}

} // namespace
} // namespace viewtest
