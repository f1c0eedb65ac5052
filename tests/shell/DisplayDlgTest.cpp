// The progress window: place, flags, texts in both languages, the blinking
// while a transfer runs, the end of a transfer and of a factory reset, the
// window it disables, and the keys and close box that do nothing. Pictures
// of each state in both languages when VXT_GALLERY_DIR is set.
#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "platform/DialogUnits.h"
#include "shell/DisplayDlg.h"
#include "support/WholeProgramState.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class DisplayDlgTest : public teststate::WholeProgramStateTest, public testing::WithParamInterface<bool> {
protected:
    // Each test runs once per language. Busy is set at the start so that timer ticks treat a
    // transfer as running until a test clears it.
    void SetUp() override
    {
        g_bChinese = GetParam() ? 1 : 0;
        g_bTransferBusy = 1;
    }
    QString Shown() const { return dlg.Text()->StoredText(); }
    QColor Colour() const { return dlg.Text()->CurrentTextColor(); }
    // Picks the expected English or Chinese text by the test's parameter, decoding it as UTF-8.
    QString Pick(const char* en, const char* zh) const { return QString::fromUtf8(GetParam() ? zh : en); }

    QWidget view;
    // The dialog is built with view as its owner, and view is the window that ShowProgress
    // disables.
    CDisplayDlg dlg{&view};
};

TEST_P(DisplayDlgTest, ShowsATransferAtItsPlaceOverADisabledView)
{
    // The size is given as 191 by 50 dialog units and converted to pixels by DluSize.
    EXPECT_EQ(dlg.size(), DluSize(dlu::kDefault, 191, 50));
    EXPECT_TRUE(dlg.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dlg.windowType(), Qt::Tool);
    EXPECT_EQ(dlg.Text()->FontHeight(), 18);
    EXPECT_FALSE(dlg.Text()->IsBold());
    EXPECT_TRUE(dlg.Text()->IsCenter());

    dlg.ShowProgress(false);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.pos(), QPoint(500, 400));
    EXPECT_EQ(Shown(), Pick("Data transmission", "数据转换中,请勿中断"));
    EXPECT_EQ(dlg.windowTitle(), Pick("Data transmission", "数据传输"));
    EXPECT_TRUE(dlg.IsTimerRunning());
    // The view is disabled; the window over it is not.
    EXPECT_FALSE(view.isEnabled());
    EXPECT_TRUE(dlg.isEnabled());
}

TEST_P(DisplayDlgTest, BlinksWhileBusyThenSaysSoAndHides)
{
    dlg.ShowProgress(false);
    const QColor navy(0, 0, 128);
    const QColor red(255, 0, 0);
    EXPECT_EQ(Colour(), navy);
    std::vector<QColor> seen;
    for (int tick = 0; tick < 4; ++tick) {
        // The colour starts navy. The first tick keeps it navy and red follows every second tick,
        // so ticks 1 to 4 give navy, red, navy, red.
        dlg.OnTimer(CDisplayDlg::kTimerId);
        seen.push_back(Colour());
    }
    EXPECT_EQ(seen, (std::vector<QColor>{navy, red, navy, red}));
    // Another timer's tick changes nothing.
    dlg.OnTimer(7);
    EXPECT_EQ(Colour(), red);

    g_bTransferBusy = 0;
    // With busy cleared, the next tick shows the end text, hides the window, stops its timer and
    // enables the view again.
    dlg.OnTimer(CDisplayDlg::kTimerId);
    EXPECT_EQ(Shown(), Pick("End of data transmission", "数据传输结束"));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.IsTimerRunning());
    EXPECT_TRUE(view.isEnabled());
}

