// Response values of the EQ bands and crossover filters. Every expected
// number below was worked out separately from the design formulas (grid
// frequencies, 96 kHz, the device's stored constants), not by this code.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/FilterResponse.h"
#include "model/Tables.h"

namespace {

// Expected values are written to four decimals, so 0.01 dB leaves room for rounding in those
// figures without hiding a real change in the design.
constexpr double kTolDb = 0.01;

// Grid indexes used by the tables.
constexpr int k250Hz = 88;
// The indexes step 24 per octave: 88 to 112 to 136 each double the frequency, and 136 to 184 to
// 232 are two octaves apiece. The first test checks this against g_freqTable.
constexpr int k500Hz = 112;
constexpr int k1000Hz = 136;
constexpr int k4000Hz = 184;
constexpr int k16000Hz = 232;

// Fixture shared by the CFilter-based tests below. The grid tests at the end use plain TEST and
// run without it.
class FilterResponseTest : public testing::Test {
protected:
    // Each test starts with the device flag cleared, so no result depends on what an earlier test
    // left in that global.
    void SetUp() override { g_bDeviceOnline = 0; }
};

// Builds a crossover in a fixed order: type, then slope, then family, then frequency. It sets no
// gain or bandwidth, so those stay at CFilter's defaults.
std::unique_ptr<CFilter> Crossover(int type, int family, int slope, int hz)
{
    auto f = std::make_unique<CFilter>();
    f->SetDrawMode(0);
    f->SetType(type);
    f->SetSlope(slope, false); // before the family: slope 0 would turn Bessel into Butterworth
    f->SetFamily(family, false);
    f->SetFreq(hz, false);
    return f;
}

// Builds an EQ band. It never sets a family or draw mode, and it sets the bandwidth step before
// the gain code. The response is read afterwards through GetResponse.
std::unique_ptr<CFilter> Band(int type, int slope, int hz, int gainCode, int bandwidthStep)
{
    auto f = std::make_unique<CFilter>();
    f->SetType(type);
    f->SetSlope(slope, false);
    f->SetFreq(hz, false);
    f->SetBandwidthIndex(bandwidthStep);
    f->SetGainCode(gainCode);
    return f;
}

// Flat means every grid value compares exactly equal to 0.0. A value such as -0.0001 dB counts as
// not flat, so bypass paths must produce true zeros.
bool IsFlat(const CFilter& f)
{
    for (double v : f.GetResponse()) {
        if (v != 0.0)
            return false;
    }
    return true;
}

// Fixes the index constants to the table. If g_freqTable is ever regridded, this fails first,
// instead of every value test failing with confusing numbers.
TEST_F(FilterResponseTest, GridIndexesAreTheFrequenciesTheTablesName)
{
    EXPECT_EQ(g_freqTable[k250Hz], 250.0);
    EXPECT_EQ(g_freqTable[k500Hz], 500.0);
    EXPECT_EQ(g_freqTable[k1000Hz], 1000.0);
    EXPECT_EQ(g_freqTable[k4000Hz], 4000.0);
    EXPECT_EQ(g_freqTable[k16000Hz], 16000.0);
}

// The worked values: peaking band, crossovers at their corner, and the
// Linkwitz-Riley high-pass one octave below its corner.
TEST_F(FilterResponseTest, WorkedValues)
{
    // Goes through CFilter's coded settings. The block below designs the same band from raw dB and
    // octave values, to check the shape around the centre.
    auto peak = Band(FILTER_PEAK, 0, 1000, 260, 115); // +6.0 dB, 1.2 octaves
    EXPECT_NEAR(peak->GetResponse()[k1000Hz], 6.00, kTolDb);

    // Fields not assigned here keep FilterParams' own defaults.
    filter_response::FilterParams p;
    p.type = FILTER_PEAK;
    p.freq = 1000;
    p.gain = 6.0;
    p.bandwidth = 1.2;
    // Design produces the section cascade. CascadeDbAt evaluates it at any frequency, not only at
    // grid points, which is why off-grid points can be probed.
    const auto c = filter_response::Design(p);
    // Half the bandwidth away on either side: half the gain in dB.
    EXPECT_NEAR(filter_response::CascadeDbAt(c, 1000.0 * std::pow(2.0, 0.6)), 3.00, kTolDb);
    EXPECT_NEAR(filter_response::CascadeDbAt(c, 1000.0 * std::pow(2.0, -0.6)), 3.00, kTolDb);

    struct AtCorner {
        int type, family, slope;
        double expected;
    };
    // Family and slope codes are read back from the expected corner values. Linkwitz-Riley slope 1
    // gives -6.02 dB, and Butterworth slope 3 and Bessel low-pass slope 1 give -3.01 dB.
    const AtCorner corners[] = {
        {FILTER_HIGH_PASS, FAMILY_LINKWITZ_RILEY, 1, -6.02},
        {FILTER_LOW_PASS, FAMILY_LINKWITZ_RILEY, 1, -6.02},
        {FILTER_HIGH_PASS, FAMILY_LINKWITZ_RILEY, 3, -5.95},
        {FILTER_LOW_PASS, FAMILY_LINKWITZ_RILEY, 3, -5.95},
        {FILTER_HIGH_PASS, FAMILY_BUTTERWORTH, 3, -3.01},
        {FILTER_LOW_PASS, FAMILY_BUTTERWORTH, 3, -3.01},
        {FILTER_LOW_PASS, FAMILY_BESSEL, 1, -3.01},
    };
    // SCOPED_TRACE tags any failure with the case's codes, because the loop body alone cannot tell
    // the rows apart.
    for (const auto& tc : corners) {
        SCOPED_TRACE(testing::Message() << "type " << tc.type << " family " << tc.family << " slope " << tc.slope);
        EXPECT_NEAR(Crossover(tc.type, tc.family, tc.slope, 1000)->GetResponse()[k1000Hz], tc.expected, kTolDb);
    }

    // k500Hz is one octave below the 1000 Hz corner. Each entry is the expected level there for
    // slope codes 0 through 3 in turn.
    const double octaveBelow[] = {-6.99, -13.98, -19.28, -24.58};
    for (int slope = 0; slope < 4; ++slope) {
        SCOPED_TRACE(slope);
        EXPECT_NEAR(Crossover(FILTER_HIGH_PASS, FAMILY_LINKWITZ_RILEY, slope, 1000)->GetResponse()[k500Hz],
            octaveBelow[slope], kTolDb);
    }
}

// Every family and slope of both crossover types at 1000 Hz, at 250, 1000
// and 4000 Hz.
TEST_F(FilterResponseTest, CrossoverCascades)
{
    struct Case {
        int type, family, slope;
        double at250, at1000, at4000;
    };
    // Raw codes are used. The values show type 3 cutting lows and type 4 cutting highs. Family 0
    // gives -6.02 dB at the corner for slope 1, and family 2 gives -3.01 dB for slope 2. The 250
    // and 4000 Hz columns sit two octaves either side of the corner.
    const Case cases[] = {
        {3, 0, 0, -12.3072, -3.0103, -0.2606},
        {3, 0, 1, -24.6145, -6.0206, -0.5211},
        {3, 0, 2, -36.4080, -5.9851, -0.2728},
        {3, 0, 3, -48.2015, -5.9497, -0.0244},
        {3, 0, 4, -60.2639, -6.7472, -0.0427},
        {3, 0, 5, -72.2668, -6.0206, -0.0021},
        {3, 0, 6, -84.3311, -6.6527, -0.0221},
        {3, 0, 7, -96.3434, -5.6201, 0.0094},
        {3, 1, 0, -7.7340, -1.1668, -0.0820},
        {3, 1, 1, -19.9934, -1.3866, -0.0037},
        {3, 1, 2, -27.9663, -2.8331, -0.1142},
        {3, 1, 3, -34.8570, -2.8402, -0.1472},
        {3, 1, 4, -43.8104, -2.9350, -0.1176},
        {3, 1, 5, -50.2673, -3.1905, -0.1672},
        {3, 1, 6, -54.9759, -2.5424, -0.1126},
        {3, 1, 7, -61.7074, -3.0261, -0.1612},
        {3, 2, 0, -9.5135, -1.7491, -0.1312},
        {3, 2, 1, -24.1007, -2.9748, -0.0122},
        {3, 2, 2, -36.1334, -3.0103, -0.0010},
        {3, 2, 3, -48.1793, -3.0067, -0.0029},
        {3, 2, 4, -60.2160, -2.9723, 0.0045},
        {3, 2, 5, -72.2521, -2.9436, 0.0124},
        {3, 2, 6, -84.3254, -3.0976, -0.0165},
        {3, 2, 7, -96.3554, -3.0359, -0.0025},
        {4, 0, 0, -0.2631, -3.0103, -12.3485},
        {4, 0, 1, -0.5262, -6.0206, -24.6969},
        {4, 0, 2, -0.2756, -5.9851, -36.5365},
        {4, 0, 3, -0.0250, -5.9497, -48.3761},
        {4, 0, 4, -0.0434, -6.7472, -60.4823},
        {4, 0, 5, -0.0021, -6.0206, -72.5295},
        {4, 0, 6, -0.0223, -6.6527, -84.6374},
        {4, 0, 7, 0.0095, -5.6201, -96.6939},
        {4, 1, 0, -0.1708, -3.0113, -20.4522}, // Bessel low-pass slope 0 is slope 1
        {4, 1, 1, -0.1708, -3.0113, -20.4522},
        {4, 1, 2, -0.1684, -3.0119, -27.9846},
        {4, 1, 3, -0.1659, -2.9616, -34.6785},
        {4, 1, 4, -0.1782, -3.0107, -40.2377},
        {4, 1, 5, -0.1806, -3.0106, -44.9436},
        {4, 1, 6, -0.1821, -3.0098, -48.8796},
        {4, 1, 7, -0.1832, -3.0123, -52.1898},
        {4, 2, 0, -0.1325, -1.7491, -9.5524},
        {4, 2, 1, -0.0125, -2.9748, -24.1880},
        {4, 2, 2, -0.0011, -3.0103, -36.2647},
        {4, 2, 3, -0.0029, -3.0067, -48.3545},
        {4, 2, 4, 0.0046, -2.9723, -60.4350},
        {4, 2, 5, 0.0125, -2.9436, -72.5151},
        {4, 2, 6, -0.0167, -3.0976, -84.6318},
        {4, 2, 7, -0.0025, -3.0359, -96.7058},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "type " << tc.type << " family " << tc.family << " slope " << tc.slope);
        const auto f = Crossover(tc.type, tc.family, tc.slope, 1000);
        // The family read back must be the one requested. That includes the Bessel slope 0 rows,
        // which confirms that setting the slope before the family keeps Bessel.
        EXPECT_EQ(f->GetFamily(), tc.family);
        const auto& r = f->GetResponse();
        EXPECT_NEAR(r[k250Hz], tc.at250, kTolDb);
        EXPECT_NEAR(r[k1000Hz], tc.at1000, kTolDb);
        EXPECT_NEAR(r[k4000Hz], tc.at4000, kTolDb);
    }
}

