/*
 * Owns an ordered list of heap-held CFilter bands. Each builder appends EQ bands from a frequency
 * table and then a high-pass and a low-pass crossover, which GetHighPass and GetLowPass expect as
 * the last two entries. The curve code sums every band's response per grid column, clamps the sums
 * with SanitiseDb and maps them to integer and float pixel rows inside the rect set by SetRect.
 * Band slots and file records convert bands to and from bytes under g_csData.
 */
#include "model/KTVEQ.h"

#include <algorithm>

#include "model/Bytes.h"
#include "model/DataLock.h"
#include "model/FilterGraph.h"
#include "model/FilterResponse.h"
#include "model/Tables.h"

namespace {

// The slope text style given to every crossover the builders make.
constexpr int kSlopeTextCrossover = 1;

// Number of EQ bands a builder can make from a table of `size` entries.
int BandCount(int n, std::size_t size)
{
    // `n` is the highest band index, so n + 1 bands are made, clamped to the table. For example, n
    // = 14 with 15 entries gives 15, n = 40 also gives 15, and n = -1 gives 0.
    return std::clamp(n + 1, 0, static_cast<int>(size));
}

} // namespace

// ---------------------------------------------------------------------------
// Building

CFilter& CKTVEQ::AddBand()
{
    // Each band sits in its own allocation, so the reference returned here and pointers from GetAt
    // stay valid as more bands are appended, until RemoveAllBands.
    m_bands.push_back(std::make_unique<CFilter>());
    return *m_bands.back();
}

void CKTVEQ::AddEqBand(int hz, int slot)
{
    CFilter& band = AddBand();
    band.SetFreq(hz, true);
    band.SetSlotCode(slot);
}

CFilter& CKTVEQ::AddCrossover(int type, int hz, bool follow, int slot)
{
    CFilter& f = AddBand();
    f.SetDrawMode(0); // before the frequency: crossovers follow their own rule
    f.SetType(type);
    f.SetFreq(hz, follow);
    f.SetSlotCode(slot);
    return f;
}

void CKTVEQ::BuildMicBands(int n, int crossoverSlot, int lowPassHz)
{
    const int count = BandCount(n, g_fifteenBandFreqs.size());
    for (int k = 0; k < count; ++k)
        AddEqBand(g_fifteenBandFreqs[static_cast<std::size_t>(k)], k);
    if (count > 0) {
        // The first band is a low shelf, the last a high shelf; the 2000 Hz
        // shelf limits are not applied to these defaults.
        CFilter& first = *m_bands[m_bands.size() - static_cast<std::size_t>(count)];
        first.SetSlope(0, true);
        first.SetType(FILTER_LOW_SHELF);
        CFilter& last = *m_bands.back();
        last.SetSlope(0, true);
        last.SetType(FILTER_HIGH_SHELF);
    }
    for (int type : {FILTER_HIGH_PASS, FILTER_LOW_PASS}) {
        // Both crossovers share one slot code, and the high-pass starts at kHighPassOffHz.
        CFilter& f = AddCrossover(type, type == FILTER_HIGH_PASS ? kHighPassOffHz : lowPassHz, true, crossoverSlot);
        f.SetSlope(0, true);
        f.SetFamily(FAMILY_BUTTERWORTH, true);
        f.SetSlopeTextStyle(kSlopeTextCrossover);
    }
}

void CKTVEQ::BuildMusicBands(int n, int crossoverSlot, int lowPassHz)
{
    const int count = BandCount(n, g_bandFreqs31.size());
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Indices below the fifteen-band table's size take its frequencies, and higher indices
        // take the 31-band table's.
        AddEqBand(i < g_fifteenBandFreqs.size() ? g_fifteenBandFreqs[i] : g_bandFreqs31[i], k);
    }
    for (int type : {FILTER_HIGH_PASS, FILTER_LOW_PASS}) {
        CFilter& f = AddCrossover(type, type == FILTER_HIGH_PASS ? kHighPassOffHz : lowPassHz, true, crossoverSlot);
        f.SetSlope(0, true);
        f.SetFamily(FAMILY_BUTTERWORTH, true);
        f.SetSlopeTextStyle(kSlopeTextCrossover);
    }
}

