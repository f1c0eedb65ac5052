// The input page on the real view against the simulated device: a channel
// picked while the EQ is disabled sends the master item, then the settings
// item, and the device ends with the page's settings and master bytes; the
// channel-wide EQ questions answered Yes send their frames in the device's
// order and leave the device with our music block, answered No nothing.
// Each AUX layout shows only its own sockets, and a preset load from the
// manager or a PC file shows on the page at once.
#include "TransferTestSupport.h"
#include "support/SimWrites.h"

#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "link/KTVFrame.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/InputGroups.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "model/SystemItems.h"
#include "model/Tables.h"
#include "model/Texts.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InPutDlg.h"
#include "platform/CtrlId.h"
#include "presets/ProgramDlg.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>

namespace viewtest {
namespace {

// The system items the device was written, leaving out the live set's
// name: the change scan renames the edited live set to "Custom" on its own
// pass, in no fixed order with what the page queues.
std::vector<int> SystemWrites(const SimDevice& device)
{
    std::vector<int> items;
    for (const SimFrame& f : device.ReceivedFrames())
        if (f.cmd == CMD_WRITE && f.block == BLOCK_SYSTEM && f.channel != ITEM_PRESET_NAME)
            items.push_back(f.channel);
    return items;
}

// The input page is not part of the first screen, but the read at connect
// builds it, hidden, so that it shows (and checks) what the device holds.
TEST_F(ViewFixture, ReadAtConnectBuildsTheHiddenInputPageWithTheDeviceValues)
{
    MakeView();
    EXPECT_EQ(view->InputPage(), nullptr);
    OpenLink(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    // A status report during the read may build the page before the
    // preset's values arrive: wait for the read itself to be handled.
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= 1; }));
    ASSERT_NE(view->InputPage(), nullptr);
    const CInPutDlg& page = *view->InputPage();
    EXPECT_FALSE(page.isVisible());
    CMusic_InData& record = *document.m_data.GetMusicInData(g_nCurInput);
    for (int band = 0; band < 3; ++band) {
        const auto* spin = qobject_cast<CNumSpin*>(FindCtrl(&page, inpage::kFreqSpin + band));
        ASSERT_NE(spin, nullptr) << band;
        EXPECT_EQ(spin->StoredPos(), record.GetBand(band)->GetFreq()) << band;
    }
}

