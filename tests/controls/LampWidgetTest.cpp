// The level meter as a widget: what it draws for a level byte, and that a
// repeated byte does not redraw it.
#include "controls/SLamp.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QColor SegmentColour(CSLamp& lamp, int segment)
{
    const QImage image = lamp.grab().toImage();
    const QSize seg = lamp.SegmentSize();
    const int x = segment * (seg.width() + 1) + seg.width() / 2;
    return image.pixelColor(x, lamp.height() / 2);
}

TEST(LampWidget, DrawsTheSegmentsOfALevelByte)
{
    CSLamp lamp;
    lamp.resize(130, 8);
    lamp.Layout();
    EXPECT_EQ(lamp.SegmentSize(), QSize(10, 8));
    // All lit until the page resets it.
    EXPECT_EQ(SegmentColour(lamp, 0), QColor(0, 200, 51));
    EXPECT_EQ(SegmentColour(lamp, 9), QColor(255, 204, 74));
    EXPECT_EQ(SegmentColour(lamp, 10), QColor(255, 127, 39));
    EXPECT_EQ(SegmentColour(lamp, 11), QColor(237, 0, 0));

    lamp.Reset();
    lamp.SetLevel(0x15);
    EXPECT_EQ(SegmentColour(lamp, 4), QColor(0, 200, 51));
    EXPECT_EQ(SegmentColour(lamp, 5), QColor(102, 102, 102));
    EXPECT_EQ(SegmentColour(lamp, 9), QColor(102, 102, 102));
    EXPECT_EQ(SegmentColour(lamp, 11), QColor(237, 0, 0));
    // The gap between segments and the top row show the frame colour.
    const QImage image = lamp.grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 4), QColor(127, 127, 127));
    EXPECT_EQ(image.pixelColor(3, 0), QColor(127, 127, 127));
}

TEST(LampWidget, SameLevelDoesNotRedraw)
{
    CSLamp lamp;
    lamp.resize(130, 8);
    lamp.Layout();
    lamp.SetLevel(0x15);
    const int after = lamp.RedrawRequests();
    lamp.SetLevel(0x15);
    lamp.SetLevel(0x15);
    EXPECT_EQ(lamp.RedrawRequests(), after);
    lamp.SetLevel(0x16);
    EXPECT_EQ(lamp.RedrawRequests(), after + 1);
    lamp.Reset();
    EXPECT_EQ(lamp.RedrawRequests(), after + 2);
}

} // namespace
