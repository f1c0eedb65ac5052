// Transparent label, text label and on/off label: layout flags, alignment,
// backgrounds and texts.
#include "controls/FontStatic.h"
#include "controls/MuteStatic.h"
#include "controls/TransparentStatic.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>

namespace {

// Leftmost and rightmost columns that hold a pixel darker than mid-grey.
std::pair<int, int> InkColumns(const QImage& image)
{
    // first starts at the width and last at -1, so a picture with no ink returns first greater
    // than last.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// A plain window that paints itself white and counts its paints over an area.
class Backdrop : public QWidget {
public:
    // The area whose paints are counted. A paint counts if its region touches this area at all.
    QRect watched;
    int paintsOverWatched = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The whole widget is filled white, whatever region was asked for.
        QPainter(this).fillRect(rect(), Qt::white);
        if (event->region().intersects(watched))
            ++paintsOverWatched;
    }
};

} // namespace

namespace {
struct FormatCase {
    unsigned style;
    unsigned format;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << std::hex << std::showbase << "Case: style " << c.style << " -> format " << c.format;
}
} // namespace

class StaticFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(StaticFormat, StyleGivesTheDrawingFlags)
{
    // StaticTextFormat maps the style bits of a static control to drawing flags.
    EXPECT_EQ(StaticTextFormat(GetParam().style), GetParam().format) << std::hex << GetParam().style;
}

// Traced from the table: plain left gives 0x10. The 0x0200 bit swaps that for 0x24. The 0x80 bit
// adds 0x800. 0x4000 gives 0x48000, 0x8000 gives 0x44000, and 0xC000 gives their union 0x4C000.
// 0x0282 combines right (0x02) with 0x24 and 0x800 to give 0x826.
INSTANTIATE_TEST_SUITE_P(Styles, StaticFormat,
                         testing::Values(FormatCase{0x0000, 0x00010},     // left: word wrap
                                         FormatCase{0x0001, 0x00011},     // centre
                                         FormatCase{0x0002, 0x00012},     // right
                                         FormatCase{0x0200, 0x00024},     // centred image: one line, v-centred
                                         FormatCase{0x0201, 0x00025},     // ... and centred
                                         FormatCase{0x0080, 0x00810},     // no prefix, wrapping
                                         FormatCase{0x4000, 0x48000},     // end ellipsis
                                         FormatCase{0x8000, 0x44000},     // path ellipsis
                                         FormatCase{0xC000, 0x4C000},     // word ellipsis: all three
                                         FormatCase{0x000C, 0x00000},     // left, no word wrap
                                         FormatCase{0x0282, 0x00826}));   // right, v-centred, no prefix

TEST(TransparentStatic, SameTextAsLastTimeDoesNothing)
{
    // SetText compares against the last text passed to SetText, not against the label's current
    // text.
    CTransparentStatic label;
    label.SetText(QStringLiteral("Version 1.0"));
    EXPECT_EQ(label.text(), QStringLiteral("Version 1.0"));
    label.setText(QStringLiteral("changed elsewhere"));
    // The text was changed through setText in between, yet this call is skipped because it repeats
    // the last text SetText was given.
    label.SetText(QStringLiteral("Version 1.0"));  // equal to the last text given here
    EXPECT_EQ(label.text(), QStringLiteral("changed elsewhere"));
    label.SetText(QStringLiteral("Version 2.0"));
    EXPECT_EQ(label.text(), QStringLiteral("Version 2.0"));
}

TEST(TransparentStatic, NewTextRepaintsTheParentUnderIt)
{
    Backdrop parent;
    parent.resize(200, 80);
    auto* label = new CTransparentStatic(&parent);
    label->setGeometry(20, 20, 150, 30);
    // The watched area is the label's rectangle in the parent's coordinates.
    parent.watched = label->geometry();
    // Ten wide W's come first, so the later dot covers far less than the old text did.
    label->SetText(QStringLiteral("WWWWWWWWWW"));
    parent.show();
    // Showing the parent and waiting for exposure lets real paint events arrive. processEvents
    // drains the paints from showing before the counter is reset.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QApplication::processEvents();

    parent.paintsOverWatched = 0;
    // The label has no background of its own, so a shorter text must make the parent repaint under
    // it. The 60-second limit is only an upper bound for the wait.
    label->SetText(QStringLiteral("."));
    QTRY_VERIFY_WITH_TIMEOUT(parent.paintsOverWatched > 0, 60000);

    // What the window shows: white background and only the dot's ink.
    const QImage image = parent.grab().toImage();
    // Only the label's part of the picture is scanned. The dot's ink spans at most 5 columns, so
    // any leftover W ink would make the span wider.
    const auto [first, last] = InkColumns(image.copy(label->geometry()));
    EXPECT_LE(last - first, 4);
}

