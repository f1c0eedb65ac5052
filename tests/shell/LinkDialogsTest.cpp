// The connection dialog and the data-log window.
#include "shell/ConnectDlg.h"
#include "shell/LockDataDlg.h"

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "platform/CtrlId.h"
#include "support/ModalScript.h"
#include "support/WholeProgramState.h"
#include "support/GalleryDir.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Fixture for the connection and data-log dialog tests. Each test sets the program-wide values the
// dialogs read, such as g_bChinese, g_nLinkType, g_serialPortName and g_bSameLinkType, before it
// builds a dialog, and then checks them again after the dialog closes.
class LinkDialogsTest : public teststate::WholeProgramStateTest {
protected:
    // Builds the port list a dialog is given. Each name fills the path as "/dev/" plus the name
    // and fills the other three text fields with the bare name. For example, {"ttyUSB0", true}
    // becomes "/dev/ttyUSB0", marked as USB.
    static std::vector<CSerialPortInfo> Ports(std::initializer_list<std::pair<const char*, bool>> names)
    {
        std::vector<CSerialPortInfo> ports;
        for (const auto& [name, usb] : names)
            ports.push_back({std::string("/dev/") + name, name, name, usb, name});
        return ports;
    }

    // Runs the dialog; `act` answers it.
    static int Run(CConnectDlg& dlg, std::function<void(CConnectDlg&)> act)
    {
        // The script must be queued before DoModal, because DoModal blocks until the dialog ends.
        // Every act in these tests ends it, by OnCancel or by the Link button.
        ModalScript script;
        script.Then([&](QDialog& d) { act(static_cast<CConnectDlg&>(d)); });
        return dlg.DoModal();
    }

    // Reads the caption of the button with control id `id`. The tests use it for the three radios
    // and the Link button.
    QString ButtonText(QWidget& dlg, int id) { return qobject_cast<QAbstractButton*>(FindCtrl(&dlg, id))->text(); }
};

TEST_F(LinkDialogsTest, ConnectDialogTextsFollowTheLanguage)
{
    struct Case {
        bool chinese;
        const char* usb;
        const char* wifi;
        const char* com;
        const char* link;
    };
    const Case cases[] = {
        {false, "Use the USB connect to the device", "Use the WIFI connect to the device",
         "Use the COM connect to the device", "Link"},
        {true, "使用USB连接到设备", "使用WIFI无线连接到设备", "使用COM连接到设备", "联机"},
    };
    for (const Case& c : cases) {
        g_bChinese = c.chinese ? 1 : 0;
        // The texts do not depend on the ports, so an empty port list is enough here.
        CConnectDlg dlg(nullptr, [] { return std::vector<CSerialPortInfo>{}; });
        Run(dlg, [&](CConnectDlg& d) {
            EXPECT_EQ(ButtonText(d, CConnectDlg::kUsbRadioId), QString::fromUtf8(c.usb));
            EXPECT_EQ(ButtonText(d, CConnectDlg::kWifiRadioId), QString::fromUtf8(c.wifi));
            EXPECT_EQ(ButtonText(d, CConnectDlg::kComRadioId), QString::fromUtf8(c.com));
            EXPECT_EQ(ButtonText(d, CConnectDlg::kLinkId), QString::fromUtf8(c.link));
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.link));
            d.OnCancel();
        });
    }
}

