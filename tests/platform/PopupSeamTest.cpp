// Popup menus through the seam: the installed chooser picks as a user would,
// and only an enabled action of the menu counts.
#include "platform/PopupSeam.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <gtest/gtest.h>

TEST(PopupSeam, TheChoosersPickIsReturnedOnlyWhenAUserCouldMakeIt)
{
    QMenu menu;
    QAction* first = menu.addAction(QStringLiteral("first"));
    QAction* disabled = menu.addAction(QStringLiteral("disabled"));
    disabled->setEnabled(false);
    QMenu other;
    QAction* foreign = other.addAction(QStringLiteral("foreign"));

    struct Case {
        QAction* pick;
        QAction* result;
    };
    for (const Case& c : {Case{first, first}, Case{disabled, nullptr}, Case{foreign, nullptr}, Case{nullptr, nullptr}}) {
        QMenu* seen = nullptr;
        QPoint seenAt;
        ScopedPopupChooser chooser([&](QMenu& shown) {
            seen = &shown;
            seenAt = shown.pos();
            return c.pick;
        });
        EXPECT_EQ(RunPopupMenu(menu, QPoint(10, 12)), c.result);
        EXPECT_EQ(seen, &menu);
        // The chooser sees the menu where it would have opened.
        EXPECT_EQ(seenAt, QPoint(10, 12));
    }
}
