/*
 * Simulates the device's firmware loader. Take logs each step code and passes the frame to Apply,
 * which updates the received DSP and MCU images and chooses an acknowledge or a resend answer.
 * Take then lets the configured faults (a dropped connection or a wrong echo) alter that answer.
 * All state sits behind one mutex: the setters, Reset, NoteBytes and the accessors lock it, and
 * Apply and ChecksumMatches rely on Take holding it. DSP data needs an erase first and addresses
 * that advance in 44-byte steps from 0; MCU data needs HEXStart first; HEXEnd checks an XOR over
 * the MCU image.
 */
#include "sim/SimUpdateMode.h"

#include <algorithm>

#include "link/KTVFrame.h"

namespace {

constexpr std::size_t kAddressBytes = 4;
constexpr std::size_t kDspFrameBytes = 44;
// HEXStart must carry exactly this many bytes. The checksum starts after them, and padding
// trimming never reaches into them.
constexpr std::size_t kMcuStartBytes = 4;
constexpr std::size_t kBootReportBytes = 64;
// Trailing bytes of this value in the MCU image may be padding, so ChecksumMatches tries the sum
// both with and without them.
constexpr std::uint8_t kPadByte = 0xFF;

} // namespace

// Only CMD_WRITE frames to BLOCK_SYSTEM whose channel is one of the eight listed step codes count.
// Any other command, block or channel gives false.
bool SimUpdateMode::IsStep(const SimFrame& frame)
{
    if (frame.cmd != CMD_WRITE || frame.block != BLOCK_SYSTEM)
        return false;
    switch (frame.channel) {
    case IAP_ENTER_BOOT:
    case HEXApply:
    case HEXStart:
    case HEXData:
    case HEXEnd:
    case IAP_DSP_REQUEST_INFO:
    case IAP_DSP_DATA:
    case IAP_DSP_END_INF:
        return true;
    default:
        return false;
    }
}

void SimUpdateMode::SetRestartAfterApply(bool restart)
{
    std::lock_guard guard(m_lock);
    m_restartAfterApply = restart;
}

// A negative count is clamped to 0, which turns the drop off. A later call replaces both the step
// and the remaining count.
void SimUpdateMode::SetDropAfter(std::uint8_t step, int count)
{
    std::lock_guard guard(m_lock);
    m_dropStep = step;
    m_dropCount = std::max(count, 0);
}

void SimUpdateMode::SetWrongEcho(std::uint8_t step, int count)
{
    std::lock_guard guard(m_lock);
    m_wrongEchoStep = step;
    m_wrongEchoCount = std::max(count, 0);
}

void SimUpdateMode::SetEraseDelay(std::chrono::milliseconds delay)
{
    std::lock_guard guard(m_lock);
    m_eraseDelay = delay;
}

void SimUpdateMode::SetEraseResends(int count)
{
    std::lock_guard guard(m_lock);
    m_eraseResends = std::max(count, 0);
}

// Clears data, progress flags and counters but keeps every behaviour setting (restart, drop, wrong
// echo, erase delay and the remaining erase resends).
void SimUpdateMode::Reset()
{
    std::lock_guard guard(m_lock);
    m_steps.clear();
    m_dsp.clear();
    m_mcu.clear();
    m_erased = false;
    m_nextAddress = 0;
    m_mcuStarted = false;
    m_lastFrameStart = 0;
    m_completed = false;
    m_bootReports = 0;
    m_fillRun = 0;
    m_eraseRequests = 0;
    m_addressErrors = 0;
    m_checksumErrors = 0;
    m_orderErrors = 0;
}

