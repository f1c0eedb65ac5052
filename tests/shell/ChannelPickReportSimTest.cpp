// A status report answers a poll the device took before the user picked a
// channel, so it names the channel from before the pick: it must never turn
// the program back. Against the simulated device, for every way of picking
// (the input page's channel and layout buttons, its strip, the mixer page):
// the device holds the answer to a poll while the user picks, or the view
// has just handled a report whose follow-ups are still posted when the user
// picks. Afterwards every place that shows the channel keeps the pick, and a
// settings write the program makes then carries the picked channel, never
// the old one.
#include "TransferTestSupport.h"

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "model/DataDefine.h"
#include "model/SysBytes.h"
#include "model/SystemItems.h"
#include "pages/PageState.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InPutDlg.h"
#include "pages/input/InPutLayout.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/mixer/MixerLayout.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputLayout.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/ResIds.h"
#include "support/CaseName.h"

#include <QAbstractButton>

namespace viewtest {
namespace {

using testsupport::PrintTo;

// Where the user clicks.
enum class PickOn { InputPage, InputStrip, MixerPage };

struct PickCase {
    const char* name;
    PickOn on;
    int before; // the channel the device and the program are on before the pick
    int button; // the control clicked
    int picked; // the channel the click picks
    int layout; // the AUX layout after the pick
    int socket; // the strip's socket of the picked channel in that layout
};

constexpr int kAux1Pair = 2706, kAux2Pair = 2707, kAux1Four = 2710;

const PickCase kPicks[] = {
    {"InputPageChannel", PickOn::InputPage, 3, inpage::kChannel0 + 4, 4, 0, kAux2Pair},
    // Layout 1 has no AUX3: the channel falls back to AUX1.
    {"InputPageLayout", PickOn::InputPage, 5, inpage::kAuxMode0 + 1, 3, 1, kAux1Four},
    {"InputStrip", PickOn::InputStrip, 4, kAux1Pair, 3, 0, kAux1Pair},
    {"MixerPageChannel", PickOn::MixerPage, 3, mixerpage::kChannelButton + 4, 4, 0, kAux2Pair},
};

// A channel the device switches to on its own (a remote): none of the above.
constexpr int kDevicesOwnChannel = 1;
constexpr std::uint8_t kSourceOff = 255;

const SimMatch kStatusPoll{CMD_READ, BLOCK_SYSTEM, ITEM_STATUS};

class ChannelPickReportTest : public TransferFixture, public ::testing::WithParamInterface<PickCase> {
protected:
    // Online on the case's channel, its page shown, nothing from the
    // connect left to send, and the answer to a status poll held.
    void SetUpHeldPoll()
    {
        const PickCase& c = GetParam();
        device.SetInputSource(static_cast<std::uint8_t>(c.before), kSourceOff);
        ConnectOnline(linktest::Transport::Tcp);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(g_nCurInput, c.before);
        // Both pages are built, so both show the channel.
        view->show();
        PostMessage(view.get(), WM_SHOW_MIXER_PAGE);
        ASSERT_TRUE(PumpUntil([&] { return view->MixerPage() != nullptr && view->MixerPage()->isVisible(); }));
        if (c.on != PickOn::MixerPage)
            view->OnInputPage();
        view->InputPage()->installEventFilter(&pageMessages);
        view->MixerPage()->installEventFilter(&pageMessages);
        ASSERT_TRUE(WorkerIdle());
        device.InjectFault(SimFault::Hold, 1, kStatusPoll);
        ASSERT_TRUE(PumpUntil([&] { return device.HeldReplies() == 1; }));
        // The worker waits for that answer: what it posted before is handled
        // now, while its reports still agree with the program.
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(g_nCurInput, c.before);
    }

    // Lets the held answer go and holds the answer to the next poll.
    void ReleaseAndHoldTheNextPoll()
    {
        device.InjectFault(SimFault::Hold, 1, kStatusPoll);
        device.ReleaseHeld();
    }

    // Clicks, and waits until the page not clicked has heard of the pick:
    // every pick ends so, whatever it posted on its way (the strip asks its
    // page) has been delivered by then, and so has what was posted before.
    bool Pick()
    {
        const PickCase& c = GetParam();
        const int syncs = pageMessages.Count(WM_SYNC_MUSIC_CHANNEL);
        QWidget* where = nullptr;
        switch (c.on) {
        case PickOn::InputPage: where = view->InputPage(); break;
        case PickOn::InputStrip: where = view->InputPage()->Selector(); break;
        case PickOn::MixerPage: where = view->MixerPage(); break;
        }
        static_cast<QAbstractButton*>(FindCtrl(where, c.button))->click();
        return PumpUntil([&] { return pageMessages.Count(WM_SYNC_MUSIC_CHANNEL) > syncs; });
    }

    static bool Checked(const QWidget* page, int id) { return static_cast<CBitButton*>(FindCtrl(page, id))->GetCheck(); }

    // The output page's picture of the input source names this channel.
    bool OutputPageShows(int channel) const
    {
        const auto* picture = static_cast<CBitButton*>(FindCtrl(view->OutputPage(), outputpage::kSourcePicture));
        return picture->CurrentBitmapId() == static_cast<unsigned>(art::id::InputNamePlate(channel, g_bChinese != 0));
    }

