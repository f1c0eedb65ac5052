// The output fader strip on its own: what each control writes into the
// output record and its link group, what it posts to its page, the paste
// with its checks and question, loading with a refused level, the keys,
// enabling under the map lock, the role menu, and its places and pictures.
#include "OutputTestSupport.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "link/ChangeScan.h"
#include "link/KTVFrame.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutRoute_Dlg.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "platform/PopupSeam.h"
#include "res/Artwork.h"
#include "sim/SimDevice.h"
#include "sim/SimServer.h"
#include "support/ModalScript.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <string>

using namespace outputtest;

namespace {

// Eight output strips on a FakeStripPage, which takes the place of the output page and records
// what the strips post and call on it.
class StripTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        page = std::make_unique<FakeStripPage>(&doc->m_data, &view);
        // Each strip belongs to the page, serves output i, loads background 390 and its pictures,
        // is sized to that background and stays hidden until a test shows it.
        for (int i = 0; i < 8; ++i) {
            auto* strip = new COutRoute_Dlg(page.get());
            strip->SetChannel(i);
            strip->SetOwner(page.get());
            strip->LoadBackground(390, 390, 390, 390);
            strip->LoadFrameBitmap(390);
            strip->LoadStateBitmaps(390, 390);
            strip->setGeometry(0, 0, strip->GetBackWidth(), strip->GetBackHeight());
            strip->hide();
            strips[static_cast<std::size_t>(i)] = strip;
        }
    }

    void TearDown() override
    {
        // The strips are Qt children of the page, so resetting the page destroys them too; the
        // array's pointers are not used afterwards.
        page.reset();
        OutputFixture::TearDown();
    }

    COutRoute_Dlg& Strip(int i) { return *strips[static_cast<std::size_t>(i)]; }

    // The strip of output `i` alone on a shown page, with the focus inside.
    COutRoute_Dlg& Show(int i)
    {
        COutRoute_Dlg& s = Strip(i);
        s.show();
        page->show();
        // The page is made the active window so setFocus and hasFocus behave as for a user.
        page->activateWindow();
        QApplication::setActiveWindow(page.get());
        return s;
    }

    std::vector<Posted> TakePosted()
    {
        // Flush delivers the queued posts into page->posted first; the vector is then moved out
        // and cleared, so the next call only sees posts made after this one.
        Flush();
        std::vector<Posted> p = std::move(page->posted);
        page->posted.clear();
        return p;
    }

    std::unique_ptr<FakeStripPage> page;
    std::array<COutRoute_Dlg*, 8> strips{};
};

// ---- level, on/off and polarity --------------------------------------------------------

struct LevelCase {
    const char* name;
    std::int16_t storedLevel;
    std::uint8_t storedOn;
    // Acts on strip 0 after it has loaded the stored level and switch.
    std::function<void(COutRoute_Dlg&)> act;
    int level;       // the record's level afterwards
    int on;          // the record's switch afterwards
    bool written;    // the level was stored (main mark stamped, linked output copied)
};

// Typed text committed as the field does when it loses the focus.
void CommitField(COutRoute_Dlg& s, const char* text)
{
    // SetDirty marks the text as typed; the focus-out event is what makes the field commit it,
    // without moving the real focus.
    s.LevelEdit()->setText(QString::fromLatin1(text));
    s.LevelEdit()->SetDirty(true);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(s.LevelEdit(), &out);
}

void Fader(COutRoute_Dlg& s, int pos, unsigned msg)
{
    // The slider is moved first and the message carries its id and position, as the slider reports
    // a move.
    s.LevelSlider()->SetPos(pos);
    SendMessage(&s, msg, COutRoute_Dlg::kLevelSliderId, pos);
}

