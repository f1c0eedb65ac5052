// Channel, AUX layout, Hi.Level mode and mix-source choices of the input
// page: what they leave in the selection, the settings bytes and the items
// the view is asked to queue.
#include "InputPageFixture.h"

#include "controls/BtnPng.h"
#include "controls/XPButton.h"
#include "controls/NumEdit.h"
#include "support/CaseName.h"

#include <QMenu>
#include <functional>

namespace {

using testsupport::PrintTo;

// State set up before a transition: by default channel 0, layout 0, EQ enabled and mix source off.
struct Start {
    int channel = 0;
    int layout = 0;
    int eqDisabled = 0;
    int mixSource = kInputSourceOff; // entry of g_inputGroupTable
};

// The globals and the four settings bytes checked after the action, plus the item ids asked of the
// view, in order.
struct Expect {
    int channel;
    int layout;
    // Compared with g_sysParams[0], [1], [4] and [12]. In the table, byte0 always equals the
    // channel, byte1 the layout and byte4 the mix source, with 255 for off.
    int byte0;
    int byte1;
    int byte4;
    int byte12;
    std::vector<int> items;
};

// The name becomes the instance name through CaseName.
struct Transition {
    const char* name;
    Start start;
    std::function<void(CInPutDlg&)> action;
    Expect expect;
};

class InputSelection : public InputPageFixture, public ::testing::WithParamInterface<Transition> {
protected:
    // Current globals and settings bytes are written together so they agree, then the group table
    // row and entry are set and the page applies the selection.
    void Arrange(const Start& s)
    {
        g_nCurInput = s.channel;
        g_nCurLayout = s.layout;
        g_sysInputSource = static_cast<std::uint8_t>(s.channel);
        g_sysAnalogLayout = static_cast<std::uint8_t>(s.layout);
        g_sysEqDisabled = static_cast<std::uint8_t>(s.eqDisabled);
        g_inputGroupTable.SelectRow(s.channel, s.layout);
        g_inputGroupTable.SetEntry(s.mixSource);
        // Off goes out as 255 and any other entry as its own number, which is what the byte4
        // column expects.
        g_sysMixSource = s.mixSource == kInputSourceOff ? 255 : static_cast<std::uint8_t>(s.mixSource);
        page->ApplyChannelSelection(false);
        // Clearing here means Items() lists only what the action itself asked for.
        view.Clear();
    }
};

TEST_P(InputSelection, LeavesSelectionBytesAndItems)
{
    const Transition& t = GetParam();
    Arrange(t.start);
    t.action(*page);
    EXPECT_EQ(g_nCurInput, t.expect.channel);
    EXPECT_EQ(g_nCurLayout, t.expect.layout);
    EXPECT_EQ(g_sysParams[0], t.expect.byte0);
    EXPECT_EQ(g_sysParams[1], t.expect.byte1);
    EXPECT_EQ(g_sysParams[4], t.expect.byte4);
    EXPECT_EQ(g_sysParams[12], t.expect.byte12);
    EXPECT_EQ(Items(), t.expect.items);
}

// Each helper binds one handler and its argument into an action for the table.
auto Channel(int ch) { return [ch](CInPutDlg& p) { p.OnChannelButton(ch); }; }
auto Layout(int l) { return [l](CInPutDlg& p) { p.SelectAnalogLayout(l); }; }
auto Strip(int ch) { return [ch](CInPutDlg& p) { p.OnSelectInputChannel(ch); }; }
auto Device(int ch) { return [ch](CInPutDlg& p) { p.OnDeviceChannelChanged(0, ch); }; }
auto Mix(int source) { return [source](CInPutDlg& p) { p.SetInputSource(source); }; }
auto Mode(int mode) { return [mode](CInPutDlg& p) { p.OnInputModeButton(mode); }; }

// Short names keep each table row on one line.
constexpr int S = ITEM_SETTINGS;
constexpr int M = ITEM_MASTER;

// With EQ disabled, master is asked before settings. Under layout 1 channel 5 moves to 3, and
// under layout 2 channel 4 moves to 3 while channel 1 stays. Channel 6 is past the last button (5)
// and is ignored, as is a device report of 6 or 255. Device reports change the channel but never
// send. A pick that is already in force sends nothing, except a strip pick, which sends again.
const Transition kTransitions[] = {
    {"ChannelPickSendsSettings", {0, 0, 0}, Channel(3), {3, 0, 3, 0, 255, 0, {S}}},
    {"CurrentChannelSendsNothing", {2, 0, 0}, Channel(2), {2, 0, 2, 0, 255, 0, {}}},
    {"CurrentChannelClearsEqDisabledWithMaster", {2, 0, 1}, Channel(2), {2, 0, 2, 0, 255, 0, {M}}},
    {"PickWithEqDisabledSendsMasterFirst", {0, 0, 1}, Channel(1), {1, 0, 1, 0, 255, 0, {M, S}}},
    {"Layout1MovesAux3ToAux1", {5, 0, 0}, Layout(1), {3, 1, 3, 1, 255, 0, {S}}},
    {"Layout2MovesAux2ToAux1", {4, 0, 0}, Layout(2), {3, 2, 3, 2, 255, 0, {S}}},
    {"Layout2KeepsHiLevel", {1, 0, 0}, Layout(2), {1, 2, 1, 2, 255, 0, {S}}},
    {"SameLayoutChangesNothing", {4, 0, 0}, Layout(0), {4, 0, 4, 0, 255, 0, {}}},
    {"LayoutWithEqDisabledSendsMasterFirst", {0, 0, 1}, Layout(1), {0, 1, 0, 1, 255, 0, {M, S}}},
    {"StripPickOfCurrentSendsAgain", {3, 0, 0}, Strip(3), {3, 0, 3, 0, 255, 0, {S}}},
    {"StripPick", {3, 0, 0}, Strip(0), {0, 0, 0, 0, 255, 0, {S}}},
    {"StripChannelOutOfRangeIgnored", {3, 0, 0}, Strip(6), {3, 0, 3, 0, 255, 0, {}}},
    {"KeptSourceGoesOutAsItIs", {0, 0, 0, 4}, Channel(2), {2, 0, 2, 0, 4, 0, {S}}},
    {"RefusedSourceFallsBackToOff", {0, 0, 0, 4}, Channel(1), {1, 0, 1, 0, 255, 0, {S}}},
    {"MixSourceChoice", {0, 0, 0}, Mix(4), {0, 0, 0, 0, 4, 0, {S}}},
    {"MixSourceInForceSendsNothing", {0, 0, 0, 4}, Mix(4), {0, 0, 0, 0, 4, 0, {}}},
    {"MixSourceOff", {0, 0, 0, 4}, Mix(6), {0, 0, 0, 0, 255, 0, {S}}},
    {"DeviceReportSendsNothing", {0, 0, 0}, Device(2), {2, 0, 2, 0, 255, 0, {}}},
    {"DeviceChannel6Ignored", {1, 0, 0}, Device(6), {1, 0, 1, 0, 255, 0, {}}},
    {"DeviceChannel255Ignored", {1, 0, 0}, Device(255), {1, 0, 1, 0, 255, 0, {}}},
    {"HiLevelMode", {1, 0, 0}, Mode(1), {1, 0, 1, 0, 255, 0, {S}}},
    {"HiLevelModeInForce", {1, 0, 0}, Mode(0), {1, 0, 1, 0, 255, 0, {}}},
};

// CaseName names each instance after Transition::name.
INSTANTIATE_TEST_SUITE_P(Transitions, InputSelection, ::testing::ValuesIn(kTransitions),
                         testsupport::CaseName<Transition>);

using InputSelectionFlow = InputPageFixture;

TEST_F(InputSelectionFlow, StartUpFirstChannelPickSendsOffNotSpdif)
{
    // At start-up the source is OFF while byte 4 still holds 0 (S/PDIF).
    ASSERT_EQ(g_sysParams[4], 0);
    // The group table's entry is off while the byte still holds 0, so the first pick must write
    // 255 rather than leave 0 in place.
    ASSERT_EQ(g_inputGroupTable.Entry(), kInputSourceOff);
    page->OnChannelButton(3);
    EXPECT_EQ(g_sysParams[4], 255);
    EXPECT_EQ(Items(), std::vector<int>{ITEM_SETTINGS});
}

TEST_F(InputSelectionFlow, ChoicesVoidReportsPostedBeforeThemAndMixerHearsOfEach)
{
    // A pick and a layout choice each end with DiscardInputSourceReports, voiding reports posted
    // before them; a device report does not.
    page->OnChannelButton(4);
    EXPECT_EQ(view.Calls().back().name, "DiscardInputSourceReports");
    view.Clear();
    page->SelectAnalogLayout(2);
    EXPECT_EQ(view.Calls().back().name, "DiscardInputSourceReports");
    view.Clear();
    page->OnDeviceChannelChanged(0, 1);
    EXPECT_EQ(view.Count("DiscardInputSourceReports"), 0);
}

TEST_F(InputSelectionFlow, HiLevelModeButtonsFollowTheMode)
{
    // Mode 1 checks 3981, unchecks 3980 and writes 1 into byte 3.
    page->OnInputModeButton(1);
    EXPECT_FALSE(Ctrl(3980)->GetCheck());
    EXPECT_TRUE(Ctrl(3981)->GetCheck());
    EXPECT_EQ(g_sysParams[3], 1);
}

TEST_F(InputSelectionFlow, Aux2ThenChannel1TurnsTheSourceOff)
{
    // Entry 4 is AUX2 in menu order. Picking channel 1 refuses it, so the entry turns off and
    // button 3967 changes bitmap; the Chinese pass checks another id.
    page->SetInputSource(4);
    EXPECT_EQ(Ctrl(3967)->CurrentBitmapId(), 3124u);
    page->OnChannelButton(1);
    EXPECT_EQ(g_inputGroupTable.Entry(), kInputSourceOff);
    EXPECT_EQ(g_sysParams[4], 255);
    EXPECT_EQ(Ctrl(3967)->CurrentBitmapId(), 3126u);
    g_bChinese = 1;
    page->SetInputSource(0);
    page->OnChannelButton(0);
    EXPECT_EQ(Ctrl(3967)->CurrentBitmapId(), 3106u);
}

TEST_F(InputSelectionFlow, HiLevelMenuOffersSpdifPhoneAux1AndOff)
{
    // Channel 1 is Hi.Level. Menu index n is entry n, and the entry changes only for the offered
    // items, even though every item looks enabled.
    page->OnChannelButton(1);
    page->OnInputSourceMenu();
    QMenu* menu = page->MixSourceMenu();
    const QStringList english{"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"};
    ASSERT_EQ(menu->actions().size(), 7);
    const bool offered[] = {true, false, true, true, false, false, true};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(menu->actions()[n]->text(), english[n]);
        EXPECT_TRUE(menu->actions()[n]->isEnabled()) << "unavailable items look normal";
        view.Clear();
        menu->actions()[n]->trigger();
        const int now = g_inputGroupTable.Entry();
        EXPECT_EQ(now == n, offered[n]) << "item " << n;
        // Back to off after each item, so now == n tests only the item just triggered.
        page->SetInputSource(kInputSourceOff);
    }
    menu->hide();
    // The Chinese labels are checked at the first and last items.
    g_bChinese = 1;
    page->OnInputSourceMenu();
    EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8("数字"));
    EXPECT_EQ(menu->actions()[6]->text(), QString::fromUtf8("关闭"));
    menu->hide();
}

