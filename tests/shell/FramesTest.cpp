/*
 * Tests the borderless main window and its child frame, each on its own freshly built CMainFrame,
 * so no state passes between tests. They check the fixed 1204×670 size, the centring, and the
 * window title coming back on restore. They check the clipping region that trims two pixels from
 * each edge, the move to the corner at 1254×706 after a display or screen change, and the navy
 * fill inside the region.
 */
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(MainFrame, IsABorderlessFixedWindowOfTheProgramsSize)
{
    CMainFrame frame;
    frame.show();
    // Minimum, maximum and current size are all the same, so the window cannot be resized.
    EXPECT_EQ(frame.size(), QSize(1204, 670));
    EXPECT_EQ(frame.minimumSize(), QSize(1204, 670));
    EXPECT_EQ(frame.maximumSize(), QSize(1204, 670));
    EXPECT_TRUE(frame.isWindow());
    EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("VELTRO"));
}

TEST(MainFrame, IsCentredOnTheScreen)
{
    CMainFrame frame;
    const QRect area = frame.screen()->availableGeometry();
    // The expected spot is a 1204×670 rectangle centred on the screen's available area, not on its
    // full geometry.
    QRect expected(QPoint(0, 0), QSize(1204, 670));
    expected.moveCenter(area.center());
    EXPECT_EQ(frame.pos(), expected.topLeft());
}

TEST(MainFrame, RegionCutsTwoPixelsOffEveryEdge)
{
    CMainFrame frame;
    frame.show();
    // Windows-style rectangle (2, 2, 1202, 668): right and bottom exclusive.
    EXPECT_EQ(frame.mask(), QRegion(2, 2, 1200, 666));
    // The region spans x 2..1201 and y 2..667 (1204 − 4 = 1200 wide, 670 − 4 = 666 high), so these
    // are its first and last pixels and the next four lie just outside.
    EXPECT_TRUE(frame.mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(frame.mask().contains(QPoint(1201, 667)));
    EXPECT_FALSE(frame.mask().contains(QPoint(1, 300)));
    EXPECT_FALSE(frame.mask().contains(QPoint(1202, 300)));
    EXPECT_FALSE(frame.mask().contains(QPoint(600, 1)));
    EXPECT_FALSE(frame.mask().contains(QPoint(600, 668)));
}

TEST(MainFrame, RestoringShowsTheProductNameAgain)
{
    CMainFrame frame;
    frame.show();
    frame.setWindowTitle(QStringLiteral("something else"));
    frame.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("something else")) << "minimising keeps the text";
    frame.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("VELTRO"));
}

TEST(MainFrame, DisplayChangeMovesToTheCornerAtTheLargerSize)
{
    CMainFrame frame;
    // The frame is never shown before this call; the test expects the display change to show it.
    frame.OnDisplayChange();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.pos(), QPoint(0, 0));
    EXPECT_EQ(frame.size(), QSize(1254, 706));
    // 1254 − 4 = 1250 and 706 − 4 = 702: the same two-pixel inset at the new size.
    EXPECT_EQ(frame.mask(), QRegion(2, 2, 1250, 702)) << "the region follows every size change";
}

TEST(MainFrame, ScreenGeometryChangeIsADisplayChange)
{
    CMainFrame frame;
    frame.show();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The signal is emitted by hand with the unchanged geometry; the frame reacts to the emission
    // itself, as OnDisplayChange would.
    emit screen->geometryChanged(screen->geometry());
    EXPECT_EQ(frame.pos(), QPoint(0, 0));
    EXPECT_EQ(frame.size(), QSize(1254, 706));
}

TEST(ChildFrame, SitsBorderlessAtTheTopLeftOfTheMainFrame)
{
    CMainFrame frame;
    CChildFrame* child = frame.ChildFrame();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parentWidget(), &frame);
    EXPECT_FALSE(child->isWindow());
    EXPECT_EQ(child->geometry(), QRect(0, 0, 1254, 775));
}

TEST(Frames, RenderDarkNavyInsideTheRegion)
{
    CMainFrame frame;
    frame.show();
    const QImage image = frame.grab().toImage();
    image.save(QStringLiteral("/tmp/vxt281-mainframe.png"));
    ASSERT_EQ(image.size(), QSize(1204, 670));
    const QColor navy(27, 34, 50);
    // Two inside corners and the centre of the region are sampled.
    for (const QPoint p : {QPoint(2, 2), QPoint(600, 335), QPoint(1201, 667)})
        EXPECT_EQ(image.pixelColor(p), navy) << p.x() << ',' << p.y();
}

}  // namespace