// Typed dB becomes 600 + 10 × dB: "-20.0" is 400 and "-12.5" is 475; "-30.0" over a stored 300 is
// the same value and writes nothing, while a fader report of the stored level still writes but
// leaves the switch off.
const LevelCase kLevelCases[] = {
    {"field new level switches a muted output on", 500, 0, [](COutRoute_Dlg& s) { CommitField(s, "-20.0"); }, 400,
        1, true},
    {"field different value", 300, 1, [](COutRoute_Dlg& s) { CommitField(s, "-12.5"); }, 475, 1, true},
    {"field same value does nothing", 300, 0, [](COutRoute_Dlg& s) { CommitField(s, "-30.0"); }, 300, 0, false},
    {"field OFF stores 0", 300, 1, [](COutRoute_Dlg& s) { CommitField(s, "OFF"); }, 0, 1, true},
    {"plus steps 0.1 dB and switches on", 300, 0, [](COutRoute_Dlg& s) { s.LevelSlider()->SetPos(300); s.OnLevelUp(); },
        301, 1, true},
    {"minus steps 0.1 dB", 300, 1, [](COutRoute_Dlg& s) { s.LevelSlider()->SetPos(300); s.OnLevelDown(); }, 299, 1,
        true},
    {"plus at 600 does nothing", 600, 1, [](COutRoute_Dlg& s) { s.LevelSlider()->SetPos(600); s.OnLevelUp(); }, 600,
        1, false},
    {"minus at 0 does nothing", 0, 0, [](COutRoute_Dlg& s) { s.LevelSlider()->SetPos(0); s.OnLevelDown(); }, 0, 0,
        false},
    {"fader drag writes and switches on", 300, 0, [](COutRoute_Dlg& s) { Fader(s, 420, WM_SLIDER_CHANGING); }, 420, 1,
        true},
    {"fader report of the stored level writes, keeps muted", 300, 0,
        [](COutRoute_Dlg& s) { Fader(s, 300, WM_SLIDER_CHANGING); }, 300, 0, true},
    {"fader release writes", 300, 1, [](COutRoute_Dlg& s) { Fader(s, 10, WM_SLIDER_CHANGED); }, 10, 1, true},
    {"other fader ids are ignored", 300, 0,
        [](COutRoute_Dlg& s) { SendMessage(&s, WM_SLIDER_CHANGING, 2846, 100); }, 300, 0, false},
};

TEST_F(StripTest, LevelEditsWriteTheRecordAndItsLinkGroup)
{
    // Every case runs offline and online; online only decides whether the main marks are stamped.
    for (const int online : {0, 1}) {
        for (const LevelCase& c : kLevelCases) {
            SCOPED_TRACE(std::string(c.name) + (online ? " online" : " offline"));
            // Offline while the records are seeded, so setting them queues nothing; output 1 is
            // linked only after the seeding.
            g_bDeviceOnline = 0;
            g_linkGroup[1] = 1;
            Out(0).SetLevel(c.storedLevel);
            Out(0).SetEnabled(c.storedOn);
            Out(1).SetEnabled(0);
            Out(1).SetLevel(123);
            for (int o : {0, 1})
                Out(o).SetMainChanged(0);
            g_linkGroup[1] = 0; // output 2 linked to output 1
            COutRoute_Dlg& s = Strip(0);
            ASSERT_TRUE(s.LoadFromRecord());
            // The recorded calls are cleared after loading so only the action's calls remain.
            page->lowGainSyncs.clear();
            page->linkedReloads.clear();
            g_bDeviceOnline = online;

            c.act(s);

            EXPECT_EQ(Out(0).GetLevel(), c.level);
            EXPECT_EQ(Out(0).IsEnabled(), c.on);
            EXPECT_EQ(s.OnOffButton()->GetCheck(), c.on != 0);
            // A written level stamps the main mark only online: offline the mark stays 0 even when
            // the level changed.
            EXPECT_EQ(Out(0).IsMainChanged(), c.written ? online : 0);
            // The linked output 1 gets the new level only when it was written; otherwise it keeps
            // 123.
            EXPECT_EQ(Out(1).GetLevel(), c.written ? c.level : 123);
            EXPECT_EQ(Out(1).IsMainChanged(), c.written ? online : 0);
            EXPECT_EQ(Out(1).IsEnabled(), 0) << "the switch is never copied";
            // A written level asks the page once to reload the rows linked to output 0.
            EXPECT_EQ(page->linkedReloads, c.written ? std::vector<int>{0} : std::vector<int>{});
            EXPECT_TRUE(page->lowGainSyncs.empty()) << "output 1 has no low-gain panel";
            EXPECT_EQ(s.LevelSlider()->GetPos(), c.level);
        }
    }
    // g_linkGroup outlives the test, so output 1's entry is put back to 1.
    g_linkGroup[1] = 1;
}

TEST_F(StripTest, LevelZeroReadsOffInTheLanguage)
{
    COutRoute_Dlg& s = Strip(2);
    s.LoadFromRecord();
    CommitField(s, "OFF");
    // Committing OFF sets the record's level-off flag.
    EXPECT_EQ(Out(2).GetLevelOff(), 1);
    EXPECT_EQ(s.LevelEdit()->text(), QStringLiteral("OFF"));
    g_bChinese = 1;
    // Switching the language redraws the stored OFF in Chinese.
    s.SetLanguageBitmaps();
    EXPECT_EQ(s.LevelEdit()->text(), QStringLiteral("关闭"));
    CommitField(s, "-0.5");
    // "-0.5" is 600 - 5 = 595, and the field reads it back in its own format with "dB".
    EXPECT_EQ(Out(2).GetLevel(), 595);
    EXPECT_EQ(s.LevelEdit()->text(), QStringLiteral("-0.5dB"));
}

