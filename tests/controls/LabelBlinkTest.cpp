// Blinking status label and flashing text label: timers, phases, colours.
#include "controls/FontStatic.h"
#include "controls/Show_Link.h"

#include <QImage>
#include <QMetaObject>
#include <gtest/gtest.h>

namespace {

// Near-white is the status label's steady text colour and one flash phase. Red is the other phase
// of both the blink and the flash.
const QColor kNearWhite(250, 250, 250);
const QColor kRed(255, 0, 0);

// Fires the timer through its own signal, as the event loop would.
void Fire(const QTimer& timer)
{
    // The accessors return const timers, but invokeMethod needs a non-const object. A failed
    // invoke records a failure and returns only from Fire, not from the calling test.
    ASSERT_TRUE(QMetaObject::invokeMethod(const_cast<QTimer*>(&timer), "timeout"));
}

// Returns at the first pixel of the exact colour. Both edges of the area are inclusive.
bool ImageHasColour(const QImage& image, const QColor& colour, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A status label with a bold text big enough to have solid text pixels.
struct StatusLabel {
    CShow_Link label;
    StatusLabel()
    {
        label.resize(160, 30);
        QFont font = label.font();
        // A bold 20-pixel font with the vertical strokes of "I" gives glyph pixels in the exact
        // text colour, not only blended edges.
        font.setPixelSize(20);
        font.setBold(true);
        label.SetFont(font);
        label.SetText(QStringLiteral("IIIIII"));
    }
};

} // namespace

TEST(ShowLink, SteadyLabelAlwaysShowsTheTextColour)
{
    StatusLabel s;
    EXPECT_FALSE(s.label.IsBlinking());
    EXPECT_EQ(s.label.CurrentTextColor(), kNearWhite);
    // Without StartBlink, ticks carrying the blink id are ignored.
    s.label.OnTimer(CShow_Link::kBlinkTimerId);  // a stray tick does not start a blink look
    s.label.OnTimer(CShow_Link::kBlinkTimerId);
    s.label.OnTimer(CShow_Link::kBlinkTimerId);
    EXPECT_EQ(s.label.CurrentTextColor(), kNearWhite);
}

TEST(ShowLink, BlinkAlternatesEveryTickBetweenNearWhiteAndRed)
{
    StatusLabel s;
    s.label.StartBlink();
    EXPECT_TRUE(s.label.BlinkTimer().isActive());
    // The blink timer runs every 1001 ms, one more than the flash timer's 1000. It starts in phase
    // false with near-white text.
    EXPECT_EQ(s.label.BlinkTimer().interval(), 1001);
    EXPECT_FALSE(s.label.BlinkPhase());
    EXPECT_EQ(s.label.CurrentTextColor(), kNearWhite);

    // Each firing flips the phase: false shows near-white, true shows red.
    Fire(s.label.BlinkTimer());
    EXPECT_TRUE(s.label.BlinkPhase());
    EXPECT_EQ(s.label.CurrentTextColor(), kRed);
    // The rendered picture, not only the reported colour, contains red.
    const QImage red = s.label.grab().toImage();
    EXPECT_TRUE(ImageHasColour(red, kRed, red.rect()));

    Fire(s.label.BlinkTimer());
    EXPECT_EQ(s.label.CurrentTextColor(), kNearWhite);

    // A tick with any other id leaves the phase unchanged.
    s.label.OnTimer(999);  // not ours
    EXPECT_EQ(s.label.CurrentTextColor(), kNearWhite);
}

TEST(ShowLink, StopBlinkInTheRedPhaseDrawsTheTextColourAtOnce)
{
    StatusLabel s;
    s.label.StartBlink();
    Fire(s.label.BlinkTimer());
    ASSERT_EQ(s.label.CurrentTextColor(), kRed);

    // Stopping during the red phase resets both the phase and the colour, and the next picture has
    // no red left in it.
    s.label.StopBlink();
    EXPECT_FALSE(s.label.BlinkTimer().isActive());
    EXPECT_FALSE(s.label.BlinkPhase());
    EXPECT_EQ(s.label.CurrentTextColor(), kNearWhite);
    const QImage image = s.label.grab().toImage();
    EXPECT_FALSE(ImageHasColour(image, kRed, image.rect()));
    EXPECT_TRUE(ImageHasColour(image, kNearWhite, image.rect()));

    // Starting again begins in phase 0.
    s.label.StartBlink();
    // A restart after a stop shows near-white again, the same as the first start.
    EXPECT_EQ(s.label.CurrentTextColor(), kNearWhite);
}

TEST(ShowLink, FillsTheBarAndKeepsTextOutOfTheRightBand)
{
    StatusLabel s;
    const QImage image = s.label.grab().toImage();
    const QColor background(0x49, 0x48, 0x48);
    // The bar colour fills the label from corner to corner.
    EXPECT_EQ(image.pixelColor(0, 0), background);
    EXPECT_EQ(image.pixelColor(159, 29), background);
    // The rightmost kRightBand columns of the 160-wide label must hold only background, while
    // near-white text still appears elsewhere.
    const QRect band(160 - CShow_Link::kRightBand, 0, CShow_Link::kRightBand, 30);
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
    EXPECT_TRUE(ImageHasColour(image, kNearWhite, image.rect()));
}

TEST(ShowLink, CheckBoxTemplateKeepsTheStandardLook)
{
    CShow_Link label;
    // The button style picks the draw mode: an auto check box gives CheckBox and makes the label
    // checkable, an auto radio button gives Radio, and a push button gives Owner.
    label.PreSubclassWindow(button_style::kAutoCheckBox);
    EXPECT_EQ(label.GetDrawMode(), DrawMode::CheckBox);
    EXPECT_TRUE(label.isCheckable());
    label.PreSubclassWindow(button_style::kAutoRadioButton);
    EXPECT_EQ(label.GetDrawMode(), DrawMode::Radio);
    label.PreSubclassWindow(button_style::kPushButton);
    EXPECT_EQ(label.GetDrawMode(), DrawMode::Owner);
}

TEST(FontStaticFlash, FlashAlternatesRedAndNearWhiteEverySecond)
{
    CFontStatic label;
    label.SetTextColor(QColor(0, 128, 0));
    EXPECT_EQ(label.CurrentTextColor(), QColor(0, 128, 0));

    label.StartFlash();
    EXPECT_TRUE(label.FlashTimer().isActive());
    EXPECT_EQ(label.FlashTimer().interval(), 1000);
    // The flash starts on red, while the blink starts on near-white.
    EXPECT_EQ(label.CurrentTextColor(), kRed);  // phase 0
    Fire(label.FlashTimer());
    EXPECT_EQ(label.CurrentTextColor(), kNearWhite);
    Fire(label.FlashTimer());
    EXPECT_EQ(label.CurrentTextColor(), kRed);
    // Here 1000 is a timer id, not the interval, and the tick is ignored.
    label.OnTimer(1000);  // not ours
    EXPECT_EQ(label.CurrentTextColor(), kRed);

    // One more firing moves to near-white. StopFlash from that phase still restores the green set
    // before flashing, not the last flash colour.
    Fire(label.FlashTimer());
    label.StopFlash();
    EXPECT_FALSE(label.FlashTimer().isActive());
    EXPECT_FALSE(label.IsFlashing());
    EXPECT_EQ(label.CurrentTextColor(), QColor(0, 128, 0));
}
