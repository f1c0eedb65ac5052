// Graph geometry of EQ points and crossover markers, and the three drags.
// Plot 600 x 240 at client (40, 10): 200 pixels per decade, 10 per dB.
// Expected pixels are worked out by hand from the layout rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/FilterGraph.h"
#include "model/Tables.h"
#include "support/ProgramState.h"

namespace {

// Tests how a CFilter places its point, caption, bandwidth handles and response curve on a 600 x
// 240 plot. It also tests how the point drag, the bandwidth-handle drag and the crossover drag
// change the filter's values. Band builds an EQ band, and Marker builds a Linkwitz-Riley slope-3
// crossover in draw mode 0, both on kPlot. The point and crossover drags start through Grab, which
// calls GetHandleCenter before MoveHandle or DragTo. Placements are checked against
// FreshPlacement, a filter placed from scratch with the same values. Curves are checked against
// the response that filter_response computes directly.
constexpr Rect kPlot{40, 10, 640, 250};

class FilterGraphTest : public teststate::ProgramStateTest<> {
protected:
    // Each test starts offline, so nothing set before a test switches g_bDeviceOnline to 1 stamps
    // a change.
    void SetUp() override { g_bDeviceOnline = 0; }

    static std::unique_ptr<CFilter> Band(int hz, int gainCode, int type = FILTER_PEAK, int slot = 0)
    {
        auto f = std::make_unique<CFilter>();
        f->SetType(type);
        f->SetSlotCode(slot);
        f->SetFreq(hz, false);
        f->SetGainCode(gainCode);
        // SetGraphRect is a placing write (see the plot cases below), so calling it last places
        // the band with every value set above.
        f->SetGraphRect(kPlot);
        return f;
    }

    static std::unique_ptr<CFilter> Marker(int type, int hz, int dragMode = 0)
    {
        auto f = std::make_unique<CFilter>();
        // Draw mode 0 is the marker's mode; FreshPlacement uses UpdatePoint for it, and
        // UpdateHandles for draw mode 1.
        f->SetDrawMode(0);
        f->SetType(type);
        f->SetFamily(FAMILY_LINKWITZ_RILEY, false);
        f->SetSlope(3, false);
        f->SetDragMode(dragMode);
        f->SetFreq(hz, false);
        f->SetGraphRect(kPlot);
        return f;
    }

