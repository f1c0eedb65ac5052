// The view's side of the mixer and system pages: the output page's mixer
// notice (what button 5689 posts) and the mixer page's Output button take
// the user there and back; the hidden button 8803 opens the system page on
// the document's records, with or without a device.
#include "ViewTestSupport.h"

#include "controls/BitButton.h"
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

} // namespace
} // namespace viewtest
