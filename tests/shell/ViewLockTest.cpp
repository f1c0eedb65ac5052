// The data lock against the simulated device: locking writes output 0's
// block with the marker and the masked code, reading it back locks, the
// code unlocks and a wrong one does not, a code of the wrong form and a
// missing link lock nothing, and the reset discards the outputs but keeps
// the inputs.
#include "TransferTestSupport.h"

#include "controls/BitButton.h"
#include "model/DefaultOutputBlocks.h"
#include "model/KTV_Data.h"
#include "model/LockMask.h"
#include "model/Texts.h"
#include "platform/CtrlId.h"
#include "presets/PassWordDlg.h"

#include <QLineEdit>

namespace viewtest {
namespace {

using linktest::Transport;

constexpr std::size_t kOutput1Byte0 = OutputBlockOffset(1);

class ViewLockTest : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        ConnectOnline(Transport::Tcp);
    }

    // The code dialog is answered with `code` typed and OK pressed.
    void TypeCode(const QString& code)
    {
        onDialog = [code](QDialog& dialog) {
            auto& dlg = dynamic_cast<CPassWordDlg&>(dialog);
            dlg.CodeEdit()->setText(code);
            dlg.OnOK();
            if (dlg.isVisible())
                dlg.reject();
        };
    }

    bool LockButtonChecked() const { return qobject_cast<CBitButton*>(FindCtrl(view.get(), 2829))->GetCheck(); }

    std::uint8_t LiveByte(std::size_t offset)
    {
        DataLockGuard data(g_csData);
        return g_paramImage[offset];
    }
};

// The lock button is hidden, yet a click on it runs the lock like the
// view's command does.
TEST_F(ViewLockTest, HiddenLockButtonStillLocks)
{
    auto* button = qobject_cast<CBitButton*>(FindCtrl(view.get(), 2829));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isHidden());
    TypeCode(QStringLiteral("Ab3$x9"));
    button->click();
    ASSERT_TRUE(WaitTransferDone());
    EXPECT_EQ(g_bLockOn.load(), 1);
    EXPECT_EQ(g_bLockFromButton.load(), 1);
    EXPECT_TRUE(button->GetCheck());
    EXPECT_EQ(device.State().live[kLockMarkerOffset], '!');
}

TEST_F(ViewLockTest, LockReadBackAndUnlock)
{
    const std::string code = "Ab3$x9";
    const std::uint8_t mask = GetLockMask();

    TypeCode(QString::fromStdString(code));
    view->OnLock();
    ASSERT_TRUE(WaitTransferDone());
    // The image keeps the plain bytes; only what goes out is masked.
    const std::uint8_t plain = LiveByte(kOutput1Byte0);
    EXPECT_EQ(g_bLockOn.load(), 1);
    EXPECT_EQ(g_bLockFromButton.load(), 1);
    EXPECT_TRUE(LockButtonChecked());
    SimState state = device.State();
    EXPECT_EQ(state.live[kLockMarkerOffset], '!');
    for (std::size_t i = 0; i < code.size(); ++i)
        EXPECT_EQ(state.live[kLockCodeOffset + i], static_cast<std::uint8_t>(code[i] ^ mask)) << i;
    EXPECT_EQ(state.live[kOutput1Byte0], static_cast<std::uint8_t>(plain ^ mask));

    // A program that reads the locked set back is locked with the same code.
    g_bLockOn = 0;
    {
        DataLockGuard data(g_csData);
        g_lockCode.clear();
    }
    const int reads = messages.Count(WM_PRESET_DATA_READ);
    view->ReadPresetFromDevice(0, false);
    ASSERT_TRUE(LiveSetShown(reads + 1));
    EXPECT_EQ(g_bLockOn.load(), 1);
    {
        DataLockGuard data(g_csData);
        EXPECT_EQ(g_lockCode, code);
    }
    EXPECT_EQ(LiveByte(kOutput1Byte0), plain);
    EXPECT_TRUE(LockButtonChecked());

    // A wrong code leaves the lock as it is; the box saying so stays two
    // seconds, then closes itself.
    boxes.clear();
    TypeCode(QStringLiteral("zzzzzz"));
    view->OnLock();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Password and enter the password to encrypt the file does not match!"));
    EXPECT_EQ(boxes[0].code, CMessageBox::kCodePromptClose);
    EXPECT_EQ(boxes[0].closesAfterMs, 2000);
    EXPECT_EQ(g_bLockOn.load(), 1);
    EXPECT_TRUE(g_typedLockCode.empty());

    TypeCode(QString::fromStdString(code));
    view->OnLock();
    ASSERT_TRUE(WaitTransferDone());
    EXPECT_EQ(g_bLockOn.load(), 0);
    EXPECT_EQ(g_bUnlockedByCode.load(), 1);
    EXPECT_FALSE(LockButtonChecked());
    EXPECT_TRUE(g_typedLockCode.empty());
    state = device.State();
    EXPECT_EQ(state.live[kLockMarkerOffset], ' ');
    EXPECT_EQ(state.live[kOutput1Byte0], plain);
}

