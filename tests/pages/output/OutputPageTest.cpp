// The output page as a frame: refresh on outputs of ten and eight bands,
// the layout under the data lock, the language switch, a refusal that ends
// the refresh after one question, the master level's bottom, the edge-band
// rule, the display marks, the map lock on the strips, the keys, and its
// places and pictures.
#include "OutputEditFixture.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SliderDlg.h"
#include "controls/XPButton.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/graph/FStatic.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"
#include "support/PaintProbe.h"
#include "support/PictureCompare.h"

#include <QTest>

using namespace outputtest;
using namespace outputpage;

namespace {

// Records the window messages the page receives, before it handles them.
class MessageSpy : public QObject {
public:
    // Every window message the page receives, in arrival order.
    std::vector<Posted> seen;

protected:
    // Returns false for every event, so the page still handles each message; the spy only records.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == WindowMessageEvent::EventType()) {
            const auto* m = static_cast<WindowMessageEvent*>(event);
            seen.push_back({m->msg(), m->wParam(), m->lParam()});
        }
        return false;
    }
};

class OutputPageTest : public OutputPageFixture {
protected:
    // Opens the page on the fixture's view, so the tests can read its calls through view.
    void SetUp() override
    {
        OutputFixture::SetUp();
        OpenPage(view);
    }
};

// ---- one repaint per change ------------------------------------------------------------------

// Back from another page, the page shown and reloaded is painted in one
// repaint, each control once, also when a repaint of the window was already
// due as the switch was handled (the pressed button's).
TEST_F(OutputPageTest, ShownAgainEachControlIsPaintedOnce)
{
    // Paint counts and grabs only mean something once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(container.get()));
    // A blinking text cursor would make the two pictures compared below
    // differ by when each was taken.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // An opaque sibling in the page's place, shown while the page is hidden, as another page would
    // be.
    QWidget otherPage(container.get());
    otherPage.setGeometry(page->geometry());
    otherPage.setAutoFillBackground(true);
    page->ShowWindow(SW_HIDE);
    otherPage.show();
    Flush();

    // The recorders start after the hide, so they count only the paints of the switch back.
    testsupport::PaintRecorder button(*Ctrl(kMixerPage));
    testsupport::PaintRecorder graph(*page->Graph());
    // Queued, so the switch runs inside the event loop during Flush, while the 1×1 update posted
    // below is already pending.
    QMetaObject::invokeMethod(
        page,
        [&] {
            otherPage.hide();
            page->ShowWindow(SW_SHOW);
            page->RefreshPage();
        },
        Qt::QueuedConnection);
    container->update(QRect(0, 0, 1, 1));
    Flush();
    // The control is painted once, even though a window repaint was already due when the switch
    // was handled.
    EXPECT_EQ(button.paints, 1);
    EXPECT_EQ(graph.paints, 1);
    // Zero differing pixels between what is on screen and a fresh grab means the partial repaints
    // added up to a whole paint.
    EXPECT_EQ(testsupport::DifferingPixels(testsupport::ShownPixels(*page), page->grab().toImage()), 0);
}

// The page and its strips draw nothing that shows the focus, which a press
// on them gives them: taking it from an edit and giving it back never
// repaints the whole page or strip with all its controls.
TEST_F(OutputPageTest, TheFocusComingAndGoingNeverRepaintsTheWholeHolder)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(container.get()));
    struct Case {
        const char* holder;
        QWidget* widget;
        QWidget* edit;
    };
    // One case for the page and one for a strip, each with an edit inside it that takes and loses
    // the focus.
    const Case cases[] = {
        {"page", page, Ctrl(kBandFreqEdit)},
        {"strip", page->Strip(2), page->Strip(2)->LevelEdit()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        EXPECT_FALSE(testsupport::RepaintedWholeAsFocusVisits(*c.widget, *c.edit));
    }
}

// ---- refresh by output -------------------------------------------------------------------