TEST_F(FilterResponseTest, ShelvesAndPeakingBands)
{
    struct Case {
        int type, slope, hz, gainCode, step;
        double at250, at1000, at4000, at16000;
    };
    // Columns are type, slope, frequency, gain code, bandwidth step, then the dB values at 250,
    // 1000, 4000 and 16000 Hz. The last row repeats the 1000 Hz peak at 1010 Hz and expects
    // identical numbers.
    const Case cases[] = {
        {1, 0, 500, 260, 115, 5.6238, 3.0000, 0.3727, 0.0208},
        {1, 0, 500, 105, 115, -8.8474, -4.7500, -0.6467, -0.0368},
        {1, 1, 500, 260, 115, 6.0806, 0.4600, -0.0338, -0.0019},
        {1, 1, 500, 105, 115, -9.6438, -0.7944, 0.0601, 0.0034},
        {2, 0, 5000, 260, 115, 0.0771, 1.0139, 4.5005, 5.8941},
        {2, 0, 5000, 105, 115, -0.1361, -1.7042, -7.0283, -9.3134},
        {2, 1, 5000, 260, 115, -0.0062, -0.0733, 3.2968, 6.0582},
        {2, 1, 5000, 105, 115, 0.0109, 0.1306, -5.1952, -9.6037},
        {0, 0, 1000, 260, 115, 0.3178, 6.0000, 0.3144, 0.0154},
        {0, 0, 1000, 80, 0, -0.0014, -12.0000, -0.0014, -0.0001},
        {0, 0, 100, 320, 295, 6.7923, 0.8837, 0.0599, 0.0031},   // designed at 99.2 Hz
        {0, 0, 12000, 165, 45, -0.0002, -0.0034, -0.0662, -0.8679}, // designed at 11987 Hz
        {0, 0, 1010, 260, 115, 0.3178, 6.0000, 0.3144, 0.0154},   // designed at 1000 Hz
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "type " << tc.type << " slope " << tc.slope << " at " << tc.hz);
        const auto f = Band(tc.type, tc.slope, tc.hz, tc.gainCode, tc.step);
        const auto& r = f->GetResponse();
        EXPECT_NEAR(r[k250Hz], tc.at250, kTolDb);
        EXPECT_NEAR(r[k1000Hz], tc.at1000, kTolDb);
        EXPECT_NEAR(r[k4000Hz], tc.at4000, kTolDb);
        EXPECT_NEAR(r[k16000Hz], tc.at16000, kTolDb);
    }
}

