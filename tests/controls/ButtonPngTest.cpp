// The PNG button: state pictures, the previous-state fallback, the Chinese
// set, the hover notice and partners.
#include "ButtonTestSupport.h"

#include "controls/BtnPng.h"
#include "model/DataDefine.h"
#include "support/ProgramState.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Exposes the hover notice, which the window system would deliver a moment
// after the mouse comes to rest.
class TestPng : public CBtnPng {
public:
    using CBtnPng::CBtnPng;
    // Drives a PNG-picture button through its state table, the fallback that fills a state without
    // a picture from an earlier one, a Chinese picture set, the delayed hover notice and partner
    // buttons. The fixture builds one button with id 2715 under a message-recording parent and
    // gives it normal and checked pictures. Each test changes the enabled, checked and hover
    // states, then reads back the chosen slot and picture id or grabs the painted pixels. Pictures
    // are composed on the first paint, so tests that inspect slot pictures grab the widget first.
    // TearDown fails any test that asked the artwork store for a picture it does not know.
    void HoverNotice() { OnMouseHover(); }
};

class BtnPngTest : public teststate::ProgramStateTest<> {
protected:
    void SetUp() override
    {
        // Clears the record of unknown picture requests so TearDown sees only the ones this test
        // makes.
        art::ClearUnknownRequests();
        // Every test starts with the English pictures, whatever an earlier test left in the
        // global.
        g_bChinese = 0;
        // The parent owns the button through the Qt parent link, so the fixture never deletes it.
        button = new TestPng(&parent);
        // This id is what the hover-focus notice carries in lParam.
        SetCtrlId(button, 2715);
        // The input-source selector's phone socket, as the page sets it.
        button->SetImages(688, 689, 690);
        // All three checked states use 690, so every checked slot should report 690.
        button->SetCheckedImages(690, 690, 690);
    }
    void TearDown() override { EXPECT_TRUE(art::UnknownRequests().empty()); }

    MessageSink parent;
    TestPng* button = nullptr;
};

TEST_F(BtnPngTest, TakesTheSizeOfTheNormalPicture)
{
    // The button takes its size from picture 688 when SetImages runs, before any paint.
    EXPECT_EQ(button->size(), art::Size(688, art::Res::Png));
}

TEST_F(BtnPngTest, StateTablePicksThePicture)
{
    struct Case {
        bool enabled, checked, hover, pressed;
        CBtnPng::StateSlot slot;
        unsigned picture;
    };
    // A press without hover stays kNormal, because the pressed slot also needs the pointer over
    // the button. The checked rows take 690 from SetCheckedImages.
    const Case cases[] = {
        {true, false, false, false, CBtnPng::kNormal, 688},
        {true, false, true, false, CBtnPng::kHover, 689},
        {true, false, true, true, CBtnPng::kPressed, 690},
        {true, false, false, true, CBtnPng::kNormal, 688},
        {true, true, false, false, CBtnPng::kCheckedNormal, 690},
        {true, true, true, true, CBtnPng::kCheckedPressed, 690},
        // No disabled pictures given: the picture composed before them.
        {false, false, false, false, CBtnPng::kDisabled, 690},
        {false, true, true, false, CBtnPng::kCheckedDisabled, 690},
    };
    for (const Case& c : cases) {
        button->setEnabled(c.enabled);
        button->SetCheck(c.checked);
        button->SetHover(c.hover);
        // The press comes after the state setters, and the release at the end of the row lets the
        // next row start unpressed.
        if (c.pressed)
            Press(button, {3, 3});
        // The four flags are printed so that a failing row can be identified.
        EXPECT_EQ(button->CurrentSlot(), c.slot) << c.enabled << c.checked << c.hover << c.pressed;
        EXPECT_EQ(button->CurrentPictureId(), c.picture);
        if (c.pressed)
            Release(button, {3, 3});
    }
}

