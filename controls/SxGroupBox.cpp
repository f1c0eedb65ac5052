/*
 * Paints a group box frame and its caption. A dark polyline runs round the box, and light lines
 * sit one line-width inside at the top and left and outside at the bottom and right. Both leave a
 * gap in the top line between the caption span's ends. The dark and light colours switch between
 * an enabled pair and a disabled pair, depending on whether the widget is enabled. CaptionSpan
 * works out the gap from the alignment, and CurrentCaptionSpan measures the caption in m_font.
 * Setters store a value and schedule an update; SetText can repaint at once. PreSubclassWindow
 * derives the alignment and caption hiding from style bits.
 */
#include "controls/SxGroupBox.h"

#include "controls/CursorRules.h"
#include "controls/WindowEnabled.h"
#include "res/Artwork.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kCaptionPixelSize = 13;       // 10 points at 96 pixels per inch
// Face names are cut to this many characters before they are compared or used.
constexpr int kMaxFaceName = 31;

QColor SystemShadow(const QWidget& w) { return OwnPalette(w).color(QPalette::Dark); }
QColor SystemHighlight(const QWidget& w) { return OwnPalette(w).color(QPalette::Light); }

} // namespace

CSxGroupBox::CSxGroupBox(QWidget* parent, const QString& text)
    : QWidget(parent),
      m_clrLine1(SystemShadow(*this)),
      m_clrLine2(SystemHighlight(*this)),
      m_clrLine1Off(m_clrLine1),
      m_clrLine2Off(m_clrLine2),
      m_font(art::LatinFont(kCaptionPixelSize, true)),
      m_strText(text)
{
    // Clicks pass through the box to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CSxGroupBox::PreSubclassWindow(unsigned style, unsigned exStyle)
{
    const unsigned align = style & button_style::kCenter;
    // The masked alignment bits choose centre or right when they equal those flags, and left
    // otherwise.
    m_nAlign = align == button_style::kCenter ? kAlignCenter : align == button_style::kRight ? kAlignRight : kAlignLeft;
    // The flat style and the plain one both end up etched.
    m_nLineStyle = kLineEtched;
    // Either of the two extended-style bits is enough to hide the caption.
    m_bNoCaption = (exStyle & kNoCaptionExStyle) != 0;
    update();
}

void CSxGroupBox::SetText(const QString& text, bool redraw)
{
    m_strText = text;
    if (redraw)
        repaint();
}

void CSxGroupBox::SetLineColors(std::optional<QColor> dark, std::optional<QColor> light)
{
    // The defaults are read from the widget's palette at each call, not kept from construction.
    m_clrLine1 = dark.value_or(SystemShadow(*this));
    m_clrLine2 = light.value_or(SystemHighlight(*this));
    update();
}

void CSxGroupBox::SetLineColorsOff(std::optional<QColor> dark, std::optional<QColor> light)
{
    m_clrLine1Off = dark.value_or(SystemShadow(*this));
    m_clrLine2Off = light.value_or(SystemHighlight(*this));
    update();
}

void CSxGroupBox::SetTextColor(const QColor& colour)
{
    m_clrText = colour;
    update();
}

void CSxGroupBox::SetCaptionFont(const SxFontInfo* info)
{
    if (info == nullptr) {
        m_font = art::LatinFont(11);  // 8 points
    } else {
        // The record's face name stands for Arial; our stand-in draws it.
        m_font = art::LatinFont(static_cast<int>(std::lround(info->height * 96.0 / 720.0)));
        const QString face = info->faceName.left(kMaxFaceName);
        // Arial or an empty name keeps the family of art::LatinFont. Any other face is tried
        // first, falling back to Liberation Sans.
        if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) != 0 && !face.isEmpty())
            m_font.setFamilies({face, QStringLiteral("Liberation Sans")});
        // Clamped to the 1..1000 range that QFont weights use.
        m_font.setWeight(static_cast<QFont::Weight>(std::clamp(info->weight, 1, 1000)));
        m_font.setItalic(info->italic);
    }
    update();
}

