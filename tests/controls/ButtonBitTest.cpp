// The bitmap button, the radio button and the shared routines.
#include "ButtonTestSupport.h"

#include "controls/BitButton.h"
#include "controls/ButtonRadio.h"
#include "controls/CursorRules.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"
#include "support/PaintProbe.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Each test starts with an empty unknown-picture log, and TearDown fails the test if that log is
// not empty at the end.
class BitButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        art::ClearUnknownRequests();
        button = new CBitButton(&parent);
        // This control id comes back as the third field of the hover-focus notices checked below.
        SetCtrlId(button, 2826);
        button->move(10, 20);
    }
    void TearDown() override { EXPECT_TRUE(art::UnknownRequests().empty()) << "a picture id without artwork"; }

    MessageSink parent;
    CBitButton* button = nullptr;
};

TEST_F(BitButtonTest, StateTableChoosesThePicture)
{
    // The preset panel's mode box: pressed picture as the checked normal look.
    button->SetBitmaps(814, 815, 816, 816, 815, 814);
    button->SetHighlightBitmaps(8111, 8141);
    struct Case {
        bool checked, hover, pressed, highlight;
        unsigned expected;
    };
    // The six SetBitmaps ids work out as unchecked normal, hover and pressed, then checked normal,
    // hover and pressed. Highlight shows 8111 or 8141 only while not hovered.
    const Case cases[] = {
        {false, false, false, false, 814}, {false, true, false, false, 815}, {false, true, true, false, 816},
        {false, false, true, false, 814},  // a press without hover keeps the normal look
        {false, false, false, true, 8111}, {false, true, false, true, 815},
        {true, false, false, false, 816},  {true, true, false, false, 815},  {true, true, true, false, 814},
        {true, false, false, true, 8141},
    };
    for (const Case& c : cases) {
        button->SetCheck(c.checked);
        button->SetHover(c.hover);
        button->SetHighlight(c.highlight);
        if (c.pressed)
            Press(button, {2, 2});
        // Hover is set again after Press, so the expected picture depends only on the case's flags
        // and not on what the press left behind.
        button->SetHover(c.hover);  // the press itself does not hover
        EXPECT_EQ(button->CurrentBitmapId(), c.expected)
            << c.checked << c.hover << c.pressed << c.highlight;
        if (c.pressed)
            Release(button, {2, 2});
    }
}

TEST_F(BitButtonTest, CheckedTripleOfZerosTakesTheUncheckedPictures)
{
    // With only three ids given, the checked state reuses the unchecked pictures: 8101 normal and
    // 8111 hover.
    button->SetBitmaps(8101, 8111, 8121);
    button->SetCheck(true);
    EXPECT_EQ(button->CurrentBitmapId(), 8101u);
    button->SetHover(true);
    EXPECT_EQ(button->CurrentBitmapId(), 8111u);
}

TEST_F(BitButtonTest, HighlightWithoutItsOwnPictureKeepsTheNormalOne)
{
    // No SetHighlightBitmaps call here, so the highlight has no picture of its own.
    button->SetBitmaps(529, 530, 531, 526, 527, 528);
    button->SetHighlight(true);
    EXPECT_EQ(button->CurrentBitmapId(), 529u);
}

TEST_F(BitButtonTest, DisabledShowsThePictureOfTheCheckState)
{
    button->SetBitmaps(529, 530, 531, 526, 527, 528);
    button->SetDisabledBitmaps(4376, 4377);
    // The disabled pictures are chosen by check state alone: hover at 579 still gives 4377.
    button->setEnabled(false);
    EXPECT_EQ(button->CurrentBitmapId(), 4376u);
    button->SetCheck(true);
    EXPECT_EQ(button->CurrentBitmapId(), 4377u);
    button->SetHover(true);
    EXPECT_EQ(button->CurrentBitmapId(), 4377u);
}

