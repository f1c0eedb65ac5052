// The mixer and system pages against the simulated device on 127.0.0.1,
// through the real link and change scan: an output level writes the main
// slots of the output and its linked partner, the master level reaches the
// master item, the meters follow the device's status bytes, a linked delay
// held at the end of its range moves none of its group, and the system
// page's limiter, compressor and gate land in their slots.
#include "support/CaseName.h"
#include "support/HeldSpin.h"
#include "support/PageOnlineFixture.h"

#include "controls/SLamp.h"
#include "model/Bytes.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRoles.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/system/CurSYSDlg.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/CtrlId.h"
#include "platform/ModalSeam.h"
#include "testsupport/FakeViewOperations.h"

#include <algorithm>
#include <memory>

using namespace linktest;

namespace {

using testsupport::PrintTo;

// The view's side of the master item: with the link open the flag makes
// the change scan send it.
class OnlineView : public FakeViewOperations {
public:
    void SetMasterPending(bool pending) override
    {
        FakeViewOperations::SetMasterPending(pending);
        g_bSendMaster = pending ? 1 : 0;
    }
};

class MixerOnlineTest : public PageOnlineFixture {
protected:
    void SetUp() override
    {
        PageOnlineFixture::SetUp();
        g_speakerGroups.Build();
        OpenLink(Transport::Tcp);
        ASSERT_FALSE(HasFatalFailure());
        g_bDeviceOnline = 1;
    }

    void TearDown() override
    {
        StopLink();
        page.reset();
        PageOnlineFixture::TearDown();
    }

    void ShowMixer()
    {
        page = std::make_unique<CLevel_Delay_Dlg>(&view, nullptr);
        page->AttachData(root.get());
        page->show();
    }

    std::vector<std::uint8_t> DeviceBytes(std::size_t offset, std::size_t count) const
    {
        const SimState state = device.State();
        return {state.live.begin() + static_cast<std::ptrdiff_t>(offset),
                state.live.begin() + static_cast<std::ptrdiff_t>(offset + count)};
    }

    std::size_t OutSlot(int output, int slot) const
    {
        return kOutputBlockOffset + kOutputBlockSize * static_cast<std::size_t>(output)
            + kSlotSize * static_cast<std::size_t>(slot);
    }

    int WritesTo(int block, int channel, int slot) const
    {
        int n = 0;
        for (const SimFrame& f : Writes())
            n += f.block == block && f.channel == channel && f.sub == slot ? 1 : 0;
        return n;
    }

