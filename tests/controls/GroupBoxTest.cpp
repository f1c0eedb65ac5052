// Group box: caption span by alignment, the gap in both frame lines, the
// disabled look, and the setters' value rules.
#include "controls/SxGroupBox.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
struct SpanCase {
    int align;
    int textWidth;
    int x1;
    int x2;
};

// Lets gtest print a case readably, found through the argument's namespace, so a failure shows a
// line such as "centre, text 61 wide -> 69..130" rather than raw bytes.
void PrintTo(const SpanCase& c, std::ostream* os)
{
    // Any alignment value other than centre or right is printed as left.
    const char* align = c.align == CSxGroupBox::kAlignCenter ? "centre"
                        : c.align == CSxGroupBox::kAlignRight ? "right"
                                                               : "left";
    *os << "Case: " << align << ", text " << c.textWidth << " wide -> " << c.x1 << ".." << c.x2;
}
} // namespace

class GroupBoxSpan : public testing::TestWithParam<SpanCase> {};

TEST_P(GroupBoxSpan, CaptionSpanInA200PixelBox)
{
    const SpanCase& c = GetParam();
    // The box is 200 wide from x 0 and the margin is 8. Centred, 60 wide gives (200 - 60) / 2 = 70
    // to 70 + 60 = 130. Left gives 8 to 68. Right gives 200 - 8 - 60 = 132 to 192.
    const auto [x1, x2] = CSxGroupBox::CaptionSpan(Rect{0, 0, 200, 100}, c.textWidth, c.align, 8);
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(x2, c.x2);
}

// For width 61, (200 - 61) / 2 = 69.5 is truncated to 69, and 69 + 61 = 130 keeps the same right
// edge. Width 0 gives an empty span that sits at the margin.
INSTANTIATE_TEST_SUITE_P(Alignments, GroupBoxSpan,
                         testing::Values(SpanCase{CSxGroupBox::kAlignCenter, 60, 70, 130},
                                         SpanCase{CSxGroupBox::kAlignCenter, 61, 69, 130},  // fraction dropped
                                         SpanCase{CSxGroupBox::kAlignLeft, 60, 8, 68},
                                         SpanCase{CSxGroupBox::kAlignRight, 60, 132, 192},
                                         SpanCase{CSxGroupBox::kAlignLeft, 0, 8, 8}));

TEST(GroupBox, SetterValueRules)
{
    CSxGroupBox box;
    // A fresh box starts left-aligned with an 8-pixel margin, the same margin the span cases pass
    // in.
    EXPECT_EQ(box.Alignment(), CSxGroupBox::kAlignLeft);
    EXPECT_EQ(box.Margin(), 8);
    box.SetAlignment(CSxGroupBox::kAlignCenter);
    EXPECT_EQ(box.Alignment(), CSxGroupBox::kAlignCenter);
    // An alignment outside the known constants is not stored; the box falls back to left.
    box.SetAlignment(0x400);
    EXPECT_EQ(box.Alignment(), CSxGroupBox::kAlignLeft);
    // Line styles 12 and 0x8000 are kept as given, while 99 comes back as 11.
    box.SetLineStyle(12);
    EXPECT_EQ(box.LineStyle(), 12);
    box.SetLineStyle(0x8000);
    EXPECT_EQ(box.LineStyle(), 0x8000);
    box.SetLineStyle(99);
    EXPECT_EQ(box.LineStyle(), 11);
    // Passing nullopt for the light colour leaves it at the palette's Light role, while the dark
    // colour takes the given value.
    box.SetLineColors(QColor(1, 2, 3), std::nullopt);
    EXPECT_EQ(box.DarkLineColor(), QColor(1, 2, 3));
    EXPECT_EQ(box.LightLineColor(), box.palette().color(QPalette::Light));
}

TEST(GroupBox, SubclassingTakesAlignmentAndCaptionFlagFromTheStyles)
{
    CSxGroupBox box;
    box.resize(120, 60);
    // The style bits decide the alignment: 0x300 gives centre, 0x200 gives right and 0x000 gives
    // left. The frame covers the whole 120 by 60 widget.
    box.PreSubclassWindow(0x300);
    EXPECT_EQ(box.Alignment(), CSxGroupBox::kAlignCenter);
    EXPECT_EQ(box.FrameRect(), (Rect{0, 0, 120, 60}));
    box.PreSubclassWindow(0x200);
    EXPECT_EQ(box.Alignment(), CSxGroupBox::kAlignRight);
    box.PreSubclassWindow(0x000);
    EXPECT_EQ(box.Alignment(), CSxGroupBox::kAlignLeft);
    EXPECT_FALSE(box.NoCaption());
    // A second argument of 0x80 turns NoCaption on. With only the style argument it stays false.
    box.PreSubclassWindow(0x000, 0x80);
    EXPECT_TRUE(box.NoCaption());
}

