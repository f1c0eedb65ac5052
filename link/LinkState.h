#pragma once
// Program-wide state of the device link: which transport is open, where the
// device is reached, and the flags that the command engine, the transports
// and the link control share with the view. Everything here lives for the
// whole process; the view (shell/) and the link modules are its only users.
//
// Threads: flags the link worker and the UI thread both touch are atomics;
// the byte arrays and texts are read and written under g_csData
// (model/DataLock.h).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- transport in use ---------------------------------------------------------
inline constexpr int LINK_NONE = 0;
inline constexpr int LINK_USB = 1;
inline constexpr int LINK_TCP = 2;
inline constexpr int LINK_SERIAL = 3;
extern std::atomic<int> g_nLinkType;

extern std::atomic<int> g_bNetUp;         // TCP link up
extern std::atomic<int> g_bTransferBusy;  // a bulk transfer is under way
extern std::atomic<int> g_bLinkRunning;   // the link worker pumps transactions
extern std::atomic<int> g_bNeedsUpdate;   // the device asked for a firmware update
extern std::atomic<std::uint8_t> g_bRxError;

// The engine's communication flags, cleared whenever the head of the send
// queue is removed; under g_csData.
inline constexpr std::size_t kCommFlagsSize = 14;
extern std::array<std::uint8_t, kCommFlagsSize> g_commFlags;

// Entries of the numbered flag array (model/DataDefine.h) that the link owns.
inline constexpr std::size_t PF_CONNECT_CHECK = 15;
inline constexpr std::size_t PF_MODE_SENT = 38;
extern std::atomic<int>& g_bConnectCheck; // a connect check is outstanding
extern std::atomic<int>& g_bModeSent;

// ---- where the device is reached ------------------------------------------------
inline constexpr std::uint16_t kDefaultDevicePort = 8899;
// Set by the window thread (start-up, the factory-reset answer) while the
// worker may be reconnecting with it.
extern std::atomic<std::uint16_t> g_nDevicePort;
// The device's own access point.
inline constexpr std::string_view kDefaultDeviceIp = "10.10.100.254";
// TCP target address, editable; read by the reachability thread: read and
// written under g_csData.
extern std::string g_deviceIp;
extern std::string g_serialPortName;            // "NULL" until a port is chosen
extern std::string g_hidDevicePath;             // HID device in use
extern std::vector<std::string> g_hidPaths;     // matching HID devices found
extern std::vector<std::string> g_freeHidPaths; // those no other instance claims

// ---- operations ----------------------------------------------------------------
// Clears the engine's communication flags (the head of the send queue was
// removed).
void ClearCommFlags();
// Start-up: no link is up.
void ClearLinkFlags();
// The network link was closed.
void ResetNetLinkState();
// The USB link was closed.
void ResetUsbLinkState();
