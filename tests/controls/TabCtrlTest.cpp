// The tab controls: colour arithmetic, the look's colours, the framed panel
// without tabs, the hand-cursor rule and the draw modes.
#include "ButtonTestSupport.h"

#include "controls/EnTabCtrl.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Overrides the display depth so one test can draw the same tab at 32 and at 15 bits.
class FlatDisplayTab : public CEnTabCtrl {
public:
    using CEnTabCtrl::CEnTabCtrl;
    int bits = 32;

protected:
    int DisplayBitsPerPixel() const override { return bits; }
};

TEST(TabColours, DarkerAndLighterTruncateInSinglePrecision)
{
    // Each channel is multiplied in float and truncated: 255 × 0.9 = 229.5 → 0xE5; 0xE3 × 0.75 =
    // 170.25 → 0xAA.
    EXPECT_EQ(CBaseTabCtrl::Darker(QColor(255, 255, 255), 0.9f), QColor(0xE5, 0xE5, 0xE5));
    // 227 × 1.5 = 340 is capped at 255.
    EXPECT_EQ(CBaseTabCtrl::Lighter(QColor(0xE3, 0xE4, 0xEE), 1.5f), QColor(255, 255, 255));
    EXPECT_EQ(CBaseTabCtrl::Darker(QColor(0xE3, 0xE4, 0xEE), 0.75f), QColor(0xAA, 0xAB, 0xB2));
    // 127 × 0.9 = 114.3, 168 × 0.9 = 151.2 and 222 × 0.9 = 199.8, each truncated.
    EXPECT_EQ(CBaseTabCtrl::Darker(QColor(0x7F, 0xA8, 0xDE), 0.9f), QColor(114, 151, 199));
    // Black stays black, since scaling zero gives zero.
    EXPECT_EQ(CBaseTabCtrl::Lighter(QColor(0, 0, 0), 1.9f), QColor(0, 0, 0));
    // Factors outside their side of 1 are clamped.
    EXPECT_EQ(CBaseTabCtrl::Darker(QColor(100, 100, 100), 1.5f), QColor(100, 100, 100));
    EXPECT_EQ(CBaseTabCtrl::Lighter(QColor(100, 100, 100), 0.5f), QColor(100, 100, 100));
    // 100 × 1.5 = 150, 170 × 1.5 = 255, 10 × 1.5 = 15.
    EXPECT_EQ(CBaseTabCtrl::Lighter(QColor(100, 170, 10), 1.5f), QColor(150, 255, 15));
}

class TabLookTest : public ::testing::Test {
protected:
    // The look flags are class-wide, so each test resets them or they would reach later tests.
    void TearDown() override { CEnTabCtrl::EnableCustomLook(false, 0); }
};

TEST_F(TabLookTest, LookFlagsAreClassWideAndClearedByDisabling)
{
    CEnTabCtrl a;
    CEnTabCtrl b;
    // The flags are set and read through the class, with neither instance involved.
    CEnTabCtrl::EnableCustomLook(true, CEnTabCtrl::LOOK_ALL);
    EXPECT_EQ(CEnTabCtrl::LookFlags(), CEnTabCtrl::LOOK_ALL);
    CEnTabCtrl::EnableCustomLook(false, CEnTabCtrl::LOOK_ALL);
    EXPECT_EQ(CEnTabCtrl::LookFlags(), 0u);
}

TEST_F(TabLookTest, TabColoursByFlags)
{
    CEnTabCtrl tab;
    tab.SetBkgndColor(QColor(0xE3, 0xE4, 0xEE));
    const QColor face = CBaseTabCtrl::SysFaceColor();
    struct Case {
        unsigned flags;
        bool selected;
        QColor expected;
    };
    const Case cases[] = {
        {CEnTabCtrl::LOOK_ALL, true, QColor(0, 0, 0)},
        {CEnTabCtrl::LOOK_SELECTION, true, CBaseTabCtrl::Lighter(face, 1.4f)},
        {CEnTabCtrl::LOOK_FLAT, true, face},
        {CEnTabCtrl::LOOK_ALL, false, QColor(0xE3, 0xE4, 0xEE)},  // tab index 3 (none drawn yet)
        {CEnTabCtrl::LOOK_FLAT | CEnTabCtrl::LOOK_BACKTABS, false, CBaseTabCtrl::Darker(face, 0.9f)},
        {0, false, CBaseTabCtrl::Darker(face, 0.9f)},
        {CEnTabCtrl::LOOK_FLAT, false, QColor(0xE3, 0xE4, 0xEE)},
    };
    // Each enable has to replace the flags rather than add to them, or LOOK_SELECTION after
    // LOOK_ALL would still read black.
    for (const Case& c : cases) {
        CEnTabCtrl::EnableCustomLook(true, c.flags);
        EXPECT_EQ(tab.GetTabColor(c.selected), c.expected) << c.flags << c.selected;
    }
    // Text colours are read with LOOK_FLAT left from the last case.
    EXPECT_EQ(tab.GetTabTextColor(true), QColor(0xE5, 0, 0));
    EXPECT_EQ(tab.GetTabTextColor(false), QColor(0xE5, 0xE5, 0xE5));
}

TEST_F(TabLookTest, EnableDrawRefusesUnknownModes)
{
    CEnTabCtrl tab;
    EXPECT_EQ(tab.GetDrawMode(), 0);
    EXPECT_TRUE(tab.EnableDraw(2));
    // Mode 3 and −1 are refused and leave mode 2 in place.
    EXPECT_FALSE(tab.EnableDraw(3));
    EXPECT_FALSE(tab.EnableDraw(-1));
    EXPECT_EQ(tab.GetDrawMode(), 2);
}