TEST_F(InputSelectionFlow, EqDisabledDarkensTheChannelAndDisablesTheEq)
{
    // With EQ disabled, the checked channel button darkens and the group buttons 3950, 3951 and
    // 3940 turn off, along with band 0's gain edit and lamp.
    g_sysEqDisabled = 1;
    page->RefreshChannelButtons();
    ASSERT_TRUE(ChannelButton(0)->GetCheck());
    EXPECT_EQ(ChannelButton(0)->CurrentBitmapId(), 8210u);
    for (int id : {3950, 3951, 3940})
        EXPECT_FALSE(Ctrl(id)->isEnabled());
    EXPECT_FALSE(Ctrl<CNumEdit>(3650)->IsEditEnabled());
    EXPECT_FALSE(Ctrl<CXPButton>(3900)->isEnabled());

    // Picking another channel clears byte 12, changes the button's bitmap and enables the EQ
    // again.
    page->OnChannelButton(2);
    EXPECT_EQ(g_sysParams[12], 0);
    EXPECT_EQ(ChannelButton(2)->CurrentBitmapId(), 8122u);
    EXPECT_TRUE(Ctrl(3950)->isEnabled());
    EXPECT_TRUE(Ctrl<CNumEdit>(3650)->IsEditEnabled());
}

TEST_F(InputSelectionFlow, OutputConfigurationsPackTheChannelButtons)
{
    // Config 0 drops S/PDIF (channel 0) and Phone (channel 2), and the remaining buttons pack into
    // the first slots.
    struct Case {
        int config;
        std::vector<int> order; // channel buttons in slot order
        bool spdif;
        bool phone;
    };
    const Case cases[] = {
        {0, {1, 3, 4, 5}, false, false},
        {1, {1, 2, 3, 4, 5}, false, true},
        {2, {0, 1, 3, 4, 5}, true, false},
        {3, {0, 1, 2, 3, 4, 5}, true, true},
    };
    // Slot positions taken from the start-up layout, which case 3 shows holds all six buttons in
    // order.
    const QPoint slotPos[] = {ChannelButton(0)->pos(), ChannelButton(1)->pos(), ChannelButton(2)->pos(),
                              ChannelButton(3)->pos(), ChannelButton(4)->pos(), ChannelButton(5)->pos()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        g_sysOutputConfig = static_cast<std::uint8_t>(c.config);
        page->ApplyOutputLayout();
        EXPECT_EQ(!ChannelButton(0)->isHidden(), c.spdif);
        EXPECT_EQ(!ChannelButton(2)->isHidden(), c.phone);
        for (std::size_t slot = 0; slot < c.order.size(); ++slot)
            EXPECT_EQ(ChannelButton(c.order[slot])->pos(), slotPos[slot]) << "slot " << slot;
        // The selector's sockets 2705 and 2715 hide and show together with the S/PDIF and Phone
        // buttons.
        EXPECT_EQ(!page->Selector()->Socket(2705)->isHidden(), c.spdif);
        EXPECT_EQ(!page->Selector()->Socket(2715)->isHidden(), c.phone);
    }
    // 7 is none of the four known configurations, so the last layout (config 3) stays.
    g_sysOutputConfig = 7;
    page->ApplyOutputLayout();
    EXPECT_FALSE(ChannelButton(0)->isHidden()) << "an unknown configuration changes nothing";
}

