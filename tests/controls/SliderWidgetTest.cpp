// The bitmap slider and the slider panel as widgets: clicks, drags with
// their 50 ms notices, keys, wheel, focus, hover and the disabled fader.
#include "NumMessageLog.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/SliderDlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <gtest/gtest.h>

namespace {

// Control id given to the slider; every changed notice carries it as wParam.
constexpr int kSliderId = 2610;

// An EQ gain bar: vertical, 25 x 130 without a channel picture (the slider
// then uses its own size), the gain thumb, 0..240, kind 10.
class SliderWidget : public testing::Test {
protected:
    void SetUp() override
    {
        slider = new CBitmapSlider(&page);
        SetCtrlId(slider, kSliderId);
        slider->setGeometry(20, 20, 25, 130);
        // Both thumb pictures must load, since the expected pixels below are derived from picture
        // 611's height.
        ASSERT_TRUE(slider->SetThumbBitmaps(611, 613, true));
        ASSERT_TRUE(slider->SetDisabledThumbBitmap(612));
        slider->SetRange(0, 240);
        // The 1-pixel margins at the two ends of the travel leave 130 − 1 − 1 − thumb height
        // pixels of travel, the figure the drag test uses.
        slider->SetMargins(4, 1, 1, 1);
        // Kind 10 maps value to position as 320 − value, so positions 0..240 run from value 320
        // down to value 80.
        slider->SetKind(10);
    }

    // Posted notices reach the log only when Pump runs, so each test pumps before reading these.
    std::vector<LoggedMessage> Changed() const { return page.Of(WM_SLIDER_CHANGED); }
    std::vector<LoggedMessage> Changing() const { return page.Of(WM_SLIDER_CHANGING); }