TEST_F(OutputPageTest, RefreshFollowsTheBandCountOfEachOutput)
{
    struct Case {
        int output;
        int bands;
        int background;
        int lastTypeX;
        int slopes;
    };
    // Outputs 0 and 6 have ten bands, 4 and 5 eight; output 0 comes last to check the return from
    // eight bands to ten.
    const Case cases[] = {
        {0, 10, 286, 1153, 2}, {4, 8, 759, 1053, 4}, {5, 8, 759, 1053, 4}, {6, 10, 286, 1153, 2}, {0, 10, 286, 1153, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        Select(c.output);
        EXPECT_EQ(g_nCurOutput, c.output);
        // The refresh records which output it loaded; Select must have led to a full refresh.
        EXPECT_EQ(g_nLastRefreshedOutput, c.output);
        EXPECT_EQ(page->BackgroundId(), c.background);
        // Band controls beyond the output's band count must be hidden: on output 4, bands 8 and 9
        // are hidden and 0 to 7 shown.
        for (int b = 0; b < kTemplateBands; ++b) {
            const bool used = b < c.bands;
            for (const int id : {kBandFreqEdit, kBandQEdit, kBandGainEdit, kBandBar, kBandLabel, kBandBypass})
                EXPECT_EQ(Shown(id + b), used) << id + b;
        }
        EXPECT_EQ(Ctrl(kLastPeak)->pos(), QPoint(c.lastTypeX, 530));
        EXPECT_EQ(Ctrl(kLastHighShelf)->pos(), QPoint(c.lastTypeX, 550));
        // The last used band's type buttons, 40 wide, must fit within its column of one
        // kBandPitch.
        const int column = BandX(c.bands - 1);
        EXPECT_TRUE(column <= c.lastTypeX && c.lastTypeX + 40 <= column + kBandPitch)
            << "the last band's buttons stand in its column";
        EXPECT_EQ(Ctrl<CComBoxBtn>(kHpSlope)->List() != nullptr, true);
        // Only the strip of the selected output is marked.
        for (int i = 0; i < kStrips; ++i)
            EXPECT_EQ(page->Strip(i)->IsSelected(), i == c.output) << i;
    }
}


// Selecting another output repaints the whole page only when its
// background changes with the band count; the controls repaint what they
// show. Either way the window then shows what a whole paint would.
TEST_F(OutputPageTest, SelectingAnOutputRepaintsTheWholePageOnlyForAnotherBackground)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(container.get()));
    page->setFocus(Qt::OtherFocusReason); // no blinking caret in the pictures
    Flush();
    // A control no output changes is painted only with the whole page.
    testsupport::PaintRecorder unchanged(*Ctrl(kMixerPage));
    struct Case {
        int output;
        bool wholePage;
    };
    // 1 keeps the ten-band background, 4 changes it, 5 keeps the eight-band one, 0 changes back
    // and 6 keeps it, so whole-page repaints alternate.
    const Case cases[] = {{1, false}, {4, true}, {5, false}, {0, true}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        // Counts start again for each case, so each case sees only the paints of its own Select.
        unchanged.Clear();
        Select(c.output);
        EXPECT_EQ(unchanged.paints, c.wholePage ? 1 : 0);
        EXPECT_EQ(testsupport::DifferingPixels(testsupport::ShownPixels(*page), page->grab().toImage()), 0);
    }
}
// Slope code 3 is written before the select, so the refresh loads it; an eight-band output's list
// offers four slopes, and index 3 is shown.
TEST_F(OutputPageTest, SlopeListsOfferFourSlopesOnOutputsFourAndFive)
{
    Out(4).GetHighPass().SetSlope(3, false);
    Select(4);
    EXPECT_EQ(Ctrl<CComBoxBtn>(kHpSlope)->GetCurSel(), 3);
    // Neither the 6 nor the 12 slope button is checked, since code 3 matches neither.
    EXPECT_FALSE(Ctrl<CBitButton>(kHpSlope6)->GetCheck());
    EXPECT_FALSE(Ctrl<CBitButton>(kHpSlope12)->GetCheck());

    // On a two-slope output a code the list lacks shows empty; the record keeps it.
    Out(1).GetHighPass().SetSlope(3, false);
    Select(1);
    EXPECT_EQ(Ctrl<CComBoxBtn>(kHpSlope)->GetCurSel(), -1);
    EXPECT_FALSE(Ctrl<CBitButton>(kHpSlope6)->GetCheck());
    EXPECT_FALSE(Ctrl<CBitButton>(kHpSlope12)->GetCheck());
    EXPECT_EQ(Out(1).GetHighPass().GetSlope(), 3);
}

// Selecting the current output again skips the refresh, so the value 99 written here survives.
TEST_F(OutputPageTest, SelectingTheCurrentOutputDoesNothing)
{
    Select(2);
    g_nLastRefreshedOutput = 99;
    Select(2);
    EXPECT_EQ(g_nLastRefreshedOutput, 99);
    // Selecting output 8 leaves output 2 current.
    Select(8);
    EXPECT_EQ(g_nCurOutput, 2);
}

TEST_F(OutputPageTest, StripSelectButtonMakesItsOutputCurrent)
{
    page->Strip(3)->SelectButton()->click();
    // The click's handling is queued, so the current output changes only after the flush.
    Flush();
    EXPECT_EQ(g_nCurOutput, 3);
    EXPECT_TRUE(page->Strip(3)->IsSelected());
    EXPECT_FALSE(page->Strip(0)->IsSelected());
}

