#pragma once
// Every program-wide value of model/: the images, the system bytes, the
// extension table, the flags, the language, the role tables and pairs, the
// speaker and input groups, the crossover map, the record list and the
// texts. The system-byte names, the master level and the named flags are
// views into these and come back with them.
#include "support/state/Saved.h"

#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/InputGroups.h"
#include "model/KTV_Data.h"
#include "model/LockMask.h"
#include "model/ParamImage.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRoles.h"
#include "model/Texts.h"

namespace teststate {

class ModelState {
    Saved<PresetImage> m_paramImage{g_paramImage};
    Saved<std::array<PresetImage, kStoredPresetCount>> m_storedPresets{g_storedPresets};
    Saved<PresetImage> m_savedImage{g_savedImage};
    Saved<std::array<EffectPreset, kEffectPresetCount>> m_effectPresets{g_effectPresets};
    Saved<std::array<std::uint8_t, kSysParamsSize>> m_sysParams{g_sysParams};
    Saved<std::atomic<std::uint8_t>> m_curPresetSlot{g_curPresetSlot};
    Saved<std::array<std::uint8_t, kExtTableSize>> m_extTable{g_extTable};
    Saved<std::atomic<int>> m_deviceOnline{g_bDeviceOnline};
    Saved<std::atomic<int>> m_chinese{g_bChinese};
    Saved<std::string> m_lockCode{g_lockCode};
    Saved<std::atomic<std::uint8_t>> m_lockMask{g_lockMask};
    Saved<std::array<std::atomic<int>, kOutputCount>> m_linkGroup{g_linkGroup};
    Saved<std::array<CKTV_OutData*, kOutputCount>> m_outputRecords{g_outputRecords};
    Saved<int> m_outputMapLock{g_bOutputMapLock};
    Saved<std::atomic<int>> m_linkLR{g_bLinkLR};
    Saved<int> m_curInput{g_nCurInput};
    Saved<int> m_curLayout{g_nCurLayout};
    Saved<int> m_curOutput{g_nCurOutput};
    Saved<int> m_delayUnit{g_delayUnit};
    Saved<std::array<std::atomic<int>, kDeviceStatusSize>> m_deviceStatus{g_deviceStatus};
    Saved<std::atomic<int>> m_changesSent{g_bChangesSent};
    Saved<std::atomic<int>> m_sendPresetName{g_bSendPresetName};
    Saved<std::array<std::atomic<int>, kProgFlagCount>> m_progFlags{g_progFlags};
    Saved<std::array<XoverRecord, kOutputCount>> m_xoverMap{g_xoverMap};
    Saved<RoleTable> m_roleTable{g_roleTable};
    Saved<RoleTable> m_savedRoleTable{g_savedRoleTable};
    Saved<RolePairList> m_mirrorPairs{g_mirrorPairs};
    Saved<RolePairList> m_linkPairs{g_linkPairs};
    Saved<CSpeakerGroups> m_speakerGroups{g_speakerGroups};
    Saved<CInputGroupTable> m_inputGroupTable{g_inputGroupTable};
    Saved<CChannelClipboard> m_channelClipboard{g_channelClipboard};
    Saved<std::string> m_allFilePath{g_allFilePath};
    Saved<std::string> m_livePresetName{g_livePresetName};
    Saved<std::string> m_typedLockCode{g_typedLockCode};
};

} // namespace teststate
