// Graph geometry and pointer drags of a CFilter: where the response graph
// draws its point or marker, handles, caption and fill polygon, and how a
// drag on the graph turns into frequency, gain and bandwidth changes.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/DataLock.h"
#include "model/Filter.h"
#include "model/FilterGraph.h"
#include "model/FilterResponse.h"
#include "model/Tables.h"

namespace {

constexpr double kMaxGainDb = 12.0;
constexpr double kMinBandwidth = 0.05;
constexpr double kMaxBandwidth = 3.0;
// Marker tops: the high-pass marker sits on the -7 dB line, the low-pass
// marker on the -10 dB line.
constexpr double kHighPassMarkerDb = -7.0;
constexpr double kLowPassMarkerDb = -10.0;

// Frequencies the geometry and the bandwidth drag work with: a device
// frequency of 0 (or a negative one from a damaged image) has no logarithm
// and is taken as 20 Hz; every positive frequency is used as it is.
int HeldHz(int hz) { return hz > 0 ? hz : kHighPassOffHz; }

} // namespace

const GridColumns& GridColumnsFor(int w)
{
    thread_local int cachedWidth = -1;
    thread_local GridColumns columns{};
    if (w != cachedWidth) {
        for (std::size_t i = 0; i < columns.x.size(); ++i) {
            const double f = g_freqTable[static_cast<int>(i)];
            columns.exact[i] = FreqToXExact(f, w);
            columns.x[i] = FreqToX(f, w);
        }
        cachedWidth = w;
    }
    return columns;
}

FILTER_CURVE_CLONES void CurveRows(std::span<const double, filter_response::kGridPoints> dB, int h, int offset,
    std::span<int, filter_response::kGridPoints> rows)
{
    // Beyond this height the pixel rows of +-400 dB would not fit an int.
    constexpr int kMaxFastHeight = 1 << 20;
    if (h < 0 || h > kMaxFastHeight) {
        for (std::size_t i = 0; i < dB.size(); ++i)
            rows[i] = GainToY(dB[i], h) + offset;
        return;
    }
    // Two plain loops (hold, then convert) so both run in vector registers.
    std::array<double, filter_response::kGridPoints> held;
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = std::min(std::max(dB[i], filter_response::kFloorDb), filter_response::kCeilingDb);
    const double scale = h / 24.0; // as GainToY: h / 24.0 x (12 - dB) + 0.5, toward zero
    for (std::size_t i = 0; i < held.size(); ++i)
        rows[i] = static_cast<int>(scale * (12.0 - held[i]) + 0.5) + offset;
}

// ---------------------------------------------------------------------------
// Geometry

void CFilter::SetGraphRect(const Rect& plot)
{
    DataLockGuard lock(g_csData);
    m_graphWidth = std::max(plot.Width(), 0);
    m_graphHeight = std::max(plot.Height(), 0);
    RedrawLocked();
    const int zeroY = GainToY(0.0, m_graphHeight) + kPlotTop;
    m_curvePoints.front() = Point{kPlotLeft, zeroY};
    const auto& columns = GridColumnsFor(m_graphWidth).x;
    for (std::size_t i = 0; i < columns.size(); ++i)
        m_curvePoints[i + 1].x = columns[i] + kPlotLeft;
    m_curvePoints.back() = Point{m_graphWidth + kPlotLeft, zeroY};
    ComputeResponseLocked();
}

void CFilter::UpdatePoint()
{
    DataLockGuard lock(g_csData);
    UpdatePointLocked();
}

void CFilter::UpdateHandles()
{
    DataLockGuard lock(g_csData);
    UpdateHandlesLocked();
}

void CFilter::UpdateBandwidthHandles()
{
    DataLockGuard lock(g_csData);
    UpdateBandwidthHandlesLocked();
}

CFilter::Placing CFilter::PlacingNow(PointShape shape) const
{
    return Placing{m_type, m_freq, m_gain, m_bandwidth, m_slotCode, m_graphWidth, m_graphHeight, shape, IsBypassed(),
        m_geqMode != 0};
}

