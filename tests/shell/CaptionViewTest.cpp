// Start view: its two skinned buttons and the commands they give.
#include "shell/CaptionView.h"

#include "controls/xSkinButton.h"
#include "platform/CtrlId.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// FindCtrl must return the very objects the accessors hand out for ids 1781 and 1837. If a control
// is not a CxSkinButton, the qobject_cast yields null and the comparison fails.
TEST(CaptionView, HoldsTwoSkinnedButtonsByTheirIds)
{
    CCaptionView view;
    EXPECT_EQ(view.size(), QSize(707, 385));
    EXPECT_EQ(qobject_cast<CxSkinButton*>(FindCtrl(&view, 1781)), view.Mode1Button());
    EXPECT_EQ(qobject_cast<CxSkinButton*>(FindCtrl(&view, 1837)), view.Mode2Button());
    EXPECT_EQ(view.Mode1Button()->GetKind(), CxSkinButton::kPush);
}

TEST(CaptionView, ButtonsAskForTheTwoViewModes)
{
    CCaptionView view;
    QSignalSpy commands(&view, &CCaptionView::ViewCommand);
    // The click at (5, 5) lands inside each button. Each click must emit ViewCommand once, in
    // click order, with the command id as its first argument.
    QTest::mouseClick(view.Mode1Button(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(view.Mode2Button(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(commands.count(), 2);
    EXPECT_EQ(commands.at(0).at(0).toInt(), CCaptionView::ID_VIEW_MODE1);
    EXPECT_EQ(commands.at(1).at(0).toInt(), CCaptionView::ID_VIEW_MODE2);
}

TEST(CaptionView, WithoutAPictureOnlyTheButtonsAreDrawn)
{
    QWidget parent;
    parent.resize(707, 385);
    parent.setAutoFillBackground(true);
    QPalette green = parent.palette();
    green.setColor(QPalette::Window, QColor(0, 200, 0));
    parent.setPalette(green);
    auto* view = new CCaptionView(&parent);
    const QImage image = parent.grab().toImage();
    // A green pixel at (10, 10) means the view painted no background of its own over the parent.
    // The pixel just inside the button must differ from that green.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 200, 0));
    const QPoint inButton = view->Mode1Button()->geometry().topLeft() + QPoint(2, 2);
    EXPECT_NE(image.pixelColor(inButton), QColor(0, 200, 0));
}