TEST_F(TabLookTest, WithoutTabsModeTwoPaintsTheFramedPanel)
{
    // The main view's page container: all flags, background 0xEEE4E3.
    CEnTabCtrl::EnableCustomLook(true, CEnTabCtrl::LOOK_ALL);
    CEnTabCtrl tab;
    tab.EnableDraw(2);
    tab.SetBkgndColor(QColor(0xE3, 0xE4, 0xEE));
    tab.resize(200, 120);
    // Edges come from the background: Lighter by 1.5 caps at white, Darker by 0.75 gives 0xAA 0xAB
    // 0xB2, as in the colour test.
    const QImage shot = tab.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(255, 255, 255));       // top-left edge, lightened
    EXPECT_EQ(QColor(shot.pixel(0, 60)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(shot.pixel(199, 60)), QColor(0xAA, 0xAB, 0xB2));  // right edge, darkened
    EXPECT_EQ(QColor(shot.pixel(100, 119)), QColor(0xAA, 0xAB, 0xB2)); // bottom edge
    EXPECT_EQ(QColor(shot.pixel(100, 1)), QColor(0xE3, 0xE4, 0xEE));   // the background strip
    EXPECT_EQ(QColor(shot.pixel(100, 60)), CBaseTabCtrl::SysFaceColor());
    // The page area is inset 2 pixels on every side: 200 − 4 by 120 − 4.
    EXPECT_EQ(tab.DisplayRect(), QRect(2, 2, 196, 116));
}

TEST_F(TabLookTest, HandCursorRule)
{
    CEnTabCtrl tab;
    tab.resize(600, 100);
    for (int i = 0; i < 5; ++i)
        tab.InsertItem(i, QStringLiteral("Tab %1").arg(i));
    tab.SetCurSel(1);
    auto centre = [&](int i) { return tab.GetItemRect(i).center(); };
    ASSERT_TRUE(tab.HasHandCursor());
    // The first move over a tab only records it; the second applies the hand, Qt::BitmapCursor.
    Move(&tab, centre(2));
    EXPECT_EQ(tab.cursor().shape(), Qt::ArrowCursor) << "the first move only sets the flag";
    Move(&tab, centre(2));
    EXPECT_EQ(tab.cursor().shape(), Qt::BitmapCursor);
    for (int index : {1, 3}) {  // the selected tab and tab 3 never show the hand
        Move(&tab, centre(index));
        Move(&tab, centre(index));
        Move(&tab, centre(index));
        EXPECT_EQ(tab.cursor().shape(), Qt::ArrowCursor) << index;
    }
    // A point past the tabs hits no tab.
    EXPECT_EQ(tab.HitTest(QPoint(599, 99)), -1);
}

TEST_F(TabLookTest, PressSelectsATab)
{
    CEnTabCtrl tab;
    tab.resize(400, 80);
    tab.InsertItem(0, QStringLiteral("A"));
    tab.InsertItem(1, QStringLiteral("B"));
    int selected = -1;
    QObject::connect(&tab, &CBaseTabCtrl::selChanged, [&selected](int i) { selected = i; });
    Press(&tab, tab.GetItemRect(1).center());
    EXPECT_EQ(tab.GetCurSel(), 1);
    EXPECT_EQ(selected, 1);
    // An index past the two tabs returns the old selection, 1, and leaves none selected.
    EXPECT_EQ(tab.SetCurSel(7), 1);
    EXPECT_EQ(tab.GetCurSel(), -1);
}

TEST_F(TabLookTest, GradientNeedsMoreThanFifteenBits)
{
    CEnTabCtrl::EnableCustomLook(true, CEnTabCtrl::LOOK_ALL);
    FlatDisplayTab tab;
    tab.EnableDraw(2);
    tab.SetBkgndColor(QColor(0xE3, 0xE4, 0xEE));
    tab.resize(400, 120);
    tab.InsertItem(0, QStringLiteral("A"));
    tab.InsertItem(1, QStringLiteral("B"));
    tab.SetCurSel(0);
    const QRect r = tab.GetItemRect(1);
    const int x = r.center().x();
    tab.bits = 32;
    const QImage graded = tab.grab().toImage();
    // Rows 2 below the top and 3 above the bottom of unselected tab 1 differ only when a gradient
    // is drawn.
    EXPECT_NE(graded.pixel(x, r.top() + 2), graded.pixel(x, r.bottom() - 3));
    tab.bits = 15;
    const QImage flat = tab.grab().toImage();
    // At 15 bits the tab is filled flat.
    EXPECT_EQ(flat.pixel(x, r.top() + 2), flat.pixel(x, r.bottom() - 3));
}

TEST(TabGallery, WritesPictures)
{
    const QString dir = GalleryDir();
    // Pictures are written only when a gallery folder is given; otherwise the test skips.
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    CEnTabCtrl::EnableCustomLook(true, CEnTabCtrl::LOOK_ALL);
    CEnTabCtrl tab;
    tab.EnableDraw(2);
    tab.SetBkgndColor(QColor(0xE3, 0xE4, 0xEE));
    tab.resize(420, 120);
    tab.grab().save(dir + QStringLiteral("/tab-panel.png"));
    for (const char* t : {"Input", "Output", "Mixer", "System"})
        tab.InsertItem(tab.GetItemCount(), QString::fromUtf8(t));
    tab.SetCurSel(1);
    tab.grab().save(dir + QStringLiteral("/tab-tabs.png"));
    // TabGallery is not a TabLookTest, so it clears the class-wide flags itself.
    CEnTabCtrl::EnableCustomLook(false, 0);
}

} // namespace
