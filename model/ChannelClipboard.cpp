/*
 * Keeps one copied output index and a flag array in which only that output is 1. SetSource clears
 * first, so a bad index leaves nothing copied.
 */
#include "model/ChannelClipboard.h"

CChannelClipboard g_channelClipboard;

void CChannelClipboard::Reset()
{
    m_source = -1;
    m_flags.fill(0);
}

void CChannelClipboard::SetSource(int n)
{
    Reset();
    if (n < 0 || n >= static_cast<int>(m_flags.size()))
        return;
    m_source = n;
    m_flags[static_cast<std::size_t>(n)] = 1;
}

int CChannelClipboard::Flag(int output) const
{
    if (output < 0 || output >= static_cast<int>(m_flags.size()))
        return 0;
    return m_flags[static_cast<std::size_t>(output)];
}
