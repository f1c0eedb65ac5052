// The version window of the settings menu: its texts in both languages, the
// device's version, the mode switch without a device and against the
// simulated device on 127.0.0.1, and the user's image given back when the
// window closes in the unbranded mode.
#include "TransferTestSupport.h"

#include "controls/BitButton.h"
#include "controls/HyLink.h"
#include "controls/TransparentStatic.h"
#include "link/KTVCommand.h"
#include "link/UpdateState.h"
#include "model/DefaultOutputBlocks.h"
#include "model/KTV_Data.h"
#include "model/SystemItems.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "res/Artwork.h"
#include "shell/VersionDlg.h"
#include "shell/ViewMenus.h"

#include <QPushButton>

#include <cstring>

namespace viewtest {
namespace {

using linktest::Transport;

// SetUp clears g_brandMode and g_bModeSent because these globals outlive a test; each test then
// starts in the branded mode with no mode write pending.
class VersionDlgTest : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        g_brandMode = 0;
        g_bModeSent = 0;
    }

    // Opens the window through menu item 731; `act` plays the user.
    void OpenVersionWindow(const std::function<void(CVersionDlg&)>& act)
    {
        // Stays false unless the dialog hook ran, so a menu command that opens nothing fails the
        // test.
        bool opened = false;
        // The hook runs while the modal window is shown. Any other dialog is rejected at once so
        // the modal loop returns instead of hanging the test.
        onDialog = [&](QDialog& dialog) {
            auto* version = qobject_cast<CVersionDlg*>(&dialog);
            if (version == nullptr) {
                ADD_FAILURE() << "expected the version window, got " << dialog.metaObject()->className();
                dialog.reject();
                return;
            }
            opened = true;
            act(*version);
        };
        // This returns only after the window has closed, so the checks below see the state the
        // close left behind.
        view->OnMenuCommand(viewmenu::ID_ABOUT);
        // Cleared so later dialogs are not sent to a lambda whose captured references have gone
        // out of scope.
        onDialog = nullptr;
        EXPECT_TRUE(opened);
        // The window's global pointer must be reset once it closes.
        EXPECT_EQ(g_pVersionDlg, nullptr);
    }

    // The id must name a QPushButton or a QLabel, because the label cast is used without a check.
    static QString TextOf(const QWidget& dialog, int id)
    {
        const QWidget* control = FindCtrl(&dialog, id);
        if (const auto* button = qobject_cast<const QPushButton*>(control))
            return button->text();
        return qobject_cast<const QLabel*>(control)->text();
    }

    static void Click(QWidget& dialog, int id) { qobject_cast<QPushButton*>(FindCtrl(&dialog, id))->click(); }

    // Holds g_csData while writing. It zeroes the whole buffer first, so a short copy still ends
    // in zeros, and it copies no more than the buffer's size.
    static void SetDeviceVersion(const char* bytes, std::size_t length)
    {
        DataLockGuard data(g_csData);
        g_deviceVersion.fill(0);
        std::memcpy(g_deviceVersion.data(), bytes, std::min(length, g_deviceVersion.size()));
    }

    bool BrandButtonChecked() const { return qobject_cast<CBitButton*>(FindCtrl(view.get(), 2561))->GetCheck(); }

    // Collects, in arrival order, the first data byte of each write to the mode item of the system
    // block that the simulated device received.
    std::vector<std::uint8_t> ModeWrites() const
    {
        std::vector<std::uint8_t> modes;
        for (const SimFrame& f : device.ReceivedFrames())
            if (f.cmd == CMD_WRITE && f.block == BLOCK_SYSTEM && f.channel == ITEM_MODE && !f.data.empty())
                modes.push_back(f.data[0]);
        return modes;
    }

    // Reads a 16-bit little-endian level from offsets 250 (low byte) and 251 (high byte). For
    // example, 0x7B then 0x00 gives 123, because << binds tighter than |.
    static int DefaultLevel(std::size_t output)
    {
        const auto& block = g_defaultOutputBlocks[output];
        return block[31 * 8 + 2] | block[31 * 8 + 3] << 8;
    }
};

class VersionTextsTest : public VersionDlgTest, public testing::WithParamInterface<bool> {};

