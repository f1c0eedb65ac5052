// Position/pixel maps and input rules of the bitmap slider, and wheel
// notches.
#include "controls/SliderGeometry.h"
#include "controls/WheelNotches.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace {

// A 200-pixel channel with a 20-pixel thumb, 0..600 (a level fader).
SliderTrack Fader(int thumb = 20)
{
    // Thumb centres run from 20 / 2 = 10 to 200 - 10 = 190, so 180 pixels of travel cover 600
    // positions.
    SliderTrack t;
    t.length = 200;
    t.thumbLength = thumb;
    t.min = 0;
    t.max = 600;
    return t;
}

TEST(SliderGeometry, PositionsAndPixels)
{
    const SliderTrack t = Fader();
    EXPECT_EQ(CentreFirst(t), 10);
    EXPECT_EQ(CentreLast(t), 190);
    // Pixels are the first centre plus 180 x pos / 600, truncated: 300 gives 10 + 90 = 100 and 4
    // gives 10 + 1 = 11; going back, pixel 11 gives 600 x 1 / 180 = 3.33, so 3.
    EXPECT_EQ(PosToPixel(t, 0), 10);
    EXPECT_EQ(PosToPixel(t, 300), 100);
    EXPECT_EQ(PosToPixel(t, 600), 190);
    EXPECT_EQ(PosToPixel(t, 1), 10); // 180 x 1 / 600 truncates
    EXPECT_EQ(PosToPixel(t, 4), 11);
    EXPECT_EQ(PixelToPos(t, 10), 0);
    EXPECT_EQ(PixelToPos(t, 11), 3);
    EXPECT_EQ(PixelToPos(t, 100), 300);
    EXPECT_EQ(PixelToPos(t, 190), 600);
    EXPECT_EQ(PixelToPos(t, 5), -16); // -16.7 truncated toward zero, not clamped

    // The margins move the first centre in by 4 (14) and the last by 6 (184), leaving 170 pixels
    // of travel.
    SliderTrack margins = t;
    margins.marginStart = 4;
    margins.marginEnd = 6;
    EXPECT_EQ(CentreFirst(margins), 14);
    EXPECT_EQ(CentreLast(margins), 184);
    EXPECT_EQ(PosToPixel(margins, 600), 184);
    EXPECT_EQ(PixelToPos(margins, 184), 600);
}

TEST(SliderGeometry, EmptyRangeOrTravelNeverDivides)
{
    // With min equal to max, positions stay on the first centre and any pixel gives 0 instead of
    // dividing by a zero range.
    SliderTrack zeroRange = Fader();
    zeroRange.max = 0;
    EXPECT_EQ(PosToPixel(zeroRange, 0), 10);
    EXPECT_EQ(PixelToPos(zeroRange, 150), 0);

    SliderTrack full = Fader();
    // A thumb as long as the channel puts both centres at 100 and leaves no travel, so pixels give
    // 0 and a click takes no step.
    full.thumbLength = 200; // thumb as tall as the channel
    EXPECT_EQ(TravelPixels(full), 0);
    EXPECT_EQ(PosToPixel(full, 300), 100);
    EXPECT_EQ(PixelToPos(full, 150), 0);
    EXPECT_EQ(ClickStep(full, 300, 10, 0), std::nullopt);

    SliderTrack bigger = Fader();
    bigger.thumbLength = 260; // thumb larger than the channel
    EXPECT_EQ(TravelPixels(bigger), 0);
    EXPECT_EQ(LimitToTravel(bigger, 0), CentreFirst(bigger));
    EXPECT_EQ(PixelToPos(bigger, 150), 0);
}

TEST(SliderGeometry, GrabOffsetWithinHalfAThumb)
{
    const SliderTrack t = Fader();
    // The offset is the mouse minus the thumb centre (100 at position 300) while the mouse is
    // within half a thumb, 10 pixels, of it: 105 gives 5, 90 gives -10 and 110 gives 10, but 111
    // and 20 are off the thumb and give 0.
    EXPECT_EQ(GrabOffset(t, 300, 105), 5);
    EXPECT_EQ(GrabOffset(t, 300, 90), -10);
    EXPECT_EQ(GrabOffset(t, 300, 110), 10);
    EXPECT_EQ(GrabOffset(t, 300, 111), 0);
    EXPECT_EQ(GrabOffset(t, 300, 20), 0);
}

TEST(SliderGeometry, ClickBesideTheThumbStepsOnce)
{
    const SliderTrack t = Fader();
    // A click off the thumb moves one position toward the click, up being the lower position; a
    // click on the thumb, or on a thumb grabbed off-centre, gives no step.
    EXPECT_EQ(ClickStep(t, 300, 50, 0), 299);  // above: position - 1 (the value rises)
    EXPECT_EQ(ClickStep(t, 300, 150, 0), 301); // below
    EXPECT_EQ(ClickStep(t, 300, 100, 0), std::nullopt); // on the thumb
    EXPECT_EQ(ClickStep(t, 300, 103, 3), std::nullopt); // grabbed off-centre
    EXPECT_EQ(ClickStep(t, 0, 0, 0), std::nullopt);     // above the top of the travel
    EXPECT_EQ(ClickStep(t, 600, 199, 0), std::nullopt);
    // An odd thumb cannot reach the last centre pixel: the step stays in range.
    const SliderTrack odd = Fader(21);
    // The thumb of 21 pixels leaves the click beyond the last reachable centre, and the step is
    // still 600.
    EXPECT_EQ(ClickStep(odd, 600, 199, 0), 600);
}

