// The view's side of the mixer and system pages: the output page's mixer
// notice (what button 5689 posts) and the mixer page's Output button take
// the user there and back; the hidden button 8803 opens the system page on
// the document's records, with or without a device, and what is typed there
// reaches the simulated device on 127.0.0.1.
#include "TransferTestSupport.h"

#include "controls/BitButton.h"
#include "controls/MessageBox.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/KTV_OutData.h"
#include "pages/PageState.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/system/CurSYSDlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "platform/ModalSeam.h"
#include "support/SimWrites.h"

#include <QTest>

namespace viewtest {
namespace {

class ViewMixerSystemTest : public ViewFixture {};

TEST_F(ViewMixerSystemTest, TheMixerPageAndBackToTheOutputPage)
{
    MakeView();
    view->show();
    ASSERT_EQ(g_nCurPage, 1);
    PostMessage(view.get(), WM_SHOW_MIXER_PAGE);
    ASSERT_TRUE(PumpUntil([&] { return g_nCurPage == 2; }));
    EXPECT_TRUE(view->MixerPage()->isVisible());
    EXPECT_FALSE(view->OutputPage()->isVisible());

    static_cast<CBitButton*>(FindCtrl(view->MixerPage(), mixerpage::kOutputPage))->click();
    ASSERT_TRUE(PumpUntil([&] { return g_nCurPage == 1; }));
    EXPECT_TRUE(view->OutputPage()->isVisible());
    EXPECT_FALSE(view->MixerPage()->isVisible());
}

TEST_F(ViewMixerSystemTest, TheSystemPageOpensOnTheDocumentsRecordsWithoutADevice)
{
    MakeView();
    CKTV_Data* seen = nullptr;
    int limiterShown = -1;
    ScopedModalAnswerer answerer([&](QDialog& dialog) {
        auto* page = qobject_cast<CCurSYSDlg*>(&dialog);
        ASSERT_NE(page, nullptr);
        seen = page->m_pData;
        limiterShown = page->Spin(systempage::Value::LimThreshold, 2)->StoredPos();
        page->Spin(systempage::Value::LimThreshold, 2)->SetPos(400);
        page->OnLimiterThresholdChanged(2);
        page->OnClose();
    });
    view->OnSystem();
    EXPECT_EQ(seen, &document.m_data);
    EXPECT_EQ(limiterShown, 420);
    EXPECT_EQ(document.m_data.GetOutData(2)->GetLimThreshold(), 400);
}

// A compressor threshold of 420 in the device's data is shown held to the
// field's range whatever the answer to the question; the record takes the
// shown value, so the next write of that compressor (a ratio change here)
// carries what the field shows.
TEST_F(ViewMixerSystemTest, AThresholdOutOfRangeFromTheDeviceGoesBackAsTheFieldShowsIt)
{
    constexpr std::size_t kThreshold = 2024 + 296 * 1 + 34 * 8; // output 1, compressor slot
    device.Modify([&](SimState& s) {
        s.live[kThreshold] = 420 & 0xFF;
        s.live[kThreshold + 1] = 420 >> 8;
    });
    MakeView();
    OpenLink(linktest::Transport::Tcp);
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= 1 && g_bTransferBusy.load() == 0; }));
    ASSERT_EQ(document.m_data.GetOutData(1)->GetCompThreshold(), 420);

    int questions = 0;
    int shown = -1;
    ScopedModalAnswerer answerer([&](QDialog& dialog) {
        if (auto* box = qobject_cast<CMessageBox*>(&dialog)) {
            ++questions;
            box->OnCancel(); // No
            return;
        }
        auto* page = qobject_cast<CCurSYSDlg*>(&dialog);
        ASSERT_NE(page, nullptr);
        shown = page->Spin(systempage::Value::CompThreshold, 1)->StoredPos();
        CNumSpin* ratio = page->Spin(systempage::Value::CompRatio, 1);
        ratio->SetPos(ratio->StoredPos() + 1);
        page->OnCompRatioChanged(1);
        page->OnClose();
    });
    view->OnSystem();
    EXPECT_EQ(questions, 1);
    ASSERT_GE(shown, 0);
    EXPECT_LT(shown, 420);
    EXPECT_EQ(document.m_data.GetOutData(1)->GetCompThreshold(), shown);
    EXPECT_TRUE(PumpUntil([&] {
        const PresetImage live = device.State().live;
        return static_cast<std::int16_t>(live[kThreshold] | live[kThreshold + 1] << 8) == shown;
    }));
}

class SystemPageSimTest : public TransferFixture {};

TEST_F(SystemPageSimTest, ATypedRatioIsOneCompressorWriteOfItsCode)
{
    // The compressor slot: threshold, attack, release (u16 each), then the ratio.
    constexpr std::size_t kRatioByte = 6;
    struct Case {
        const char* text;
        Qt::Key key;
        int code;
        const char* shown;
    };
    const Case cases[] = {
        {"2.0", Qt::Key_Return, 11, "2.0:1"},
        {"3", Qt::Key_Tab, 21, "3.0:1"},
        {"5.0:1", Qt::Key_Enter, 41, "5.0:1"},
    };
    ConnectOnline(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    const int channel = 2;
    onDialog = [&](QDialog& dialog) {
        auto* page = qobject_cast<CCurSYSDlg*>(&dialog);
        ASSERT_NE(page, nullptr);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page, 60000));
        auto* edit = static_cast<CNumEdit*>(FindCtrl(page, systempage::kCompRatioEdit + channel));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            device.ClearRecord();
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.text));
            QTest::keyClick(edit, c.key);
            // The live set's name going "Custom" is not this page's write.
            const auto outputWrites = [&] {
                std::vector<SimFrame> found;
                for (const SimFrame& w : ReceivedWrites(device))
                    if (w.block == BLOCK_OUTPUT)
                        found.push_back(w);
                return found;
            };
            ASSERT_TRUE(PumpUntil([&] { return !outputWrites().empty(); }));
            // Anything more would have gone out in the passes before the status poll.
            const int polls = StatusPolls();
            ASSERT_TRUE(PumpUntil([&] { return StatusPolls() >= polls + 2; }));
            const auto writes = outputWrites();
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0].block, BLOCK_OUTPUT);
            EXPECT_EQ(writes[0].channel, channel);
            EXPECT_EQ(writes[0].sub, SLOT_COMP);
            EXPECT_EQ(writes[0].data.at(kRatioByte), c.code);
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(document.m_data.GetOutData(channel)->GetCompRatio(), c.code);
        }
        page->OnClose();
    };
    view->OnSystem();
}

} // namespace
} // namespace viewtest
