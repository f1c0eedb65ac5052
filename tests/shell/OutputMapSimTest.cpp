// The output page's map, link, master, polarity and delay edits through the
// real view and link against the simulated device on 127.0.0.1: the frames
// the device receives (block, channel, slot and the bytes that matter), and
// the device holding what we hold afterwards. Without a link nothing is
// queued.
#include "TransferTestSupport.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "link/ChangeScan.h"
#include "link/LinkLock.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRoles.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputLayout.h"
#include "pages/output/OutRoute_Dlg.h"
#include "platform/CtrlId.h"
#include "support/SimWrites.h"
#include "presets/ReMap_Dlg.h"

#include <QPushButton>

#include <string>

namespace viewtest {
namespace {

using linktest::Transport;
using namespace outputpage;
using Bytes = std::vector<std::uint8_t>;

// Master item payload: level (u16) in bytes 0..1, the master switch in byte 6.
constexpr std::size_t kMasterLevelByte = 0, kMasterOnByte = 6;
// System bytes carried by the master and the output-roles items.
constexpr std::size_t kMasterFirst = 8, kRolesFirst = 16, kItemBytes = 8;
// Main slot: polarity in byte 1, delay (u16) in bytes 4..5.
constexpr std::size_t kMainPolarityByte = 1, kMainDelayByte = 4;

// A crossover slot from plain numbers: high-pass Hz, family, slope, then the
// low-pass the same (frequencies little-endian).
Bytes Xover(int hp, int hpFamily, int hpSlope, int lp, int lpFamily, int lpSlope)
{
    return {static_cast<std::uint8_t>(hp & 0xFF), static_cast<std::uint8_t>(hp >> 8),
            static_cast<std::uint8_t>(hpFamily),  static_cast<std::uint8_t>(hpSlope),
            static_cast<std::uint8_t>(lp & 0xFF), static_cast<std::uint8_t>(lp >> 8),
            static_cast<std::uint8_t>(lpFamily),  static_cast<std::uint8_t>(lpSlope)};
}

const Bytes kFullRangeXover = Xover(20, 0, 1, 20000, 0, 1);
const Bytes kTweeterXover = Xover(2200, 1, 1, 20000, 1, 1);
const Bytes kSubwooferXover = Xover(20, 0, 1, 500, 0, 1);

int U16(const Bytes& data, std::size_t at)
{
    return data.at(at) | (data.at(at + 1) << 8);
}

class OutputMapSimTest : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        InitRoleDefaults();
        g_delayUnit = DELAY_UNIT_CM;
        g_nCurOutput = 0;
    }

    COutputDlg* Page() const { return view->OutputPage(); }

    template <class T = QWidget>
    T* Ctrl(int id) const
    {
        QWidget* w = FindCtrl(Page(), id);
        EXPECT_NE(w, nullptr) << id;
        return static_cast<T*>(w);
    }

