// The view's commands: menus 112 and 113 below their buttons, the items'
// handlers, help, the page and window buttons, the window drag and the
// graph option.
#include "TransferTestSupport.h"

#include "controls/BitButton.h"
#include "pages/GraphOption.h"
#include "pages/PageState.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "platform/PopupSeam.h"
#include "platform/Settings.h"
#include "presets/ProgramDlg.h"
#include "shell/ViewGlobals.h"
#include "shell/ViewMenus.h"
#include "support/ModalScript.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace viewtest {
namespace {

using linktest::Transport;

// The enabled state of every item, in menu order (separators left out).
std::map<int, bool> EnabledItems(const QMenu& menu)
{
    // Keyed by the id from MenuCommandId, so tests compare sets of id/state pairs and not
    // positions; an id met twice keeps the state of its later action.
    std::map<int, bool> items;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            items[MenuCommandId(action)] = action->isEnabled();
    return items;
}

// Opens a menu through its button and records what it offered and where.
struct MenuSeen {
    // Filled by the chooser from the menu the button popped up; stays empty if no menu was shown.
    std::map<int, bool> items;
    // The menu's position at the moment it was handed to the chooser.
    QPoint at;
};

// With the default pick of -1 the menu is dismissed without a choice; otherwise FindMenuItem picks
// that id, so its handler runs inside the click.
MenuSeen OpenMenu(CVXT281View& view, int buttonId, int pick = -1)
{
    MenuSeen seen;
    // The chooser lives only for this call, and its lambda sees the popped-up menu before anything
    // is chosen from it.
    const ScopedPopupChooser chooser([&](QMenu& menu) -> QAction* {
        seen.items = EnabledItems(menu);
        seen.at = menu.pos();
        return pick < 0 ? nullptr : FindMenuItem(menu, pick);
    });
    // The click runs synchronously, so when it returns `seen` already holds what the menu offered.
    qobject_cast<QAbstractButton*>(FindCtrl(&view, buttonId))->click();
    return seen;
}

// Returns the global point two pixels under the button's bottom-left corner; a button 20 high
// gives local (0, 22), mapped to global.
QPoint BelowButton(const CVXT281View& view, int buttonId)
{
    const QWidget* button = FindCtrl(&view, buttonId);
    return button->mapToGlobal(QPoint(0, button->height() + 2));
}

TEST_F(TransferFixture, PresetMenuGreysTheDeviceItemsWhileNoLinkIsOpen)
{
    MakeView();
    MenuSeen seen = OpenMenu(*view, 8801);
    EXPECT_EQ(seen.items, (std::map<int, bool>{{720, false}, {721, false}, {722, false}, {723, true},
                                               {725, true}, {724, false}, {726, false}}));
    EXPECT_EQ(seen.at, BelowButton(*view, 8801));

    // Before the link opens, only 723 and 725 of the first menu are enabled.
    OpenLink(Transport::Tcp);
    // The form takes clicks again once the live set is in.
    ASSERT_TRUE(LiveSetShown());
    seen = OpenMenu(*view, 8801);
    // Once online, every item of the first menu is enabled.
    for (const auto& [id, enabled] : seen.items)
        EXPECT_TRUE(enabled) << id;

    // The second menu's three items are enabled regardless of the link.
    seen = OpenMenu(*view, 8802);
    EXPECT_EQ(seen.items, (std::map<int, bool>{{727, true}, {730, true}, {731, true}}));
    EXPECT_EQ(seen.at, BelowButton(*view, 8802));
}

TEST_F(TransferFixture, PresetManagerItemsOpenTheManagerInTheirMode)
{
    ConnectOnline(Transport::Tcp);
    const struct {
        int item;
        int mode;
    } cases[] = {{720, CProgramDlg::kLoad}, {721, CProgramDlg::kSaveAs}, {722, CProgramDlg::kDelete}};
    for (const auto& c : cases) {
        // Counts manager dialogs, so the test fails whether an item opens none or opens two.
        int opened = 0;
        onDialog = [&](QDialog& dialog) {
            auto* manager = qobject_cast<CProgramDlg*>(&dialog);
            ASSERT_NE(manager, nullptr);
            ++opened;
            EXPECT_EQ(manager->m_nMode, c.mode);
            EXPECT_EQ(manager->m_pView, static_cast<CViewOperations*>(view.get()));
            EXPECT_EQ(g_pPresetDlg.data(), manager);
            manager->CancelButton()->click();
        };
        OpenMenu(*view, 8801, c.item);
        EXPECT_EQ(opened, 1) << c.item;
        EXPECT_TRUE(g_pPresetDlg.isNull());
    }
}

// The file items ask for their file first; cancelled, nothing is sent.
TEST_F(TransferFixture, FileItemsAskForTheirFileFirst)
{
    ConnectOnline(Transport::Tcp);
    // Every case rejects the dialog, which stands for a cancelled choice.
    for (const int item : {723, 724, 725, 726}) {
        int asked = 0;
        onDialog = [&](QDialog& dialog) {
            // Only file dialogs are counted, although any dialog that appears is rejected.
            asked += qobject_cast<QFileDialog*>(&dialog) != nullptr ? 1 : 0;
            dialog.reject();
        };
        const int sentBefore = device.ReceivedCount();
        // Drain collects whatever the item queued for sending; a cancelled choice must queue
        // nothing.
        std::vector<Queued> queued = Drain([&] { OpenMenu(*view, 8801, item); });
        EXPECT_EQ(asked, 1) << item;
        EXPECT_TRUE(queued.empty()) << item;
        // Only requires that the count does not fall, since traffic the link sends on its own may
        // still arrive meanwhile.
        EXPECT_GE(device.ReceivedCount(), sentBefore);
    }
    EXPECT_TRUE(boxes.empty());
}

// Stands in for the desktop: what it was asked to open.
class UrlsOpened : public QObject {
    Q_OBJECT
public slots:
    // Looked up by the name "Open" given to setUrlHandler, so the name must match; Q_OBJECT and
    // the moc include make the slot findable.
    void Open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

class HelpTest : public TransferFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // Set before each test builds its view, so the view picks up the parameter's language.
        g_bChinese = GetParam() ? 1 : 0;
        // Routes file: URLs to m_opened instead of the desktop, so the test can see what help
        // would open.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "Open");
    }
    void TearDown() override
    {
        // Removed before the fixture's teardown, so no later open reaches m_opened after it is
        // gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        TransferFixture::TearDown();
    }