// ---- edge bands and EQ layout ------------------------------------------------------------

TEST_F(OutputPageTest, ShelfListsCentreTheirTextBetweenInsetsTwoAndTen)
{
    // Band 1 and band 10 as shelves on output 1, band 8 on output 5: each
    // list is drawn as a list centring its text between insets 2 and 10.
    Out(0).GetBand(0)->SetShelfType(1);
    Out(0).GetBand(9)->SetShelfType(2);
    Out(0).GetBand(9)->SetSlope(1, false);
    Out(4).GetBand(7)->SetShelfType(2);
    // Each pair holds an output to select and the shelf list id expected to show on it.
    for (const auto& [output, list] : {std::pair{0, kShelfSlopeFirst}, std::pair{0, kShelfSlopeLast},
             std::pair{4, kShelfSlopeBand8}}) {
        SCOPED_TRACE(list);
        Select(output);
        page->RefreshPage();
        auto* shown = Ctrl<CComBoxBtn>(list);
        ASSERT_TRUE(Shown(list));
        // A list built by hand with the same bitmaps, text insets and items; comparing the two
        // images checks the drawing rather than the settings.
        CComBoxBtn expected(page);
        expected.SetBitmaps(2827, 2828);
        expected.CreateDropList(page, 0);
        expected.SetTextLayout(2, 10, Qt::AlignHCenter);
        for (const char* text : {"6dB", "12dB"})
            expected.AddString(QString::fromLatin1(text));
        // Same selection and geometry as the shown list, so only a difference in drawing can make
        // the images differ.
        expected.SetCurSel(shown->GetCurSel());
        expected.setGeometry(shown->geometry());
        EXPECT_EQ(shown->grab().toImage(), expected.grab().toImage());
    }
}

TEST_F(OutputPageTest, EdgeBandRuleShowsShelfListsInsteadOfQ)
{
    Out(0).GetBand(0)->SetShelfType(1);
    // Shelf slope code 1 selects item 1 of the band-1 list.
    Out(0).GetBand(0)->SetSlope(1, false);
    Out(0).GetBand(9)->SetShelfType(2);
    page->RefreshPage();
    EXPECT_TRUE(Ctrl<CBitButton>(kFirstLowShelf)->GetCheck());
    EXPECT_FALSE(Ctrl<CBitButton>(kFirstPeak)->GetCheck());
    EXPECT_TRUE(Shown(kShelfSlopeFirst));
    EXPECT_EQ(Ctrl<CComBoxBtn>(kShelfSlopeFirst)->GetCurSel(), 1);
    EXPECT_FALSE(Shown(kBandQEdit + 0));
    EXPECT_TRUE(Ctrl<CBitButton>(kLastHighShelf)->GetCheck());
    EXPECT_TRUE(Shown(kShelfSlopeLast));
    EXPECT_FALSE(Shown(kBandQEdit + 9));
    // Band 8 on a ten-band output is not an edge band, so it keeps its Q field and has no shelf
    // list.
    EXPECT_TRUE(Shown(kBandQEdit + 7));
    EXPECT_FALSE(Shown(kShelfSlopeBand8));

    // Output 4's last band is band 8: its own list, none for band 10.
    Out(4).GetBand(7)->SetShelfType(2);
    Select(4);
    EXPECT_TRUE(Shown(kShelfSlopeBand8));
    EXPECT_FALSE(Shown(kShelfSlopeLast));
    EXPECT_FALSE(Shown(kBandQEdit + 7));
}

// In GEQ mode each gain field moves up to the frequency row, and the GEQ caption shows.
TEST_F(OutputPageTest, GraphicLayoutHasNoFrequencyOrQFields)
{
    Out(2).SetEqMode(1);
    Select(2);
    for (int b = 0; b < kUsedBands; ++b) {
        EXPECT_FALSE(Shown(kBandFreqEdit + b));
        EXPECT_FALSE(Shown(kBandQEdit + b));
        EXPECT_TRUE(Shown(kBandGainEdit + b));
        EXPECT_EQ(Ctrl(kBandGainEdit + b)->pos(), QPoint(BandX(b), kBandRowFreq)) << "gain on the frequency row";
    }
    EXPECT_TRUE(Shown(kGeqCaption));
    EXPECT_EQ(Ctrl<CXPButton>(kEqMode)->GetBitmapSet(), 1);
    // Output 0 is still in PEQ: its Q field returns, the gain field goes back to the gain row and
    // the caption is hidden.
    Select(0);
    EXPECT_TRUE(Shown(kBandQEdit + 3));
    EXPECT_EQ(Ctrl(kBandGainEdit + 3)->pos(), QPoint(BandX(3), kBandRowGain));
    EXPECT_FALSE(Shown(kGeqCaption));
}

