// EQ band edits on the output page: the frequency, Q and gain fields, the
// gain bars and the bypass buttons, each copied to a linked output and
// marked for the device only online; unchanged values still select the
// band; the template's spare columns and slider ids beyond them.
#include "OutputEditFixture.h"

using namespace outputtest;
using namespace outputpage;

namespace {

// ActivateBands sets every used band of each listed output to 1000 Hz, bandwidth index 100 and
// gain code 230, which is +3.0 dB, then refreshes the page so the fields show those values.
class OutputEqBandsTest : public OutputEditFixture {
protected:
    // Bands 0..9 of the outputs active at 1000 Hz, +3.0 dB (offline: nothing marked).
    void ActivateBands(std::initializer_list<int> outputs)
    {
        for (const int o : outputs)
            for (int b = 0; b < kUsedBands; ++b) {
                Out(o).GetBand(b)->SetFreq(1000, true);
                Out(o).GetBand(b)->SetBandwidthIndex(100);
                Out(o).GetBand(b)->SetGainCode(230);
            }
        page->RefreshPage();
    }
};

TEST_F(OutputEqBandsTest, FieldEditsReachTheLinkedOutputAndMarkOnlyOnline)
{
    struct Case {
        const char* name;
        int editId;
        QString typed;
        int (*read)(const CFilter&);
        int expected;
    };
    // The readers capture nothing, so they convert to the plain function pointer Case holds.
    const auto freq = [](const CFilter& f) { return f.GetFreq(); };
    const auto q = [](const CFilter& f) { return f.GetBandwidthIndex(); };
    const auto gain = [](const CFilter& f) { return f.GetGainCode(); };
    // Gain codes run 10 to the dB around 200 for 0 dB, so -6.5 dB gives 200 - 65 = 135 and +3.0 dB
    // gives 230.
    const Case cases[] = {
        {"frequency", kBandFreqEdit + 3, QStringLiteral("3150"), freq, 3150},
        {"Q", kBandQSpin + 4, QString(), q, -1},
        {"gain", kBandGainEdit + 5, QStringLiteral("-6.5"), gain, 135},
    };
    for (const bool online : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (online ? " online" : " offline"));
            // Linking and activating run offline so they mark nothing, and only the edit itself
            // runs with the chosen online state.
            g_bDeviceOnline = 0;
            Link({0, 1});
            ActivateBands({0, 1});
            g_bDeviceOnline = online ? 1 : 0;
            // The band comes from the id's last two digits modulo 40, so ids ending in 03 or 44
            // give band 3 or band 4.
            const int band = (c.editId % 100) % 40;
            int expected = c.expected;
            // An empty text means the spin's arrow is used, so one step above the band's current
            // bandwidth index is expected.
            if (c.typed.isEmpty()) {
                // The spin's arrow: one step up from the band's bandwidth.
                expected = Out(0).GetBand(band)->GetBandwidthIndex() + 1;
                Ctrl<CNumSpin>(c.editId)->DeltaPos(1);
            } else {
                Type(c.editId, c.typed);
            }
            // Both linked outputs take the new value, each stamped 1 only online; the unlinked
            // output 2 stays unstamped, and the graph and the lit label both point to output 0's
            // band.
            for (const int o : {0, 1}) {
                EXPECT_EQ(c.read(*Out(o).GetBand(band)), expected) << o;
                EXPECT_EQ(Out(o).GetBand(band)->GetChangeStamp(), online ? 1 : 0) << o;
            }
            EXPECT_EQ(Out(2).GetBand(band)->GetChangeStamp(), 0);
            EXPECT_EQ(page->Graph()->m_pSelFilter, Out(0).GetBand(band));
            EXPECT_EQ(Ctrl<CFontStatic>(kBandLabel + band)->CurrentTextColor(), QColor(255, 0, 0));
        }
    }
}

TEST_F(OutputEqBandsTest, UnchangedValueChangesNoRecordButSelectsTheBand)
{
    ActivateBands({0});
    g_bDeviceOnline = 1;
    const int freq = Out(0).GetBand(6)->GetFreq();
    // Typing the band's own frequency while online changes no stamp but still selects the band,
    // highlights the field and lights its label.
    Type(kBandFreqEdit + 6, QString::number(freq));
    EXPECT_EQ(Out(0).GetBand(6)->GetChangeStamp(), 0);
    EXPECT_EQ(page->Graph()->m_pSelFilter, Out(0).GetBand(6));
    EXPECT_TRUE(Ctrl<CNumEdit>(kBandFreqEdit + 6)->IsHighlight());
    EXPECT_EQ(Ctrl<CFontStatic>(kBandLabel + 6)->CurrentTextColor(), QColor(255, 0, 0));
}

TEST_F(OutputEqBandsTest, ZeroDbBypassesAndAllBypassFollowsTheTenth)
{
    ActivateBands({0});
    auto* all = Ctrl<CXPButton>(kAllBypass);
    EXPECT_EQ(all->GetBitmapSet(), 0);
    for (int b = 0; b < kUsedBands; ++b) {
        // A typed 0 dB bypasses the band, shows 0.0 and sets the band's bypass button; the
        // all-bypass button follows only when the tenth band, index kUsedBands - 1, is bypassed
        // too.
        Type(kBandGainEdit + b, QStringLiteral("0"));
        EXPECT_TRUE(Out(0).GetBand(b)->IsBypassed()) << b;
        EXPECT_EQ(Ctrl<CNumEdit>(kBandGainEdit + b)->text(), QStringLiteral("0.0")) << b;
        EXPECT_EQ(Ctrl<CXPButton>(kBandBypass + b)->GetBitmapSet(), 1) << b;
        EXPECT_EQ(all->GetBitmapSet(), b == kUsedBands - 1 ? 1 : 0) << b;
    }
}

