/*
 * Keeps one filter band's user-unit parameters and turns them into device codes, display texts and
 * a 48-byte little-endian record. Setters take g_csData, store values, ask for a new placement,
 * record the response inputs and usually stamp the band for the change scan. Any owner-control
 * notices they build are delivered only after the lock is released. The response curve itself is
 * worked out lazily, on the first read after its inputs change. StepDeviceFreq walks the device
 * frequency toward the user's frequency one octave per scan.
 */
#include "model/Filter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/FilterGraph.h"
#include "model/FilterResponse.h"
#include "model/Tables.h"
#include "model/ValueText.h"

namespace {

// Gain codes are (dB + 20) x 10 in tenths of a dB, so code 215 reads as 1.5 dB and code 0 as -20
// dB.
constexpr double kGainOffsetDb = 20.0; // gain code 200 is 0.0 dB
constexpr int kBypassedGainCode = 200;
// Octaves = step x 0.01 + 0.05, so step 112 gives 1.17 octaves, the flat default below.
constexpr double kMinBandwidth = 0.05; // octaves at step 0
constexpr double kBandwidthStep = 0.01;
constexpr double kFlatBandwidth = 1.17;

// SetShelfType uses this to tell shelf types from every other type code.
bool IsShelf(int type) { return type == FILTER_LOW_SHELF || type == FILTER_HIGH_SHELF; }

// "%0.Nf" without the C library: rounded half away from zero.
std::string FormatFixed(double v, int decimals)
{
    // Builds 10^decimals by multiplication; 0 decimals leaves a scale of 1.
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    // Example: 1.25 with 1 decimal scales to 12.5 and rounds to 13, giving "1.3"; -1.25 gives -13
    // and "-1.3".
    const double scaled = RoundHalfAway(v * scale);
    char buf[64];
    // Written as a negated test so NaN and infinities also land here; a non-finite value is
    // printed as 0 with the requested decimals.
    if (!(std::abs(scaled) < 1e15)) {
        // Far outside anything a band holds; no rounding question left.
        const auto r = std::to_chars(buf, buf + sizeof buf, std::isfinite(v) ? v : 0.0, std::chars_format::fixed,
            decimals);
        return std::string(buf, r.ptr);
    }
    const auto n = static_cast<long long>(scaled);
    // The magnitude is taken apart from the sign, which is added back as a prefix; |n| is below
    // 1e15, so negating it cannot overflow.
    const unsigned long long mag = n < 0 ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
    const auto r = std::to_chars(buf, buf + sizeof buf, mag);
    std::string digits(buf, r.ptr);
    // Left-pads so at least one integer digit remains: 0.05 with 2 decimals scales to 5, "5"
    // becomes "005" and the result is "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    // The sign comes from the rounded integer, so -0.04 with 1 decimal rounds to 0 and prints
    // "0.0", not "-0.0".
    std::string out = n < 0 ? "-" : "";
    out += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) {
        out += '.';
        out += digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    }
    return out;
}

std::string FormatQValue(int bandwidthIndex)
{
    // The step is clamped into the table, so a negative or oversized step shows the first or last
    // entry; Q above 10 gets 2 decimals, else 3.
    const double q = g_qTable[static_cast<std::size_t>(std::clamp(bandwidthIndex, 0, kQTableSize - 1))];
    return FormatFixed(q, q > 10.0 ? 2 : 3);
}

// Record field offsets (see CFilter::StoreRecord).
constexpr std::size_t kRecType = 0;
constexpr std::size_t kRecFreq = 4;
constexpr std::size_t kRecDeviceFreq = 8;
constexpr std::size_t kRecGain = 12;
constexpr std::size_t kRecGroupBypass = 20;
constexpr std::size_t kRecBypass = 24;
constexpr std::size_t kRecBandwidth = 28;
constexpr std::size_t kRecFamily = 36;
constexpr std::size_t kRecSlope = 40;
// Each int takes four bytes and each double eight, with no gaps: gain fills 12-19, bandwidth
// 28-35, and the slot code at 44 ends the record at 48.
constexpr std::size_t kRecSlotCode = 44;

