// The language button against the whole language table: every picture of
// the table's buttons in every state, the title, the status label, the
// menus' texts and the button's own pictures, from either language; and the
// shown page painted anew in the new language at once.
#include "ViewTestSupport.h"

#include "controls/BitButton.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"
#include "shell/ViewMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>

#include <array>

namespace viewtest {
namespace {

using Looks = std::array<unsigned, 6>;

// Plays the pointer over the button: hover, press, then a release away
// from it (no click) and leaving.
unsigned PictureWhen(QAbstractButton& button, bool hover, bool pressed, unsigned (*current)(QAbstractButton&))
{
    const QPointF inside(1, 1);
    const QPointF outside(-5, -5);
    if (hover) {
        QMouseEvent move(QEvent::MouseMove, inside, inside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &move);
    }
    if (pressed) {
        QMouseEvent press(QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &press);
    }
    const unsigned id = current(button);
    if (pressed) {
        QMouseEvent release(QEvent::MouseButtonRelease, outside, outside, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &release);
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    return id;
}

// Unchecked (first set) normal, hover, pressed, then checked (second set)
// normal, hover, pressed; the button's check or set is given back after.
Looks LooksOf(QAbstractButton& button)
{
    Looks looks{};
    auto* bit = qobject_cast<CBitButton*>(&button);
    auto* xp = qobject_cast<CXPButton*>(&button);
    const auto current = [](QAbstractButton& b) {
        if (auto* asBit = qobject_cast<CBitButton*>(&b))
            return asBit->CurrentBitmapId();
        return qobject_cast<CXPButton*>(&b)->CurrentBitmapId();
    };
    const bool wasChecked = bit != nullptr && bit->GetCheck();
    const int wasSet = xp != nullptr ? xp->GetBitmapSet() : 1;
    for (const bool second : {false, true}) {
        if (bit != nullptr)
            bit->SetCheck(second);
        else
            xp->SetBitmapSet(second ? 0 : 1);
        const std::size_t first = second ? 3 : 0;
        looks[first] = PictureWhen(button, false, false, current);
        looks[first + 1] = PictureWhen(button, true, false, current);
        looks[first + 2] = PictureWhen(button, true, true, current);
    }
    if (bit != nullptr)
        bit->SetCheck(wasChecked);
    else
        xp->SetBitmapSet(wasSet);
    return looks;
}

struct TableRow {
    int id;
    Looks chinese;
    Looks english;
};

// The language table of the form.
const TableRow kTable[] = {
    {2561, {905, 906, 907, 907, 908, 905}, {910, 909, 911, 911, 912, 910}},
    {2562, {4313, 4314, 4315, 4315, 4315, 4315}, {4303, 4304, 4305, 4305, 4305, 4305}},
    {2563, {4316, 4317, 4318, 4318, 4318, 4318}, {4306, 4307, 4308, 4308, 4308, 4308}},
    {2826, {8131, 8141, 8151, 8151, 8151, 8151}, {8101, 8111, 8121, 8121, 8121, 8121}},
    {2827, {8132, 8142, 8152, 8152, 8152, 8152}, {8102, 8112, 8122, 8122, 8122, 8122}},
    {2818, {8133, 8143, 8153, 8153, 8153, 8153}, {8103, 8113, 8123, 8123, 8123, 8123}},
    {2829, {773, 774, 774, 780, 779, 779}, {775, 776, 776, 782, 781, 781}},
    {8801, {8701, 8710, 8710, 8710, 8710, 8710}, {8720, 8730, 8730, 8730, 8730, 8730}},
    {8802, {8702, 8711, 8711, 8711, 8711, 8711}, {8721, 8731, 8731, 8731, 8731, 8731}},
    // Not connected; only the first set.
    {1413, {8751, 8740, 8740, 0, 0, 0}, {8753, 8742, 8742, 0, 0, 0}},
    // The language button offers the other language.
    {2847, {853, 854, 855, 853, 854, 855}, {856, 855, 854, 856, 855, 854}},
};

struct MenuText {
    int id;
    const char* chinese;
    const char* english;
};

const MenuText kMenuTexts[] = {
    {720, "加载 机器预置场景(&E)", "Load Machine Preset(&E)"},
    {721, "另存为 机器预置场景(&I)", "Save As Machine Preset(&I)"},
    {722, "删除 机器预置场景(&D)", "Delete Machine Preset(&D)"},
    {723, "加载 电脑上场景文件(&O)", "Load PC Presets File(&O)"},
    {724, "加载 整机场景", "Load All Presets"},
    {725, "另存为 电脑上场景文件(&S)", "Save As PC Presets File(&S)"},
    {726, "保存 整机场景", "Save All Presets"},
    {727, "固件更新", "Firmware Update"},
    {730, "帮助(&F)", "Help(&F)"},
    {731, "关于(&A)...", "About(&A)"},
};

class ViewLanguageTest : public ViewFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        g_bChinese = GetParam() ? 1 : 0;
    }
};

TEST_P(ViewLanguageTest, LanguageButtonFlipsEveryPictureAndTextOfTheTable)
{
    CVXT281View& v = MakeView();
    g_bDeviceOnline = 1;
    qobject_cast<QAbstractButton*>(FindCtrl(&v, 2847))->click();
    const bool zh = !GetParam();
    ASSERT_EQ(g_bChinese.load() != 0, zh);

    for (const TableRow& row : kTable)
        EXPECT_EQ(LooksOf(*qobject_cast<QAbstractButton*>(FindCtrl(&v, row.id))), zh ? row.chinese : row.english)
            << row.id;

    const auto* title = qobject_cast<QLabel*>(FindCtrl(&v, 2828));
    EXPECT_EQ(title->pixmap().toImage(), art::Image(zh ? 757 : 756).convertToFormat(title->pixmap().toImage().format()));

    auto* product = qobject_cast<CBitButton*>(FindCtrl(&v, 2835));
    product->setEnabled(false);
    for (const bool checked : {false, true}) {
        product->SetCheck(checked);
        EXPECT_EQ(product->CurrentBitmapId(), zh ? 786u : 787u);
    }

    EXPECT_EQ(qobject_cast<CShow_Link*>(FindCtrl(&v, 2776))->text(),
              zh ? QStringLiteral("已连接设备") : QStringLiteral("Connected device"));

    for (const MenuText& item : kMenuTexts) {
        const QMenu& menu = item.id <= 726 ? v.PresetsMenu() : v.SettingsMenu();
        const QAction* action = FindMenuItem(menu, item.id);
        ASSERT_NE(action, nullptr) << item.id;
        EXPECT_EQ(action->text(), QString::fromUtf8(zh ? item.chinese : item.english)) << item.id;
    }
}

// Gathers the regions a widget is painted in.
class PaintSpy : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The captions the pages paint are part of their backgrounds: a language
// switch repaints the whole of the shown page.
TEST_P(ViewLanguageTest, LanguageButtonRepaintsTheShownPageAtOnce)
{
    CVXT281View& v = MakeView();
    v.show();
    const bool zh = !GetParam();
    for (const int pageIndex : {1, 0, 2}) {
        v.ShowPage(pageIndex, true);
        QWidget* page = pageIndex == 0 ? static_cast<QWidget*>(v.InputPage())
                        : pageIndex == 1 ? static_cast<QWidget*>(v.OutputPage())
                                         : static_cast<QWidget*>(v.MixerPage());
        ASSERT_TRUE(PumpUntil([&] { return page->isVisible(); }));
        QCoreApplication::processEvents();
        PaintSpy spy;
        page->installEventFilter(&spy);
        // The page's own surface: what its controls leave of it.
        page->repaint();
        const QRegion surface = spy.painted;
        spy.painted = QRegion();

        qobject_cast<QAbstractButton*>(FindCtrl(&v, 2847))->click();
        ASSERT_TRUE(PumpUntil([&] { return (surface - spy.painted).isEmpty(); })) << "page " << pageIndex;
        page->removeEventFilter(&spy);
        EXPECT_EQ(g_bChinese.load() != 0, zh);
        // Back to the language the next page starts from.
        qobject_cast<QAbstractButton*>(FindCtrl(&v, 2847))->click();
        QCoreApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(FromEitherLanguage, ViewLanguageTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Chinese" : "English"; });

} // namespace
} // namespace viewtest
