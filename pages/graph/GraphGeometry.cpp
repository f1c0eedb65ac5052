/*
 * Works out the fixed layout of the response graph from the client and plot sizes: the plot
 * rectangle, the x of each grid frequency, the y of each gain line, where every axis label starts
 * and how a band's number sits in its marker box. Every function is pure and keeps no state;
 * positions come out in client pixels, offset by kPlotLeft and kPlotTop, and any x taken from a
 * frequency goes through FreqToX.
 */
#include "pages/graph/GraphGeometry.h"

#include "model/FilterGraph.h"
#include "model/Tables.h"

namespace fgraph {

namespace {

// Only the right and bottom insets are set here; the left and top come from kPlotLeft and
// kPlotTop, which the grid and label positions also add.
constexpr int kInsetRight = 10;
constexpr int kInsetBottom = 20;

// Bands at or beyond these frequencies have their number pushed right or left in MarkerAlignment.
constexpr int kLowestHz = 20;
constexpr int kHighestHz = 20000;

// Frequency labels: text, frequency and how far left of its grid x the
// text starts (wider texts start further left, so they stand centred).
struct FreqLabelRow {
    const char* text;
    int hz;
    int shift;
};
// One row fewer than kFreqLabelCount, because FreqLabels sets "20" by hand in slot 0 and these
// rows fill slots 1 onwards.
constexpr std::array<FreqLabelRow, kFreqLabelCount - 1> kFreqLabelRows{{
    {"30", 30, 8}, {"40", 40, 8}, {"50", 50, 8}, {"70", 70, 8},
    {"100", 100, 10}, {"200", 200, 10}, {"300", 300, 10}, {"500", 500, 10}, {"700", 700, 10},
    {"1K", 1000, 8}, {"2K", 2000, 8}, {"3K", 3000, 8}, {"4K", 4000, 8}, {"5K", 5000, 8}, {"7K", 7000, 8},
    {"10K", 10000, 10}, {"20K", 20000, 15},
}};
// "20" stands left of the plot's edge, under the gain labels' column.
constexpr int kFirstFreqLabelX = 30;

constexpr std::array<const char*, kGainLabelCount> kGainTexts{"+12", "+9", "+6", "+3", "0dB", "-3", "-6", "-9", "-12"};
constexpr int kGainLabelX = 6;
constexpr int kTopGainLabelY = 5;
constexpr int kGainLabelDrop = 3;

} // namespace

Rect PlotRect(const Rect& client)
{
    return {client.left + kPlotLeft, client.top + kPlotTop, client.right - kInsetRight, client.bottom - kInsetBottom};
}

// Each grid x is kPlotLeft plus FreqToX of the grid frequency for this plot width.
std::array<int, kGridCount> GridX(int plotWidth)
{
    std::array<int, kGridCount> x{};
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = kPlotLeft + FreqToX(kGridFreqs[i], plotWidth);
    return x;
}

int GainLineY(int k, int plotHeight)
{
    return kPlotTop + static_cast<int>(k * plotHeight / 8.0);
}

std::array<AxisLabel, kGainLabelCount> GainLabels(int plotHeight)
{
    // Integer eighth, so labels step by a truncated eighth: with plotHeight 203, h8 = 25 and label
    // k sits at 25k + 3, not on GainLineY's truncated k * 203 / 8.
    const int h8 = plotHeight / 8;
    std::array<AxisLabel, kGainLabelCount> labels{};
    for (std::size_t k = 0; k < labels.size(); ++k)
        labels[k] = {kGainTexts[k], kGainLabelX, static_cast<int>(k) * h8 + kGainLabelDrop};
    // The first and last labels overwrite the computed y: the top label is pinned to 5, the bottom
    // one to plotHeight.
    labels.front().y = kTopGainLabelY;
    labels.back().y = plotHeight;
    return labels;
}

std::array<AxisLabel, kFreqLabelCount> FreqLabels(int plotWidth, int plotHeight)
{
    const int y = kPlotTop + plotHeight;
    std::array<AxisLabel, kFreqLabelCount> labels{};
    labels[0] = {"20", kFirstFreqLabelX, y};
    for (std::size_t i = 0; i < kFreqLabelRows.size(); ++i) {
        const FreqLabelRow& row = kFreqLabelRows[i];
        // The text starts `shift` pixels left of the frequency's x, so wider texts stay centred on
        // their grid line.
        labels[i + 1] = {row.text, kPlotLeft + FreqToX(row.hz, plotWidth) - row.shift, y};
    }
    return labels;
}

MarkerAlign MarkerAlignment(const Rect& box, int plotRight, int hz)
{
    // Tested first, so a box against the plot's right edge keeps its number left even for a 20 Hz
    // band.
    if (box.right == plotRight)
        return MarkerAlign::Left;
    if (hz <= kLowestHz)
        return MarkerAlign::Right;
    if (hz >= kHighestHz)
        return MarkerAlign::Left;
    return MarkerAlign::Centre;
}

} // namespace fgraph