TEST_F(StripTest, LowGainPanelFollowsOutputsFourAndFive)
{
    for (const int output : {4, 5}) {
        COutRoute_Dlg& s = Strip(output);
        s.LoadFromRecord();
        page->lowGainSyncs.clear();
        CommitField(s, "-20.0");
        // A field commit on output 4 or 5 syncs the low-gain panel whether it is shown or not.
        EXPECT_EQ(page->lowGainSyncs, std::vector<int>{1}) << "the field updates the panel, shown or not";
        page->lowGainSyncs.clear();
        Fader(s, 100, WM_SLIDER_CHANGING);
        // A fader move syncs it only while g_bLowGainShown is set.
        EXPECT_TRUE(page->lowGainSyncs.empty()) << "the fader only while the panel is shown";
        g_bLowGainShown = 1;
        Fader(s, 110, WM_SLIDER_CHANGING);
        EXPECT_EQ(page->lowGainSyncs, std::vector<int>{1});
        g_bLowGainShown = 0;
    }
}

TEST_F(StripTest, FaderTakingTheFocusLeavesAMutedOutputMuted)
{
    COutRoute_Dlg& s = Show(3);
    Out(3).SetLevel(450);
    Out(3).SetEnabled(0);
    s.LoadFromRecord();
    // Tab focus on the fader, with no move, must leave the level and the switch of a muted output
    // as they are.
    s.LevelSlider()->setFocus(Qt::TabFocusReason);
    Flush();
    EXPECT_EQ(Out(3).IsEnabled(), 0);
    EXPECT_EQ(Out(3).GetLevel(), 450);
    EXPECT_FALSE(s.OnOffButton()->GetCheck());
}

TEST_F(StripTest, FaderReleaseHandsTheFocusToTheLevelField)
{
    COutRoute_Dlg& s = Show(0);
    s.LoadFromRecord();
    // A released fader passes the focus to the level field.
    Fader(s, 200, WM_SLIDER_CHANGED);
    EXPECT_TRUE(s.LevelEdit()->hasFocus());
}

TEST_F(StripTest, SwitchAndPolarityTouchOnlyTheirOwnOutput)
{
    Out(0).SetLevel(500);
    Out(1).SetLevel(77);
    Out(1).SetMainChanged(0);
    g_bDeviceOnline = 1;
    g_linkGroup[1] = 0;
    COutRoute_Dlg& s = Strip(0);
    s.LoadFromRecord();

    // The click turns output 0 off and, online, stamps its main mark, but does not reach linked
    // output 1.
    s.OnOffButton()->click();
    EXPECT_EQ(Out(0).IsEnabled(), 0);
    EXPECT_FALSE(s.OnOffButton()->GetCheck());
    EXPECT_EQ(Out(0).IsMainChanged(), 1);
    EXPECT_EQ(Out(1).IsEnabled(), 1);
    EXPECT_EQ(Out(1).IsMainChanged(), 0) << "the switch is not copied";

    // The polarity click stores output 0's main values again, so linked output 1 receives the
    // level 500 and a mark, but not the polarity.
    s.PolarityButton()->click();
    EXPECT_EQ(Out(0).GetPolarity(), 1);
    EXPECT_TRUE(s.PolarityButton()->GetCheck());
    EXPECT_EQ(Out(1).GetPolarity(), 0) << "polarity never travels";
    EXPECT_EQ(Out(1).GetLevel(), 500) << "but the level does";
    EXPECT_EQ(Out(1).IsMainChanged(), 1);
    g_linkGroup[1] = 1;
}

// ---- messages to the page ----------------------------------------------------------------

TEST_F(StripTest, SelectAndLinkPostToThePage)
{
    // Output 0 is the current output.
    g_nCurOutput = 0;
    Strip(2).SelectButton()->click();
    Strip(0).SetSelected(true);
    // Clicking the current output's select button posts nothing.
    Strip(0).SelectButton()->click(); // the current output: nothing
    Strip(1).SetSelected(true);       // selected only as a linked output
    // Strip 1 checked only as part of a link still posts its selection when clicked.
    Strip(1).SelectButton()->click();
    // Two clicks on the link button post WM_LINK_LR with 1, then with 0.
    Strip(3).LinkButton()->click();
    Strip(3).LinkButton()->click();
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{WM_SELECT_OUTPUT, 2, 0}, {WM_SELECT_OUTPUT, 1, 0},
                                {WM_LINK_LR, 3, 1}, {WM_LINK_LR, 3, 0}}));
    // Strip 0's select button stays checked after its click.
    EXPECT_TRUE(Strip(0).SelectButton()->GetCheck());
    Strip(0).SetSelected(false);
    EXPECT_FALSE(Strip(0).IsSelected());
    EXPECT_FALSE(Strip(0).SelectButton()->GetCheck());
}

