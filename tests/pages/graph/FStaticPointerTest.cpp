// Editing on the response graph with the pointer, on the real records of
// the output page's graph: hover, marker, handle and crossover drags,
// cursors, and the change notices of the 200 ms tick.
#include "GraphFixture.h"

#include <QLineEdit>

using namespace graphtest;
using testsupport::Flush;
using testsupport::Move;
using testsupport::Press;
using testsupport::Release;

namespace {

// Drives the output page's response graph with simulated pointer moves, presses and releases on
// band 2 of output 0 and on the crossover filters. After each step it checks the selected filter,
// the cursor shape, the filter values, painted pixels and the WM_GRAPH_CHANGED notices the owner
// receives. SetUp puts band 2 at 1000 Hz and +6 dB so its marker sits mid-plot. HoverMarker, Drag
// and Notices wrap the testsupport pointer calls. The fixture stops the real tick, so notices
// appear only when a test calls OnTimer with kNoticeTimerId by hand.
class GraphPointerTest : public GraphFixture {
protected:
    // Band 2 gets 1000 Hz and gain code 260 before the first redraw, so every test finds its
    // marker, label and handles at the same place.
    void SetUp() override
    {
        GraphFixture::SetUp();
        CFilter& band = Band(0, 2);
        band.SetFreq(1000, true);
        band.SetGainCode(260); // +6 dB
        graph->Redraw(-1);
    }

    // Pointer onto the filter's marker in two steps, as a real pointer
    // arrives (leaving a selected crossover marker takes a move of its
    // own): the filter becomes the hovered selection.
    QPoint HoverMarker(CFilter& filter)
    {
        const QPoint at = Centre(filter.GetPointRect());
        Move(graph, at + QPoint(1, 1));
        Move(graph, at);
        return at;
    }

    // Drag from `from` to `to` with the left button.
    void Drag(QPoint from, QPoint to)
    {
        Press(graph, from);
        // The move carries Qt::LeftButton, so the graph sees a drag with the button held rather
        // than a hover.
        Move(graph, to, Qt::LeftButton);
        Release(graph, to);
    }

    std::vector<testsupport::Recorded> Notices()
    {
        // Flush() runs before the owner's record is read, and the record is cleared afterwards, so
        // each call returns only the WM_GRAPH_CHANGED entries gathered since the previous call.
        Flush();
        auto all = owner->Of(WM_GRAPH_CHANGED);
        owner->messages.clear();
        return all;
    }
};

// Hovering alone selects band 2 and paints it red but changes no value, so a notice tick posts
// nothing and the frequency stays at 1000 Hz.
TEST_F(GraphPointerTest, HoverSelectsTheBandWithTheFourWayCursorAndNoNotice)
{
    CFilter& band = Band(0, 2);
    HoverMarker(band);
    EXPECT_EQ(graph->m_pSelFilter, &band);
    EXPECT_EQ(graph->GetNoticeBand(), 2);
    EXPECT_TRUE(graph->IsHover());
    EXPECT_EQ(graph->cursor().shape(), Qt::SizeAllCursor);
    const QImage image = Picture();
    EXPECT_GT(CountColour(image, band.GetPointRect(), QColor(255, 0, 0)), 0);   // red "3"
    EXPECT_GT(CountColour(image, band.GetLabelRect(), QColor(255, 0, 0)), 0);   // caption
    // Once the band is hovered, the top-left pixel of its high bandwidth handle is red.
    EXPECT_TRUE(SameRgb(image.pixel(band.GetHighHandleRect().left, band.GetHighHandleRect().top), QColor(255, 0, 0)));
    graph->OnTimer(CFStatic::kNoticeTimerId);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(band.GetFreq(), 1000);

    // Away from every box: arrow, the selection stays.
    Move(graph, QPoint(600, 200));
    EXPECT_FALSE(graph->IsHover());
    EXPECT_EQ(graph->m_pSelFilter, &band);
    EXPECT_EQ(graph->cursor().shape(), Qt::ArrowCursor);
}

// At 10 gain codes per dB (260 is +6 dB, and 290 is +9 dB further down), the clamped codes 320 and
// 80 are +12 dB and -12 dB, the top and bottom of the plot. Frequencies clamp to 20 Hz at the left
// edge and 20000 Hz at the right.
TEST_F(GraphPointerTest, DraggingAMarkerBeyondTheCornersHoldsItToThePlot)
{
    CFilter& band = Band(0, 2);
    int faderCode = -1;
    // The callback stores each gain code the graph hands to the owner control, so the test can
    // check that the fader follows every drag.
    band.SetOwnerControl({[&](int code) { faderCode = code; }, nullptr});
    struct Case {
        QPoint to;
        int hz;
        int gainCode;
    };
    // Each case drags past one corner of the plot (40,10)-(640,250), in the order top-left,
    // bottom-right, top-right, bottom-left.
    for (const Case c : {Case{{-60, -60}, 20, 320}, Case{{900, 500}, 20000, 80}, Case{{900, -60}, 20000, 320},
             Case{{-60, 500}, 20, 80}}) {
        // The marker is hovered again in every round because the previous drag moved it.
        Drag(HoverMarker(band), c.to);
        EXPECT_EQ(band.GetFreq(), c.hz) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(band.GetGainCode(), c.gainCode) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(faderCode, c.gainCode);
        EXPECT_TRUE(graph->IsPending());
        // The plot shows the band where it now is.
        EXPECT_GT(CountColour(Picture(), band.GetPointRect(), QColor(255, 0, 0)), 0);
        // One tick after the drag and release posts exactly one notice. Its wParam is the band
        // index 2 and its lParam is 768, the notice code of output 0; the fifth output gives 768 +
        // 4 further down.
        graph->OnTimer(CFStatic::kNoticeTimerId);
        const auto notices = Notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].wParam, 2u);
        EXPECT_EQ(notices[0].lParam, 768);
        graph->m_bReleased = 0; // the owner has handled it
    }
}

