#include "model/FilterResponse.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/FilterCodes.h"
#include "model/Tables.h"

namespace filter_response {
namespace {

// Radians per hertz at 96 kHz, as the device writes them. The grid angle
// uses 2*pi spelled out and divides; the design angle uses the product.
constexpr double kTwoPi = 6.2831852;
constexpr double kSampleRate = 96000.0;
constexpr double kRadPerHz = 6.544985e-05;
constexpr double kHalfLn2 = 0.34657359;
// A section whose a0 comes out exactly zero is divided by this instead.
constexpr double kZeroA0 = 1e-10;
// Frequencies below this are designed as this (a 0 Hz band must not reach
// the trigonometry).
constexpr int kMinDesignHz = 20;

// Crossover section values d1..d4 per slope row; slope codes 0 and 1 share
// row 0, code c >= 2 uses row c - 1. A zero entry is an identity section.
using Row = std::array<double, 4>;
constexpr std::array<Row, 7> kLinkwitzRiley = {{
    {1.0, 0, 0, 0},
    {1.0, 0.70422535211, 0, 0},
    {0.70422535211, 0.70422535211, 0, 0},
    {1.0, 0.62, 0.62, 0},
    {1.0, 0.5, 0.5, 0},
    {1.0, 0.453134315, 0.92592592593, 0.453134315},
    {0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
}};
constexpr std::array<Row, 7> kButterworth = {{
    {0.70422535, 0, 0, 0},
    {1.0, 0.5, 0, 0},
    {0.92592593, 0.38167939, 0, 0},
    {1.0, 0.8064616129, 0.3086417953, 0},
    {0.96153846, 0.70422535211, 0.2590673575, 0},
    {1.0, 0.90909090909, 0.625, 0.2222222222},
    {0.98039126, 0.83333333, 0.55555556, 0.1953125},
}};
constexpr std::array<Row, 7> kBesselHighPass = {{
    {0.70422535, 0, 0, 0},
    {0.756, 0.72463768, 0, 0},
    {0.96153846, 0.61728395, 0, 0},
    {0.6656, 0.8928571428, 0.54347826, 0},
    {0.980392156, 0.819672131, 0.490196, 0},
    {0.5937, 0.943396226415, 0.757575757576, 0.4424778761},
    {0.98039216, 0.89285714, 0.70422535, 0.40650406},
}};
constexpr std::array<double, 7> kBesselHighPassDivisor = {
    1.2683112435, 1.2854981442, 1.5006420029, 1.3854981442, 1.5554981442, 1.5554981442, 1.679120141};

// Bessel low-pass: bilinear images of 1 / (q s^2 + p s + 1).
struct BesselLowPassRow {
    double divisor;
    Row p;
    Row q;
};
constexpr std::array<BesselLowPassRow, 7> kBesselLowPass = {{
    {1.3616541287, {1.0, 0, 0, 0}, {0.3333333333, 0, 0, 0}},
    {1.75567236868, {0.5693712514, 0.430628846, 0, 0}, {0.154812441, 0, 0, 0}},
    {2.1139176749, {0.369, 0.6278294896, 0, 0}, {0.087858766, 0.109408, 0, 0}},
    {1.0, {0.6656, 1.1402, 0.6216, 0}, {0, 0.4128, 0.3245, 0}},
    {1.0, {1.2217, 0.9686, 0.5131, 0}, {0.3887, 0.3505, 0.2756, 0}},
    {1.0, {0.5937, 1.0944, 0.8304, 0.4332}, {0, 0.3395, 0.3011, 0.2381}},
    {3.17961723751, {0.117235677, 0.226516664, 0.3067559, 0.3494916166},
        {0.02064747, 0.0259273886, 0.0294683265, 0.031272257}},
}};

constexpr int SlopeRow(int slope) { return slope <= 1 ? 0 : slope - 1; }
// Odd orders (6, 18, 30, 42 dB/oct) start with a first-order section.
constexpr bool IsOddOrder(int slope) { return slope % 2 == 0; }

void Add(Cascade& c, double b0, double b1, double b2, double a0, double a1, double a2)
{
    if (a0 == 0.0)
        a0 = kZeroA0;
    c.sections[c.count++] = Biquad{b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

void DesignPeak(Cascade& c, const FilterParams& p)
{
    // The band is designed at the grid point nearest to its frequency.
    const double fc = g_freqTable[FreqToIndex(static_cast<double>(p.freq))];
    const double w0 = fc * kRadPerHz;
    const double a = std::pow(10.0, p.gain / 40.0);
    const double alpha = std::sin(w0) * std::sinh(kHalfLn2 * p.bandwidth * w0 / std::sin(w0));
    const double k = -2.0 * std::cos(w0);
    Add(c, 1.0 + alpha * a, k, 1.0 - alpha * a, 1.0 + alpha / a, k, 1.0 - alpha / a);
}

void DesignShelf(Cascade& c, const FilterParams& p, int hz)
{
    if (p.gain == 0.0)
        return; // identity
    const int slope = std::clamp(p.slope, 0, 1);
    const bool high = p.type == FILTER_HIGH_SHELF;
    double w0 = hz * kRadPerHz;
    double s = 0.0;
    if (high) {
        s = slope == 0 ? 0.5 : 1.3;
        w0 = w0 * (slope == 0 ? 0.4545454546 : 0.76923076923);
    } else {
        s = slope == 0 ? 0.5 : 1.3;
        w0 = w0 * (slope == 0 ? 2.0 : 1.2727272727);
    }
    const double a = std::pow(10.0, p.gain / 40.0);
    const double alpha = std::sin(w0) / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / s - 1.0) + 2.0);
    const double cw = std::cos(w0);
    const double r = 2.0 * std::sqrt(a) * alpha;
    if (high) {
        Add(c, a * ((a + 1.0) + (a - 1.0) * cw + r), -2.0 * a * ((a - 1.0) + (a + 1.0) * cw),
            a * ((a + 1.0) + (a - 1.0) * cw - r), (a + 1.0) - (a - 1.0) * cw + r, 2.0 * ((a - 1.0) - (a + 1.0) * cw),
            (a + 1.0) - (a - 1.0) * cw - r);
    } else {
        Add(c, a * ((a + 1.0) - (a - 1.0) * cw + r), 2.0 * a * ((a - 1.0) - (a + 1.0) * cw),
            a * ((a + 1.0) - (a - 1.0) * cw - r), (a + 1.0) + (a - 1.0) * cw + r, -2.0 * ((a - 1.0) + (a + 1.0) * cw),
            (a + 1.0) + (a - 1.0) * cw - r);
    }
}

// High-pass of every family, low-pass of Linkwitz-Riley and Butterworth.
void DesignSectionCascade(Cascade& c, bool highPass, const Row& d, double fc, int slope)
{
    const double w0 = fc * kRadPerHz;
    const double cw = std::cos(w0);
    const double sw = std::sin(w0);
    const double k = std::tan(w0 / 2.0);
    for (int i = 0; i < 4; ++i) {
        const double dk = d[i];
        if (i == 0 && IsOddOrder(slope)) {
            if (highPass)
                Add(c, 1.0, -1.0, 0.0, dk * k + 1.0, dk * k - 1.0, 0.0);
            else
                Add(c, k, k, 0.0, k + dk, k - dk, 0.0);
            continue;
        }
        if (dk == 0.0)
            continue; // identity
        const double alpha = sw * dk;
        if (highPass)
            Add(c, (1.0 + cw) / 2.0, -(1.0 + cw), (1.0 + cw) / 2.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);
        else
            Add(c, (1.0 - cw) / 2.0, 1.0 - cw, (1.0 - cw) / 2.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);
    }
}

void DesignBesselLowPass(Cascade& c, int row, int hz)
{
    const BesselLowPassRow& b = kBesselLowPass[row];
    const double w0 = hz / b.divisor * kRadPerHz;
    const double k = std::tan(w0 / 2.0);
    const double k2 = k * k;
    for (int i = 0; i < 4; ++i) {
        const double pk = b.p[i];
        const double qk = b.q[i];
        if (pk == 0.0)
            continue; // identity
        Add(c, k2, 2.0 * k2, k2, k2 + pk * k + qk, 2.0 * k2 - 2.0 * qk, k2 - pk * k + qk);
    }
}

void DesignCrossover(Cascade& c, const FilterParams& p, int hz)
{
    const int slope = std::clamp(p.slope, 0, SLOPE_OFF);
    if (slope == SLOPE_OFF)
        return;
    const bool highPass = p.type == FILTER_HIGH_PASS;
    if (highPass ? hz <= kHighPassOffHz : p.freq == kLowPassOffHz)
        return;
    const int row = SlopeRow(slope);
    switch (p.family) {
    case FAMILY_LINKWITZ_RILEY:
        DesignSectionCascade(c, highPass, kLinkwitzRiley[row], hz, slope);
        break;
    case FAMILY_BUTTERWORTH:
        DesignSectionCascade(c, highPass, kButterworth[row], hz, slope);
        break;
    case FAMILY_BESSEL:
        if (highPass)
            DesignSectionCascade(c, true, kBesselHighPass[row], hz / kBesselHighPassDivisor[row], slope);
        else
            DesignBesselLowPass(c, row, hz);
        break;
    default:
        break; // unknown family: flat
    }
}

// Squared magnitude of the cascade at angle w (cos and sin given).
double MagnitudeSquared(const Cascade& c, double cw, double sw)
{
    double ratio = 1.0;
    for (int i = 0; i < c.count; ++i) {
        const Biquad& s = c.sections[i];
        const double denRe = cw + s.a1 + s.a2 * cw;
        const double denIm = sw - s.a2 * sw;
        const double numRe = s.b0 * cw + s.b1 + s.b2 * cw;
        const double numIm = s.b0 * sw - s.b2 * sw;
        ratio *= (numRe * numRe + numIm * numIm) / (denRe * denRe + denIm * denIm);
    }
    return ratio;
}

double AngleOf(double hz) { return hz * kTwoPi / kSampleRate; }

// 10 log10(x), the dB of a squared magnitude: 10 log10(2) x log2(x).
constexpr double kDbPerOctaveOfPower = 3.0102999566398119521;
double PowerDb(double ratio) { return kDbPerOctaveOfPower * std::log2(ratio); }

// log2 of a positive normal number, written so that the compiler can run
// a whole curve through it in vector registers (the library's log is a
// call per point, and the curves are recomputed on every drag step).
// x sqrt(2) = 2^e m' with m' in [1, 2), so x = 2^e m with m = m' / sqrt(2)
// in [0.707, 1.414): no comparison needed. ln(m) = 2 atanh(s) with
// s = (m - 1) / (m + 1), |s| < 0.172, summed to s^23: the error is in the
// last bits, far below anything shown.
constexpr double kSqrt2 = 1.4142135623730950488;
constexpr double kInvSqrt2 = 0.70710678118654752440;
constexpr double kInvLn2 = 1.4426950408889634074;
constexpr double kTwo52 = 4503599627370496.0; // 2^52

inline double Log2Normal(double x)
{
    const auto bits = std::bit_cast<std::uint64_t>(x * kSqrt2);
    // The exponent as a double, without an integer conversion.
    const double e = std::bit_cast<double>((bits >> 52) | 0x4330000000000000ull) - (kTwo52 + 1023.0);
    const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull) * kInvSqrt2;
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double p = 1.0 / 23.0;
    p = p * z + 1.0 / 21.0;
    p = p * z + 1.0 / 19.0;
    p = p * z + 1.0 / 17.0;
    p = p * z + 1.0 / 15.0;
    p = p * z + 1.0 / 13.0;
    p = p * z + 1.0 / 11.0;
    p = p * z + 1.0 / 9.0;
    p = p * z + 1.0 / 7.0;
    p = p * z + 1.0 / 5.0;
    p = p * z + 1.0 / 3.0;
    p = p * z + 1.0;
    return e + (2.0 * s * p) * kInvLn2;
}

struct GridTrig {
    std::array<double, kGridPoints> cosW{};
    std::array<double, kGridPoints> sinW{};
};

// The grid never changes, so its angles are worked out once.
const GridTrig& Trig()
{
    static const GridTrig trig = [] {
        GridTrig t;
        for (int i = 0; i < kGridPoints; ++i) {
            const double w = AngleOf(g_freqTable[i]);
            t.cosW[static_cast<std::size_t>(i)] = std::cos(w);
            t.sinW[static_cast<std::size_t>(i)] = std::sin(w);
        }
        return t;
    }();
    return trig;
}

} // namespace

Cascade Design(const FilterParams& p)
{
    Cascade c;
    const int hz = std::max(p.freq, kMinDesignHz);
    switch (p.type) {
    case FILTER_PEAK:
        if (!p.bypassed)
            DesignPeak(c, p);
        break;
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF:
        if (!p.bypassed)
            DesignShelf(c, p, hz);
        break;
    case FILTER_HIGH_PASS:
    case FILTER_LOW_PASS:
        DesignCrossover(c, p, hz);
        break;
    default:
        break; // unknown type: flat
    }
    return c;
}

double CascadeDbAt(const Cascade& c, double hz)
{
    const double w = AngleOf(hz);
    // 20 log10(sqrt(x)) of each section, summed: one log of the product.
    return PowerDb(MagnitudeSquared(c, std::cos(w), std::sin(w)));
}

double SanitiseDb(double db)
{
    if (std::isnan(db))
        return 0.0;
    return std::clamp(db, kFloorDb, kCeilingDb);
}

FILTER_CURVE_CLONES void CascadeDbOnGrid(const Cascade& c, std::span<double, kGridPoints> out)
{
    if (c.count == 0) {
        std::fill(out.begin(), out.end(), 0.0);
        return;
    }
    const GridTrig& t = Trig();
    // Section by section over the whole grid, so each loop is plain
    // arithmetic on arrays.
    std::array<double, kGridPoints> ratio;
    ratio.fill(1.0);
    for (int k = 0; k < c.count; ++k) {
        const Biquad& s = c.sections[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < ratio.size(); ++i) {
            const double cw = t.cosW[i];
            const double sw = t.sinW[i];
            const double denRe = cw + s.a1 + s.a2 * cw;
            const double denIm = sw - s.a2 * sw;
            const double numRe = s.b0 * cw + s.b1 + s.b2 * cw;
            const double numIm = s.b0 * sw - s.b2 * sw;
            ratio[i] *= (numRe * numRe + numIm * numIm) / (denRe * denRe + denIm * denIm);
        }
    }
    // Ratios outside the normal range need no library call: 0 and
    // subnormals come out far below the floor, infinity (or a ratio that
    // overflows in Log2Normal) far above the ceiling, so the clamp gives
    // what the exact value would.
    for (std::size_t i = 0; i < ratio.size(); ++i) {
        const double db = kDbPerOctaveOfPower * Log2Normal(ratio[i]);
        out[i] = std::min(std::max(db, kFloorDb), kCeilingDb);
    }
    // A NaN (from a degenerate design) reads as 0 dB.
    for (std::size_t i = 0; i < ratio.size(); ++i) {
        if (std::isnan(ratio[i]))
            out[i] = 0.0;
    }
}

} // namespace filter_response