TEST_P(VersionTextsTest, OpensFromItem731WithTheTextsOfTheLanguage)
{
    const bool zh = GetParam();
    // Set before MakeView so the view and the window are built in the chosen language.
    g_bChinese = zh ? 1 : 0;
    MakeView();
    // Raised here so the check inside the window shows that opening it clears the flag.
    g_bUpdateRunning = 1;
    // Copies eleven bytes with no trailing zero; the zero fill supplies the end.
    SetDeviceVersion("MPQZ-CV1.04", 11);
    OpenVersionWindow([&](CVersionDlg& dlg) {
        EXPECT_EQ(g_pVersionDlg, &dlg);
        EXPECT_EQ(g_bUpdateRunning.load(), 0);
        EXPECT_EQ(dlg.windowTitle(), zh ? QStringLiteral("关于") : QStringLiteral("About"));
        // 203 x 84 dialog units of the system font.
        EXPECT_EQ(dlg.size(), QSize(305, 137));
        const struct {
            int id;
            QString english;
            QString chinese;
        } texts[] = {
            {2857, QStringLiteral("VELTRO Mode"), QStringLiteral("VELTRO模式")},
            {8802, QStringLiteral("Help"), QStringLiteral("帮助")},
            {1874, QStringLiteral("Quit"), QStringLiteral("退出")},
            {1875, QStringLiteral("Software version PPQZ-CV1.04"), QStringLiteral("软件版本 PPQZ-CV1.04")},
            {1877, QStringLiteral("Device version MPQZ-CV1.04"), QStringLiteral("设备版本 MPQZ-CV1.04")},
            {1876, QString(), QString()},
            {1895, QStringLiteral("VXT281 DSP Tuning"), QStringLiteral("VXT281 数字音频调音")},
            {1894, QStringLiteral("Copyright (C) All rights reserved."), QStringLiteral("版权所有 (C) 保留所有权利")},
        };
        for (const auto& t : texts)
            EXPECT_EQ(TextOf(dlg, t.id), zh ? t.chinese : t.english) << t.id;
        // The labels show their texts whole, on one line.
        for (const int id : {1875, 1877, 1895, 1894}) {
            const QWidget* label = FindCtrl(&dlg, id);
            // A text advance no wider than the label shows that nothing is clipped or wrapped.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(TextOf(dlg, id)), label->width()) << id;
        }
        const auto* picture = qobject_cast<QLabel*>(FindCtrl(&dlg, 2065));
        // The picture must come from artwork 275 at that artwork's own size.
        EXPECT_EQ(picture->pixmap().size(), art::Size(275));
        EXPECT_TRUE(art::Exists(275));

        Click(dlg, 8802); // Help does nothing
        // A result of 0 means the window is still open.
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(g_pVersionDlg, &dlg);
        Click(dlg, 1874); // Quit
        EXPECT_EQ(dlg.result(), IDOK);
    });
    // Neither language, nor either button, may raise a message box.
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, VersionTextsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Chinese" : "English"; });

TEST_F(VersionDlgTest, DeviceVersionShowsAtMostElevenCharactersUpToTheFirstZero)
{
    MakeView();
    const struct {
        const char* name;
        const char* bytes;
        std::size_t length;
        const char* shown;
    } cases[] = {
        {"version and its zero", "MPQZ-CV1.04\0", 12, "MPQZ-CV1.04"},
        {"twelve characters", "ABCDEFGHIJKL", 12, "ABCDEFGHIJK"},
        {"never connected", "", 0, ""},
        {"blanks around", "  V1.04     ", 12, "V1.04"},
        {"zero inside", "MPQZ\0CV1.04", 11, "MPQZ"},
    };
    for (const auto& c : cases) {
        // Rewritten for every case so that bytes from the previous case cannot show through.
        SetDeviceVersion(c.bytes, c.length);
        OpenVersionWindow([&](CVersionDlg& dlg) {
            EXPECT_EQ(dlg.DeviceLabel()->text(), QStringLiteral("Device version ") + QString::fromLatin1(c.shown))
                << c.name;
            // Closes the window so that the modal call returns and the next case can open it
            // again.
            dlg.OnUpgrade();
        });
    }
}

TEST_F(VersionDlgTest, WithoutADeviceTheTogglesChangeOnlyTheModeAndItsText)
{
    MakeView();
    OpenVersionWindow([&](CVersionDlg& dlg) {
        // Each click flips the mode 0→1→0→1. The button text and the view's mode button must
        // follow every change.
        for (const int mode : {1, 0, 1}) {
            Click(dlg, 2857);
            EXPECT_EQ(g_brandMode.load(), mode);
            EXPECT_EQ(TextOf(dlg, 2857), mode == 1 ? QStringLiteral("Original Mode") : QStringLiteral("VELTRO Mode"));
            EXPECT_EQ(BrandButtonChecked(), mode == 1);
        }
        // Leaves the window in mode 1, so only the close path can restore the branded mode.
        dlg.reject(); // Esc
    });
    // Closed in the unbranded mode: back to the branded one.
    EXPECT_EQ(g_brandMode.load(), 0);
    EXPECT_FALSE(BrandButtonChecked());
    // Without a link there is no pending write, no box and no frame.
    EXPECT_EQ(g_bModeSent.load(), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(device.ReceivedFrames().empty());
}

// Brand mode switched on with the mode button shows the default outputs;
// the version window opened and closed switches it off again and gives the
// user's image back to the records.
TEST_F(VersionDlgTest, ClosingTheWindowGivesTheUserImageBackAfterTheModeButton)
{
    MakeView();
    constexpr int kUserLevel = 123;
    // Makes sure the restored level can be told apart from the default one.
    ASSERT_NE(DefaultLevel(3), kUserLevel);
    document.m_data.GetOutData(3)->SetLevel(kUserLevel);

    // The view's own mode button enters mode 1 and loads the default output blocks.
    qobject_cast<QAbstractButton*>(FindCtrl(view.get(), 2561))->click();
    EXPECT_EQ(g_brandMode.load(), 1);
    EXPECT_TRUE(BrandButtonChecked());
    EXPECT_EQ(document.m_data.GetOutData(3)->GetLevel(), DefaultLevel(3));

    OpenVersionWindow([&](CVersionDlg& dlg) {
        EXPECT_EQ(TextOf(dlg, 2857), QStringLiteral("Original Mode"));
        Click(dlg, 1874);
    });
    EXPECT_EQ(g_brandMode.load(), 0);
    EXPECT_FALSE(BrandButtonChecked());
    // Closing the window restored the user's level of 123, not the default.
    EXPECT_EQ(document.m_data.GetOutData(3)->GetLevel(), kUserLevel);
}

TEST_F(VersionDlgTest, LiveSetReadWhileOpenShowsTheDevicesMode)
{
    MakeView();
    OpenVersionWindow([&](CVersionDlg& dlg) {
        g_brandMode = 1; // as the device's mode reply stores it
        // A live-set read must refresh the text of the open window from g_brandMode.
        view->OnPresetDataRead(0);
        EXPECT_EQ(TextOf(dlg, 2857), QStringLiteral("Original Mode"));
        dlg.OnUpgrade();
    });
    // The close path resets the mode here too, as Esc and Quit do.
    EXPECT_EQ(g_brandMode.load(), 0);
}

// Against the simulated device: the second toggle comes before the device
// has answered the first mode write and is refused for 700 ms; closing in
// "Original Mode" writes the branded mode once more.
class VersionDeviceTest : public VersionDlgTest, public testing::WithParamInterface<Transport> {};

TEST_P(VersionDeviceTest, RefusedWhileTheModeWriteIsUnansweredAndBrandedAgainOnClose)
{
    // Connects the simulated device over the transport named by the parameter.
    ConnectOnline(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    {
        // The worker waits for the link lock: the first mode write stays
        // unanswered while the user clicks again and closes the window.
        std::lock_guard held(g_csLink);
        // The link lock is held for the whole window, so no frame can reach the device until the
        // block ends.
        OpenVersionWindow([&](CVersionDlg& dlg) {
            Click(dlg, 2857);
            EXPECT_EQ(g_brandMode.load(), 1);
            // Marks the first mode write as sent and not yet answered.
            EXPECT_EQ(g_bModeSent.load(), 1);
            Click(dlg, 2857);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, QStringLiteral("Data is switching, please try again later "));
            EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_OK));
            EXPECT_EQ(boxes[0].code, 700);
            // The refused click left both the mode and the button text as they were.
            EXPECT_EQ(g_brandMode.load(), 1);
            EXPECT_EQ(TextOf(dlg, 2857), QStringLiteral("Original Mode"));
            Click(dlg, 1874);
        });
        // While the lock is held, not even the first write has left.
        EXPECT_TRUE(ModeWrites().empty());
    }
    // Once the lock is released, pumps until both writes have arrived and the pending flag has
    // cleared.
    ASSERT_TRUE(PumpUntil([&] { return ModeWrites().size() >= 2 && g_bModeSent.load() == 0; }));
    // The write of 1 comes first, then the write of 0 from the close.
    EXPECT_EQ(ModeWrites(), (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(device.State().mode, 0);
    EXPECT_EQ(g_brandMode.load(), 0);
    // The refused click and the close must not drop the link.
    EXPECT_TRUE(view->IsLinkOpen());
}

INSTANTIATE_TEST_SUITE_P(Transports, VersionDeviceTest, testing::Values(Transport::Tcp, Transport::Usb),
                         linktest::TransportParamName);

// The mode button refuses the same way while a mode write is unanswered.
TEST_F(VersionDlgTest, ModeButtonIsRefusedWhileAModeWriteIsUnanswered)
{
    MakeView();
    // Stands for a mode write that is still unanswered.
    g_bModeSent = 1;
    // One click per language covers both texts of the refusal box.
    for (const bool zh : {false, true}) {
        g_bChinese = zh ? 1 : 0;
        qobject_cast<QAbstractButton*>(FindCtrl(view.get(), 2561))->click();
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Data is switching, please try again later "));
    EXPECT_EQ(boxes[1].text, QStringLiteral("数据正在切换,请稍候再试"));
    for (const Shown& box : boxes)
        EXPECT_EQ(box.code, 700);
    // Both refused clicks left the mode and the button unchanged.
    EXPECT_EQ(g_brandMode.load(), 0);
    EXPECT_FALSE(BrandButtonChecked());
}

} // namespace
} // namespace viewtest
