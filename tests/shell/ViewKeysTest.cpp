// The form's keyboard rules: Tab never walks the form, Esc gives the view
// the focus, and the keys still reach the focused control.
#include "ViewTestSupport.h"

#include "controls/NumEdit.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"

#include <QLineEdit>
#include <QTest>

namespace viewtest {
namespace {

class ViewKeysTest : public ViewFixture {
protected:
    QLineEdit* NameEdit() const { return qobject_cast<QLineEdit*>(FindCtrl(view.get(), 1002)); }

    void ShowActive()
    {
        MakeView();
        view->show();
        view->activateWindow();
        QApplication::setActiveWindow(view.get());
    }

    // The key as the user presses it: to the window that has the focus,
    // then whatever the rules posted.
    static void Press(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
        QCoreApplication::sendPostedEvents();
    }

    static int FocusId() { return GetCtrlId(QApplication::focusWidget()); }

    // The first visible numeric field of a page.
    static CNumEdit* FirstField(QWidget* page)
    {
        for (CNumEdit* edit : page->findChildren<CNumEdit*>())
            if (edit->isVisibleTo(page))
                return edit;
        return nullptr;
    }
};

// The output page's own rules come first; the form's rule for Tab and
// Enter only puts the focus on the page's first field when no field has it,
// and that key is not taken as a second move.
TEST_F(ViewKeysTest, OutputPageRulesRunBeforeTheForms)
{
    ShowActive();
    view->ShowPage(1, true);
    COutputDlg* page = view->OutputPage();
    int firstField = 5200;
    for (int id = 6000; id <= 6014; ++id) {
        if (QWidget* delay = FindCtrl(page, id); delay != nullptr && delay->isVisibleTo(page)) {
            firstField = id;
            break;
        }
    }
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        page->setFocus();
        Press(key);
        EXPECT_EQ(FocusId(), firstField);
    }
    // Enter in a band's frequency goes on to its Q, once.
    FindCtrl(page, 5201)->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(FocusId(), 4501);
    // Esc: the page takes the focus, then the form gives it to the view.
    FindCtrl(page, 5201)->setFocus();
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), view.get());
}

TEST_F(ViewKeysTest, EscInAnyPagesFieldGivesTheViewTheFocus)
{
    ShowActive();
    for (const int pageIndex : {0, 1, 2}) {
        SCOPED_TRACE(pageIndex);
        view->ShowPage(pageIndex, true);
        QWidget* page = pageIndex == 0 ? static_cast<QWidget*>(view->InputPage())
            : pageIndex == 1           ? static_cast<QWidget*>(view->OutputPage())
                                       : static_cast<QWidget*>(view->MixerPage());
        ASSERT_NE(page, nullptr);
        CNumEdit* field = FirstField(page);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
        Press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), view.get());
    }
}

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