    // Connected, the live set in, and the worker idling on status polls.
    // The live set is "Custom" on both sides already, with no current slot:
    // the first change sent renames nothing.
    void Online()
    {
        device.Modify([](SimState& s) {
            std::ranges::fill(std::span(s.live).first(kNameSize), std::uint8_t{0});
            std::ranges::copy(g_customName, s.live.begin());
            s.curPreset = 0;
        });
        g_livePresetName = g_customName;
        ConnectOnline(Transport::Tcp);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PumpUntil([] { return g_bDeviceOnline.load() == 1; }));
        Settle();
        device.ClearRecord();
    }


    // Lets the worker run a few idle passes, so anything still pending goes out.
    void Settle()
    {
        const int polls = StatusPolls();
        ASSERT_TRUE(PumpUntil([&] { return StatusPolls() >= polls + 3; }));
    }

    // A user action runs between two transactions of the worker, as a click
    // does: the change scan cannot interleave with what the action queues.
    static void Act(const std::function<void()>& action)
    {
        std::lock_guard held(g_csLink);
        action();
    }

    std::vector<SimFrame> Writes() const { return ReceivedWrites(device); }

    // The writes, named: "master on" / "master off", "roles", "out<o> xover",
    // "out<o> main", "out<o> block", anything else by its numbers.
    static std::string Name(const SimFrame& f)
    {
        if (f.block == BLOCK_SYSTEM && f.channel == ITEM_MASTER)
            return f.data.at(kMasterOnByte) != 0 ? "master on" : "master off";
        if (f.block == BLOCK_SYSTEM && f.channel == ITEM_OPTIONS)
            return "roles";
        const std::string out = "out" + std::to_string(f.channel);
        if (f.block == BLOCK_OUTPUT && f.data.size() == kOutputBlockSize)
            return out + " block";
        if (f.block == BLOCK_OUTPUT && f.sub == SLOT_XOVER)
            return out + " xover";
        if (f.block == BLOCK_OUTPUT && f.sub == SLOT_MAIN)
            return out + " main";
        return "block " + std::to_string(f.block) + " ch " + std::to_string(f.channel) + " sub "
            + std::to_string(f.sub);
    }

    std::vector<std::string> WriteNames() const
    {
        std::vector<std::string> names;
        for (const SimFrame& f : Writes())
            names.push_back(Name(f));
        return names;
    }

    // Waits for `count` writes, then for the worker to go idle again.
    std::vector<SimFrame> WaitForWrites(std::size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return Writes().size() >= count; })) << testing::PrintToString(WriteNames());
        Settle();
        return Writes();
    }

    static Bytes Slot(const PresetImage& image, int output, int slot)
    {
        const auto from = image.begin()
            + static_cast<std::ptrdiff_t>(OutputBlockOffset(static_cast<std::size_t>(output)) + kSlotSize * static_cast<std::size_t>(slot));
        return {from, from + kSlotSize};
    }

    Bytes OurSlot(int output, int slot) const
    {
        DataLockGuard data(g_csData);
        return Slot(g_paramImage, output, slot);
    }

    // The device holds our output blocks and our master and role bytes.
    void ExpectDeviceHoldsOurs() const
    {
        const SimState state = device.State();
        DataLockGuard data(g_csData);
        for (std::size_t i = OutputBlockOffset(0); i < OutputBlockOffset(kOutputCount); ++i)
            ASSERT_EQ(state.live[i], g_paramImage[i]) << "image byte " << i;
        for (std::size_t i = kMasterFirst; i < kRolesFirst + kItemBytes; ++i)
            EXPECT_EQ(state.sys[i], g_sysParams[i]) << "system byte " << i;
    }

    void AssignRole(int output, int role)
    {
        Act([&] { SendMessage(Page(), WM_ASSIGN_ROLE, static_cast<WPARAM>(output), role); });
    }

    // The reset question answered with its Default button.
    void DefaultMap()
    {
        onDialog = [](QDialog& d) { static_cast<CReMap_Dlg&>(d).DefaultButton()->click(); };
        Act([&] { SendMessage(Page(), WM_COMMAND, kEditMap, 0); });
        onDialog = nullptr;
    }

    // The link question answered with its preset direction, left to right.
    void LinkLeftRight()
    {
        onDialog = [](QDialog& d) { static_cast<CAll_Link_Dlg&>(d).OkButton()->click(); };
        Act([&] { SendMessage(Page(), WM_LINK_LR, 0, 0); });
        onDialog = nullptr;
    }

    void MoveMasterSlider(int position)
    {
        Act([&] {
            Ctrl<CBitmapSlider>(kMasterSlider)->SetPos(position);
            SendMessage(Page(), WM_SLIDER_CHANGED, kMasterSlider, position);
        });
    }

    // Outputs 0 and 1 become FL-Tweeter and FL-Woofer, their delay link is
    // switched on, and delays show in ms.
    void LinkFrontLeftDelays()
    {
        g_bOutputMapLock = 0;
        Page()->ApplyOutputMapLock();
        AssignRole(0, ROLE_FL_TWEETER);
        AssignRole(1, ROLE_FL_WOOFER);
        for (int id = 6800; id <= 6803; ++id)
            if (Ctrl(id)->isVisibleTo(Page()))
                SendMessage(Page(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        ASSERT_EQ(g_speakerGroups.m_frontLeft.state, kGroupLinked);
        SendMessage(Page(), WM_COMMAND, kUnitMs, 0);
    }

    void StepDelayUp(int output)
    {
        Act([&] { Page()->PlacedUI(output).spin->DeltaPos(1); });
        PumpUntil([] { return true; });
    }

    void TypeDelay(int output, const QString& text)
    {
        CNumEdit* edit = Page()->PlacedUI(output).edit;
        Act([&] {
            edit->setText(text);
            edit->SetDirty(true);
            SendMessage(Page(), WM_COMMAND, static_cast<WPARAM>(GetCtrlId(edit)), 0);
        });
    }

    CKTV_OutData& Out(int output) { return *document.m_data.GetOutData(output); }

    // Takes the change scan's next packet: true when it is the status poll.
    bool ScanWouldPoll()
    {
        const std::unique_ptr<CSendData> next = SendNextChange(document.m_data, nullptr);
        const auto frame = next->GetData();
        return frame[KTVFrame::kCmdOffset] == CMD_READ && frame[KTVFrame::kChannelOffset] == ITEM_STATUS;
    }

    // Takes what the scan has pending until it would poll (bounded).
    bool TakePendingChanges()
    {
        for (int taken = 0; taken < 8; ++taken)
            if (ScanWouldPoll())
                return true;
        return false;
    }

};

TEST_F(OutputMapSimTest, ARoleIsTheRolesItemAndTheOutputsCrossoverInsideAMasterMute)
{
    Online();
    ASSERT_FALSE(HasFatalFailure());
    g_bOutputMapLock = 0;
    Page()->ApplyOutputMapLock();
    AssignRole(0, ROLE_FL_TWEETER);

    const auto writes = WaitForWrites(4);
    EXPECT_EQ(WriteNames(), (std::vector<std::string>{"master off", "roles", "out0 xover", "master on"}));
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[1].data, (Bytes{1, 12, 15, 18, 24, 21, 0, 0}));
    EXPECT_EQ(writes[2].data, kTweeterXover);
    for (const SimFrame& master : {writes[0], writes[3]})
        EXPECT_EQ(U16(master.data, kMasterLevelByte), 60);
    EXPECT_EQ(Slot(device.State().live, 0, SLOT_XOVER), kTweeterXover);
    ExpectDeviceHoldsOurs();
    EXPECT_EQ(g_masterOn, 1);
}