    // Starts a drag of the point or marker at its centre (no grab offset).
    static void Grab(CFilter& f) { f.GetHandleCenter(f.GetPointRect().CenterPoint()); }
};

TEST_F(FilterGraphTest, RectKeepsWindowsSemantics)
{
    constexpr Rect r{10, 20, 26, 36};
    static_assert(r.Width() == 16 && r.Height() == 16);
    static_assert(r.CenterPoint() == Point{18, 28});
    // Contains includes the left and top edges but not the right and bottom, as a Windows RECT
    // does.
    static_assert(r.Contains({10, 20}) && r.Contains({25, 35}));
    static_assert(!r.Contains({26, 20}) && !r.Contains({10, 36}));
    static_assert(r.Offset(40, 10) == Rect{50, 30, 66, 46});
    // Equal left and right make the rect empty even with a height of 4.
    static_assert(Rect{5, 5, 5, 9}.IsEmpty());
}

TEST_F(FilterGraphTest, CrossoverMarkers)
{
    struct Case {
        const char* what;
        int type, hz;
        Rect point, label;
    };
    // A marker's point is 16 wide and centred on the frequency's x; the low-pass point sits 30 px
    // lower than the high-pass point.
    const Case cases[] = {
        // High-pass top on the -7 dB line (y 190), caption 66 wide.
        {"high-pass 1000", FILTER_HIGH_PASS, 1000, {371, 200, 387, 216}, {371, 185, 437, 241}},
        {"high-pass 20", FILTER_HIGH_PASS, 20, {32, 200, 48, 216}, {32, 185, 98, 241}},
        // Low-pass top on the -10 dB line (y 220); caption held inside the plot.
        {"low-pass 20000", FILTER_LOW_PASS, 20000, {632, 230, 648, 246}, {574, 215, 640, 266}},
        {"low-pass beyond the plot", FILTER_LOW_PASS, 25000, {632, 230, 648, 246}, {574, 215, 640, 266}},
        {"low-pass at 0 Hz", FILTER_LOW_PASS, 0, {32, 230, 48, 246}, {32, 215, 98, 266}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto f = Marker(tc.type, tc.hz);
        EXPECT_EQ(f->GetPointRect(), tc.point);
        EXPECT_EQ(f->GetLabelRect(), tc.label);
    }
}

TEST_F(FilterGraphTest, EqPoints)
{
    // Gain code 200 is 0 dB, at ten codes per dB: 260 is +6 dB, 320 is +12 dB, 80 is -12 dB.
    struct Case {
        const char* what;
        int hz, gainCode, type, slot, geq;
        Rect point, label;
    };
    // Worked case: 1000 Hz is plot x 339 (200 x log10(50), truncated), client x 379. +6 dB is 60
    // px above the 0 dB row at 130, which gives y 70 and a 16 px point from 62 to 78.
    const Case cases[] = {
        {"peak 1000 +6", 1000, 260, FILTER_PEAK, 0, 0, {371, 62, 387, 78}, {291, 87, 467, 103}},
        {"bypassed at 0 dB line", 1000, 200, FILTER_PEAK, 0, 0, {371, 122, 387, 138}, {291, 147, 467, 163}},
        {"top edge", 1000, 320, FILTER_PEAK, 0, 0, {371, 10, 387, 26}, {291, 35, 467, 51}},
        // At the bottom the caption goes above the point.
        {"bottom edge", 1000, 80, FILTER_PEAK, 0, 0, {371, 234, 387, 250}, {291, 209, 467, 225}},
        {"left edge, early band", 20, 200, FILTER_PEAK, 0, 0, {32, 122, 48, 138}, {40, 147, 176, 163}},
        {"left edge, band 9", 20, 200, FILTER_PEAK, 9, 0, {40, 122, 56, 138}, {40, 147, 176, 163}},
        {"right edge", 20000, 200, FILTER_PEAK, 0, 0, {624, 122, 640, 138}, {480, 147, 640, 163}},
        {"geq left edge", 20, 200, FILTER_PEAK, 0, 1, {32, 122, 48, 138}, {40, 147, 86, 163}},
        {"geq right edge", 20000, 200, FILTER_PEAK, 0, 1, {624, 122, 640, 138}, {590, 147, 640, 163}},
        {"geq middle", 1000, 200, FILTER_PEAK, 0, 1, {371, 122, 387, 138}, {346, 147, 412, 163}},
        {"low shelf", 500, 260, FILTER_LOW_SHELF, 0, 0, {311, 62, 327, 78}, {311, 87, 497, 103}},
        {"high shelf near right", 10000, 260, FILTER_HIGH_SHELF, 0, 0, {571, 62, 587, 78}, {460, 87, 640, 103}},
        {"frequency 0 held at 20 Hz", 0, 200, FILTER_PEAK, 9, 0, {40, 122, 56, 138}, {40, 147, 176, 163}},
    };
    // Captions are 176 wide, centred on the point's x and 25 px below its top, and kept within the
    // plot near the edges. Graphic EQ captions are 66 wide, and shelf captions start at the
    // point's left edge.
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // At the left edge, slot 9's point stays inside the plot (40 to 56), where slot 0's
        // reaches out to 32.
        auto f = Band(tc.hz, tc.gainCode, tc.type, tc.slot);
        f->SetGraphFlag(tc.geq);
        EXPECT_EQ(f->GetPointRect(), tc.point);
        EXPECT_EQ(f->GetLabelRect(), tc.label);
    }
}

TEST_F(FilterGraphTest, BandwidthHandles)
{
    struct Case {
        int step, gainCode;
        int lowX, highX, y;
    };
    // Edges at f / 2^(bw/2) and trunc(f x 2^(bw/2)); drawn at +30 / +50.
    const Case cases[] = {
        {115, 260, 333, 425, 80}, // boost: 10 px below the centre (70)
        {115, 140, 333, 425, 180}, // cut (-6 dB): 10 px above the centre (190)
        {0, 260, 368, 391, 80},
        {295, 260, 279, 480, 80},
        {45, 260, 354, 404, 80},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.step);
        auto f = Band(1000, tc.gainCode);
        f->SetBandwidthIndex(tc.step);
        EXPECT_EQ(f->GetLowHandleRect(), (Rect{tc.lowX - 4, tc.y - 4, tc.lowX + 4, tc.y + 4}));
        EXPECT_EQ(f->GetHighHandleRect(), (Rect{tc.highX - 4, tc.y - 4, tc.highX + 4, tc.y + 4}));
    }
    // A 20 Hz band at step 115: its lower edge is 13.2 Hz, so its handle
    // sits at FreqToX(13.2 Hz) + 30 = -36 + 30, left of where 20 Hz is drawn;
    // nothing holds it at the plot's edge.
    {
        auto f = Band(20, 260);
        f->SetBandwidthIndex(115);
        EXPECT_NEAR(20.0 / std::pow(2.0, f->GetBandwidth() / 2.0), 13.195, 0.001);
        EXPECT_EQ(f->GetLowHandleRect(), (Rect{-6 - 4, 80 - 4, -6 + 4, 80 + 4}));
    }
    // A bandwidth from outside the device's range must not overflow.
    auto wild = Band(1000, 260);
    // 32767 is far beyond the 0 to 295 steps the drags produce; the high handle must still land
    // right of 0.
    wild->SetBandwidthIndex(32767);
    EXPECT_GT(wild->GetHighHandleRect().left, 0);
}

