// Skinned button: unskinned look, skin argument rules, the region cut from a
// mask, check and radio kinds, hover colours, auto-repeat and the click.
#include "controls/xSkinButton.h"

#include "platform/CtrlId.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent that records the window messages it is posted.
class MessageSink : public QWidget, public MessageHandler {
public:
    // One record per message received, kept in arrival order.
    struct Received {
        unsigned msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Received> received;

    // Records the message and returns 0; the test reads the records afterwards.
    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({msg, wParam, lParam});
        return 0;
    }

protected:
    // Each event is first offered to DispatchWindowMessage with this object as handler, and only
    // events it does not take go on to QWidget::event.
    bool event(QEvent* event) override { return DispatchWindowMessage(event, *this) || QWidget::event(event); }
};

} // namespace

TEST(SkinButton, WithoutSkinDrawsTheFaceAndItsText)
{
    CxSkinButton button;
    button.resize(120, 40);
    button.setText(QStringLiteral("Mode"));
    // An unskinned button has no border and a hand cursor.
    EXPECT_EQ(button.GetBorder(), 0);
    EXPECT_TRUE(button.HasHandCursor());
    const QImage image = button.grab().toImage();
    const QColor face = button.palette().color(QPalette::Button);
    // Border 0: no edges, the face reaches the corners.
    EXPECT_EQ(image.pixelColor(0, 0), face);
    EXPECT_EQ(image.pixelColor(119, 39), face);
    // Counts pixels of the whole 120 x 40 image with grey below 100; these are taken as the drawn
    // "Mode" text, so more than 10 shows the text is painted over the face.
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);
}

namespace {
struct SkinCase {
    int drawMode;
    int focusMargin;
    int expectedMode;
    int expectedMargin;
};

void PrintTo(const SkinCase& c, std::ostream* os)
{
    *os << "Case: draw mode " << c.drawMode << ", focus margin " << c.focusMargin;
}
} // namespace

class SkinArguments : public testing::TestWithParam<SkinCase> {};

TEST_P(SkinArguments, DrawModeAndMarginAreNormalised)
{
    CxSkinButton button;
    // The bitmap arguments are all zero and the border is 1; without a mask no region is made.
    button.SetSkin(0, 0, 0, 0, 0, 0, GetParam().drawMode, 1, GetParam().focusMargin);
    EXPECT_EQ(button.GetDrawMode(), GetParam().expectedMode);
    EXPECT_EQ(button.GetFocusMargin(), GetParam().expectedMargin);
    EXPECT_EQ(button.GetBorder(), 1);
    EXPECT_FALSE(button.HasRegion());
}

// Draw mode 1 is kStretch and 2 is kTile, 0 and -1 become kPlain, and the out-of-range 5 becomes
// kTile; a negative focus margin becomes 0.
INSTANTIATE_TEST_SUITE_P(Values, SkinArguments,
                         testing::Values(SkinCase{5, 4, CxSkinButton::kTile, 4},
                                         SkinCase{-1, 0, CxSkinButton::kPlain, 0},
                                         SkinCase{0, -3, CxSkinButton::kPlain, 0},
                                         SkinCase{1, 2, CxSkinButton::kStretch, 2},
                                         SkinCase{2, 2, CxSkinButton::kTile, 2}));

TEST(SkinButton, RegionTakesEveryPixelThatIsNotWhite)
{
    // 4 x 3: row 0 "..XX", row 1 "....", row 2 "X.XX" (X = not white).
    QImage mask(4, 3, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (const QPoint p : {QPoint(2, 0), QPoint(3, 0), QPoint(0, 2), QPoint(2, 2), QPoint(3, 2)})
        mask.setPixel(p, qRgb(0, 0, 0));
    // Every pixel that differs from the given white is in the region, so each pixel is checked to
    // be inside exactly when it is black; the corner pixels (3, 0) and (0, 2) make the bounding
    // box the full 4 x 3, and a null image gives an empty region.
    const QRegion region = CxSkinButton::RegionFromBitmap(mask, qRgb(255, 255, 255));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(region.contains(QPoint(x, y)), qGray(mask.pixel(x, y)) == 0) << x << "," << y;
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 4, 3));
    EXPECT_TRUE(CxSkinButton::RegionFromBitmap(QImage(), qRgb(255, 255, 255)).isEmpty());
}

TEST(SkinButton, RegionOfAWidePictureJoinsManyRuns)
{
    // More than 40 runs: the rectangles are joined block by block.
    QImage mask(200, 3, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int x = 0; x < 200; x += 2)
        mask.setPixel(x, 1, qRgb(10, 10, 10));
    const QRegion region = CxSkinButton::RegionFromBitmap(mask, qRgb(255, 255, 255));
    // Row 1 has a black pixel at each even x, 100 separate one-pixel runs that cannot merge, so
    // 100 rectangles show that none were lost where the blocks are joined; x 199 is white and
    // stays outside.
    EXPECT_EQ(region.rectCount(), 100);
    EXPECT_TRUE(region.contains(QPoint(198, 1)));
    EXPECT_FALSE(region.contains(QPoint(199, 1)));
}

TEST(SkinButton, PushButtonNeverShowsACheck)
{
    // A default button is push kind, and checking it has no effect.
    CxSkinButton button;
    EXPECT_EQ(button.GetKind(), CxSkinButton::kPush);
    button.OnSetCheck(true);
    EXPECT_FALSE(button.OnGetCheck());
}

