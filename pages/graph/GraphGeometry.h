#pragma once
// The fixed parts of the response graph, in client pixels: the plot inset
// in the client area, the grid, the axis labels and where a band's number
// goes in its marker box. The moving parts (curves, markers, handles,
// captions) are kept by the records and their filters.
#include <array>

#include "model/Rect.h"

namespace fgraph {

// The plot is the client area less 40 on the left, 10 at the top, 10 on
// the right and 20 at the bottom (the model places everything from the
// same left/top offset).
Rect PlotRect(const Rect& client);

// Grid frequencies: 20..100 Hz by 10, 200..1000 by 100, 2000..10000 by 1000.
inline constexpr int kGridCount = 27;
inline constexpr std::array<int, kGridCount> kGridFreqs{20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600,
    700, 800, 900, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};

// x of every grid frequency for a plot of this width.
std::array<int, kGridCount> GridX(int plotWidth);

// Horizontal grid line k (1..8), every 3 dB from +9 dB down; the eighth
// lies on the plot's bottom edge.
inline constexpr int kGainLineCount = 8;
int GainLineY(int k, int plotHeight);

// A label's text and its top-left corner.
struct AxisLabel {
    const char* text;
    int x;
    int y;
};

inline constexpr int kGainLabelCount = 9;
inline constexpr int kFreqLabelCount = 18;
std::array<AxisLabel, kGainLabelCount> GainLabels(int plotHeight);
std::array<AxisLabel, kFreqLabelCount> FreqLabels(int plotWidth, int plotHeight);

// How a band's number sits in its marker box: a box against the plot's
// right edge or a band at 20 kHz keeps its number left, a band at 20 Hz
// right, so the number stays inside the plot.
enum class MarkerAlign { Left, Right, Centre };
MarkerAlign MarkerAlignment(const Rect& box, int plotRight, int hz);

} // namespace fgraph