// Compares bytes cyclically against kBootFillPattern. m_fillRun carries over between calls, so a
// report split across several reads still counts.
void SimUpdateMode::NoteBytes(std::span<const std::uint8_t> bytes)
{
    std::lock_guard guard(m_lock);
    for (const std::uint8_t b : bytes) {
        const std::uint8_t expected = kBootFillPattern[m_fillRun % kBootFillPattern.size()];
        if (b == expected) {
            // Example: 64 matching bytes, arriving in one call or as 30 + 34, add one report and
            // reset the run to 0, so the next byte must match the pattern's first byte again.
            if (++m_fillRun == kBootReportBytes) {
                ++m_bootReports;
                m_fillRun = 0;
            }
        } else {
            // A mismatching byte can open a new run itself, so it counts as 1 when it equals the
            // pattern's first byte.
            m_fillRun = b == kBootFillPattern[0] ? 1 : 0;
        }
    }
}

// The frame is logged and applied before any fault override, so a dropped or wrongly echoed answer
// still leaves its effect on the images and counters.
SimUpdateAnswer SimUpdateMode::Take(const SimFrame& frame)
{
    std::lock_guard guard(m_lock);
    m_steps.push_back(frame.channel);
    SimUpdateAnswer answer = Apply(frame);
    answer.channel = frame.channel;
    if (m_dropCount > 0 && frame.channel == m_dropStep) {
        --m_dropCount;
        answer.closeAfter = true;
    }
    if (m_wrongEchoCount > 0 && frame.channel == m_wrongEchoStep) {
        --m_wrongEchoCount;
        // XOR with 0x0F flips the low four bits, so the echo always differs from the received
        // code; for example, 0x21 becomes 0x2E.
        answer.channel = static_cast<std::uint8_t>(frame.channel ^ 0x0F);
    }
    return answer;
}

// The caller must hold m_lock. A refused step bumps one error counter and gets resend. Unlisted
// channels are acknowledged.
SimUpdateAnswer SimUpdateMode::Apply(const SimFrame& f)
{
    const SimUpdateAnswer ack{true, REPLY_ACK, {}, false};
    const SimUpdateAnswer resend{true, REPLY_RESEND, {}, false};
    const std::span<const std::uint8_t> data = f.data;

    switch (f.channel) {
    case HEXApply: {
        // The loader starts afresh.
        m_dsp.clear();
        m_mcu.clear();
        m_erased = false;
        m_nextAddress = 0;
        m_mcuStarted = false;
        m_completed = false;
        // The step log and the counters survive HEXApply; only the images and progress flags start
        // over.
        SimUpdateAnswer a = ack;
        a.closeAfter = m_restartAfterApply;
        return a;
    }
    case IAP_DSP_REQUEST_INFO: {
        // This is counted before the resend check, so refused erase requests also show in
        // EraseRequests.
        ++m_eraseRequests;
        if (m_eraseResends > 0) {
            --m_eraseResends;
            return resend;
        }
        // A successful erase forgets the DSP image and restarts addressing at 0. The MCU image is
        // left alone.
        m_dsp.clear();
        m_erased = true;
        m_nextAddress = 0;
        SimUpdateAnswer a = ack;
        a.delay = m_eraseDelay;
        return a;
    }
    case IAP_DSP_DATA: {
        if (!m_erased) {
            ++m_orderErrors;
            return resend;
        }
        if (data.size() != kAddressBytes + kDspFrameBytes) {
            ++m_orderErrors;
            return resend;
        }
        // The address is little-endian: bytes 2C 00 00 00 give 44.
        const std::uint32_t address = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8)
            | (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
        // The frame after the last one, or the last one again (its answer
        // was lost and the program sent it once more).
        const bool next = address == m_nextAddress;
        // Example: after frames at 0 and 44, m_nextAddress is 88. Address 88 is next, 44 is a
        // repeat and 0 is refused. While m_nextAddress is 0, nothing counts as a repeat.
        const bool repeat = m_nextAddress > 0 && address + kDspFrameBytes == m_nextAddress;
        if ((!next && !repeat) || address >= kDspFlashSize) {
            ++m_addressErrors;
            return resend;
        }
        // Bytes beyond the flash (the zeros of the last frame) are not written.
        const std::size_t n = std::min(kDspFrameBytes, kDspFlashSize - address);
        // The last multiple of 44 below kDspFlashSize (262143) is 262108, so that frame writes
        // min(44, 35) = 35 bytes. The vector only grows, so a repeat rewrites bytes in place.
        m_dsp.resize(std::max<std::size_t>(m_dsp.size(), address + n));
        std::copy_n(data.begin() + kAddressBytes, n, m_dsp.begin() + address);
        if (next)
            m_nextAddress += static_cast<std::uint32_t>(kDspFrameBytes);
        return ack;
    }
    case HEXStart:
        // Replaces any earlier MCU image; no erase is needed first.
        if (data.size() != kMcuStartBytes) {
            ++m_orderErrors;
            return resend;
        }
        m_mcu.assign(data.begin(), data.end());
        m_mcuStarted = true;
        m_lastFrameStart = m_mcu.size();
        return ack;
    case HEXData:
        if (!m_mcuStarted) {
            ++m_orderErrors;
            return resend;
        }
        // This is recorded before the append, so only the newest frame's bytes can be trimmed as
        // padding. Data of any length is accepted.
        m_lastFrameStart = m_mcu.size();
        m_mcu.insert(m_mcu.end(), data.begin(), data.end());
        return ack;
    case HEXEnd:
        // A failed HEXEnd leaves m_completed and the images as they were, so a resent HEXEnd can
        // still succeed.
        if (data.size() != 1 || !ChecksumMatches(data[0])) {
            ++m_checksumErrors;
            return resend;
        }
        m_completed = true;
        return ack;
    default:
        return ack; // the bootloader entry and the DSP end are only acknowledged
    }
}