TEST(SkinButton, CheckingARadioClearsTheOthersOfItsGroup)
{
    QWidget dialog;
    std::vector<CxSkinButton*> radios;
    for (int i = 0; i < 3; ++i) {
        radios.push_back(new CxSkinButton(&dialog));
        // The auto-radio style makes each of the three a radio kind; the plain button added after
        // them stays push kind and outside the radio group.
        radios.back()->PreSubclassWindow(button_style::kAutoRadioButton);
    }
    auto* push = new CxSkinButton(&dialog);
    ASSERT_EQ(radios[0]->GetKind(), CxSkinButton::kRadio);

    radios[0]->OnSetCheck(true);
    // Events are processed after each check so that clearing the other radios, if it goes through
    // the event loop, has happened before the asserts.
    QApplication::processEvents();
    radios[2]->OnSetCheck(true);
    QApplication::processEvents();
    EXPECT_FALSE(radios[0]->OnGetCheck());
    EXPECT_FALSE(radios[1]->OnGetCheck());
    EXPECT_TRUE(radios[2]->OnGetCheck());
    EXPECT_FALSE(push->OnGetCheck());

    // A click on a radio-kind button checks it (and so clears the others).
    radios[1]->resize(40, 20);
    QTest::mouseClick(radios[1], Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_TRUE(radios[1]->OnGetCheck());
    EXPECT_FALSE(radios[2]->OnGetCheck());
}

TEST(SkinButton, SpaceTogglesACheckKindAndSetsARadioKind)
{
    CxSkinButton check;
    check.PreSubclassWindow(button_style::kAutoCheckBox);
    ASSERT_EQ(check.GetKind(), CxSkinButton::kCheck);
    // Space toggles a check box on and off, while on a radio two presses still leave it checked,
    // since space only sets it.
    QTest::keyClick(&check, Qt::Key_Space);
    EXPECT_TRUE(check.OnGetCheck());
    QTest::keyClick(&check, Qt::Key_Space);
    EXPECT_FALSE(check.OnGetCheck());

    CxSkinButton radio;
    radio.PreSubclassWindow(button_style::kAutoRadioButton);
    QTest::keyClick(&radio, Qt::Key_Space);
    QTest::keyClick(&radio, Qt::Key_Space);
    EXPECT_TRUE(radio.OnGetCheck());
}

TEST(SkinButton, HoverAndHoldUseTheHotTextColour)
{
    CxSkinButton button;
    button.resize(80, 30);
    // SetTextColor returns black here, the colour in use before the call; hovering and holding
    // both show the hot colour (255, 0, 0), and leaving goes back to the set colour.
    EXPECT_EQ(button.SetTextColor(QColor(0, 0, 128)), QColor(0, 0, 0));
    EXPECT_EQ(button.CurrentTextColor(), QColor(0, 0, 128));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.IsHover());
    EXPECT_EQ(button.CurrentTextColor(), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.CurrentTextColor(), QColor(0, 0, 128));

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button.IsHeld());
    EXPECT_EQ(button.CurrentTextColor(), QColor(255, 0, 0));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.IsHeld());
}

TEST(SkinButton, HeldButtonRepeatsItsValueToTheParent)
{
    MessageSink parent;
    auto* button = new CxSkinButton(&parent);
    button->resize(80, 30);
    // The id set here comes back as the wParam of the repeat message.
    SetCtrlId(button, 1781);

    // Without repeat, holding starts no timer.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    // With no repeat value set, pressing starts no timer.
    EXPECT_FALSE(button->RepeatTimer().isActive());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));

    button->SetRepeatValue(7);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button->RepeatTimer().isActive());
    // Once a repeat value is set, a press starts the 200 ms repeat timer; OnTimer is then called
    // by hand instead of waiting for the interval.
    EXPECT_EQ(button->RepeatTimer().interval(), 200);
    button->OnTimer(CxSkinButton::kRepeatTimerId);
    button->OnTimer(1);  // not ours
    // Only the call with kRepeatTimerId posts, so exactly one message arrives once events run,
    // carrying the id 1781 and the repeat value 7.
    QApplication::processEvents();
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_EQ(parent.received[0].msg, WM_SKINBUTTON_REPEAT);
    EXPECT_EQ(parent.received[0].wParam, 1781u);
    EXPECT_EQ(parent.received[0].lParam, 7);

    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    // Releasing the button stops the repeat timer.
    EXPECT_FALSE(button->RepeatTimer().isActive());
}

TEST(SkinButton, ClickReachesTheParentAsClicked)
{
    CxSkinButton button;
    button.resize(80, 30);
    // One mouse click must emit clicked exactly once.
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(SkinButton, ResetsClearCheckAndHold)
{
    CxSkinButton button;
    button.resize(80, 30);
    button.PreSubclassWindow(button_style::kAutoCheckBox);
    button.OnSetCheck(true);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    // ReleaseHold ends the hold but keeps the check, while ResetState clears the check.
    button.ReleaseHold();
    EXPECT_FALSE(button.IsHeld());
    EXPECT_TRUE(button.OnGetCheck());
    button.ResetState();
    EXPECT_FALSE(button.OnGetCheck());
}