    MessageLog page;
    CBitmapSlider* slider = nullptr;
};

TEST_F(SliderWidget, TakesTheChannelSize)
{
    // At position 0 the thumb's centre sits one margin pixel plus half the thumb below the top.
    EXPECT_EQ(slider->ThumbPixel(), 1 + art::Size(611).height() / 2);
    // With a channel picture the slider resizes to that picture, dropping the 25 x 130 from SetUp.
    ASSERT_TRUE(slider->SetChannelBitmaps(610));
    EXPECT_EQ(slider->size(), art::Size(610));
    // A failed load returns false and keeps the size taken from picture 610.
    EXPECT_FALSE(slider->SetChannelBitmaps(999999)); // a picture that does not exist
    EXPECT_EQ(slider->size(), art::Size(610));
    EXPECT_TRUE(slider->SetChannelBitmaps(0));
}

TEST_F(SliderWidget, GainValueCountsFrom80)
{
    // 320 − 320 = 0; value 80 gives 240, value 200 gives 120, and GetValue reverses the map.
    slider->SetValue(320);
    EXPECT_EQ(slider->GetPos(), 0);
    slider->SetValue(80);
    EXPECT_EQ(slider->GetPos(), 240);
    EXPECT_EQ(slider->GetValue(), 80);
    slider->SetValue(200);
    EXPECT_EQ(slider->GetPos(), 120);
    EXPECT_EQ(slider->GetValue(), 200);
}

TEST_F(SliderWidget, SetValueAndRangeStayInTheTravel)
{
    // Value 1000 maps to −680 and is clamped to 0; value 0 maps to 320 and is clamped to 240.
    slider->SetValue(1000);
    EXPECT_EQ(slider->GetPos(), 0);
    slider->SetValue(0);
    EXPECT_EQ(slider->GetPos(), 240);
    slider->SetInvertedPos(-50);
    EXPECT_EQ(slider->GetPos(), 240);
    // A minimum of 10 reads back as 0: only the maximum is taken, and a later position of 500
    // clamps to 100.
    slider->SetRange(10, 100);
    EXPECT_EQ(slider->GetRangeMin(), 0);
    EXPECT_EQ(slider->GetRangeMax(), 100);
    slider->SetPos(500);
    EXPECT_EQ(slider->GetPos(), 100);
}

TEST_F(SliderWidget, ClickAboveTheThumbRaisesByOneStep)
{
    slider->SetValue(200);
    // Value 200 puts the thumb at position 120, so y 20 lies above it and the press steps instead
    // of grabbing.
    Mouse(slider, QEvent::MouseButtonPress, {12, 20});
    EXPECT_FALSE(slider->IsDragging()); // the press beside the thumb ended the drag
    Mouse(slider, QEvent::MouseMove, {12, 100}); // no drag follows
    Mouse(slider, QEvent::MouseButtonRelease, {12, 100});
    Pump();
    // One step up: position 120 → 119, value 201; the notice carries the control id and the new
    // position.
    ASSERT_EQ(Changed().size(), 1u);
    EXPECT_EQ(Changed()[0].wParam, static_cast<WPARAM>(kSliderId));
    EXPECT_EQ(Changed()[0].lParam, 119);
    EXPECT_EQ(slider->GetValue(), 201);
}

TEST_F(SliderWidget, DragPostsAtMostOneChangingPerTickAndChangedOnRelease)
{
    slider->SetPos(0);
    // Grabbing off-centre keeps that 2-pixel offset, so a move to grab + d puts the thumb centre d
    // pixels down.
    const int grab = slider->ThumbPixel() + 2; // 2 px below the centre
    Mouse(slider, QEvent::MouseButtonPress, {12, grab});
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_TRUE(slider->IsDragTimerRunning());
    EXPECT_EQ(slider->GetPos(), 0);
    // A second of dragging: 20 ticks, the thumb moved before each.
    for (int i = 1; i <= 20; ++i) {
        // Each move is followed by a tick, and a tick posts one changing notice only if the
        // position moved since the previous tick.
        Mouse(slider, QEvent::MouseMove, {12, grab + i * 5});
        slider->OnDragTimer();
    }
    slider->OnDragTimer(); // no move since the last tick: nothing
    // Release ends the drag, posts the single changed notice and stops the timer.
    Mouse(slider, QEvent::MouseButtonRelease, {12, grab + 100});
    Pump();
    EXPECT_EQ(Changing().size(), 20u);
    ASSERT_EQ(Changed().size(), 1u);
    // The last target is 100 pixels below the first centre pixel; the
    // travel is the height less the margins and the thumb (with the 10-pixel
    // thumb: 100 / 118 x 240 = 203.4).
    const int travel = 130 - 1 - 1 - art::Size(611).height();
    // The cast truncates, so 203.4 becomes 203.
    const int expected = static_cast<int>(100.0 / travel * 240.0);
    EXPECT_EQ(slider->GetPos(), expected);
    EXPECT_EQ(Changed()[0].lParam, expected);
    EXPECT_FALSE(slider->IsDragTimerRunning());
}

TEST_F(SliderWidget, Keys)
{
    // On this vertical slider Up and Left lower the position by one, Down and Right raise it by
    // one.
    slider->SetPos(100);
    Key(slider, Qt::Key_Up);
    EXPECT_EQ(slider->GetPos(), 99);
    Key(slider, Qt::Key_Down);
    Key(slider, Qt::Key_Right);
    EXPECT_EQ(slider->GetPos(), 101);
    Key(slider, Qt::Key_Left);
    // Page keys step by 13: 100 → 113, then 113 → 100 → 87.
    Key(slider, Qt::Key_PageDown);
    EXPECT_EQ(slider->GetPos(), 113);
    Key(slider, Qt::Key_PageUp);
    Key(slider, Qt::Key_PageUp);
    EXPECT_EQ(slider->GetPos(), 87);
    Key(slider, Qt::Key_End);
    EXPECT_EQ(slider->GetPos(), 240);
    Key(slider, Qt::Key_Home);
    EXPECT_EQ(slider->GetPos(), 0);
    Key(slider, Qt::Key_A); // not a slider key
    Pump();
    // Each of the nine slider keys above posts one notice; Key_A posts none.
    EXPECT_EQ(Changed().size(), 9u);
    EXPECT_EQ(Changed().back().lParam, 0);
    // SetPageSize returns the page size it replaces.
    EXPECT_EQ(slider->SetPageSize(20), 13);
}

TEST_F(SliderWidget, WheelNotches)
{
    slider->SetPos(100);
    // −120 is one notch: position 100 → 101, so the value 320 − position falls from 220 to 219.
    Wheel(slider, -120); // toward the user: the value falls
    EXPECT_EQ(slider->GetPos(), 101);
    Wheel(slider, 120);
    Wheel(slider, 120);
    EXPECT_EQ(slider->GetPos(), 99);
    Pump();
    EXPECT_EQ(Changed().size(), 3u);

    // A touchpad's fine steps add up to one notch: one step, one notice.
    page.Clear();
    // Four deltas of 30 sum to 120, one notch: position 99 → 98 with one notice, not four.
    for (int i = 0; i < 4; ++i)
        Wheel(slider, 30);
    EXPECT_EQ(slider->GetPos(), 98);
    Pump();
    ASSERT_EQ(Changed().size(), 1u);
    EXPECT_EQ(Changed().back().lParam, 98);

    // At the end of the travel a notch moves nothing and tells nothing.
    page.Clear();
    // At position 0 the upward notch has nowhere to go.
    slider->SetPos(0);
    Wheel(slider, 120);
    EXPECT_EQ(slider->GetPos(), 0);
    Pump();
    EXPECT_TRUE(Changed().empty());
}

TEST_F(SliderWidget, DisabledFaderIgnoresClicksKeysAndTheWheel)
{
    slider->SetPos(100);
    slider->Enable(false);
    EXPECT_FALSE(slider->IsSliderEnabled());
    // Each input below would move an enabled slider; disabled, none moves it and the page logs no
    // message of any kind.
    Mouse(slider, QEvent::MouseButtonPress, {12, 20});
    Mouse(slider, QEvent::MouseButtonRelease, {12, 20});
    Key(slider, Qt::Key_Up);
    Wheel(slider, -120);
    Wheel(slider, 120);
    EXPECT_EQ(slider->GetPos(), 100);
    Pump();
    EXPECT_TRUE(page.log.empty());
    // Once enabled again a notch works: 100 → 101.
    slider->Enable(true);
    Wheel(slider, -120);
    EXPECT_EQ(slider->GetPos(), 101);
    Pump();
    EXPECT_EQ(Changed().size(), 1u);
}

TEST_F(SliderWidget, DisablingDuringADragEndsIt)
{
    slider->SetPos(0);
    // Pressing on the thumb centre at position 0 starts a drag.
    Mouse(slider, QEvent::MouseButtonPress, {12, slider->ThumbPixel()});
    ASSERT_TRUE(slider->IsDragging());
    // Disabling mid-drag stops both the drag and its timer, so no further notices can follow.
    slider->Enable(false);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_FALSE(slider->IsDragTimerRunning());
}

TEST_F(SliderWidget, FocusLightsTheBuddyAndIsReported)
{
    CNumEdit edit(&page);
    slider->SetBuddyEdit(&edit);
    // The page is shown and active so that setFocus takes effect.
    page.ShowActive();
    slider->setFocus();
    ASSERT_TRUE(slider->hasFocus());
    EXPECT_TRUE(slider->HasFocusLook());
    // Gaining focus lights the buddy edit and is reported as one changing notice.
    EXPECT_TRUE(edit.IsHighlight());
    Pump();
    EXPECT_EQ(Changing().size(), 1u);
    // Focus moving to the buddy clears the slider's focus look.
    edit.setFocus();
    EXPECT_FALSE(slider->HasFocusLook());
}

TEST_F(SliderWidget, TakeFocusMessage)
{
    page.ShowActive();
    // The take-focus message alone gives the slider both the focus and the focus look.
    SendMessage(slider, WM_SLIDER_TAKE_FOCUS);
    EXPECT_TRUE(slider->hasFocus());
    EXPECT_TRUE(slider->HasFocusLook());
}

TEST_F(SliderWidget, HoverAsksTheParentForTheFocus)
{
    slider->EnableHoverFocus(true);
    // Hover notices go out only for a new point: the repeat of (5,5) adds none, so three moves
    // give two.
    Mouse(slider, QEvent::MouseMove, {5, 5}, Qt::NoButton);
    Mouse(slider, QEvent::MouseMove, {5, 5}, Qt::NoButton); // the same point again
    Mouse(slider, QEvent::MouseMove, {6, 5}, Qt::NoButton);
    const auto hover = page.Of(WM_HOVER_FOCUS);
    ASSERT_EQ(hover.size(), 2u);
    // The notice carries the control id as lParam.
    EXPECT_EQ(hover[0].lParam, kSliderId);
}

TEST_F(SliderWidget, FrequencyKinds)
{
    slider->SetRange(0, 240);
    // Here position = maximum less the frequency's index in the kind: 1000 Hz at index 136 gives
    // 240 − 136 = 104.
    slider->SetKind(1);
    slider->SetFrequency(1000.0);
    EXPECT_EQ(slider->GetPos(), 240 - 136);
    EXPECT_DOUBLE_EQ(slider->GetFrequency(), 1000.0);
    slider->SetRange(0, 48);
    slider->SetKind(2);
    // The kind's first frequency lands on the maximum, 48, and 20000 Hz on 0.
    slider->SetFrequency(5000.0); // index 192, the first of kind 2
    EXPECT_EQ(slider->GetPos(), 48);
    EXPECT_DOUBLE_EQ(slider->GetFrequency(), 5000.0);
    slider->SetFrequency(20000.0);
    EXPECT_EQ(slider->GetPos(), 0);
    EXPECT_DOUBLE_EQ(slider->GetFrequency(), 20000.0);
}

// The panel, on channel 3, reports each step as WM_SLIDERDLG_CHANGED with the channel as wParam
// and the position as lParam.
class SliderPanel : public testing::Test {
protected:
    void SetUp() override
    {
        panel = new CSliderDlg(&page);
        panel->SetChannel(3);
    }