TEST_F(OutputMapSimTest, TheDefaultMapIsTheRolesItemAndEightCrossovers)
{
    Online();
    ASSERT_FALSE(HasFatalFailure());
    g_bOutputMapLock = 0;
    Page()->ApplyOutputMapLock();
    AssignRole(0, ROLE_FL_TWEETER);
    AssignRole(4, ROLE_NONE);
    WaitForWrites(8);
    device.ClearRecord();

    DefaultMap();

    const auto writes = WaitForWrites(11);
    EXPECT_EQ(WriteNames(), (std::vector<std::string>{"master off", "roles", "out0 xover", "out1 xover", "out2 xover",
                                                      "out3 xover", "out4 xover", "out5 xover", "out6 xover",
                                                      "out7 xover", "master on"}));
    ASSERT_EQ(writes.size(), 11u);
    EXPECT_EQ(writes[1].data, (Bytes{6, 12, 15, 18, 24, 21, 0, 0}));
    for (int o = 0; o < 8; ++o)
        EXPECT_EQ(writes[static_cast<std::size_t>(2 + o)].data, o == 4 ? kSubwooferXover : kFullRangeXover) << o;
    ExpectDeviceHoldsOurs();
    for (int o = 0; o < 8; ++o) {
        XoverRecord ours{};
        Out(o).PackXoverTo(ours);
        EXPECT_EQ(Slot(device.State().live, o, SLOT_XOVER), Bytes(ours.begin(), ours.end())) << o;
    }
}