TEST_F(FilterGraphTest, CurvePolygon)
{
    auto f = Band(1000, 260);
    const auto& pts = f->GetCurvePoints();
    // The polygon opens and closes on the 0 dB row at the plot's two edges. Grid point i lies
    // between them, at index i + 1.
    EXPECT_EQ(pts.front(), (Point{40, 130}));
    EXPECT_EQ(pts.back(), (Point{640, 130}));
    // Grid point 136 is the one near 1000 Hz: 241 points over three decades from 20 Hz gives 80
    // per decade, and 80 x log10(50) is about 136.
    EXPECT_EQ(pts[1 + 136], (Point{379, 70})); // 1000 Hz, +6 dB
    EXPECT_EQ(pts[1 + 184].x, 40 + 460);        // 4000 Hz
    EXPECT_EQ(pts[1 + 240], (Point{640, 130})); // 20000 Hz, flat there

    // Values far below the plot are floored before they become pixels.
    auto steep = Marker(FILTER_HIGH_PASS, 20000);
    steep->SetSlope(7, false);
    // 4130 is the 0 dB row at 130 plus 400 dB at 10 px per dB.
    EXPECT_EQ(steep->GetCurvePoints()[1].y, 10 + 4120); // -400 dB
}

// The response and the curve's rows are worked out when read: whatever was
// read in between, they are those of the parameters and plot last set, and
// a flat crossover stays flat until something is set again.
TEST_F(FilterGraphTest, ResponseAndCurveFollowTheLastParametersSet)
{
    // Recomputes what the filter should show from filter_response with the filter's current
    // parameters. It then compares the response and every curve row; the first point is the
    // opening corner, hence i + 1.
    const auto expectShows = [](const CFilter& f, int plotHeight, const char* what) {
        filter_response::FilterParams p;
        p.type = f.GetType();
        p.freq = f.GetFreq();
        p.gain = f.GetGain();
        p.bandwidth = f.GetBandwidth();
        p.family = f.GetFamily();
        p.slope = f.GetSlope();
        p.bypassed = f.IsBypassed();
        std::array<double, filter_response::kGridPoints> response{};
        filter_response::CascadeDbOnGrid(filter_response::Design(p), response);
        std::array<int, filter_response::kGridPoints> rows{};
        CurveRows(response, plotHeight, kPlotTop, rows);
        EXPECT_EQ(f.GetResponse(), response) << what;
        for (std::size_t i = 0; i < rows.size(); ++i)
            ASSERT_EQ(f.GetCurvePoints()[i + 1].y, rows[i]) << what << ", point " << i;
    };
    struct Step {
        const char* what;
        void (*change)(CFilter&);
        bool read;
        int plotHeight;
    };
    static constexpr Rect kTaller{40, 10, 640, 330};
    // The unread bandwidth step must still show once the frequency step is read. A gain changed
    // and changed back must show the +12 dB response, not an earlier one.
    const Step steps[] = {
        {"gain", [](CFilter& f) { f.SetGainCode(320); }, true, kPlot.Height()},
        {"bandwidth, not read", [](CFilter& f) { f.SetBandwidthIndex(40); }, false, kPlot.Height()},
        {"frequency after an unread change", [](CFilter& f) { f.SetFreq(250, false); }, true, kPlot.Height()},
        {"gain back and forth", [](CFilter& f) { f.SetGainCode(100); f.SetGainCode(320); }, true, kPlot.Height()},
        {"taller plot", [](CFilter& f) { f.SetGraphRect(kTaller); }, true, kTaller.Height()},
        {"low shelf", [](CFilter& f) { f.SetLowShelf(1); }, true, kTaller.Height()},
        {"bypass", [](CFilter& f) { f.SetBypass(true); }, true, kTaller.Height()},
    };
    auto f = Band(1000, 260);
    for (const Step& step : steps) {
        step.change(*f);
        if (step.read)
            expectShows(*f, step.plotHeight, step.what);
    }

    auto hp = Marker(FILTER_HIGH_PASS, 1000);
    expectShows(*hp, kPlot.Height(), "high-pass");
    Grab(*hp);
    // A drag to the plot's left edge switches the high-pass off, and its response then reads as
    // all zeros.
    ASSERT_TRUE(hp->DragTo({40, 100}, 20000));
    EXPECT_EQ(hp->GetResponse(), (std::array<double, kResponsePoints>{})) << "switched off";
    // Set again at kHighPassOffHz, the switched-off marker must show its computed response again
    // rather than stay flat.
    hp->SetFreq(kHighPassOffHz, false);
    expectShows(*hp, kPlot.Height(), "set again at the same frequency");
}