    std::vector<LoggedMessage> Changed() const { return page.Of(WM_SLIDERDLG_CHANGED); }

    MessageLog page;
    CSliderDlg* panel = nullptr;
};

TEST_F(SliderPanel, ButtonsStepAndReportEvenAtTheEnds)
{
    // From position 0 down cannot move, but a notice with 0 is still posted.
    panel->DownButton()->click();
    Pump();
    ASSERT_EQ(Changed().size(), 1u);
    EXPECT_EQ(Changed()[0].wParam, 3u);
    EXPECT_EQ(Changed()[0].lParam, 0);
    panel->UpButton()->click();
    Pump();
    EXPECT_EQ(Changed().back().lParam, 1);
    // 259 is the panel's maximum: up stays there yet is still reported, three notices in all.
    panel->SetPos(259);
    panel->UpButton()->click();
    Pump();
    EXPECT_EQ(Changed().back().lParam, 259);
    EXPECT_EQ(panel->GetPos(), 259);
    EXPECT_EQ(Changed().size(), 3u);
}

TEST_F(SliderPanel, PositionFromOutsideTheRangeIsHeld)
{
    // Out-of-range positions are clamped on the way in, and the buttons step from the clamped
    // value.
    panel->SetPos(300);
    EXPECT_EQ(panel->GetPos(), 259);
    panel->DownButton()->click(); // one step down from what the fader shows
    Pump();
    EXPECT_EQ(panel->GetPos(), 258);
    EXPECT_EQ(Changed().back().lParam, 258);
    panel->SetPos(-5);
    EXPECT_EQ(panel->GetPos(), 0);
    panel->UpButton()->click();
    Pump();
    EXPECT_EQ(Changed().back().lParam, 1);
}

TEST_F(SliderPanel, FaderChangesReachTheOwner)
{
    // The panel's fader is horizontal, 0..259, under the id kFaderId.
    CBitmapSlider* fader = panel->Fader();
    EXPECT_FALSE(fader->IsVertical());
    EXPECT_EQ(fader->GetRangeMax(), 259);
    EXPECT_EQ(GetCtrlId(fader), CSliderDlg::kFaderId);
    const int y = fader->height() / 2;
    // Press on the thumb, move 40 pixels right and tick once: one changing notice, which the panel
    // passes on as a changed notice.
    Mouse(fader, QEvent::MouseButtonPress, {fader->ThumbPixel(), y});
    Mouse(fader, QEvent::MouseMove, {fader->ThumbPixel() + 40, y});
    fader->OnDragTimer();
    Mouse(fader, QEvent::MouseButtonRelease, {fader->ThumbPixel(), y});
    // A second Pump delivers what was posted while the first delivered the fader's notices.
    Pump();
    Pump();
    const auto changed = Changed();
    ASSERT_EQ(changed.size(), 2u); // one per changing notice, one on release
    EXPECT_EQ(changed[0].wParam, 3u);
    EXPECT_GT(changed[0].lParam, 0);
    // The release notice carries the fader's final position, which the panel then holds.
    EXPECT_EQ(changed[1].lParam, fader->GetPos());
    EXPECT_EQ(panel->GetPos(), fader->GetPos());
}

TEST_F(SliderPanel, MessagesFromOtherControlsAreIgnored)
{
    // A changed notice from id 1234, not the fader's, is answered with 1 and passed on nowhere.
    EXPECT_EQ(SendMessage(panel, WM_SLIDER_CHANGED, 1234, 7), 1);
    Pump();
    EXPECT_TRUE(Changed().empty());
}

} // namespace
