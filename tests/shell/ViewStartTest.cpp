// The tuning view right after its initial update, in both languages, before
// and after the message loop first runs.
#include "ViewTestSupport.h"

#include "controls/BitButton.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "model/InputGroups.h"
#include "pages/PageState.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"
#include "res/ResIds.h"
#include "shell/BitmapDlg.h"
#include "shell/DisplayDlg.h"
#include "shell/ViewMenus.h"

#include <QAction>
#include <QLabel>

namespace viewtest {
namespace {

// Runs every test twice: false for English, true for Chinese. SetUp sets g_bChinese before
// MakeView, so the view is built in that language.
class ViewStartTest : public ViewFixture, public testing::WithParamInterface<bool> {
protected:
    bool Chinese() const { return GetParam(); }
    void SetUp() override
    {
        ViewFixture::SetUp();
        g_bChinese = Chinese() ? 1 : 0;
    }
};

// Separators are recorded as 0, so their positions in the menu are compared too.
std::vector<int> ItemIds(const QMenu& menu)
{
    std::vector<int> ids;
    for (const QAction* action : menu.actions())
        ids.push_back(action->isSeparator() ? 0 : MenuCommandId(action));
    return ids;
}

TEST_P(ViewStartTest, PagesAndControlsShownAsTheFormStarts)
{
    CVXT281View& v = MakeView();
    // The fixture sets page 1, which is the output page shown here.
    EXPECT_EQ(g_nCurPage, 1);
    EXPECT_TRUE(v.OutputPage()->isVisibleTo(&v));
    // The pages the first screen does not show are not built yet.
    EXPECT_EQ(v.InputPage(), nullptr);
    EXPECT_EQ(v.MixerPage(), nullptr);
    EXPECT_FALSE(v.DisplayDlg()->isVisible());

    struct Case {
        int id;
        bool shown;
    };
    // The first five controls must exist but be hidden; the rest must be shown. isVisibleTo judges
    // each control against the view, so the window need not be on screen.
    const Case cases[] = {
        {2562, false}, {2563, false}, {8801, false}, {8803, false}, {2829, false},
        {1413, true}, {8802, true}, {2847, true}, {2772, true}, {2773, true}, {2770, true},
        {2776, true}, {2826, true}, {2827, true}, {2818, true}, {2837, true}, {2561, true},
    };
    for (const Case& c : cases) {
        QWidget* control = FindCtrl(&v, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->isVisibleTo(&v), c.shown) << c.id;
    }
    // Every page fills the page container.
    EXPECT_EQ(v.OutputPage()->geometry(), v.OutputPage()->parentWidget()->rect());
}

// A page is built the first time it is shown, once, fills the page container
// and shows the language in use; the page it replaces is hidden, not dropped.
TEST_P(ViewStartTest, OtherPagesAreBuiltWhenFirstShown)
{
    CVXT281View& v = MakeView();
    const bool zh = Chinese();
    // Page 2 builds the mixer page. The output page is hidden, and the input page is still not
    // built.
    v.ShowPage(2, true);
    CLevel_Delay_Dlg* mixer = v.MixerPage();
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->isVisibleTo(&v));
    EXPECT_EQ(mixer->geometry(), mixer->parentWidget()->rect());
    EXPECT_FALSE(v.OutputPage()->isVisibleTo(&v));
    EXPECT_EQ(v.InputPage(), nullptr);

    v.ShowPage(0, true);
    CInPutDlg* input = v.InputPage();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->isVisibleTo(&v));
    EXPECT_EQ(input->geometry(), input->parentWidget()->rect());
    // The same mixer pointer after showing page 0 shows it was hidden and kept, not rebuilt.
    EXPECT_EQ(v.MixerPage(), mixer);
    EXPECT_FALSE(mixer->isVisibleTo(&v));
    // The mix-source button carries the pictures of the language in use.
    const auto* mixSource = qobject_cast<CBitButton*>(FindCtrl(input, inpage::kMixSource));
    ASSERT_NE(mixSource, nullptr);
    EXPECT_EQ(mixSource->CurrentBitmapId(),
              static_cast<unsigned>(art::id::MixSourceButton(g_inputGroupTable.Entry(), zh, false)));

    v.ShowPage(2, true);
    EXPECT_EQ(v.MixerPage(), mixer);
    EXPECT_EQ(v.InputPage(), input);
    // No picture was asked for that the artwork set does not know.
    EXPECT_TRUE(art::UnknownRequests().empty());
}

TEST_P(ViewStartTest, LanguageTextsAndPictures)
{
    CVXT281View& v = MakeView();
    const bool zh = Chinese();
    auto* language = qobject_cast<CBitButton*>(FindCtrl(&v, 2847));
    EXPECT_EQ(language->CurrentBitmapId(), zh ? 853u : 856u);
    EXPECT_EQ(qobject_cast<CBitButton*>(FindCtrl(&v, 2826))->CurrentBitmapId(), zh ? 8131u : 8101u);
    EXPECT_EQ(qobject_cast<CBitButton*>(FindCtrl(&v, 2561))->CurrentBitmapId(), zh ? 905u : 910u);
    EXPECT_EQ(qobject_cast<CXPButton*>(FindCtrl(&v, 8802))->CurrentBitmapId(), zh ? 8702u : 8721u);
    EXPECT_EQ(qobject_cast<CXPButton*>(FindCtrl(&v, 1413))->CurrentBitmapId(), zh ? 8751u : 8753u);

    auto* label = qobject_cast<CShow_Link*>(FindCtrl(&v, 2776));
    EXPECT_EQ(label->text(), zh ? QStringLiteral("未连接设备") : QStringLiteral("Not connected devices"));
    EXPECT_TRUE(label->IsBlinking());

    // A 0 in the presets list marks a separator.
    EXPECT_EQ(ItemIds(v.SettingsMenu()), (std::vector<int>{727, 730, 731}));
    EXPECT_EQ(ItemIds(v.PresetsMenu()), (std::vector<int>{720, 721, 722, 0, 723, 725, 0, 724, 726}));
    EXPECT_EQ(FindMenuItem(v.SettingsMenu(), 727)->text(), zh ? QStringLiteral("固件更新") : QStringLiteral("Firmware Update"));
    EXPECT_EQ(FindMenuItem(v.SettingsMenu(), 731)->text(), zh ? QStringLiteral("关于(&A)...") : QStringLiteral("About(&A)"));
    EXPECT_EQ(FindMenuItem(v.PresetsMenu(), 720)->text(),
              zh ? QStringLiteral("加载 机器预置场景(&E)") : QStringLiteral("Load Machine Preset(&E)"));
}