// The columns kept for a width are FreqToX's and FreqToXExact's, also
// when the width changes back and forth (two graphs of different sizes).
TEST(GridColumns, MatchTheAxisConversionForEveryWidth)
{
    // 600 comes twice, so a width is asked for again after other widths; 0 and 3 cover widths too
    // small for a real plot.
    for (int w : {600, 0, 1154, 600, 3, 2000}) {
        const GridColumns& columns = GridColumnsFor(w);
        for (int i = 0; i < kResponsePoints; ++i) {
            const auto p = static_cast<std::size_t>(i);
            ASSERT_EQ(columns.x[p], FreqToX(g_freqTable[i], w)) << w << " " << i;
            ASSERT_EQ(columns.exact[p], FreqToXExact(g_freqTable[i], w)) << w << " " << i;
        }
    }
}

TEST_F(FilterGraphTest, PointDrag)
{
    struct Case {
        const char* what;
        int hz, gainCode, type, geq;
        Point to;
        bool changed;
        int freq, code;
    };
    // Plot x 400 (client 440) is 2000 Hz and y 70 is +6 dB. Below the plot the gain holds at -12
    // dB, and past either edge the frequency holds at 20 or 20000 Hz. A graphic EQ band keeps 1000
    // Hz (y 90 gives +4 dB, code 240). The low shelf goes no higher than 2000 Hz and the high
    // shelf no lower.
    const Case cases[] = {
        {"to 2000 Hz, +6 dB", 1000, 200, FILTER_PEAK, 0, {440, 70}, true, 2000, 260},
        {"to 0 dB bypasses", 1000, 260, FILTER_PEAK, 0, {379, 130}, true, 990, 200},
        {"beyond the right edge", 1000, 200, FILTER_PEAK, 0, {900, 130}, true, 20000, 200},
        {"beyond the left edge", 1000, 200, FILTER_PEAK, 0, {-50, 130}, true, 20, 200},
        {"below the plot", 1000, 200, FILTER_PEAK, 0, {379, 400}, true, 990, 80},
        {"whole dB steps", 1000, 200, FILTER_PEAK, 0, {379, 71}, true, 990, 260},
        {"geq keeps its frequency", 1000, 200, FILTER_PEAK, 1, {600, 90}, true, 1000, 240},
        {"low shelf held at 2000", 500, 260, FILTER_LOW_SHELF, 0, {520, 70}, true, 2000, 260},
        {"high shelf held at 2000", 5000, 260, FILTER_HIGH_SHELF, 0, {320, 70}, true, 2000, 260},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto f = Band(tc.hz, tc.gainCode, tc.type);
        f->SetGraphFlag(tc.geq);
        std::vector<int> fader;
        FilterOwnerControl owner;
        // The owner control must get the new gain code exactly once per move.
        owner.setValue = [&](int code) { fader.push_back(code); };
        f->SetOwnerControl(owner);
        Grab(*f);
        g_bDeviceOnline = 1;
        EXPECT_EQ(f->MoveHandle(tc.to), tc.changed);
        EXPECT_EQ(f->GetFreq(), tc.freq);
        EXPECT_EQ(f->GetGainCode(), tc.code);
        EXPECT_EQ(f->GetChangeStamp(), tc.changed ? 1 : 0);
        EXPECT_EQ(fader, std::vector<int>{tc.code});
        // Code 200, the 0 dB code, and the bypass go together.
        EXPECT_EQ(f->IsBypassed(), tc.code == 200);
        g_bDeviceOnline = 0;
    }
}