TEST_F(ViewLockTest, CodeOfTheWrongFormOrNoLinkLocksNothing)
{
    const int writes = device.ReceivedCount();
    onDialog = [](QDialog& dialog) {
        auto& dlg = dynamic_cast<CPassWordDlg&>(dialog);
        dlg.m_strCode = QStringLiteral("ab c1");
        dlg.EndDialog(IDOK);
    };
    boxes.clear();
    view->SetDataLock(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("the password length is incorrect! Please enter a 6-digit password!"));
    EXPECT_EQ(boxes[0].closesAfterMs, 2000);
    EXPECT_EQ(g_bLockOn.load(), 0);

    // A code too short for the code dialog itself: its own two-second box,
    // and the dialog stays for another try.
    for (const int unlock : {0, 1}) {
        SCOPED_TRACE(unlock ? "unlock" : "lock");
        g_bLockOn = unlock;
        boxes.clear();
        TypeCode(QStringLiteral("abc12"));
        view->SetDataLock(unlock == 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("the password length is incorrect! Please enter a 6-digit password!"));
        EXPECT_EQ(boxes[0].closesAfterMs, 2000);
    }
    g_bLockOn = 0;
    EXPECT_FALSE(view->DisplayDlg()->isVisible());

    server.Stop();
    ASSERT_TRUE(PumpUntil([&] { return !view->IsLinkOpen(); }));
    boxes.clear();
    bool asked = false;
    onDialog = [&](QDialog& dialog) {
        asked = true;
        dialog.reject();
    };
    view->SetDataLock(true);
    EXPECT_FALSE(asked);
    // The failed link has left no transport chosen: the one that closed names the failure.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Connection failure!"));
    EXPECT_GE(device.ReceivedCount(), writes);
}

TEST_F(ViewLockTest, ResetDiscardsTheOutputsAndKeepsTheInputs)
{
    TypeCode(QStringLiteral("Qw3rty"));
    view->OnLock();
    ASSERT_TRUE(WaitTransferDone());
    document.m_data.GetOutData(3)->SetLevel(123);
    document.m_data.GetMusicInData(2)->SetLevel(456);

    onDialog = [](QDialog& dialog) {
        auto& dlg = dynamic_cast<CPassWordDlg&>(dialog);
        dlg.m_bResetRequested = true;
        dlg.EndDialog(IDCANCEL);
    };
    view->OnLock();
    ASSERT_TRUE(WaitTransferDone());
    EXPECT_EQ(g_bLockOn.load(), 0);
    EXPECT_EQ(g_bUnlockedByCode.load(), 0);
    EXPECT_EQ(g_bLockDisplay.load(), 0);
    EXPECT_FALSE(LockButtonChecked());
    const auto& block = g_defaultOutputBlocks[3];
    const int defaultLevel = block[31 * 8 + 2] | block[31 * 8 + 3] << 8;
    EXPECT_EQ(document.m_data.GetOutData(3)->GetLevel(), defaultLevel);
    EXPECT_EQ(document.m_data.GetMusicInData(2)->GetRawLevel(), 456);
    const SimState state = device.State();
    EXPECT_EQ(state.live[OutputBlockOffset(3) + 31 * 8 + 2], block[31 * 8 + 2]);
    EXPECT_NE(state.live[kLockMarkerOffset], '!');
}

} // namespace
} // namespace viewtest
