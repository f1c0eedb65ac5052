#pragma once
// Pixel layout shared by the filters' graph geometry and the band list's
// summed curve. The plot sits at (40, 10) inside the graph's client area;
// every rectangle and point the model stores is in client coordinates.
#include <array>
#include <span>

#include "model/FilterResponse.h"

inline constexpr int kPlotLeft = 40;
inline constexpr int kPlotTop = 10;

inline constexpr int kMarkerSize = 16;       // band point or crossover marker
inline constexpr int kMarkerHalf = kMarkerSize / 2;
inline constexpr int kHandleHalf = 4;        // bandwidth handles are 8 x 8
inline constexpr int kHandleOffsetY = 10;    // handles sit this far toward the 0 dB side
inline constexpr int kHighHandleDx = 50;     // upper handle x: FreqToX(edge) + 50
inline constexpr int kLowHandleDx = 30;      // lower handle x: FreqToX(edge) + 30

// Only bands from this slot on are kept off the plot's left edge.
inline constexpr int kFirstEdgeClampedSlot = 9;

// Drag modes of a crossover marker; any other value drags the default way.
inline constexpr int DRAG_MODE_EFFECT = 8;
inline constexpr int DRAG_MODE_CAPPED = 9;
inline constexpr int DRAG_MODE_NO_OFF = 10;
inline constexpr int DRAG_MODE_TWEETER = 11;
inline constexpr int DRAG_MODE_LOW_PASS = 12;
inline constexpr int kTweeterMinHz = 1000;

// The x of every frequency of g_freqTable on a plot of width w, as FreqToX
// and FreqToXExact give them (without the plot's left offset). Every filter
// and curve of a plot needs the same columns, and a plot is given to some
// 270 filters at once, so the last width's columns are kept (per thread).
struct GridColumns {
    std::array<int, filter_response::kGridPoints> x;
    std::array<double, filter_response::kGridPoints> exact;
};
const GridColumns& GridColumnsFor(int w);

// GainToY(dB[i], h) + offset for every point of a curve, with the scale
// worked out once (the curves are redrawn on every drag step). The same
// arithmetic and rounding as GainToY; values are first held to +-400 dB,
// as the responses already are. Responses and their sums are never NaN
// (they are sanitised when computed); a NaN must not be passed here.
void CurveRows(std::span<const double, filter_response::kGridPoints> dB, int h, int offset,
    std::span<int, filter_response::kGridPoints> rows);
