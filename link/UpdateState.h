#pragma once
// Program-wide state of a firmware update: the images found in the chosen
// file, the phases of the DSP and MCU steps and the flags that the update
// dialog, its wait thread, the link worker and the command engine share.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

// Entries of the numbered flag array (model/DataDefine.h) that the update owns.
inline constexpr std::size_t PF_HAS_MCU_IMAGE = 12;
inline constexpr std::size_t PF_HAS_DSP_IMAGE = 13;
inline constexpr std::size_t PF_UPDATE_WAITING = 14;
inline constexpr std::size_t PF_UPDATE_RUNNING = 17;
inline constexpr std::size_t PF_UPDATE_LINK_CHOICE = 18;
extern std::atomic<int>& g_bHasMcuImage;
extern std::atomic<int>& g_bHasDspImage;
extern std::atomic<int>& g_bUpdateWaiting;
extern std::atomic<int>& g_bUpdateRunning;
extern std::atomic<int>& g_nUpdateLinkChoice;

extern std::atomic<int> g_bUpdateAborting;
extern std::atomic<int> g_bUpdateDone;
extern std::atomic<int> g_bBootEntryPending;
extern std::atomic<int> g_nDspPhase;
extern std::atomic<int> g_nMcuPhase;
extern std::atomic<int> g_nUpdateTotal;
extern std::atomic<std::uint32_t> g_dspAddress;

// The firmware file chosen for an update (UI thread).
extern std::string g_firmwarePath;
