#pragma once
// Constant tables shared by the whole parameter model, and the conversions
// between raw device values, graph pixels and display units.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Frequency axis: 241 points, about 1/24 octave apart, 19.7 Hz .. 20 kHz.
// Every response curve is computed at these points. g_freqTable[-1] is a
// valid read and gives 0.0: frequency snapping looks one entry below the
// current one, and the first entry has nothing below it.
inline constexpr int kFreqTableSize = 241;
extern const std::array<double, kFreqTableSize + 1> g_freqTableStorage; // [0] is the 0.0 entry
extern const double* const g_freqTable;                                  // = g_freqTableStorage.data() + 1
// The 241 points without the leading 0.0, for range loops.
std::span<const double, kFreqTableSize> FreqTable();

// ---------------------------------------------------------------------------
// Bandwidth/Q: entry i is the Q of a band N = 0.05 + 0.01 i octaves wide,
// sqrt(2^N) / (2^N - 1), rounded to three decimals. Falls strictly.
inline constexpr int kQTableSize = 296;
extern const std::array<double, kQTableSize> g_qTable;

// ---------------------------------------------------------------------------
// Default band frequencies (Hz).
// Output and music bands 0..9 (octaves) and 10..30 (third octaves); the two
// are read together as one table of 31 (g_bandFreqs31).
inline constexpr std::array<int, 10> g_octaveFreqs = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
inline constexpr std::array<int, 21> g_thirdOctaveFreqs = {200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600,
    2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
inline constexpr std::array<int, 31> g_bandFreqs31 = [] {
    std::array<int, 31> all{};
    for (std::size_t i = 0; i < g_octaveFreqs.size(); ++i)
        all[i] = g_octaveFreqs[i];
    for (std::size_t i = 0; i < g_thirdOctaveFreqs.size(); ++i)
        all[g_octaveFreqs.size() + i] = g_thirdOctaveFreqs[i];
    return all;
}();
// Music bands 0..14 and the microphone bands.
inline constexpr std::array<int, 15> g_fifteenBandFreqs = {20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778,
    4551, 7455, 12210, 20000};
// Effect bands.
inline constexpr std::array<int, 3> g_threeBandFreqs = {100, 1000, 10000};

// ---------------------------------------------------------------------------
// Delay: a code counts samples at 48 kHz; codes run 0..259.
inline constexpr double g_msPerSample = 1.0 / 48.0;
inline constexpr int kDelayCodeMax = 259;
// Speed of sound at 25 degrees C as the cm stepper uses it (331 + 0.6 x 25).
inline constexpr double kSoundSpeedMps = 346.0;
// The inch stepper converts back with 331.4 + 0.6 x 25.
inline constexpr double kSoundSpeedInchBackMps = 346.4;
inline constexpr double kInchesPerMetre = 39.3696; // 3.2808 ft x 12

// ---------------------------------------------------------------------------
// Rounding of every value that is shown or stepped in whole units: half away
// from zero, the same on every platform and in every locale. NaN gives 0.
double RoundHalfAway(double v);
// Truncation toward zero for values that may come from a file or the
// device: NaN gives 0 and the result is held to the int range, so the
// conversion is always defined.
int TruncToIntSat(double v);

// ---------------------------------------------------------------------------
// Graph geometry: the response graph spans 20 Hz .. 20 kHz (three decades)
// horizontally and +12 .. -12 dB vertically; h and w are the plot's size in
// pixels.
int GainToY(double dB, int h);
double GainToYExact(double dB, int h);
// Whole dB, rounded half away from zero. h == 0 gives 0 dB.
double YToGain(int y, int h);
// Frequencies below 20 Hz give negative x (left of the plot); 0, negatives
// and NaN give the plot's left edge.
int FreqToX(double f, int w);
double FreqToXExact(double f, int w);
// Clamped to 20..20000 Hz; a width below 3 gives 20 Hz.
int XToFreq(int x, int w);

// ---------------------------------------------------------------------------
// Look-ups; the result is always a valid index.
int FreqToIndex(double f);           // 0..240, nearest point, ties go up
int QToBandwidthIndex(double q);     // 0..295, narrowest bandwidth whose Q <= q
double BandwidthIndexToQ(int i);     // entry i (held to 0..295)

// ---------------------------------------------------------------------------
// Delay stepping in distance units: moves `code` by `step` until the shown
// whole-centimetre (whole-inch) distance changes. Result 0..259; a step of 0
// returns the code unchanged.
int NextDelayStepCm(int code, int step);
int NextDelayStepInch(int code, int step);

// ---------------------------------------------------------------------------
// Fixed-width name fields (NUL-terminated, zero-padded byte fields).
// The characters of the first n-1 bytes up to the first NUL, trimmed.
std::string FieldToString(std::span<const std::uint8_t> bytes, int n);
// The same over the first n bytes.
std::string FieldToStringN(std::span<const std::uint8_t> bytes, int n);
// Writes s and zero fill up to byte n-1 when s has fewer than n characters.
// Otherwise the field is left untouched and the result is false: the caller
// tells the user g_msgCharLenError (model/Texts.h).
bool StringToField(std::span<std::uint8_t> out, int n, std::string_view s);
bool IsBlankString(std::string_view s);
// Trims white space (space, tab, CR, LF, VT, FF) at both ends.
std::string_view TrimSpaces(std::string_view s);

// ---------------------------------------------------------------------------
// Compressor-ratio step quantiser (ratio = (step + 9) / 10): steps above 11
// snap to ...1, ...6 of their decade; at most 191.
int SnapRatioIndex(int step);