    std::unique_ptr<CLevel_Delay_Dlg> page;
    OnlineView view;
};

TEST_F(MixerOnlineTest, AnOutputLevelWritesTheMainSlotsOfTheOutputAndItsLinkedPartner)
{
    g_linkGroup[3] = 2;
    ShowMixer();
    auto* edit = static_cast<CNumEdit*>(FindCtrl(page.get(), mixerpage::kOutputEdit + 2));
    edit->SetValue(333);
    SendMessage(page.get(), WM_COMMAND, static_cast<WPARAM>(mixerpage::kOutputEdit + 2), 0);
    ASSERT_TRUE(PumpUntil([&] {
        return WritesTo(BLOCK_OUTPUT, 2, SLOT_MAIN) >= 1 && WritesTo(BLOCK_OUTPUT, 3, SLOT_MAIN) >= 1;
    }));
    // The main slot: on/off, polarity, then the level.
    for (int output : {2, 3})
        EXPECT_EQ(bytes::GetU16(DeviceBytes(OutSlot(output, SLOT_MAIN), kSlotSize), 2), 333) << output;
    EXPECT_EQ(WritesTo(BLOCK_OUTPUT, 1, SLOT_MAIN), 0);
}

TEST_F(MixerOnlineTest, TheMasterLevelReachesTheMasterItem)
{
    ShowMixer();
    auto* edit = static_cast<CNumEdit*>(FindCtrl(page.get(), mixerpage::kMasterEdit));
    edit->SetValue(42);
    SendMessage(page.get(), WM_COMMAND, static_cast<WPARAM>(mixerpage::kMasterEdit), 0);
    ASSERT_TRUE(PumpUntil([&] {
        const SimState s = device.State();
        return s.sys[8] == 42 && s.sys[9] == 0;
    }));
    EXPECT_EQ(device.State().sys[14], g_masterOn);
}

TEST_F(MixerOnlineTest, TheMetersFollowTheDeviceStatusBytes)
{
    ShowMixer();
    const std::array<std::uint8_t, 8> codes{0x01, 0x09, 0x13, 0x00, 0x75, 0x02, 0x00, 0x00};
    device.Modify([&](SimState& s) { std::copy(codes.begin(), codes.end(), s.status.begin() + 6); });
    ASSERT_TRUE(PumpUntil([&] { return g_outputMeterCodes[4].load() == 0x75; }));
    page->UpdateLevelMeters();
    auto* meter = static_cast<CSLamp*>(FindCtrl(page.get(), mixerpage::kMeter + 4));
    EXPECT_TRUE(meter->State().IsLit(4));
    EXPECT_FALSE(meter->State().IsLit(5));
    EXPECT_TRUE(meter->State().IsLit(9));
    EXPECT_TRUE(meter->State().IsLit(11));
    page->ClearLevelMeters();
    EXPECT_FALSE(meter->State().IsLit(4));
}

// Front-left tweeter (output 0) at the top of its range, 259 samples, and
// woofer (output 2) at 100, delay-linked: holding the tweeter's up arrow or
// its step bar moves nothing and writes nothing; the first step down moves
// both, one main-slot write each.
class MixerLinkedDelayHeldAtTheTop : public MixerOnlineTest,
                                     public testing::WithParamInterface<testsupport::SpinHoldCase> {};

TEST_P(MixerLinkedDelayHeldAtTheTop, MovesNoMemberAndSendsNothing)
{
    constexpr int kTweeter = 0;
    constexpr int kWoofer = 2;
    SetOutputRole(kTweeter, ROLE_FL_TWEETER);
    SetOutputRole(kWoofer, ROLE_FL_WOOFER);
    g_speakerGroups.Build();
    g_bDeviceOnline = 0; // the starting delays are no edits
    root->GetOutData(kTweeter)->SetDelay(259);
    root->GetOutData(kWoofer)->SetDelay(100);
    g_bDeviceOnline = 1;
    ShowMixer();
    const int kind = g_speakerGroups.m_frontLeft.m_splitKind;
    ASSERT_GE(kind, 1);
    page->OnDelayLink(mixerpage::kFrontLeftKindButtons[static_cast<std::size_t>(kind - 1)]);
    ASSERT_EQ(g_speakerGroups.m_frontLeft.state, kGroupLinked);
    CNumSpin& tweeter = *page->RowOf(kTweeter).spin;
    ASSERT_EQ(tweeter.StoredPos(), 259);
    WaitForPolls(2);
    const std::size_t before = Writes().size();

    GetParam().hold(tweeter);
    QCoreApplication::sendPostedEvents();
    WaitForPolls(3);
    EXPECT_EQ(Writes().size(), before);
    EXPECT_EQ(root->GetOutData(kWoofer)->GetDelay(), 100);
    EXPECT_EQ(page->RowOf(kWoofer).spin->StoredPos(), 100);

    tweeter.DeltaPos(-1);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(PumpUntil([&] {
        return WritesTo(BLOCK_OUTPUT, kTweeter, SLOT_MAIN) >= 1 && WritesTo(BLOCK_OUTPUT, kWoofer, SLOT_MAIN) >= 1;
    }));
    WaitForPolls(2);
    EXPECT_EQ(Writes().size(), before + 2);
    // The main slot: u16 delay at bytes 4 and 5.
    EXPECT_EQ(bytes::GetU16(DeviceBytes(OutSlot(kTweeter, SLOT_MAIN), kSlotSize), 4), 258);
    EXPECT_EQ(bytes::GetU16(DeviceBytes(OutSlot(kWoofer, SLOT_MAIN), kSlotSize), 4), 99);
}

INSTANTIATE_TEST_SUITE_P(Holds, MixerLinkedDelayHeldAtTheTop, testing::ValuesIn(testsupport::kUpwardHolds),
                         testsupport::CaseName<testsupport::SpinHoldCase>);

TEST_F(MixerOnlineTest, SystemPageEditsLandInTheLimiterCompressorAndGateSlots)
{
    ScopedModalAnswerer answerer([&](QDialog& dialog) {
        auto& sys = static_cast<CCurSYSDlg&>(dialog);
        sys.Spin(systempage::Value::LimAttack, 1)->SetPos(30);
        sys.OnLimiterAttackChanged(1);
        sys.Spin(systempage::Value::CompRatio, 1)->SetPos(21);
        sys.OnCompRatioChanged(1);
        static_cast<CNumSpin*>(FindCtrl(&sys, systempage::kGateSpin))->SetPos(55);
        sys.OnNoiseGateChanged();
        sys.OnClose();
    });
    CCurSYSDlg sys;
    sys.m_pData = root.get();
    sys.DoModal();
    ASSERT_TRUE(PumpUntil([&] {
        return WritesTo(BLOCK_OUTPUT, 1, SLOT_LIMIT) >= 1 && WritesTo(BLOCK_OUTPUT, 1, SLOT_COMP) >= 1
            && WritesTo(BLOCK_MUSIC, 0, SLOT_GATE) >= 1;
    }));
    const auto limit = DeviceBytes(OutSlot(1, SLOT_LIMIT), kSlotSize);
    EXPECT_EQ(bytes::GetU16(limit, 0), 420); // threshold
    EXPECT_EQ(bytes::GetU16(limit, 2), 30);  // attack
    EXPECT_EQ(bytes::GetU16(limit, 4), 100); // release
    const auto comp = DeviceBytes(OutSlot(1, SLOT_COMP), kSlotSize);
    const CompBlock ours = root->GetOutData(1)->GetCompBlock();
    EXPECT_EQ(comp, std::vector<std::uint8_t>(ours.begin(), ours.end()));
    EXPECT_EQ(comp[6], 21);
    const auto gate = DeviceBytes(kMusicBlockOffset + kSlotSize * SLOT_GATE, 1);
    EXPECT_EQ(gate[0], 55);
}

} // namespace
