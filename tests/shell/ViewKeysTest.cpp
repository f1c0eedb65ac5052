// The form's keyboard rules: Tab never walks the form, Esc gives the view
// the focus, and the keys still reach the focused control.
#include "ViewTestSupport.h"

#include "platform/CtrlId.h"

#include <QLineEdit>
#include <QTest>

namespace viewtest {
namespace {

class ViewKeysTest : public ViewFixture {
protected:
    QLineEdit* NameEdit() const { return qobject_cast<QLineEdit*>(FindCtrl(view.get(), 1002)); }
};

TEST_F(ViewKeysTest, TabStaysAndEscGivesTheViewTheFocus)
{
    MakeView();
    view->show();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    for (const int page : {0, 1, 2}) {
        view->ShowPage(page, true);
        NameEdit()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), NameEdit());
        QTest::keyClick(NameEdit(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), NameEdit()) << "page " << page;
        QTest::keyClick(NameEdit(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), view.get()) << "page " << page;
    }
}

TEST_F(ViewKeysTest, KeysStillReachTheFocusedControl)
{
    MakeView();
    view->show();
    QApplication::setActiveWindow(view.get());
    NameEdit()->setFocus();
    int returns = 0;
    QObject::connect(NameEdit(), &QLineEdit::returnPressed, [&] { ++returns; });
    QTest::keyClicks(NameEdit(), QStringLiteral("ab"));
    QTest::keyClick(NameEdit(), Qt::Key_Return);
    EXPECT_EQ(NameEdit()->text(), QStringLiteral("ab"));
    EXPECT_EQ(returns, 1);
}

} // namespace
} // namespace viewtest
