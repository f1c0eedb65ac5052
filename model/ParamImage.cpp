/*
 * Defines the live, stored and set-aside preset images, all zero-initialized.
 */
#include "model/ParamImage.h"

PresetImage g_paramImage{};
std::array<PresetImage, kStoredPresetCount> g_storedPresets{};
PresetImage g_savedImage{};
