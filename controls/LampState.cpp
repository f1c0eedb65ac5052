/*
 * Tracks lamp segments from a level code. SetLevel decodes the code into m_bLit, copies any
 * changes into m_bShown and reports whether a redraw is due. IsLit reads m_bShown. LampLitColour
 * and LampSegmentRect give a segment's colour and position.
 */
#include "controls/LampState.h"

LampState::LampState()
{
    m_bLit.fill(1);
    m_bShown.fill(1);
}

bool LampState::SetLevel(int code)
{
    // Bits 0x10, 0x20 and 0x40 drive segments 11, 10 and 9 independently of the count.
    m_bLit[11] = (code & 0x10) ? 1 : 0;
    m_bLit[10] = (code & 0x20) ? 1 : 0;
    m_bLit[9] = (code & 0x40) ? 1 : 0;
    // The low four bits are a count. Code 0x13 lights segments 0..2 plus segment 11; a count above
    // kLampCountSegments leaves the count segments unchanged.
    const int count = code & 0x0F;
    if (count <= kLampCountSegments) {
        for (int i = 0; i < kLampCountSegments; ++i)
            m_bLit[static_cast<std::size_t>(i)] = i < count ? 1 : 0;
    }
    for (std::size_t i = 0; i < m_bLit.size(); ++i) {
        if (m_bShown[i] != m_bLit[i]) {
            m_bShown[i] = m_bLit[i];
            m_bRedraw = true;
        }
    }
    // A redraw pending from Reset is reported by the next SetLevel even if nothing changes.
    const bool redraw = m_bRedraw;
    m_bRedraw = false;
    return redraw;
}

void LampState::Reset()
{
    m_bLit.fill(0);
    m_bShown.fill(0);
    m_bRedraw = true;
}

bool LampState::IsLit(int segment) const
{
    if (segment < 0 || segment >= kLampSegments)
        return false;
    return m_bShown[static_cast<std::size_t>(segment)] != 0;
}

std::uint32_t LampLitColour(int segment)
{
    switch (segment) {
    case 9: return 0xFFCC4A;  // yellow
    case 10: return 0xFF7F27; // orange
    case 11: return 0xED0000; // red
    default: return 0x00C833; // green
    }
}

LampRect LampSegmentRect(int width, int height, int segment)
{
    // The width is split into 13 parts with one-pixel gaps. For example, width 130 gives w = 10,
    // so segment 2 spans 22..32.
    const int w = width > 0 ? width / 13 : 0;
    LampRect r;
    r.left = segment * (w + 1);
    r.right = r.left + w;
    r.top = 1;
    r.bottom = height > 0 ? height : 0;
    return r;
}