// Ints travel as their 32-bit pattern, so -1 is stored as 0xFFFFFFFF and read back as -1.
void PutI32(std::span<std::uint8_t> b, std::size_t off, int v) { bytes::PutU32(b, off, static_cast<std::uint32_t>(v)); }
int GetI32(std::span<const std::uint8_t> b, std::size_t off) { return static_cast<int>(bytes::GetU32(b, off)); }

void PutF64(std::span<std::uint8_t> b, std::size_t off, double v)
{
    // The raw IEEE bits are stored low word first, so the value round-trips exactly, including
    // -0.0 and NaN payloads.
    const auto bits = std::bit_cast<std::uint64_t>(v);
    bytes::PutU32(b, off, static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    bytes::PutU32(b, off + 4, static_cast<std::uint32_t>(bits >> 32));
}

double GetF64(std::span<const std::uint8_t> b, std::size_t off)
{
    const std::uint64_t bits = bytes::GetU32(b, off) | (static_cast<std::uint64_t>(bytes::GetU32(b, off + 4)) << 32);
    return std::bit_cast<double>(bits);
}

} // namespace

CFilter::CFilter() = default;

// ---------------------------------------------------------------------------
// Queries

int CFilter::GetDeviceFreq() const
{
    DataLockGuard lock(g_csData); // the change scan moves it on the link worker
    return m_deviceFreq;
}

int CFilter::GetGainCode() const
{
    // While bypassed the device is sent 0 dB, but the stored gain is kept for when bypass is
    // lifted.
    return IsBypassed() ? kBypassedGainCode : GetStoredGainCode();
}

// Computes floor((gain + 20) x 10 + 0.5) and passes it through TruncToIntSat: -3.5 dB gives
// floor(165.5) = 165.
int CFilter::GetStoredGainCode() const
{
    // Floor rather than truncation: the same for every code the device
    // knows (0 and up), and a negative code from outside comes back as it was.
    return TruncToIntSat(std::floor((m_gain + kGainOffsetDb) * 100.0 / 10.0 + 0.5));
}

// The +0.05 only absorbs floating-point error, so a quotient a hair under 112 still gives 112,
// while 1.175 octaves (112.5 steps) also gives 112, not 113.
int CFilter::GetBandwidthIndex() const
{
    // As for the gain code: floor keeps a negative step from outside intact.
    return TruncToIntSat(std::floor((m_bandwidth - kMinBandwidth) / kBandwidthStep + 0.05));
}

int CFilter::GetTypeCode() const
{
    // Clamping keeps each shelf inside its own code pair: a low shelf with slope 5 still reports
    // 2, never 3.
    const int shelfSlope = std::clamp(m_slope, 0, 1);
    switch (m_type) {
    case FILTER_PEAK:
        return 0;
    case FILTER_LOW_SHELF:
        return 1 + shelfSlope;
    case FILTER_HIGH_SHELF:
        return 3 + shelfSlope;
    default:
        return -1;
    }
}

// ---------------------------------------------------------------------------
// Internals (g_csData held)

void CFilter::StampLocked()
{
    // Offline edits clear a pending mark: nothing is queued while offline.
    m_changeStamp.store(g_bDeviceOnline.load());
}

void CFilter::RedrawLocked()
{
    // Draw mode 1 places the handles; any other mode places only the point.
    if (m_drawMode == 1)
        UpdateHandlesLocked();
    else
        UpdatePointLocked();
}

bool CFilter::CurveInputs::operator==(const CurveInputs& o) const
{
    // Bit for bit: -0.0 and 0.0 (or two NaNs) need not give the same curve.
    return params.type == o.params.type && params.freq == o.params.freq
        && std::bit_cast<std::uint64_t>(params.gain) == std::bit_cast<std::uint64_t>(o.params.gain)
        && std::bit_cast<std::uint64_t>(params.bandwidth) == std::bit_cast<std::uint64_t>(o.params.bandwidth)
        && params.family == o.params.family && params.slope == o.params.slope
        && params.bypassed == o.params.bypassed && graphHeight == o.graphHeight;
}