TEST_F(ViewFixture, ChannelPickWithTheEqDisabledSendsMasterThenSettings)
{
    MakeView();
    OpenLink(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    // The start-up reads are in and handled, and what they queued is sent.
    ASSERT_TRUE(LiveSetShown());
    ASSERT_TRUE(WorkerIdle());
    g_sysEqDisabled = 1;
    device.ClearRecord();

    // A status reply to a poll queued before the settings write names the
    // old channel; the program keeps its pick all the same.
    view->InputPage()->OnChannelButton(4);

    ASSERT_TRUE(PumpUntil([&] { return SystemWrites(device).size() >= 2; }));
    EXPECT_EQ(SystemWrites(device), (std::vector<int>{ITEM_MASTER, ITEM_SETTINGS}));
    const SimState state = device.State();
    EXPECT_EQ(state.sys[0], 4);
    // The device mixes in the source the page shows.
    const int entry = g_inputGroupTable.Entry();
    EXPECT_EQ(state.sys[4], entry == kInputSourceOff ? 255 : entry);
    EXPECT_EQ(state.sys[4], g_sysParams[4]);
    EXPECT_EQ(state.sys[12], 0);
    EXPECT_EQ(g_nCurInput, 4);
}

// The device format's numbers for what these tests read in the frames.
constexpr int kSystemBlock = 9;
constexpr int kMasterItem = 5;
constexpr std::size_t kMasterSwitchByte = 6; // of the master item's eight
constexpr int kMusicBlock = 3;
constexpr std::size_t kMusicBlockBytes = 288;
constexpr std::size_t kMusicImageOffset = 296; // + 288 per channel
constexpr int kMainSlot = 31;
constexpr std::size_t kMainSlotOffset = 8 * 31;
constexpr std::size_t kMainEnabledByte = 3;
constexpr int kBands = 31;
constexpr unsigned kFlatGainWord = 600;
constexpr std::array<unsigned, kBands> kResetFreqs{20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778,
                                                   4551, 7455, 12210, 20000, 630, 800, 1000, 1250, 1600, 2000,
                                                   2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

unsigned Word(const std::vector<std::uint8_t>& data, std::size_t at)
{
    return static_cast<unsigned>(data[at] | (data[at + 1] << 8));
}

class InputPageEqSimTest : public TransferFixture {
protected:
    static constexpr int kChannel = 2;

    // The view online on the input page at kChannel, bands 0..4 of the
    // channel lifted to +3.0 dB without marks, the channel and the master
    // switch on. The live set is "Custom" already, so the change scan
    // renames nothing after a block write and the device sees only what the
    // page asks for.
    void SetUpOnline()
    {
        ConnectOnline(linktest::Transport::Tcp);
        ASSERT_FALSE(HasFatalFailure());
        {
            std::lock_guard held(g_csLink);
            DataLockGuard data(g_csData);
            ASSERT_TRUE(StringToField(std::span<std::uint8_t>(g_paramImage).first(16), 16, g_customName));
            g_livePresetName = g_customName;
            g_curPresetSlot = 0;
        }
        view->OnInputPage();
        // The channel picked on the page, so the device's reports agree.
        Page().OnChannelButton(kChannel);
        ASSERT_TRUE(WorkerIdle());
        ASSERT_EQ(device.State().sys[0], kChannel);
        ASSERT_EQ(g_nCurInput, kChannel);
        g_bDeviceOnline = 0;
        for (int b = 0; b < 5; ++b)
            Record().GetBand(b)->SetGainCode(230);
        g_bDeviceOnline = 1;
        Page().LoadFromRecord();
        // The channel switched on, through the change scan like any edit.
        Record().SetEnabled(1);
        ASSERT_TRUE(PumpUntil([&] {
            const auto writes = Writes();
            return std::any_of(writes.begin(), writes.end(), [](const SimFrame& f) {
                return f.block == kMusicBlock && f.channel == kChannel && f.sub == kMainSlot;
            });
        }));
        ASSERT_NE(g_sysParams[14], 0) << "the device starts with its master switch on";
        masterOn = g_sysParams[14];
        device.ClearRecord();
    }

    CInPutDlg& Page() const { return *view->InputPage(); }
    CMusic_InData& Record() { return *document.m_data.GetMusicInData(kChannel); }
    void Click(int id) const { static_cast<QAbstractButton*>(FindCtrl(view->InputPage(), id))->click(); }

    std::vector<SimFrame> Writes() const { return ReceivedWrites(device); }

    // Waits until `count` writes arrived and a few status polls more, so a
    // write that would follow them has had its chance.
    std::vector<SimFrame> WritesSettled(std::size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return Writes().size() >= count; }));
        const int before = StatusPolls();
        EXPECT_TRUE(PumpUntil([&] { return StatusPolls() >= before + 3; }));
        return Writes();
    }


    static void ExpectMaster(const SimFrame& f, int on, const char* what)
    {
        EXPECT_EQ(f.block, kSystemBlock) << what;
        EXPECT_EQ(f.channel, kMasterItem) << what;
        ASSERT_EQ(f.data.size(), 8u) << what;
        EXPECT_EQ(f.data[kMasterSwitchByte], on) << what;
    }

    static void ExpectMainSlot(const SimFrame& f, int enabled, const char* what)
    {
        EXPECT_EQ(f.block, kMusicBlock) << what;
        EXPECT_EQ(f.channel, kChannel) << what;
        EXPECT_EQ(f.sub, kMainSlot) << what;
        ASSERT_EQ(f.data.size(), 8u) << what;
        EXPECT_EQ(f.data[kMainEnabledByte], enabled) << what;
    }

    static void ExpectWholeBlock(const SimFrame& f, const char* what)
    {
        EXPECT_EQ(f.block, kMusicBlock) << what;
        EXPECT_EQ(f.channel, kChannel) << what;
        ASSERT_EQ(f.data.size(), kMusicBlockBytes) << what;
    }

    void ExpectDeviceBlockIsOurs()
    {
        const SimState state = device.State();
        DataLockGuard data(g_csData);
        const std::size_t from = kMusicImageOffset + kMusicBlockBytes * kChannel;
        for (std::size_t i = from; i < from + kMusicBlockBytes; ++i)
            ASSERT_EQ(state.live[i], g_paramImage[i]) << "block byte " << i - from;
    }

    int masterOn = 0;
};

