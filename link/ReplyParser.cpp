#include "link/ReplyParser.h"

#include <algorithm>

CReplyParser::Status CReplyParser::Feed(std::span<const std::uint8_t> chunk)
{
    m_nConsumed = 0;
    for (const std::uint8_t b : chunk) {
        ++m_nConsumed;
        if (!m_bSynced) {
            // Exactly three sync bytes must precede the start byte; a fourth
            // one, or anything else in between, starts the count again.
            if (b == FRAME_SYNC) {
                ++m_nSyncCount;
            } else if (b == FRAME_START && m_nSyncCount == 3) {
                m_nSyncCount = 0;
                m_bSynced = true;
                m_nRxCount = 0;
                m_nFrameLen = 0;
                m_rxFrame[m_nRxCount++] = b;
            } else {
                m_nSyncCount = 0;
            }
            continue;
        }

        m_rxFrame[m_nRxCount++] = b;
        if (m_nFrameLen == 0 && m_nRxCount >= kMinFrameLen) {
            m_nFrameLen = DataLen() + kFrameOverhead;
            if (m_nFrameLen > kMaxFrameLen) {
                // Longer than anything the device sends: not a frame we can
                // hold. Drop it and look for the next sync in what follows.
                ++m_nOversizeDropped;
                Reset();
                continue;
            }
        }
        if (m_nFrameLen != 0 && m_nRxCount == m_nFrameLen)
            return Status::Complete;
    }
    return Status::NeedMore;
}

bool CReplyParser::CheckFrame() const
{
    if (m_nFrameLen < kMinFrameLen || m_nRxCount != m_nFrameLen)
        return false;
    if (m_rxFrame[m_nFrameLen - 1] != FRAME_END)
        return false;
    const auto checked = std::span<const std::uint8_t>(m_rxFrame).subspan(kKindIndex, m_nFrameLen - kKindIndex - 2);
    return XorBytes(checked) == m_rxFrame[m_nFrameLen - 2];
}

void CReplyParser::Reset()
{
    m_nRxCount = 0;
    m_nFrameLen = 0;
    m_nSyncCount = 0;
    m_bSynced = false;
    // Nothing of a dropped or handled frame may leak into the next one.
    std::fill(m_rxFrame.begin(), m_rxFrame.end(), std::uint8_t{0});
}

std::span<const std::uint8_t> CReplyParser::Data() const
{
    if (m_nRxCount < kMinFrameLen)
        return {};
    const std::size_t len = std::min(DataLen(), m_nRxCount - kMinFrameLen);
    return std::span<const std::uint8_t>(m_rxFrame).subspan(kDataIndex, len);
}
