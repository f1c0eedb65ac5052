/*
 * Draws the level meter from a LampState. SetLevel and Reset change the state, ask for a repaint
 * and count each request. paintEvent fills the frame colour and then each segment in its lit or
 * dark colour. Layout records the size the segment rectangles come from; until a valid one is set,
 * the current size is used.
 */
#include "controls/SLamp.h"

#include <QPainter>

namespace {

QColor ColourOf(std::uint32_t rgb)
{
    // Full alpha is added to the 0xRRGGBB value.
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

} // namespace

CSLamp::CSLamp(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CSLamp::~CSLamp() = default;

void CSLamp::Layout()
{
    m_rcClient = size();
    m_sizeSegment = QSize(m_rcClient.width() / 13, m_rcClient.height());
    update();
}

void CSLamp::SetLevel(int code)
{
    if (m_state.SetLevel(code))
        Redraw();
}

void CSLamp::Reset()
{
    m_state.Reset();
    Redraw();
}

void CSLamp::Redraw()
{
    ++m_nRedraws;
    update();
}

void CSLamp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QSize client = m_rcClient.isValid() && !m_rcClient.isEmpty() ? m_rcClient : size();
    p.fillRect(rect(), ColourOf(kLampFrameColour));
    for (int i = 0; i < kLampSegments; ++i) {
        const LampRect r = LampSegmentRect(client.width(), client.height(), i);
        const QColor colour = m_state.IsLit(i) ? ColourOf(LampLitColour(i)) : ColourOf(kLampDarkColour);
        p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), colour);
    }
}