TEST_F(InputPageEqSimTest, BypassAllYesSendsTheBlockWithTheChannelOffUnderAMasterMute)
{
    SetUpOnline();
    ASSERT_FALSE(HasFatalFailure());
    boxAnswer = IDYES;

    Click(3950);

    const auto writes = WritesSettled(5);
    ASSERT_EQ(writes.size(), 5u);
    ExpectMaster(writes[0], 0, "master off");
    ExpectMainSlot(writes[1], 0, "main slot off");
    ExpectWholeBlock(writes[2], "whole block");
    EXPECT_EQ(writes[2].data[kMainSlotOffset + kMainEnabledByte], 0) << "the block goes out with the channel off";
    for (std::size_t b = 0; b < kBands; ++b)
        EXPECT_EQ(Word(writes[2].data, 8 * b + 2), kFlatGainWord) << "band " << b << " bypassed";
    ExpectMainSlot(writes[3], 1, "main slot restored");
    ExpectMaster(writes[4], masterOn, "master restored");
    EXPECT_EQ(Record().UpdateAllBypass(), 1);
    ExpectDeviceBlockIsOurs();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Whether ByPass All EQ?"));
}

TEST_F(InputPageEqSimTest, ResetYesSendsTheFlatBlockUnderAMasterMute)
{
    SetUpOnline();
    ASSERT_FALSE(HasFatalFailure());
    boxAnswer = IDYES;

    Click(3951);

    const auto writes = WritesSettled(3);
    ASSERT_EQ(writes.size(), 3u);
    ExpectMaster(writes[0], 0, "master off");
    ExpectWholeBlock(writes[1], "whole block");
    for (std::size_t b = 0; b < kBands; ++b) {
        EXPECT_EQ(Word(writes[1].data, 8 * b), kResetFreqs[b]) << "band " << b;
        EXPECT_EQ(Word(writes[1].data, 8 * b + 2), kFlatGainWord) << "band " << b;
    }
    EXPECT_EQ(writes[1].data[kMainSlotOffset + kMainEnabledByte], 1) << "the channel stays on";
    ExpectMaster(writes[2], masterOn, "master restored");
    ExpectDeviceBlockIsOurs();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Whether the reset All EQ?"));
}

TEST_F(InputPageEqSimTest, NoToAnyChannelWideQuestionSendsNothing)
{
    SetUpOnline();
    ASSERT_FALSE(HasFatalFailure());
    boxAnswer = IDNO;
    std::vector<int> gains;
    for (int b = 0; b < kBands; ++b)
        gains.push_back(Record().GetBand(b)->GetGainCode());

    for (const int button : {3950, 3951, 3940}) {
        Click(button);
        EXPECT_TRUE(WritesSettled(0).empty()) << button;
    }

    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_EQ(Record().GetEqMode(), 0);
    for (int b = 0; b < kBands; ++b)
        EXPECT_EQ(Record().GetBand(b)->GetGainCode(), gains[static_cast<std::size_t>(b)]) << b;
}

// Each AUX layout offers on the selector strip only the sockets of the
// channels it has: after the strip went through the other layouts, "6 CH"
// shows no AUX2 socket over AUX1's six. The device takes each layout with a
// channel the layout has.
TEST_F(InputPageEqSimTest, EachAuxLayoutShowsOnlyTheSocketsOfItsChannels)
{
    SetUpOnline();
    ASSERT_FALSE(HasFatalFailure());
    struct Step {
        int layout;
        std::vector<int> sockets; // AUX sockets shown, by id
    };
    const std::vector<Step> steps{
        {1, {2710, 2711}},
        {2, {2713}},
        {0, {2706, 2707, 2708}},
        {2, {2713}},
    };
    CInMode_Dlg& strip = *Page().Selector();
    for (const Step& step : steps) {
        Click(3956 + step.layout);
        ASSERT_TRUE(PumpUntil([&] { return device.State().sys[1] == step.layout; })) << step.layout;
        EXPECT_EQ(device.State().sys[0], kChannel) << step.layout;
        std::vector<int> shown;
        for (int id = 2706; id <= 2714; ++id)
            if (CBtnPng* socket = strip.Socket(id); socket != nullptr && !socket->isHidden())
                shown.push_back(id);
        EXPECT_EQ(shown, step.sockets) << "layout " << step.layout;
    }
}

