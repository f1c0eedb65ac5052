/*
 * Implements the packet's length and send-position bookkeeping. SetData and SetLength fix how many
 * bytes go out, and NextReport walks m_nSendPos through them in report-sized pieces. The
 * last-of-read/write and has-data queries read that position, except when g_nLinkType is nonzero:
 * then the flags count at once and HasDataToSend reads m_bToSend.
 */
#include "link/SendData.h"

#include "link/LinkState.h"
#include "model/DataDefine.h"

#include <algorithm>
#include <utility>

void CSendData::SetData(std::vector<std::uint8_t> frame)
{
    m_data = std::move(frame);
    m_nLength = static_cast<int>(m_data.size());
    m_nSendPos = 0;
}

void CSendData::SetLength(int length)
{
    // Clamping keeps GetData's first() and NextReport's copy inside m_data, and a negative length
    // becomes 0; pulling the send position back keeps m_nLength - m_nSendPos from going negative.
    m_nLength = std::clamp(length, 0, static_cast<int>(m_data.size()));
    m_nSendPos = std::min(m_nSendPos, m_nLength);
}

std::span<const std::uint8_t> CSendData::GetData() const
{
    return std::span<const std::uint8_t>(m_data).first(static_cast<std::size_t>(m_nLength));
}

bool CSendData::IsLastOfRead() const
{
    return m_bLastOfRead != 0 && (g_nLinkType != 0 || m_nSendPos >= m_nLength);
}

bool CSendData::IsLastOfWrite() const
{
    return m_bLastOfWrite != 0 && (g_nLinkType != 0 || m_nSendPos >= m_nLength);
}

bool CSendData::HasDataToSend() const
{
    if (g_nLinkType != 0)
        return m_bToSend != 0;
    return m_nSendPos < m_nLength;
}

bool CSendData::NextReport(std::span<std::uint8_t, kHidReportSize> report)
{
    if (m_nSendPos >= m_nLength)
        return false;
    std::fill(report.begin(), report.end(), std::uint8_t{0});
    // If kHidReportDataSize is 64, a 150-byte frame goes out as three reports carrying 64, 64 and
    // 22 bytes, the last one padded with zeros from the fill.
    const auto count = std::min<std::size_t>(kHidReportDataSize, static_cast<std::size_t>(m_nLength - m_nSendPos));
    const auto from = m_data.begin() + m_nSendPos;
    // The data starts at report byte 1; byte 0 keeps the zero from the fill.
    std::copy(from, from + static_cast<std::ptrdiff_t>(count), report.begin() + 1);
    m_nSendPos += static_cast<int>(count);
    return true;
}