// ---- data lock ------------------------------------------------------------------------------

TEST_F(OutputPageTest, LockedLayoutHidesTheTuningControls)
{
    // The global lock flag and the layout call are both set, as the other lock tests do.
    g_bLockOn = 1;
    page->ShowDataLockLayout(true);
    // The locked background is 785; unlocking later brings back 286.
    EXPECT_EQ(page->BackgroundId(), 785);
    for (const int id : {kHpFamily, kLpFamily, kHpSlope, kLpSlope, kHpFreqEdit, kLpFreqEdit, kHpFreqSpin, kLpFreqSpin,
             kFirstPeak, kFirstLowShelf, kLastPeak, kLastHighShelf, kShelfSlopeFirst, kShelfSlopeBand8,
             kShelfSlopeLast, kGeqCaption, kUnitMs, kUnitCm, kUnitInch, kAllBypass, kEqReset, kGraph})
        EXPECT_FALSE(Shown(id)) << id;
    for (int b = 0; b < kUsedBands; ++b)
        for (const int id : {kBandFreqEdit, kBandQEdit, kBandGainEdit, kBandBar, kBandLabel, kBandBypass})
            EXPECT_FALSE(Shown(id + b)) << id + b;
    // Ids 4600 to 4623 and 6800 to 6811 are hidden under the lock as well.
    for (int id = 4600; id <= 4623; ++id)
        EXPECT_FALSE(Shown(id)) << id;
    for (int id = 6800; id <= 6811; ++id)
        EXPECT_FALSE(Shown(id)) << id;
    for (int k = 0; k < kDelayPairs; ++k)
        EXPECT_FALSE(Shown(kDelayEdit + k)) << k;
    // These controls stay usable under the lock.
    for (const int id : {kMasterEdit, kMasterSlider, kMasterOn, kPolarity, kEqMode, kHpSlope6, kHpSlope12,
             kLpSlope6, kLpSlope12})
        EXPECT_TRUE(Shown(id)) << id;
    for (int i = 0; i < kShownStrips; ++i)
        EXPECT_TRUE(page->Strip(i)->isVisible());
    for (CSliderDlg* panel : page->findChildren<CSliderDlg*>())
        EXPECT_TRUE(panel->isHidden()) << "delay panels go with the delay fields";

    // A refresh while locked shows nothing the lock hides.
    Out(0).GetBand(9)->SetShelfType(2);
    page->RefreshPage();
    EXPECT_FALSE(Shown(kShelfSlopeLast));
    EXPECT_FALSE(Shown(kBandQEdit + 7));
    EXPECT_FALSE(Shown(kBandGainEdit + 0));

    g_bLockOn = 0;
    page->ShowDataLockLayout(false);
    EXPECT_EQ(page->BackgroundId(), 286);
    for (const int id : {kHpFamily, kHpFreqEdit, kFirstPeak, kUnitCm, kAllBypass, kEqReset, kGraph})
        EXPECT_TRUE(Shown(id)) << id;
    // After the unlock, only ids 4608, 4614 and 4619 to 4622 come back from the 4600 range: those
    // of the default map.
    for (int id = 4600; id <= 4623; ++id) {
        const bool defaultMap = id == 4608 || id == 4614 || id == 4619 || id == 4620 || id == 4621 || id == 4622;
        EXPECT_EQ(Shown(id), defaultMap) << id;
    }
    // Likewise only delay pairs 1, 4, 9, 11, 12 and 13 show again.
    for (int k = 0; k < kDelayPairs; ++k) {
        const bool defaultMap = k == 1 || k == 4 || k == 9 || k == 11 || k == 12 || k == 13;
        EXPECT_EQ(Shown(kDelayEdit + k), defaultMap) << k;
    }
    EXPECT_TRUE(Shown(6811));
    for (CSliderDlg* panel : page->findChildren<CSliderDlg*>())
        EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(Shown(kShelfSlopeLast)) << "the band-10 shelf is back with its list";
}

// ---- language ---------------------------------------------------------------------------------

