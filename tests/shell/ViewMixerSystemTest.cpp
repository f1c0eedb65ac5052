// The view's side of the mixer and system pages: the output page's mixer
// notice (what button 5689 posts) and the mixer page's Output button take
// the user there and back; the hidden button 8803 opens the system page on
// the document's records, with or without a device.
#include "ViewTestSupport.h"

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

} // namespace
} // namespace viewtest
