// Gradient progress bar: range and position rules, percentage texts, bands,
// the lower bound, and positions set from another thread.
#include "controls/GradientProgressCtrl.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

namespace {

// The paint tests compare pixels with these, so the bar's gradient is expected to run from pure
// red at its start to pure blue at its end.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

} // namespace

namespace {
struct PercentCase {
    int lower;
    int upper;
    int pos;
    const char* text;
};

// Lets gtest print a failing parameter as one readable line instead of raw bytes.
void PrintTo(const PercentCase& c, std::ostream* os)
{
    *os << "Case: " << c.pos << " of " << c.lower << ".." << c.upper << " -> \"" << c.text << '"';
}
} // namespace

class ProgressPercent : public testing::TestWithParam<PercentCase> {};

TEST_P(ProgressPercent, TextForThePosition)
{
    const PercentCase& c = GetParam();
    EXPECT_EQ(ProgressPercentText(c.lower, c.upper, c.pos), QString::fromLatin1(c.text));
}

// Two decimals, except an exact full bar, which is "100 %": 10 of 0..40 is 10/40 = 25.00 %, 20 of
// 10..50 is (20 - 10)/40 = 25.00 %, 0 of -100..100 is 100/200 = 50.00 %; 1999999999 of 2000000000
// rounds up to "100.00 %" but is not the top, and its product with 100 would not fit in an int.
INSTANTIATE_TEST_SUITE_P(Texts, ProgressPercent,
                         testing::Values(PercentCase{0, 40, 10, "25.00 %"}, PercentCase{0, 40, 40, "100 %"},
                                         PercentCase{0, 40, 0, ""},          // at the lower bound: nothing
                                         PercentCase{0, 40, 41, ""},         // past the top: nothing
                                         PercentCase{0, 3, 1, "33.33 %"}, PercentCase{0, 3, 2, "66.67 %"},
                                         PercentCase{0, 800, 1, "0.13 %"},   // 0.125: half away from zero
                                         PercentCase{0, 1600, 1, "0.06 %"},  // 0.0625
                                         PercentCase{10, 50, 20, "25.00 %"}, // measured from the lower bound
                                         PercentCase{-100, 100, 0, "50.00 %"},
                                         PercentCase{0, 2000000000, 1999999999, "100.00 %"},
                                         PercentCase{5, 5, 5, ""}));         // empty range

TEST(Progress, SetRangeMovesThePositionToTheLowerBound)
{
    // A new bar runs 0..100.
    CGradientProgressCtrl bar;
    EXPECT_EQ(bar.GetRangeLower(), 0);
    EXPECT_EQ(bar.GetRangeUpper(), 100);
    bar.SetPos(50);
    // SetRange moves the position to the new lower bound even though 50 already lies inside
    // 20..140.
    bar.SetRange(20, 140);
    EXPECT_EQ(bar.GetPos(), 20);
    EXPECT_EQ(bar.GetRangeUpper(), 140);
}

TEST(Progress, PositionIsHeldAtTheTopButNotAtTheBottom)
{
    CGradientProgressCtrl bar;
    bar.SetRange(0, 110);
    // A position above the top is held at 110, while -5 below the lower bound 0 is kept as given.
    EXPECT_EQ(bar.SetPos(200), 0);
    EXPECT_EQ(bar.GetPos(), 110);
    bar.SetPos(-5);
    EXPECT_EQ(bar.GetPos(), -5);
}

TEST(Progress, StepItAddsTheStepWithoutClamping)
{
    CGradientProgressCtrl bar;
    bar.SetRange(0, 100);
    // StepIt returns 0 here and the default step is 10, as the position goes from 0 to 10; with a
    // step of 95 the position becomes 105, past the upper bound 100, because StepIt does not hold
    // it at the top the way SetPos does.
    EXPECT_EQ(bar.StepIt(), 0);
    EXPECT_EQ(bar.GetPos(), 10);
    bar.SetStep(95);
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 105);
}

TEST(ProgressBands, RedToBlueOver255PixelsIsOnePixelPerBand)
{
    // 255 colour steps over 255 pixels give one band per pixel: band i spans i to i + 1 and its
    // colour is (255 - i, 0, i), so band 100 is (155, 0, 100).
    const auto bands = GradientBands(kRed, kBlue, 255, 255.0);
    ASSERT_EQ(bands.size(), 255u);
    for (int i : {0, 1, 100, 254}) {
        const GradientBand& band = bands[static_cast<std::size_t>(i)];
        EXPECT_EQ(band.from, i);
        EXPECT_EQ(band.to, i + 1);
        EXPECT_EQ(band.colour, QColor(255 - i, 0, i)) << i;
    }
}

TEST(ProgressBands, FillStopsAtTheFarEdgeOfTheBandItReaches)
{
    // 510 pixels: bands of 2; 101 pixels filled reach into band 50 (100..102).
    const auto bands = GradientBands(kRed, kBlue, 510, 101.0);
    // 510 / 255 gives bands 2 pixels wide, so 101 filled pixels fall in band 50 and 51 bands are
    // made; the last one, coloured (255 - 50, 0, 50), runs on to 102 instead of stopping at 101.
    ASSERT_EQ(bands.size(), 51u);
    EXPECT_EQ(bands.back().from, 100);
    EXPECT_EQ(bands.back().to, 102);
    EXPECT_EQ(bands.back().colour, QColor(205, 0, 50));
}