TEST_F(OutputPageTest, LanguageSwitchKeepsTheListChoices)
{
    // High-pass family 1 with slope 1 and low-pass slope 0 give settings that should survive a
    // language switch unchanged.
    Out(0).GetHighPass().SetFamily(1, false);
    Out(0).GetHighPass().SetSlope(1, false);
    Out(0).GetLowPass().SetFamily(0, false);
    Out(0).GetLowPass().SetSlope(0, false);
    page->RefreshPage();
    EXPECT_EQ(Ctrl<CComBoxBtn>(kHpFamily)->ShownText(), QStringLiteral("Bessel"));
    EXPECT_EQ(Ctrl<CBitButton>(kPolarity)->CurrentBitmapId(), 4350u);

    // Switching language rebuilds the list texts; the selected items, the checked slope buttons,
    // the bitmaps and the background must follow the choices already made.
    g_bChinese = 1;
    page->SetLanguageTexts();
    EXPECT_EQ(Ctrl<CComBoxBtn>(kHpFamily)->GetCurSel(), 1);
    EXPECT_EQ(Ctrl<CComBoxBtn>(kHpFamily)->ShownText(), QStringLiteral("贝塞尔"));
    EXPECT_EQ(Ctrl<CComBoxBtn>(kHpSlope)->GetCurSel(), 1);
    EXPECT_EQ(Ctrl<CComBoxBtn>(kLpSlope)->GetCurSel(), 0);
    EXPECT_TRUE(Ctrl<CBitButton>(kHpSlope12)->GetCheck());
    EXPECT_TRUE(Ctrl<CBitButton>(kLpSlope6)->GetCheck());
    // The low-pass slope is code 0, which has no family, so that list shows NULL.
    EXPECT_EQ(Ctrl<CComBoxBtn>(kLpFamily)->ShownText(), QStringLiteral("NULL")) << "6 dB/oct has no family";
    EXPECT_EQ(Ctrl<CBitButton>(kPolarity)->CurrentBitmapId(), 4360u);
    EXPECT_EQ(page->BackgroundId(), 287);
    EXPECT_EQ(page->Strip(0)->SelectButton()->CurrentBitmapId(), 410u);
    EXPECT_EQ(page->Strip(0)->RoleNameButton()->text(), QStringLiteral("前置左全频"));
    EXPECT_TRUE(Ctrl<CBitButton>(kGeqCaption)->GetCheck());

    // Switching back to English restores the English family text and the strip's English select
    // bitmap.
    g_bChinese = 0;
    page->SetLanguageTexts();
    EXPECT_EQ(Ctrl<CComBoxBtn>(kHpFamily)->ShownText(), QStringLiteral("Bessel"));
    EXPECT_EQ(page->Strip(0)->SelectButton()->CurrentBitmapId(), 859u);
}

// ---- refusals and the master level ----------------------------------------------------------

// Output 2 holds three values its controls refuse: band 3's bandwidth step
// (loaded first), strip 1's level and strip 3's level. One refresh asks
// once. Yes ends it at band 3 (one aux-mode item, the strips and the last
// refreshed output untouched, the layout of the new output in place); No
// holds for the rest of the refresh, which shows every value held to its
// range. The records keep what they hold.
TEST_F(OutputPageTest, ARefusalEndsTheRefreshAndOneRefreshAsksOnce)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        view.Clear();
        answers.asked = 0;
        // Bandwidth step 400 lies beyond the Q spin's range, which shows it held at 295.
        Out(2).GetBand(2)->SetBandwidthIndex(400);
        Out(1).SetLevel(700);
        Out(3).SetLevel(800);
        // Level 123 is within range, so after No strip 5 shows it unchanged.
        Out(5).SetLevel(123);
        Out(2).SetEqMode(1);
        // Strips 1, 3 and 5 start at 7, so a strip the refresh never reaches can be seen still
        // holding 7.
        for (const int strip : {1, 3, 5})
            page->Strip(strip)->LevelSlider()->SetPos(7);
        // One answer queued: the single question of this refresh.
        answers.Then(yes);
        g_nCurOutput = 2;
        // Makes the last-refreshed output differ from 2, so it is clear whether the refresh
        // completed.
        g_nLastRefreshedOutput = 0;
        // RefreshAll returns false when Yes ended the refresh, and true when No let it run to the
        // end.
        EXPECT_EQ(page->RefreshAll(), !yes);
        EXPECT_EQ(answers.asked, 1);
        // The Yes path sends one aux-mode item to the view; No sends none.
        EXPECT_EQ(view.Count("SendAuxMode"), yes ? 1 : 0);
        EXPECT_EQ(Ctrl<CNumSpin>(kBandQSpin + 2)->StoredPos(), 295) << "the refused value is shown held";
        EXPECT_TRUE(Shown(kGeqCaption)) << "the layout of the new output is in place";
        EXPECT_EQ(g_nLastRefreshedOutput, yes ? 0 : 2);
        EXPECT_EQ(page->Strip(5)->LevelSlider()->GetPos(), yes ? 7 : 123);
        // After No, levels 700 and 800 are both shown held at 600.
        EXPECT_EQ(page->Strip(1)->LevelSlider()->GetPos(), yes ? 7 : 600);
        EXPECT_EQ(page->Strip(3)->LevelSlider()->GetPos(), yes ? 7 : 600);
        EXPECT_EQ(Out(1).GetLevel(), 700);
        EXPECT_EQ(Out(2).GetBand(2)->GetBandwidthIndex(), 400);
        // Puts output 2 back into PEQ for the next pass.
        Out(2).SetEqMode(0);
    }
}