void CFilter::ComputeResponseLocked()
{
    // Only records what the curve depends on; the design and the rows are deferred to
    // BringResponseUpToDate. Setting m_wantedCurve also ends a flat hold from
    // SetFlatResponseLocked.
    CurveInputs in;
    in.params.type = m_type;
    in.params.freq = m_freq;
    in.params.gain = m_gain;
    in.params.bandwidth = m_bandwidth;
    in.params.family = m_family;
    in.params.slope = m_slope;
    in.params.bypassed = IsBypassed();
    in.graphHeight = m_graphHeight;
    m_wantedCurve = in;
}

void CFilter::BringResponseUpToDate() const
{
    // Loading a preset sets every band field by field, each setter asking
    // for the response again; most of them change nothing it depends on.
    if (!m_wantedCurve || m_shownCurve == m_wantedCurve)
        return;
    // The response must be filled before UpdateCurveYLocked, which reads m_response to build the
    // rows.
    filter_response::CascadeDbOnGrid(filter_response::Design(m_wantedCurve->params), m_response);
    UpdateCurveYLocked();
    // Recorded only after both steps, so the next read recomputes unless the inputs change again.
    m_shownCurve = m_wantedCurve;
}

void CFilter::SetFlatResponseLocked()
{
    // Clearing both makes BringResponseUpToDate return early and keeps the zeros; the next
    // ComputeResponseLocked then differs from the empty shown state and forces a recompute.
    m_wantedCurve.reset();
    m_shownCurve.reset();
    m_response.fill(0.0);
    UpdateCurveYLocked();
}

void CFilter::UpdateCurveYLocked() const
{
    // With no wanted inputs (flat hold), the current graph height is used instead.
    const int height = m_wantedCurve ? m_wantedCurve->graphHeight : m_graphHeight;
    std::array<int, kResponsePoints> rows;
    CurveRows(m_response, height, kPlotTop, rows);
    // Only polygon points 1..241 get rows; the first and last points are left as they are.
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_curvePoints[i + 1].y = rows[i];
}

// The device frequency follows the user's by at most one octave per write;
// offline there is nothing to write, so it takes the value at once.
CFilter::Notices CFilter::ApplyFreqLocked(int hz, bool follow)
{
    Notices notices;
    if (!follow) {
        // Without follow both frequencies jump together, and SetFreqLocked does not stamp.
        m_freq = m_deviceFreq = hz;
        return notices;
    }
    const bool online = g_bDeviceOnline.load() != 0;
    m_freq = hz;
    if (m_drawMode == 1) {
        if (!online)
            m_deviceFreq = hz;
        // A zero or negative device frequency is replaced before the divisions below.
        if (m_deviceFreq <= 0)
            m_deviceFreq = kHighPassOffHz;
        // Integer division: device 1000 and user 1900 gives 1, so the device jumps to 1900; a user
        // 2500 gives 2 and is left for StepDeviceFreq to double toward.
        if (m_freq >= m_deviceFreq && m_freq / m_deviceFreq < 2)
            m_deviceFreq = m_freq;
        // In draw mode 1 a downward move within an octave is also taken at once: 1000 to 600 is a
        // ratio of 0.6, so the device becomes 600.
        if (m_freq < m_deviceFreq && static_cast<double>(m_freq) / m_deviceFreq >= 0.5)
            m_deviceFreq = m_freq;
    } else {
        // A notice is queued only when the page bound a frequency handler; it is delivered after
        // the lock is released.
        if (m_owner.setFrequency) {
            notices.frequency = true;
            notices.frequencyValue = hz;
        }
        if (m_deviceFreq <= 0)
            m_deviceFreq = kHighPassOffHz;
        if (m_freq >= m_deviceFreq && m_freq / m_deviceFreq < 2)
            m_deviceFreq = m_freq;
        // A downward move within one octave is left to StepDeviceFreq.
        if (!online)
            m_deviceFreq = m_freq;
    }
    return notices;
}

void CFilter::Notify(const Notices& notices) const
{
    // Called without g_csData: the control may repaint or post messages.
    if (notices.gainCode && m_owner.setValue)
        m_owner.setValue(notices.gainCodeValue);
    if (notices.frequency && m_owner.setFrequency)
        m_owner.setFrequency(notices.frequencyValue);
}

// ---------------------------------------------------------------------------
// Stamping setters