TEST_F(BitButtonTest, TakesTheSizeOfThePictureItShowsAndKeepsItsPlace)
{
    button->resize(300, 300);
    // The checked normal picture is 849, and the hover id of 0 has no picture.
    button->SetBitmaps(8101, 0, 0, 849, 0, 0);
    EXPECT_EQ(button->size(), art::Size(8101));
    EXPECT_EQ(button->pos(), QPoint(10, 20));
    // A state without a picture keeps the size (face-coloured rectangle).
    button->SetHover(true);
    EXPECT_EQ(button->CurrentBitmapId(), 0u);
    EXPECT_EQ(button->size(), art::Size(8101));
    // The next state with a picture takes that picture's size.
    button->SetHover(false);
    button->SetCheck(true);
    EXPECT_EQ(button->size(), art::Size(849));
    EXPECT_EQ(button->pos(), QPoint(10, 20));
}

TEST_F(BitButtonTest, UnknownPictureShowsThePlaceholderAndIsReported)
{
    // 64999 has no artwork, so the button takes the placeholder size and one request is logged.
    // The test clears the log itself, or TearDown would fail.
    button->SetBitmaps(64999, 0, 0);
    EXPECT_EQ(button->size(), art::kPlaceholderSize);
    ASSERT_EQ(art::UnknownRequests().size(), 1u);
    EXPECT_EQ(art::UnknownRequests()[0].id, 64999);
    art::ClearUnknownRequests();
}

TEST_F(BitButtonTest, ClickNotifiesButNeverTogglesTheCheck)
{
    button->SetBitmaps(8101, 8111, 8121, 8121, 8121, 8121);
    int clicks = 0;
    // Move before Click puts the pointer over the button; the second click at 620 shows the
    // checked state survives a click.
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    Move(button, {5, 5});
    Click(button, {5, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->GetCheck());
    EXPECT_FALSE(button->IsPressed());
    button->SetCheck(true);
    Click(button, {5, 5});
    EXPECT_TRUE(button->GetCheck());
    EXPECT_EQ(clicks, 2);
}

// Qt's own button paints its pressed and released looks at once, each a
// picture of its own ahead of what the press or click changes. Ours is
// told first, and paints once with the window's next repaint; a release
// away from it, which clicks nothing, leaves it painting as well.
TEST_F(BitButtonTest, PressAndClickAreToldBeforeTheButtonPaintsItsLook)
{
    button->SetBitmaps(8101, 8111, 8121);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    PaintRecorder painted(*button);
    std::vector<int> paintsWhenTold;
    const auto told = [&] { paintsWhenTold.push_back(painted.paints); };
    QObject::connect(button, &QAbstractButton::pressed, told);
    QObject::connect(button, &QAbstractButton::released, told);
    QObject::connect(button, &QAbstractButton::clicked, told);
    struct Case {
        QPoint release;
        std::vector<int> told;
    };
    // A release inside at (5,5) gives three notices (pressed, released, clicked), all before any
    // repaint. A release off the button at (-20,-20) gives one notice.
    const Case cases[] = {{{5, 5}, {0, 0, 0}}, {{-20, -20}, {0}}};
    for (const Case& c : cases) {
        // The release x (5 or -20) tells the two cases apart in a failure message.
        SCOPED_TRACE(c.release.x());
        Move(button, {5, 5});
        // Pending hover repaints are processed before the counters are cleared, so only what the
        // press and release cause is counted.
        Flush();
        painted.Clear();
        paintsWhenTold.clear();
        Press(button, {5, 5});
        Release(button, c.release);
        EXPECT_EQ(paintsWhenTold, c.told);
        EXPECT_TRUE(button->updatesEnabled());
        Flush();
        // After flushing, exactly one repaint shows the press and release together.
        EXPECT_EQ(painted.paints, 1);
        EXPECT_FALSE(button->IsPressed());
    }
}

// The first Move comes before hover focus is enabled and sends nothing. After enabling, a repeated
// point is skipped and each new point sends one notice.
TEST_F(BitButtonTest, HoverFocusIsSentOncePerNewPoint)
{
    button->SetBitmaps(8101, 8111, 8121);
    Move(button, {3, 3});
    EXPECT_TRUE(parent.Of(WM_HOVER_FOCUS).empty()) << "off until asked for";
    button->EnableHoverFocus(true);
    Move(button, {4, 4}, Qt::NoButton, Qt::ShiftModifier);
    Move(button, {4, 4});
    Move(button, {5, 4}, Qt::LeftButton);
    const auto notices = parent.Of(WM_HOVER_FOCUS);
    ASSERT_EQ(notices.size(), 2u);
    // The second field follows the move's input: the Shift move gives 0x04 and the left-button
    // move gives 0x01.
    EXPECT_EQ(notices[0], (Recorded{WM_HOVER_FOCUS, 0x04, 2826}));
    EXPECT_EQ(notices[1], (Recorded{WM_HOVER_FOCUS, 0x01, 2826}));
}

TEST_F(BitButtonTest, HoverFollowsTheMouseAndLightsPartners)
{
    CBitButton a(&parent);
    CBitButton b(&parent);
    button->SetBitmaps(8101, 8111, 8121);
    // Moving over the button hovers both partners. Leaving clears them, and a checked button does
    // not pass its hover on.
    button->SetPartners(&a, &b);
    Move(button, {2, 2});
    EXPECT_TRUE(button->IsHover());
    EXPECT_TRUE(a.IsHover());
    EXPECT_TRUE(b.IsHover());
    Leave(button);
    EXPECT_FALSE(button->IsHover());
    EXPECT_FALSE(a.IsHover());
    // A checked button leaves its partners alone.
    button->SetCheck(true);
    Move(button, {2, 2});
    EXPECT_FALSE(a.IsHover());
    // Unchecking passes the new check state to the partners.
    a.SetHover(true);
    button->SetCheck(false);
    EXPECT_FALSE(a.IsHover());
    // Hiding forgets them.
    button->ShowWindow(SW_HIDE);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->GetPartners().first, nullptr);
    EXPECT_EQ(button->GetPartners().second, nullptr);
}