// Each refresh is a load of its own: the next one asks again.
TEST_F(OutputPageTest, EveryRefreshAsksAnew)
{
    // Two out-of-range levels, yet each refresh asks only once, so two refreshes give two
    // questions.
    Out(0).SetLevel(700);
    Out(1).SetLevel(700);
    answers.Then(false);
    answers.Then(false);
    EXPECT_TRUE(page->RefreshPage());
    EXPECT_TRUE(page->RefreshPage());
    EXPECT_EQ(answers.asked, 2);
}

TEST_F(OutputPageTest, MasterLevelBelowTheBlockShowsOffWithoutAsking)
{
    // Level 10 lies below the block: the slider reads 0 and the edit OFF, with no question asked.
    g_sysMasterLevel = 10;
    EXPECT_TRUE(page->LoadMasterLevel());
    EXPECT_EQ(answers.asked, 0);
    EXPECT_EQ(Ctrl<CBitmapSlider>(kMasterSlider)->GetPos(), 0);
    EXPECT_EQ(Ctrl<CNumEdit>(kMasterEdit)->text(), QStringLiteral("OFF"));
    EXPECT_EQ(static_cast<std::uint16_t>(g_sysMasterLevel), 10) << "the stored value stays";
    EXPECT_EQ(view.Count("SendAuxMode"), 0);

    // Level 60 maps to slider position 40, shown as 0dB; with the master switch off, its button is
    // unchecked.
    g_sysMasterLevel = 60;
    g_masterOn = 0;
    EXPECT_TRUE(page->LoadMasterLevel());
    EXPECT_EQ(Ctrl<CBitmapSlider>(kMasterSlider)->GetPos(), 40);
    EXPECT_EQ(Ctrl<CNumEdit>(kMasterEdit)->text(), QStringLiteral("0dB"));
    EXPECT_FALSE(Ctrl<CBitButton>(kMasterOn)->GetCheck());

    g_sysMasterLevel = 90; // above the block: the spin's question
    answers.Then(true);
    // False because Yes ended the load; the slider stays held at 46.
    EXPECT_FALSE(page->LoadMasterLevel());
    EXPECT_EQ(view.Count("SendAuxMode"), 1);
    EXPECT_EQ(Ctrl<CBitmapSlider>(kMasterSlider)->GetPos(), 46);
}

// ---- marks -------------------------------------------------------------------------------------

TEST_F(OutputPageTest, OneLitLabelAndOneHighlightedEdit)
{
    auto label = [this](int b) { return Ctrl<CFontStatic>(kBandLabel + b); };
    // Lighting band 2 and then selecting band 5 leaves only band 5 red, with band 2 back to white.
    page->HighlightBandLabel(2, true);
    page->SelectBandLabel(5);
    EXPECT_EQ(label(2)->CurrentTextColor(), QColor(255, 255, 255));
    EXPECT_EQ(label(5)->CurrentTextColor(), QColor(255, 0, 0));
    // Index -1 clears the lit label.
    page->HighlightBandLabel(-1, false);
    EXPECT_EQ(label(5)->CurrentTextColor(), QColor(255, 255, 255));

    // Marking band 4's gain after band 3's Q moves the single mark: field 1 is the Q edit, field 2
    // the gain edit.
    page->SetEditFocusMark(3, 1, true);
    page->SetEditFocusMark(4, 2, true);
    EXPECT_FALSE(Ctrl<CNumEdit>(kBandQEdit + 3)->IsHighlight());
    EXPECT_TRUE(Ctrl<CNumEdit>(kBandGainEdit + 4)->IsHighlight());
    // Passing false clears the mark, whatever the band and field given.
    page->SetEditFocusMark(0, 0, false);
    EXPECT_FALSE(Ctrl<CNumEdit>(kBandGainEdit + 4)->IsHighlight());
}