TEST_F(BtnPngTest, StateWithoutPictureShowsThePreviousStatesPicture)
{
    // A separate button, so its pictures are composed from these ids alone.
    TestPng lone(&parent);
    lone.SetImages(673, 0, 675);
    (void)lone.grab();  // the first paint composes the pictures
    ASSERT_TRUE(lone.IsCacheBuilt());
    // The hover id 0 falls back to the normal picture 673. The checked slots, which were given
    // nothing, take 675.
    EXPECT_EQ(lone.PictureIdOf(CBtnPng::kHover), 673u);
    EXPECT_EQ(lone.PictureIdOf(CBtnPng::kCheckedNormal), 675u);
    // The pixels are compared as well as the ids.
    EXPECT_EQ(lone.SlotPicture(CBtnPng::kHover).toImage(), lone.SlotPicture(CBtnPng::kNormal).toImage());
    // Pictures given after the first paint do not reach the screen.
    lone.SetCheckedImages(674, 674, 674);
    EXPECT_EQ(lone.PictureIdOf(CBtnPng::kCheckedNormal), 675u);
}

TEST_F(BtnPngTest, ChineseSetIsPaintedWhileTheInterfaceIsChinese)
{
    // The test reads 4454 as the Chinese normal picture and 4456 as the Chinese checked one.
    button->SetChineseImages(4454, 4455, 4456, 4456, 4456, 4456);
    // Grabbed while g_bChinese is still 0, this is the English look used for comparison.
    const QImage english = button->grab().toImage();
    EXPECT_EQ(button->CurrentPictureId(), 688u);
    g_bChinese = 1;
    // After the flag changes, Redraw moves the button to the kZhNormal slot.
    button->Redraw();
    EXPECT_EQ(button->CurrentSlot(), CBtnPng::kZhNormal);
    EXPECT_EQ(button->CurrentPictureId(), 4454u);
    const QImage chinese = button->grab().toImage();
    EXPECT_NE(english, chinese);
    // Where the picture is opaque the button shows exactly its pixels.
    const QImage picture = art::Image(4454, art::Res::Png).convertToFormat(QImage::Format_ARGB32);
    const QImage shown = chinese.convertToFormat(QImage::Format_ARGB32);
    int compared = 0;
    // Every third pixel is checked in both directions, and only where the picture is opaque,
    // because transparent pixels show what lies beneath. Colours are compared with the alpha byte
    // masked off.
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            if (qAlpha(picture.pixel(x, y)) == 255) {
                EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, picture.pixel(x, y) & 0xFFFFFF) << x << "," << y;
                ++compared;
            }
    // At least 100 pixels must be compared, so the check cannot pass by finding no opaque pixel.
    EXPECT_GT(compared, 100);
    button->SetCheck(true);
    // While the interface is Chinese, the checked state also picks from the Chinese set.
    EXPECT_EQ(button->CurrentPictureId(), 4456u);
}

TEST_F(BtnPngTest, WithoutAChineseSetBothLanguagesLookTheSame)
{
    const QImage english = button->grab().toImage();
    g_bChinese = 1;
    // Without SetChineseImages, the flag changes neither the pixels nor the slot.
    EXPECT_EQ(button->grab().toImage(), english);
    EXPECT_EQ(button->CurrentSlot(), CBtnPng::kNormal);
}

TEST_F(BtnPngTest, HoverStartsWithTheHoverNoticeNotTheMove)
{
    button->EnableHoverFocus(true);
    // A move alone sends the hover-focus notice at once, without Flush, with wParam 0 and the
    // control id, but it does not set the hover look.
    Move(button, {4, 4});
    EXPECT_FALSE(button->IsHover());
    ASSERT_EQ(parent.Of(WM_HOVER_FOCUS).size(), 1u);
    EXPECT_EQ(parent.Of(WM_HOVER_FOCUS)[0], (Recorded{WM_HOVER_FOCUS, 0, 2715}));
    // This stands in for the window system's hover notice, which is what sets IsHover.
    button->HoverNotice();
    EXPECT_TRUE(button->IsHover());
    Leave(button);
    EXPECT_FALSE(button->IsHover());
}

