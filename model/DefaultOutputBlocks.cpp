/*
 * Builds the eight factory output blocks during compilation. BuildAll runs BuildBlock once per
 * output and stores the results in the constant g_defaultOutputBlocks. Every block gets the same
 * EQ bands, level, crossover, dynamics, spare slot and blank name, and Put16 stores each 16-bit
 * value low byte first. Only the role byte and the low-pass frequency differ between outputs.
 */
#include "model/DefaultOutputBlocks.h"

#include <cstddef>

#include "model/Tables.h"

namespace {

// What every factory block shares, and the two things that differ per output.
constexpr int kBandWidthStep = 52;
constexpr int kLevel = 600;
constexpr int kHighPassHz = 20;
constexpr int kLowPassHz = 20000;
constexpr int kXoverSlope = 1;
constexpr int kDynThreshold = 420;
constexpr int kDynAttack = 56;
constexpr int kDynRelease = 500;
constexpr int kCompRatio = 1;
constexpr std::array<std::uint8_t, 8> kSpareSlot = {1, 1, 1, 1, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 8> kName = {' ', ' ', ' ', ' ', ' ', ' ', ' ', 0};

struct OutputDefaults {
    std::uint8_t role;
    int lowPassHz;
};
// FL tweeter/mid/woofer, FR tweeter/mid/woofer, RL full, RR full; the FR
// midrange starts with its low-pass at 500 Hz.
constexpr std::array<OutputDefaults, kOutputCount> kPerOutput = {{
    {1, kLowPassHz}, {2, kLowPassHz}, {3, kLowPassHz}, {7, kLowPassHz},
    {8, 500}, {9, kLowPassHz}, {15, kLowPassHz}, {18, kLowPassHz},
}};

// Little-endian store of the low 16 bits: 600 (0x0258) becomes 0x58 then 0x02, and 20000 (0x4E20)
// becomes 0x20 then 0x4E.
constexpr void Put16(OutputBlockBytes& b, std::size_t off, int v)
{
    b[off] = static_cast<std::uint8_t>(v & 0xFF);
    b[off + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

constexpr std::size_t SlotStart(int slot)
{
    return static_cast<std::size_t>(slot) * kSlotSize;
}

constexpr OutputBlockBytes BuildBlock(const OutputDefaults& out)
{
    // Starts zeroed, so any byte not set below (band slope and type, polarity, delay, EQ mode)
    // stays 0.
    OutputBlockBytes b{};
    for (int band = 0; band < kOutputBandCount; ++band) {
        const std::size_t s = SlotStart(band);
        // Band k takes entry k of g_bandFreqs31, so kOutputBandCount must not exceed that table's
        // length.
        Put16(b, s + kBandFreqOffset, g_bandFreqs31[static_cast<std::size_t>(band)]);
        Put16(b, s + kBandGainOffset, kGainWordZero);
        Put16(b, s + kBandWidthOffset, kBandWidthStep);
        // slope and type stay 0
    }
    const std::size_t m = SlotStart(SLOT_MAIN);
    b[m + 0] = 1; // enabled; polarity 0
    Put16(b, m + 2, kLevel);
    // delay 0, EQ mode 0
    b[m + 7] = out.role;

    const std::size_t x = SlotStart(SLOT_XOVER);
    Put16(b, x + 0, kHighPassHz);
    b[x + 3] = kXoverSlope;
    Put16(b, x + 4, out.lowPassHz);
    b[x + 7] = kXoverSlope;

    // Both patterns are kSlotSize bytes long; the name is seven spaces followed by 0.
    for (std::size_t i = 0; i < kSlotSize; ++i) {
        b[SlotStart(kOutputSpareSlot) + i] = kSpareSlot[i];
        b[SlotStart(SLOT_OUT_NAME) + i] = kName[i];
    }
    // The compressor and the limiter share threshold, attack and release; only the compressor gets
    // a ratio byte, at byte 6.
    for (int slot : {SLOT_COMP, SLOT_LIMIT}) {
        const std::size_t d = SlotStart(slot);
        Put16(b, d + 0, kDynThreshold);
        Put16(b, d + 2, kDynAttack);
        Put16(b, d + 4, kDynRelease);
    }
    b[SlotStart(SLOT_COMP) + 6] = kCompRatio;
    return b;
}

constexpr std::array<OutputBlockBytes, kOutputCount> BuildAll()
{
    std::array<OutputBlockBytes, kOutputCount> all{};
    for (std::size_t i = 0; i < kOutputCount; ++i)
        all[i] = BuildBlock(kPerOutput[i]);
    return all;
}

} // namespace

constexpr std::array<OutputBlockBytes, kOutputCount> g_defaultOutputBlocks = BuildAll();