void CKTVEQ::BuildEffectBands(int n, int crossoverSlot, int lowPassHz)
{
    const int count = BandCount(n, g_threeBandFreqs.size());
    for (int k = 0; k < count; ++k)
        AddEqBand(g_threeBandFreqs[static_cast<std::size_t>(k)], k);
    for (int type : {FILTER_HIGH_PASS, FILTER_LOW_PASS}) {
        CFilter& f = AddCrossover(type, type == FILTER_HIGH_PASS ? kHighPassOffHz : lowPassHz, true, crossoverSlot);
        // Unlike the microphone and music crossovers, these keep their default slope.
        f.SetFamily(FAMILY_BUTTERWORTH, true);
        f.SetSlopeTextStyle(kSlopeTextCrossover);
        f.SetDragMode(DRAG_MODE_EFFECT);
    }
}

void CKTVEQ::BuildOutputBands(int n, int crossoverSlot, int highPassDragMode, int highPassHz, int lowPassHz)
{
    const int count = BandCount(n, g_bandFreqs31.size());
    for (int k = 0; k < count; ++k)
        AddEqBand(g_bandFreqs31[static_cast<std::size_t>(k)], k);
    // Family and slope stay Linkwitz-Riley, 6 dB/oct until a speaker role
    // gives the output its crossover.
    AddCrossover(FILTER_HIGH_PASS, highPassHz, false, crossoverSlot).SetDragMode(highPassDragMode);
    AddCrossover(FILTER_LOW_PASS, lowPassHz, false, crossoverSlot).SetDragMode(DRAG_MODE_LOW_PASS);
}

void CKTVEQ::RemoveAllBands()
{
    m_bands.clear();
}

CFilter* CKTVEQ::GetAt(int index)
{
    // Negative or past-the-end indices give nullptr rather than touching the vector.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_bands[static_cast<std::size_t>(index)].get();
}

const CFilter* CKTVEQ::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_bands[static_cast<std::size_t>(index)].get();
}

CFilter* CKTVEQ::GetHighPass()
{
    CFilter* f = GetAt(GetCount() - 2);
    // The high-pass is null when the list has fewer than two bands or when the second-last band's
    // type is not FILTER_HIGH_PASS.
    return f && f->GetType() == FILTER_HIGH_PASS ? f : nullptr;
}

CFilter* CKTVEQ::GetLowPass()
{
    CFilter* f = GetAt(GetCount() - 1);
    return f && f->GetType() == FILTER_LOW_PASS ? f : nullptr;
}

// ---------------------------------------------------------------------------
// Curves

void CKTVEQ::SetRect(const Rect& plot)
{
    {
        DataLockGuard lock(g_csData);
        // A rect with negative height or width is treated as 0.
        m_graphHeight = std::max(plot.Height(), 0);
        m_graphWidth = std::max(plot.Width(), 0);
        const GridColumns& columns = GridColumnsFor(m_graphWidth);
        for (std::size_t p = 0; p < columns.x.size(); ++p) {
            // Every point starts at mid-height, giving a flat line until ComputeCurve sets the
            // rows.
            m_curve[p] = Point{columns.x[p] + kPlotLeft, m_graphHeight / 2};
            m_curveF[p] = PointF{static_cast<float>(columns.exact[p] + kPlotLeft), static_cast<float>(m_graphHeight / 2)};
        }
    }
    // The lock scope has ended before each band is given the plot rect.
    for (auto& band : m_bands)
        band->SetGraphRect(plot);
}

FILTER_CURVE_CLONES std::array<double, kResponsePoints> CKTVEQ::Sum() const
{
    // Zero-initialised, so an EQ with no bands sums to a flat 0 dB.
    std::array<double, kResponsePoints> sum{};
    for (const auto& band : m_bands) {
        const auto& r = band->GetResponse();
        for (std::size_t i = 0; i < sum.size(); ++i)
            sum[i] += r[i];
    }
    for (double& v : sum)
        v = filter_response::SanitiseDb(v);
    return sum;
}

void CKTVEQ::ComputeCurve()
{
    const auto sum = Sum();
    std::array<int, kResponsePoints> rows;
    // The integer rows and the float curve below come from the same sum, so the two curves agree.
    CurveRows(sum, m_graphHeight, kPlotTop, rows);
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_curve[i].y = rows[i];
    SetCurveF(sum);
}

