#pragma once
// The whole program state a test may change, saved when the test starts and
// put back when it ends, so no test leaves a trace for the next. The model's
// state is always part of it; a test of a higher layer names the layers its
// program links (support/state/: LinkState, PresetState, PageState,
// ShellState), so a model test needs no link or widgets.
//
// As a fixture base, the state comes back after the fixture's own members
// are gone (windows closed, link threads stopped). A test without a fixture
// keeps a SavedProgramState for its body.
#include "support/state/ModelState.h"

#include <gtest/gtest.h>

#include <tuple>

namespace teststate {

template <class... Layers>
class SavedProgramState {
public:
    SavedProgramState() = default;
    SavedProgramState(const SavedProgramState&) = delete;
    SavedProgramState& operator=(const SavedProgramState&) = delete;

private:
    ModelState m_model;
    std::tuple<Layers...> m_layers;
};

template <class... Layers>
class ProgramStateTest : public ::testing::Test {
private:
    SavedProgramState<Layers...> m_savedState;
};

} // namespace teststate
