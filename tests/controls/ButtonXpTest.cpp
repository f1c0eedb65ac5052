// The XP-style button: two picture sets, active and disabled looks, hover
// focus once per entry, auto-repeat ticks, hover sound.
#include "ButtonTestSupport.h"

#include "controls/XPButton.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Tests the XP-style button, which holds two sets of three picture ids chosen by SetBitmapSet,
// plus separate active and disabled pictures. The fixture gives one button id 5320 and position
// (30, 40) under a message-recording parent. Tests drive it with synthetic moves, presses and
// leaves, then read CurrentBitmapId, the messages the parent received, or the count of hover
// sounds played. TestXp exposes the repeat slot so that ticks happen on demand rather than from a
// timer.
class TestXp : public CXPButton {
public:
    using CXPButton::CXPButton;
    void Tick() { OnRepeatTick(); }
};

class XpButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        art::ClearUnknownRequests();
        button = new TestXp(&parent);
        SetCtrlId(button, 5320);
        // The button is moved before SetBitmaps, and the setter test checks that the position
        // survives.
        button->move(30, 40);
        // An EQ band's bypass button: set 1 bypassed, set 2 active.
        button->SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
    }
    void TearDown() override { EXPECT_TRUE(art::UnknownRequests().empty()); }

    MessageSink parent;
    TestXp* button = nullptr;
};

TEST_F(XpButtonTest, PictureBySetHoverAndPress)
{
    struct Case {
        int set;
        bool hover, pressed;
        unsigned expected;
    };
    // In each set, the hover id shows while the button is pressed with the pointer over it.
    // Pressed after the pointer has left, it shows the normal id again.
    const Case cases[] = {
        {1, false, false, 8832}, {1, true, false, 8833}, {1, true, true, 8833}, {1, false, true, 8832},
        {0, false, false, 8830}, {0, true, false, 8831}, {0, true, true, 8831}, {0, false, true, 8830},
    };
    for (const Case& c : cases) {
        button->SetBitmapSet(c.set);
        // Leave comes first so the hover of the previous case does not carry over.
        Leave(button);
        if (c.hover)
            Move(button, {2, 2});
        if (c.pressed)
            Press(button, {2, 2});
        // The pointer leaves while the button is held.
        if (c.pressed && !c.hover)
            Leave(button);
        EXPECT_EQ(button->CurrentBitmapId(), c.expected) << c.set << c.hover << c.pressed;
        if (c.pressed)
            Release(button, {2, 2});
    }
    // The last cases use set 0, and the set stays where the last SetBitmapSet put it.
    EXPECT_EQ(button->GetBitmapSet(), 0);
}

TEST_F(XpButtonTest, SettersTakeThePictureSizeAtOnce)
{
    // The button was never shown, yet its size already equals picture 8832.
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->size(), art::Size(8832));
    EXPECT_EQ(button->pos(), QPoint(30, 40));
}

TEST_F(XpButtonTest, SecondSetOfZerosDrawsNothing)
{
    TestXp connect(&parent);
    connect.SetBitmaps(8741, 8750, 8750, 0, 0, 0);
    const QSize size = connect.size();
    connect.SetBitmapSet(0);
    // With set 0 all zeros, the id is 0 and nothing is drawn, but the size taken from set 1 is
    // kept.
    EXPECT_EQ(connect.CurrentBitmapId(), 0u);
    EXPECT_EQ(connect.size(), size);
}

TEST_F(XpButtonTest, ActiveAndDisabledLooks)
{
    // In this test, the first active id appears with the starting set and the second with set 0.
    button->SetActiveBitmaps(8831, 8833);
    button->SetDisabledBitmaps(8832, 8830);
    button->SetActive(true);
    EXPECT_TRUE(button->GetActive());
    EXPECT_EQ(button->CurrentBitmapId(), 8831u);
    button->SetBitmapSet(0);
    EXPECT_EQ(button->CurrentBitmapId(), 8833u);
    // SetDisabled also disables the widget, and for set 0 the disabled picture is 8830, the second
    // argument.
    button->SetDisabled(true);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->CurrentBitmapId(), 8830u);
    button->SetDisabled(false);
    EXPECT_TRUE(button->isEnabled());
    // Enabling again returns to the active picture, because the button is still active.
    EXPECT_EQ(button->CurrentBitmapId(), 8833u);
}

