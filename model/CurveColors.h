#pragma once
// Colours of the response curves, alpha first.
#include <array>
#include <cstdint>

struct ArgbColor {
    std::uint8_t a;
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;

    friend constexpr bool operator==(const ArgbColor&, const ArgbColor&) = default;
};

inline constexpr ArgbColor g_colorEffectCurve{220, 255, 0, 0};

// Microphone and music channels take these in order.
inline constexpr std::array<ArgbColor, 2> g_micCurveColors{{{255, 255, 128, 51}, {255, 204, 153, 51}}};
inline constexpr std::array<ArgbColor, 7> g_musicCurveColors{{
    {255, 0, 255, 255},
    {255, 223, 18, 123},
    {255, 2, 123, 192},
    {255, 255, 255, 0},
    {255, 255, 102, 102},
    {255, 153, 0, 153},
    {255, 153, 255, 0},
}};

// Outputs 1..8 (output list and limiter graph).
inline constexpr ArgbColor g_colorOutput1{255, 255, 0, 0};
inline constexpr ArgbColor g_colorOutput2{255, 0, 192, 0};
inline constexpr ArgbColor g_colorOutput3{255, 128, 128, 192};
inline constexpr ArgbColor g_colorOutput4{255, 255, 64, 255};
inline constexpr ArgbColor g_colorOutput5{255, 0, 192, 192};
inline constexpr ArgbColor g_colorOutput6{255, 192, 168, 0};
inline constexpr ArgbColor g_colorOutput7{255, 125, 128, 0};
inline constexpr ArgbColor g_colorOutput8{255, 0, 0, 255};
inline constexpr std::array<ArgbColor, 8> g_outputCurveColors{g_colorOutput1, g_colorOutput2, g_colorOutput3,
    g_colorOutput4, g_colorOutput5, g_colorOutput6, g_colorOutput7, g_colorOutput8};

// Response graph: the edited output's curve, and the other outputs' curves.
inline constexpr ArgbColor g_colorGraphCurve{255, 0, 192, 0};
inline constexpr ArgbColor g_colorGraphGroup{255, 100, 100, 100};