// Whole arrays are compared with ==, so the off-grid request must give bit-identical values, not
// merely close ones.
TEST_F(FilterResponseTest, PeakingBandIsDesignedAtTheNearestGridPoint)
{
    // 1010 Hz lies between grid points, and 1000 Hz is the nearest, so both filters are expected
    // to design at 1000 Hz.
    const auto off = Band(FILTER_PEAK, 0, 1010, 250, 60);
    const auto on = Band(FILTER_PEAK, 0, 1000, 250, 60);
    EXPECT_EQ(off->GetResponse(), on->GetResponse());
}

TEST_F(FilterResponseTest, FlatCases)
{
    struct Case {
        const char* what;
        std::unique_ptr<CFilter> f;
    };
    // The cases hold owning pointers, so they are pushed one by one. A braced initializer list
    // would need to copy the unique_ptrs.
    std::vector<Case> cases;
    cases.push_back({"high-pass at 20 Hz", Crossover(FILTER_HIGH_PASS, FAMILY_BUTTERWORTH, 3, 20)});
    cases.push_back({"high-pass slope off", Crossover(FILTER_HIGH_PASS, FAMILY_BUTTERWORTH, SLOPE_OFF, 1000)});
    cases.push_back({"low-pass at 20000 Hz", Crossover(FILTER_LOW_PASS, FAMILY_LINKWITZ_RILEY, 3, 20000)});
    cases.push_back({"low-pass slope off", Crossover(FILTER_LOW_PASS, FAMILY_LINKWITZ_RILEY, SLOPE_OFF, 1000)});
    // A slope code beyond the off code is also expected flat, not treated as a steeper slope.
    cases.push_back({"slope above off", Crossover(FILTER_LOW_PASS, FAMILY_LINKWITZ_RILEY, 200, 1000)});
    // Families outside 0 through 2, in either direction, give no crossover at all.
    cases.push_back({"unknown family", Crossover(FILTER_HIGH_PASS, 3, 3, 1000)});
    cases.push_back({"negative family", Crossover(FILTER_LOW_PASS, -1, 3, 1000)});
    // Expected flat, which is consistent with a 0 Hz request being designed at 20 Hz, like the 20
    // Hz high-pass above it.
    cases.push_back({"high-pass at 0 Hz", Crossover(FILTER_HIGH_PASS, FAMILY_LINKWITZ_RILEY, 3, 0)});
    // Gain code 200 flattens both band types below, while 260 gives +6 dB elsewhere.
    cases.push_back({"bypassed peaking band", Band(FILTER_PEAK, 0, 1000, 200, 115)});
    cases.push_back({"bypassed low shelf", Band(FILTER_LOW_SHELF, 0, 500, 200, 115)});
    cases.push_back({"unknown type", Band(7, 0, 1000, 260, 115)});
    cases.push_back({"negative type", Band(-1, 0, 1000, 260, 115)});
    // A default-constructed CFilter, with no setters called, must already read as flat.
    cases.push_back({"fresh filter", std::make_unique<CFilter>()});
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        EXPECT_TRUE(IsFlat(*tc.f));
    }
}