CFilter::Notices CFilter::SetFreqLocked(int hz, bool follow)
{
    // Order: the frequency rule, then a placement for the new value, then the response inputs; the
    // stamp comes only for a followed edit.
    const Notices notices = ApplyFreqLocked(hz, follow);
    RedrawLocked();
    ComputeResponseLocked();
    if (follow)
        StampLocked();
    return notices;
}

void CFilter::MarkChanged()
{
    DataLockGuard lock(g_csData);
    StampLocked();
}

void CFilter::SetFreq(int hz, bool follow)
{
    Notices notices;
    {
        DataLockGuard lock(g_csData);
        notices = SetFreqLocked(hz, follow);
    }
    Notify(notices);
}

void CFilter::SetGain(double dB)
{
    DataLockGuard lock(g_csData);
    m_gain = dB;
    if (m_drawMode == 1)
        UpdateHandlesLocked();
    ComputeResponseLocked();
    StampLocked();
}

void CFilter::SetBandwidth(double octaves)
{
    DataLockGuard lock(g_csData);
    m_bandwidth = octaves;
    if (m_drawMode == 1)
        UpdateBandwidthHandlesLocked();
    ComputeResponseLocked();
    StampLocked();
}

void CFilter::SetGainCode(int code)
{
    DataLockGuard lock(g_csData);
    // Code 215 becomes 1.5 dB.
    m_gain = code * 0.1 - kGainOffsetDb;
    // Landing on exactly 0.0 dB bypasses the band; any other gain clears both the band and group
    // bypass, so moving the fader off 0 dB brings a group-bypassed band back.
    if (m_gain == 0.0) {
        m_bypass = 1;
    } else {
        m_bypass = 0;
        m_groupBypass = 0;
    }
    if (m_drawMode == 1)
        UpdateHandlesLocked();
    ComputeResponseLocked();
    StampLocked();
}

void CFilter::SetBandwidthIndex(int step)
{
    DataLockGuard lock(g_csData);
    // Step 112 gives 1.17 octaves.
    m_bandwidth = step * kBandwidthStep + kMinBandwidth;
    if (m_drawMode == 1)
        UpdateBandwidthHandlesLocked();
    ComputeResponseLocked();
    StampLocked();
}

void CFilter::SetSlope(int code, bool stamp)
{
    DataLockGuard lock(g_csData);
    // The slope is stored before the family check, so that check sees the new slope.
    m_slope = code;
    // The device has no first-order Bessel crossover.
    if (IsCrossoverType() && code == 0 && m_family == FAMILY_BESSEL)
        m_family = FAMILY_BUTTERWORTH;
    ComputeResponseLocked();
    if (stamp)
        StampLocked();
}

void CFilter::SetFamily(int family, bool stamp)
{
    DataLockGuard lock(g_csData);
    m_family = family;
    ComputeResponseLocked();
    if (stamp)
        StampLocked();
}

void CFilter::SetType(int type)
{
    DataLockGuard lock(g_csData);
    m_type = type;
    // Only the device frequency moves to the low-pass off value; m_freq is kept, and later
    // followed edits walk from there.
    if (type == FILTER_LOW_PASS)
        m_deviceFreq = kLowPassOffHz;
    ComputeResponseLocked();
    StampLocked();
}

// A low shelf lives at or below 2000 Hz, a high shelf at or above. The move
// goes through the device-frequency rule, so an offline change does not
// leave the old frequency behind in the packed image.
void CFilter::ApplyShelfLocked(int type, int slope, bool setSlope)
{
    m_type = type;
    if (setSlope)
        m_slope = slope;
    // Both shelves accept exactly kShelfLimitHz.
    const bool outside = (type == FILTER_LOW_SHELF && m_freq > kShelfLimitHz)
        || (type == FILTER_HIGH_SHELF && m_freq < kShelfLimitHz);
    // The notices ApplyFreqLocked returns are dropped, so no owner callback fires for this move.
    if (outside)
        ApplyFreqLocked(kShelfLimitHz, true);
}

void CFilter::SetShelfType(int type)
{
    DataLockGuard lock(g_csData);
    // Peak keeps the current frequency; a type that is neither peak nor shelf changes nothing, yet
    // the band is still placed, recomputed and stamped.
    if (type == FILTER_PEAK)
        m_type = FILTER_PEAK;
    else if (IsShelf(type))
        ApplyShelfLocked(type, 0, false);
    UpdateHandlesLocked();
    ComputeResponseLocked();
    StampLocked();
}