TEST_F(BtnPngTest, PartnersLightUpWithAnUncheckedButton)
{
    TestPng a(&parent);
    button->SetPartners(&a, nullptr);
    // On an unchecked button the notice lights partner a.
    button->HoverNotice();
    EXPECT_TRUE(a.IsHover());
    Leave(button);
    EXPECT_FALSE(a.IsHover());
    // On a checked button the notice leaves the partners alone.
    button->SetCheck(true);
    button->HoverNotice();
    EXPECT_FALSE(a.IsHover());
    // After a hide and a show, the test expects the notice of the unchecked button to no longer
    // light a.
    button->ShowWindow(SW_HIDE);
    a.SetHover(false);
    button->ShowWindow(SW_SHOW);
    button->SetCheck(false);
    Leave(button);
    button->HoverNotice();
    EXPECT_FALSE(a.IsHover()) << "hiding forgot the partner";
}

TEST_F(BtnPngTest, ClickNeverTogglesTheCheck)
{
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    Click(button, {5, 5});
    EXPECT_EQ(clicks, 1);
    // The click emits clicked once, and the check stays false.
    EXPECT_FALSE(button->GetCheck());
}

TEST_F(BtnPngTest, RotateFlipTurnsEveryPicture)
{
    TestPng turned(&parent);
    // Set before SetImages, so the turn applies when the pictures are composed at the grab.
    turned.SetRotateFlip(2);  // 180 degrees
    turned.SetImages(688, 689, 690);
    (void)turned.grab();
    // Both sides are converted to ARGB32, so a difference in image format alone cannot fail the
    // comparison.
    const QImage expected = art::Image(688, art::Res::Png).transformed(QTransform().rotate(180));
    EXPECT_EQ(turned.SlotPicture(CBtnPng::kNormal).toImage().convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
}

TEST(PngResourceImage, LoadsByIdAndNothingForZero)
{
    CPngResourceImage image;
    // Id 0 loads nothing and leaves the image null.
    EXPECT_FALSE(image.Load(0));
    EXPECT_TRUE(image.IsNull());
    EXPECT_TRUE(image.Load(654));
    // The test expects picture 654 to be 860 by 175.
    EXPECT_EQ(image.Image().size(), QSize(860, 175));
    // Free returns the image to null.
    image.Free();
    EXPECT_TRUE(image.IsNull());
}

TEST(PngGallery, WritesStatePictures)
{
    const QString dir = GalleryDir();
    // Picture files are written only when a gallery directory is set, and the test is skipped
    // otherwise.
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    const teststate::SavedProgramState<> saved;
    // One sheet per language, saved as btnpng-en.png and btnpng-zh.png.
    for (int zh = 0; zh <= 1; ++zh) {
        g_bChinese = zh;
        MessageSink sheet;
        sheet.resize(560, 130);
        sheet.setAutoFillBackground(true);
        QPalette pal = sheet.palette();
        pal.setColor(QPalette::Window, QColor::fromRgb(art::palette::Navy));
        sheet.setPalette(pal);
        int x = 4;
        // States 0 to 3 are plain, hover, checked and disabled. They are laid out left to right
        // with 20 pixels between them.
        for (int state = 0; state < 4; ++state) {
            auto* b = new TestPng(&sheet);
            b->SetImages(655, 656, 657);
            b->SetCheckedImages(657, 657, 657);
            b->SetChineseImages(4430, 4431, 4432, 4432, 4432, 4432);
            b->SetHover(state == 1);
            b->SetCheck(state == 2);
            b->setEnabled(state != 3);
            b->move(x, 10);
            x += b->width() + 20;
        }
        sheet.grab().save(dir + QStringLiteral("/btnpng-%1.png").arg(zh ? QStringLiteral("zh") : QStringLiteral("en")));
    }
}

} // namespace
