// The shared fonts, the dialog brush and the speaker-role popup.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QMenu>

#include <map>
#include <set>

#include "controls/ProgramFonts.h"
#include "model/DataDefine.h"
#include "support/ProgramState.h"

namespace {

// Walks the menu depth first and maps the routing id of each leaf action to that action; submenu
// entries are not recorded, and emplace keeps the first action for a repeated id, so a duplicate
// id would show up as a smaller map.
void CollectActions(const QMenu* menu, std::map<int, QAction*>& byId)
{
    for (QAction* action : menu->actions()) {
        if (action->menu())
            CollectActions(action->menu(), byId);
        else
            byId.emplace(RoutingMenuId(action), action);
    }
}

// Texts of one menu level in order, submenu titles included, without descending.
QStringList Titles(const QMenu* menu)
{
    QStringList titles;
    for (QAction* action : menu->actions())
        titles << action->text();
    return titles;
}

// The submenu behind the entry at index; it is null when that entry is a plain action.
QMenu* Sub(const QMenu* menu, int index) { return menu->actions().at(index)->menu(); }

} // namespace

TEST(ProgramFonts, FontsByPixelSize)
{
    // The globals checked below are set up by this owner, which must stay alive while they are
    // read; the next test shows what goes away with it.
    ProgramDrawingObjects objects;
    struct Case {
        const QFont* font;
        int pixelSize;
        int weight;
        const char* family;
    };
    // g_fontArial14b and g_fontArial14c must match g_fontArial14 in size, weight and family, and
    // only the heavy font differs, with weight 1000 against 400.
    const Case cases[] = {
        {&g_fontArial16, 16, 400, "Liberation Sans"},
        {&g_fontArial108, 108, 400, "Liberation Sans"},
        {&g_fontArial14, 14, 400, "Liberation Sans"},
        {&g_fontArial14b, 14, 400, "Liberation Sans"},
        {&g_fontSong12, 12, 400, "WenQuanYi Micro Hei"},
        {&g_fontArial14c, 14, 400, "Liberation Sans"},
        {&g_fontArial16Heavy, 16, 1000, "Liberation Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(c.font->pixelSize(), c.pixelSize);
        EXPECT_EQ(static_cast<int>(c.font->weight()), c.weight);
        EXPECT_FALSE(c.font->italic());
        EXPECT_FALSE(c.font->underline());
        EXPECT_EQ(c.font->families().value(0), QString::fromLatin1(c.family));
    }
    // The fonts this program ships with are the ones drawn.
    EXPECT_EQ(QFontInfo(g_fontArial14).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(g_fontSong12).family(), QStringLiteral("WenQuanYi Micro Hei"));

    // The dialog brush is a solid fill of (227, 228, 238).
    EXPECT_EQ(g_brushDialog.style(), Qt::SolidPattern);
    EXPECT_EQ(g_brushDialog.color(), QColor(227, 228, 238));
}

TEST(ProgramFonts, ObjectsLiveOnlyWithTheirOwner)
{
    {
        ProgramDrawingObjects objects;
        EXPECT_NE(g_menuRouting, nullptr);
    }
    // Once the owner is gone the menu pointer must be null, RoutingMenuAction must give null, and
    // the brush must be back to no brush.
    EXPECT_EQ(g_menuRouting, nullptr);
    EXPECT_EQ(RoutingMenuAction(1), nullptr);
    EXPECT_EQ(g_brushDialog.style(), Qt::NoBrush);
}

TEST(RoutingMenu, EveryRoleOnceWithItsId)
{
    // Held for the whole test around the change to g_bChinese below.
    const teststate::SavedProgramState<> saved;
    g_bChinese = 0;
    ProgramDrawingObjects objects;
    ASSERT_NE(g_menuRouting, nullptr);

    std::map<int, QAction*> byId;
    CollectActions(g_menuRouting, byId);
    // 25 leaf actions, one per role 0 to 24, where role r has id 4100 + r, so role 12 is 4112 and
    // role 24 is 4124.
    ASSERT_EQ(byId.size(), 25u);
    for (int role = 0; role <= 24; ++role) {
        SCOPED_TRACE(role);
        ASSERT_EQ(byId.count(4100 + role), 1u);
        QAction* action = byId[4100 + role];
        EXPECT_EQ(RoutingMenuAction(role), action);
        EXPECT_TRUE(action->isCheckable());
        // The id is also stored on the action as its "ctrlId" property.
        EXPECT_EQ(action->property("ctrlId").toInt(), 4100 + role);
    }
    // Codes from the device above 24 are "no role".
    EXPECT_EQ(RoutingMenuAction(25), byId[4100]);
    // Out-of-range codes on both sides, 255 and -3 as well as 25, all fall back to the role 0
    // action, id 4100.
    EXPECT_EQ(RoutingMenuAction(255), byId[4100]);
    EXPECT_EQ(RoutingMenuAction(-3), byId[4100]);
}

TEST(RoutingMenu, LayoutInBothLanguages)
{
    struct Case {
        int chinese;
        QStringList top, front, sides, frontItems, threeWay, subwoofers;
    };
    // Five top entries: the no-role item, then the front, rear, centre and subwoofer submenus at
    // indices 1 to 4; front left and right each hold six items, rear left and right three, centre
    // three and subwoofers three, so 1 + 6 + 6 + 3 + 3 + 3 + 3 = 25 roles.
    const Case cases[] = {
        {0, {"NULL", "Front", "Rear", "Center", "Subwoofer"}, {"Left", "Right"}, {"Left", "Right"},
            {"Tweeter", "Midrange", "Woofer", "Midrange Tweeter", "Midrange Woofer", "Full"},
            {"Tweeter", "Woofer", "Full"}, {"L-Subwoofer", "R-Subwoofer", "Subwoofer"}},
        {1, {"空", "前置", "后置", "中置", "超低"}, {"左", "右"}, {"左", "右"},
            {"高频", "中频", "低频", "中高频", "中低频", "全频"}, {"高频", "低频", "全频"},
            {"左超低", "右超低", "超低"}},
    };
    const teststate::SavedProgramState<> saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chinese);
        g_bChinese = c.chinese;
        // The flag is set before the owner is built, and a fresh owner is made for each language,
        // because the menu texts are read when it is built.
        ProgramDrawingObjects objects;
        const QMenu* menu = g_menuRouting;
        EXPECT_EQ(Titles(menu), c.top);
        EXPECT_EQ(Titles(Sub(menu, 1)), c.front);
        EXPECT_EQ(Titles(Sub(Sub(menu, 1), 0)), c.frontItems);
        EXPECT_EQ(Titles(Sub(Sub(menu, 1), 1)), c.frontItems);
        EXPECT_EQ(Titles(Sub(menu, 2)), c.sides);
        EXPECT_EQ(Titles(Sub(Sub(menu, 2), 0)), c.threeWay);
        EXPECT_EQ(Titles(Sub(Sub(menu, 2), 1)), c.threeWay);
        EXPECT_EQ(Titles(Sub(menu, 3)), c.threeWay);
        EXPECT_EQ(Titles(Sub(menu, 4)), c.subwoofers);

        // Positions carry their roles: front right starts at 4107, rear
        // right at 4116, centre at 4119, subwoofers at 4122.
        EXPECT_EQ(RoutingMenuId(Sub(Sub(menu, 1), 1)->actions().at(0)), 4107);
        // The third rear-right item is 4116 + 2 = 4118.
        EXPECT_EQ(RoutingMenuId(Sub(Sub(menu, 2), 1)->actions().at(2)), 4118);
        EXPECT_EQ(RoutingMenuId(Sub(menu, 3)->actions().at(0)), 4119);
        // The third subwoofer item is 4122 + 2 = 4124.
        EXPECT_EQ(RoutingMenuId(Sub(menu, 4)->actions().at(2)), 4124);
    }
}

TEST(RoutingMenu, LanguageSwitchReloadsTheMenu)
{
    const teststate::SavedProgramState<> saved;
    g_bChinese = 0;
    ProgramDrawingObjects objects;
    EXPECT_EQ(RoutingMenuAction(0)->text(), QStringLiteral("NULL"));
    g_bChinese = 1;
    // After the flag changes, LoadRoutingMenu brings in the new texts while the role-to-id mapping
    // stays the same, as role 12 still gives 4112.
    LoadRoutingMenu();
    EXPECT_EQ(RoutingMenuAction(0)->text(), QStringLiteral("空"));
    EXPECT_EQ(RoutingMenuId(RoutingMenuAction(12)), 4112);
}
