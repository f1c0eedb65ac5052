// The mixer page on the real view against the simulated device: picking an
// input channel there checks the mix source as the input page does, so the
// settings item never mixes a channel into itself; a load with values out
// of range asks its question once and sends the aux-mode item at most once,
// on the mixer page and on the input page alike; and a delay set on one page
// shows on the other when it is shown again. After a reconnect both pages
// show the delay links as the program holds them.
#include "TransferTestSupport.h"
#include "support/SimWrites.h"

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "model/InputGroups.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "pages/PageState.h"
#include "pages/input/InPutDlg.h"
#include "pages/input/InPutLayout.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"

#include <QAbstractButton>
#include <QTest>

#include <algorithm>
#include <array>

namespace viewtest {
namespace {

// The device format's numbers for what these tests put and read.
constexpr int kSystemBlock = 9;
constexpr int kSettingsItem = 2;
constexpr int kAuxModeItem = 98;
constexpr std::size_t kMusicImageOffset = 296; // + 288 per channel
constexpr std::size_t kMusicBlockBytes = 288;
constexpr std::size_t kOutputImageOffset = 2024; // + 296 per output
constexpr std::size_t kOutputBlockBytes = 296;
constexpr std::size_t kMainSlotOffset = 8 * 31;
constexpr std::size_t kMusicLevelByte = 6;  // s16 of the music main slot
constexpr std::size_t kOutputDelayByte = 4; // s16 of the output main slot
constexpr std::size_t kBandFreqByte = 0;    // u16 of an EQ band slot
constexpr std::size_t kBandWidthByte = 4;   // u16 of an EQ band slot
constexpr int kMaxDelay = 259;

const QString kDataException = QStringLiteral("Data exception, do you want to restore the default data?");

void Put16(PresetImage& image, std::size_t at, int value)
{
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

class MixerPageSimTest : public TransferFixture {
protected:
    std::vector<SimFrame> Writes() const { return ReceivedWrites(device); }

    int WritesOf(int block, int channel) const
    {
        const std::vector<SimFrame> writes = Writes();
        return static_cast<int>(std::count_if(writes.begin(), writes.end(),
            [&](const SimFrame& f) { return f.block == block && f.channel == channel; }));
    }


    // A few status polls more, so a write that would follow has had its chance.
    void Settle()
    {
        const int before = StatusPolls();
        ASSERT_TRUE(PumpUntil([&] { return StatusPolls() >= before + 3; }));
    }

    int DataExceptionQuestions() const
    {
        return static_cast<int>(
            std::count_if(boxes.begin(), boxes.end(), [](const Shown& s) { return s.text == kDataException; }));
    }

    void Click(QWidget* page, int id) const { static_cast<QAbstractButton*>(FindCtrl(page, id))->click(); }

    CLevel_Delay_Dlg& Mixer() const { return *view->MixerPage(); }
    COutputDlg& Output() const { return *view->OutputPage(); }

    // The page loads itself when it becomes visible, so the view is on show.
    void ShowMixer()
    {
        view->show();
        PostMessage(view.get(), WM_SHOW_MIXER_PAGE);
        ASSERT_TRUE(PumpUntil([&] { return g_nCurPage == 2 && view->MixerPage() != nullptr; }));
    }

    void ShowOutputFromMixer()
    {
        Click(&Mixer(), mixerpage::kOutputPage);
        ASSERT_TRUE(PumpUntil([&] { return g_nCurPage == 1; }));
    }

    // The user types `text` into a delay field and leaves it.
    static void TypeDelay(QWidget* page, int pair, const QString& text)
    {
        auto* edit = static_cast<CNumEdit*>(FindCtrl(page, mixerpage::kDelayEdit + pair));
        edit->selectAll();
        QTest::keyClicks(edit, text);
        SendMessage(page, WM_COMMAND, static_cast<WPARAM>(mixerpage::kDelayEdit + pair), 0);
    }

    static QString DelayText(QWidget* page, int pair)
    {
        return static_cast<CNumEdit*>(FindCtrl(page, mixerpage::kDelayEdit + pair))->text();
    }

    int DeviceDelay(int output) const
    {
        const SimState state = device.State();
        const std::size_t at = kOutputImageOffset + kOutputBlockBytes * static_cast<std::size_t>(output)
            + kMainSlotOffset + kOutputDelayByte;
        return static_cast<std::int16_t>(state.live[at] | (state.live[at + 1] << 8));
    }
};

// The device mixes Hi.Level into AUX1. A channel picked on the mixer page
// goes out with the mix source its availability row allows: Hi.Level itself
// and AUX2 refuse Hi.Level (OFF, 255), S/PDIF keeps it.
struct ChannelCase {
    const char* name;
    int channel;
    int mixSource;
};

class MixerChannelSimTest : public MixerPageSimTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(MixerChannelSimTest, ThePickedChannelGoesOutWithTheMixSourceItsRowAllows)
{
    const ChannelCase& c = GetParam();
    device.SetInputSource(3, 1);
    ConnectOnline(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return g_nCurInput == 3 && g_inputGroupTable.Entry() == 1; }));
    ShowMixer();
    ASSERT_FALSE(HasFatalFailure());
    device.ClearRecord();