TEST_F(FilterResponseTest, GroupBypassFlattensBandsButNotCrossovers)
{
    auto band = Band(FILTER_PEAK, 0, 1000, 260, 115);
    // Clearing the bypass must restore the full +6 dB, so the bypass does not alter the stored
    // gain or bandwidth.
    band->SetGroupBypass(true);
    EXPECT_TRUE(IsFlat(*band));
    band->SetGroupBypass(false);
    EXPECT_NEAR(band->GetResponse()[k1000Hz], 6.0, kTolDb);

    // The bypass flags are not consulted for a crossover.
    auto hp = Crossover(FILTER_HIGH_PASS, FAMILY_LINKWITZ_RILEY, 1, 1000);
    hp->SetGroupBypass(true);
    // Gain code 200 flattens a peaking band, but here it must leave the high-pass at its -6.02 dB
    // corner.
    hp->SetGainCode(200);
    EXPECT_NEAR(hp->GetResponse()[k1000Hz], -6.02, kTolDb);
}

TEST_F(FilterResponseTest, OutOfRangeCodesAreClampedForTheDesign)
{
    // A shelf slope outside 0..1 is designed as the nearest valid one.
    auto five = Band(FILTER_HIGH_SHELF, 5, 5000, 260, 115);
    auto one = Band(FILTER_HIGH_SHELF, 1, 5000, 260, 115);
    EXPECT_EQ(five->GetResponse(), one->GetResponse());
    // The design uses slope 1, yet GetSlope still returns the 5 that was set. Callers reading the
    // slope back see the raw code.
    EXPECT_EQ(five->GetSlope(), 5); // the stored value is kept
}