TEST(GroupBox, CaptionFontIsBoldTenPointAndCanBeReplaced)
{
    CSxGroupBox box;
    EXPECT_TRUE(box.CaptionFont().bold());
    EXPECT_EQ(box.CaptionFont().pixelSize(), 13);
    // With this font info the caption becomes 21 pixels high and italic. Passing nullptr does not
    // bring back the bold 13-pixel default; it gives a regular 11-pixel font.
    const SxFontInfo large{160, 400, true, QStringLiteral("Arial")};
    box.SetCaptionFont(&large);
    EXPECT_EQ(box.CaptionFont().pixelSize(), 21);
    EXPECT_TRUE(box.CaptionFont().italic());
    box.SetCaptionFont(nullptr);
    EXPECT_EQ(box.CaptionFont().pixelSize(), 11);
    EXPECT_FALSE(box.CaptionFont().bold());
}

namespace {

// PaintBox returns the parent's picture, the row of the top frame line and the edges of the
// caption gap. These values are read before the widgets are destroyed.
struct Painted {
    QImage image;
    int y;
    int x1;
    int x2;
};

// The box is a child of a background-filled parent of the same size, and the parent is grabbed, so
// the picture shows the box over a real background. The on and off line colours are set to the
// same pair, so the enabled and disabled pictures can be checked against one dark colour and one
// light colour.
Painted PaintBox(bool enabled)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.setAutoFillBackground(true);
    // The parent owns the box and deletes it when it goes out of scope on return.
    auto* box = new CSxGroupBox(&parent, QStringLiteral("Output"));
    box->setGeometry(0, 0, 200, 100);
    box->SetLineColors(QColor(80, 80, 80), QColor(250, 250, 250));
    box->SetLineColorsOff(QColor(80, 80, 80), QColor(250, 250, 250));
    box->SetTextColor(QColor(0, 0, 200));
    box->SetAlignment(CSxGroupBox::kAlignCenter);
    box->setEnabled(enabled);
    const auto [x1, x2] = box->CurrentCaptionSpan();
    return {parent.grab().toImage(), box->TopLineY(), x1, x2};
}

// Counts pixels of exactly one colour. QRect's right and bottom are inclusive, so QRect(x, y, w,
// 1) scans exactly w pixels of one row.
int CountColour(const QImage& image, const QColor& colour, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

TEST(GroupBoxPaint, BothFrameLinesLeaveTheCaptionGap)
{
    const Painted p = PaintBox(true);
    const QColor dark(80, 80, 80);
    const QColor light(250, 250, 250);
    // The gap must be wider than 20 so that the window inset by 2 at each end still spans more
    // than 16 pixels.
    ASSERT_GT(p.x2 - p.x1, 20);
    // Dark top line left and right of the caption, none inside the gap.
    EXPECT_EQ(p.image.pixelColor(p.x1 - 5, p.y), dark);
    EXPECT_EQ(p.image.pixelColor(p.x2 + 5, p.y), dark);
    // Two columns are left out at each end of the gap, so the line's own end pixels are not
    // counted.
    EXPECT_EQ(CountColour(p.image, dark, QRect(p.x1 + 2, p.y, p.x2 - p.x1 - 4, 1)), 0);
    // The light line under it has the same gap.
    EXPECT_EQ(p.image.pixelColor(p.x1 - 5, p.y + 1), light);
    EXPECT_EQ(CountColour(p.image, light, QRect(p.x1 + 2, p.y + 1, p.x2 - p.x1 - 4, 1)), 0);
    // Left and bottom dark lines.
    EXPECT_EQ(p.image.pixelColor(0, 50), dark);
    EXPECT_EQ(p.image.pixelColor(100, 99), dark);
    EXPECT_EQ(p.image.pixelColor(199, 50), dark);
    EXPECT_EQ(p.image.pixelColor(1, 50), light);
    // The caption is drawn in its colour inside the gap.
    EXPECT_GT(CountColour(p.image, QColor(0, 0, 200), QRect(p.x1, 0, p.x2 - p.x1, 20)), 5);
}

TEST(GroupBoxPaint, DisabledBoxKeepsItsFrameAndLosesItsCaption)
{
    const Painted p = PaintBox(false);
    const QColor dark(80, 80, 80);
    EXPECT_EQ(p.image.pixelColor(p.x1 - 5, p.y), dark);
    EXPECT_EQ(CountColour(p.image, dark, QRect(p.x1 + 2, p.y, p.x2 - p.x1 - 4, 1)), 0);
    // Once the box is disabled, no pixel anywhere in it has the caption colour.
    EXPECT_EQ(CountColour(p.image, QColor(0, 0, 200), QRect(0, 0, 200, 100)), 0);
}