TEST_F(StripTest, PasteAsksThenPostsPasteBeforeSelect)
{
    // Source 1 reads as CH2 in the questions: the texts count channels from 1.
    g_channelClipboard.SetSource(1);
    ModalScript script;
    // The three questions are answered Yes, Yes, No in order.
    script.ThenBox(IDYES).ThenBox(IDYES).ThenBox(IDNO);
    Strip(4).OnPaste();                                  // menu: paste and select
    SendMessage(&Strip(5), WM_PASTE_CHANNEL, 0, 0);      // Ctrl+V: paste only
    Strip(3).OnPaste();                                  // answered No
    // Each paste posts the source as wParam and the target as lParam; only the menu paste adds a
    // select, and the answer No posts nothing.
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{WM_PASTE_CHANNEL, 1, 4}, {WM_SELECT_OUTPUT, 4, 0},
                                {WM_PASTE_CHANNEL, 1, 5}}));
    EXPECT_EQ(script.BoxTexts(), (std::vector<QString>{QStringLiteral("Whether copy CH2 data to CH5"),
                                     QStringLiteral("Whether copy CH2 data to CH6"),
                                     QStringLiteral("Whether copy CH2 data to CH4")}));
    // The first question box carries the English prompt code.
    EXPECT_EQ(script.Runs()[0].code, CMessageBox::kCodePromptEnglish);
    EXPECT_EQ(g_channelClipboard.Source(), 1) << "a paste keeps the clipboard";
}

TEST_F(StripTest, PasteRefusalsAndChineseQuestion)
{
    ModalScript script;
    // A linked target refuses, even with an empty clipboard.
    g_linkGroup[1] = 0;
    // The refusal text quotes the strip's role name, so ShowRoleName runs before each refusal,
    // again after the language switch.
    Strip(1).ShowRoleName();
    script.ThenBox(IDOK);
    Strip(1).OnPaste();
    g_bChinese = 1;
    Strip(1).ShowRoleName();
    script.ThenBox(IDOK);
    Strip(1).OnPaste();
    g_linkGroup[1] = 1;
    // Empty clipboard, or the copied output itself: nothing at all.
    Strip(2).OnPaste();
    g_channelClipboard.SetSource(2);
    // The clipboard's own output as target: no box, no post.
    Strip(2).OnPaste();
    script.ThenBox(IDYES);
    // Output 2 pasted to output 0 asks in Chinese, "CH3" to "CH1", and is answered Yes.
    Strip(0).OnPaste();
    EXPECT_EQ(script.BoxTexts(), (std::vector<QString>{QStringLiteral("FR-Full: linked, channel copy not allowed"),
                                     QStringLiteral("前置右全频已经联调,禁止通道拷贝"),
                                     QStringLiteral("是否拷贝CH3的数据到CH1")}));
    // The refusal box has code 0.
    EXPECT_EQ(script.Runs()[0].code, 0) << "the refusal has the program's own caption";
    EXPECT_EQ(script.Runs()[2].code, CMessageBox::kCodePromptChinese);
    // Only the paste answered Yes posted.
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{WM_PASTE_CHANNEL, 2, 0}, {WM_SELECT_OUTPUT, 0, 0}}));
}

TEST_F(StripTest, CopyPasteMenuDisablesPasteWithoutGreying)
{
    COutRoute_Dlg& s = Show(0);
    QMenu* menu = s.CopyPasteMenu();
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->data().toInt(), COutRoute_Dlg::kCopyItemId);
    EXPECT_EQ(items[1]->data().toInt(), COutRoute_Dlg::kPasteItemId);
    // The disabled text colour equals the active one, so a disabled Paste does not look grey.
    EXPECT_EQ(menu->palette().color(QPalette::Disabled, QPalette::Text),
        menu->palette().color(QPalette::Active, QPalette::Text));
    std::vector<bool> pasteEnabled;
    std::vector<QString> texts;
    int pick = 0;
    // The chooser stands in for the user: it notes whether Paste is enabled and the two texts,
    // then returns the item at index pick.
    ScopedPopupChooser chooser([&](QMenu& shown) -> QAction* {
        pasteEnabled.push_back(shown.actions()[1]->isEnabled());
        texts.push_back(shown.actions()[0]->text() + "/" + shown.actions()[1]->text());
        return shown.actions()[pick];
    });
    // Paste is disabled on an empty clipboard, so choosing it does nothing.
    pick = 1; // Paste on an empty clipboard: cannot be chosen
    s.ShowCopyPasteMenu(QPoint(120, 30));
    pick = 0;
    // Copy on strip 0 makes output 0 the clipboard source.
    s.ShowCopyPasteMenu(QPoint(120, 30));
    EXPECT_EQ(g_channelClipboard.Source(), 0);
    g_bChinese = 1;
    ModalScript script;
    script.ThenBox(IDYES);
    pick = 1;
    // Strip 2 now offers Paste, enabled, with Chinese texts; its question is answered Yes.
    Strip(2).ShowCopyPasteMenu(QPoint(120, 30));
    EXPECT_EQ(pasteEnabled, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(texts.back(), QStringLiteral("复制/粘贴"));
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{WM_PASTE_CHANNEL, 0, 2}, {WM_SELECT_OUTPUT, 2, 0}}));
}