// Moves made while the button is held merge into one notice per tick. After the release the notice
// repeats on every tick until m_bReleased is cleared.
TEST_F(GraphPointerTest, NoticesOnePerTickRepeatedAfterAReleaseUntilTheOwnerClearsIt)
{
    CFilter& band = Band(0, 2);
    const QPoint at = HoverMarker(band);
    Press(graph, at);
    for (int dx = 5; dx <= 40; dx += 5)
        Move(graph, at + QPoint(dx, 0), Qt::LeftButton);
    graph->OnTimer(CFStatic::kNoticeTimerId);
    EXPECT_EQ(Notices().size(), 1u); // several moves, one notice
    graph->OnTimer(CFStatic::kNoticeTimerId);
    EXPECT_TRUE(Notices().empty()); // pressed, nothing new
    // Only kNoticeTimerId produces notices; a tick with another id, here 99, posts nothing.
    graph->OnTimer(99);
    EXPECT_TRUE(Notices().empty());

    Release(graph, at + QPoint(40, 0));
    // Three ticks after the release give three notices, because the release is told again on each
    // tick while m_bReleased stays set.
    for (int tick = 0; tick < 3; ++tick) {
        graph->OnTimer(CFStatic::kNoticeTimerId);
        EXPECT_EQ(Notices().size(), 1u) << tick;
    }
    graph->m_bReleased = 0;
    graph->OnTimer(CFStatic::kNoticeTimerId);
    EXPECT_TRUE(Notices().empty());

    // A plain click: no change, yet the release is told.
    const int hz = band.GetFreq();
    const QPoint now = HoverMarker(band);
    Press(graph, now);
    Release(graph, now);
    EXPECT_EQ(band.GetFreq(), hz);
    // A press and release without movement leaves nothing pending, yet the release alone still
    // yields a notice for band 2.
    EXPECT_FALSE(graph->IsPending());
    graph->OnTimer(CFStatic::kNoticeTimerId);
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].wParam, 2u);

    // Without an owner nothing is posted, the edits still happen.
    graph->SetOwner(nullptr);
    Drag(HoverMarker(band), Centre(band.GetPointRect()) + QPoint(0, 30));
    EXPECT_TRUE(graph->IsPending());
    graph->OnTimer(CFStatic::kNoticeTimerId);
    EXPECT_TRUE(Notices().empty());
}