TEST_F(XpButtonTest, HoverFocusOncePerEntry)
{
    button->EnableHoverFocus(true);
    // Three moves within one entry produce one notice.
    Move(button, {2, 2});
    Move(button, {3, 2});
    Move(button, {4, 5});
    EXPECT_EQ(parent.Of(WM_HOVER_FOCUS).size(), 1u);
    Leave(button);
    // After Leave, the next move counts as a new entry and sends a second notice with lParam 5320.
    Move(button, {6, 6});
    const auto notices = parent.Of(WM_HOVER_FOCUS);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1], (Recorded{WM_HOVER_FOCUS, 0, 5320}));
}

TEST_F(XpButtonTest, AutoRepeatPostsTheTickCountWhileHeld)
{
    // The repeat message id is WM_USER plus the class's offset.
    const unsigned repeat = WM_USER + CXPButton::kRepeatMessageOffset;
    button->EnableAutoRepeat(true);
    Press(button, {2, 2});
    // Each Tick raises the count by one, standing in for the timer.
    button->Tick();
    button->Tick();
    EXPECT_EQ(button->GetRepeatCount(), 2);
    Release(button, {2, 2});
    // The release resets the count to 0.
    EXPECT_EQ(button->GetRepeatCount(), 0);
    // Ticks are posted, so they reach the parent only after Flush.
    Flush();
    const auto ticks = parent.Of(repeat);
    ASSERT_EQ(ticks.size(), 2u);
    // wParam carries the control id and lParam the count at that tick, first 1 and then 2.
    EXPECT_EQ(ticks[0], (Recorded{repeat, 5320, 1}));
    EXPECT_EQ(ticks[1], (Recorded{repeat, 5320, 2}));
    // A new press counts from 1 again.
    Press(button, {2, 2});
    button->Tick();
    Flush();
    EXPECT_EQ(parent.Of(repeat).back(), (Recorded{repeat, 5320, 1}));
    Release(button, {2, 2});
}

TEST_F(XpButtonTest, HoverSoundOnlyWhenBothSwitchesAreOn)
{
    // With both switches off, an entry plays no sound.
    Move(button, {2, 2});
    Leave(button);
    button->EnableHoverSound(true);
    Move(button, {2, 2});
    Leave(button);
    EXPECT_EQ(button->SoundsPlayed(), 0) << "sound flag still off";
    button->SetSound(true, QString());
    Move(button, {2, 2});
    // Two moves within one entry play a single sound.
    Move(button, {3, 3});
    EXPECT_EQ(button->SoundsPlayed(), 1);
}

TEST_F(XpButtonTest, HandCursorCanBeSwitchedOff)
{
    // The default cursor is a bitmap cursor, and switching it off gives the arrow.
    EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor);
    button->EnableHandCursor(false);
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
}

TEST(XpGallery, WritesStatePictures)
{
    const QString dir = GalleryDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    MessageSink sheet;
    sheet.resize(560, 80);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(art::palette::Navy));
    sheet.setPalette(pal);
    // Three rows of six ids. Each row draws set 1 and then set 0 side by side, 10 pixels apart,
    // and the rows are 24 pixels apart.
    const unsigned sets[][6] = {{8832, 8833, 8833, 8830, 8831, 8831}, {8753, 8742, 8742, 8743, 8752, 8752},
                                {8751, 8740, 8740, 8741, 8750, 8750}};
    int y = 6;
    for (const auto& ids : sets) {
        int x = 6;
        for (int set = 1; set >= 0; --set) {
            auto* b = new TestXp(&sheet);
            b->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
            b->SetBitmapSet(set);
            b->move(x, y);
            x += b->width() + 10;
        }
        y += 24;
    }
    sheet.grab().save(dir + QStringLiteral("/xpbutton.png"));
}

} // namespace