TEST_F(FilterResponseTest, BesselHighPassSlopeZeroIsFirstOrderOnTheDividedFrequency)
{
    auto hp = Crossover(FILTER_HIGH_PASS, FAMILY_BESSEL, 0, 1000);
    EXPECT_EQ(hp->GetFamily(), FAMILY_BESSEL);
    // Matches the table row for type 3, family 1, slope 0 at 1000 Hz.
    EXPECT_NEAR(hp->GetResponse()[k1000Hz], -1.1668, kTolDb);
}

TEST_F(FilterResponseTest, ValuesAreFlooredAndNeverNaN)
{
    // 48 dB/oct ten octaves below 20 kHz is about -492 dB: held at the floor.
    auto steep = Crossover(FILTER_HIGH_PASS, FAMILY_LINKWITZ_RILEY, 7, 20000);
    // Index 0 is the lowest grid point, the one farthest below the corner. It must equal the floor
    // exactly, with no rounding near it.
    EXPECT_EQ(steep->GetResponse()[0], filter_response::kFloorDb);

    // Frequencies of 0 and below are designed at 20 Hz: no NaN anywhere.
    for (int hz : {0, -5}) {
        SCOPED_TRACE(hz);
        for (int type : {FILTER_PEAK, FILTER_LOW_SHELF, FILTER_HIGH_SHELF, FILTER_LOW_PASS}) {
            // A Band is built for every type. For FILTER_LOW_PASS it is replaced by a real
            // crossover at the same frequency, because Band sets no family.
            auto f = Band(type, 0, hz, 260, 115);
            if (type == FILTER_LOW_PASS)
                f = Crossover(FILTER_LOW_PASS, FAMILY_BUTTERWORTH, 3, hz);
            for (double v : f->GetResponse()) {
                ASSERT_FALSE(std::isnan(v));
                ASSERT_GE(v, filter_response::kFloorDb);
                ASSERT_LE(v, filter_response::kCeilingDb);
            }
        }
    }
    auto shelfAtZero = Band(FILTER_LOW_SHELF, 0, 0, 260, 115);
    auto shelfAt20 = Band(FILTER_LOW_SHELF, 0, 20, 260, 115);
    // Exact equality shows that a 0 Hz shelf is designed exactly as at 20 Hz.
    EXPECT_EQ(shelfAtZero->GetResponse(), shelfAt20->GetResponse());

    // Gains and bandwidths far outside the device's range stay finite.
    for (int code : {-32768, 32767}) {
        for (int step : {-32768, -5, 32767}) {
            SCOPED_TRACE(testing::Message() << code << " " << step);
            for (int type : {FILTER_PEAK, FILTER_LOW_SHELF, FILTER_HIGH_SHELF}) {
                auto f = Band(type, 0, 1000, code, step);
                for (double v : f->GetResponse()) {
                    ASSERT_FALSE(std::isnan(v));
                    ASSERT_GE(v, filter_response::kFloorDb);
                    ASSERT_LE(v, filter_response::kCeilingDb);
                }
            }
        }
    }
}

} // namespace

