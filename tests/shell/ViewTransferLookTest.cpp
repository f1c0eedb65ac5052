// What the pages show after a transfer that refreshed them while the
// progress window held the view disabled: the live set's values in their
// enabled look, exactly as a refresh under the enabled view shows them, in
// both languages.
#include "TransferTestSupport.h"

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputLayout.h"
#include "pages/output/OutputTexts.h"
#include "platform/CtrlId.h"
#include "support/GalleryDir.h"
#include "support/PictureCompare.h"

namespace viewtest {
namespace {

using namespace outputpage;
using testsupport::DifferingPixels;

class ViewTransferLookTest : public TransferFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        g_bChinese = GetParam() ? 1 : 0;
    }
};

TEST_P(ViewTransferLookTest, ConnectLeavesTheOutputPageShowingTheLiveSet)
{
    ConnectOnline(linktest::Transport::Tcp);
    view->show();
    ASSERT_TRUE(view->isEnabled());
    COutputDlg& page = *view->OutputPage();
    ASSERT_TRUE(page.isVisible());
    CKTV_OutData& out = *document.m_data.GetOutData(g_nCurOutput);
    for (const auto& [list, slope] : {std::pair{kHpSlope, out.GetHighPass().GetSlope()},
                                      std::pair{kLpSlope, out.GetLowPass().GetSlope()}}) {
        auto* combo = static_cast<CComBoxBtn*>(FindCtrl(&page, list));
        EXPECT_EQ(combo->GetCurSel(), slope) << list;
        EXPECT_EQ(combo->ShownText().toStdString(), kSlopeTexts[static_cast<std::size_t>(slope)]) << list;
    }
    const QImage afterConnect = page.grab().toImage();

    // The same page refreshed under the enabled view.
    ASSERT_TRUE(page.RefreshAll());
    EXPECT_EQ(DifferingPixels(afterConnect, page.grab().toImage()), 0);

    const QString dir = GalleryDir();
    if (!dir.isEmpty()) {
        EXPECT_TRUE(afterConnect.save(dir + QStringLiteral("/output_page_after_connect_%1.png")
                                                .arg(GetParam() ? QStringLiteral("zh") : QStringLiteral("en"))));
    }
}

// While the progress window is up the view paints every page as it paints
// it when enabled: disabled is no look of its own.
TEST_P(ViewTransferLookTest, ViewUnderTheProgressWindowPaintsAsEnabled)
{
    const QString dir = GalleryDir();
    MakeView();
    view->show();
    for (const int page : {0, 1, 2}) {
        view->ShowPage(page, true);
        const QImage enabled = view->grab().toImage();
        view->DisplayDlg()->ShowProgress(false);
        ASSERT_FALSE(view->isEnabled());
        view->RefreshOutputPage();
        view->RefreshInputPage();
        const QImage disabled = view->grab().toImage();
        EXPECT_EQ(DifferingPixels(enabled, disabled), 0) << "page " << page;
        view->DisplayDlg()->HideProgress();
        if (!dir.isEmpty()) {
            EXPECT_TRUE(disabled.save(dir + QStringLiteral("/main-view-under-progress-page%1-%2.png")
                                                .arg(page)
                                                .arg(GetParam() ? QStringLiteral("zh") : QStringLiteral("en"))));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewTransferLookTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Chinese" : "English"; });

} // namespace
} // namespace viewtest
