// Program-wide link and update state: start values, the flag-array entries
// the link owns, and the small reset routines.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"

namespace {

TEST(LinkState, StartValues)
{
    EXPECT_EQ(g_nLinkType.load(), LINK_NONE);
    EXPECT_EQ(g_nDevicePort.load(), 8899);
    EXPECT_EQ(g_deviceIp, "10.10.100.254");
    EXPECT_EQ(g_serialPortName, "NULL");
    EXPECT_TRUE(g_hidDevicePath.empty());
}

// Each named flag must be the very element of g_progFlags at its index, compared by address, so a
// write through either name changes the same atomic; for example, g_bConnectCheck is entry 15.
TEST(LinkState, NumberedFlagsAliasTheirEntries)
{
    const struct {
        const char* name;
        const std::atomic<int>* alias;
        std::size_t entry;
    } cases[] = {
        {"connect check", &g_bConnectCheck, 15},
        {"mode sent", &g_bModeSent, 38},
        {"MCU image", &g_bHasMcuImage, 12},
        {"DSP image", &g_bHasDspImage, 13},
        {"update waiting", &g_bUpdateWaiting, 14},
        {"update running", &g_bUpdateRunning, 17},
        {"update link choice", &g_nUpdateLinkChoice, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.alias, &g_progFlags[c.entry]) << c.name;
}

// ClearLinkFlags and ResetNetLinkState must each drop g_bNetUp from 1 to 0, while
// ResetUsbLinkState must leave it at 1; the last store puts the flag back down for later tests.
TEST(LinkState, ClearAndResetDropTheNetFlag)
{
    for (auto fn : {&ClearLinkFlags, &ResetNetLinkState}) {
        g_bNetUp = 1;
        fn();
        EXPECT_EQ(g_bNetUp, 0);
    }
    g_bNetUp = 1;
    ResetUsbLinkState();
    EXPECT_EQ(g_bNetUp, 1);
    g_bNetUp = 0;
}

TEST(LinkState, ClearCommFlags)
{
    // Every byte is set to 1 first, so any byte ClearCommFlags skips shows up as a failure.
    g_commFlags.fill(1);
    ClearCommFlags();
    for (std::uint8_t b : g_commFlags)
        EXPECT_EQ(b, 0);
}

} // namespace
