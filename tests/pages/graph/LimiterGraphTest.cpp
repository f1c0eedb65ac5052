// The limiter-curve graph: geometry of the 100 x 140 example, the knee at
// the threshold's ends, labels and grid in place, the output's colour, and
// a pointer that changes nothing.
#include "GraphFixture.h"

#include "pages/graph/OM_EXT_LIMStatic.h"

#include <cmath>

using namespace graphtest;
using testsupport::Move;
using testsupport::Press;
using testsupport::Release;

namespace {

// Builds the limiter-curve graph through Make, in the same call order as the system page. It
// checks the plot rectangle, the knee and handle positions for given thresholds, where the labels
// and grid lines stand, pixels of the painted picture and the output's curve colour. It also
// covers the graph with no output or not in curve mode, and checks that the pointer changes
// nothing. The three colours are those of the grid, the frame and the handle.
const QColor kGridGreen(21, 100, 21);
const QColor kFrameGreen(0, 180, 0);
const QColor kYellow(255, 255, 0);

class LimiterGraphTest : public GraphFixture {
protected:
    // A graph of the given client size set up as the system page does,
    // showing output `output` with threshold `raw`.
    COM_EXT_LIMStatic& Make(int output, std::int16_t raw, int w = 100, int h = 140)
    {
        // The threshold is written to the record before the graph selects the output, because the
        // graph keeps a copy taken then, as RefreshShowsTheRecordsThreshold shows.
        Out(output).SetLimThreshold(raw);
        lim = std::make_unique<COM_EXT_LIMStatic>();
        lim->resize(w, h);
        lim->InitLayout();
        lim->SetMode(COM_EXT_LIMStatic::kModeCurve);
        lim->SetOutputList(root.get());
        lim->SelectOutput(output);
        return *lim;
    }

    std::unique_ptr<COM_EXT_LIMStatic> lim;
};

TEST_F(LimiterGraphTest, ExampleGeometry)
{
    COM_EXT_LIMStatic& g = Make(0, 300);
    // A 100 x 140 client gives a 70 x 120 plot starting at (20,5).
    EXPECT_EQ(g.GetPlotRect(), (Rect{20, 5, 90, 125}));
    // Raw 300 out of 420 maps to x = 20 + 300 x 70/420 = 70 and y = 125 - 300 x 120/420 = 39.2857.
    EXPECT_FLOAT_EQ(static_cast<float>(g.GetKnee().x()), 70.0f);
    EXPECT_NEAR(g.GetKnee().y(), 39.2857, 1e-4);
    // The handle is the knee truncated to (70,39), moved 3 px up and left, and sized 6 x 6.
    EXPECT_EQ(g.GetHandleRect(), (std::array<int, 4>{67, 36, 6, 6}));

    const double sx = 70 / 420.0;
    const double sy = 120 / 420.0;
    // sx and sy are the pixels per raw threshold unit across and down.
    const auto labels = COM_EXT_LIMStatic::Labels(g.GetPlotRect(), sx, sy);
    struct Expected {
        const char* text;
        int x;
        int y;
    };
    const Expected expected[] = {{" 12", 2, 0}, {"  0", 2, 32}, {"-10", 2, 60}, {"-20", 2, 89}, {"-30", 2, 118},
        {"-20", 28, 125}, {"-10", 45, 125}, {"0", 67, 125}, {"12", 83, 125}};
    ASSERT_EQ(labels.size(), std::size(expected));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_STREQ(labels[i].text, expected[i].text) << i;
        EXPECT_EQ(labels[i].x, expected[i].x) << i;
        EXPECT_EQ(labels[i].y, expected[i].y) << i;
    }
    // Grid lines stand at raw 100, 200 and 300, truncated; y = 125 - 100 x 120/420 = 96.43 gives
    // 96, and x = 20 + 100 x 70/420 = 36.67 gives 36. The labels 0, -10 and -20 sit next to them.
    EXPECT_EQ(COM_EXT_LIMStatic::GridY(g.GetPlotRect(), sy), (std::array<int, 3>{39, 67, 96}));
    EXPECT_EQ(COM_EXT_LIMStatic::GridX(g.GetPlotRect(), sx), (std::array<int, 3>{36, 53, 70}));

    // The picture: frame, grid lines where computed, the handle in yellow.
    const QImage image = g.grab().toImage();
    // Columns 20 and 89 are the frame, 89 being the last column inside the right-exclusive edge at
    // 90.
    EXPECT_TRUE(SameRgb(image.pixel(20, 110), kFrameGreen));
    EXPECT_TRUE(SameRgb(image.pixel(89, 110), kFrameGreen));
    EXPECT_TRUE(SameRgb(image.pixel(30, 67), kGridGreen));
    EXPECT_TRUE(SameRgb(image.pixel(53, 110), kGridGreen));
    EXPECT_TRUE(SameRgb(image.pixel(36, 20), kGridGreen));
    // The handle's centre at the knee is yellow, and outside the plot, at (10,130), the background
    // is black.
    EXPECT_TRUE(SameRgb(image.pixel(70, 39), kYellow));
    EXPECT_TRUE(SameRgb(image.pixel(10, 130), Qt::black));
}

