#pragma once
// State of the 12-segment output level meter, without a window: which
// segments the device's level byte asks for, which are drawn, and whether a
// redraw is due. Also the segments' places and colours.
#include <array>
#include <cstdint>

inline constexpr int kLampSegments = 12;
// Segments 0..8 follow the count in the level byte's low four bits.
inline constexpr int kLampCountSegments = 9;

class LampState {
public:
    // After construction every segment is lit (requested and drawn) and a
    // redraw is due, until the page resets the meter or sets a level.
    LampState();

    // Bit 0x10 lights segment 11 (red), 0x20 segment 10 (orange), 0x40
    // segment 9 (yellow); the low four bits n = 0..9 light segments 0..n-1
    // and darken n..8, while 10..15 leave 0..8 as they are. True when the
    // meter is to be redrawn (a segment changed, or a reset left the mark);
    // the mark is cleared.
    bool SetLevel(int code);

    // Every segment off; the redraw mark is set and stays until SetLevel.
    void Reset();

    bool IsLit(int segment) const;
    bool RedrawPending() const { return m_bRedraw; }

private:
    std::array<std::uint8_t, kLampSegments> m_bLit{};   // requested
    std::array<std::uint8_t, kLampSegments> m_bShown{}; // as last drawn
    bool m_bRedraw = true;
};

// Lit colour of a segment as 0xRRGGBB: 0..8 green, 9 yellow, 10 orange,
// 11 red.
std::uint32_t LampLitColour(int segment);
inline constexpr std::uint32_t kLampDarkColour = 0x666666;   // RGB 102,102,102
inline constexpr std::uint32_t kLampFrameColour = 0x7F7F7F;  // RGB 127,127,127

struct LampRect {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0; // exclusive
};

// Segment i of a meter whose client area is width x height: segment width
// = width / 13, full height; segments are one pixel apart and their top
// edge is one pixel down.
LampRect LampSegmentRect(int width, int height, int segment);
