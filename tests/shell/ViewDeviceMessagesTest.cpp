// The view's handling of the device's notices against the simulated device
// on 127.0.0.1: the version check in both languages, the input-source
// reports, duplicate roles sent back clean, the empty data reply, the
// factory reset over TCP and the bad-file question.
#include "TransferTestSupport.h"

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DefaultOutputBlocks.h"
#include "model/KTV_Data.h"
#include "model/LockMask.h"
#include "link/Net_Socket.h"
#include "platform/CtrlId.h"

namespace viewtest {
namespace {

using linktest::Transport;

class VersionCheckViewTest : public TransferFixture, public testing::WithParamInterface<bool> {};

TEST_P(VersionCheckViewTest, AcceptedDroppedWithTheTextOrSilently)
{
    const bool zh = GetParam();
    g_bChinese = zh ? 1 : 0;
    struct Case {
        const char* version;
        bool accepted;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"MPQZ-CV1.07", true, "", ""},
        {"MPQZ-CV2.00", false,
         " If software version is lower than the device version, only the software at version, PPTW_CV2.01 to "
         "PPTW_CV2.99, can be connected with this device.",
         "PC软件版本比设备版本号低，只有版本号为“PPTW-CV2.01到PPTW-CV2.99”之间的PC软件才能和该版本的设备连接。"},
        {"MPTW-CV1.00", false, "", ""},
        {"MPQZ-CX1.00", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        boxes.clear();
        device.SetVersionText(c.version);
        MakeView();
        // USB: a dropped device stays dropped until it is plugged in again.
        OpenLink(Transport::Usb);
        if (c.accepted) {
            ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= 1; }));
            EXPECT_EQ(g_bDeviceOnline.load(), 1);
            EXPECT_TRUE(view->IsLinkOpen());
        } else {
            ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_DEVICE_VERSION) >= 1 && !view->IsLinkOpen(); }));
            DataLockGuard data(g_csData);
            EXPECT_EQ(std::string(g_deviceVersion.begin(), g_deviceVersion.end()), std::string(12, ' '));
        }
        std::vector<QString> warnings;
        for (const Shown& box : boxes)
            if (box.code == CMessageBox::kCodeWarningChinese || box.code == CMessageBox::kCodeWarningEnglish)
                warnings.push_back(box.text);
        const QString text = QString::fromUtf8(zh ? c.chinese : c.english);
        // A second link attempt of the start-up may meet the device again.
        EXPECT_EQ(warnings.empty(), text.isEmpty());
        for (const QString& warning : warnings)
            EXPECT_EQ(warning, text);
        DestroyView();
        port.Unplug(linktest::kHidPath);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, VersionCheckViewTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Chinese" : "English"; });

class DeviceMessagesTest : public TransferFixture {};

TEST_F(DeviceMessagesTest, InputSourceReports)
{
    ConnectOnline(Transport::Usb);
    struct Case {
        const char* what;
        int curInput;
        std::uint8_t layout;
        std::uint8_t source;
        std::uint8_t second;
        bool applied;
    };
    const Case cases[] = {
        {"same source: meters only", 2, 0, 2, 3, false},
        {"layout 0, second source with a level in its byte", 0, 0, 4, 40, true},
        {"layout 1", 0, 1, 3, 2, true},
        {"layout 2 has no row for source 4", 0, 2, 4, 255, true},
        {"no such channel", 0, 0, 9, 1, false},
    };
    // Waits until the view has handled a report and delivers what that
    // handling posted. The view reads the status bytes as it handles a
    // report, so the report shows what the worker stored last.
    const auto handleAReport = [&] {
        const int reports = messages.Count(WM_INPUT_SOURCE_REPORT);
        const bool handled = PumpUntil([&] { return messages.Count(WM_INPUT_SOURCE_REPORT) > reports; });
        QCoreApplication::sendPostedEvents();
        return handled;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The status bytes hold the new source once a poll the device took
        // after the change is answered, which is before it takes the next.
        device.SetInputSource(c.source, c.second);
        ASSERT_TRUE(AfterPolls(2));
        // The input page follows an applied report; once it has, the reports
        // name the page's channel and nothing more is applied. A report
        // handled after that delivers every switch posted before.
        if (c.source < 6) {
            ASSERT_TRUE(PumpUntil([&] { return g_nCurInput == c.source; }));
        }
        ASSERT_TRUE(handleAReport());
        // Only then is the channel under test set, so the next report meets it.
        g_nCurInput = c.curInput;
        const std::uint8_t mixBefore = 77;
        {
            DataLockGuard data(g_csData);
            g_sysParams[1] = c.layout;
            g_sysParams[4] = mixBefore;
        }
        CInputGroupTable expected = g_inputGroupTable;
        if (c.applied) {
            expected.SelectRow(c.source, c.layout);
            expected.SetEntry(c.second > 5 ? kInputSourceOff : c.second);
        }
        const int applies = messages.Count(WM_INPUT_SOURCE_APPLY);
        ASSERT_TRUE(handleAReport());
        EXPECT_EQ(messages.Count(WM_INPUT_SOURCE_APPLY) > applies, c.applied);
        EXPECT_EQ(g_inputGroupTable.Entry(), expected.Entry());
        EXPECT_EQ(g_inputGroupTable.Row(), expected.Row());
        DataLockGuard data(g_csData);
        // The byte is kept as the device sent it.
        EXPECT_EQ(g_sysParams[4], c.applied ? c.second : mixBefore);
    }
}