TEST_F(OutputPageTest, BypassLookAndPolarityMarks)
{
    // Band 2 at code 150 is not bypassed; band 3 at 260 is, so it shows 0.0 with its bar at 200
    // while its record keeps 260.
    Out(0).GetBand(2)->SetGainCode(150);
    Out(0).GetBand(3)->SetGainCode(260);
    Out(0).GetBand(3)->SetBypass(true);
    page->RefreshPage();
    EXPECT_EQ(Ctrl<CXPButton>(kBandBypass + 3)->GetBitmapSet(), 1);
    EXPECT_EQ(Ctrl<CNumEdit>(kBandGainEdit + 3)->text(), QStringLiteral("0.0"));
    EXPECT_EQ(Ctrl<CBitmapSlider>(kBandBar + 3)->GetValue(), 200);
    EXPECT_EQ(Ctrl<CXPButton>(kBandBypass + 2)->GetBitmapSet(), 0);

    // Polarity 1 shows the on mark and hides the off mark.
    Out(0).SetPolarity(1);
    page->RefreshPage();
    EXPECT_TRUE(Shown(kPolarityOn));
    EXPECT_FALSE(Shown(kPolarityOff));
    EXPECT_TRUE(Ctrl<CBitButton>(kPolarity)->GetCheck());
}

TEST_F(OutputPageTest, LinkedOutputsAreMarked)
{
    // Gives output 1 output 0's group value, linking the two, so the refresh also marks strip 1.
    g_linkGroup[1] = 0;
    page->RefreshPage();
    EXPECT_TRUE(page->Strip(1)->IsSelected());
    EXPECT_EQ(page->Strip(0)->LinkButton()->CurrentBitmapId(), 811u);
    EXPECT_TRUE(Shown(kLinkMarks));
    // Hiding the link marks of output 0 also clears strip 1's mark.
    page->HideLinkedMarks(0);
    EXPECT_FALSE(page->Strip(1)->IsSelected());
    EXPECT_FALSE(Shown(kLinkMarks));
    // Restores output 1's own group so later tests start unlinked.
    g_linkGroup[1] = 1;
}

// ---- map lock, keys ----------------------------------------------------------------------------

TEST_F(OutputPageTest, MapLockDisablesStripsWithoutARole)
{
    // The fixture starts with the map lock on, under which strips 6 and 7 have no role and are
    // disabled.
    ASSERT_EQ(g_bOutputMapLock, 1);
    EXPECT_TRUE(page->Strip(0)->isEnabled());
    EXPECT_FALSE(page->Strip(6)->isEnabled());
    EXPECT_FALSE(page->Strip(7)->isEnabled());
    g_bOutputMapLock = 0;
    // Applying the unlocked map enables the strips again and asks the view for one refresh of the
    // output page.
    page->ApplyOutputMapLock();
    EXPECT_TRUE(page->Strip(6)->isEnabled());
    EXPECT_EQ(view.Count("RefreshOutputPage"), 1);
    g_bOutputMapLock = 1;
}

TEST_F(OutputPageTest, EnterTabAndEscapeInTheFields)
{
    MessageSpy spy;
    page->installEventFilter(&spy);
    // Key clicks reach the field only when its window is active.
    QApplication::setActiveWindow(container.get());
    CNumEdit* freq = Ctrl<CNumEdit>(kBandFreqEdit + 2);
    freq->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(freq->hasFocus());
    QTest::keyClick(freq, Qt::Key_Return);
    // Tab does not move the focus: the page follows no dialog tab order.
    QTest::keyClick(freq, Qt::Key_Tab);
    EXPECT_TRUE(freq->hasFocus()) << "no dialog tab order";
    // Escape hands the focus back to the page itself.
    QTest::keyClick(freq, Qt::Key_Escape);
    EXPECT_TRUE(page->hasFocus());
    // The page's messages are posted, so they arrive only during the flush.
    Flush();
    std::vector<Posted> pageMessages;
    // Keeps only commit and focus-next messages, dropping everything else the page receives.
    for (const Posted& p : spy.seen)
        if (p.msg == WM_EDIT_COMMIT || p.msg == WM_FOCUS_NEXT_EDIT)
            pageMessages.push_back(p);
    // The page's own posts, and the field's report of each key it gets.
    EXPECT_EQ(pageMessages, (std::vector<Posted>{{WM_EDIT_COMMIT, kBandFreqEdit + 2, 0},
                                {WM_FOCUS_NEXT_EDIT, kBandFreqEdit + 2, VK_RETURN},
                                {WM_FOCUS_NEXT_EDIT, kBandFreqEdit + 2, VK_RIGHT},
                                {WM_FOCUS_NEXT_EDIT, kBandFreqEdit + 2, VK_TAB},
                                {WM_FOCUS_NEXT_EDIT, kBandFreqEdit + 2, VK_ESCAPE}}));
}

// ---- places and pictures ------------------------------------------------------------------------

