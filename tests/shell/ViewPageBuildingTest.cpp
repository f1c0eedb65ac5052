// The pages the first screen does not show: built in the idle time after it
// (never before its first paint, never before the read at connect is in),
// hidden in their place; and every page switch painted in one repaint.
#include "ViewTestSupport.h"

#include "link/KTVFrame.h"
#include "pages/PageState.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/MessageIds.h"
#include "platform/CtrlId.h"
#include "shell/DisplayDlg.h"
#include "support/PaintProbe.h"

#include <QElapsedTimer>
#include <QTest>

#include <map>
#include <optional>

using namespace viewtest;

namespace {

// Whether the view had built a page off the first screen when it was first
// painted, and when the live set of the read at connect came in.
class PagesBuiltAt : public QObject {
public:
    explicit PagesBuiltAt(CVXT281View& view) : m_view(view) { view.installEventFilter(this); }

    std::optional<bool> firstPaint;
    std::optional<bool> liveSetRead;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool built = m_view.MixerPage() != nullptr || m_view.InputPage() != nullptr;
        if (event->type() == QEvent::Paint && !firstPaint)
            firstPaint = built;
        if (event->type() == WindowMessageEvent::EventType()
            && static_cast<WindowMessageEvent*>(event)->msg() == WM_PRESET_DATA_READ && !liveSetRead)
            liveSetRead = m_view.MixerPage() != nullptr;
        return false;
    }

private:
    CVXT281View& m_view;
};

// The paint events of every widget while it lives.
class PaintsPerWidget : public QObject {
public:
    PaintsPerWidget() { QApplication::instance()->installEventFilter(this); }
    ~PaintsPerWidget() override { QApplication::instance()->removeEventFilter(this); }
    PaintsPerWidget(const PaintsPerWidget&) = delete;
    PaintsPerWidget& operator=(const PaintsPerWidget&) = delete;

    int Of(const QObject* widget) const
    {
        const auto found = paints.find(widget);
        return found == paints.end() ? 0 : found->second;
    }
    // The most paints any of the page's own widgets (the page included) had.
    int MostWithin(const QWidget& page) const
    {
        int most = 0;
        for (const auto& [widget, count] : paints)
            if (widget == &page || page.isAncestorOf(static_cast<const QWidget*>(widget)))
                most = std::max(most, count);
        return most;
    }

    std::map<const QObject*, int> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void ExpectBuiltHiddenInPlace(const CVXT281View& view, const QWidget* page)
{
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isVisibleTo(&view));
    EXPECT_EQ(page->geometry(), page->parentWidget()->rect());
}

} // namespace

// Without a device the pages are built once the first screen has been
// painted (and a device has had time to answer), hidden behind the output
// page, which stays on show.
TEST_F(ViewFixture, PagesOffTheFirstScreenAreBuiltHiddenAfterItsFirstPaint)
{
    CVXT281View& v = MakeView();
    PagesBuiltAt builtAt(v);
    v.show();
    ASSERT_TRUE(PumpUntil([&] { return v.MixerPage() != nullptr && v.InputPage() != nullptr; }));
    EXPECT_EQ(builtAt.firstPaint, false);
    EXPECT_EQ(g_nCurPage, 1);
    EXPECT_TRUE(v.OutputPage()->isVisible());
    ExpectBuiltHiddenInPlace(v, v.MixerPage());
    ExpectBuiltHiddenInPlace(v, v.InputPage());
}

// With a device, the read at connect has the event loop first: while the
// device holds its answer the mixer page waits, however long; once the live
// set is in and the progress window has gone, it is built, hidden.
TEST_F(ViewFixture, PagesOffTheFirstScreenWaitForTheReadAtConnect)
{
    device.InjectFault(SimFault::Hold, 1, SimMatch{CMD_READ, BLOCK_OUTPUT, -1});
    CVXT281View& v = MakeView();
    PagesBuiltAt builtAt(v);
    v.show();
    OpenLink(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return device.HeldReplies() == 1 && builtAt.firstPaint.has_value(); }));
    // Past the first screen's settling and the wait for a device to answer.
    QElapsedTimer held;
    held.start();
    PumpUntil([&] { return held.elapsed() >= 3000; });
    EXPECT_EQ(v.MixerPage(), nullptr);
    EXPECT_TRUE(v.DisplayDlg()->isVisible());

    device.ReleaseHeld();
    ASSERT_TRUE(PumpUntil([&] { return v.MixerPage() != nullptr; }));
    EXPECT_EQ(builtAt.firstPaint, false);
    EXPECT_EQ(builtAt.liveSetRead, false);
    EXPECT_FALSE(v.DisplayDlg()->isVisible());
    ExpectBuiltHiddenInPlace(v, v.MixerPage());
    EXPECT_TRUE(v.OutputPage()->isVisible());
}

// A page switch is one repaint: the page shown and each of its controls are
// painted once, on its first visit (built then) as on any later one, also
// when a repaint of the window was already due.
TEST_F(ViewFixture, EachPageSwitchPaintsThePageShownOnce)
{
    CVXT281View& v = MakeView();
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    Settle();
    const auto shown = [&v](int page) -> QWidget* {
        switch (page) {
        case 0: return v.InputPage();
        case 1: return v.OutputPage();
        default: return v.MixerPage();
        }
    };
    for (const int page : {2, 1, 0, 2, 1}) {
        SCOPED_TRACE(page);
        PaintsPerWidget painted;
        // The switch comes with a repaint of the window already due, as a
        // click's own drawing of the button is.
        QMetaObject::invokeMethod(&v, [&v, page] { v.ShowPage(page, true); }, Qt::QueuedConnection);
        v.update(QRect(0, 0, 1, 1));
        Settle();
        ASSERT_NE(shown(page), nullptr);
        EXPECT_EQ(painted.Of(shown(page)), 1);
        EXPECT_EQ(painted.MostWithin(*shown(page)), 1);
    }
}

// The mixer page, in its place in the view, draws nothing that shows the
// focus, which a press on it gives it: taking it from its master edit and
// giving it back never repaints the whole page with all its controls.
TEST_F(ViewFixture, TheFocusComingAndGoingNeverRepaintsTheWholeMixerPage)
{
    CVXT281View& v = MakeView();
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.ShowPage(2, true);
    Settle();
    QWidget* masterEdit = FindCtrl(v.MixerPage(), mixerpage::kMasterEdit);
    ASSERT_NE(masterEdit, nullptr);
    EXPECT_FALSE(testsupport::RepaintedWholeAsFocusVisits(*v.MixerPage(), *masterEdit));
}