TEST_F(BitButtonTest, TextColourFollowsTheState)
{
    button->SetBitmaps(8101, 8111, 8121);
    // The colour order follows the bitmaps: checked with hover gives magenta, the fifth argument.
    // The disabled colour overrides all of them.
    button->SetTextColors(Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow);
    button->SetDisabledTextColor(Qt::white);
    EXPECT_EQ(button->CurrentTextColor(), QColor(Qt::red));
    button->SetHover(true);
    EXPECT_EQ(button->CurrentTextColor(), QColor(Qt::green));
    button->SetCheck(true);
    EXPECT_EQ(button->CurrentTextColor(), QColor(Qt::magenta));
    button->setEnabled(false);
    EXPECT_EQ(button->CurrentTextColor(), QColor(Qt::white));
}

TEST_F(BitButtonTest, ShowsOurHandCursor)
{
    ASSERT_TRUE(button->HasHandCursor());
    EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor);
    // The shape stays the bitmap hand even while the button is disabled, as checked at 724.
    EXPECT_EQ(button->cursor().hotSpot(), QPoint(5, 0));
    button->setEnabled(false);
    EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(BitButtonTest, PaintsItsPictureAndTheFaceWithoutOne)
{
    button->SetBitmaps(8121, 0, 0);
    const QImage shot = button->grab().toImage();
    const QImage picture = art::Image(8121);
    // The centre pixel of the grab matches the picture's centre pixel, so the picture is drawn
    // unscaled or at its own size.
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), picture.pixel(picture.width() / 2, picture.height() / 2));
    button->SetHover(true);  // no hover picture: the face colour
    const QImage face = button->grab().toImage();
    // (3,3) is inside the face rectangle that is drawn when the hover id is 0.
    EXPECT_EQ(QColor(face.pixel(3, 3)), button->palette().color(QPalette::Button));
}