TEST_F(LinkDialogsTest, ThePortListPicksTheRememberedThenAUsbThenTheFirstPort)
{
    struct Case {
        std::vector<CSerialPortInfo> ports;
        std::string remembered;
        QStringList shown;
        QString selected;
    };
    // The cases trace the pick order. A remembered name that is listed wins ("ttyS1"). An unlisted
    // name ("COM9") falls to the first USB port. With no USB port the first port is picked. A port
    // with an empty name is left out. An empty list shows a single "NULL" entry.
    const Case cases[] = {
        {Ports({{"ttyS0", false}, {"ttyUSB0", true}, {"ttyS1", false}}), "ttyS1", {"ttyS0", "ttyUSB0", "ttyS1"}, "ttyS1"},
        {Ports({{"ttyS0", false}, {"ttyUSB0", true}}), "COM9", {"ttyS0", "ttyUSB0"}, "ttyUSB0"},
        {Ports({{"ttyS0", false}, {"ttyS1", false}}), "NULL", {"ttyS0", "ttyS1"}, "ttyS0"},
        {Ports({{"", true}, {"ttyS1", false}}), "", {"ttyS1"}, "ttyS1"},
        {{}, "ttyS0", {"NULL"}, "NULL"},
    };
    for (const Case& c : cases) {
        g_serialPortName = c.remembered;
        // The link type is USB, so the combo is disabled, yet the list and the pick are still
        // filled in.
        g_nLinkType = LINK_USB;
        CConnectDlg dlg(nullptr, [&] { return c.ports; });
        Run(dlg, [&](CConnectDlg& d) {
            QStringList shown;
            for (int i = 0; i < d.PortCombo()->count(); ++i)
                shown << d.PortCombo()->itemText(i);
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(d.PortCombo()->currentText(), c.selected);
            d.OnCancel();
        });
        // The pick is written back even though the dialog was cancelled. For example, a remembered
        // "COM9" becomes "ttyUSB0".
        EXPECT_EQ(g_serialPortName, c.selected.toStdString());
    }
}

TEST_F(LinkDialogsTest, TheRadioOfTheLinkTypeIsSelectedAndOnlyComEnablesThePorts)
{
    struct Case {
        int linkType;
        int radio;
    };
    // LINK_NONE has no radio of its own, so it falls back to the USB radio.
    const Case cases[] = {
        {LINK_NONE, CConnectDlg::kUsbRadioId},
        {LINK_USB, CConnectDlg::kUsbRadioId},
        {LINK_TCP, CConnectDlg::kWifiRadioId},
        {LINK_SERIAL, CConnectDlg::kComRadioId},
    };
    for (const Case& c : cases) {
        g_nLinkType = c.linkType;
        CConnectDlg dlg(nullptr, [] { return Ports({{"ttyS0", false}}); });
        Run(dlg, [&](CConnectDlg& d) {
            for (const int id : {CConnectDlg::kUsbRadioId, CConnectDlg::kWifiRadioId, CConnectDlg::kComRadioId})
                EXPECT_EQ(qobject_cast<QAbstractButton*>(FindCtrl(&d, id))->isChecked(), id == c.radio) << id;
            EXPECT_EQ(d.PortCombo()->isEnabled(), c.radio == CConnectDlg::kComRadioId);
            // Clicking COM enables the combo and clicking WIFI disables it again, whatever the
            // starting type was.
            qobject_cast<QAbstractButton*>(FindCtrl(&d, CConnectDlg::kComRadioId))->click();
            EXPECT_TRUE(d.PortCombo()->isEnabled());
            qobject_cast<QAbstractButton*>(FindCtrl(&d, CConnectDlg::kWifiRadioId))->click();
            EXPECT_FALSE(d.PortCombo()->isEnabled());
            d.OnCancel();
        });
        // The radio clicks above leave the global link type untouched, because the dialog was
        // cancelled.
        EXPECT_EQ(g_nLinkType.load(), c.linkType) << "Cancel changes nothing";
    }
}

