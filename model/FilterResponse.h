#pragma once
// Magnitude response of the EQ bands and crossover filters, as the device
// computes them at 96 kHz. The design constants are the device's own, kept
// exactly as the device stores them: they decide the numbers the user sees
// next to what the device does, so they must not be "improved".
#include <array>
#include <span>

// The whole-curve loops are built twice on x86-64: for AVX2 and for the
// baseline; the loader picks the one the processor runs. Both give the same
// bits (no fused multiply-add either way). Left out under ThreadSanitizer,
// whose start-up does not mix with the loader's choice, and under clang,
// whose callers in other files reach no clone (clang 14 leaves the plain
// name undefined, and with the attribute on the declaration too it calls
// through a dispatcher that returns garbage).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define FILTER_CURVE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define FILTER_CURVE_CLONES
#endif

namespace filter_response {

inline constexpr int kGridPoints = 241;
// Response values are kept inside this range so that sums and pixel
// conversions stay finite whatever a file or the device hands us.
inline constexpr double kFloorDb = -400.0;
inline constexpr double kCeilingDb = 400.0;

// One second-order section, already divided by a0.
struct Biquad {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

// Up to four sections; an empty cascade is a flat (0 dB) response.
struct Cascade {
    std::array<Biquad, 4> sections{};
    int count = 0;
};

// What the response depends on. Codes are taken as stored (they may come
// from a file or the device); out-of-range codes are clamped where they
// select a table row, and an unknown type or family gives a flat response.
struct FilterParams {
    int type = 0;          // FILTER_PEAK .. FILTER_LOW_PASS
    int freq = 1000;       // Hz as the user set it
    double gain = 0.0;     // dB
    double bandwidth = 1.2; // octaves
    int family = 0;
    int slope = 0;
    bool bypassed = false; // own or group bypass (EQ bands and shelves only)
};

Cascade Design(const FilterParams& p);

// Response in dB at any frequency (no clamping), mainly for checks between
// the grid points.
double CascadeDbAt(const Cascade& c, double hz);

// Response in dB at the 241 points of the frequency table, kept within
// kFloorDb..kCeilingDb (a NaN from degenerate coefficients reads as 0 dB).
void CascadeDbOnGrid(const Cascade& c, std::span<double, kGridPoints> out);

// Clamp applied to every value that leaves this module.
double SanitiseDb(double db);

} // namespace filter_response