// Columns of a picture that hold text of the given colour.
std::pair<int, int> InkColumns(const QImage& shot, QColor ink)
{
    // Returns {-1, -1} when no pixel has the ink colour; callers check first >= 0.
    int first = -1;
    int last = -1;
    for (int x = 0; x < shot.width(); ++x) {
        for (int y = 0; y < shot.height(); ++y) {
            if (QColor(shot.pixel(x, y)) == ink) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
    }
    return {first, last};
}

// A 24-letter bold text is wider than 160 px. With the right band, ink must stop within 140 but
// reach at least 137; with offset 55, ink must start at 55 or later.
TEST_F(BitButtonTest, TextPlacementOfTheBandOffsetAndDisabledLooks)
{
    struct Case {
        const char* name;
        bool enabled;
        bool rightBand;
        int offsetX;
        int minFirst;  // leftmost ink column at least
        int maxLast;   // rightmost ink column at most
    };
    // 160 px wide face; a long text would reach both edges without its limits.
    const Case cases[] = {
        {"band, enabled", true, true, 0, 0, 160 - 19 - 1},
        {"band, disabled", false, true, 0, 0, 160 - 19 - 1},
        {"left offset, disabled", false, false, 55, 55, 159},
    };
    const QColor ink(255, 255, 255);
    QFont font = art::LatinFont(14, true);
    for (const Case& c : cases) {
        auto* b = new CBitButton(&parent);
        b->resize(160, 22);
        b->SetTextColors(ink, ink, ink, ink, ink, ink);
        b->SetDisabledTextColor(ink);
        // Only the first three font slots are given, and the disabled font is set separately
        // because two cases are disabled.
        b->SetFonts(&font, &font, &font, nullptr, nullptr, nullptr);
        b->SetDisabledFont(&font);
        b->SetTextFormat(Qt::AlignLeft);
        b->SetTextOffsetX(c.offsetX);
        b->SetRightBand(c.rightBand);
        b->setText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"));
        b->setEnabled(c.enabled);
        const auto [first, last] = InkColumns(b->grab().toImage(), ink);
        ASSERT_GE(first, 0) << c.name;
        EXPECT_GE(first, c.minFirst) << c.name;
        EXPECT_LE(last, c.maxLast) << c.name;
        if (c.rightBand) {
            EXPECT_GE(last, 160 - 19 - 4) << c.name << ": the text fills up to the band";
        }
        delete b;
    }
}

TEST_F(BitButtonTest, TopOffsetTextStartsBelowTheOffset)
{
    const QColor ink(255, 255, 255);
    QFont font = art::LatinFont(12);
    button->resize(80, 60);
    button->SetTextColors(ink, ink, ink, ink, ink, ink);
    button->SetFonts(&font, &font, &font, nullptr, nullptr, nullptr);
    button->setText(QStringLiteral("Two\nlines"));
    // Lowers the text rectangle by 20 px; topRow returns -1 if no ink is found, which fails the
    // check.
    button->SetTextOffset(true, 20);
    const QImage lowered = button->grab().toImage();
    const auto topRow = [&](const QImage& shot) {
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (QColor(shot.pixel(x, y)) == ink)
                    return y;
            }
        }
        return -1;
    };
    // The text is centred in the rectangle below the offset.
    EXPECT_GE(topRow(lowered), 20);
}

TEST(ButtonStyleRules, DrawModeAndAlignmentFromTheTemplateStyle)
{
    struct Case {
        unsigned style;
        DrawMode mode;
        int alignment;  // from a current value of 7
    };
    // The alignment column is the result starting from 7. For 0x0500 and 0x0C00, 7 is kept; the
    // other styles replace it.
    const Case cases[] = {
        {0x0000, DrawMode::Owner, 1},    {0x0003, DrawMode::CheckBox, 1}, {0x0009, DrawMode::Radio, 1},
        {0x0002, DrawMode::Owner, 1},    {0x000B, DrawMode::CheckBox, 1}, {0x0100, DrawMode::Owner, 0},
        {0x0300, DrawMode::Owner, 1},    {0x0200, DrawMode::Owner, 2},    {0x0500, DrawMode::Owner, 7},
        {0x0C00, DrawMode::Owner, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawModeForStyle(c.style), c.mode) << std::hex << c.style;
        EXPECT_EQ(AlignmentForStyle(c.style, 7), c.alignment) << std::hex << c.style;
    }
}

TEST(ButtonStyleRules, StretchMakesANewPictureOfTheAskedSize)
{
    const QPixmap source = art::Pixmap(849);
    const QImage before = source.toImage();
    const QPixmap wide = StretchBitmapToSize(source, 40, 9);
    EXPECT_EQ(wide.size(), QSize(40, 9));
    // Stretching must leave the source pixels unchanged. A null source or a zero width yields a
    // null pixmap.
    EXPECT_EQ(source.toImage(), before);
    EXPECT_TRUE(StretchBitmapToSize(QPixmap(), 10, 10).isNull());
    EXPECT_TRUE(StretchBitmapToSize(source, 0, 10).isNull());
}

