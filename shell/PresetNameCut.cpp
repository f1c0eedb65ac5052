#include "shell/PresetNameCut.h"

#include "platform/CodePage.h"

PresetNameCut CutPresetName(std::string_view name)
{
    const std::string_view bytes = name.substr(0, kPresetNameCutBytes);
    PresetNameCut cut;
    std::size_t pos = 0;
    bool lastWasSingle = false;
    while (pos < bytes.size()) {
        const std::size_t length = DeviceCharLength(bytes.substr(pos));
        const bool lead = static_cast<unsigned char>(bytes[pos]) >= 0x80;
        // A lead byte cut off from its trail byte shows nothing.
        if (lead && length == 1 && pos + 1 == bytes.size())
            break;
        const std::string_view character = bytes.substr(pos, length);
        // The 13th byte right after a single-byte 12th is not shown.
        const bool dropped = bytes.size() == kPresetNameCutBytes && pos == kPresetNameCutBytes - 1 && lastWasSingle;
        if (!dropped)
            cut.shown.append(character);
        lastWasSingle = length == 1 && !lead;
        if (lastWasSingle)
            cut.device.append(character);
        pos += length;
    }
    return cut;
}