    UrlsOpened m_opened;
    // A temporary directory, so the help file can be absent, a folder or a regular file.
    QTemporaryDir folder;
};

TEST_P(HelpTest, OpensOnlyARegularHelpFileOfTheLanguage)
{
    const bool zh = GetParam();
    MakeView();
    const QString name = zh ? QStringLiteral("CH_Help.chm") : QStringLiteral("EN_Help.chm");
    // Beside the program, whatever folder it was started from.
    EXPECT_EQ(zh ? g_szHelpFileCn : g_szHelpFileEn, QDir(QCoreApplication::applicationDirPath()).filePath(name));
    // Points the global help path into the temporary folder after checking its default.
    const QString path = folder.filePath(name);
    (zh ? g_szHelpFileCn : g_szHelpFileEn) = path;

    enum class Make { Nothing, Folder, File };
    const struct {
        Make make;
        bool opens;
    } cases[] = {{Make::Nothing, false}, {Make::Folder, false}, {Make::File, true}};
    for (const auto& c : cases) {
        // Clears both a folder and a file of that name, so nothing from the previous case counts;
        // rmdir removes only an empty folder.
        QDir(folder.path()).rmdir(name);
        QFile::remove(path);
        if (c.make == Make::Folder)
            QDir(folder.path()).mkdir(name);
        if (c.make == Make::File) {
            QFile file(path);
            // Opening for writing creates an empty file; QFile closes it at the closing brace.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        boxes.clear();
        m_opened.urls.clear();
        OpenMenu(*view, 8802, 730);
        if (c.opens) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(m_opened.urls, (std::vector<QUrl>{QUrl::fromLocalFile(path)}));
        } else {
            EXPECT_TRUE(m_opened.urls.empty());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, zh ? QStringLiteral("没有发现帮助文件!") : QStringLiteral("Not find help file!"));
            // The missing-file box has type MB_QUIT and code 0.
            EXPECT_EQ(boxes[0].type, MB_QUIT);
            EXPECT_EQ(boxes[0].code, 0);
        }
    }
}

// Names the two instances "English" and "Chinese" instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Chinese" : "English"; });

TEST_F(ViewFixture, PageButtonsSwitchToTheirPageOnce)
{
    CVXT281View& v = MakeView();
    auto* inputButton = qobject_cast<CBitButton*>(FindCtrl(&v, 2562));
    auto* mixerButton = qobject_cast<CBitButton*>(FindCtrl(&v, 2563));
    const struct {
        int button;
        int page;
        bool inputShown;
        bool mixerShown;
    } steps[] = {{2562, 0, true, false}, {2562, 0, true, false}, {2563, 2, false, true}, {2563, 2, false, true},
                 {2562, 0, true, false}};
    // A page not built yet is not shown either.
    const auto shown = [&v](const QWidget* page) { return page != nullptr && page->isVisibleTo(&v); };
    for (const auto& step : steps) {
        qobject_cast<QAbstractButton*>(FindCtrl(&v, step.button))->click();
        EXPECT_EQ(g_nCurPage, step.page);
        EXPECT_EQ(shown(v.InputPage()), step.inputShown);
        EXPECT_EQ(shown(v.MixerPage()), step.mixerShown);
        // Each button's check state follows whether its own page is shown.
        EXPECT_EQ(inputButton->GetCheck(), step.inputShown);
        EXPECT_EQ(mixerButton->GetCheck(), step.mixerShown);
        // Neither button ever shows the output page.
        EXPECT_FALSE(v.OutputPage()->isVisibleTo(&v));
    }
}