void CKTVEQ::ComputeCurveF()
{
    // Only the float curve is updated; the integer rows keep their previous values.
    SetCurveF(Sum());
}

void CKTVEQ::SetCurveF(const std::array<double, kResponsePoints>& sum)
{
    for (std::size_t i = 0; i < sum.size(); ++i)
        m_curveF[i].y = static_cast<float>(GainToYExact(sum[i], m_graphHeight) + kPlotTop);
}

void CKTVEQ::ComputeBandCurve(int band)
{
    const CFilter* f = GetAt(band);
    if (!f)
        return;
    std::array<int, kResponsePoints> rows;
    // A single band's response drives only the integer curve, which it overwrites, while the float
    // curve keeps the summed shape.
    CurveRows(f->GetResponse(), m_graphHeight, kPlotTop, rows);
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_curve[i].y = rows[i];
}

void CKTVEQ::CopyFrom(const CKTVEQ& other)
{
    // Bands are copied by index over the shorter list only. When the counts differ, extra bands
    // are left untouched and crossovers are not matched by role.
    const int count = std::min(GetCount(), other.GetCount());
    for (int i = 0; i < count; ++i)
        GetAt(i)->CopyFrom(*other.GetAt(i));
}

// ---------------------------------------------------------------------------
// Band slots

BandSlot CKTVEQ::PackBand(int band) const
{
    BandSlot slot{};
    const CFilter* f = GetAt(band);
    // An index outside the list yields an all-zero slot.
    if (!f)
        return slot;
    DataLockGuard lock(g_csData);
    bytes::PutU16(slot, BAND_SLOT_FREQ, static_cast<std::uint16_t>(f->GetDeviceFreq()));
    // The offset lets a negative gain code go out as an unsigned word, and UnpackBand subtracts it
    // after reading a signed word.
    bytes::PutU16(slot, BAND_SLOT_GAIN, static_cast<std::uint16_t>(f->GetGainCode() + kGainWordOffset));
    bytes::PutU16(slot, BAND_SLOT_BANDWIDTH, static_cast<std::uint16_t>(f->GetBandwidthIndex()));
    bytes::PutU8(slot, BAND_SLOT_SLOPE, f->GetSlopeByte());
    bytes::PutU8(slot, BAND_SLOT_TYPE, f->GetTypeByte());
    return slot;
}

void CKTVEQ::UnpackBand(std::span<const std::uint8_t, kBandSlotSize> slot, int band)
{
    CFilter* f = GetAt(band);
    if (!f)
        return;
    DataLockGuard lock(g_csData);
    // A bypassed band was stored as 0.0 dB: it comes back at 0.0 dB.
    f->SetGainCode(bytes::GetS16(slot, BAND_SLOT_GAIN) - kGainWordOffset);
    f->SetBandwidthIndex(bytes::GetS16(slot, BAND_SLOT_BANDWIDTH));
    f->SetSlope(bytes::GetU8(slot, BAND_SLOT_SLOPE), true);
    f->SetType(bytes::GetU8(slot, BAND_SLOT_TYPE));
    f->SetFreq(bytes::GetS16(slot, BAND_SLOT_FREQ), false);
    // Both frequencies are equal now: this clears the stamp.
    f->StepDeviceFreq(0);
}

bool CKTVEQ::LoadRecords(std::span<const std::uint8_t> records)
{
    // A trailing partial record is dropped by the division, so 2.5 records' worth of bytes counts
    // as 2.
    const std::size_t count = records.size() / kFilterRecordSize;
    if (count != m_bands.size())
        return false;
    // Every record is validated before any is loaded, so one bad record leaves all bands
    // unchanged.
    for (std::size_t i = 0; i < count; ++i) {
        if (!CFilter::IsValidRecord(records.subspan(i * kFilterRecordSize).first<kFilterRecordSize>()))
            return false;
    }
    // The lock is held only while the records are loaded, not while they are validated.
    DataLockGuard lock(g_csData);
    for (std::size_t i = 0; i < count; ++i)
        m_bands[i]->LoadRecord(records.subspan(i * kFilterRecordSize).first<kFilterRecordSize>());
    return true;
}
