// The output page under a disabled window, as while a transfer runs and the
// view is disabled: the page refreshed from the records then shows what it
// shows under an enabled window (list texts, button pictures, strip titles),
// in both languages, and keeps it when the window is enabled again.
#include "OutputEditFixture.h"

#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputTexts.h"
#include "support/PictureCompare.h"

using namespace outputtest;
using namespace outputpage;

namespace {

using testsupport::DifferingPixels;

class OutputUnderDisabledWindowTest : public OutputPageFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        g_bChinese = GetParam() ? 1 : 0;
        OpenPage(view);
        // A crossover on output 0 whose every list shows a text: Bessel at
        // 12 dB/oct on both sides.
        Out(0).GetHighPass().SetFamily(1, false);
        Out(0).GetHighPass().SetSlope(1, false);
        Out(0).GetLowPass().SetFamily(1, false);
        Out(0).GetLowPass().SetSlope(1, false);
    }

    QImage Picture() { return page->grab().toImage(); }

    void ExpectCrossoverTexts(const char* when)
    {
        const QString bessel = QString::fromUtf8(GetParam() ? kFamilyNames[1].chinese : kFamilyNames[1].english);
        const QString slope = QString::fromUtf8(kSlopeTexts[1]);
        for (const int list : {kHpFamily, kLpFamily})
            EXPECT_EQ(Ctrl<CComBoxBtn>(list)->ShownText().toStdString(), bessel.toStdString()) << when << ", list " << list;
        for (const int list : {kHpSlope, kLpSlope}) {
            EXPECT_EQ(Ctrl<CComBoxBtn>(list)->ShownText().toStdString(), slope.toStdString()) << when << ", list " << list;
            EXPECT_EQ(Ctrl<CComBoxBtn>(list)->text().toStdString(), slope.toStdString()) << when << ", list " << list;
        }
        EXPECT_TRUE(Ctrl<CBitButton>(kHpSlope12)->GetCheck()) << when;
    }
};

TEST_P(OutputUnderDisabledWindowTest, CrossoverLoadedWhileTheWindowIsDisabledShowsItsTexts)
{
    container->setEnabled(false);
    ASSERT_TRUE(page->RefreshAll());
    ExpectCrossoverTexts("refreshed under the disabled window");
    page->LoadCrossover();
    ExpectCrossoverTexts("crossover loaded under the disabled window");

    container->setEnabled(true);
    ExpectCrossoverTexts("window enabled again");
}

TEST_P(OutputUnderDisabledWindowTest, ButtonsAndStripTitlesKeepTheirPictures)
{
    ASSERT_TRUE(page->RefreshAll());
    const unsigned polarity = Ctrl<CBitButton>(kPolarity)->CurrentBitmapId();
    const unsigned masterOn = Ctrl<CBitButton>(kMasterOn)->CurrentBitmapId();
    std::array<unsigned, kShownStrips> titles{};
    for (int k = 0; k < kShownStrips; ++k)
        titles[static_cast<std::size_t>(k)] = page->Strip(k)->SelectButton()->CurrentBitmapId();

    container->setEnabled(false);
    ASSERT_TRUE(page->RefreshAll());
    EXPECT_EQ(Ctrl<CBitButton>(kPolarity)->CurrentBitmapId(), polarity);
    EXPECT_EQ(Ctrl<CBitButton>(kMasterOn)->CurrentBitmapId(), masterOn);
    for (int k = 0; k < kShownStrips; ++k)
        EXPECT_EQ(page->Strip(k)->SelectButton()->CurrentBitmapId(), titles[static_cast<std::size_t>(k)])
            << "strip " << k;
}

// What the page paints is the same picture, pixel for pixel, whether its
// window is enabled or not.
TEST_P(OutputUnderDisabledWindowTest, PagePaintsAsUnderAnEnabledWindow)
{
    ASSERT_TRUE(page->RefreshAll());
    const QImage enabled = Picture();

    container->setEnabled(false);
    ASSERT_TRUE(page->RefreshAll());
    const QImage disabled = Picture();
    EXPECT_EQ(DifferingPixels(enabled, disabled), 0);

    container->setEnabled(true);
    EXPECT_EQ(DifferingPixels(enabled, Picture()), 0) << "after the window is enabled again";

    const QString dir = GalleryDir();
    if (!dir.isEmpty()) {
        const QString lang = GetParam() ? QStringLiteral("zh") : QStringLiteral("en");
        EXPECT_TRUE(disabled.save(dir + QStringLiteral("/output_page_under_disabled_view_%1.png").arg(lang)));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, OutputUnderDisabledWindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Chinese" : "English");
                         });

} // namespace