void CFilter::SetTypeCode(int code)
{
    DataLockGuard lock(g_csData);
    // Mirrors GetTypeCode: code 4 becomes a high shelf with slope 1; codes outside 0-4 only place,
    // recompute and stamp.
    if (code == 0)
        m_type = FILTER_PEAK;
    else if (code == 1 || code == 2)
        ApplyShelfLocked(FILTER_LOW_SHELF, code - 1, true);
    else if (code == 3 || code == 4)
        ApplyShelfLocked(FILTER_HIGH_SHELF, code - 3, true);
    UpdateHandlesLocked();
    ComputeResponseLocked();
    StampLocked();
}

void CFilter::SetLowShelf(int slope)
{
    DataLockGuard lock(g_csData);
    ApplyShelfLocked(FILTER_LOW_SHELF, slope, true);
    UpdateHandlesLocked();
    ComputeResponseLocked();
    StampLocked();
}

void CFilter::SetHighShelf(int slope)
{
    DataLockGuard lock(g_csData);
    ApplyShelfLocked(FILTER_HIGH_SHELF, slope, true);
    UpdateHandlesLocked();
    ComputeResponseLocked();
    StampLocked();
}

void CFilter::SetBypass(bool on)
{
    DataLockGuard lock(g_csData);
    const bool zeroGain = m_gain == 0.0;
    // With group bypass on, the call first lifts it; a zero-gain band then returns without a new
    // placement or stamp and keeps its own bypass flag.
    if (m_groupBypass != 0) {
        // Leaving the channel's bypass-all for this band: apply the request
        // so the record, the curve and the next write agree.
        m_groupBypass = 0;
        if (zeroGain)
            return;
    } else if (on == (m_bypass != 0) || zeroGain) {
        // A request matching the current state does nothing, and a zero-gain band cannot be
        // toggled.
        return;
    }
    m_bypass = on ? 1 : 0;
    if (!on)
        m_groupBypass = 0;
    RedrawLocked();
    ComputeResponseLocked();
    StampLocked();
}

void CFilter::StepDeviceFreq(int stamp)
{
    DataLockGuard lock(g_csData);
    // Already in place: the stamp takes the caller's value instead of 1.
    if (m_freq == m_deviceFreq) {
        m_changeStamp.store(stamp);
        return;
    }
    if (m_freq <= 0) {
        // No octave steps toward a non-positive frequency: go straight there.
        m_deviceFreq = m_freq;
    } else {
        // As in SetFreq, a device frequency of 0 (or below) starts from
        // 20 Hz; it must never reach the divisions below.
        if (m_deviceFreq <= 0)
            m_deviceFreq = kHighPassOffHz;
        // One octave per call: user 5000 from device 1000 goes 2000, 4000, then 5000; user 300
        // goes 500, then 300.
        if (m_freq / m_deviceFreq >= 2)
            m_deviceFreq *= 2;
        else if (static_cast<double>(m_freq) / m_deviceFreq <= 0.5)
            m_deviceFreq /= 2;
        else
            m_deviceFreq = m_freq;
    }
    // Stays marked after any move, so the next scan steps again until the frequencies meet.
    m_changeStamp.store(1);
}

// ---------------------------------------------------------------------------
// Setters that never stamp

void CFilter::SetDeviceFreq(int hz)
{
    DataLockGuard lock(g_csData);
    m_deviceFreq = hz;
}

void CFilter::SetGroupBypass(bool on)
{
    DataLockGuard lock(g_csData);
    if (on) {
        // Saves the band's own group flag so turning group bypass off restores it; calling this
        // with true twice saves 1, and the later false restores 1.
        m_savedGroupBypass = m_groupBypass;
        m_groupBypass = 1;
    } else {
        m_groupBypass = m_savedGroupBypass;
    }
    // The caller writes the whole channel; no stamp here.
    if (m_bypass == 0) {
        RedrawLocked();
        ComputeResponseLocked();
    }
}