// Dragging the high handle 40 px right widens the band, and dragging the low handle 20 px toward
// the centre narrows it. Both drags leave the centre frequency at 1000 Hz.
TEST_F(GraphPointerTest, BandwidthHandlesDragAPeakingBand)
{
    CFilter& band = Band(0, 2);
    HoverMarker(band);
    const double before = band.GetBandwidth();
    const QPoint handle = Centre(band.GetHighHandleRect());
    Move(graph, handle);
    EXPECT_EQ(graph->cursor().shape(), Qt::SizeHorCursor);
    Drag(handle, handle + QPoint(40, 0));
    EXPECT_GT(band.GetBandwidth(), before);
    EXPECT_EQ(band.GetFreq(), 1000);
    EXPECT_TRUE(graph->IsPending());

    // The marker is hovered again so that band 2 is the hovered selection before the low handle is
    // taken.
    HoverMarker(band);
    const QPoint low = Centre(band.GetLowHandleRect());
    Move(graph, low);
    const double wide = band.GetBandwidth();
    Drag(low, low + QPoint(20, 0)); // toward the centre: narrower
    EXPECT_LT(band.GetBandwidth(), wide);
}

TEST_F(GraphPointerTest, ShelfHandlesShowTheSizingCursorButDoNotDrag)
{
    CFilter& band = Band(0, 2);
    // A low shelf still shows the sizing cursor over its handle areas, but a drag leaves the
    // bandwidth unchanged and nothing becomes pending.
    band.SetShelfType(FILTER_LOW_SHELF);
    graph->Redraw(-1);
    HoverMarker(band);
    const double bandwidth = band.GetBandwidth();
    const QPoint handle = Centre(band.GetHighHandleRect());
    Move(graph, handle);
    EXPECT_EQ(graph->cursor().shape(), Qt::SizeHorCursor);
    Drag(handle, handle + QPoint(60, 0));
    EXPECT_EQ(band.GetBandwidth(), bandwidth);
    EXPECT_FALSE(graph->IsPending());
    // And none are drawn.
    graph->Redraw(2);
    const QImage image = Picture();
    EXPECT_FALSE(SameRgb(image.pixel(band.GetHighHandleRect().left, band.GetHighHandleRect().top), QColor(255, 0, 0)));
}

TEST_F(GraphPointerTest, GraphicEqBandsMoveOnlyInGain)
{
    // SetEqMode(1) on output 0 lets its bands move only vertically. The 80 px sideways part of the
    // drag is ignored, and the cursor is the vertical sizing one.
    Out(0).SetEqMode(1);
    CFilter& band = Band(0, 2);
    graph->Redraw(-1);
    const QPoint at = HoverMarker(band);
    EXPECT_EQ(graph->cursor().shape(), Qt::SizeVerCursor);
    Drag(at, at + QPoint(80, -30));
    EXPECT_EQ(band.GetFreq(), 1000);
    EXPECT_EQ(band.GetGainCode(), 290); // 30 px up of 10 px per dB: +9 dB
    // Away from the marker, where a handle would be, nothing is hovered.
    graph->Redraw(2);
    // Where a peaking band's high handle would be, a move hovers nothing and no red pixel is
    // painted.
    Move(graph, Centre(band.GetHighHandleRect()));
    EXPECT_FALSE(graph->IsHover());
    const QImage image = Picture();
    EXPECT_FALSE(SameRgb(image.pixel(band.GetHighHandleRect().left, band.GetHighHandleRect().top), QColor(255, 0, 0)));
}