TEST_F(FilterGraphTest, PointDragAboveThePlotAlwaysCountsAsChanged)
{
    auto f = Band(1000, 320); // already +12 dB
    Grab(*f);
    const Point above{379, -30};
    g_bDeviceOnline = 1;
    // The band is already at +12 dB, yet a move above the plot still reports a change.
    EXPECT_TRUE(f->MoveHandle(above));
    // StepDeviceFreq(0) leaves the stamp at 0 here, so the next move shows whether it stamps
    // again.
    f->StepDeviceFreq(0);
    ASSERT_EQ(f->GetChangeStamp(), 0);
    EXPECT_TRUE(f->MoveHandle(above)); // same values, stamped again
    EXPECT_EQ(f->GetChangeStamp(), 1);

    auto g = Band(1000, 260);
    Grab(*g);
    const Point inside = g->GetPointRect().CenterPoint();
    EXPECT_TRUE(g->MoveHandle(inside)); // 1000 Hz is not a pixel frequency: moves to 990
    // A second move to the same point changes nothing and reports false.
    EXPECT_FALSE(g->MoveHandle(inside));
}

TEST_F(FilterGraphTest, PointDragIgnoresCrossovers)
{
    auto hp = Marker(FILTER_HIGH_PASS, 1000);
    Grab(*hp);
    EXPECT_FALSE(hp->MoveHandle({100, 100}));
    EXPECT_EQ(hp->GetFreq(), 1000);
}

TEST_F(FilterGraphTest, BandwidthDrag)
{
    struct Case {
        const char* what;
        bool low, high;
        int x;
        int step;
    };
    // x 440 is 2000 Hz, one octave above the 1000 Hz centre, so the band spans two octaves: step
    // 195. x 320 is about 502 Hz, 0.994 octave below, which gives 1.988 octaves and step 193. Past
    // three octaves the step holds at 295; at or past the centre it is 0.
    const Case cases[] = {
        {"upper to 2000 Hz", false, true, 440, 195},     // 2 octaves
        {"upper past three octaves", false, true, 640, 295},
        {"upper onto the centre", false, true, 379, 0},
        {"lower to 502 Hz", true, false, 320, 193},      // 1.988 octaves
        {"lower past three octaves", true, false, 40, 295},
        {"lower beyond the centre", true, false, 600, 0},
        {"no handle dragged", false, false, 440, 115},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto f = Band(1000, 260);
        // These flags choose the handle directly. With neither set, the step stays 115 and nothing
        // is stamped, though the call still returns true.
        f->m_dragLow = tc.low ? 1 : 0;
        f->m_dragHigh = tc.high ? 1 : 0;
        g_bDeviceOnline = 1;
        EXPECT_TRUE(f->DragBandwidthHandle({tc.x, 123}));
        EXPECT_EQ(f->GetBandwidthIndex(), tc.step);
        EXPECT_EQ(f->GetChangeStamp(), (tc.low || tc.high) ? 1 : 0);
        g_bDeviceOnline = 0;
    }
}

TEST_F(FilterGraphTest, DragAnchor)
{
    auto f = Band(1000, 260);
    f->m_dragLow = 1;
    f->SetDragAnchor({340, 80});
    // The anchor is the grab's distance from the handle edge facing the centre: the low handle's
    // right edge, the high handle's left edge.
    EXPECT_EQ(f->GetDragAnchor(), 340 - f->GetLowHandleRect().right);
    f->m_dragLow = 0;
    f->m_dragHigh = 1;
    f->SetDragAnchor({430, 80});
    EXPECT_EQ(f->GetDragAnchor(), 430 - f->GetHighHandleRect().left);
}