TEST_F(OutputMapSimTest, TheLeftRightLinkCopiesEachSourceWholeToItsTarget)
{
    // Output 0 and output 2 differ from their right partners on the device.
    const auto setLevelAndLimit = [](PresetImage& live, int output, int level, int limit) {
        const std::size_t block = OutputBlockOffset(static_cast<std::size_t>(output));
        bytes::PutU16(std::span(live).subspan(block + kSlotSize * SLOT_MAIN, kSlotSize), 2, static_cast<std::uint16_t>(level));
        bytes::PutU16(std::span(live).subspan(block + kSlotSize * SLOT_LIMIT, kSlotSize), 0, static_cast<std::uint16_t>(limit));
    };
    device.Modify([&](SimState& s) {
        setLevelAndLimit(s.live, 0, 450, 300);
        setLevelAndLimit(s.live, 2, 380, 250);
    });
    Online();
    ASSERT_FALSE(HasFatalFailure());
    const int delayOfOutput1 = Out(1).GetDelay();

    LinkLeftRight();

    const auto writes = WaitForWrites(4);
    EXPECT_EQ(WriteNames(), (std::vector<std::string>{"master off", "out1 block", "out3 block", "master on"}));
    ASSERT_EQ(writes.size(), 4u);
    for (const auto& [frame, level, limit] : {std::tuple{writes[1], 450, 300}, std::tuple{writes[2], 380, 250}}) {
        EXPECT_EQ(frame.raw.size(), 312u);
        EXPECT_EQ(frame.linkFlag, 1) << "the target shares its source's group";
        const Bytes main(frame.data.begin() + kSlotSize * SLOT_MAIN, frame.data.begin() + kSlotSize * (SLOT_MAIN + 1));
        EXPECT_EQ(U16(main, 2), level);
        EXPECT_EQ(U16(frame.data, kSlotSize * SLOT_LIMIT), limit);
    }
    EXPECT_EQ(U16(Slot(device.State().live, 1, SLOT_MAIN), kMainDelayByte), delayOfOutput1) << "the delay is not copied";
    EXPECT_EQ(g_linkGroup[1].load(), 0);
    EXPECT_EQ(g_linkGroup[3].load(), 2);
    EXPECT_EQ(g_bLinkLR.load(), 1);
    EXPECT_EQ(g_bOutputMapLock, 1);
    ExpectDeviceHoldsOurs();
    for (const auto& [source, target] : {std::pair{0, 1}, {2, 3}})
        for (const int slot : {3, int{SLOT_XOVER}, int{SLOT_COMP}})
            EXPECT_EQ(Slot(device.State().live, target, slot), OurSlot(source, slot)) << target << " slot " << slot;
}

TEST_F(OutputMapSimTest, AMasterSliderMoveWhileOffIsOneMasterItemWithTheSwitchOn)
{
    Online();
    ASSERT_FALSE(HasFatalFailure());
    g_masterOn = 0;
    Page()->LoadMasterLevel();

    MoveMasterSlider(10);

    const auto writes = WaitForWrites(1);
    ASSERT_EQ(WriteNames(), (std::vector<std::string>{"master on"}));
    EXPECT_EQ(U16(writes[0].data, kMasterLevelByte), 30);
    EXPECT_EQ(writes[0].data[kMasterOnByte], 1);
    EXPECT_EQ(static_cast<int>(g_sysMasterLevel), 30);
    ExpectDeviceHoldsOurs();
}

