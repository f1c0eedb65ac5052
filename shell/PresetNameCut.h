#pragma once
// How a preset name (bytes in the device's code page) is cut for the view:
// at most 13 bytes are looked at. The shown name keeps whole characters
// only; when the 13th byte follows a single-byte character it is dropped
// too, so 14 letters show 12. The device name keeps only the single-byte
// characters of those bytes.
#include <string>
#include <string_view>

struct PresetNameCut {
    std::string shown;
    std::string device;
};

inline constexpr std::size_t kPresetNameCutBytes = 13;

PresetNameCut CutPresetName(std::string_view name);
