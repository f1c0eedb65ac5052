/*
 * Checks that a numeric control id is stored on a widget as its "ctrlId" property, and that it
 * reads back as -1 when never set or for a null widget. Also checks that FindCtrl searches only
 * the descendants of the widget it is given.
 */
#include "platform/CtrlId.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(CtrlId, SetIdIsReadBackAndStoredAsProperty)
{
    QWidget control;
    EXPECT_EQ(GetCtrlId(&control), -1);
    SetCtrlId(&control, 2773);
    EXPECT_EQ(GetCtrlId(&control), 2773);
    EXPECT_EQ(control.property("ctrlId").toInt(), 2773);
    EXPECT_EQ(GetCtrlId(nullptr), -1);
    SetCtrlId(nullptr, 1);  // ignored
}

TEST(CtrlId, FindsControlsAtAnyDepth)
{
    QWidget root;
    auto* page = new QWidget(&root);
    auto* button = new QWidget(page);
    auto* deep = new QWidget(new QWidget(button));
    SetCtrlId(page, 1000);
    SetCtrlId(button, 1001);
    SetCtrlId(deep, 1002);

    EXPECT_EQ(FindCtrl(&root, 1000), page);
    EXPECT_EQ(FindCtrl(&root, 1001), button);
    EXPECT_EQ(FindCtrl(&root, 1002), deep);
    EXPECT_EQ(FindCtrl(page, 1002), deep);
    EXPECT_EQ(FindCtrl(&root, 4242), nullptr);
    EXPECT_EQ(FindCtrl(nullptr, 1000), nullptr);
}

TEST(CtrlId, RootItselfIsNotAMatch)
{
    QWidget root;
    SetCtrlId(&root, 7);
    EXPECT_EQ(FindCtrl(&root, 7), nullptr);
}

TEST(CtrlId, NearestControlWinsWhenAnIdRepeatsDeeper)
{
    // Two embedded pages may reuse an id; a direct child is found before a grandchild.
    QWidget root;
    // The grandchild inPage is created before direct, so finding direct proves the search goes by
    // depth, not by creation order. Searching from page instead reaches inPage.
    auto* page = new QWidget(&root);
    auto* inPage = new QWidget(page);
    auto* direct = new QWidget(&root);
    SetCtrlId(inPage, 1200);
    SetCtrlId(direct, 1200);
    EXPECT_EQ(FindCtrl(&root, 1200), direct);
    EXPECT_EQ(FindCtrl(page, 1200), inPage);
}

TEST(CtrlId, WidgetsWithoutIdAreNotFoundAsMinusOne)
{
    QWidget root;
    new QWidget(&root);
    // The child has no id, and its -1 from GetCtrlId must not count as a match for -1.
    EXPECT_EQ(FindCtrl(&root, -1), nullptr);
}

}  // namespace