TEST_F(OutputPageTest, GivenPlacesByControlId)
{
    for (int i = 0; i < kStrips; ++i) {
        const QRect strip = page->Strip(i)->geometry();
        // Strip 0 sits at x 352; strip i sits at 353 + 141·i, so strip 2 is at 635, each 138 wide
        // and 104 high.
        EXPECT_EQ(strip, QRect(i == 0 ? 352 : 353 + 141 * i, 0, 138, 104)) << i;
        // Only the first six strips are visible, and only the first four show a link button.
        EXPECT_EQ(page->Strip(i)->isVisibleTo(page), i < 6) << i;
        EXPECT_EQ(page->Strip(i)->LinkButton()->isVisibleTo(page->Strip(i)), i < 4) << i;
    }
    EXPECT_EQ(page->Graph()->geometry().size(), QSize(650, 270));
    // The graph is bound to the outputs: their curves are laid on its plot.
    EXPECT_EQ(Out(3).GetGraphWidth(), 600);
    EXPECT_EQ(Out(3).GetGraphHeight(), 240);
    EXPECT_GE(page->Graph()->y(), 104) << "below the strips";
    EXPECT_GE(page->Graph()->x(), 392) << "right of the car diagram";
    for (int b = 0; b < kUsedBands; ++b)
        EXPECT_EQ(Ctrl(kBandFreqEdit + b)->x() + 4, 703 + 50 * b);
    const QPoint panels[] = {{15, 250}, {15, 418}, {147, 225}, {285, 250}, {285, 418}, {147, 550}};
    int found = 0;
    // Counts direct children of size 100 × 22 at the six points; six found means each point holds
    // one.
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        for (const QPoint& p : panels)
            if (w->geometry() == QRect(p, QSize(100, 22)))
                ++found;
    }
    EXPECT_EQ(found, 6);
    // No two shown controls of the page overlap.
    std::vector<QWidget*> shown;
    // Checks only direct children that are visible and carry a control id.
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(page) && GetCtrlId(w) >= 0)
            shown.push_back(w);
    // Every pair of shown controls is checked once, along with the page bounds.
    for (std::size_t a = 0; a < shown.size(); ++a) {
        EXPECT_TRUE(QRect(QPoint(0, 0), kPageSize).contains(shown[a]->geometry()))
            << GetCtrlId(shown[a]) << " leaves the page";
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                << GetCtrlId(shown[a]) << " overlaps " << GetCtrlId(shown[b]);
    }
}

TEST_F(OutputPageTest, EveryPictureThePageAsksForExists)
{
    // Forgets earlier requests, so only those made by this test are reported below.
    art::ClearUnknownRequests();
    // Goes through both languages, outputs of ten and eight bands, and locked and unlocked
    // layouts; each grab paints, which requests every picture that layout uses.
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        page->SetLanguageTexts();
        for (const int output : {0, 4})
            Select(output);
        for (const int locked : {1, 0}) {
            g_bLockOn = locked;
            page->ShowDataLockLayout(locked != 0);
            page->grab();
        }
    }
    // The backgrounds of both languages for the ten-band, eight-band and locked layouts.
    for (const int id : {287, 286, 758, 759, 784, 785})
        EXPECT_TRUE(art::Exists(id)) << id;
    // Twelve groups of six pictures, one group every 10 ids from 7330 to 7440.
    for (int first = 7330; first <= 7440; first += 10)
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(art::Exists(first + k, art::Res::Png)) << first + k;
    for (const int first : {7100, 7103, 7106, 7110, 7113, 7116, 7120, 7123, 582})
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(art::Exists(first + k, art::Res::Png)) << first + k;
    // Any id the page asked for without artwork behind it fails the test.
    const auto unknown = art::UnknownRequests();
    for (const art::Unknown& u : unknown)
        ADD_FAILURE() << "no artwork for " << u.id << (u.res == art::Res::Png ? " (png)" : "");
}

TEST_F(OutputPageTest, GalleryOutputsAndLockInBothLanguages)
{
    const QString dir = GalleryDir();
    // Writes nothing unless the gallery directory is set, so ordinary runs skip this test.
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR to write the pictures";
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        page->SetLanguageTexts();
        const QString lang = chinese ? QStringLiteral("zh") : QStringLiteral("en");
        for (const int output : {0, 4}) {
            Select(output);
            EXPECT_TRUE(page->grab().save(dir + QStringLiteral("/output_page_out%1_%2.png").arg(output).arg(lang)));
        }
        g_bLockOn = 1;
        page->ShowDataLockLayout(true);
        EXPECT_TRUE(page->grab().save(dir + QStringLiteral("/output_page_locked_%1.png").arg(lang)));
        g_bLockOn = 0;
        page->ShowDataLockLayout(false);
        // After the lock is undone, the page reloads everything before the next language.
        page->RefreshAll();
    }
}

} // namespace
