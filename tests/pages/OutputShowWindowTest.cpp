// The view shows and hides the output page only through its ShowWindow.
#include "pages/output/OutputDlg.h"
#include "platform/Messages.h"
#include "testsupport/FakeViewOperations.h"

#include <gtest/gtest.h>

TEST(OutputPageShowWindow, ShowCommandsShowAndHideThePage)
{
    QWidget container;
    FakeViewOperations view;
    COutputDlg page(&view, &container);
    container.show();

    page.ShowWindow(SW_HIDE);
    EXPECT_FALSE(page.isVisible());
    page.ShowWindow(SW_SHOW);
    EXPECT_TRUE(page.isVisible());
    page.ShowWindow(SW_HIDE);
    EXPECT_FALSE(page.isVisible());
    EXPECT_TRUE(view.Calls().empty());
}