void CSxGroupBox::SetAlignment(int align)
{
    m_nAlign = (align == kAlignRight || align == kAlignCenter) ? align : kAlignLeft;
    update();
}

void CSxGroupBox::SetMargins(int margin, int textYOffset)
{
    m_nMargin = margin;
    m_nTextYOffset = textYOffset;
    update();
}

void CSxGroupBox::SetLineStyle(int style)
{
    m_nLineStyle = (style == kLineEtched2 || style == kLineFlat) ? style : kLineEtched;
    update();
}

std::pair<int, int> CSxGroupBox::CaptionSpan(const Rect& frame, int textWidth, int align, int margin)
{
    switch (align) {
    case kAlignRight: {
        const int x2 = frame.right - margin;
        // A frame with right 200, text width 60 and margin 8 gives the gap [132, 192]. Left
        // alignment gives [8, 68], and centre gives [70, 130].
        return {x2 - textWidth, x2};
    }
    case kAlignCenter: {
        // Measured from the box's own left edge, which is 0 for every box.
        const int x1 = (frame.Width() - textWidth) / 2;
        return {x1, x1 + textWidth};
    }
    default: {
        const int x1 = frame.left + margin;
        return {x1, x1 + textWidth};
    }
    }
}

std::pair<int, int> CSxGroupBox::CurrentCaptionSpan() const
{
    const int w = QFontMetrics(m_font).horizontalAdvance(m_strText);
    return CaptionSpan(FrameRect(), w, m_nAlign, m_nMargin);
}

int CSxGroupBox::TopLineY() const
{
    // Half the line height of the widget's own font below the frame top, minus one.
    return FrameRect().top + QFontMetrics(font()).height() / 2 - 1;
}

void CSxGroupBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const int y = TopLineY();
    const auto [x1, x2] = CurrentCaptionSpan();
    const int d = m_nLineWidth;
    const Rect frame = FrameRect();
    const int L = frame.left;
    const int R = frame.right;
    const int B = frame.bottom;

    const auto pen = [d](const QColor& colour) {
        return QPen(colour, d, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    };
    // Dark line: round the box from the caption's left end to its right end.
    painter.setPen(pen(DarkLineColor()));
    // With line width 1 on a 200x100 box, the line starts at the caption's left end and runs
    // through (0,y), (0,99), (199,99) and (199,y), ending at the caption's right end.
    const std::array<QPoint, 6> dark{QPoint(x1, y), QPoint(L, y), QPoint(L, B - d), QPoint(R - d, B - d),
                                     QPoint(R - d, y), QPoint(x2, y)};
    painter.drawPolyline(dark.data(), static_cast<int>(dark.size()));
    // Light line one pixel inside on the top and left, outside on the bottom
    // and right.
    painter.setPen(pen(LightLineColor()));
    const std::array<QPoint, 3> lightLeft{QPoint(x1, y + d), QPoint(L + d, y + d), QPoint(L + d, B - 2 * d)};
    painter.drawPolyline(lightLeft.data(), static_cast<int>(lightLeft.size()));
    const std::array<QPoint, 3> lightBottom{QPoint(L + d, B), QPoint(R, B), QPoint(R, y + d)};
    painter.drawPolyline(lightBottom.data(), static_cast<int>(lightBottom.size()));
    // The light top segment on the right side, one line-width below the dark line, ending at the
    // caption gap.
    painter.drawLine(QPoint(R - 2 * d, y + d), QPoint(x2, y + d));

    // The frame and its gap are already drawn, so a disabled or captionless box still shows the
    // gap.
    if (m_strText.isEmpty() || m_bNoCaption || !IsWindowEnabled(*this))
        return;
    painter.setFont(m_font);
    painter.setPen(m_clrText);
    // The text rectangle ends on the top line and is m_nTextYOffset tall. With offset 0 it has no
    // height, and TextDontClip draws the caption centred on the line.
    painter.drawText(QRect(x1, y - m_nTextYOffset, x2 - x1, m_nTextYOffset),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, m_strText);
}