TEST_F(ViewFixture, MinimiseButtonMinimisesTheWindowOnceTheClickIsOver)
{
    CVXT281View& v = MakeView();
    v.show();
    // The click only posts the minimise request, so the window is not minimised yet.
    qobject_cast<QAbstractButton*>(FindCtrl(&v, 2772))->click();
    EXPECT_FALSE(v.isMinimized());
    // Delivers the posted request, then lets the window state change be processed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(v.isMinimized());
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint local, QPoint global)
{
    // A press or a move holds the left button, so a move counts as a drag; a release holds none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    // A move reports NoButton as the changed button, because no button changed.
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
    QApplication::sendEvent(&widget, &event);
}

TEST_F(ViewFixture, DragKeepsTheGrabbedPointUnderThePointer)
{
    // The drag moves this top-level frame; the frame owns and deletes the view.
    QWidget frame;
    ViewLinkSetup setup;
    setup.hidPort = &port;
    setup.probe = &probe;
    setup.timings = linktest::FastTimings();
    setup.claimsFolder = claimsDir.filePath(QStringLiteral("claims"));
    auto* v = new CVXT281View(document, setup, &frame);
    v->move(0, 0);
    v->OnInitialUpdate();
    // The view sits at (0, 0) inside a frame placed at (100, 80).
    frame.move(100, 80);
    frame.show();

    // A spot of the form's own surface, left of the title.
    const QPoint grab(5, 50);
    // The grab point must hit no child, or the child would take the press and no drag would start.
    ASSERT_EQ(v->childAt(grab), nullptr);
    SendMouse(*v, QEvent::MouseButtonPress, grab, v->mapToGlobal(grab));
    for (const QPoint pointer : {QPoint(300, 400), QPoint(20, 30), QPoint(640, 200)}) {
        SendMouse(*v, QEvent::MouseMove, v->mapFromGlobal(pointer), pointer);
        // For pointer (300, 400) and grab (5, 50), the view's origin must end up at global (295,
        // 350).
        EXPECT_EQ(v->mapToGlobal(grab), pointer);
    }
    SendMouse(*v, QEvent::MouseButtonRelease, v->mapFromGlobal(QPoint(640, 200)), QPoint(640, 200));
    const QPoint after = frame.pos();
    // After the release, a move drags nothing.
    SendMouse(*v, QEvent::MouseMove, QPoint(10, 10), QPoint(900, 900));
    EXPECT_EQ(frame.pos(), after);

    // A press on a page belongs to the page: the window stays.
    const QPoint onPage = v->OutputPage()->mapTo(v, QPoint(300, 300));
    SendMouse(*v, QEvent::MouseButtonPress, onPage, v->mapToGlobal(onPage));
    SendMouse(*v, QEvent::MouseMove, onPage + QPoint(50, 50), v->mapToGlobal(onPage) + QPoint(50, 50));
    SendMouse(*v, QEvent::MouseButtonRelease, onPage + QPoint(50, 50), v->mapToGlobal(onPage) + QPoint(50, 50));
    EXPECT_EQ(frame.pos(), after);
    // Delivers what the presses posted before the fixture tears the view down.
    QCoreApplication::sendPostedEvents();
}

TEST_F(ViewFixture, GraphOptionReadsWholeNumbersAndIsWrittenAsText)
{
    const struct {
        const char* stored;
        int option;
    } cases[] = {{nullptr, 1}, {"0", 0}, {"1", 1}, {"7", 7}, {"abc", 1}, {"", 1}, {"1.5", 1}};
    const QString name = QStringLiteral("Line_Set");
    for (const auto& c : cases) {
        // Each case starts with no view and no settings file, so the view reads only what this
        // case stored.
        DestroyView();
        QFile::remove(settings::StorageLocation());
        if (c.stored != nullptr)
            settings::WriteString(settings::kKeyLineSet, name, QString::fromLatin1(c.stored));
        g_showEqCurveOnOutputGraph = 1;
        CVXT281View& v = MakeView();
        EXPECT_EQ(g_showEqCurveOnOutputGraph, c.option) << (c.stored ? c.stored : "missing");
        // A missing value is written back as "1".
        if (c.stored == nullptr) {
            EXPECT_EQ(settings::ReadString(settings::kKeyLineSet, name), QStringLiteral("1"));
        }
        g_showEqCurveOnOutputGraph = 0;
        // SaveLineSet stores the global as text, so 0 reads back as "0".
        v.SaveLineSet();
        EXPECT_EQ(settings::ReadString(settings::kKeyLineSet, name), QStringLiteral("0"));
    }
    // Restores the option for the tests that follow.
    g_showEqCurveOnOutputGraph = 1;
}

} // namespace
} // namespace viewtest

#include "ViewCommandsTest.moc"