void CFilter::ResetFlat(int hz)
{
    DataLockGuard lock(g_csData);
    // Flat band: peak, 0 dB, bypassed, 1.17 octaves, both frequencies at hz; nothing is stamped.
    m_type = FILTER_PEAK;
    m_slope = 0;
    m_freq = m_deviceFreq = hz;
    m_bandwidth = kFlatBandwidth;
    m_gain = 0.0;
    m_bypass = 1;
    UpdateHandlesLocked();
    ComputeResponseLocked();
}

void CFilter::SetGraphFlag(int geqMode)
{
    DataLockGuard lock(g_csData);
    m_geqMode = geqMode;
    UpdateHandlesLocked();
}

void CFilter::SetOwnerControl(FilterOwnerControl owner)
{
    m_owner = std::move(owner);
}

bool CFilter::HasOwnerControl() const
{
    return static_cast<bool>(m_owner.setValue) || static_cast<bool>(m_owner.setFrequency);
}

void CFilter::CopyFrom(const CFilter& other)
{
    DataLockGuard lock(g_csData);
    // Copying onto itself skips the field copies but still resets the device frequency to its own
    // frequency and redraws.
    if (&other != this) {
        m_type = other.m_type;
        m_freq = other.m_freq;
        m_gain = other.m_gain;
        m_bypass = other.m_bypass;
        m_groupBypass = other.m_groupBypass;
        m_bandwidth = other.m_bandwidth;
        m_family = other.m_family;
        m_slope = other.m_slope;
    }
    // Takes other's user frequency, not its device frequency, so any follower walk in progress in
    // other is not carried over.
    m_deviceFreq = other.m_freq;
    RedrawLocked();
    ComputeResponseLocked();
}

void CFilter::ComputeResponse()
{
    DataLockGuard lock(g_csData);
    ComputeResponseLocked();
}

const std::array<double, kResponsePoints>& CFilter::GetResponse() const
{
    DataLockGuard lock(g_csData);
    // Brings any pending response up to date before handing out the member array; a later change
    // followed by another read rewrites that same array.
    BringResponseUpToDate();
    return m_response;
}

const std::array<Point, kCurvePolygonPoints>& CFilter::GetCurvePoints() const
{
    DataLockGuard lock(g_csData);
    BringResponseUpToDate();
    return m_curvePoints;
}

// ---------------------------------------------------------------------------
// Texts

std::string CFilter::FormatFreq() const
{
    return DecimalText(m_freq) + "Hz";
}

std::string CFilter::FormatGain() const
{
    // Bypassed bands show 0.0dB whatever gain they keep, matching GetGainCode.
    return (IsBypassed() ? std::string("0.0") : FormatFixed(m_gain, 1)) + "dB";
}

std::string CFilter::FormatBandwidth() const
{
    return FormatFixed(m_bandwidth, 2) + "Oct";
}

std::string CFilter::FormatQ() const
{
    // Shown from the bandwidth step, not the raw octaves, so bandwidths within one step show the
    // same Q.
    return FormatQValue(GetBandwidthIndex());
}

std::string CFilter::FormatFamily() const
{
    static constexpr const char* kEnglish[] = {"Link_Ril", "Bessel", "Butter_W"};
    static constexpr const char* kChinese[] = {"宁克", "贝塞尔", "巴特沃斯"};
    // The family indexes both arrays directly; anything outside 0..FAMILY_BUTTERWORTH gives an
    // empty string.
    if (m_family < 0 || m_family > FAMILY_BUTTERWORTH)
        return {};
    return g_bChinese.load() ? kChinese[m_family] : kEnglish[m_family];
}

std::string CFilter::FormatShelfSlope() const
{
    switch (m_slope) {
    case 0:
        return "6dB/Oct";
    case 1:
        return "12dB/Oct";
    default:
        return {};
    }
}

std::string CFilter::FormatSlope() const
{
    if (m_slopeTextStyle == 0) {
        static constexpr const char* kTexts[] = {"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct", "36dB/Oct",
            "42dB/Oct", "48dB/Oct", "OFF"};
        // Style 0 maps slope 1..SLOPE_OFF onto the table, so slope 3 reads "24dB/Oct"; any other
        // style knows only slopes 1 and 2.
        if (m_slope >= 1 && m_slope <= SLOPE_OFF)
            return kTexts[m_slope - 1];
        return {};
    }
    if (m_slope == 1)
        return "12dB/Oct";
    if (m_slope == 2)
        return "24dB/Oct";
    return {};
}