// A load that replaces the records shows on the input page at once: band 0
// of the page's channel comes in at +5.0 dB where the page showed +3.0.
class InputPagePresetLoadTest : public InputPageEqSimTest {
protected:
    static constexpr int kLoadedGain = 250;         // +5.0 dB
    static constexpr unsigned kLoadedGainWord = 650; // gain code + 400
    static constexpr int kSlot = 2;

    // The device's stored preset kSlot, unlocked, with the band lifted.
    PresetImage LiftedSlotImage() const
    {
        PresetImage image = device.State().stored[kSlot - 1];
        const std::size_t word = kMusicImageOffset + kMusicBlockBytes * kChannel + 2;
        image[word] = kLoadedGainWord & 0xFF;
        image[word + 1] = kLoadedGainWord >> 8;
        image[2312] = ' ';
        return image;
    }

    void ExpectPageShowsTheLoadedBand()
    {
        EXPECT_EQ(Record().GetBand(0)->GetGainCode(), kLoadedGain);
        EXPECT_EQ(static_cast<CNumEdit*>(FindCtrl(&Page(), 3650))->text(), QStringLiteral("5.0"));
        EXPECT_EQ(static_cast<CBitmapSlider*>(FindCtrl(&Page(), 3850))->GetValue(), kLoadedGain);
    }
};

TEST_F(InputPagePresetLoadTest, ManagerSlotLoadRefreshesThePage)
{
    SetUpOnline();
    ASSERT_FALSE(HasFatalFailure());
    const PresetImage lifted = LiftedSlotImage();
    device.Modify([&](SimState& s) { s.stored[kSlot - 1] = lifted; });
    onDialog = [](QDialog& dialog) {
        auto& manager = dynamic_cast<CProgramDlg&>(dialog);
        CComboGridCtrl& grid = manager.Grid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellCenter({kSlot, 1}));
        manager.OkButton()->click();
        manager.CancelButton()->click();
    };
    const int reads = messages.Count(WM_PRESET_DATA_READ);
    view->OnExportPreset();
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) > reads; }));
    ASSERT_TRUE(WaitTransferDone());

    bool readTheSlot = false;
    for (const SimFrame& f : device.ReceivedFrames())
        readTheSlot |= f.cmd == CMD_READ && f.block == kMusicBlock && f.channel == kChannel && f.preset == kSlot;
    EXPECT_TRUE(readTheSlot);
    ExpectPageShowsTheLoadedBand();
}

TEST_F(InputPagePresetLoadTest, PcPresetFileLoadRefreshesThePage)
{
    SetUpOnline();
    ASSERT_FALSE(HasFatalFailure());
    QTemporaryDir files;
    const QString path = files.filePath("Lifted.qzfs");
    {
        const std::string_view tag = "HX-T9_File_3.0";
        const PresetImage image = LiftedSlotImage();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.putChar(static_cast<char>(tag.size()));
        file.write(tag.data(), static_cast<qint64>(tag.size()));
        file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    }
    onDialog = [path](QDialog& dialog) {
        auto& chooser = dynamic_cast<QFileDialog&>(dialog);
        chooser.selectFile(path);
        dialog.done(QDialog::Accepted);
    };
    ASSERT_TRUE(view->ReadPresetFile());
    ASSERT_TRUE(WaitTransferDone());

    const SimState state = device.State();
    const std::size_t word = kMusicImageOffset + kMusicBlockBytes * kChannel + 2;
    EXPECT_EQ(state.live[word] | (state.live[word + 1] << 8), kLoadedGainWord);
    ExpectPageShowsTheLoadedBand();
}

} // namespace
} // namespace viewtest
