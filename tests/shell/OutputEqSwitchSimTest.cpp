// The output page's all-bypass and PEQ/GEQ switch through the real view
// against the simulated device on 127.0.0.1: each output of the group is
// sent whole between its main slot off and restored, current output first;
// the mode switch resets the group under one master mute, and the device
// ends with our output blocks.
#include "TransferTestSupport.h"

#include "model/KTV_Data.h"
#include "model/Tables.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputLayout.h"
#include "platform/CtrlId.h"
#include "support/SimWrites.h"

#include <QAbstractButton>

namespace viewtest {
namespace {

using linktest::Transport;
using namespace outputpage;

constexpr int W = CMD_WRITE;

class OutputEqSwitchSimTest : public TransferFixture {
protected:
    void Click(int id) { static_cast<QAbstractButton*>(FindCtrl(view->OutputPage(), id))->click(); }

    std::vector<SimFrame> Writes() const { return ReceivedWrites(device); }
};

TEST_F(OutputEqSwitchSimTest, AllBypassAndModeSwitchOfALinkedPair)
{
    ConnectOnline(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    g_linkGroup[1] = 0;
    g_nCurOutput = 0;
    // Active bands, set without marks so only the switches reach the device.
    g_bDeviceOnline = 0;
    for (const int o : {0, 1})
        for (int b = 0; b < 10; ++b)
            document.m_data.GetOutData(o)->GetBand(b)->SetGainCode(230);
    g_bDeviceOnline = 1;
    view->OutputPage()->RefreshPage();
    boxAnswer = IDYES;

    const auto main = [](int channel) { return Queued{0, false, false, W, 0, BLOCK_OUTPUT, channel, SLOT_MAIN}; };
    const auto whole = [](int channel) { return Queued{0, false, false, W, 0, BLOCK_OUTPUT, channel, 0}; };
    EXPECT_EQ(Drain([&] { Click(kAllBypass); }),
              (std::vector<Queued>{main(0), whole(0), main(0), main(1), whole(1), main(1)}));
    for (const int o : {0, 1})
        EXPECT_EQ(document.m_data.GetOutData(o)->UpdateAllBypass(), 1) << o;

    // The mode switch goes out for real: the master mute, the two whole
    // blocks and the restore, in order (the change scan's own slot writes
    // may come between them); then the device must end with our blocks.
    const std::size_t before = Writes().size();
    const auto framed = [&] {
        std::vector<std::string> seen;
        const auto writes = Writes();
        for (std::size_t i = before; i < writes.size(); ++i) {
            const SimFrame& w = writes[i];
            if (w.block == BLOCK_SYSTEM && w.channel == ITEM_MASTER)
                seen.push_back("master");
            else if (w.block == BLOCK_OUTPUT && w.data.size() == kOutputBlockSize)
                seen.push_back("block " + std::to_string(w.channel));
        }
        return seen;
    };
    Click(kEqMode);
    ASSERT_TRUE(PumpUntil([&] { return framed().size() >= 4; }));
    const int frames = static_cast<int>(device.ReceivedFrames().size());
    ASSERT_TRUE(PumpUntil([&] { return static_cast<int>(device.ReceivedFrames().size()) >= frames + 6; }));
    EXPECT_EQ(framed(), (std::vector<std::string>{"master", "block 0", "block 1", "master"}));
    for (const int o : {0, 1}) {
        EXPECT_EQ(document.m_data.GetOutData(o)->GetEqMode(), 1) << o;
        for (int b = 0; b < 31; ++b)
            EXPECT_EQ(document.m_data.GetOutData(o)->GetBand(b)->GetFreq(), g_bandFreqs31[static_cast<std::size_t>(b)]);
    }
    const SimState state = device.State();
    DataLockGuard data(g_csData);
    for (std::size_t i = OutputBlockOffset(0); i < OutputBlockOffset(2); ++i)
        ASSERT_EQ(state.live[i], g_paramImage[i]) << i;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Whether ByPass All EQ?"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Whether the PEQ Mode convert to GEQ Mode?"));
}

} // namespace
} // namespace viewtest