// Both crossover filters get slope 3. Each case drags the high-pass far right or below the plot,
// and it must stop exactly at the low-pass frequency: 1000 Hz for any role, and 5000 Hz for
// ROLE_FL_TWEETER, whose high-pass starts at 1000 Hz.
TEST_F(GraphPointerTest, CrossoverMarkersStopAtEachOtherAndTheLowPassTurnsOffAtTheRightEdge)
{
    CFilter& highPass = Out(0).GetHighPass();
    CFilter& lowPass = Out(0).GetLowPass();
    highPass.SetSlope(3, true);
    lowPass.SetSlope(3, true);
    // A tweeter's high-pass drags on its own rule (never below 1000 Hz), and
    // it too stops at the low-pass, also when dragged off the right edge.
    struct Case {
        const char* name;
        std::uint8_t role;
        int highPassHz;
        int lowPassHz;
        QPoint to;
    };
    const Case cases[] = {
        {"any output, far past L below the plot", ROLE_NONE, 100, 1000, QPoint(600, 300)},
        {"any output, off the right edge", ROLE_NONE, 100, 1000, QPoint(900, 100)},
        {"a tweeter, far past L below the plot", ROLE_FL_TWEETER, 1000, 5000, QPoint(600, 300)},
        {"a tweeter, off the right edge", ROLE_FL_TWEETER, 1000, 5000, QPoint(900, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Out(0).SetRoleOnly(c.role);
        highPass.SetFreq(c.highPassHz, true);
        lowPass.SetFreq(c.lowPassHz, true);
        graph->Redraw(-1);
        const QPoint h = HoverMarker(highPass);
        // The hovered high-pass is reported under the index from GetHighPassIndex and shows the
        // horizontal sizing cursor.
        EXPECT_EQ(graph->GetNoticeBand(), Out(0).GetHighPassIndex());
        EXPECT_EQ(graph->cursor().shape(), Qt::SizeHorCursor);
        Drag(h, c.to);
        EXPECT_EQ(highPass.GetFreq(), c.lowPassHz);
        EXPECT_TRUE(graph->IsPending());
        // The move to the client corner takes the pointer off the marker before the next case
        // resets both frequencies.
        Move(graph, QPoint(0, 0));
    }
    Out(0).SetRoleOnly(ROLE_NONE);
    lowPass.SetFreq(1000, true);

    // The two markers now lie on each other and the high-pass, first in the
    // list, wins the hover: move it away before taking "L".
    highPass.SetFreq(100, true);
    graph->Redraw(-1);
    const QPoint l = HoverMarker(lowPass);
    EXPECT_EQ(graph->GetNoticeBand(), Out(0).GetLowPassIndex());
    // x 700 lies beyond the plot's right edge at 640, so the low-pass goes to 20000 Hz and every
    // value of its response becomes 0 dB.
    Drag(l, QPoint(700, l.y()));
    EXPECT_EQ(lowPass.GetFreq(), 20000);
    for (double dB : lowPass.GetResponse())
        ASSERT_EQ(dB, 0.0);
}

// The high-pass starts at 20 Hz. When the pointer leaves it without a press, the selection is
// dropped, so a later press and drag elsewhere moves nothing.
TEST_F(GraphPointerTest, LeavingACrossoverMarkerWithoutPressDropsItsSelection)
{
    CFilter& highPass = Out(0).GetHighPass();
    HoverMarker(highPass);
    ASSERT_EQ(graph->m_pSelFilter, &highPass);
    Move(graph, QPoint(500, 40));
    EXPECT_EQ(graph->m_pSelFilter, nullptr);
    EXPECT_FALSE(graph->IsHover());
    Press(graph, QPoint(500, 40));
    Move(graph, QPoint(520, 60), Qt::LeftButton);
    Release(graph, QPoint(520, 60));
    EXPECT_EQ(highPass.GetFreq(), 20);
    EXPECT_FALSE(graph->IsPending());
}

TEST_F(GraphPointerTest, UnmarkedBandsOfTheFifthOutputAreNotSelectable)
{
    // Ten bands spread from 30 Hz place band 7 at 3840 Hz, band 8 at 7680 Hz and band 9 at 15360
    // Hz. On the fifth output, only band 7 of these can be hit.
    SpreadBands(Out(4).GetEq(), 10);
    graph->SelectOutput(4);
    for (int b : {8, 9}) {
        Move(graph, Centre(Band(4, b).GetPointRect()));
        EXPECT_EQ(graph->m_pSelFilter, nullptr) << b;
    }
    Move(graph, Centre(Band(4, 7).GetPointRect()));
    EXPECT_EQ(graph->m_pSelFilter, &Band(4, 7));
    // Selecting a band of output index 4 gives the notice code 768 + 4.
    EXPECT_EQ(graph->GetNoticeCode(), 768 + 4);
}

TEST_F(GraphPointerTest, InputModeSelectsBandsOneToFifteenOnly)
{
    graph->Bind(root.get(), CFStatic::kModeInput);
    // Binding in input mode starts the notice timer again, so it is stopped once more before any
    // tick is made by hand.
    StopNoticeTimer();
    CMusic_InData& music = *root->GetMusicInData(1);
    // Seventeen bands 0.55 octave apart: index 14 can be hit and index 15 cannot, so selection
    // ends at the fifteenth band.
    SpreadBands(music.GetEq(), 17, 0.55);
    graph->SelectMusic(1);
    graph->SetMode(CFStatic::kModeInput);
    Move(graph, Centre(music.GetBand(14)->GetPointRect()));
    EXPECT_EQ(graph->m_pSelFilter, music.GetBand(14));
    Move(graph, Centre(music.GetBand(15)->GetPointRect()));
    EXPECT_EQ(graph->m_pSelFilter, music.GetBand(14)); // no hit: the selection stays
    EXPECT_FALSE(graph->IsHover());

    const QPoint at = Centre(music.GetBand(3)->GetPointRect());
    Move(graph, at);
    Drag(at, at + QPoint(0, 20));
    // The notice carries the band index 3 as wParam and the music input index 1, the one passed to
    // SelectMusic, as lParam.
    graph->OnTimer(CFStatic::kNoticeTimerId);
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].wParam, 3u);
    EXPECT_EQ(notices[0].lParam, 1);
}