TEST_F(FilterGraphTest, CrossoverDrag)
{
    struct Case {
        const char* what;
        int type, hz, mode, limit;
        int toX;
        bool changed;
        int freq;
        bool flat;
    };
    // Client x = 40 + plot x; plot x 400 is 2000 Hz, 200 is 200 Hz.
    const Case cases[] = {
        {"hp follows", FILTER_HIGH_PASS, 1000, 0, 20000, 440, true, 2000, false},
        {"hp held below the low-pass", FILTER_HIGH_PASS, 1000, 0, 1500, 440, true, 1500, false},
        {"hp left edge switches off", FILTER_HIGH_PASS, 1000, 0, 20000, 40, true, 20, true},
        {"hp left edge switches off, mode 9", FILTER_HIGH_PASS, 1000, 9, 20000, 10, true, 20, true},
        {"hp left edge, mode 10 stops at 20", FILTER_HIGH_PASS, 1000, 10, 20000, 10, true, 20, true},
        {"hp left edge, mode 11 stops at 1000", FILTER_HIGH_PASS, 2000, 11, 20000, 10, true, 1000, false},
        {"hp mode 11 above the limit", FILTER_HIGH_PASS, 2000, 11, 5000, 580, true, 5000, false},
        {"hp mode 11 at the right edge", FILTER_HIGH_PASS, 2000, 11, 5000, 700, true, 5000, false},
        {"hp mode 11 at the right edge, low-pass off", FILTER_HIGH_PASS, 2000, 11, 20000, 700, true, 20000, false},
        {"hp mode 10 above the limit", FILTER_HIGH_PASS, 200, 10, 1500, 440, true, 1500, false},
        {"lp held above the high-pass", FILTER_LOW_PASS, 5000, 12, 500, 240, true, 500, false},
        {"lp follows", FILTER_LOW_PASS, 5000, 12, 500, 440, true, 2000, false},
        {"lp right edge is off", FILTER_LOW_PASS, 5000, 12, 500, 900, true, 20000, true},
        {"lp left edge continues", FILTER_LOW_PASS, 5000, 0, 20, 0, true, 20, false},
        {"lp mode 11 below 1000", FILTER_LOW_PASS, 5000, 11, 20, 240, true, 1000, false},
        {"lp mode 10 below the limit", FILTER_LOW_PASS, 5000, 10, 3000, 440, true, 3000, false},
        {"same frequency", FILTER_HIGH_PASS, 2000, 0, 20000, 440, false, 2000, false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto f = Marker(tc.type, tc.hz, tc.mode);
        std::vector<int> told;
        FilterOwnerControl owner;
        owner.setFrequency = [&](int hz) { told.push_back(hz); };
        f->SetOwnerControl(owner);
        f->GetHandleCenter(f->GetPointRect().CenterPoint() + Point{0, 5}); // x offset 0
        g_bDeviceOnline = 1;
        EXPECT_EQ(f->DragTo({tc.toX, 0}, tc.limit), tc.changed);
        EXPECT_EQ(f->GetFreq(), tc.freq);
        EXPECT_EQ(f->GetChangeStamp(), tc.changed ? 1 : 0);
        // The owner is told the new frequency once, and not at all when the frequency did not
        // change.
        EXPECT_EQ(told, tc.changed ? std::vector<int>{tc.freq} : std::vector<int>{});
        bool flat = true;
        for (double v : f->GetResponse())
            flat = flat && v == 0.0;
        EXPECT_EQ(flat, tc.flat);
        g_bDeviceOnline = 0;
    }
}

TEST_F(FilterGraphTest, CrossoverDragIgnoresBands)
{
    auto f = Band(1000, 260);
    Grab(*f);
    // A peak band is not a crossover, so DragTo leaves it alone and returns false.
    EXPECT_FALSE(f->DragTo({440, 70}, 20000));
    EXPECT_EQ(f->GetFreq(), 1000);
}

// The point, caption and handles a band shows, read together.
struct Placement {
    Rect point, label, low, high;
    bool operator==(const Placement&) const = default;
};

Placement PlacementOf(const CFilter& f)
{
    return {f.GetPointRect(), f.GetLabelRect(), f.GetLowHandleRect(), f.GetHighHandleRect()};
}

// A band or marker placed from scratch with the values `f` has now, as its
// draw mode places it.
Placement FreshPlacement(const CFilter& f)
{
    CFilter fresh;
    // The draw mode, slot, plot size and graphic EQ flag are set before CopyFrom, and then one
    // placement call that matches the draw mode follows.
    fresh.SetDrawMode(f.GetDrawMode());
    fresh.SetSlotCode(f.GetSlotCode());
    fresh.SetGraphRect(Rect{kPlotLeft, kPlotTop, kPlotLeft + f.GetGraphWidth(), kPlotTop + f.GetGraphHeight()});
    fresh.SetGraphFlag(f.GetGraphFlag());
    fresh.CopyFrom(f);
    if (f.GetDrawMode() == 1)
        fresh.UpdateHandles();
    else
        fresh.UpdatePoint();
    return PlacementOf(fresh);
}

// Every write that places a band or marker moves what the graph shows:
// read after the write, the placement is the one the new values give, never
// one left from before. Each write moves the point, the caption or the
// handles away from where they were.
TEST_F(FilterGraphTest, EveryPlacingWriteShowsTheNewPlacement)
{
    static constexpr Rect kOtherPlot{40, 10, 940, 330};
    struct Case {
        const char* what;
        bool marker; // a high-pass marker at 1000 Hz, else a +6 dB peak at 1000 Hz
        void (*write)(CFilter&);
    };
    const Case cases[] = {
        {"frequency", false, [](CFilter& f) { f.SetFreq(250, true); }},
        {"frequency without follow", false, [](CFilter& f) { f.SetFreq(8000, false); }},
        {"gain", false, [](CFilter& f) { f.SetGain(-6.0); }},
        {"gain code", false, [](CFilter& f) { f.SetGainCode(150); }},
        {"bandwidth", false, [](CFilter& f) { f.SetBandwidth(2.5); }},
        {"bandwidth step", false, [](CFilter& f) { f.SetBandwidthIndex(40); }},
        {"shelf type", false, [](CFilter& f) { f.SetShelfType(FILTER_HIGH_SHELF); }},
        {"type code", false, [](CFilter& f) { f.SetTypeCode(2); }},
        {"low shelf", false, [](CFilter& f) { f.SetLowShelf(1); }},
        {"high shelf", false, [](CFilter& f) { f.SetHighShelf(0); }},
        {"bypass", false, [](CFilter& f) { f.SetBypass(true); }},
        {"group bypass", false, [](CFilter& f) { f.SetGroupBypass(true); }},
        {"reset flat", false, [](CFilter& f) { f.ResetFlat(4000); }},
        {"graphic EQ flag", false, [](CFilter& f) { f.SetGraphFlag(1); }},
        {"plot", false, [](CFilter& f) { f.SetGraphRect(kOtherPlot); }},
        {"copy", false, [](CFilter& f) { f.CopyFrom(*Band(5000, 120)); }},
        {"record loaded", false, [](CFilter& f) { ASSERT_TRUE(f.LoadRecord(Band(300, 170, FILTER_LOW_SHELF)->StoreRecord())); }},
        {"type, then record stored", false, [](CFilter& f) { f.SetType(FILTER_HIGH_SHELF); f.StoreRecord(); }},
        {"point dragged", false, [](CFilter& f) { Grab(f); f.MoveHandle(f.GetPointRect().CenterPoint() + Point{60, 40}); }},
        {"handle dragged", false, [](CFilter& f) { f.m_dragHigh = 1; f.DragBandwidthHandle({500, 0}); }},
        {"marker frequency", true, [](CFilter& f) { f.SetFreq(300, true); }},
        {"marker frequency without follow", true, [](CFilter& f) { f.SetFreq(3000, false); }},
        {"marker dragged", true, [](CFilter& f) { Grab(f); f.DragTo({240, 0}, 20000); }},
        {"marker switched off", true, [](CFilter& f) { Grab(f); f.DragTo({40, 0}, 20000); }},
        {"marker plot", true, [](CFilter& f) { f.SetGraphRect(kOtherPlot); }},
        {"marker copy", true, [](CFilter& f) { f.CopyFrom(*Marker(FILTER_HIGH_PASS, 5000)); }},
        {"marker record loaded", true, [](CFilter& f) { ASSERT_TRUE(f.LoadRecord(Marker(FILTER_LOW_PASS, 8000)->StoreRecord())); }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Each case starts from a new band or marker, so before is always the same known
        // placement.
        auto f = tc.marker ? Marker(FILTER_HIGH_PASS, 1000) : Band(1000, 260);
        const Placement before = PlacementOf(*f);
        tc.write(*f);
        const Placement after = PlacementOf(*f);
        const Placement fresh = FreshPlacement(*f);
        // The write must move something, so a placement left from before cannot pass as the new
        // one.
        EXPECT_NE(after, before);
        EXPECT_EQ(after.point, fresh.point);
        EXPECT_EQ(after.label, fresh.label);
        // A marker's redraw leaves the handles alone: they are never shown.
        if (!tc.marker) {
            EXPECT_EQ(after.low, fresh.low);
            EXPECT_EQ(after.high, fresh.high);
        }
    }
}

// A placement keeps the values the band had when it was placed: a write
// that does not place (type, slot, draw mode) leaves the point, caption and
// handles where they were, and placing one of them again does not move the
// others. Whether or not the placement was read in between makes no
// difference.
TEST_F(FilterGraphTest, APlacementKeepsTheValuesItWasPlacedWith)
{
    struct Case {
        const char* what;
        bool marker;
        std::vector<void (*)(CFilter&)> steps;
        // The step after which the caption, and the handles, were last
        // placed (-1: before the first step).
        int labelFrom;
        int handlesFrom;
    };
    // In the first case the caption still shows where step 0's gain put it: SetType does not
    // place, and step 2's gain moved only the handles.
    const Case cases[] = {
        {"type changed after the gain", false,
            {[](CFilter& f) { f.SetGain(3.0); }, [](CFilter& f) { f.SetType(FILTER_HIGH_PASS); },
                [](CFilter& f) { f.SetGain(-4.0); }},
            0, 2},
        {"slot changed after the frequency", false,
            {[](CFilter& f) { f.SetFreq(20, false); }, [](CFilter& f) { f.SetSlotCode(12); },
                [](CFilter& f) { f.SetBandwidthIndex(100); }},
            0, 2},
        {"band point placed again as a marker", false,
            {[](CFilter& f) { f.SetGainCode(100); }, [](CFilter& f) { f.SetDrawMode(0); },
                [](CFilter& f) { f.SetFreq(3000, false); }, [](CFilter& f) { f.SetDrawMode(1); }},
            0, 0},
        {"handles placed beside a marker, then the band", false,
            {[](CFilter& f) { f.SetDrawMode(0); }, [](CFilter& f) { f.SetFreq(3000, false); },
                [](CFilter& f) { f.UpdateBandwidthHandles(); }, [](CFilter& f) { f.SetFreq(200, false); },
                [](CFilter& f) { f.SetType(FILTER_LOW_PASS); }, [](CFilter& f) { f.UpdateHandles(); }},
            -1, 5},
        {"handles beside a marker placed again", false,
            {[](CFilter& f) { f.SetDrawMode(0); }, [](CFilter& f) { f.SetFreq(3000, false); },
                [](CFilter& f) { f.UpdateBandwidthHandles(); }, [](CFilter& f) { f.SetFreq(200, false); }},
            -1, 2},
        {"marker turned into a peak", true,
            {[](CFilter& f) { f.SetType(FILTER_PEAK); }, [](CFilter& f) { f.SetFreq(3000, false); },
                [](CFilter& f) { f.UpdateBandwidthHandles(); }, [](CFilter& f) { f.SetType(FILTER_LOW_PASS); }},
            -1, 2},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto readEachStep = tc.marker ? Marker(FILTER_HIGH_PASS, 1000) : Band(1000, 260);
        auto readAtTheEnd = tc.marker ? Marker(FILTER_HIGH_PASS, 1000) : Band(1000, 260);
        std::vector<Placement> read{PlacementOf(*readEachStep)};
        // One filter is read after every step and the other only at the end; the two must agree,
        // so reading never changes a placement.
        for (const auto& step : tc.steps) {
            step(*readEachStep);
            read.push_back(PlacementOf(*readEachStep));
            step(*readAtTheEnd);
        }
        const Placement shown = PlacementOf(*readAtTheEnd);
        EXPECT_EQ(read.back(), shown);
        // read[0] is the placement before any step, hence the + 1.
        EXPECT_EQ(shown.label, read[static_cast<std::size_t>(tc.labelFrom + 1)].label);
        EXPECT_EQ(shown.low, read[static_cast<std::size_t>(tc.handlesFrom + 1)].low);
        EXPECT_EQ(shown.high, read[static_cast<std::size_t>(tc.handlesFrom + 1)].high);
        // The result differs from a fresh placement of the final values, so the writes that do not
        // place were not applied to what is shown.
        EXPECT_NE(shown, FreshPlacement(*readAtTheEnd));
    }
}

} // namespace

namespace {

// The whole-curve pixel conversion must round exactly as GainToY does.
TEST(CurveRowsTest, MatchesGainToY)
{
    std::array<double, filter_response::kGridPoints> dB{};
    std::array<int, filter_response::kGridPoints> rows{};
    // Heights run from 0 up to 2^24, odd and even, over the whole -400 to +400 dB range.
    for (int h : {0, 1, 7, 240, 241, 300, 4096, 1 << 20, (1 << 20) + 1, 1 << 24}) {
        for (int start = 0; start < 40; ++start) {
            for (std::size_t i = 0; i < dB.size(); ++i) {
                // Quarter dBs hit the .5 rounding edges; the rest sweeps the range.
                const double step = start % 2 ? 0.25 : 3.3;
                dB[i] = std::clamp(-400.0 + step * static_cast<double>(i + 241 * static_cast<std::size_t>(start)),
                    -400.0, 400.0);
            }
            // The top of 10 is added to every row, just as GainToY's result is offset below.
            CurveRows(dB, h, 10, rows);
            for (std::size_t i = 0; i < dB.size(); ++i)
                ASSERT_EQ(rows[i], GainToY(dB[i], h) + 10) << "h " << h << " dB " << dB[i];
        }
    }
}

} // namespace