TEST_F(OutputEqBandsTest, GainBarDragSetsFieldAndBand)
{
    Link({0, 1});
    ActivateBands({0, 1});
    auto* bar = Ctrl<CBitmapSlider>(kBandBar + 2);
    bar->SetValue(290);
    // While the bar is dragged, the spin's stored position and both linked outputs already take
    // 290.
    SendMessage(page, WM_SLIDER_CHANGING, kBandBar + 2, bar->GetPos());
    EXPECT_EQ(Ctrl<CNumSpin>(kBandGainSpin + 2)->StoredPos(), 290);
    EXPECT_EQ(Out(0).GetBand(2)->GetGainCode(), 290);
    EXPECT_EQ(Out(1).GetBand(2)->GetGainCode(), 290);

    bar->SetValue(200);
    // Releasing at 200, which is 0 dB, bypasses the band and shows 0.0, and the gain edit is the
    // highlighted field.
    SendMessage(page, WM_SLIDER_CHANGED, kBandBar + 2, bar->GetPos());
    EXPECT_TRUE(Out(0).GetBand(2)->IsBypassed());
    EXPECT_EQ(Ctrl<CNumEdit>(kBandGainEdit + 2)->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(Ctrl<CNumEdit>(kBandGainEdit + 2)->IsHighlight()) << "the gain edit is the marked one";
}

TEST_F(OutputEqBandsTest, BypassButtonTogglesButAZeroDbBandStaysBypassed)
{
    Link({0, 1});
    ActivateBands({0, 1});
    // Only output 0's band 4 is set to 0 dB, then the page is refreshed to show it.
    Out(0).GetBand(4)->SetGainCode(200); // 0 dB: bypassed for good
    page->RefreshPage();
    g_bDeviceOnline = 1;

    // Clicking the bypass of a 0 dB band leaves it bypassed and stamps nothing, even online.
    Click(kBandBypass + 4);
    EXPECT_TRUE(Out(0).GetBand(4)->IsBypassed());
    EXPECT_EQ(Ctrl<CXPButton>(kBandBypass + 4)->GetBitmapSet(), 1);
    EXPECT_EQ(Out(0).GetBand(4)->GetChangeStamp(), 0);

    // Band 3 at +3.0 dB is bypassed on both linked outputs, output 1 is stamped and the field
    // shows 0.0.
    Click(kBandBypass + 3);
    EXPECT_TRUE(Out(0).GetBand(3)->IsBypassed());
    EXPECT_TRUE(Out(1).GetBand(3)->IsBypassed());
    EXPECT_EQ(Out(1).GetBand(3)->GetChangeStamp(), 1);
    EXPECT_EQ(Ctrl<CNumEdit>(kBandGainEdit + 3)->text(), QStringLiteral("0.0"));

    // A second click restores the band on both outputs: the field shows 3.0 again and the bar
    // returns to 230.
    Click(kBandBypass + 3);
    EXPECT_FALSE(Out(0).GetBand(3)->IsBypassed());
    EXPECT_FALSE(Out(1).GetBand(3)->IsBypassed());
    EXPECT_EQ(Ctrl<CXPButton>(kBandBypass + 3)->GetBitmapSet(), 0);
    EXPECT_EQ(Ctrl<CNumEdit>(kBandGainEdit + 3)->text(), QStringLiteral("3.0"));
    EXPECT_EQ(Ctrl<CBitmapSlider>(kBandBar + 3)->GetValue(), 230);
}

TEST_F(OutputEqBandsTest, SpareColumnsEditRecordBandsAndOtherIdsAreIgnored)
{
    // The template's hidden columns 10..14 still edit the record's bands.
    Ctrl<CNumSpin>(kBandFreqSpin + 12)->SetPos(777);
    SendMessage(page, WM_COMMAND, kBandFreqSpin + 12, 0);
    EXPECT_EQ(Out(0).GetBand(12)->GetFreq(), 777);

    // Bars 5115..5130 and graph codes 15..30 name no control.
    std::vector<int> before;
    // Gain codes of bands 0 to 30 are saved so every band can be checked for no change afterwards.
    for (int b = 0; b < 31; ++b)
        before.push_back(Out(0).GetBand(b)->GetGainCode());
    // Bar ids from the first past the template's columns up to 5130 get both a changing and a
    // changed message.
    for (int id = kBandBar + kTemplateBands; id <= 5130; ++id) {
        SendMessage(page, WM_SLIDER_CHANGING, static_cast<WPARAM>(id), 10);
        SendMessage(page, WM_SLIDER_CHANGED, static_cast<WPARAM>(id), 10);
    }
    // m_bReleased is set before the notices so the last check can show that they clear it.
    page->Graph()->m_bReleased = 1;
    // Graph notice codes 15 to 30 are each sent once.
    for (int code = 15; code <= 30; ++code)
        GraphNotice(code);
    for (int b = 0; b < 31; ++b)
        EXPECT_EQ(Out(0).GetBand(b)->GetGainCode(), before[static_cast<std::size_t>(b)]) << b;
    EXPECT_EQ(page->Graph()->m_bReleased, 0) << "the release still ends the graph's repeated notice";
}

} // namespace