TEST_F(OutputMapSimTest, DelayEditsWriteTheMainSlotOfEachChangedOutput)
{
    Online();
    ASSERT_FALSE(HasFatalFailure());
    LinkFrontLeftDelays();
    ASSERT_FALSE(HasFatalFailure());
    WaitForWrites(8);
    device.ClearRecord();

    // One arrow step on the tweeter: it and its linked woofer move one sample.
    const int tweeter = Out(0).GetDelay();
    const int woofer = Out(1).GetDelay();
    StepDelayUp(0);
    auto writes = WaitForWrites(2);
    EXPECT_EQ(WriteNames(), (std::vector<std::string>{"out0 main", "out1 main"}));
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(U16(writes[0].data, kMainDelayByte), tweeter + 1);
    EXPECT_EQ(U16(writes[1].data, kMainDelayByte), woofer + 1);
    EXPECT_EQ(writes[0].data[7], ROLE_FL_TWEETER);
    for (const int o : {0, 1})
        EXPECT_EQ(Slot(device.State().live, o, SLOT_MAIN), OurSlot(o, SLOT_MAIN)) << o;

    // A typed value reaches its own output alone: 2 ms is 96 samples.
    device.ClearRecord();
    TypeDelay(2, QStringLiteral("2.000"));
    writes = WaitForWrites(1);
    EXPECT_EQ(WriteNames(), (std::vector<std::string>{"out2 main"}));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(U16(writes[0].data, kMainDelayByte), 96);
    EXPECT_EQ(Out(2).GetDelay(), 96);
    ExpectDeviceHoldsOurs();
}

TEST_F(OutputMapSimTest, ATweeterHighPassRaisedOnScreenReachesTheDeviceAtConnectAndRecall)
{
    // Output 1 a tweeter at 20 Hz, output 3 a tweeter at 1500 Hz, output 2
    // a woofer at 20 Hz; the device's live set and its stored slot 3 alike.
    const Bytes low = Xover(20, 0, 1, 20000, 0, 1);
    const Bytes high = Xover(1500, 0, 1, 20000, 0, 1);
    const auto put = [](PresetImage& image, int output, const Bytes& xover) {
        std::ranges::copy(xover, image.begin()
                                     + static_cast<std::ptrdiff_t>(OutputBlockOffset(static_cast<std::size_t>(output))
                                                                   + kSlotSize * SLOT_XOVER));
    };
    device.Modify([&](SimState& s) {
        s.sys[kRolesFirst + 0] = ROLE_FL_TWEETER;
        s.sys[kRolesFirst + 1] = ROLE_FL_WOOFER;
        s.sys[kRolesFirst + 2] = ROLE_FR_TWEETER;
        for (PresetImage* image : {&s.live, &s.stored[2]}) {
            put(*image, 0, low);
            put(*image, 1, low);
            put(*image, 2, high);
        }
        std::ranges::fill(std::span(s.live).first(kNameSize), std::uint8_t{0});
        std::ranges::copy(g_customName, s.live.begin());
        s.curPreset = 0;
    });
    g_livePresetName = g_customName;
    const Bytes raised = Xover(1000, 0, 1, 20000, 0, 1);
    const auto xoverWrites = [&] {
        std::vector<std::string> names;
        for (const SimFrame& f : Writes())
            if (f.block == BLOCK_OUTPUT && f.sub == SLOT_XOVER)
                names.push_back(Name(f));
        return names;
    };
    const auto expectRaisedEverywhere = [&] {
        EXPECT_EQ(xoverWrites(), (std::vector<std::string>{"out0 xover"}));
        EXPECT_EQ(Out(0).GetHighPass().GetFreq(), 1000);
        EXPECT_EQ(Slot(device.State().live, 0, SLOT_XOVER), raised);
        EXPECT_EQ(Slot(device.State().live, 1, SLOT_XOVER), low);
        EXPECT_EQ(Slot(device.State().live, 2, SLOT_XOVER), high);
        for (const int o : {0, 1, 2})
            EXPECT_EQ(Slot(device.State().live, o, SLOT_XOVER), OurSlot(o, SLOT_XOVER)) << o;
    };

    ConnectOnline(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return !xoverWrites().empty(); }));
    Settle();
    {
        SCOPED_TRACE("connect");
        expectRaisedEverywhere();
        EXPECT_EQ(Ctrl<CNumEdit>(kHpFreqEdit)->text(), QStringLiteral("1000Hz"));
    }

    device.ClearRecord();
    const int loads = messages.Count(WM_PRESET_DATA_READ);
    view->ReadPresetFromDevice(3, false);
    ASSERT_TRUE(PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) > loads && !xoverWrites().empty(); }));
    Settle();
    SCOPED_TRACE("recall");
    expectRaisedEverywhere();
}