    // Every place that shows the channel shows the pick.
    void ExpectShowsThePick(int other)
    {
        const PickCase& c = GetParam();
        EXPECT_EQ(g_nCurInput, c.picked);
        EXPECT_EQ(ReadSysByte(g_sysInputSource), c.picked) << "the channel the next settings write carries";
        const CInPutDlg& input = *view->InputPage();
        EXPECT_TRUE(Checked(&input, inpage::kChannel0 + c.picked)) << "input page, picked channel";
        EXPECT_FALSE(Checked(&input, inpage::kChannel0 + other)) << "input page, channel " << other;
        EXPECT_TRUE(input.Selector()->Socket(c.socket)->GetCheck()) << "strip";
        const CLevel_Delay_Dlg& mixer = *view->MixerPage();
        EXPECT_TRUE(Checked(&mixer, mixerpage::kChannelButton + c.picked)) << "mixer page, picked channel";
        EXPECT_FALSE(Checked(&mixer, mixerpage::kChannelButton + other)) << "mixer page, channel " << other;
    }

    std::vector<SimFrame> SettingsWrites() const
    {
        std::vector<SimFrame> writes;
        for (const SimFrame& f : device.ReceivedFrames())
            if (f.cmd == CMD_WRITE && f.block == BLOCK_SYSTEM && f.channel == ITEM_SETTINGS)
                writes.push_back(f);
        return writes;
    }

    // The user changes the Hi.Level mode, which writes the settings item
    // again; then the held poll is answered. Both writes carry the pick.
    void ExpectTheDeviceGetsOnlyThePick()
    {
        const PickCase& c = GetParam();
        const int mode = ReadSysByte(g_inputMode);
        static_cast<QAbstractButton*>(FindCtrl(view->InputPage(), mode == 0 ? inpage::kHiLevel2Way : inpage::kHiLevel1Way))
            ->click();
        device.ReleaseHeld();
        ASSERT_TRUE(PumpUntil([&] { return SettingsWrites().size() >= 2; }));
        const std::vector<SimFrame> writes = SettingsWrites();
        ASSERT_EQ(writes.size(), 2u);
        for (const SimFrame& f : writes) {
            ASSERT_GE(f.data.size(), 2u);
            EXPECT_EQ(f.data[0], c.picked) << "channel";
            EXPECT_EQ(f.data[1], c.layout) << "layout";
        }
        EXPECT_EQ(device.State().sys[0], c.picked);
    }

    // The window messages the input and mixer pages are handed.
    MessageCounter pageMessages;
};

// The device took a poll before the pick and answers it after the pick,
// when the user has gone on to the output page.
TEST_P(ChannelPickReportTest, AnAnswerHeldOverThePickLeavesItStanding)
{
    const PickCase& c = GetParam();
    SetUpHeldPoll();
    ASSERT_FALSE(HasFatalFailure());
    device.ClearRecord();

    ASSERT_TRUE(Pick());
    PostMessage(view.get(), WM_SHOW_OUTPUT_PAGE);
    ASSERT_TRUE(PumpUntil([&] { return g_nCurPage == 1; }));
    ASSERT_TRUE(OutputPageShows(c.picked));
    const int reports = messages.Count(WM_INPUT_SOURCE_REPORT);
    ReleaseAndHoldTheNextPoll();
    // The old answer is handled once the next poll is held (the settings
    // write went out in between); what its handling posted follows.
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_INPUT_SOURCE_REPORT) > reports && device.HeldReplies() == 1; }));
    QCoreApplication::sendPostedEvents();

    ExpectShowsThePick(c.before);
    EXPECT_TRUE(OutputPageShows(c.picked));
    ExpectTheDeviceGetsOnlyThePick();
}

// The device switched to a channel of its own; the view has handled that
// report, and what it posted to the pages is still on its way when the
// user picks.
TEST_P(ChannelPickReportTest, AReportHandledJustBeforeThePickLeavesItStanding)
{
    SetUpHeldPoll();
    ASSERT_FALSE(HasFatalFailure());
    device.SetInputSource(kDevicesOwnChannel, kSourceOff);
    // The answer held was taken before the switch; the next names it.
    ReleaseAndHoldTheNextPoll();
    ASSERT_TRUE(PumpUntil([&] { return device.HeldReplies() == 1; }));
    QCoreApplication::sendPostedEvents();
    const int reports = messages.Count(WM_INPUT_SOURCE_REPORT);
    const int applies = messages.Count(WM_INPUT_SOURCE_APPLY);
    ReleaseAndHoldTheNextPoll();
    // The message loop is not run while the report is posted.
    ASSERT_TRUE(linktest::WaitUntil([&] { return device.HeldReplies() == 1; }));
    // One pass hands the view the report; what it posts waits for the next.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(messages.Count(WM_INPUT_SOURCE_REPORT), reports + 1);
    ASSERT_EQ(messages.Count(WM_INPUT_SOURCE_APPLY), applies) << "the report's follow-ups are still posted";
    device.ClearRecord();

    ASSERT_TRUE(Pick());
    ASSERT_GT(messages.Count(WM_INPUT_SOURCE_APPLY), applies);

    ExpectShowsThePick(kDevicesOwnChannel);
    ExpectTheDeviceGetsOnlyThePick();
}

INSTANTIATE_TEST_SUITE_P(Picks, ChannelPickReportTest, ::testing::ValuesIn(kPicks), testsupport::CaseName<PickCase>);

} // namespace
} // namespace viewtest
