#pragma once
// The filter chain of one channel: a run of EQ bands followed by exactly one
// crossover high-pass and one low-pass (the last two filters). Builds the
// chain with each kind of channel's defaults, sums the bands' responses into
// the channel's curve, and converts one band to and from its 8-byte
// parameter slot of the device image.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/Filter.h"
#include "model/Rect.h"

inline constexpr std::size_t kBandSlotSize = 8;
using BandSlot = std::array<std::uint8_t, kBandSlotSize>;

// Band slot layout (little-endian; the 16-bit fields read back signed).
inline constexpr std::size_t BAND_SLOT_FREQ = 0;      // device frequency, Hz
inline constexpr std::size_t BAND_SLOT_GAIN = 2;      // gain code + 400 (600 = 0.0 dB or bypassed)
inline constexpr std::size_t BAND_SLOT_BANDWIDTH = 4; // bandwidth step 0..295
inline constexpr std::size_t BAND_SLOT_SLOPE = 6;
inline constexpr std::size_t BAND_SLOT_TYPE = 7;
inline constexpr int kGainWordOffset = 400;

class CKTVEQ {
public:
    CKTVEQ() = default;
    CKTVEQ(const CKTVEQ&) = delete;
    CKTVEQ& operator=(const CKTVEQ&) = delete;

    // Builders: append n + 1 EQ bands, then the high-pass and the low-pass.
    void BuildMicBands(int n, int crossoverSlot, int lowPassHz);
    void BuildMusicBands(int n, int crossoverSlot, int lowPassHz);
    void BuildEffectBands(int n, int crossoverSlot, int lowPassHz);
    void BuildOutputBands(int n, int crossoverSlot, int highPassDragMode, int highPassHz, int lowPassHz);
    void RemoveAllBands();

    int GetCount() const { return static_cast<int>(m_bands.size()); }
    // Null for an index outside the list.
    CFilter* GetAt(int index);
    const CFilter* GetAt(int index) const;
    // The crossover filters at count - 2 and count - 1 (null if missing or
    // not of the expected type).
    CFilter* GetHighPass();
    CFilter* GetLowPass();

    // Curves for the response graph.
    void SetRect(const Rect& plot);
    int GetGraphWidth() const { return m_graphWidth; }
    int GetGraphHeight() const { return m_graphHeight; }
    void ComputeCurve();
    void ComputeCurveF();
    void ComputeBandCurve(int band);
    void ComputeBandCurveTo(int band) { ComputeBandCurve(band); }
    const std::array<Point, kResponsePoints>& GetCurve() const { return m_curve; }
    const std::array<PointF, kResponsePoints>& GetCurveF() const { return m_curveF; }

    // Parameters of every band of `other` at the same index (lists built
    // alike; extra bands on either side are left alone).
    void CopyFrom(const CKTVEQ& other);

    // The band's slot as the device takes it, by value: the link worker and
    // the user interface may pack at the same time. An index outside the
    // list gives an all-zero slot.
    BandSlot PackBand(int band) const;
    // Loads band `band` from a slot; ends with the band unstamped.
    void UnpackBand(std::span<const std::uint8_t, kBandSlotSize> slot, int band);

    // Every band's record in index order; the count is not stored. A load
    // reads all records first and changes nothing if any is missing or bad.
    template <class Archive>
    bool Serialize(Archive& ar)
    {
        if (ar.IsStoring()) {
            for (auto& band : m_bands) {
                if (!band->Serialize(ar))
                    return false;
            }
            return true;
        }
        std::vector<std::uint8_t> records(m_bands.size() * kFilterRecordSize);
        if (!ar.Read(std::span<std::uint8_t>(records)))
            return false;
        return LoadRecords(records);
    }

private:
    CFilter& AddBand();
    void AddEqBand(int hz, int slot);
    CFilter& AddCrossover(int type, int hz, bool follow, int slot);
    bool LoadRecords(std::span<const std::uint8_t> records);
    std::array<double, kResponsePoints> Sum() const;
    void SetCurveF(const std::array<double, kResponsePoints>& sum);

    std::vector<std::unique_ptr<CFilter>> m_bands;
    std::array<Point, kResponsePoints> m_curve{};
    std::array<PointF, kResponsePoints> m_curveF{};
    int m_graphHeight = 0;
    int m_graphWidth = 0;
};