std::string CFilter::FormatEqType() const
{
    static constexpr const char* kEnglish[] = {"PEQ", "Lo_Shf", "Hi_Shf"};
    static constexpr const char* kChinese[] = {"参量均衡", "低架", "高架"};
    // The type indexes the arrays directly once it is checked to lie between FILTER_PEAK and
    // FILTER_HIGH_SHELF.
    if (m_type < FILTER_PEAK || m_type > FILTER_HIGH_SHELF)
        return {};
    return g_bChinese.load() ? kChinese[m_type] : kEnglish[m_type];
}

std::string CFilter::FormatLabel()
{
    const std::string gain = (IsBypassed() ? std::string("0.0") : FormatFixed(m_gain, 1)) + "dB";
    std::string label;
    switch (m_type) {
    case FILTER_PEAK:
        // In graphic-EQ mode a peak band is captioned with its gain alone.
        if (m_geqMode)
            label = gain;
        else
            label = DecimalText(m_freq) + "Hz " + FormatQValue(GetBandwidthIndex()) + "Q " + gain;
        break;
    case FILTER_LOW_SHELF:
    case FILTER_HIGH_SHELF:
        label = (m_type == FILTER_LOW_SHELF ? "Lo " : "Hi ") + DecimalText(m_freq) + "Hz " + FormatShelfSlope() + " "
            + gain;
        break;
    case FILTER_HIGH_PASS:
    case FILTER_LOW_PASS:
        // Crossovers show OFF for the off slope, else the frequency with a trailing space; any
        // other type leaves the label empty.
        if (m_slope == SLOPE_OFF)
            label = g_bChinese.load() ? "关闭" : "OFF";
        else
            label = DecimalText(m_freq) + "Hz ";
        break;
    default:
        break;
    }
    // Kept for GetLabel.
    m_label = label;
    return label;
}

// ---------------------------------------------------------------------------
// Serialisation

std::array<std::uint8_t, kFilterRecordSize> CFilter::StoreRecord()
{
    DataLockGuard lock(g_csData);
    std::array<std::uint8_t, kFilterRecordSize> r{};
    PutI32(r, kRecType, m_type);
    PutI32(r, kRecFreq, m_freq);
    PutI32(r, kRecDeviceFreq, m_deviceFreq);
    PutF64(r, kRecGain, m_gain);
    PutI32(r, kRecGroupBypass, m_groupBypass);
    PutI32(r, kRecBypass, m_bypass);
    PutF64(r, kRecBandwidth, m_bandwidth);
    PutI32(r, kRecFamily, m_family);
    PutI32(r, kRecSlope, m_slope);
    PutI32(r, kRecSlotCode, m_slotCode);
    RedrawLocked();
    ComputeResponseLocked();
    return r;
}

bool CFilter::IsValidRecord(std::span<const std::uint8_t, kFilterRecordSize> record)
{
    // Only the two doubles are checked; the int fields may hold any value.
    return std::isfinite(GetF64(record, kRecGain)) && std::isfinite(GetF64(record, kRecBandwidth));
}

bool CFilter::LoadRecord(std::span<const std::uint8_t, kFilterRecordSize> record)
{
    if (!IsValidRecord(record))
        return false;
    // Both are read before the lock is taken; validation has already passed, so a refused record
    // never reaches the fields.
    const double gain = GetF64(record, kRecGain);
    const double bandwidth = GetF64(record, kRecBandwidth);
    DataLockGuard lock(g_csData);
    // Ints are loaded as stored, with no range check; the code and text getters handle
    // out-of-range types, slopes and families.
    m_type = GetI32(record, kRecType);
    m_freq = GetI32(record, kRecFreq);
    m_deviceFreq = GetI32(record, kRecDeviceFreq);
    m_gain = gain;
    m_groupBypass = GetI32(record, kRecGroupBypass);
    m_bypass = GetI32(record, kRecBypass);
    m_bandwidth = bandwidth;
    m_family = GetI32(record, kRecFamily);
    m_slope = GetI32(record, kRecSlope);
    m_slotCode = GetI32(record, kRecSlotCode);
    RedrawLocked();
    ComputeResponseLocked();
    return true;
}
