#pragma once
// Every program-wide value of link/: the transport and its flags, the
// device address and port, the serial port and HID paths, the device's
// version, the firmware-update state, the receive buffer, and the engine and
// serial events the link registers while they live.
#include "support/state/Saved.h"

#include "link/FirmwareHexRecord.h"
#include "link/FirmwareUpdate.h"
#include "link/KTVCommand.h"
#include "link/LinkControl.h"
#include "link/LinkState.h"
#include "link/Net_Socket.h"
#include "link/SerialPort.h"
#include "link/UpdateState.h"

#include <string>
#include <vector>

namespace teststate {

class LinkState {
    Saved<std::atomic<int>> m_linkType{g_nLinkType};
    Saved<std::atomic<int>> m_netUp{g_bNetUp};
    Saved<std::atomic<int>> m_transferBusy{g_bTransferBusy};
    Saved<std::atomic<int>> m_linkRunning{g_bLinkRunning};
    Saved<std::atomic<int>> m_needsUpdate{g_bNeedsUpdate};
    Saved<std::atomic<std::uint8_t>> m_rxError{g_bRxError};
    Saved<std::array<std::uint8_t, kCommFlagsSize>> m_commFlags{g_commFlags};
    Saved<std::atomic<std::uint16_t>> m_devicePort{g_nDevicePort};
    Saved<std::string> m_deviceIp{g_deviceIp};
    Saved<std::string> m_serialPortName{g_serialPortName};
    Saved<std::string> m_hidDevicePath{g_hidDevicePath};
    Saved<std::vector<std::string>> m_hidPaths{g_hidPaths};
    Saved<std::vector<std::string>> m_freeHidPaths{g_freeHidPaths};
    Saved<std::atomic<int>> m_netRetry{g_nNetRetry};
    Saved<std::array<std::uint8_t, kDeviceVersionSize>> m_deviceVersion{g_deviceVersion};
    Saved<CKTVCommand*> m_engine{g_pKTVCommand};
    Saved<std::atomic<LinkEvents*>> m_serialEvents{g_hSerialEvents};
    Saved<std::array<std::uint8_t, kNetRxBufSize>> m_netRxBuf{g_netRxBuf};
    Saved<std::atomic<int>> m_updateAborting{g_bUpdateAborting};
    Saved<std::atomic<int>> m_updateDone{g_bUpdateDone};
    Saved<std::atomic<int>> m_bootEntryPending{g_bBootEntryPending};
    Saved<std::atomic<int>> m_dspPhase{g_nDspPhase};
    Saved<std::atomic<int>> m_mcuPhase{g_nMcuPhase};
    Saved<std::atomic<int>> m_updateTotal{g_nUpdateTotal};
    Saved<std::atomic<std::uint32_t>> m_dspAddress{g_dspAddress};
    Saved<std::string> m_firmwarePath{g_firmwarePath};
    Saved<std::atomic<int>> m_lastUpdateStep{g_nLastUpdateStep};
    Saved<HexRecordState> m_hexRecordState{g_hexRecordState};
};

} // namespace teststate