TEST_F(LinkDialogsTest, LinkSetsTheLinkTypeAndWhetherItIsTheSame)
{
    struct Case {
        int before;
        int radio;
        int after;
        int same;
    };
    // `same` is 1 only when the chosen type equals the type before. Starting from LINK_NONE and
    // choosing USB therefore gives 0.
    const Case cases[] = {
        {LINK_USB, CConnectDlg::kUsbRadioId, LINK_USB, 1},
        {LINK_USB, CConnectDlg::kWifiRadioId, LINK_TCP, 0},
        {LINK_TCP, CConnectDlg::kComRadioId, LINK_SERIAL, 0},
        {LINK_SERIAL, CConnectDlg::kComRadioId, LINK_SERIAL, 1},
        {LINK_NONE, CConnectDlg::kUsbRadioId, LINK_USB, 0},
    };
    for (const Case& c : cases) {
        g_nLinkType = c.before;
        // -1 is neither result, so each case shows that the dialog wrote 0 or 1 itself.
        g_bSameLinkType = -1;
        CConnectDlg dlg(nullptr, [] { return Ports({{"ttyS0", false}, {"ttyS1", false}}); });
        const int result = Run(dlg, [&](CConnectDlg& d) {
            qobject_cast<QAbstractButton*>(FindCtrl(&d, c.radio))->click();
            if (c.radio == CConnectDlg::kComRadioId) {
                // Both the combo index and the handler are driven, so the stored port comes from
                // this pick: index 1 is "ttyS1".
                d.PortCombo()->setCurrentIndex(1);
                d.OnPortSelected(1);
            }
            d.LinkButton()->click();
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(g_nLinkType.load(), c.after);
        EXPECT_EQ(g_bSameLinkType.load(), c.same);
        if (c.radio == CConnectDlg::kComRadioId) {
            EXPECT_EQ(g_serialPortName, "ttyS1");
        }
    }
}

TEST_F(LinkDialogsTest, TheDataLogAppendsWithTimeAndLineEndsAndClears)
{
    CLockDataDlg dlg;
    EXPECT_EQ(dlg.size(), QSize(714, 356)); // 476 x 219 dialog units of the system font
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Lock"));
    EXPECT_NE(FindCtrl(&dlg, CLockDataDlg::kSpareEdit1Id), nullptr);
    EXPECT_NE(FindCtrl(&dlg, CLockDataDlg::kSpareEdit2Id), nullptr);

    // The last flag ends the line. "72 72" followed by " EE" with a line end gives "72 72 EE\n".
    dlg.AddSentText(QStringLiteral("72 72"), false, false);
    dlg.AddSentText(QStringLiteral(" EE"), false, true);
    // With the time flag set, the received line gets a delay suffix whose number varies, so only
    // its start and end are checked.
    dlg.AddReceivedText(QStringLiteral("AA"), true, true);
    EXPECT_EQ(dlg.SentText(), QStringLiteral("72 72 EE\n"));
    const QString received = dlg.ReceivedText();
    EXPECT_TRUE(received.startsWith(QStringLiteral("AA (延时(秒)="))) << received.toStdString();
    EXPECT_TRUE(received.endsWith(QStringLiteral(" )\n"))) << received.toStdString();

    // Clear empties both logs and does not show the window.
    qobject_cast<QAbstractButton*>(FindCtrl(&dlg, CLockDataDlg::kClearId))->click();
    EXPECT_TRUE(dlg.SentText().isEmpty());
    EXPECT_TRUE(dlg.ReceivedText().isEmpty());
    EXPECT_FALSE(dlg.isVisible());

    dlg.AddSentText(QStringLiteral("x"), false, false);
    // Unlike Clear, ClearAndShow also makes the window visible.
    dlg.ClearAndShow();
    EXPECT_TRUE(dlg.SentText().isEmpty());
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(LinkDialogsTest, Gallery)
{
    const QString dir = GalleryDir();
    // The screenshots are only written when a gallery directory is set; otherwise the test is
    // skipped.
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    for (const bool chinese : {false, true}) {
        g_bChinese = chinese ? 1 : 0;
        const QString suffix = chinese ? QStringLiteral("-zh.png") : QStringLiteral("-en.png");
        // A serial link with ttyUSB0 remembered shows the COM radio chosen, the combo enabled and
        // the USB port picked.
        g_nLinkType = LINK_SERIAL;
        g_serialPortName = "ttyUSB0";
        CConnectDlg connect(nullptr, [] { return Ports({{"ttyS0", false}, {"ttyUSB0", true}}); });
        Run(connect, [&](CConnectDlg& d) {
            d.grab().save(dir + QStringLiteral("/connect-dialog") + suffix);
            d.OnCancel();
        });
        CLockDataDlg log;
        log.AddSentText(QStringLiteral("72 72 72 EE A2 01 00 09"), false, true);
        log.AddReceivedText(QStringLiteral("72 72 72 EE 01 01"), false, true);
        // The log window is never shown; grab renders it as it stands, with the one sent line and
        // the one received line.
        log.grab().save(dir + QStringLiteral("/data-log") + suffix);
    }
}

} // namespace
