#pragma once
// The program-wide value of presets/: the preset manager, while one is open.
#include "support/state/Saved.h"

#include "presets/ProgramDlg.h"

namespace teststate {

class PresetState {
    Saved<QPointer<CProgramDlg>> m_presetDlg{g_pPresetDlg};
};

} // namespace teststate