TEST_P(DisplayDlgTest, FactoryResetCreepsFillsWaitsAndHides)
{
    dlg.SetFactoryResetMode();
    dlg.ShowProgress(false);
    EXPECT_EQ(Shown(), Pick("Load factory defaults", "正在恢复出厂设置"));
    EXPECT_EQ(dlg.windowTitle(), Pick("Advanced", "高级"));
    CGradientProgressCtrl& bar = *dlg.Progress();
    // While busy, the bar creeps but stays short of its top: after 200 ticks it stands at 108 of
    // 110.
    EXPECT_EQ(bar.GetRangeUpper(), 110);
    EXPECT_EQ(bar.GetPos(), 0);
    for (int tick = 0; tick < 200; ++tick)
        dlg.OnTimer(CDisplayDlg::kTimerId);
    EXPECT_EQ(bar.GetPos(), 108);

    g_bTransferBusy = 0;
    dlg.OnTimer(CDisplayDlg::kTimerId);
    // One tick after busy clears, the bar fills to its top at 110.
    EXPECT_EQ(bar.GetPos(), 110);
    // Eleven more ticks, about 2.2 s, before the success shows.
    for (int tick = 0; tick < 10; ++tick) {
        dlg.OnTimer(CDisplayDlg::kTimerId);
        // ASSERT stops at the first tick on which the window has hidden, and the tick index names
        // it.
        ASSERT_TRUE(dlg.isVisible()) << tick;
    }
    dlg.OnTimer(CDisplayDlg::kTimerId);
    EXPECT_EQ(Shown(), Pick("Load factory default success", "恢复出厂设置成功"));
    EXPECT_FALSE(dlg.isVisible());
    // Success clears factory mode, so the next ShowProgress shows a transfer again.
    EXPECT_FALSE(dlg.IsFactoryMode());
    EXPECT_TRUE(view.isEnabled());
}

TEST_P(DisplayDlgTest, KeysAndTheCloseBoxLeaveItShowing)
{
    dlg.ShowProgress(false);
    // Return, Enter and Escape each go to the dialog as a key press, and none of them may hide it.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&dlg, &press);
        EXPECT_TRUE(dlg.isVisible()) << key;
    }
    // close() returns false because the close is refused. Calling reject and accept must also
    // leave the window showing.
    EXPECT_FALSE(dlg.close());
    dlg.reject();
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
}

TEST_P(DisplayDlgTest, HideProgressEnablesWhatItDisabled)
{
    dlg.ShowProgress(true);
    // No preset manager open: the view is the window that started it.
    EXPECT_FALSE(view.isEnabled());
    // HideProgress undoes ShowProgress directly, without waiting for a timer tick.
    dlg.HideProgress();
    EXPECT_TRUE(view.isEnabled());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.IsTimerRunning());
}

TEST_P(DisplayDlgTest, GalleryOfItsStates)
{
    const QString dir = qEnvironmentVariable("VXT_GALLERY_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    // Pictures are written only when the variable is set, and mkpath creates the directory if it
    // is missing.
    QDir().mkpath(dir);
    const QString suffix = GetParam() ? QStringLiteral("-zh.png") : QStringLiteral("-en.png");
    const auto save = [&](const char* name) {
        EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/progress-") + QString::fromLatin1(name) + suffix));
    };
    dlg.ShowProgress(false);
    // A range of 0 to 14 at position 5 leaves the bar partly filled in the picture.
    dlg.Progress()->SetRange(0, 14);
    dlg.Progress()->SetPos(5);
    save("transfer-blink-on");
    dlg.OnTimer(CDisplayDlg::kTimerId);
    // The two ticks give navy and then red, so this picture shows the red phase.
    dlg.OnTimer(CDisplayDlg::kTimerId);
    EXPECT_EQ(Colour(), QColor(255, 0, 0));
    save("transfer-blink-off");
    g_bTransferBusy = 0;
    dlg.OnTimer(CDisplayDlg::kTimerId);
    save("transfer-end");

    // Busy is set again, because the previous step cleared it to end the transfer. After 60
    // factory ticks the bar stands partway.
    g_bTransferBusy = 1;
    dlg.SetFactoryResetMode();
    dlg.ShowProgress(false);
    for (int tick = 0; tick < 60; ++tick)
        dlg.OnTimer(CDisplayDlg::kTimerId);
    save("factory");
}

// The name generator suffixes each test with Chinese or English, after its parameter.
INSTANTIATE_TEST_SUITE_P(Languages, DisplayDlgTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Chinese" : "English"; });

} // namespace