void CFilter::KeepPointPlacingFor(bool placesLabel, bool placesHandles)
{
    if (m_labelPlacedWithPoint && !placesLabel) {
        m_labelPlacing = m_pointPlacing;
        m_labelPlacedWithPoint = false;
    }
    if (placesHandles)
        return;
    if (m_handlesPlacedWithPoint) {
        m_handlesPlacing = m_pointPlacing;
        m_handlesPlacedWithPoint = false;
    }
    if (m_handlesBesidePoint) {
        m_handlesPointPlacing = m_pointPlacing;
        m_handlesBesidePoint = false;
    }
}

// Crossover marker; a crossover's caption goes with it.
void CFilter::UpdatePointLocked()
{
    const bool placesLabel = IsCrossoverType();
    KeepPointPlacingFor(placesLabel, false);
    m_pointPlacing = PlacingNow(PointShape::Marker);
    m_labelPlacedWithPoint = m_labelPlacedWithPoint || placesLabel;
    m_placementDue = true;
}

// EQ point, the caption of a peak or shelf, and the handles.
void CFilter::UpdateHandlesLocked()
{
    const bool placesLabel = m_type >= FILTER_PEAK && m_type <= FILTER_HIGH_SHELF;
    KeepPointPlacingFor(placesLabel, true);
    m_pointPlacing = PlacingNow(PointShape::Band);
    m_labelPlacedWithPoint = m_labelPlacedWithPoint || placesLabel;
    m_handlesPlacedWithPoint = true;
    m_handlesBesidePoint = true;
    m_placementDue = true;
}

void CFilter::UpdateBandwidthHandlesLocked()
{
    m_handlesPlacing = PlacingNow(PointShape::Band);
    m_handlesPlacedWithPoint = false;
    m_handlesBesidePoint = true;
    m_placementDue = true;
}

void CFilter::BringPlacementUpToDate() const
{
    if (!m_placementDue)
        return;
    const Rect point = PlacePoint(m_pointPlacing);
    m_pointRect = point;
    const auto& label = m_labelPlacedWithPoint ? m_pointPlacing : m_labelPlacing;
    if (label)
        m_labelRect = PlaceLabel(*label, m_labelPlacedWithPoint ? point : PlacePoint(*label));
    const auto& handles = m_handlesPlacedWithPoint ? m_pointPlacing : m_handlesPlacing;
    if (handles)
        PlaceHandles(*handles, m_handlesBesidePoint ? point : PlacePoint(m_handlesPointPlacing), m_lowHandleRect,
            m_highHandleRect);
    m_placementDue = false;
}

const Rect& CFilter::Placed(const Rect& part) const
{
    DataLockGuard lock(g_csData);
    BringPlacementUpToDate();
    return part;
}

Rect CFilter::PlacePoint(const Placing& p)
{
    const int w = p.graphWidth;
    const int h = p.graphHeight;
    int left = FreqToX(HeldHz(p.freq), w) - kMarkerHalf;
    if (p.shape == PointShape::Marker) {
        const int top = GainToY(p.type == FILTER_HIGH_PASS ? kHighPassMarkerDb : kLowPassMarkerDb, h);
        if (left <= -kMarkerHalf)
            left = -kMarkerHalf;
        int right = left + kMarkerSize;
        const int bottom = top + kMarkerSize;
        if (right > w + kMarkerHalf) {
            right = w + kMarkerHalf;
            left = right - kMarkerSize;
        }
        return Rect{left, top, right, bottom}.Offset(kPlotLeft, kPlotTop);
    }
    // A gain from a file can be any finite number: it is held as the
    // responses are, so the point's row stays a number (the point is kept
    // on the plot below in any case).
    const double g = p.bypassed ? 0.0 : std::clamp(p.gain, filter_response::kFloorDb, filter_response::kCeilingDb);
    int top = GainToY(g, h) - kMarkerHalf;
    if (left < -kMarkerHalf)
        left = -kMarkerHalf;
    if (top < -kMarkerHalf)
        top = -kMarkerHalf;
    if (top <= 0)
        top = 0;
    // Bands 0..8 may overhang the left edge by half a marker; later ones not.
    if (left <= 0 && p.slotCode >= kFirstEdgeClampedSlot)
        left = 0;
    int right = left + kMarkerSize;
    int bottom = top + kMarkerSize;
    if (right > w) {
        right = w;
        left = w - kMarkerSize;
    }
    if (bottom > h) {
        bottom = h;
        top = h - kMarkerSize;
    }
    return Rect{left, top, right, bottom}.Offset(kPlotLeft, kPlotTop);
}

