// The input page on the real view against the simulated device: a channel
// picked while the EQ is disabled sends the master item, then the settings
// item, and the device ends with the page's settings and master bytes.
#include "ViewTestSupport.h"

#include "link/KTVFrame.h"
#include "model/DataDefine.h"
#include "model/InputGroups.h"
#include "model/SystemItems.h"
#include "pages/input/InPutDlg.h"

namespace viewtest {
namespace {

std::vector<int> SystemWrites(const SimDevice& device)
{
    std::vector<int> items;
    for (const SimFrame& f : device.ReceivedFrames())
        if (f.cmd == CMD_WRITE && f.block == BLOCK_SYSTEM)
            items.push_back(f.channel);
    return items;
}

TEST_F(ViewFixture, ChannelPickWithTheEqDisabledSendsMasterThenSettings)
{
    MakeView();
    OpenLink(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    // The start-up reads are done and the worker idles on status polls.
    ASSERT_TRUE(PumpUntil([&] { return g_bDeviceOnline.load() == 1; }));
    device.ClearRecord();
    const auto statusPolls = [&] {
        int n = 0;
        for (const SimFrame& f : device.ReceivedFrames())
            n += f.cmd == CMD_READ && f.block == BLOCK_SYSTEM && f.channel == ITEM_STATUS ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(PumpUntil([&] { return statusPolls() >= 3; }));
    g_sysEqDisabled = 1;
    device.ClearRecord();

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

} // namespace
} // namespace viewtest