TEST_F(StripTest, KeysPostToThePage)
{
    COutRoute_Dlg& s = Show(2);
    s.LevelEdit()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(s.LevelEdit()->hasFocus());
    // Return posts a commit, Tab posts a move to the right and keeps the focus in the field,
    // Ctrl+C copies output 2, and Escape sends the focus to the strip and is posted like any other
    // key.
    QTest::keyClick(s.LevelEdit(), Qt::Key_Return);
    QTest::keyClick(s.LevelEdit(), Qt::Key_Tab);
    EXPECT_TRUE(s.LevelEdit()->hasFocus()) << "no dialog tab order";
    QTest::keyClick(s.LevelEdit(), Qt::Key_C, Qt::ControlModifier);
    Flush();
    EXPECT_EQ(g_channelClipboard.Source(), 2);
    QTest::keyClick(s.LevelEdit(), Qt::Key_Escape);
    EXPECT_TRUE(s.hasFocus());
    // Escape reaches the field, which reports its keys like any other.
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{WM_EDIT_COMMIT, COutRoute_Dlg::kLevelEditId, 0},
                                {WM_FOCUS_NEXT_EDIT, COutRoute_Dlg::kLevelEditId, VK_RIGHT},
                                {WM_FOCUS_NEXT_EDIT, COutRoute_Dlg::kLevelEditId, VK_ESCAPE}}));
}

// ---- loading ---------------------------------------------------------------------------------

TEST_F(StripTest, RefusedStoredLevelIsShownClampedAndReported)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        view.Clear();
        // 700 lies above 600, the fader's top.
        Out(1).SetLevel(700);
        Out(1).SetEnabled(0);
        Out(1).SetPolarity(1);
        // Queues the answer to the question the load asks about the refused level.
        answers.Then(yes);
        COutRoute_Dlg& s = Strip(1);
        // The fader is placed at 5 so the check below shows whether the load moved it.
        s.LevelSlider()->SetPos(5);
        // Answered Yes the load returns false and asks the view once for the aux mode; answered No
        // it returns true and moves the fader to 600.
        EXPECT_EQ(s.LoadFromRecord(), !yes);
        EXPECT_EQ(view.Count("SendAuxMode"), yes ? 1 : 0);
        // Either way the field shows the level clamped to the top, 0.0dB.
        EXPECT_EQ(s.LevelEdit()->text(), QStringLiteral("0.0dB"));
        EXPECT_EQ(s.LevelSlider()->GetPos(), yes ? 5 : 600) << "a refusal leaves the fader";
        EXPECT_FALSE(s.OnOffButton()->GetCheck());
        EXPECT_TRUE(s.PolarityButton()->GetCheck());
        EXPECT_EQ(Out(1).GetLevel(), 700) << "the stored value is kept";
    }
    // The question is asked once per load.
    EXPECT_EQ(answers.asked, 2);
}

TEST_F(StripTest, LoadLevelAndPolarityReadTheRecord)
{
    COutRoute_Dlg& s = Strip(5);
    Out(5).SetLevel(250);
    Out(5).SetPolarity(1);
    s.LoadLevel();
    s.LoadPolarity();
    EXPECT_EQ(s.LevelSlider()->GetPos(), 250);
    EXPECT_EQ(s.LevelSpin()->StoredPos(), 250);
    // 250 is 350 tenths below 600, so -35.0dB.
    EXPECT_EQ(s.LevelEdit()->text(), QStringLiteral("-35.0dB"));
    EXPECT_TRUE(s.PolarityButton()->GetCheck());
}

TEST_F(StripTest, RoleNameByLanguageAndUnknownCodes)
{
    struct Case {
        int output;
        std::uint8_t role;
        bool chinese;
        const char* text;
    };
    const Case cases[] = {
        {0, 6, false, "FL-Full"}, {0, 6, true, "前置左全频"}, {1, 4, false, "FL-M && T"},
        {2, 0, false, "NULL"}, {2, 0, true, "空"}, {3, 25, false, ""}, {3, 255, true, ""},
    };
    for (const Case& c : cases) {
        SetOutputRole(c.output, c.role);
        g_bChinese = c.chinese ? 1 : 0;
        Strip(c.output).ShowRoleName();
        EXPECT_EQ(Strip(c.output).RoleNameButton()->text(), QString::fromUtf8(c.text)) << int(c.role);
    }
    EXPECT_TRUE(Strip(0).RoleNameButton()->isHidden()) << "nothing shows the role button";
}