// The caption of a crossover marker, or of a peak or shelf point.
Rect CFilter::PlaceLabel(const Placing& p, const Rect& r)
{
    const int plotRight = p.graphWidth + kPlotLeft;
    Rect label;
    if (p.shape == PointShape::Marker) {
        label.top = r.top - 15;
        label.bottom = r.bottom + (p.type == FILTER_HIGH_PASS ? 25 : 20);
        if (r.right + 50 > plotRight) {
            label.right = plotRight;
            label.left = label.right - 66;
        } else {
            label.left = r.left;
            label.right = r.right + 50;
        }
        return label;
    }
    label.top = r.top + 25;
    label.bottom = r.bottom + 25;
    if (p.type == FILTER_PEAK) {
        if (p.graphicEq) {
            if (r.right + 20 > plotRight) {
                label.left = plotRight - 50;
                label.right = plotRight;
            } else if (r.left - 20 < kPlotLeft) {
                label.left = kPlotLeft;
                label.right = kPlotLeft + 46;
            } else {
                label.left = r.left - 25;
                label.right = r.right + 25;
            }
        } else {
            if (r.right + 80 > plotRight) {
                label.left = plotRight - 160;
                label.right = plotRight;
            } else if (r.left - 60 < kPlotLeft) {
                label.left = kPlotLeft;
                label.right = kPlotLeft + 136;
            } else {
                label.left = r.left - 80;
                label.right = r.right + 80;
            }
        }
    } else if (r.right + 170 > plotRight) {
        label.left = plotRight - 180;
        label.right = plotRight;
    } else {
        label.left = r.left;
        label.right = r.right + 170;
    }
    // Near the bottom the caption goes above the point.
    if (r.bottom >= p.graphHeight - 15) {
        label.top = r.top - 25;
        label.bottom = r.bottom - 25;
    }
    return label;
}

// Each handle marks the band edge half the bandwidth from the centre,
// drawn 10 pixels further out than the edge itself.
void CFilter::PlaceHandles(const Placing& p, const Rect& point, Rect& low, Rect& high)
{
    const Point c = point.CenterPoint();
    const int y = c.y + (p.gain >= 0.0 ? kHandleOffsetY : -kHandleOffsetY);
    const double edge = std::pow(2.0, p.bandwidth / 2.0);
    const double hz = HeldHz(p.freq);
    const int highX = FreqToX(TruncToIntSat(hz * edge), p.graphWidth) + kHighHandleDx;
    // A bandwidth from a file can be any finite number: the lower edge is
    // held below infinity as the upper one is, so its place stays a number.
    const double lowHz = std::min(hz / edge, static_cast<double>(std::numeric_limits<int>::max()));
    const int lowX = FreqToX(lowHz, p.graphWidth) + kLowHandleDx;
    high = Rect{highX - kHandleHalf, y - kHandleHalf, highX + kHandleHalf, y + kHandleHalf};
    low = Rect{lowX - kHandleHalf, y - kHandleHalf, lowX + kHandleHalf, y + kHandleHalf};
}

// ---------------------------------------------------------------------------
// Drags

void CFilter::GetHandleCenter(Point mouse)
{
    DataLockGuard lock(g_csData);
    BringPlacementUpToDate();
    m_dragOffset = mouse - m_pointRect.CenterPoint();
}

void CFilter::SetDragAnchor(Point mouse)
{
    DataLockGuard lock(g_csData);
    BringPlacementUpToDate();
    if (m_dragLow)
        m_dragAnchor = mouse.x - m_lowHandleRect.right;
    else if (m_dragHigh)
        m_dragAnchor = mouse.x - m_highHandleRect.left;
}

