// The view's bulk transfers against the simulated device: the connect
// sequence as the device receives it, the numbering and flags of each
// sequence, a slot write and a recall end to end, and the whole-block sends
// framed by mutes.
#include "TransferTestSupport.h"

#include "controls/GradientProgressCtrl.h"
#include "model/DefaultOutputBlocks.h"
#include "model/KTV_Data.h"
#include "platform/CtrlId.h"

#include <QAbstractButton>

namespace viewtest {
namespace {

using linktest::Transport;

constexpr int W = CMD_WRITE;
constexpr int R = CMD_READ;

// The fourteen blocks of a preset: music 0..5 then outputs 0..7, numbered
// from `first`; the last one flagged as `lastFlag` says, numbered `lastSeq`.
std::vector<Queued> PresetBlocks(int cmd, int preset, int sub, int first, bool lastWrite, bool lastRead, int lastSeq)
{
    std::vector<Queued> out;
    for (int i = 0; i < 14; ++i) {
        const bool music = i < 6;
        Queued q{first + i, false, false, cmd, preset, music ? BLOCK_MUSIC : BLOCK_OUTPUT, music ? i : i - 6, sub};
        if (i == 13) {
            q.seq = lastSeq;
            q.lastOfWrite = lastWrite;
            q.lastOfRead = lastRead;
        }
        out.push_back(q);
    }
    return out;
}

template <class... Parts>
std::vector<Queued> Join(const Parts&... parts)
{
    std::vector<Queued> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

std::vector<Queued> One(const Queued& q)
{
    return {q};
}

class ViewTransfersTest : public TransferFixture, public testing::WithParamInterface<Transport> {};

TEST_P(ViewTransfersTest, ConnectSequenceAsTheDeviceReceivesIt)
{
    ConnectOnline(GetParam());
    EXPECT_EQ(g_bDeviceOnline.load(), 1);
    // The status polls between the requests are the idle worker's own.
    std::vector<std::tuple<int, int, int, int, int>> seen;
    for (const SimFrame& f : device.ReceivedFrames())
        if (!(f.cmd == CMD_READ && f.block == BLOCK_SYSTEM && f.channel == ITEM_STATUS))
            seen.emplace_back(f.cmd, f.preset, f.block, f.channel, f.sub);
    std::vector<std::tuple<int, int, int, int, int>> expected{{R, 0, BLOCK_SYSTEM, ITEM_CONNECT_CHECK, 0},
                                                              {R, 0, BLOCK_SYSTEM, ITEM_VERSION, 0}};
    for (int slot = 1; slot <= 6; ++slot)
        expected.emplace_back(R, slot, BLOCK_SYSTEM, ITEM_PRESET_NAME, 0);
    for (const int item : {ITEM_PRESET_NAME, ITEM_CUR_PRESET, ITEM_SETTINGS, ITEM_MASTER, ITEM_OPTIONS, ITEM_MODE})
        expected.emplace_back(R, 0, BLOCK_SYSTEM, item, 0);
    for (const Queued& q : PresetBlocks(R, 0, SLOT_DATA_FLAG, 0, false, false, 0))
        expected.emplace_back(q.cmd, q.preset, q.block, q.channel, q.sub);
    ASSERT_GE(seen.size(), expected.size());
    seen.resize(expected.size());
    EXPECT_EQ(seen, expected);
    // Numbered on from the names: 6 names, 6 items, 14 blocks, the last keeping its number.
    EXPECT_EQ(view->Command().TransferProgress().GetUpper(), 25);
    EXPECT_TRUE(view->isEnabled());
}

// While the live set arrives at connect the progress window shows over a
// disabled view and the records keep what they held; once it is in, the
// records hold the device's values and the view is usable again.
TEST_P(ViewTransfersTest, ConnectShowsTheProgressUntilTheLiveSetIsIn)
{
    constexpr std::size_t kLevel = OutputBlockOffset(2) + SLOT_MAIN * kSlotSize + 2;
    const int level = 321;
    ASSERT_NE(g_defaultOutputBlocks[2][SLOT_MAIN * kSlotSize + 2], level & 0xFF);
    device.Modify([&](SimState& s) {
        s.live[kLevel] = static_cast<std::uint8_t>(level & 0xFF);
        s.live[kLevel + 1] = static_cast<std::uint8_t>(level >> 8);
    });
    // The device holds its answer to the first output block: the live read
    // stays under way until the test has looked.
    device.InjectFault(SimFault::Hold, 1, SimMatch{CMD_READ, BLOCK_OUTPUT, -1});
    MakeView();
    OpenLink(GetParam());
    ASSERT_TRUE(PumpUntil([&] { return device.HeldReplies() == 1 && view->DisplayDlg()->isVisible(); }));
    EXPECT_EQ(device.ReceivedFrames().back().block, BLOCK_OUTPUT);
    EXPECT_FALSE(view->isEnabled());
    EXPECT_TRUE(view->DisplayDlg()->isEnabled());
    EXPECT_EQ(messages.Count(WM_PRESET_DATA_READ), 0);
    EXPECT_NE(document.m_data.GetOutData(2)->GetLevel(), level);

    device.ReleaseHeld();
    ASSERT_TRUE(LiveSetShown());
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(g_bDeviceOnline.load(), 1);
    EXPECT_EQ(document.m_data.GetOutData(2)->GetLevel(), level);
}

TEST_P(ViewTransfersTest, NumberingOfEachSequence)
{
    ConnectOnline(GetParam());
    const auto mute = Item(W, ITEM_MASTER);

    EXPECT_EQ(Drain([&] { view->WritePresetToDevice(3, false); }),
              Join(One(mute), One(Item(W, ITEM_PRESET_NAME, 3, 0)), PresetBlocks(W, 3, 0, 1, true, false, 14),
                   One(mute)));
    EXPECT_EQ(view->Command().TransferProgress().GetUpper(), 14);
    auto* mainBar = qobject_cast<CGradientProgressCtrl*>(FindCtrl(view.get(), 1414));
    EXPECT_EQ(mainBar->GetRangeUpper(), 14);

    EXPECT_EQ(Drain([&] { view->WritePresetToDevice(2, true); }),
              Join(One(Item(W, ITEM_PRESET_NAME, 2, 0)), One(Item(W, ITEM_PRESET_NAME, 0, 1)),
                   One(Item(W, ITEM_CUR_PRESET, 0, 2)), PresetBlocks(W, 2, 0, 3, true, false, 16)));
    EXPECT_EQ(g_curPresetSlot.load(), 2);

    EXPECT_EQ(Drain([&] { view->ReadPresetFromDevice(2, false); }),
              Join(One(mute), PresetBlocks(R, 2, 0, 0, false, true, 13), One(Item(W, ITEM_PRESET_NAME, 0, 13)),
                   One(mute)));
    EXPECT_EQ(view->Command().TransferProgress().GetUpper(), 13);

    std::vector<Queued> all = Join(One(mute), One(Item(W, ITEM_OPTIONS)), PresetBlocks(W, 0, 0, 0, false, false, 13));
    for (int slot = 1; slot <= 6; ++slot) {
        const int first = 14 + (slot - 1) * 15;
        all = Join(all, One(Item(W, ITEM_PRESET_NAME, slot, first)),
                   PresetBlocks(W, slot, 0, first + 1, slot == 6, false, first + 14));
    }
    all = Join(all, One(Item(W, ITEM_SETTINGS)), One(mute));
    EXPECT_EQ(Drain([&] { view->WriteAllPresetsToDevice(); }), all);
    EXPECT_EQ(view->Command().TransferProgress().GetUpper(), 104);
}

TEST_P(ViewTransfersTest, SlotWriteLeavesTheSlotEqualToTheLiveImage)
{
    ConnectOnline(GetParam());
    CKTV_OutData* output = document.m_data.GetOutData(2);
    output->SetLevel(321);
    view->WritePresetToDevice(4, true);
    EXPECT_TRUE(view->DisplayDlg()->isVisible());
    ASSERT_TRUE(WaitTransferDone());
    EXPECT_GE(messages.Count(WM_TRANSFER_DONE), 1);
    const SimState state = device.State();
    PresetImage live;
    {
        DataLockGuard data(g_csData);
        live = g_paramImage;
    }
    const auto from = MusicBlockOffset(0);
    const auto to = OutputBlockOffset(kOutputCount);
    EXPECT_TRUE(std::equal(live.begin() + from, live.begin() + to, state.stored[3].begin() + from));
    EXPECT_EQ(state.curPreset, 4);
    EXPECT_TRUE(view->isEnabled());
}

TEST_P(ViewTransfersTest, RecallBringsTheSlotIntoTheLiveSet)
{
    ConnectOnline(GetParam());
    device.Modify([](SimState& s) {
        for (std::size_t i = MusicBlockOffset(0); i < MusicBlockOffset(kMusicChannelCount); ++i)
            s.stored[4][i] = static_cast<std::uint8_t>(i * 7);
    });
    const int before = messages.Count(WM_PRESET_DATA_READ);
    view->ReadPresetFromDevice(5, false);
    EXPECT_EQ(g_bDeviceOnline.load(), 0);
    ASSERT_TRUE(LiveSetShown(before + 1));
    EXPECT_EQ(g_bDeviceOnline.load(), 1);
    EXPECT_EQ(g_curPresetSlot.load(), 5);
    const SimState state = device.State();
    DataLockGuard data(g_csData);
    for (std::size_t i = MusicBlockOffset(0); i < MusicBlockOffset(kMusicChannelCount); ++i)
        ASSERT_EQ(g_paramImage[i], state.stored[4][i]) << i;
}

TEST_P(ViewTransfersTest, WholeBlockSendsFramedByMutes)
{
    ConnectOnline(GetParam());
    const auto mute = Item(W, ITEM_MASTER);
    const auto main = [](int block, int channel) { return Queued{0, false, false, W, 0, block, channel, SLOT_MAIN}; };
    const auto whole = [](int block, int channel) { return Queued{0, false, false, W, 0, block, channel, 0}; };
    CMusic_InData* music = document.m_data.GetMusicInData(4);
    music->SetEnabled(1);
    EXPECT_EQ(Drain([&] { view->SendMusicBlockMuted(4, 0); }),
              (std::vector<Queued>{mute, main(BLOCK_MUSIC, 4), whole(BLOCK_MUSIC, 4), main(BLOCK_MUSIC, 4), mute}));
    EXPECT_EQ(music->GetEnabled(), 1);
    EXPECT_FALSE(music->IsMainChanged());
    EXPECT_EQ(Drain([&] { view->SendOutputBlockMuted(6, 0); }),
              (std::vector<Queued>{main(BLOCK_OUTPUT, 6), whole(BLOCK_OUTPUT, 6), main(BLOCK_OUTPUT, 6)}));
    // A channel the device does not have sends nothing.
    EXPECT_TRUE(Drain([&] { view->SendOutputBlockMuted(8, 0); }).empty());
}

// Every close leaves no transport chosen; the device commands without a
// device still say so, in the words of the transport that closed and the
// language in use: File memory on the output page's preset panel, a slot
// store and recall, and the lock button. Nothing is queued.
TEST_P(ViewTransfersTest, DeviceCommandsAfterACloseSayNotConnected)
{
    ConnectOnline(GetParam());
    view->OnConnectButton();
    ASSERT_FALSE(view->IsLinkOpen());
    ASSERT_EQ(g_nLinkType.load(), LINK_NONE);
    const int queued = [&] {
        std::lock_guard held(g_csLink);
        return view->Command().GetSendCount();
    }();
    const bool usb = GetParam() == Transport::Usb;
    for (const int chinese : {0, 1}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        g_bChinese = chinese;
        boxes.clear();
        auto* fileMemory = qobject_cast<QAbstractButton*>(FindCtrl(view.get(), 2841));
        ASSERT_NE(fileMemory, nullptr);
        fileMemory->click();
        ASSERT_TRUE(PumpUntil([&] { return boxes.size() == 1; }));
        view->WritePresetToDevice(2, true);
        view->ReadPresetFromDevice(2, true);
        view->OnLock();
        const char* text = !chinese ? "Connection failure!"
            : usb                   ? "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!"
                                    : "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!";
        ASSERT_EQ(boxes.size(), 4u);
        for (const Shown& box : boxes) {
            EXPECT_EQ(box.text, QString::fromUtf8(text));
            EXPECT_EQ(box.code, 2000);
        }
    }
    std::lock_guard held(g_csLink);
    EXPECT_EQ(view->Command().GetSendCount(), queued);
}

INSTANTIATE_TEST_SUITE_P(Transports, ViewTransfersTest, testing::Values(Transport::Tcp, Transport::Usb),
                         linktest::TransportParamName);

// Without a link nothing is queued; the slot operations say so, the live
// set's write and the block sends stay silent.
TEST_F(TransferFixture, NothingQueuedWithoutALink)
{
    MakeView();
    const auto queued = Drain([&] {
        view->WritePresetToDevice(0, true);
        view->SendMusicBlockMuted(0, 0);
        view->SendOutputBlockMuted(0, 0);
        view->WriteAllPresetsToDevice();
    });
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(boxes.empty());
    // A transport chosen whose link did not open: its failure is named.
    g_nLinkType = LINK_USB;
    EXPECT_TRUE(Drain([&] {
        view->WritePresetToDevice(2, true);
        view->ReadPresetFromDevice(2, false);
        view->ReadAllPresetsFromDevice();
    }).empty());
    g_nLinkType = LINK_NONE;
    ASSERT_EQ(boxes.size(), 3u);
    for (const Shown& box : boxes)
        EXPECT_EQ(box.text, QStringLiteral("Connection failure!"));
    EXPECT_FALSE(view->DisplayDlg()->isVisible());
}

// The not-connected message names the transport in use; with none chosen
// before any link has closed, USB's; the serial port has none.
TEST_F(TransferFixture, NotConnectedMessageByLinkType)
{
    struct Case {
        int linkType;
        bool chinese;
        const char* text; // nullptr: no box
    };
    const Case cases[] = {
        {LINK_NONE, false, "Connection failure!"},
        {LINK_NONE, true, "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!"},
        {LINK_USB, false, "Connection failure!"},
        {LINK_USB, true, "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!"},
        {LINK_TCP, false, "Connection failure!"},
        {LINK_TCP, true, "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!"},
        {LINK_SERIAL, false, nullptr},
        {LINK_SERIAL, true, nullptr},
    };
    MakeView();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "link type " << c.linkType << (c.chinese ? " Chinese" : " English"));
        boxes.clear();
        g_bChinese = c.chinese ? 1 : 0;
        g_nLinkType = c.linkType;
        view->ShowNotConnected();
        g_nLinkType = LINK_NONE;
        if (c.text == nullptr) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes[0].code, 2000); // closes itself after 2 s
    }
}

} // namespace
} // namespace viewtest