    Click(&Mixer(), mixerpage::kChannelButton + c.channel);

    ASSERT_TRUE(PumpUntil([&] { return WritesOf(kSystemBlock, kSettingsItem) >= 1; }));
    Settle();
    ASSERT_EQ(WritesOf(kSystemBlock, kSettingsItem), 1);
    for (const SimFrame& f : Writes()) {
        if (f.block != kSystemBlock || f.channel != kSettingsItem)
            continue;
        ASSERT_GE(f.data.size(), 5u);
        EXPECT_EQ(f.data[0], c.channel) << "input channel";
        EXPECT_EQ(f.data[1], 0) << "AUX layout";
        EXPECT_EQ(f.data[4], c.mixSource) << "mix source";
    }
    EXPECT_EQ(device.State().sys[4], c.mixSource);
    // A status reply to a poll queued before the write names the old
    // channel; the program keeps its pick all the same.
    EXPECT_EQ(g_inputGroupTable.Entry(), c.mixSource == 255 ? kInputSourceOff : c.mixSource);
    EXPECT_EQ(g_nCurInput, c.channel);
}

INSTANTIATE_TEST_SUITE_P(Channels, MixerChannelSimTest,
                         ::testing::Values(ChannelCase{"HiLevelIntoItself", 1, 255},
                                           ChannelCase{"Aux2RefusesHiLevel", 4, 255},
                                           ChannelCase{"SpdifKeepsHiLevel", 0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// Four values out of range in what the device holds: one question per load,
// and a Yes sends the aux-mode item once and ends the load there; a No sends
// nothing and shows every value held to its range.
class OutOfRangeLoadSimTest : public MixerPageSimTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OutOfRangeLoadSimTest, TheInputPageAsksOnceForItsBandsAtConnect)
{
    const bool yes = GetParam();
    boxAnswer = yes ? IDYES : IDNO;
    constexpr std::size_t kChannel = 1; // the channel the device starts on
    device.Modify([&](SimState& s) {
        for (std::size_t band = 0; band < 2; ++band) {
            const std::size_t at = kMusicImageOffset + kMusicBlockBytes * kChannel + 8 * band;
            Put16(s.live, at + kBandFreqByte, 30000);
            Put16(s.live, at + kBandWidthByte, 400);
        }
    });
    ConnectOnline(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(g_nCurInput, static_cast<int>(kChannel));
    Settle();

    EXPECT_EQ(DataExceptionQuestions(), 1);
    EXPECT_EQ(WritesOf(kSystemBlock, kAuxModeItem), yes ? 1 : 0);
    if (!yes) {
        for (int band = 0; band < 2; ++band) {
            EXPECT_EQ(static_cast<CNumSpin*>(FindCtrl(view->InputPage(), inpage::kFreqSpin + band))->StoredPos(),
                      20000) << band;
            EXPECT_EQ(static_cast<CNumSpin*>(FindCtrl(view->InputPage(), inpage::kWidthSpin + band))->StoredPos(),
                      295) << band;
        }
    }
}

TEST_P(OutOfRangeLoadSimTest, TheMixerPageAsksOnceForItsLevelsWhenShown)
{
    const bool yes = GetParam();
    boxAnswer = yes ? IDYES : IDNO;
    device.Modify([&](SimState& s) {
        for (std::size_t c = 0; c < 4; ++c)
            Put16(s.live, kMusicImageOffset + kMusicBlockBytes * c + kMainSlotOffset + kMusicLevelByte, 700);
    });
    ConnectOnline(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    ASSERT_EQ(DataExceptionQuestions(), 0) << "no page shows the input levels yet";
    device.ClearRecord();

    ShowMixer();
    ASSERT_FALSE(HasFatalFailure());
    Settle();

    EXPECT_EQ(DataExceptionQuestions(), 1);
    EXPECT_EQ(WritesOf(kSystemBlock, kAuxModeItem), yes ? 1 : 0);
    if (!yes) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(static_cast<CNumEdit*>(FindCtrl(&Mixer(), mixerpage::kInputEdit + c))->text(),
                      QStringLiteral("0.0dB")) << "held to the top, channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, OutOfRangeLoadSimTest, ::testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "Yes" : "No"); });

// OUT4 (RR-Full, pair 11) typed 5.396 ms on the mixer page reaches the
// device and shows on the output page when the user goes back; OUT2
// (FR-Full, pair 4) typed on the output page shows on the mixer page. The
// unit is shared too: each page shows the one chosen last, on either page,
// and only that one checked.
TEST_F(MixerPageSimTest, ADelaySetOnOnePageShowsOnTheOtherWhenItIsShownAgain)
{
    const auto checkedUnits = [](QWidget* page) {
        std::array<bool, 3> checked{};
        for (int u = 0; u < 3; ++u)
            checked[static_cast<std::size_t>(u)] =
                static_cast<CBitButton*>(FindCtrl(page, mixerpage::kUnitMs + u))->GetCheck();
        return checked;
    };
    ConnectOnline(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ShowMixer();
    ASSERT_FALSE(HasFatalFailure());
    Click(&Mixer(), mixerpage::kUnitMs);
    ASSERT_EQ(g_delayUnit, DELAY_UNIT_MS);

    TypeDelay(&Mixer(), 11, QStringLiteral("5.396"));
    ASSERT_EQ(document.m_data.GetOutData(3)->GetDelay(), kMaxDelay);
    ASSERT_TRUE(PumpUntil([&] { return DeviceDelay(3) == kMaxDelay; }));

    ShowOutputFromMixer();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(checkedUnits(&Output()), (std::array{true, false, false}));
    EXPECT_EQ(DelayText(&Output(), 11), QStringLiteral("5.396"));
    EXPECT_EQ(static_cast<CNumSpin*>(FindCtrl(&Output(), mixerpage::kDelaySpin + 11))->StoredPos(), kMaxDelay);

    TypeDelay(&Output(), 4, QStringLiteral("1.000"));
    ASSERT_EQ(document.m_data.GetOutData(1)->GetDelay(), 48);
    ASSERT_TRUE(PumpUntil([&] { return DeviceDelay(1) == 48; }));
    Click(&Output(), mixerpage::kUnitInch);
    ASSERT_EQ(g_delayUnit, DELAY_UNIT_INCH);

    ShowMixer();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(checkedUnits(&Mixer()), (std::array{false, false, true}));
    EXPECT_EQ(static_cast<CNumSpin*>(FindCtrl(&Mixer(), mixerpage::kDelaySpin + 4))->StoredPos(), 48);
    for (const int pair : {4, 11})
        EXPECT_EQ(DelayText(&Mixer(), pair), DelayText(&Output(), pair)) << "pair " << pair;
}

// The delay links live in the program only (the device holds none of
// them) and every load of roles rebuilds them switched off. After the
// device went away and came back, both pages show the front-left link as
// the program holds it: its button there and off, the members' fields
// typed freely again.
TEST_F(MixerPageSimTest, AfterAReconnectBothPagesShowTheDelayLinksTheProgramHolds)
{
    constexpr int kLinkButton = 6802; // front-left, tweeter with woofer
    constexpr std::array<int, 2> kMemberPairs{0, 2};
    device.Modify([](SimState& s) {
        s.sys[16] = 1; // output 0: FL-Tweeter
        s.sys[18] = 3; // output 2: FL-Woofer
    });
    MakeView();
    view->show();
    OpenLink(linktest::Transport::Usb);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(LiveSetShown(1));
    ASSERT_EQ(g_bDeviceOnline.load(), 1);
    ASSERT_EQ(g_speakerGroups.m_frontLeft.state, kGroupPresent);
    Click(&Output(), kLinkButton);
    ASSERT_EQ(g_speakerGroups.m_frontLeft.state, kGroupLinked);
    ASSERT_TRUE(static_cast<CBtnPng*>(FindCtrl(&Output(), kLinkButton))->GetCheck());

    port.Unplug(linktest::kHidPath);
    ASSERT_TRUE(PumpUntil([&] { return !view->IsLinkOpen(); }));
    port.PlugDevice(linktest::kHidPath, &device);
    ASSERT_TRUE(LiveSetShown(2));
    ASSERT_EQ(g_bDeviceOnline.load(), 1);

    EXPECT_EQ(g_speakerGroups.m_frontLeft.state, kGroupPresent);
    const auto expectShownOff = [&](QWidget* page, const char* which) {
        auto* button = static_cast<CBtnPng*>(FindCtrl(page, kLinkButton));
        EXPECT_FALSE(button->isHidden()) << which;
        EXPECT_FALSE(button->GetCheck()) << which;
        for (const int pair : kMemberPairs) {
            auto* edit = static_cast<CNumEdit*>(FindCtrl(page, mixerpage::kDelayEdit + pair));
            EXPECT_FALSE(edit->isReadOnly()) << which << " pair " << pair;
        }
    };
    expectShownOff(&Output(), "output page");
    ShowMixer();
    ASSERT_FALSE(HasFatalFailure());
    expectShownOff(&Mixer(), "mixer page");
}

} // namespace
} // namespace viewtest
