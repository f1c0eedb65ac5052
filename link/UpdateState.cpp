/*
 * Defines the update's shared state: five names are references into g_progFlags; the rest are
 * standalone atomics and the firmware path.
 */
#include "link/UpdateState.h"

#include "model/DataDefine.h"

// constinit binds each reference during static initialization, so other files can use these names
// even in their own initializers.
constinit std::atomic<int>& g_bHasMcuImage = g_progFlags[PF_HAS_MCU_IMAGE];
constinit std::atomic<int>& g_bHasDspImage = g_progFlags[PF_HAS_DSP_IMAGE];
constinit std::atomic<int>& g_bUpdateWaiting = g_progFlags[PF_UPDATE_WAITING];
constinit std::atomic<int>& g_bUpdateRunning = g_progFlags[PF_UPDATE_RUNNING];
constinit std::atomic<int>& g_nUpdateLinkChoice = g_progFlags[PF_UPDATE_LINK_CHOICE];

std::atomic<int> g_bUpdateAborting{0};
std::atomic<int> g_bUpdateDone{0};
std::atomic<int> g_bBootEntryPending{0};
std::atomic<int> g_nDspPhase{0};
std::atomic<int> g_nMcuPhase{0};
std::atomic<int> g_nUpdateTotal{0};
std::atomic<std::uint32_t> g_dspAddress{0};
std::string g_firmwarePath;