// ---- enabling, link mark, language ---------------------------------------------------------

TEST_F(StripTest, MapLockDisablesOnlyStripsWithoutARole)
{
    // Output 0 has a role and output 6 has none.
    COutRoute_Dlg& mapped = Strip(0);
    COutRoute_Dlg& unmapped = Strip(6);
    // Disabling keeps a strip with a role enabled, all but its role name button, and disables the
    // whole strip without a role.
    mapped.EnableWindow(false);
    unmapped.EnableWindow(false);
    EXPECT_TRUE(mapped.isEnabled());
    EXPECT_TRUE(mapped.OnOffButton()->isEnabled());
    EXPECT_TRUE(mapped.LevelEdit()->IsEditEnabled());
    EXPECT_FALSE(mapped.RoleNameButton()->isEnabledTo(&mapped));
    EXPECT_FALSE(unmapped.isEnabled());
    EXPECT_FALSE(unmapped.LevelEdit()->IsEditEnabled());
    EXPECT_FALSE(unmapped.OnOffButton()->isEnabledTo(&unmapped));
    EXPECT_FALSE(unmapped.SelectButton()->isEnabledTo(&unmapped));

    // Enabling again restores every control of both strips.
    mapped.EnableWindow(true);
    unmapped.EnableWindow(true);
    EXPECT_TRUE(mapped.RoleNameButton()->isEnabledTo(&mapped));
    EXPECT_TRUE(unmapped.isEnabled());
    EXPECT_TRUE(unmapped.OnOffButton()->isEnabled());
    EXPECT_TRUE(unmapped.LevelEdit()->IsEditEnabled());
}

TEST_F(StripTest, LinkMarkAndLanguagePictures)
{
    COutRoute_Dlg& s = Strip(0);
    // The link button shows 809 without a mark and 811 with it.
    EXPECT_EQ(s.LinkButton()->CurrentBitmapId(), 809u);
    s.SetLinkMark(true);
    EXPECT_EQ(s.LinkButton()->CurrentBitmapId(), 811u);
    s.SetLinkMark(false);
    EXPECT_EQ(s.LinkButton()->CurrentBitmapId(), 809u);

    EXPECT_EQ(s.PolarityButton()->CurrentBitmapId(), 4370u);
    g_bChinese = 1;
    s.SetLanguageBitmaps();
    // The polarity picture changes with the language and again with its check.
    EXPECT_EQ(s.PolarityButton()->CurrentBitmapId(), 4380u);
    s.PolarityButton()->SetCheck(true);
    EXPECT_EQ(s.PolarityButton()->CurrentBitmapId(), 4383u);
}

// ---- role menu -------------------------------------------------------------------------------

TEST_F(StripTest, RoleMenuStatesAreWorkedOutWithoutChangingTheTable)
{
    const RoleTable before = g_roleTable;
    COutRoute_Dlg& s = Strip(0); // FL-Full
    // ComputeRoleStates returns a new table and leaves g_roleTable unchanged.
    const RoleTable states = s.ComputeRoleStates();
    EXPECT_EQ(g_roleTable, before);
    // The entry at kRoleOutputBase + 0 holds output 0's role.
    EXPECT_EQ(states[kRoleOutputBase + 0], ROLE_FL_FULL);
    EXPECT_EQ(states[ROLE_FL_FULL], ROLE_ITEM_FREE) << "free once output 1 gives it up";
    EXPECT_EQ(states[ROLE_FL_TWEETER], ROLE_ITEM_BLOCKED) << "the right side is full range";
    EXPECT_EQ(states[ROLE_FR_FULL], ROLE_ITEM_IN_USE);

    ASSERT_NE(g_menuRouting, nullptr);
    // The marks as the menu opens: own role checked and enabled, taken roles
    // checked and grey, free roles enabled.
    COutRoute_Dlg::UpdateRoleMenu(*g_menuRouting, states, 0);
    EXPECT_TRUE(RoutingMenuAction(ROLE_FL_FULL)->isChecked());
    EXPECT_TRUE(RoutingMenuAction(ROLE_FL_FULL)->isEnabled());
    EXPECT_TRUE(RoutingMenuAction(ROLE_FR_FULL)->isChecked());
    EXPECT_FALSE(RoutingMenuAction(ROLE_FR_FULL)->isEnabled());
    EXPECT_FALSE(RoutingMenuAction(ROLE_FL_TWEETER)->isChecked());
    EXPECT_FALSE(RoutingMenuAction(ROLE_FL_TWEETER)->isEnabled());
    EXPECT_TRUE(RoutingMenuAction(ROLE_NONE)->isEnabled());

    // Choosing the strip's own role posts nothing.
    s.OnRoleMenu(ROLE_FL_FULL); // its own role: nothing
    ScopedPopupChooser chooser([](QMenu&) { return RoutingMenuAction(ROLE_NONE); });
    // The strip does not change the table itself: it posts WM_ASSIGN_ROLE with output 0 and the
    // chosen role.
    s.OnRoleButton();
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{WM_ASSIGN_ROLE, 0, ROLE_NONE}}));
    EXPECT_EQ(g_roleTable, before);
}

