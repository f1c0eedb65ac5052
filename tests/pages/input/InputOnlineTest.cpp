// A band edit on the input page while the device is online reaches the
// simulated device on 127.0.0.1 through the real link and change scan:
// exactly one slot write of that band in the channel's music block, and the
// device's block follows. Offline the same edit sends nothing.
#include "link/LinkSessionSupport.h"

#include "controls/NumSpin.h"
#include "link/ChangeScan.h"
#include "model/KTV_Data.h"
#include "model/Music_InData.h"
#include "pages/input/InPutDlg.h"
#include "platform/CtrlId.h"
#include "support/FakeViewOperations.h"

#include <memory>

using namespace linktest;

namespace {

constexpr int kChannel = 2;
constexpr int kBand = 5;

class InputOnlineTest : public LinkSessionFixture {
protected:
    void SetUp() override
    {
        LinkSessionFixture::SetUp();
        m_livePresetName = g_livePresetName;
        m_records = g_outputRecords;
        root = std::make_unique<CKTV_Data>();
        // The live set is "Custom" on both sides already: no rename goes out.
        {
            DataLockGuard guard(g_csData);
            ASSERT_TRUE(StringToField(std::span<std::uint8_t>(g_paramImage).first(16), 16, g_customName));
            g_livePresetName = g_customName;
        }
        control->SetNextChange([this] { return SendNextChange(*root, &window); });
        page = std::make_unique<CInPutDlg>(&view, nullptr);
        page->AttachData(root.get());
        page->OnDeviceChannelChanged(0, kChannel);
    }

    void TearDown() override
    {
        control.reset(); // no scan may run once the record is gone
        page.reset();
        root.reset();
        g_nCurInput = 0;
        g_sysParams[0] = 1;
        for (std::size_t j = 0; j < kOutputCount; ++j)
            g_linkGroup[j] = static_cast<int>(j);
        g_outputRecords = m_records;
        g_livePresetName = m_livePresetName;
        LinkSessionFixture::TearDown();
    }

    std::vector<SimFrame> Writes() const
    {
        std::vector<SimFrame> writes;
        for (const SimFrame& f : device.ReceivedFrames())
            if (f.cmd == CMD_WRITE)
                writes.push_back(f);
        return writes;
    }

    void EditGain(int code)
    {
        qobject_cast<CNumSpin*>(FindCtrl(page.get(), 3800 + kBand))->SetPos(code);
        page->OnBandGainChanged(kBand);
    }

    // Lets the worker run a few idle passes.
    void Settle()
    {
        const int polls = Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS);
        ASSERT_TRUE(PumpUntil([&] { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= polls + 3; }));
    }

    FakeViewOperations view;
    std::unique_ptr<CKTV_Data> root;
    std::unique_ptr<CInPutDlg> page;

private:
    std::string m_livePresetName;
    std::array<CKTV_OutData*, kOutputCount> m_records{};
};

TEST_F(InputOnlineTest, OnlineGainEditWritesOneSliceAndTheDeviceFollows)
{
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());

    EditGain(250); // offline: marks nothing
    Settle();
    ASSERT_TRUE(Writes().empty());

    g_bDeviceOnline = 1;
    EditGain(280);
    Settle();
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    const CFilter& band = *root->GetMusicInData(kChannel)->GetBand(kBand);
    EXPECT_EQ(writes[0].block, BLOCK_MUSIC);
    EXPECT_EQ(writes[0].channel, kChannel);
    EXPECT_EQ(writes[0].sub, band.GetSlotCode());

    const SimState state = device.State();
    const auto from = state.live.begin()
        + static_cast<std::ptrdiff_t>(MusicBlockOffset(kChannel) + kSlotSize * static_cast<std::size_t>(kBand));
    const std::vector<std::uint8_t> onDevice(from, from + kSlotSize);
    const BandSlot ours = root->GetMusicInData(kChannel)->GetEq().PackBand(kBand);
    EXPECT_EQ(onDevice, std::vector<std::uint8_t>(ours.begin(), ours.end()));
    EXPECT_TRUE(view.Calls().empty());
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

} // namespace