TEST_F(InputSelectionFlow, LayoutsHideTheChannelsTheyLackAndShowThemAgain)
{
    // Layout 2 hides channels 4 and 5 and checks 3958. Layout 1 brings back 4 and moves the check
    // to 3957; layout 0 shows 5 again.
    page->SelectAnalogLayout(2);
    EXPECT_TRUE(ChannelButton(4)->isHidden());
    EXPECT_TRUE(ChannelButton(5)->isHidden());
    EXPECT_TRUE(Ctrl(3958)->GetCheck());
    page->SelectAnalogLayout(1);
    EXPECT_FALSE(ChannelButton(4)->isHidden());
    EXPECT_TRUE(ChannelButton(5)->isHidden());
    EXPECT_TRUE(Ctrl(3957)->GetCheck());
    EXPECT_FALSE(Ctrl(3958)->GetCheck());
    page->SelectAnalogLayout(0);
    EXPECT_FALSE(ChannelButton(5)->isHidden());
}

TEST_F(InputSelectionFlow, MixerPageChoiceReloadsWithoutSending)
{
    g_sysEqDisabled = 1;
    page->RefreshChannelButtons();
    // The mixer page has already changed the channel and cleared the flag.
    g_nCurInput = 3;
    g_sysEqDisabled = 0;
    // The page takes the channel and flag as the mixer page left them: the check moves to 3, the
    // EQ buttons come back and nothing is sent.
    page->OnSyncChannel(1, 0);
    EXPECT_FALSE(ChannelButton(0)->GetCheck());
    EXPECT_TRUE(ChannelButton(3)->GetCheck());
    EXPECT_TRUE(Ctrl(3950)->isEnabled());
    EXPECT_TRUE(view.Calls().empty());
}

TEST_F(InputSelectionFlow, ShowingThePageChecksTheCurrentChannelAndSendsNothing)
{
    // Showing the page again reads g_nCurInput afresh.
    page->hide();
    g_nCurInput = 4;
    page->show();
    EXPECT_TRUE(ChannelButton(4)->GetCheck());
    // Button 3953's bitmap also follows the shown channel.
    EXPECT_EQ(Ctrl(3953)->CurrentBitmapId(), 456u);
    EXPECT_TRUE(view.Calls().empty());
}

} // namespace