bool CFilter::MoveHandle(Point mouse)
{
    Notices notices;
    bool changed = false;
    {
        DataLockGuard lock(g_csData);
        if (IsCrossoverType())
            return false;
        const Point p = mouse - m_dragOffset;
        const int x = std::clamp(p.x - kPlotLeft, 0, std::max(m_graphWidth, 0));
        const int y = std::clamp(p.y - kPlotTop, 0, std::max(m_graphHeight, 0));
        const int oldFreq = m_freq;
        const int oldCode = GetGainCode();
        if (!m_geqMode)
            m_freq = XToFreq(x, m_graphWidth);
        m_gain = std::clamp(YToGain(y, m_graphHeight), -kMaxGainDb, kMaxGainDb);
        if (m_gain == 0.0) {
            m_bypass = 1;
        } else {
            m_bypass = 0;
            m_groupBypass = 0;
        }
        // A point pushed against the top counts as changed, so it is sent again.
        changed = m_freq != oldFreq || GetGainCode() != oldCode || y == 0;
        if (changed)
            notices = SetFreqLocked(m_freq, true);
        if ((m_type == FILTER_LOW_SHELF && m_freq > kShelfLimitHz) || (m_type == FILTER_HIGH_SHELF && m_freq < kShelfLimitHz))
            notices = SetFreqLocked(kShelfLimitHz, true);
        // The gain snaps to the device's 0.1 dB steps.
        const int code = GetGainCode();
        m_gain = code * 0.1 - 20.0;
        if (m_owner.setValue) {
            notices.gainCode = true;
            notices.gainCodeValue = code;
        }
        UpdateHandlesLocked();
        ComputeResponseLocked();
    }
    Notify(notices);
    return changed;
}

bool CFilter::DragBandwidthHandle(Point mouse)
{
    DataLockGuard lock(g_csData);
    const double f = XToFreq(mouse.x - kPlotLeft, m_graphWidth);
    const double centre = HeldHz(m_freq);
    double octaves = 0.0;
    if (m_dragLow)
        octaves = 2.0 * std::log10(centre / f) / std::log10(2.0);
    else if (m_dragHigh)
        octaves = 2.0 * std::log10(f / centre) / std::log10(2.0);
    else
        return true;
    // Snapped to the device's 0.01-octave steps.
    m_bandwidth = std::clamp(octaves, kMinBandwidth, kMaxBandwidth);
    SetBandwidthIndex2(GetBandwidthIndex());
    return true;
}

bool CFilter::DragTo(Point mouse, int limitHz)
{
    Notices notices;
    bool changed = false;
    {
        DataLockGuard lock(g_csData);
        changed = DragToLocked(mouse, limitHz, notices);
    }
    Notify(notices);
    return changed;
}

// The limit is the other crossover filter's frequency: a high-pass stays at
// or below the low-pass, a low-pass at or above the high-pass.
bool CFilter::DragToLocked(Point mouse, int limitHz, Notices& notices)
{
    if (!IsCrossoverType())
        return false;
    const bool highPass = m_type == FILTER_HIGH_PASS;
    const int mode = m_dragMode;
    const bool clampedMode = mode == DRAG_MODE_NO_OFF || mode == DRAG_MODE_TWEETER;
    int x = (mouse - m_dragOffset).x - kPlotLeft;
    if (x <= 0) {
        x = 0;
        if (highPass && !clampedMode) {
            // Pushed against the left edge: the high-pass is switched off.
            notices = SetFreqLocked(kHighPassOffHz, true);
            SetFlatResponseLocked();
            UpdatePointLocked();
            return true;
        }
    }
    x = std::min(x, m_graphWidth);
    int f = XToFreq(x, m_graphWidth);
    if (f == m_freq)
        return false;

    int target = 0;
    if (clampedMode) {
        const int lowest = mode == DRAG_MODE_TWEETER ? kTweeterMinHz : kHighPassOffHz;
        f = std::clamp(f, lowest, kLowPassOffHz);
        // A high-pass never passes its low-pass, also at the right edge.
        if (highPass && f > limitHz)
            target = limitHz;
        else if (!highPass && f < limitHz)
            target = limitHz;
        else
            target = f;
    } else if (highPass) {
        target = std::min(f, limitHz);
        if (mode == DRAG_MODE_CAPPED)
            target = std::min(target, kLowPassOffHz);
    } else {
        target = std::max(f, limitHz);
        if (mode == DRAG_MODE_CAPPED && f >= limitHz)
            target = std::clamp(target, kHighPassOffHz, kLowPassOffHz);
    }
    notices = SetFreqLocked(target, true);
    if (!highPass) {
        UpdatePointLocked();
        // A low-pass at 20000 Hz is off.
        if (target == kLowPassOffHz)
            SetFlatResponseLocked();
        else
            ComputeResponseLocked();
    }
    return true;
}
