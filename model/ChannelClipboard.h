#pragma once
// The output a fader strip copied, for pasting onto another output.
#include <array>

class CChannelClipboard {
public:
    CChannelClipboard() { Reset(); }

    // Nothing copied.
    void Reset();
    // Output n becomes the copy's source; anything but 0..7 empties it.
    void SetSource(int n);

    int Source() const { return m_source; }
    bool HasSource() const { return m_source >= 0; }
    // 1 for the source output, else 0.
    int Flag(int output) const;

private:
    int m_source = -1;
    std::array<int, 8> m_flags{};
};

extern CChannelClipboard g_channelClipboard;