namespace {

// The whole-grid evaluation (built for speed) against the plain one per
// frequency, for every kind of design.
TEST(FilterResponseGrid, AgreesWithThePlainEvaluation)
{
    std::vector<filter_response::FilterParams> designs;
    // This assumes the type codes run contiguously from FILTER_PEAK to FILTER_LOW_PASS. With 0
    // through 4, as the raw tables use, it builds 5×3×8×5 = 600 designs.
    for (int type = FILTER_PEAK; type <= FILTER_LOW_PASS; ++type) {
        for (int family = 0; family <= 2; ++family) {
            for (int slope = 0; slope <= 7; ++slope) {
                for (int hz : {20, 45, 1000, 7000, 19000}) {
                    filter_response::FilterParams p;
                    p.type = type;
                    p.family = family;
                    p.slope = slope;
                    p.freq = hz;
                    // Odd slopes get a boost and even slopes a cut, so both signs are covered.
                    // Bandwidth is 0.05, 0.42 or 0.79 octave by family.
                    p.gain = slope % 2 ? 11.5 : -7.3;
                    p.bandwidth = 0.05 + 0.37 * family;
                    designs.push_back(p);
                }
            }
        }
    }
    // The same buffer is reused for every design. The test therefore relies on CascadeDbOnGrid
    // writing every point on each call.
    std::array<double, filter_response::kGridPoints> grid{};
    for (const auto& p : designs) {
        const auto c = filter_response::Design(p);
        filter_response::CascadeDbOnGrid(c, grid);
        for (int i = 0; i < filter_response::kGridPoints; ++i) {
            // The plain value is passed through SanitiseDb, because the grid output is already
            // floored, ceilinged and NaN-cleared. Without this, any clamped point would mismatch.
            const double plain = filter_response::SanitiseDb(filter_response::CascadeDbAt(c, g_freqTable[i]));
            // A tolerance of 1e-9 dB checks that the faster grid path is numerically the same, not
            // merely close.
            ASSERT_NEAR(grid[static_cast<std::size_t>(i)], plain, 1e-9)
                << "type " << p.type << " family " << p.family << " slope " << p.slope << " at " << p.freq
                << " point " << i;
        }
    }
}

TEST(FilterResponseGrid, DegenerateSectionsGiveDefinedValues)
{
    std::array<double, filter_response::kGridPoints> grid{};
    filter_response::Cascade c;
    // Only the first section is set, so each case below tests one section on its own.
    c.count = 1;

    // A zero magnitude would have a log of minus infinity, and the floor is expected in its place.
    c.sections[0] = filter_response::Biquad{0.0, 0.0, 0.0, 0.0, 0.0}; // no output at all
    filter_response::CascadeDbOnGrid(c, grid);
    for (double v : grid)
        ASSERT_EQ(v, filter_response::kFloorDb);

    // Squaring 1e300 overflows to infinity, so the ceiling is expected at every point.
    c.sections[0] = filter_response::Biquad{1e300, 0.0, 0.0, 0.0, 0.0}; // overflows
    filter_response::CascadeDbOnGrid(c, grid);
    for (double v : grid)
        ASSERT_EQ(v, filter_response::kCeilingDb);

    // A NaN coefficient is expected to come out as 0 dB everywhere, not as NaN.
    c.sections[0] = filter_response::Biquad{std::nan(""), 0.0, 0.0, 0.0, 0.0};
    filter_response::CascadeDbOnGrid(c, grid);
    for (double v : grid)
        ASSERT_EQ(v, 0.0);

    // The square, 1e-400, is too small for a double, so the result must be the floor rather than a
    // log of zero.
    c.sections[0] = filter_response::Biquad{1e-200, 0.0, 0.0, 0.0, 0.0}; // subnormal squares
    filter_response::CascadeDbOnGrid(c, grid);
    for (double v : grid)
        ASSERT_EQ(v, filter_response::kFloorDb);

    // 20·log10(1e-10) is -200 dB, which is above the floor. It checks that in-range values pass
    // through unclamped.
    c.sections[0] = filter_response::Biquad{1e-10, 0.0, 0.0, 0.0, 0.0}; // -200 dB exactly
    filter_response::CascadeDbOnGrid(c, grid);
    for (double v : grid)
        ASSERT_NEAR(v, -200.0, 1e-9);
}

} // namespace