// Accepts the checksum if it equals the seed XOR the bytes from 4 up to some k, where k runs from
// the trimmed end to the full size. Example: for the start bytes then 01 FF FF, the end trims to 5
// and the sum is 0x12^0x01 = 0x13. The loop then tries 0x13, 0xEC and 0x13 again.
bool SimUpdateMode::ChecksumMatches(std::uint8_t checksum) const
{
    if (!m_mcuStarted)
        return checksum == kChecksumSeed; // a DSP image alone
    // The image may end anywhere inside the 0xFF run that closes the last frame.
    std::size_t end = m_mcu.size();
    while (end > m_lastFrameStart && end > kMcuStartBytes && m_mcu[end - 1] == kPadByte)
        --end;
    std::uint8_t sum = kChecksumSeed;
    for (std::size_t i = kMcuStartBytes; i < end; ++i)
        sum = static_cast<std::uint8_t>(sum ^ m_mcu[i]);
    // The sum is tested before each byte is added back, so both the trimmed end and the full image
    // are tried.
    for (std::size_t i = end;; ++i) {
        if (sum == checksum)
            return true;
        if (i >= m_mcu.size())
            return false;
        sum = static_cast<std::uint8_t>(sum ^ m_mcu[i]);
    }
}

// Each accessor copies under the lock, so later frames do not change what the caller holds.
std::vector<std::uint8_t> SimUpdateMode::Steps() const
{
    std::lock_guard guard(m_lock);
    return m_steps;
}

std::vector<std::uint8_t> SimUpdateMode::DspImage() const
{
    std::lock_guard guard(m_lock);
    return m_dsp;
}

std::vector<std::uint8_t> SimUpdateMode::McuImage() const
{
    std::lock_guard guard(m_lock);
    return m_mcu;
}

int SimUpdateMode::BootEntryReports() const
{
    std::lock_guard guard(m_lock);
    return m_bootReports;
}

int SimUpdateMode::EraseRequests() const
{
    std::lock_guard guard(m_lock);
    return m_eraseRequests;
}

int SimUpdateMode::AddressErrors() const
{
    std::lock_guard guard(m_lock);
    return m_addressErrors;
}

int SimUpdateMode::ChecksumErrors() const
{
    std::lock_guard guard(m_lock);
    return m_checksumErrors;
}

int SimUpdateMode::OrderErrors() const
{
    std::lock_guard guard(m_lock);
    return m_orderErrors;
}

bool SimUpdateMode::Completed() const
{
    std::lock_guard guard(m_lock);
    return m_completed;
}