TEST_F(GraphPointerTest, DisabledGraphNeitherSelectsNorDrags)
{
    CFilter& band = Band(0, 2);
    HoverMarker(band);
    // EnableAndClear(false) drops the selection. After it, hovering and dragging select and move
    // nothing, yet the curve is still painted green inside the plot.
    graph->EnableAndClear(false);
    EXPECT_EQ(graph->m_pSelFilter, nullptr);
    const QPoint at = Centre(band.GetPointRect());
    Move(graph, at);
    Drag(at, at + QPoint(50, 50));
    EXPECT_EQ(graph->m_pSelFilter, nullptr);
    EXPECT_EQ(band.GetFreq(), 1000);
    EXPECT_GT(CountColour(Picture(), Rect{40, 10, 640, 250}, QColor(0, 192, 0)), 0); // still painted
    graph->EnableAndClear(true);
    HoverMarker(band);
    EXPECT_EQ(graph->m_pSelFilter, &band);
}

TEST_F(GraphPointerTest, LosingTheFocusTellsTheOwner)
{
    auto* edit = new QLineEdit(owner.get());
    // The edit sits just below the graph's 270 px height, inside the owner, which is 20 px larger
    // each way.
    edit->setGeometry(0, kClientHeight, 80, 20);
    // The owner is shown and made the active window so that the click can give the graph keyboard
    // focus.
    owner->show();
    owner->activateWindow();
    QApplication::setActiveWindow(owner.get());
    Press(graph, QPoint(300, 100));
    Release(graph, QPoint(300, 100));
    ASSERT_TRUE(graph->hasFocus());
    Flush();
    // The messages caused by the click are flushed and cleared, so only the focus change is
    // counted.
    owner->messages.clear();
    edit->setFocus();
    Flush();
    const auto lost = owner->Of(WM_GRAPH_KILLFOCUS);
    ASSERT_EQ(lost.size(), 1u);
    // Moving focus to the edit must post exactly one WM_GRAPH_KILLFOCUS, with both parameters 0.
    EXPECT_EQ(lost[0].wParam, 0u);
    EXPECT_EQ(lost[0].lParam, 0);
}

} // namespace