TEST(TransparentStatic, PaintsNoBackgroundAndUsesItsColour)
{
    Backdrop parent;
    parent.resize(120, 40);
    auto* label = new CTransparentStatic(&parent);
    label->setGeometry(0, 0, 120, 40);
    QFont font = label->font();
    font.setPixelSize(24);
    font.setBold(true);
    label->setFont(font);
    label->SetTextColor(QColor(0, 0, 255));
    label->SetText(QStringLiteral("IIII"));
    const QImage image = parent.grab().toImage();
    // The far corner, clear of the text, shows the parent's white.
    EXPECT_EQ(image.pixelColor(119, 39), QColor(Qt::white));
    bool blue = false;
    // The search stops at the first exactly blue pixel in the left 60 columns.
    for (int x = 0; x < 60 && !blue; ++x)
        for (int y = 0; y < 40 && !blue; ++y)
            blue = image.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);
}

namespace {
struct AlignCase {
    unsigned style;
    int expectedSide;  // -1 left, 0 centre, 1 right
};

void PrintTo(const AlignCase& c, std::ostream* os)
{
    *os << std::hex << std::showbase << "Case: style " << c.style << " -> "
        << (c.expectedSide < 0 ? "left" : c.expectedSide > 0 ? "right" : "centre");
}
} // namespace

class TransparentStaticAlign : public testing::TestWithParam<AlignCase> {};

TEST_P(TransparentStaticAlign, TextSitsWhereTheStyleSays)
{
    Backdrop parent;
    parent.resize(300, 30);
    auto* label = new CTransparentStatic(&parent, GetParam().style);
    label->setGeometry(0, 0, 300, 30);
    label->SetText(QStringLiteral("MMM"));
    const auto [first, last] = InkColumns(parent.grab().toImage());
    ASSERT_LT(first, last);
    // The checks per side: left means ink starts within the first 5 columns; centre means the
    // middle of the ink is within 4 of column 150, half of 300; right means ink reaches past
    // column 294.
    const int middle = (first + last) / 2;
    switch (GetParam().expectedSide) {
    case -1: EXPECT_LT(first, 5); break;
    case 0: EXPECT_NEAR(middle, 150, 4); break;
    default: EXPECT_GT(last, 294); break;
    }
}

// Adding CenterImage or NoPrefix does not move the text sideways.
INSTANTIATE_TEST_SUITE_P(Styles, TransparentStaticAlign,
                         testing::Values(AlignCase{ss::Left, -1}, AlignCase{ss::Center, 0},
                                         AlignCase{ss::Right, 1}, AlignCase{ss::Center | ss::CenterImage, 0},
                                         AlignCase{ss::Right | ss::NoPrefix, 1}));

TEST(TransparentStatic, EllipsisShortensALongLine)
{
    // The text is drawn straight into an 80 by 20 white image, with no widget involved.
    QImage image(80, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    const QString text = QStringLiteral("A very long line that cannot fit");
    DrawFormattedText(painter, image.rect(), text, StaticTextFormat(ss::EndEllipsis));
    painter.end();
    // The text stopped with an ellipsis inside the rectangle instead of being cut.
    const auto [first, last] = InkColumns(image);
    EXPECT_LT(last, 80);
    // The last ink falls between column 51 and the image's right edge, so the shortened line still
    // fills most of the width.
    EXPECT_GT(last, 50);
}

TEST(FontStatic, SameColourLeavesTheStyleAlone)
{
    CFontStatic label;
    // The colour passed here is black, and the label keeps its bold, centred state, so IsLeft is
    // false despite kStyleLeft. The text and height are still stored.
    label.SetTextStyle(QStringLiteral("Gain"), 18, QColor(0, 0, 0), CFontStatic::kStyleLeft | 0x01);
    EXPECT_EQ(label.StoredText(), QStringLiteral("Gain"));
    EXPECT_EQ(label.FontHeight(), 18);
    EXPECT_TRUE(label.IsBold());
    EXPECT_TRUE(label.IsCenter());
    EXPECT_FALSE(label.IsLeft());
    EXPECT_EQ(label.DrawAlignment(), Qt::AlignHCenter);
}

namespace {
struct StyleCase {
    unsigned style;
    bool bold;
    Qt::Alignment alignment;
};

void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << std::hex << std::showbase << "Case: style " << c.style << " -> " << (c.bold ? "bold" : "regular")
        << ", alignment " << c.alignment.toInt();
}
} // namespace

class FontStaticStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(FontStaticStyle, NewColourAppliesTheStyleBits)
{
    CFontStatic label;
    // White is passed as the colour so that the style bits are applied.
    label.SetTextStyle(QStringLiteral("x"), 14, QColor(255, 255, 255), GetParam().style);
    EXPECT_EQ(label.IsBold(), GetParam().bold);
    EXPECT_EQ(label.DrawAlignment(), GetParam().alignment);
}

