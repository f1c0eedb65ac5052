// The response graph's fixed parts on the output page's plot (600 x 240).
#include "pages/graph/GraphGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Checks the fgraph layout helpers against pixels worked out by hand for a 650 x 270 client: the
// plot margins, the log-frequency and 3 dB grid lines, where the axis labels stand, and how a
// marker's number is aligned near the plot's edges. W and H are the plot's width and height.
constexpr int W = 600;
constexpr int H = 240;

TEST(GraphGeometry, PlotIsTheClientLessItsMargins)
{
    // The margins are 40 px left, 10 top, 10 right and 20 bottom.
    EXPECT_EQ(fgraph::PlotRect(Rect{0, 0, 650, 270}), (Rect{40, 10, 640, 250}));
}

TEST(GraphGeometry, VerticalGridLinesFollowTheLogAxis)
{
    // Three decades over 600 px give 200 px per decade, and positions are truncated: 1 kHz is 40 +
    // 200 x log10(50) = 379.8, which gives 379. Lines run from 20 to 100 Hz in 10 Hz steps, then
    // by 100 Hz and by 1 kHz, so index 8 is 100 Hz and index 17 is 1 kHz.
    const auto x = fgraph::GridX(W);
    EXPECT_EQ(x[0], 40); // 20 Hz: the plot's left edge
    EXPECT_EQ(x[1], 75);
    EXPECT_EQ(x[2], 100);
    EXPECT_EQ(x[3], 119);
    EXPECT_EQ(x[4], 135);
    EXPECT_EQ(x[8], 179);  // 100 Hz
    EXPECT_EQ(x[17], 379); // 1 kHz
    EXPECT_EQ(x[26], 579); // 10 kHz
    for (std::size_t i = 1; i < x.size(); ++i)
        EXPECT_LT(x[i - 1], x[i]) << i;
}

TEST(GraphGeometry, HorizontalGridLinesEveryThreeDecibels)
{
    const std::array<int, 8> expected{40, 70, 100, 130, 160, 190, 220, 250};
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(fgraph::GainLineY(k, H), expected[static_cast<std::size_t>(k - 1)]) << k;
}

struct LabelCase {
    const char* text;
    int x;
    int y;
};

void ExpectLabels(const auto& labels, std::initializer_list<LabelCase> cases)
{
    for (const LabelCase& c : cases) {
        const auto it = std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return std::string(l.text) == c.text; });
        ASSERT_NE(it, labels.end()) << c.text;
        EXPECT_EQ(it->x, c.x) << c.text;
        EXPECT_EQ(it->y, c.y) << c.text;
    }
}

TEST(GraphGeometry, GainLabelsStandLeftOfThePlot)
{
    // Inner labels sit 7 px above their line; 0dB, for example, is at 123 for the line at 130. +12
    // and -12 sit at 5 and 240.
    ExpectLabels(fgraph::GainLabels(H), {{"+12", 6, 5}, {"+9", 6, 33}, {"+3", 6, 93}, {"0dB", 6, 123}, {"-9", 6, 213},
        {"-12", 6, 240}});
}

TEST(GraphGeometry, FrequencyLabelsStandUnderThePlot)
{
    ExpectLabels(fgraph::FreqLabels(W, H), {{"20", 30, 250}, {"30", 67, 250}, {"100", 169, 250}, {"1K", 371, 250},
        {"7K", 540, 250}, {"10K", 569, 250}, {"20K", 625, 250}});
}

TEST(GraphGeometry, MarkerNumberAlignment)
{
    const int plotRight = 640;
    struct Case {
        Rect box;
        int hz;
        fgraph::MarkerAlign align;
    };
    // The cases fix the order of the rules. A box whose right edge is the plot's right edge aligns
    // Left even at 20 Hz; otherwise 20 Hz or less aligns Right, 20000 Hz aligns Left, and 21 or
    // 1000 Hz mid-plot aligns Centre.
    const Case cases[] = {
        {{624, 100, 640, 116}, 20, fgraph::MarkerAlign::Left}, // against the right edge, whatever the frequency
        {{32, 100, 48, 116}, 20, fgraph::MarkerAlign::Right},
        {{32, 100, 48, 116}, 19, fgraph::MarkerAlign::Right},
        {{600, 100, 616, 116}, 20000, fgraph::MarkerAlign::Left},
        {{371, 100, 387, 116}, 1000, fgraph::MarkerAlign::Centre},
        {{371, 100, 387, 116}, 21, fgraph::MarkerAlign::Centre},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fgraph::MarkerAlignment(c.box, plotRight, c.hz), c.align) << c.hz << " right " << c.box.right;
}

} // namespace