TEST(SliderGeometry, DragFollowsTheMouse)
{
    const SliderTrack t = Fader();
    // The position comes from the mouse minus the grab offset, so 105 - 5 = 100 gives 300; 1000
    // and -50 are held at 600 and 0, and a drag that leaves the position unchanged gives nullopt.
    EXPECT_EQ(DragPos(t, 0, 100, 0), 300);
    EXPECT_EQ(DragPos(t, 0, 105, 5), 300);
    EXPECT_EQ(DragPos(t, 0, 1000, 0), 600);
    EXPECT_EQ(DragPos(t, 300, -50, 0), 0);
    EXPECT_EQ(DragPos(t, 300, 100, 0), std::nullopt);
}

TEST(SliderGeometry, Keys)
{
    const SliderTrack t = Fader();
    // A page of 13 is added or taken and held to 0..600: 10 - 13 becomes 0, 20 - 13 = 7, 10 + 13 =
    // 23 and 595 + 13 becomes 600; Increase and Decrease move by 1 and are held to the same range.
    EXPECT_EQ(KeyPos(t, 10, SliderKey::PageUp, 13), 0);
    EXPECT_EQ(KeyPos(t, 20, SliderKey::PageUp, 13), 7);
    EXPECT_EQ(KeyPos(t, 10, SliderKey::PageDown, 13), 23);
    EXPECT_EQ(KeyPos(t, 595, SliderKey::PageDown, 13), 600);
    EXPECT_EQ(KeyPos(t, 10, SliderKey::End, 13), 600);
    EXPECT_EQ(KeyPos(t, 10, SliderKey::Home, 13), 0);
    EXPECT_EQ(KeyPos(t, 10, SliderKey::Increase, 13), 11);
    EXPECT_EQ(KeyPos(t, 10, SliderKey::Decrease, 13), 9);
    EXPECT_EQ(KeyPos(t, 0, SliderKey::Decrease, 13), 0);
    EXPECT_EQ(KeyPos(t, 600, SliderKey::Increase, 13), 600);
}

TEST(SliderGeometry, WheelMovesByWholeNotches)
{
    const SliderTrack t = Fader();
    // The notch count is taken from the position: -1 gives 10 + 1 = 11.
    EXPECT_EQ(WheelPos(t, 10, -1), 11); // toward the user: the value falls
    EXPECT_EQ(WheelPos(t, 10, 1), 9);
    EXPECT_EQ(WheelPos(t, 10, 0), 10);
    EXPECT_EQ(WheelPos(t, 10, -2), 12);
    EXPECT_EQ(WheelPos(t, 600, -1), 600);
    EXPECT_EQ(WheelPos(t, 0, 1), 0);
    // INT_MAX and INT_MIN notches are held to 0 and 600 instead of overflowing 5 - INT_MIN.
    EXPECT_EQ(WheelPos(t, 5, INT_MAX), 0);
    EXPECT_EQ(WheelPos(t, 5, INT_MIN), 600);
}

// Deltas add up to whole notches of 120; what is short of a notch waits.
TEST(WheelNotches, FractionsAddUpToWholeNotches)
{
    struct Case {
        const char* what;
        std::vector<int> deltas;
        std::vector<int> notches;
    };
    // With 90s the sums go 90, then 180 = 1 notch with 60 carried, 150 = 1 with 30, 120 = 1 with
    // 0; -60 and -70 make -130 = -1 with -10 carried. For the huge deltas INT_MAX gives 17895697
    // with 7 carried, then 7 + INT_MAX gives 17895697 with 14, then 14 + INT_MIN truncates to
    // -17895696, so the running sum must not be held in an int.
    const std::vector<Case> cases = {
        {"whole notches", {120, -120, 240}, {1, -1, 2}},
        {"four quarters", {30, 30, 30, 30}, {0, 0, 0, 1}},
        {"remainder carried", {90, 90, 90, 90}, {0, 1, 1, 1}},
        {"toward the user", {-60, -70, -110}, {0, -1, -1}},
        {"a turn back cancels", {100, -100, 30}, {0, 0, 0}},
        {"huge deltas do not overflow", {INT_MAX, INT_MAX, INT_MIN}, {17895697, 17895697, -17895696}},
    };
    for (const auto& c : cases) {
        // A fresh wheel for each case, so no remainder carries from one case into the next.
        WheelNotches wheel;
        for (std::size_t i = 0; i < c.deltas.size(); ++i)
            EXPECT_EQ(wheel.Add(c.deltas[i]), c.notches[i]) << c.what << " #" << i;
    }
}

} // namespace