// ---- against the simulated device --------------------------------------------------------

// Runs the change scan as the link worker does, sending each frame to the
// simulated device on 127.0.0.1 and waiting for its answer, until nothing
// is pending (the scan's status poll, its only read).
void DrainChangesTo(CKTV_Data& root, SimDevice& device, std::uint16_t port)
{
    // 60 seconds is only a limit for a hung test.
    constexpr int kPatienceMs = 60000; // only keeps a broken test from hanging
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(socket.waitForConnected(kPatienceMs));
    // At most 50 frames are sent; reaching the end is reported as a failure.
    for (int guard = 0; guard < 50; ++guard) {
        // SendNextChange must return a frame on every call, the status poll once nothing else is
        // pending.
        const std::unique_ptr<CSendData> frame = SendNextChange(root, nullptr);
        ASSERT_TRUE(frame);
        const auto bytes = frame->GetData();
        // Each frame is written whole, and its answer is read and dropped before the next frame is
        // built.
        socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        ASSERT_TRUE(socket.waitForBytesWritten(kPatienceMs));
        ASSERT_TRUE(socket.waitForReadyRead(kPatienceMs));
        socket.readAll();
        // The status poll is the scan's only read.
        const std::vector<SimFrame> seen = device.ReceivedFrames();
        // A read as the last frame the device saw means the scan has run out of changes.
        if (!seen.empty() && seen.back().cmd == CMD_READ)
            return;
    }
    ADD_FAILURE() << "the change scan never ran dry";
}

TEST_F(StripTest, EditsOnlineBecomeExactlyTheMainSlotWritesOnTheDevice)
{
    SimDevice device;
    SimServer server{device};
    std::string error;
    // Port 0 lets the server pick a free port; Port() reads it back.
    ASSERT_TRUE(server.Start(0, &error)) << error;
    g_linkGroup[1] = 0; // output 2 linked to output 1
    // Strips 0 to 5 are loaded before the marks are reset, so loading leaves no pending change.
    for (int i = 0; i < 6; ++i)
        Strip(i).LoadFromRecord();
    doc->m_data.ResetChangeMarks(0);
    g_curPresetSlot = 0;
    g_bDeviceOnline = 1;

    CommitField(Strip(0), "-20.0");                 // outputs 0 and 1 (linked)
    Fader(Strip(2), 100, WM_SLIDER_CHANGING);      // a drag: two reports,
    Fader(Strip(2), 120, WM_SLIDER_CHANGING);      // one write of the latest
    Strip(3).PolarityButton()->click();
    Strip(5).OnOffButton()->click();
    DrainChangesTo(doc->m_data, device, server.Port());

    // Besides the outputs' writes the scan renames the live set "Custom"
    // once a change went out (a system item, not an output write).
    std::vector<int> written;
    // Only output-block frames are counted; other frames the scan sends are skipped.
    for (const SimFrame& f : device.ReceivedFrames()) {
        if (f.block != BLOCK_OUTPUT)
            continue;
        EXPECT_EQ(f.cmd, CMD_WRITE);
        EXPECT_EQ(f.sub, SLOT_MAIN) << "output " << int(f.channel);
        written.push_back(f.channel);
    }
    // Outputs 0 and 1 (linked), 2, 3 and 5 are each written once, in ascending order; output 4 was
    // not touched.
    EXPECT_EQ(written, (std::vector<int>{0, 1, 2, 3, 5}));
    const SimState state = device.State();
    for (const int o : written) {
        // The device offset of output o's main slot.
        const std::size_t at = kOutputBlockOffset + kOutputBlockSize * static_cast<std::size_t>(o) + kSlotSize * SLOT_MAIN;
        // The device's live bytes match g_paramImage at the same offset for the whole slot.
        EXPECT_TRUE(std::equal(state.live.begin() + static_cast<std::ptrdiff_t>(at),
            state.live.begin() + static_cast<std::ptrdiff_t>(at + kSlotSize),
            g_paramImage.begin() + static_cast<std::ptrdiff_t>(at)))
            << "output " << o << ": the device holds the packed main slot";
    }

    // Offline edits are never queued.
    const std::size_t before = device.ReceivedFrames().size();
    // Offline edits on strip 4 queue nothing, so the drain sends only the status poll: one more
    // frame, a read.
    g_bDeviceOnline = 0;
    CommitField(Strip(4), "-30.0");
    Strip(4).PolarityButton()->click();
    DrainChangesTo(doc->m_data, device, server.Port());
    const std::vector<SimFrame> after = device.ReceivedFrames();
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.back().cmd, CMD_READ);
    server.Stop();
    g_linkGroup[1] = 1;
}