TEST_F(DeviceMessagesTest, DuplicateRolesGoBackClean)
{
    device.Modify([](SimState& s) {
        s.sys[16] = 1;
        s.sys[17] = 1;
    });
    ConnectOnline(Transport::Usb);
    ASSERT_TRUE(PumpUntil([&] { return device.State().sys[17] == 0; }));
    EXPECT_EQ(device.State().sys[16], 1);
}

// The level of the selected source comes from the system bytes the device
// reports; a byte outside the level's range (source 2 with the second
// source OFF, 255) is shown held to the range and never asks a question:
// nobody has loaded anything that could be restored.
TEST_F(DeviceMessagesTest, SystemReportsShowTheSourceLevelHeldToRangeWithoutAQuestion)
{
    struct Case {
        const char* what;
        std::uint8_t source;
        std::uint8_t secondSource;
        std::uint8_t levelByte;
        int shown;
    };
    const Case cases[] = {
        {"source 2, second source OFF", 2, 255, 255, 40},
        {"source 3, a byte above the range", 3, 255, 41, 40},
        {"source 1, a level in range", 1, 3, 17, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t levelIndex = 3 + static_cast<std::size_t>(c.source) - 1;
        device.SetInputSource(c.source, c.secondSource);
        device.Modify([&](SimState& s) { s.sys[levelIndex] = c.levelByte; });
        boxes.clear();
        boxAnswer = IDNO;
        ConnectOnline(Transport::Usb);
        const int systemReads = messages.Count(WM_SYSTEM_DATA_READ);
        // Another extension-table reply while online: again no question.
        {
            std::lock_guard held(g_csLink);
            view->Command().AddSendData(BuildItemRead(ITEM_EXT_TABLE, 0));
        }
        ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_SYSTEM_DATA_READ) > systemReads; }));
        for (const Shown& box : boxes)
            ADD_FAILURE() << "asked: " << box.text.toStdString();
        EXPECT_EQ(qobject_cast<CBitmapSlider*>(FindCtrl(view.get(), 2837))->GetPos(), c.shown);
        EXPECT_EQ(qobject_cast<CNumSpin*>(FindCtrl(view.get(), 2838))->StoredPos(), c.shown);
        {
            // The byte stays as the device gave it.
            DataLockGuard data(g_csData);
            EXPECT_EQ(g_sysParams[levelIndex], c.levelByte);
        }
        DestroyView();
        port.Unplug(linktest::kHidPath);
    }
}

TEST_F(DeviceMessagesTest, EmptyDataReplyDropsTheLinkAndAsksForAnUpdate)
{
    ConnectOnline(Transport::Usb);
    device.InjectFault(SimFault::ZeroLengthData, 1, SimMatch{CMD_READ, BLOCK_SYSTEM, ITEM_STATUS});
    ASSERT_TRUE(PumpUntil([&] { return !view->IsLinkOpen() && !boxes.empty(); }));
    EXPECT_EQ(boxes.back().text, QStringLiteral("Please Update the Firmware!"));
    EXPECT_EQ(boxes.back().code, CMessageBox::kCodeWarningClose);
}

TEST_F(DeviceMessagesTest, PulledDeviceLeavesTheDefaultsOnScreen)
{
    ConnectOnline(Transport::Usb);
    document.m_data.GetOutData(3)->SetLevel(123);
    port.Unplug(linktest::kHidPath);
    ASSERT_TRUE(PumpUntil([&] { return !view->IsLinkOpen(); }));
    const auto& block = g_defaultOutputBlocks[3];
    EXPECT_EQ(document.m_data.GetOutData(3)->GetLevel(), block[31 * 8 + 2] | block[31 * 8 + 3] << 8);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().text, QStringLiteral("Connection failure!"));
}

TEST_F(DeviceMessagesTest, FactoryResetOverTcpKeepsTheConfiguredAddress)
{
    const QByteArray endpoint = "127.0.0.1:" + QByteArray::number(server.Port());
    qputenv("VXT281_DEVICE", endpoint);
    ConnectOnline(Transport::Tcp);
    // Whatever the port became meanwhile, the configured one comes back.
    g_nDevicePort = 1;
    view->SendSystemItem(ITEM_FACTORY_RESET, 0);
    EXPECT_TRUE(view->DisplayDlg()->isVisible());
    EXPECT_TRUE(view->DisplayDlg()->IsFactoryMode());
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_RESET_NET_DEFAULTS) >= 1; }));
    qunsetenv("VXT281_DEVICE");
    EXPECT_EQ(g_nDevicePort.load(), server.Port());
    {
        DataLockGuard data(g_csData);
        EXPECT_EQ(g_deviceIp, "127.0.0.1");
    }
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().text, QStringLiteral("Connection failure!"));
}

TEST_F(DeviceMessagesTest, BadFileAnsweredYesResetsAnsweredNoLeavesInOrder)
{
    MakeView();
    g_bLockOn = 1;
    document.m_data.GetOutData(3)->SetLevel(123);
    boxAnswer = IDYES;
    view->OnFileDataError();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("File Data Error!\n Click 'Yes', clear the current data. Click on 'No' to exit the program!"));
    EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(g_bLockOn.load(), 0);
    const auto& block = g_defaultOutputBlocks[3];
    EXPECT_EQ(document.m_data.GetOutData(3)->GetLevel(), block[31 * 8 + 2] | block[31 * 8 + 3] << 8);
    EXPECT_FALSE(view->ExitStepsDone());

    boxAnswer = IDNO;
    view->OnFileDataError();
    EXPECT_TRUE(view->ExitStepsDone());
}

} // namespace
} // namespace viewtest
