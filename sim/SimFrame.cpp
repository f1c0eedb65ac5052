/*
 * Encodes outgoing frames and collects incoming ones from a byte stream. The encoder writes sync,
 * header, little-endian length and data, then an XOR checksum and the end byte. The reader works
 * byte by byte: while hunting it keeps a four-byte window until it equals the sync word. After
 * that it buffers until the 14-byte header is in, checks the announced length against kMaxDataLen,
 * and waits for the whole frame. Each complete frame, good or bad, goes to the callback with
 * `valid` set from the end byte and checksum.
 */
#include "sim/SimFrame.h"

namespace {
constexpr std::uint8_t kSync = 0x72;
constexpr std::uint8_t kStart = 0xEE;
constexpr std::uint8_t kEnd = 0xAA;
constexpr std::size_t kHeaderLen = 14; // sync, start, 8 header bytes, u16 length
constexpr std::uint32_t kSyncWord = 0x727272EEu;
} // namespace

std::vector<std::uint8_t> EncodeSimFrame(const SimFrame& f)
{
    const std::size_t n = f.data.size();
    std::vector<std::uint8_t> out{kSync, kSync, kSync, kStart, f.cmd, f.devAddr, f.preset, f.block, f.channel, f.sub,
                                  f.linkFlag, 0, static_cast<std::uint8_t>(n & 0xFF),
                                  static_cast<std::uint8_t>((n >> 8) & 0xFF)};
    out.reserve(n + 16);
    out.insert(out.end(), f.data.begin(), f.data.end());
    std::uint8_t x = 0;
    // The checksum starts at index 4, the command byte, so the three sync bytes and the start byte
    // are left out. It covers the header, the zero byte, the length and the data.
    for (std::size_t i = 4; i < out.size(); ++i)
        x = static_cast<std::uint8_t>(x ^ out[i]);
    out.push_back(x);
    out.push_back(kEnd);
    return out;
}

void SimFrameReader::Reset()
{
    m_buf.clear();
    m_synced = false;
    m_window = 0;
}

void SimFrameReader::Feed(std::span<const std::uint8_t> bytes, const std::function<void(SimFrame&&)>& onFrame)
{
    for (const std::uint8_t b : bytes) {
        if (!m_synced) {
            // The window keeps only the last four bytes. Zero padding or a run of three syncs
            // without a following EE never matches it.
            m_window = (m_window << 8) | b;
            if (m_window == kSyncWord) {
                m_synced = true;
                m_buf.assign({kSync, kSync, kSync, kStart});
            }
            continue;
        }
        m_buf.push_back(b);
        if (m_buf.size() < kHeaderLen)
            continue;
        // The length is little-endian: bytes 0x20 0x01 give 288.
        const std::size_t dataLen = static_cast<std::size_t>(m_buf[12] | (m_buf[13] << 8));
        if (dataLen > kMaxDataLen) {
            ++m_oversize;
            // Reset drops the buffered header too, so the hunt resumes only with the next byte
            // after it.
            Reset();
            continue;
        }
        // The total is data, 14 header bytes, checksum and end byte: a 288-byte payload means 304
        // bytes in all.
        const std::size_t total = dataLen + kHeaderLen + 2;
        if (m_buf.size() < total)
            continue;

        SimFrame f;
        f.cmd = m_buf[4];
        f.devAddr = m_buf[5];
        f.preset = m_buf[6];
        f.block = m_buf[7];
        f.channel = m_buf[8];
        f.sub = m_buf[9];
        f.linkFlag = m_buf[10];
        f.data.assign(m_buf.begin() + kHeaderLen, m_buf.begin() + static_cast<std::ptrdiff_t>(kHeaderLen + dataLen));
        std::uint8_t x = 0;
        for (std::size_t i = 4; i < total - 2; ++i)
            x = static_cast<std::uint8_t>(x ^ m_buf[i]);
        f.valid = m_buf[total - 1] == kEnd && m_buf[total - 2] == x;
        f.raw = std::move(m_buf);
        // The buffer was just moved into raw, so Reset leaves the reader hunting cleanly before
        // the callback runs and the loop goes on with the following bytes.
        Reset();
        onFrame(std::move(f));
    }
}