// ---- places and pictures -----------------------------------------------------------------

TEST_F(StripTest, ControlsSitAtTheirTemplatePlacesInsideTheStrip)
{
    COutRoute_Dlg& s = Strip(0);
    // 138 × 104 is the size of background 390, which the strip took in SetUp.
    EXPECT_EQ(s.size(), QSize(138, 104));
    struct Place {
        int id;
        QPoint at;
    };
    // Dialog units of template 110 with Arial 7's base units (5, 11).
    const Place places[] = {
        {COutRoute_Dlg::kSelectId, {10, 3}}, {COutRoute_Dlg::kLinkId, {105, 6}},
        {COutRoute_Dlg::kPolarityId, {3, 41}}, {COutRoute_Dlg::kOnOffId, {48, 41}},
        {COutRoute_Dlg::kLevelEditId, {89, 44}}, {COutRoute_Dlg::kLevelDownId, {5, 74}},
        {COutRoute_Dlg::kLevelSliderId, {26, 73}}, {COutRoute_Dlg::kLevelUpId, {116, 74}},
    };
    std::vector<QRect> shown;
    // Each control must sit at its place, lie inside the strip and overlap none of the controls
    // checked before it.
    for (const Place& p : places) {
        QWidget* w = FindCtrl(&s, p.id);
        ASSERT_NE(w, nullptr) << p.id;
        EXPECT_EQ(w->pos(), p.at) << p.id;
        EXPECT_TRUE(s.rect().contains(w->geometry())) << p.id << " leaves the strip";
        for (const QRect& other : shown)
            EXPECT_FALSE(other.intersects(w->geometry())) << p.id << " overlaps another control";
        shown.push_back(w->geometry());
    }
    // The level field is 47 × 12 pixels.
    EXPECT_EQ(FindCtrl(&s, COutRoute_Dlg::kLevelEditId)->size(), QSize(47, 12));
    const QLineEdit* field = s.LevelEdit();
    // The 4 pixels are the 2 that QLineEdit keeps aside on either side of its text.
    EXPECT_LE(field->fontMetrics().horizontalAdvance(QStringLiteral("-60.0dB")) + 4, field->width())
        << "the longest level reads whole";
    // The level spin exists but is hidden.
    EXPECT_TRUE(FindCtrl(&s, COutRoute_Dlg::kLevelSpinId)->isHidden());
}

TEST_F(StripTest, EveryPictureOfTheStripExists)
{
    for (const int id : {390, 281, 358, 282, 809, 810, 811, 849, 850, 851, 852, 529, 530, 531, 526, 527, 528, 4376,
             4377, 4370, 4371, 4372, 4373, 4374, 4375, 4378, 4379, 4380, 4381, 4382, 4383, 4384, 4385, 4388, 4389})
        EXPECT_TRUE(art::Exists(id)) << id;
    // Four pictures per output, for outputs 0 to 7.
    for (int i = 0; i < 8; ++i)
        for (const int id : {400 + i, 410 + i, 420 + i, 633 + i})
            EXPECT_TRUE(art::Exists(id)) << id;
    // Six triplets of consecutive ids, starting at 857 and three apart.
    for (int k = 0; k < 6; ++k)
        for (const int id : {857 + 3 * k, 858 + 3 * k, 859 + 3 * k})
            EXPECT_TRUE(art::Exists(id)) << id;
    EXPECT_EQ(art::Size(390), QSize(138, 104));
}

TEST_F(StripTest, GalleryBothLanguages)
{
    const QString dir = GalleryDir();
    // Skips unless the gallery directory is set.
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR to write the pictures";
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        COutRoute_Dlg& s = Show(0);
        s.SetLanguageBitmaps();
        // Six picture ids for the select button, chosen by the language, so the button drawn
        // matches the language.
        s.SelectButton()->SetBitmaps(chinese ? 400 : 857, chinese ? 420 : 858, chinese ? 420 : 858,
            chinese ? 410 : 859, chinese ? 410 : 859, chinese ? 410 : 859);
        s.SetSelected(true);
        Out(0).SetLevel(480);
        s.LoadFromRecord();
        // The grab of the strip must save under the language's name.
        EXPECT_TRUE(s.grab().save(dir + (chinese ? "/output_strip_zh.png" : "/output_strip_en.png")));
    }
}

} // namespace
