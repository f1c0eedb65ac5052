// The response graph's picture, probed pixel by pixel on the output page's
// size: frame, grid, selection fill, curves, markers, handles, watermark
// and link icon; the input page's mode on the music records; and what a
// redraw repaints.
#include "GraphFixture.h"

#include "res/Artwork.h"
#include "support/PaintProbe.h"
#include "support/PictureCompare.h"

#include <QPainter>
#include <QTest>

using namespace graphtest;

namespace {

const QColor kFrame(149, 149, 149);
const QColor kGrid(100, 100, 100);
const QColor kFill(68, 86, 98);
const QColor kGreen(0, 192, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kWatermark(155, 155, 155);
const Rect kWatermarkArea{100, 70, 500, 140};

class GraphDrawTest : public GraphFixture {};

TEST_F(GraphDrawTest, FrameAndGridOnBlack)
{
    const QImage image = Picture();
    EXPECT_TRUE(SameRgb(image.pixel(40, 60), kFrame));  // left edge
    EXPECT_TRUE(SameRgb(image.pixel(639, 60), kFrame)); // right edge
    EXPECT_TRUE(SameRgb(image.pixel(45, 249), kFrame)); // bottom edge
    EXPECT_TRUE(SameRgb(image.pixel(75, 50), kGrid));   // 30 Hz
    EXPECT_TRUE(SameRgb(image.pixel(579, 50), kGrid));  // 10 kHz
    EXPECT_TRUE(SameRgb(image.pixel(60, 40), kGrid));   // +9 dB
    EXPECT_TRUE(SameRgb(image.pixel(60, 220), kGrid));  // -9 dB
    EXPECT_TRUE(SameRgb(image.pixel(60, 50), Qt::black));
    EXPECT_TRUE(SameRgb(image.pixel(640, 60), Qt::black)); // outside the plot
    // The eighth line lies on the bottom edge; nothing grid-coloured below it.
    EXPECT_EQ(CountColour(image, Rect{41, 250, 639, 251}, kGrid), 0);
}

TEST_F(GraphDrawTest, FlatCurveOnTheZeroLineWithTheWatermarkWhileAllBandsAreBypassed)
{
    ASSERT_EQ(Out(0).UpdateAllBypass(), 1);
    QImage image = Picture();
    EXPECT_GT(CountColour(image, kWatermarkArea, kWatermark), 200);
    // The green curve runs along 0 dB (y 130) right of the word.
    EXPECT_TRUE(SameRgb(image.pixel(600, 130), kGreen));
    EXPECT_TRUE(SameRgb(image.pixel(600, 129), kGreen));

    // Bands 11 and beyond play no part; band 10 does.
    Band(0, 10).SetGainCode(230);
    graph->Redraw(-1);
    EXPECT_GT(CountColour(Picture(), kWatermarkArea, kWatermark), 200);
    Band(0, 9).SetGainCode(230);
    graph->Redraw(-1);
    EXPECT_LT(CountColour(Picture(), kWatermarkArea, kWatermark), 10); // a stray antialiased pixel at most
}

// The word is drawn once per plot size and kept: a graph bound again at
// another size shows it as a graph made at that size does.
TEST_F(GraphDrawTest, WatermarkFollowsThePlotSize)
{
    ASSERT_EQ(Out(0).UpdateAllBypass(), 1);
    EXPECT_GT(CountColour(Picture(), kWatermarkArea, kWatermark), 200);
    const QSize larger(900, 400);
    graph->resize(larger);
    graph->Bind(root.get(), CFStatic::kModeOutput);
    graph->SelectOutput(0);

    CFStatic fresh;
    fresh.resize(larger);
    fresh.Bind(root.get(), CFStatic::kModeOutput);
    fresh.SelectOutput(0);
    fresh.SetMode(CFStatic::kModeOutput);
    EXPECT_EQ(testsupport::DifferingPixels(Picture(), fresh.grab().toImage()), 0);
}

TEST_F(GraphDrawTest, SelectedBandIsFilledWithHandlesAndCaption)
{
    CFilter& band = Band(0, 2);
    band.SetFreq(1000, true);
    band.SetGainCode(260); // +6 dB
    graph->Redraw(2);
    EXPECT_EQ(graph->m_pSelFilter, &band);
    EXPECT_EQ(graph->GetNoticeBand(), 2);
    const QImage image = Picture();
    // The filled area between the band's response and 0 dB, under the curve.
    EXPECT_TRUE(SameRgb(image.pixel(385, 115), kFill));
    EXPECT_TRUE(SameRgb(image.pixel(385, 140), Qt::black));
    // The marker's number and the caption in red, the handles framed in red.
    EXPECT_GT(CountColour(image, band.GetPointRect(), kRed), 0);
    EXPECT_GT(CountColour(image, band.GetLabelRect(), kRed), 0);
    for (const Rect& handle : {band.GetLowHandleRect(), band.GetHighHandleRect()}) {
        EXPECT_TRUE(SameRgb(image.pixel(handle.left, handle.top), kRed));
        EXPECT_TRUE(SameRgb(image.pixel(handle.right - 1, handle.bottom - 1), kRed));
        EXPECT_TRUE(SameRgb(image.pixel(handle.left + 3, handle.top + 3), kFill));
    }

    // A paint keeps band 3 highlighted; the page's clearing drops it all.
    EXPECT_GT(CountColour(Picture(), band.GetPointRect(), kRed), 0);
    graph->m_pSelFilter = nullptr;
    graph->Redraw(-1);
    const QImage cleared = Picture();
    EXPECT_EQ(CountColour(cleared, Rect{40, 10, 640, 250}, kRed), 0);
    EXPECT_EQ(CountColour(cleared, Rect{40, 10, 640, 250}, kFill), 0);
    EXPECT_GT(CountColour(cleared, band.GetPointRect(), kWhite), 0);
}

TEST_F(GraphDrawTest, SelectedCrossoverShowsItsLetterAndCaptionButNoHandles)
{
    CFilter& highPass = Out(0).GetHighPass();
    highPass.SetSlope(3, true);
    highPass.SetFreq(200, true);
    graph->Redraw(Out(0).GetHighPassIndex());
    const QImage image = Picture();
    const Rect box = highPass.GetPointRect();
    const Rect caption = highPass.GetLabelRect();
    EXPECT_GT(CountColour(image, box, kRed), 0);
    EXPECT_GT(CountColour(image, caption, kRed), 0);
    // Red nowhere else: no handle boxes.
    int elsewhere = 0;
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x)
            if (!box.Contains({x, y}) && !caption.Contains({x, y}))
                elsewhere += SameRgb(image.pixel(x, y), kRed) ? 1 : 0;
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(GraphDrawTest, MarkersPerOutput)
{
    struct Case {
        int output;
        int markedBands;
    };
    for (const Case c : {Case{0, 10}, Case{3, 10}, Case{4, 8}, Case{5, 8}, Case{6, 10}}) {
        SpreadBands(Out(c.output).GetEq(), 12);
        graph->SelectOutput(c.output);
        const QImage image = Picture();
        for (int b = 0; b < 12; ++b) {
            const bool drawn = CountColour(image, Band(c.output, b).GetPointRect(), kWhite) > 0;
            EXPECT_EQ(drawn, b < c.markedBands) << "output " << c.output << " band " << b;
        }
        EXPECT_GT(CountColour(image, Out(c.output).GetHighPass().GetPointRect(), kWhite), 0) << c.output;
        EXPECT_GT(CountColour(image, Out(c.output).GetLowPass().GetPointRect(), kWhite), 0) << c.output;
    }
}

TEST_F(GraphDrawTest, GreyCurvesOfTheSameSpeakersOtherWays)
{
    const QColor grey(100, 100, 100);
    // Grey off the grid: columns and rows without grid lines.
    const auto offGridGrey = [&](const QImage& image) {
        int n = 0;
        for (int y = 11; y < 249; ++y) {
            if ((y - 10) % 30 == 0)
                continue;
            for (int x = 41; x < 639; ++x) {
                const auto& gx = graph->GetGridX();
                if (std::find(gx.begin(), gx.end(), x) == gx.end())
                    n += SameRgb(image.pixel(x, y), grey) ? 1 : 0;
            }
        }
        return n;
    };
    Band(1, 0).SetFreq(5000, true);
    Band(1, 0).SetGainCode(245); // +4.5 dB: the grey bump stands off the grid lines
    struct Case {
        std::uint8_t shownRole;
        std::uint8_t otherRole;
        int option;
        bool grey;
    };
    const Case cases[] = {
        {ROLE_FL_WOOFER, ROLE_FL_TWEETER, 1, true},
        {ROLE_FL_WOOFER, ROLE_FL_TWEETER, 0, false},
        {ROLE_FL_FULL, ROLE_FL_TWEETER, 1, false},
        {ROLE_SUB_L, ROLE_SUB_R, 1, false},
        {ROLE_FL_WOOFER, ROLE_FR_TWEETER, 1, false},
        {ROLE_RR_WOOFER, ROLE_RR_TWEETER, 1, true},
    };
    for (const Case& c : cases) {
        SetOutputRole(0, c.shownRole);
        SetOutputRole(1, c.otherRole);
        g_showEqCurveOnOutputGraph = c.option;
        graph->Redraw(-1);
        EXPECT_EQ(offGridGrey(Picture()) > 20, c.grey) << int(c.shownRole) << "/" << int(c.otherRole) << " option " << c.option;
    }
}

TEST_F(GraphDrawTest, LinkIconOnlyInLinkModeWithASharedGroup)
{
    graph->Redraw(-1);
    const QImage plain = Picture();
    QImage withIcon = plain;
    {
        QPainter p(&withIcon);
        p.drawPixmap(50, 15, art::Pixmap(709));
    }
    const QRect iconArea(50, 15, 26, 13);
    struct Case {
        int linkLR;
        int group1;
        bool icon;
    };
    for (const Case c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
        g_bLinkLR = c.linkLR;
        g_linkGroup[1] = c.group1;
        graph->Redraw(-1);
        const QImage image = Picture();
        EXPECT_EQ(image.copy(iconArea) == withIcon.copy(iconArea), c.icon) << c.linkLR << "/" << c.group1;
        EXPECT_EQ(image.copy(iconArea) == plain.copy(iconArea), !c.icon) << c.linkLR << "/" << c.group1;
    }
}

TEST_F(GraphDrawTest, SelectingAnotherOutputRedrawsWhileTheLockIsOpenByCode)
{
    // Counts the paints that reach the graph.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    owner->show();
    testsupport::Flush();
    graph->installEventFilter(&counter);

    g_progFlags[PF_UNLOCKED_BY_CODE] = 1;
    Band(3, 0).SetFreq(1000, true);
    Band(3, 0).SetGainCode(290); // +9 dB on output 3 only
    graph->SelectOutput(3);
    testsupport::Flush();
    graph->removeEventFilter(&counter);
    EXPECT_GE(counter.paints, 1); // the screen follows, not only a later paint
    EXPECT_EQ(graph->GetNoticeCode(), 768 + 3);
    EXPECT_GT(CountColour(Picture(), Rect{370, 36, 390, 46}, kGreen), 0); // output 3's peak at 1 kHz
}

TEST_F(GraphDrawTest, InputModeShowsFifteenMarkersAndNoCrossoverOrIcon)
{
    graph->Bind(root.get(), CFStatic::kModeInput);
    CMusic_InData& music = *root->GetMusicInData(2);
    SpreadBands(music.GetEq(), 17, 0.55);
    g_bLinkLR = 1;
    g_linkGroup[1] = 0; // would show the icon on the output page
    graph->SelectMusic(2);
    graph->SetMode(CFStatic::kModeInput);
    EXPECT_EQ(graph->GetNoticeCode(), 2);
    const QImage image = Picture();
    for (int b = 0; b < 17; ++b)
        EXPECT_EQ(CountColour(image, music.GetBand(b)->GetPointRect(), kWhite) > 0, b < 15) << b;
    const Rect hp = music.GetEq().GetHighPass()->GetPointRect();
    EXPECT_EQ(CountColour(image, hp, kWhite), 0);
    EXPECT_GT(CountColour(image, Rect{0, 0, kClientWidth, kClientHeight}, kGreen), 0);
    // The same picture without link mode: no icon either way.
    g_bLinkLR = 0;
    graph->Redraw(-1);
    const QRect iconArea(50, 15, 26, 13);
    EXPECT_EQ(Picture().copy(iconArea), image.copy(iconArea));
}

// Measured when asked, not at binding: the page is centred and moved later.
// A redraw (a drag frame) repaints the plot alone, and the window then
// shows what a whole paint of the graph would: labels kept, plot new.
TEST_F(GraphDrawTest, RedrawRepaintsThePlotAloneAndShowsWhatAWholePaintWould)
{
    const QRegion plot(QRect(40, 10, 600, 240));
    owner->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
    testsupport::Flush();
    EXPECT_EQ(testsupport::DifferingPixels(testsupport::ShownPixels(*graph), Picture()), 0);

    testsupport::PaintRecorder paints(*graph);
    const int bands[] = {2, -1, 5};
    int gain = 230;
    for (const int band : bands) {
        SCOPED_TRACE(band);
        paints.Clear();
        Band(0, band < 0 ? 3 : band).SetGainCode(gain += 10);
        graph->Redraw(band);
        testsupport::Flush();
        EXPECT_EQ(paints.paints, 1);
        EXPECT_EQ(paints.painted, plot);
        EXPECT_EQ(testsupport::DifferingPixels(testsupport::ShownPixels(*graph), Picture()), 0);
    }

    // A paint of the whole control draws the labels and the plot again.
    paints.Clear();
    graph->EnableAndClear(true);
    EXPECT_EQ(paints.painted, QRegion(graph->rect()));
    EXPECT_EQ(testsupport::DifferingPixels(testsupport::ShownPixels(*graph), Picture()), 0);
}

// The page redraws the graph on each notice of a drag, after the drag step
// has already been drawn: a redraw to the picture on screen paints nothing,
// one that changes it paints the plot, hidden or not.
TEST_F(GraphDrawTest, ARedrawPaintsOnlyWhenThePictureChanges)
{
    owner->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
    testsupport::Flush();
    testsupport::PaintRecorder paints(*graph);
    const auto redraw = [&](int band) {
        paints.Clear();
        graph->Redraw(band);
        testsupport::Flush();
        return paints.paints;
    };

    EXPECT_EQ(redraw(-1), 0) << "nothing changed since the first paint";
    Band(0, 2).SetGainCode(260);
    EXPECT_EQ(redraw(-1), 1);
    EXPECT_EQ(redraw(-1), 0) << "the same state drawn a second time";
    EXPECT_EQ(redraw(2), 1) << "the band is selected now";
    EXPECT_EQ(redraw(2), 0);
    EXPECT_EQ(testsupport::DifferingPixels(testsupport::ShownPixels(*graph), Picture()), 0);

    // Changed while hidden, back to the shown state, then shown: the window
    // shows the state it holds.
    owner->hide();
    Band(0, 2).SetGainCode(300);
    graph->Redraw(2);
    Band(0, 2).SetGainCode(260);
    graph->Redraw(2);
    owner->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
    testsupport::Flush();
    EXPECT_EQ(testsupport::DifferingPixels(testsupport::ShownPixels(*graph), Picture()), 0);
    Band(0, 2).SetGainCode(300);
    EXPECT_EQ(redraw(2), 1);
    EXPECT_EQ(testsupport::DifferingPixels(testsupport::ShownPixels(*graph), Picture()), 0);
}

TEST_F(GraphDrawTest, WindowRectIsMeasuredWhenAsked)
{
    graph->move(10, 20);
    owner->move(100, 50);
    owner->show();
    testsupport::Flush();
    const QPoint origin = owner->mapToGlobal(QPoint(10, 20));
    EXPECT_EQ(graph->GetWindowRect(), (Rect{origin.x(), origin.y(), origin.x() + 650, origin.y() + 270}));
    owner->move(300, 200);
    testsupport::Flush();
    const QPoint moved = owner->mapToGlobal(QPoint(10, 20));
    EXPECT_EQ(graph->GetWindowRect().left, moved.x());
    EXPECT_EQ(graph->GetWindowRect().top, moved.y());
}

TEST_F(GraphDrawTest, NothingInThePlotBeforeAModeIsSet)
{
    CFStatic fresh(owner.get());
    fresh.setGeometry(0, 0, kClientWidth, kClientHeight);
    fresh.Bind(root.get(), CFStatic::kModeOutput);
    fresh.Redraw(-1);
    const QImage image = fresh.grab().toImage();
    EXPECT_EQ(CountColour(image, Rect{40, 10, 640, 250}, kFrame), 0);
    EXPECT_TRUE(SameRgb(image.pixel(100, 100), Qt::black));
}

} // namespace