TEST(ProgressBands, FractionalBandsCoverTheWholeLength)
{
    // 100 pixels, 255 steps: bands under half a pixel vanish, edges never gap.
    const auto bands = GradientBands(kRed, kBlue, 100, 100.0);
    // About 0.39 pixel per colour step here; the loop checks that each band starts where the one
    // before ended, so the bands run from 0 to 100 without gaps.
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().from, 0);
    EXPECT_EQ(bands.back().to, 100);
    for (std::size_t i = 1; i < bands.size(); ++i)
        EXPECT_EQ(bands[i].from, bands[i - 1].to);
}

TEST(ProgressBands, EqualColoursStepThroughTheStartColoursOwnChannels)
{
    const QColor start(100, 50, 0);
    const auto bands = GradientBands(start, start, 100, 100.0);
    ASSERT_EQ(bands.size(), 100u);
    EXPECT_EQ(bands[10].colour, QColor(110, 55, 0));
    const auto black = GradientBands(Qt::black, Qt::black, 255, 255.0);
    ASSERT_EQ(black.size(), 255u);
    EXPECT_EQ(black[200].colour, QColor(Qt::black));
}

TEST(ProgressPaint, AtTheLowerBoundOnlyBackground)
{
    CGradientProgressCtrl bar;
    bar.resize(140, 12);
    bar.SetRange(0, 14);
    // At the lower bound nothing is filled, so every seventh pixel of the middle row shows the
    // background.
    const QImage image = bar.grab().toImage();
    for (int x = 0; x < 140; x += 7)
        EXPECT_EQ(image.pixelColor(x, 6), bar.BackgroundColor()) << x;
}

TEST(ProgressPaint, AtTheTopTheWholeWidthIsBandedRedToBlue)
{
    CGradientProgressCtrl bar;
    bar.resize(255, 10);
    bar.SetRange(0, 14);
    bar.SetPos(14);
    const QImage image = bar.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 5), kRed);
    // 255 pixels map to 255 bands, so pixel 128 is band 128, (255 - 128, 0, 128), and pixel 254 is
    // (1, 0, 254).
    EXPECT_EQ(image.pixelColor(128, 5), QColor(127, 0, 128));
    EXPECT_EQ(image.pixelColor(254, 5), QColor(1, 0, 254));
}

TEST(ProgressPaint, FillIsMeasuredFromTheLowerBound)
{
    CGradientProgressCtrl bar;
    bar.resize(200, 10);
    bar.SetRange(50, 150);
    // 100 is half way through 50..150, so about 100 of the 200 pixels are filled: x 95 lies inside
    // the fill and x 110 past it.
    bar.SetPos(100);  // half way
    const QImage image = bar.grab().toImage();
    EXPECT_NE(image.pixelColor(95, 5), bar.BackgroundColor());
    EXPECT_EQ(image.pixelColor(110, 5), bar.BackgroundColor());
}

TEST(ProgressPaint, VerticalBarFillsFromTheBottom)
{
    CGradientProgressCtrl bar(nullptr, Qt::Vertical);
    bar.resize(10, 255);
    bar.SetRange(0, 100);
    bar.SetPos(50);
    const QImage image = bar.grab().toImage();
    // Half of the 255 rows fill from the bottom, so the bottom row has the red start colour while
    // row 10, near the top, is background.
    EXPECT_EQ(image.pixelColor(5, 254), kRed);
    EXPECT_EQ(image.pixelColor(5, 10), bar.BackgroundColor());
}

TEST(ProgressPaint, PercentTextIsDrawnOnlyWhenAskedFor)
{
    // Counts pixels with grey below 50; neither the gradient nor the background is expected to be
    // that dark, so dark pixels are taken as the percent text.
    const auto darkPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 50 ? 1 : 0;
        return count;
    };
    CGradientProgressCtrl bar;
    bar.resize(200, 24);
    bar.SetRange(0, 40);
    bar.SetPos(10);
    EXPECT_EQ(darkPixels(bar.grab().toImage()), 0);
    bar.SetShowPercent(true);
    // With the percent shown, the "25.00 %" text for 10 of 40 must add more than 10 dark pixels.
    EXPECT_GT(darkPixels(bar.grab().toImage()), 10);
}

TEST(ProgressThreads, PositionsFromAWorkerArriveAndRepaintOnTheUiThread)
{
    CGradientProgressCtrl bar;
    bar.resize(100, 10);
    bar.SetRange(0, 500);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));

    // The worker calls SetPos from its own thread for positions up to 1000; everything past 500 is
    // held at the top, so the wait below can end at 500.
    std::thread worker([&bar] {
        for (int pos = 1; pos <= 1000; ++pos)
            bar.SetPos(pos);
    });
    // Events are processed while waiting so positions set on the worker thread can arrive here.
    while (bar.GetPos() < 500)
        QApplication::processEvents();
    worker.join();
    QApplication::processEvents();
    EXPECT_EQ(bar.GetPos(), 500);
    // At 500 of 500 the 100-pixel bar is full, so its last pixel carries the near-blue end of the
    // gradient, (2, 0, 253).
    EXPECT_EQ(bar.grab().toImage().pixelColor(99, 5), QColor(2, 0, 253));
}