TEST(ButtonStyleRules, FitTakesThePictureSizeAndIgnoresIdZero)
{
    QWidget control;
    control.resize(3, 4);
    // Id 0 leaves the size alone; a real id resizes the control to that picture.
    FitToBitmap(control, 0);
    EXPECT_EQ(control.size(), QSize(3, 4));
    FitToBitmap(control, 849);
    EXPECT_EQ(control.size(), art::Pixmap(849).size());
    EXPECT_NE(control.size(), QSize(3, 4));
}

TEST(CursorRulesTest, HandOnlyWhenAskedForAndLoaded)
{
    const std::optional<QCursor> hand = LoadHandCursor();
    ASSERT_TRUE(hand.has_value());
    EXPECT_EQ(HandOrArrow(true, hand).shape(), Qt::BitmapCursor);
    EXPECT_EQ(HandOrArrow(false, hand).shape(), Qt::ArrowCursor);
    // The arrow is used whenever the hand is not asked for or was not loaded.
    EXPECT_EQ(HandOrArrow(true, std::nullopt).shape(), Qt::ArrowCursor);
}

TEST(ButtonRadioTest, DrawsItsTextInItsColourOverTheParent)
{
    QWidget parent;
    parent.resize(120, 30);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(200, 30, 30));
    parent.setPalette(pal);
    CButtonRadio radio(QStringLiteral("USB"), &parent);
    // The default text colour is black. SetTextColor also writes WindowText into the palette.
    EXPECT_EQ(radio.GetTextColor(), QColor(Qt::black));
    radio.SetTextColor(QColor(10, 200, 10));
    EXPECT_EQ(radio.GetTextColor(), QColor(10, 200, 10));
    EXPECT_EQ(radio.palette().color(QPalette::WindowText), QColor(10, 200, 10));
    radio.setGeometry(0, 0, 120, 30);
    const QImage shot = parent.grab().toImage();
    // The parent's colour shows at the far right, behind the radio button.
    EXPECT_EQ(QColor(shot.pixel(118, 2)), QColor(200, 30, 30));
}

// Pictures of the buttons in each state and language, when asked for.
TEST(ButtonGallery, WritesStatePictures)
{
    const QString dir = GalleryDir();
    // Runs only when GalleryDir gives a directory; otherwise the test is skipped.
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    MessageSink sheet;
    sheet.resize(700, 290);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(art::palette::Navy));
    sheet.setPalette(pal);
    const unsigned sets[][6] = {
        {8101, 8111, 8121, 8121, 8121, 8121}, {8131, 8141, 8151, 8151, 8151, 8151},
        {775, 776, 776, 782, 781, 781},       {773, 774, 774, 780, 779, 779},
        {529, 530, 531, 526, 527, 528},       {4370, 4371, 4372, 4373, 4374, 4375},
    };
    int y = 6;
    for (const auto& ids : sets) {
        int x = 6;
        // States 0 to 4 are normal, hover, checked, checked hover and disabled unchecked, placed
        // left to right with an 8 px gap.
        for (int state = 0; state < 5; ++state) {
            auto* b = new CBitButton(&sheet);
            b->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
            b->SetDisabledBitmaps(4376, 4377);
            b->SetCheck(state >= 2 && state != 4);
            b->SetHover(state == 1 || state == 3);
            b->setEnabled(state != 4);
            b->move(x, y);
            x += b->width() + 8;
        }
        y += 40;
    }
    auto* label = new CBitButton(&sheet);
    // Disabled and checked, the label shows the second disabled picture, 716, with its text 55 px
    // in and 2 px down.
    label->SetDisabledBitmaps(718, 716);
    label->SetCheck(true);
    label->SetDisabledTextColor(Qt::white);
    label->SetTextFormat(Qt::AlignLeft);
    label->SetTextOffsetX(55);
    label->SetTextOffsetY(2);
    label->setText(QStringLiteral("Club Night 2"));
    label->setEnabled(false);
    label->move(6, y);
    sheet.grab().save(dir + QStringLiteral("/bitbutton-states.png"));
}

} // namespace