TEST_P(ViewStartTest, TheLanguageButtonSwitchesEverythingOver)
{
    CVXT281View& v = MakeView();
    v.OnLanguageButton();
    // After the switch, zh is the new language, so the same id pairs as at start-up apply. For
    // example, 2847 shows 853 once the view is Chinese.
    const bool zh = !Chinese();
    EXPECT_EQ(g_bChinese.load() != 0, zh);
    EXPECT_EQ(qobject_cast<CBitButton*>(FindCtrl(&v, 2847))->CurrentBitmapId(), zh ? 853u : 856u);
    EXPECT_EQ(qobject_cast<CBitButton*>(FindCtrl(&v, 2562))->CurrentBitmapId(), zh ? 4313u : 4303u);
    EXPECT_EQ(FindMenuItem(v.SettingsMenu(), 730)->text(), zh ? QStringLiteral("帮助(&F)") : QStringLiteral("Help(&F)"));
    EXPECT_EQ(qobject_cast<CShow_Link*>(FindCtrl(&v, 2776))->text(),
              zh ? QStringLiteral("未连接设备") : QStringLiteral("Not connected devices"));
}

TEST_P(ViewStartTest, PicturePanelLiesHiddenBehindThePages)
{
    CVXT281View& v = MakeView();
    CBitmapDlg* panel = v.BitmapDlg();
    ASSERT_NE(panel, nullptr);
    // The panel lives inside control 1368, hidden, at the origin, and measures 1196 by 411.
    EXPECT_EQ(panel->parentWidget(), FindCtrl(&v, 1368));
    EXPECT_FALSE(panel->isVisibleTo(&v));
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 1196, 411));
    // It paints the picture of the language at its top-left corner.
    const QImage expected = art::Image(Chinese() ? 772 : 778);
    // The grab is converted to the expected image's format, so both images are compared in one
    // format.
    const QImage painted = panel->grab().toImage().convertToFormat(expected.format());
    EXPECT_EQ(painted.copy(0, 0, expected.width(), expected.height()), expected);
    EXPECT_TRUE(art::UnknownRequests().empty());
}

// The view tells Qt it paints every pixel of itself, so nothing is cleared
// beneath it: its own painting (children aside) covers the whole form, the
// background bitmap and the dialog face beside and below it.
TEST_P(ViewStartTest, PaintsItsWholeFormWithTheBackgroundAndTheDialogFace)
{
    CVXT281View& v = MakeView();
    // The view is 1248 by 674 and the background 1204 by 670. That leaves 44 columns on the right
    // and 4 rows at the bottom, which must all be the face colour.
    ASSERT_EQ(v.size(), QSize(1248, 674));
    const QImage background = art::Image(285).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(background.size(), QSize(1204, 670));
    // A colour the view never paints shows any pixel it leaves alone.
    QImage painted(v.size(), QImage::Format_RGB32);
    painted.fill(QColor(255, 0, 255));
    // Empty render flags leave out both the window background and the children, so only the view's
    // own painting reaches the image.
    v.render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());

    EXPECT_EQ(painted.copy(QRect(QPoint(0, 0), background.size())), background);
    const QRgb face = qRgb(227, 228, 238);
    int notFace = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if ((x >= background.width() || y >= background.height()) && painted.pixel(x, y) != face)
                ++notFace;
    EXPECT_EQ(notFace, 0) << "pixels beside or below the background that are not the dialog face";
}

TEST_P(ViewStartTest, NoDeviceIsContactedBeforeTheLoopRunsAndTheFirstLinkAttemptComesOnce)
{
    // The device is plugged in before the view exists, so only the message loop stands between it
    // and a link.
    port.PlugDevice(linktest::kHidPath, &device);
    CVXT281View& v = MakeView();
    EXPECT_TRUE(device.ReceivedFrames().empty());
    EXPECT_EQ(probe.Pings(), 0);
    EXPECT_FALSE(v.IsLinkOpen());
    EXPECT_EQ(messages.Count(WM_INIT_LINK), 0);

    ASSERT_TRUE(PumpUntil([&] { return ReceivedVersionRead(); }));
    // The first link attempt arrives as exactly one WM_INIT_LINK once the loop runs.
    EXPECT_EQ(messages.Count(WM_INIT_LINK), 1);
    EXPECT_TRUE(v.IsLinkOpen());
}

// The name generator suffixes each test with English or Chinese instead of an index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ViewStartTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Chinese" : "English"; });

} // namespace
} // namespace viewtest