// Only 0x21 sets bit 0x01 here, and only it comes out regular. 0x40 alone gives left; adding 0x80
// gives right; adding 0x20 gives centre. With none of those three bits set (0x00, 0x1E) the text
// is centred.
INSTANTIATE_TEST_SUITE_P(Styles, FontStaticStyle,
                         testing::Values(StyleCase{0x21, false, Qt::AlignHCenter},
                                         StyleCase{0xC0, true, Qt::AlignRight},   // right wins over left
                                         StyleCase{0x40, true, Qt::AlignLeft},
                                         StyleCase{0xE0, true, Qt::AlignHCenter}, // centre wins over both
                                         StyleCase{0x00, true, Qt::AlignHCenter}, // none set: centred
                                         StyleCase{0x1E, true, Qt::AlignHCenter}));

TEST(FontStatic, AlignmentSettersOnlySetTheFlag)
{
    CFontStatic label;
    // Whichever setter is called last decides the alignment: right, then left, draws left.
    label.SetAlignRight(true);
    EXPECT_EQ(label.DrawAlignment(), Qt::AlignRight);
    label.SetAlignLeft(true);
    EXPECT_EQ(label.DrawAlignment(), Qt::AlignLeft);
}

TEST(FontStatic, SolidBackgroundCoversTheWholeLabel)
{
    QWidget parent;
    parent.resize(100, 40);
    parent.setAutoFillBackground(true);
    QPalette green = parent.palette();
    green.setColor(QPalette::Window, QColor(0, 200, 0));
    parent.setPalette(green);

    // The label without a background colour lets the parent's green show at its corners. The other
    // label's own colour reaches both of its corners.
    auto* clear = new CFontStatic(&parent);
    clear->setGeometry(0, 0, 100, 20);
    clear->SetText(QStringLiteral("A"));
    auto* solid = new CFontStatic(&parent);
    solid->setGeometry(0, 20, 100, 20);
    solid->SetText(QStringLiteral("A"));
    solid->SetBkColor(QColor(10, 20, 30));
    EXPECT_TRUE(solid->HasBkColor());

    const QImage image = parent.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 200, 0));      // the parent shows through
    EXPECT_EQ(image.pixelColor(98, 18), QColor(0, 200, 0));
    EXPECT_EQ(image.pixelColor(1, 21), QColor(10, 20, 30));    // solid, corner to corner
    EXPECT_EQ(image.pixelColor(98, 38), QColor(10, 20, 30));
}

TEST(FontStatic, ValueTextSubtractsTheOffsetAndAddsTheSuffix)
{
    CFontStatic label;
    label.SetValueFormat(10, QStringLiteral(" dB"));
    // 3 - 10 = -7, then " dB" is appended.
    label.SetValue(3);
    EXPECT_EQ(label.text(), QStringLiteral("-7 dB"));
    // INT_MIN - 10 = -2147483658 lies below the int range, so the expected text requires the
    // subtraction to be done in a wider type.
    label.SetValue(INT_MIN);  // no overflow on the way
    EXPECT_EQ(label.text(), QStringLiteral("-2147483658 dB"));
}

TEST(MuteStatic, ShowsTheStateWithItsColours)
{
    CMuteStatic label;
    label.resize(60, 24);
    EXPECT_TRUE(label.GetState());
    EXPECT_EQ(label.CurrentText(), QStringLiteral("On"));
    EXPECT_EQ(label.CurrentTextColor(), QColor(255, 255, 255));
    // Each state has its own background: 100, 105, 109 when on and 200, 201, 205 when off. The
    // font is 16 high with weight 900.
    EXPECT_EQ(label.grab().toImage().pixelColor(0, 0), QColor(100, 105, 109));
    EXPECT_EQ(label.FontHeight(), 16);
    EXPECT_EQ(label.FontWeight(), 900);
    EXPECT_TRUE(label.HasHandCursor());

    label.SetState(false);
    EXPECT_EQ(label.CurrentText(), QStringLiteral("OFF"));
    EXPECT_EQ(label.CurrentTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(label.grab().toImage().pixelColor(59, 23), QColor(200, 201, 205));
}

TEST(MuteStatic, ResetBringsBackTheStandardTexts)
{
    CMuteStatic label;
    // The first text is for the on state and the second for off, as the off state showing "Live"
    // proves.
    label.SetTexts(QStringLiteral("Mute"), QStringLiteral("Live"));
    label.SetState(false);
    EXPECT_EQ(label.CurrentText(), QStringLiteral("Live"));
    // Flag is false while custom texts are set. ResetTexts sets it back to true and restores "On"
    // and "OFF".
    EXPECT_FALSE(label.Flag());
    label.ResetTexts();
    EXPECT_TRUE(label.Flag());
    EXPECT_EQ(label.CurrentText(), QStringLiteral("OFF"));
    label.SetState(true);
    EXPECT_EQ(label.CurrentText(), QStringLiteral("On"));
}