TEST_F(OutputMapSimTest, ThePagesAndTheStripsPolarityButtonsStayInStepEitherWay)
{
    Online();
    ASSERT_FALSE(HasFatalFailure());
    auto* pageButton = Ctrl<CBitButton>(kPolarity);
    auto* stripButton = static_cast<CBitButton*>(FindCtrl(Page()->Strip(0), COutRoute_Dlg::kPolarityId));
    ASSERT_NE(stripButton, nullptr);

    // Each click turns the polarity over, whichever of the two buttons
    // takes it: one main write each, and both buttons and the page's mark
    // show what the device now holds.
    struct Click {
        const char* name;
        CBitButton* button;
        int inverted; // after the click
    };
    const Click clicks[] = {
        {"page", pageButton, 1}, {"strip", stripButton, 0}, {"page", pageButton, 1},
        {"page", pageButton, 0}, {"strip", stripButton, 1}, {"strip", stripButton, 0},
    };
    std::size_t sent = 0;
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        Act([&] { c.button->click(); });
        const auto writes = WaitForWrites(++sent);
        ASSERT_EQ(writes.size(), sent) << testing::PrintToString(WriteNames());
        EXPECT_EQ(Name(writes.back()), "out0 main");
        EXPECT_EQ(writes.back().data.at(kMainPolarityByte), c.inverted);
        EXPECT_EQ(Out(0).GetPolarity(), c.inverted);
        EXPECT_EQ(pageButton->GetCheck(), c.inverted != 0);
        EXPECT_EQ(stripButton->GetCheck(), c.inverted != 0);
        EXPECT_EQ(!Ctrl(kPolarityOn)->isHidden(), c.inverted != 0);
        EXPECT_EQ(!Ctrl(kPolarityOff)->isHidden(), c.inverted == 0);
    }
    EXPECT_EQ(Slot(device.State().live, 0, SLOT_MAIN), OurSlot(0, SLOT_MAIN));
}

TEST_F(OutputMapSimTest, WithoutALinkNothingIsQueued)
{
    MakeView();
    // What the view's start-up left for the scan (its name write) is taken first.
    ASSERT_TRUE(TakePendingChanges());
    g_bOutputMapLock = 0;
    Page()->ApplyOutputMapLock();
    AssignRole(0, ROLE_FL_TWEETER);
    EXPECT_EQ(g_sysOutputRoles[0], ROLE_FL_TWEETER);
    DefaultMap();
    EXPECT_EQ(g_sysOutputRoles[0], ROLE_FL_FULL);
    LinkLeftRight();
    EXPECT_EQ(g_bLinkLR.load(), 1);
    EXPECT_EQ(g_linkGroup[1].load(), 0);
    MoveMasterSlider(12);
    EXPECT_EQ(static_cast<int>(g_sysMasterLevel), 32);
    LinkFrontLeftDelays();
    ASSERT_FALSE(HasFatalFailure());
    const int woofer = Out(1).GetDelay();
    StepDelayUp(0);
    EXPECT_EQ(Out(1).GetDelay(), woofer + 1);

    {
        std::lock_guard held(g_csLink);
        EXPECT_EQ(view->Command().GetHeadSendData(), nullptr);
    }
    EXPECT_EQ(g_bSendMaster.load(), 0);
    // Nothing is marked for the change scan either: it would poll.
    EXPECT_TRUE(ScanWouldPoll());
    EXPECT_TRUE(device.ReceivedFrames().empty());
}

} // namespace
} // namespace viewtest
