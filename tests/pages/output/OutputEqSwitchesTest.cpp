// The output page's EQ switches and graph notices: bypass of all bands with
// its question (undone on No, silent when nothing can be restored), the
// PEQ/GEQ switch and the reset through the view, and the notices of the
// response graph, held while a question is open.
#include "OutputEditFixture.h"

#include "support/ModalScript.h"

using namespace outputtest;
using namespace outputpage;

namespace {

// The view's reset as the page relies on it: the group's bands flat, then
// the page's bands reloaded.
class ResettingView : public FakeViewOperations {
public:
    // Must point at the page before any reset reaches this view, because OnResetOutputEQ calls
    // LoadBands on it.
    COutputDlg* page = nullptr;
    // Flattens all 31 bands of every output in the current output's link group, then reloads the
    // page, so the controls show what the records now hold.
    void OnResetOutputEQ() override
    {
        // The base call keeps the reset visible to Count("OnResetOutputEQ"), which the mode test
        // reads.
        FakeViewOperations::OnResetOutputEQ();
        // Outputs that share a value in g_linkGroup form one group, so the current output's value
        // selects its partners.
        const int group = g_linkGroup[static_cast<std::size_t>(g_nCurOutput)];
        // Walks every output rather than only the current one, so a linked partner is flattened
        // too and its band 0 reads as bypassed afterwards.
        for (std::size_t o = 0; o < kOutputCount; ++o)
            if (g_linkGroup[o] == group)
                for (int b = 0; b < 31; ++b)
                    g_outputRecords[o]->GetBand(b)->ResetFlat(1000);
        // Reloading comes last; run before the loop, the page would still show the old gains.
        page->LoadBands();
    }
};

class OutputEqSwitchesTest : public OutputEditFixture {
protected:
    // Gives each used band of the listed outputs gain code 230, which the gain edit reads back as
    // 3.0, so no band sits at 0 dB and counts as bypassed. The refresh then brings the controls
    // and bypass buttons in line with the records.
    void ActivateBands(std::initializer_list<int> outputs)
    {
        for (const int o : outputs)
            for (int b = 0; b < kUsedBands; ++b)
                Out(o).GetBand(b)->SetGainCode(230);
        page->RefreshPage();
    }
    // True only when every band below kUsedBands is bypassed; a mix of bypassed and active bands
    // fails both this and NoneBypassed.
    bool AllBypassed(int output)
    {
        for (int b = 0; b < kUsedBands; ++b)
            if (!Out(output).GetBand(b)->IsBypassed())
                return false;
        return true;
    }
    bool NoneBypassed(int output)
    {
        for (int b = 0; b < kUsedBands; ++b)
            if (Out(output).GetBand(b)->IsBypassed())
                return false;
        return true;
    }
};

// A No to the question must leave the records, the button and the view exactly as they were before
// the click.
TEST_F(OutputEqSwitchesTest, AllBypassNoRestoresEveryBandAndTheButton)
{
    ActivateBands({0});
    // Answers queue in the order the boxes open; this single No answers the bypass question.
    ModalScript script;
    script.ThenBox(IDNO);
    Click(kAllBypass);
    // Asserted rather than expected, so the [0] lookups below stay in range.
    ASSERT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_EQ(script.BoxTexts()[0], QStringLiteral("Whether ByPass All EQ?"));
    EXPECT_EQ(script.Runs()[0].code, CMessageBox::kCodePromptEnglish);
    EXPECT_TRUE(NoneBypassed(0));
    EXPECT_EQ(Ctrl<CXPButton>(kAllBypass)->GetBitmapSet(), 0);
    EXPECT_EQ(view.Count("SendOutputBlockMuted"), 0);
}

// Runs once in English and once in Chinese; each pass checks the question texts and the prompt
// code of that language.
TEST_F(OutputEqSwitchesTest, AllBypassYesOnAGroupSendsEachBlockCurrentIncluded)
{
    struct Case {
        bool chinese;
        const char* onQuestion;
        const char* offQuestion;
    };
    for (const Case& c : {Case{false, "Whether ByPass All EQ?", "Whether Restore All EQ?"},
             Case{true, "是否直通所有均衡?", "是否恢复所有均衡?"}}) {
        SCOPED_TRACE(c.chinese);
        g_bChinese = c.chinese ? 1 : 0;
        // Output 2 is activated but left outside the group of 0 and 1, so it shows that the bypass
        // stays within the group.
        Link({0, 1});
        ActivateBands({0, 1, 2});
        // Drops calls made during set-up, so the comparison below sees only what the bypass sent.
        view.Clear();
        ModalScript script;
        // Two Yes answers: the first for the bypass question, the second for the restore question
        // on the next click.
        script.ThenBox(IDYES).ThenBox(IDYES);
        Click(kAllBypass);
        EXPECT_TRUE(AllBypassed(0));
        EXPECT_TRUE(AllBypassed(1));
        EXPECT_FALSE(AllBypassed(2));
        for (int b = 0; b < kUsedBands; ++b)
            EXPECT_EQ(Ctrl<CXPButton>(kBandBypass + b)->GetBitmapSet(), 1) << b;
        EXPECT_EQ(Ctrl<CXPButton>(kAllBypass)->GetBitmapSet(), 1);
        // One block-mute call for each output of the group, the current output 0 first, then 1;
        // the unlinked output 2 gets none.
        const std::vector<FakeViewOperations::Call> sent{{"SendOutputBlockMuted", 0, 0}, {"SendOutputBlockMuted", 1, 0}};
        EXPECT_EQ(view.Calls(), sent);

        // The second click turns the bypass off and asks the restore question; Yes brings back the
        // gains held before.
        Click(kAllBypass);
        EXPECT_TRUE(NoneBypassed(0));
        EXPECT_TRUE(NoneBypassed(1));
        // Band 0 shows its gain code 230 again, read as 3.0.
        EXPECT_EQ(Ctrl<CNumEdit>(kBandGainEdit)->text(), QStringLiteral("3.0"));
        EXPECT_EQ(Ctrl<CXPButton>(kAllBypass)->GetBitmapSet(), 0);
        const std::vector<QString> texts{QString::fromUtf8(c.onQuestion), QString::fromUtf8(c.offQuestion)};
        EXPECT_EQ(script.BoxTexts(), texts);
        // Only the first box's prompt code is checked; it follows g_bChinese.
        EXPECT_EQ(script.Runs()[0].code, c.chinese ? CMessageBox::kCodePromptChinese : CMessageBox::kCodePromptEnglish);
    }
}

TEST_F(OutputEqSwitchesTest, AllBypassOffWithEveryBandAtZeroAsksNothingAndStaysOn)
{
    // The start-up bands sit at 0 dB: all bypassed, the button on.
    ASSERT_EQ(Ctrl<CXPButton>(kAllBypass)->GetBitmapSet(), 1);
    ModalScript script; // no box may open
    // Every band is already at 0 dB, so turning the bypass off would restore nothing; the click
    // asks no question and the button stays on.
    Click(kAllBypass);
    EXPECT_EQ(Ctrl<CXPButton>(kAllBypass)->GetBitmapSet(), 1);
    EXPECT_TRUE(AllBypassed(0));
    EXPECT_TRUE(script.Runs().empty());
}

// Output 4 is selected first so that it is the current output; since it is unlinked, one
// block-mute call follows.
TEST_F(OutputEqSwitchesTest, AllBypassOnOutputFourCoversItsTenBands)
{
    Select(4);
    ActivateBands({4});
    ModalScript script;
    script.ThenBox(IDYES);
    Click(kAllBypass);
    EXPECT_TRUE(AllBypassed(4));
    EXPECT_EQ(view.Count("SendOutputBlockMuted"), 1);
}

// Builds a second page on ResettingView, because the reset must flatten the records and reload the
// page for the field layout to be checked.
TEST_F(OutputEqSwitchesTest, ModeSwitchAndResetAskThenResetThroughTheView)
{
    ResettingView resetting;
    // The container is the Qt parent and owns the page; the test never deletes it.
    auto* local = new COutputDlg(&resetting, container.get());
    local->setGeometry(page->geometry());
    resetting.page = local;
    local->AttachData(&doc->m_data);
    local->SetLanguageTexts();
    // The fixture's page is hidden so that only the local page is on screen; every lookup below
    // goes through FindCtrl(local, ...).
    page->hide();
    local->ShowWindow(SW_SHOW);
    const auto shown = [local](int id) { return !FindCtrl(local, id)->isHidden(); };

    struct Case {
        int output;
        bool locked;
    };
    // Outputs 0 and 4 differ in used band count (ten against eight), and each runs unlocked and
    // locked.
    for (const Case c : {Case{0, false}, Case{4, false}, Case{0, true}, Case{4, true}}) {
        // Encodes the case as output times ten plus lock, so 41 means output 4 locked.
        SCOPED_TRACE(c.output * 10 + c.locked);
        g_bLockOn = c.locked ? 1 : 0;
        g_nCurOutput = c.output;
        // Links the output with its next one, so the copy of the mode and the group reset can be
        // seen on the partner.
        Link({c.output, c.output + 1});
        // A non-flat band 0 on the current output, so the records change when the reset comes.
        Out(c.output).GetBand(0)->SetGainCode(250);
        local->RefreshAll();
        local->ShowDataLockLayout(c.locked);
        resetting.Clear();
        auto* mode = static_cast<CXPButton*>(FindCtrl(local, kEqMode));
        // Each case must start in PEQ; a failed case stops here instead of reading a wrong mode.
        ASSERT_EQ(mode->GetBitmapSet(), 0);

        ModalScript script;
        // Five answers in order: No to the first switch, Yes to the second, Yes to the switch
        // back, No to the first reset, Yes to the second reset.
        script.ThenBox(IDNO).ThenBox(IDYES).ThenBox(IDYES).ThenBox(IDNO).ThenBox(IDYES);
        // The No answer must change neither the mode nor reach the view.
        mode->click();
        EXPECT_EQ(Out(c.output).GetEqMode(), 0) << "No changes nothing";
        EXPECT_EQ(resetting.Count("OnResetOutputEQ"), 0);

        mode->click();
        EXPECT_EQ(Out(c.output).GetEqMode(), 1);
        EXPECT_EQ(Out(c.output + 1).GetEqMode(), 1) << "the mode is copied";
        EXPECT_EQ(mode->GetBitmapSet(), 1);
        EXPECT_EQ(resetting.Count("OnResetOutputEQ"), 1);
        EXPECT_TRUE(Out(c.output + 1).GetBand(0)->IsBypassed());
        // After the view's reload: no frequency or Q field in GEQ, no band
        // field at all under the lock.
        for (int b = 0; b < kUsedBands; ++b) {
            EXPECT_FALSE(shown(kBandFreqEdit + b)) << b;
            EXPECT_FALSE(shown(kBandQEdit + b)) << b;
            // A gain field shows only on an unlocked page and only for used bands: 8 on output 4,
            // 10 on output 0.
            EXPECT_EQ(shown(kBandGainEdit + b), !c.locked && b < (c.output == 4 ? 8 : 10)) << b;
        }

        // Switching back to PEQ also resets through the view, which raises the count to 2 before
        // the reset button is pressed.
        mode->click();
        EXPECT_EQ(Out(c.output).GetEqMode(), 0);
        EXPECT_EQ(shown(kBandQEdit + 1), !c.locked);

        static_cast<QAbstractButton*>(FindCtrl(local, kEqReset))->click();
        // Still 2: the mode switch back added one, the No to the reset added none.
        EXPECT_EQ(resetting.Count("OnResetOutputEQ"), 2) << "No to the reset";
        static_cast<QAbstractButton*>(FindCtrl(local, kEqReset))->click();
        EXPECT_EQ(resetting.Count("OnResetOutputEQ"), 3);
        const std::vector<QString> texts{QStringLiteral("Whether the PEQ Mode convert to GEQ Mode?"),
            QStringLiteral("Whether the PEQ Mode convert to GEQ Mode?"),
            QStringLiteral("Whether the GEQ Mode convert to PEQ Mode?"), QStringLiteral("Whether the reset All EQ?"),
            QStringLiteral("Whether the reset All EQ?")};
        EXPECT_EQ(script.BoxTexts(), texts);
        // Puts each output back into a group of its own, so the next case starts unlinked.
        for (std::size_t o = 0; o < kOutputCount; ++o)
            g_linkGroup[o] = static_cast<int>(o);
    }
    // Clears the lock global, which the loop last set to on, for the tests that follow.
    g_bLockOn = 0;
}

// ---- graph notices ---------------------------------------------------------------------------

TEST_F(OutputEqSwitchesTest, BandNoticeLoadsTheBandAndCopiesItWithoutTheBypass)
{
    Link({0, 1});
    ActivateBands({0, 1});
    // What a drag on the graph leaves in the band.
    CFilter& band = *Out(0).GetBand(2);
    // The band's frequency, bandwidth step and gain are written straight into the record, as a
    // graph drag would leave them, before the notice arrives.
    band.SetFreq(3000, true);
    band.SetBandwidthIndex(50);
    band.SetGainCode(260);
    // The partner's band is bypassed beforehand; the notice copies the values without that flag.
    Out(1).GetBand(2)->SetBypass(true);
    // Set as if the mouse had been released; handling the notice clears it again.
    page->Graph()->m_bReleased = 1;
    // The notice code for a band is its index; 31 and 32 stand for the crossovers in the next
    // test.
    GraphNotice(2);
    EXPECT_EQ(Ctrl<CNumSpin>(kBandFreqSpin + 2)->StoredPos(), 3000);
    EXPECT_EQ(Ctrl<CNumSpin>(kBandQSpin + 2)->StoredPos(), 50);
    EXPECT_EQ(Ctrl<CNumSpin>(kBandGainSpin + 2)->StoredPos(), 260);
    EXPECT_EQ(Ctrl<CBitmapSlider>(kBandBar + 2)->GetValue(), 260);
    EXPECT_EQ(Out(1).GetBand(2)->GetFreq(), 3000);
    EXPECT_EQ(Out(1).GetBand(2)->GetBandwidthIndex(), 50);
    // Gain code 260 reads as 6.0 dB on the partner.
    EXPECT_DOUBLE_EQ(Out(1).GetBand(2)->GetGain(), 6.0);
    EXPECT_TRUE(Ctrl<CNumEdit>(kBandGainEdit + 2)->IsHighlight());
    EXPECT_EQ(Ctrl<CFontStatic>(kBandLabel + 2)->CurrentTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(page->Graph()->m_bReleased, 0);
}

TEST_F(OutputEqSwitchesTest, CrossoverNoticesLoadTheirFrequencyAndMarkTheirEdit)
{
    struct Case {
        int code;
        int spin;
        int edit;
        bool highPass;
        int hz;
    };
    // Links outputs 0 and 2, which are not neighbours, so the copy goes by link group and not by
    // adjacency.
    Link({0, 2});
    for (const Case c : {Case{31, kHpFreqSpin, kHpFreqEdit, true, 150}, Case{32, kLpFreqSpin, kLpFreqEdit, false, 9000}}) {
        SCOPED_TRACE(c.code);
        (c.highPass ? Out(0).GetHighPass() : Out(0).GetLowPass()).SetFreq(c.hz, true);
        GraphNotice(c.code);
        EXPECT_EQ(Ctrl<CNumSpin>(c.spin)->StoredPos(), c.hz);
        EXPECT_EQ((c.highPass ? Out(2).GetHighPass() : Out(2).GetLowPass()).GetFreq(), c.hz);
        EXPECT_TRUE(Ctrl<CNumEdit>(c.edit)->IsHighlight());
    }
    // After the low-pass notice the high-pass edit is no longer marked: only one edit holds the
    // mark at a time.
    EXPECT_FALSE(Ctrl<CNumEdit>(kHpFreqEdit)->IsHighlight()) << "one marked edit";
}

TEST_F(OutputEqSwitchesTest, NoticesWaitWhileAQuestionIsOpen)
{
    ActivateBands({0});
    // The record now holds 300, while the page still shows 230 until a notice loads band 5.
    Out(0).GetBand(5)->SetGainCode(300);
    ModalScript script;
    // Runs while the bypass question is open; a notice sent from here must wait until the box
    // closes.
    script.Then([this](QDialog& box) {
        GraphNotice(5);
        EXPECT_EQ(Ctrl<CNumSpin>(kBandGainSpin + 5)->StoredPos(), 230) << "held while the box is open";
        // Cancel closes the box and counts as No, which undoes the bypass.
        static_cast<CMessageBox&>(box).OnCancel();
    });
    Click(kAllBypass);
    // Delivers the held notice once the box is gone, so the spin then shows 300.
    Flush();
    EXPECT_EQ(Ctrl<CNumSpin>(kBandGainSpin + 5)->StoredPos(), 300);
    EXPECT_FALSE(Out(0).GetBand(5)->IsBypassed()) << "No undid the bypass";
}

} // namespace
