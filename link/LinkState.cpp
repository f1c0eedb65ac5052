/*
 * Holds the link's program-wide state: link type, status flags, device address and port settings,
 * USB path lists, and the resets run when a link closes.
 */
#include "link/LinkState.h"

#include "model/DataDefine.h"
#include "model/DataLock.h"

std::atomic<int> g_nLinkType{LINK_NONE};
std::atomic<int> g_bNetUp{0};
std::atomic<int> g_bTransferBusy{0};
std::atomic<int> g_bLinkRunning{0};
std::atomic<int> g_bNeedsUpdate{0};
std::atomic<std::uint8_t> g_bRxError{0};
std::array<std::uint8_t, kCommFlagsSize> g_commFlags{};

// These two are references into g_progFlags slots, so writing g_bModeSent changes that array.
constinit std::atomic<int>& g_bConnectCheck = g_progFlags[PF_CONNECT_CHECK];
constinit std::atomic<int>& g_bModeSent = g_progFlags[PF_MODE_SENT];

std::atomic<std::uint16_t> g_nDevicePort{kDefaultDevicePort};
std::string g_deviceIp{kDefaultDeviceIp};
// The serial port name starts as the text NULL, not as an empty string.
std::string g_serialPortName{"NULL"};
std::string g_hidDevicePath;
std::vector<std::string> g_hidPaths;
std::vector<std::string> g_freeHidPaths;

void ClearCommFlags()
{
    // The fill takes g_csData, so it does not interleave with other holders of the data lock.
    DataLockGuard lock(g_csData);
    g_commFlags.fill(0);
}

void ClearLinkFlags()
{
    // Clears only g_bNetUp, the same as ResetNetLinkState does.
    g_bNetUp = 0;
}

void ResetNetLinkState()
{
    g_bNetUp = 0;
}

void ResetUsbLinkState()
{
    // The USB link keeps no program-wide state of its own; closing it leaves
    // nothing here to reset.
}
