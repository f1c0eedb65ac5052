#pragma once
// The state of every layer, for tests of the shell, whose program links them
// all.
#include "support/ProgramState.h"
#include "support/state/LinkState.h"
#include "support/state/PageState.h"
#include "support/state/PresetState.h"
#include "support/state/ShellState.h"

namespace teststate {

using SavedWholeProgramState = SavedProgramState<LinkState, PresetState, PageState, ShellState>;
using WholeProgramStateTest = ProgramStateTest<LinkState, PresetState, PageState, ShellState>;

// The layers above the model and the link, for a fixture whose base keeps
// those two (the link tests' fixtures).
class UpperLayerState {
    PresetState m_presets;
    PageState m_pages;
    ShellState m_shell;
};

} // namespace teststate