TEST_F(LimiterGraphTest, KneeAtTheEndsOfTheThreshold)
{
    struct Case {
        std::int16_t raw;
        QPointF knee;
        std::array<int, 4> handle;
    };
    // Raw 420 puts the knee at the plot's top-right corner (90,5), and raw 0 puts it at the
    // bottom-left corner (20,125). In both cases the handle is the knee less 3 px.
    for (const Case& c : {Case{420, {90, 5}, {87, 2, 6, 6}}, Case{0, {20, 125}, {17, 122, 6, 6}}}) {
        COM_EXT_LIMStatic& g = Make(0, c.raw);
        EXPECT_NEAR(g.GetKnee().x(), c.knee.x(), 1e-4) << c.raw;
        EXPECT_NEAR(g.GetKnee().y(), c.knee.y(), 1e-4) << c.raw;
        EXPECT_EQ(g.GetHandleRect(), c.handle) << c.raw;
        const QImage image = g.grab().toImage();
        EXPECT_GT(CountColour(image, Rect{c.handle[0], c.handle[1], c.handle[0] + 6, c.handle[1] + 6}, kYellow), 0);
    }
    // Threshold 0: the flat segment runs along the bottom in the output's colour.
    const QImage flat = lim->grab().toImage();
    // lim still holds the graph made in the last case, the one with raw 0.
    EXPECT_GT(CountColour(flat, Rect{40, 123, 85, 127}, QColor(255, 0, 0)), 20);
}

TEST_F(LimiterGraphTest, EachOutputInItsColour)
{
    for (int c = 0; c < 8; ++c) {
        COM_EXT_LIMStatic& g = Make(c, 300);
        const ArgbColor colour = g_outputCurveColors[static_cast<std::size_t>(c)];
        // The flat segment at y 39.29 covers row 39 whole.
        EXPECT_TRUE(SameRgb(g.grab().toImage().pixel(82, 39), QColor(colour.r, colour.g, colour.b))) << c;
    }
}

TEST_F(LimiterGraphTest, NoOutputDrawsFrameLabelsAndGridOnly)
{
    // Without SetOutputList and SelectOutput the grid is still drawn, but there is no yellow
    // handle and the handle rectangle is all zero.
    COM_EXT_LIMStatic g;
    g.resize(100, 140);
    g.InitLayout();
    g.SetMode(COM_EXT_LIMStatic::kModeCurve);
    const QImage image = g.grab().toImage();
    EXPECT_TRUE(SameRgb(image.pixel(36, 20), kGridGreen));
    EXPECT_EQ(CountColour(image, Rect{0, 0, 100, 140}, kYellow), 0);
    EXPECT_EQ(g.GetHandleRect(), (std::array<int, 4>{}));
}

TEST_F(LimiterGraphTest, BeforeModeThreeNothingOfTheGraphIsPainted)
{
    COM_EXT_LIMStatic g;
    g.resize(100, 140);
    g.InitLayout();
    g.SetOutputList(root.get());
    // Without SetMode(kModeCurve), neither the black background nor the green frame is painted.
    const QImage image = g.grab().toImage();
    EXPECT_EQ(CountColour(image, Rect{0, 0, 100, 140}, Qt::black), 0);
    EXPECT_EQ(CountColour(image, Rect{0, 0, 100, 140}, kFrameGreen), 0);
}

TEST_F(LimiterGraphTest, RefreshShowsTheRecordsThreshold)
{
    COM_EXT_LIMStatic& g = Make(2, 300);
    Out(2).SetLimThreshold(100);
    // Changing the record to 100 does not reach the graph's copy until Refresh is called.
    EXPECT_EQ(g.GetThresholdCopy(), 300);
    g.Refresh();
    EXPECT_EQ(g.GetThresholdCopy(), 100);
    // 100 maps to 20 + 100/6 = 36.67 and 125 - 100 x 2/7 = 96.43, so the handle starts at (33,93).
    EXPECT_EQ(g.GetHandleRect(), (std::array<int, 4>{33, 93, 6, 6}));
}

TEST_F(LimiterGraphTest, APressAndMoveOverTheHandleChangeNothing)
{
    COM_EXT_LIMStatic& g = Make(0, 300);
    const QPoint handle(70, 39);
    Move(&g, handle);
    // Over the handle the cursor stays an arrow, and a drag from it leaves the copy, the record,
    // its changed flag and the handle where they were.
    EXPECT_EQ(g.cursor().shape(), Qt::ArrowCursor);
    Press(&g, handle);
    Move(&g, QPoint(70, 60), Qt::LeftButton);
    Release(&g, QPoint(70, 60));
    EXPECT_EQ(g.GetThresholdCopy(), 300);
    EXPECT_EQ(Out(0).GetLimThreshold(), 300);
    EXPECT_EQ(Out(0).IsLimChanged(), 0);
    EXPECT_EQ(g.GetHandleRect(), (std::array<int, 4>{67, 36, 6, 6}));
}

} // namespace
