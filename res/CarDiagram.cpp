/*
 * Draws a car seen from above, front up, and gives the rectangles where each speaker group's
 * controls go, both from one set of design-unit coordinates. A Frame maps those units onto the
 * given body rectangle, so the drawing and the zones stretch together. PaintCar paints in layers,
 * each over the last: wheels and mirrors, body and lamps, windows, the open cabin, then the front
 * mark on the hood.
 */
#include "res/CarDiagram.h"

#include "res/Artwork.h"
#include "res/Palette.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>

namespace art {
namespace {

// The car is drawn in design units: a body 284 wide and 432 long, mapped
// onto the body rectangle it is given.
constexpr double kDesignWidth = 284;
constexpr double kDesignLength = 432;

// Lengthwise: hood, windscreen, dash, the pillars between the doors, rear
// window, trunk.
constexpr double kWindscreenTop = 26;
constexpr double kCabinTop = 62;
constexpr double kDashBottom = 92;
constexpr double kPillarB = 204;
constexpr double kCabinBottom = 310;
constexpr double kTrunkTop = 334;
// Across: the doors' thickness.
constexpr double kDoor = 14;

// One zone in design units; its sides may go below 0 or past kDesignWidth, so side zones reach
// beyond the doors.
struct ZoneBox {
    CarZone zone;
    double left;
    double top;
    double right;
    double bottom;
};
// Searched in order by CarZoneRect. FrontCentre overlaps the front side zones across u 80..130 and
// 154..220, and the front and rear side zones meet at kPillarB.
constexpr std::array<ZoneBox, 6> kZones{{
    {CarZone::FrontLeft, -50, kWindscreenTop, 130, kPillarB},
    {CarZone::FrontCentre, 80, kWindscreenTop, 220, kDashBottom + 30},
    {CarZone::FrontRight, 154, kWindscreenTop, 334, kPillarB},
    {CarZone::RearLeft, -50, kPillarB, 130, kCabinBottom},
    {CarZone::RearRight, 154, kPillarB, 334, kCabinBottom},
    {CarZone::Trunk, -10, kCabinBottom, 294, kDesignLength + 8},
}};

constexpr QRgb kBodyEdge = 0xFF2C3650;
constexpr QRgb kBodyMiddle = 0xFF4A5874;
constexpr QRgb kOutline = 0xFF0A0D15;
constexpr QRgb kGlassTop = 0xFF5E86A8;
constexpr QRgb kGlassBottom = 0xFF1E3046;
constexpr QRgb kInterior = 0xFF161B27;
constexpr QRgb kDash = 0xFF232A3B;
constexpr QRgb kSeat = 0xFF323C52;
constexpr QRgb kSeatBack = 0xFF3C4862;
constexpr QRgb kTyre = 0xFF07090E;
constexpr QRgb kHeadlight = 0xFFF2E6A8;
constexpr QRgb kTaillight = 0xFFC8323A;

// Maps design units onto the body rectangle.
class Frame {
public:
    // The axes scale separately: a 142 x 216 body gives m_sx = m_sy = 0.5, while one stretched to
    // 284 x 216 keeps m_sx at 1 and halves m_sy.
    explicit Frame(const QRectF& body)
        : m_body(body), m_sx(body.width() / kDesignWidth), m_sy(body.height() / kDesignLength)
    {
    }
    // With the body at (100, 50) and both scales 0.5, At(36, 0) is (118, 50).
    QPointF At(double u, double v) const { return {m_body.left() + u * m_sx, m_body.top() + v * m_sy}; }
    QRectF Box(double left, double top, double right, double bottom) const
    {
        return QRectF(At(left, top), At(right, bottom));
    }
    // The tighter axis's scale, used for corner radii so they shrink with that axis when the body
    // is stretched unevenly.
    double Scale() const { return std::min(m_sx, m_sy); }

private:
    QRectF m_body;
    double m_sx;
    double m_sy;
};

QColor Colour(QRgb rgb)
{
    return QColor::fromRgba(rgb);
}

// Straight sides with a quadratic curve at each corner: 36 across and 40 along at the front, 38
// across and 36 along at the rear, traced clockwise and closed.
QPainterPath BodyPath(const Frame& f)
{
    QPainterPath path;
    path.moveTo(f.At(36, 0));
    path.lineTo(f.At(kDesignWidth - 36, 0));
    path.quadTo(f.At(kDesignWidth - 2, 2), f.At(kDesignWidth, 40));
    path.lineTo(f.At(kDesignWidth, kDesignLength - 36));
    path.quadTo(f.At(kDesignWidth - 2, kDesignLength - 2), f.At(kDesignWidth - 38, kDesignLength));
    path.lineTo(f.At(38, kDesignLength));
    path.quadTo(f.At(2, kDesignLength - 2), f.At(0, kDesignLength - 36));
    path.lineTo(f.At(0, 40));
    path.quadTo(f.At(2, 2), f.At(36, 0));
    path.closeSubpath();
    return path;
}

QPolygonF Quad(const Frame& f, std::array<QPointF, 4> corners)
{
    QPolygonF polygon;
    for (const QPointF& c : corners)
        polygon << f.At(c.x(), c.y());
    return polygon;
}

void PaintWheels(QPainter& p, const Frame& f)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(kTyre));
    const double radius = 3 * f.Scale();
    // Axles at v 32 and kCabinBottom - 20 = 290, sides at u -8 and kDesignWidth: four 8 x 50 tyres
    // just outside the body.
    for (const double top : {32.0, kCabinBottom - 20})
        for (const double left : {-8.0, kDesignWidth})
            p.drawRoundedRect(f.Box(left, top, left + 8, top + 50), radius, radius);
    // Mirrors at the foot of the windscreen.
    p.setBrush(Colour(kBodyEdge));
    p.setPen(QPen(Colour(kOutline), 1.0));
    for (const double left : {-12.0, kDesignWidth})
        p.drawRoundedRect(f.Box(left, kCabinTop - 4, left + 12, kCabinTop + 8), radius, radius);
}

void PaintBody(QPainter& p, const Frame& f)
{
    QLinearGradient across(f.At(0, 0), f.At(kDesignWidth, 0));
    across.setColorAt(0.0, Colour(kBodyEdge));
    across.setColorAt(0.5, Colour(kBodyMiddle));
    across.setColorAt(1.0, Colour(kBodyEdge));
    p.setPen(QPen(Colour(kOutline), 1.5));
    p.setBrush(across);
    p.drawPath(BodyPath(f));
    // Lamps: the front is where the headlights are.
    const double radius = 2 * f.Scale();
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(kHeadlight));
    // The front is v 0, so the headlights sit on the top edge and the taillights at v 425..430.
    p.drawRoundedRect(f.Box(22, 2, 62, 8), radius, radius);
    p.drawRoundedRect(f.Box(kDesignWidth - 62, 2, kDesignWidth - 22, 8), radius, radius);
    p.setBrush(Colour(kTaillight));
    p.drawRoundedRect(f.Box(18, kDesignLength - 7, 58, kDesignLength - 2), radius, radius);
    p.drawRoundedRect(f.Box(kDesignWidth - 58, kDesignLength - 7, kDesignWidth - 18, kDesignLength - 2), radius,
        radius);
}

void PaintGlass(QPainter& p, const Frame& f)
{
    p.setPen(QPen(Colour(kOutline), 1.0));
    // The windscreen narrows from 20 units in at kWindscreenTop to 32 in at kCabinTop; the rear
    // window is its mirror.
    const QPolygonF windscreen = Quad(f, {{{20, kWindscreenTop}, {kDesignWidth - 20, kWindscreenTop},
                                          {kDesignWidth - 32, kCabinTop}, {32, kCabinTop}}});
    QLinearGradient front(f.At(0, kWindscreenTop), f.At(0, kCabinTop));
    front.setColorAt(0.0, Colour(kGlassTop));
    front.setColorAt(1.0, Colour(kGlassBottom));
    p.setBrush(front);
    p.drawPolygon(windscreen);
    const QPolygonF rear = Quad(f, {{{32, kCabinBottom}, {kDesignWidth - 32, kCabinBottom},
                                     {kDesignWidth - 20, kTrunkTop}, {20, kTrunkTop}}});
    QLinearGradient back(f.At(0, kCabinBottom), f.At(0, kTrunkTop));
    back.setColorAt(0.0, Colour(kGlassBottom));
    back.setColorAt(1.0, Colour(kGlassTop));
    p.setBrush(back);
    p.drawPolygon(rear);
}

// The cabin with its roof taken off: dash, seats facing forward, doors.
void PaintCabin(QPainter& p, const Frame& f)
{
    const double r = 6 * f.Scale();
    p.setPen(QPen(Colour(kOutline), 1.0));
    p.setBrush(Colour(kInterior));
    p.drawRoundedRect(f.Box(kDoor, kCabinTop, kDesignWidth - kDoor, kCabinBottom), r, r);
    p.setBrush(Colour(kDash));
    p.drawRoundedRect(f.Box(kDoor, kCabinTop, kDesignWidth - kDoor, kDashBottom), r, r);
    // Front seats, then the rear bench: a cushion with its backrest behind.
    auto seat = [&](double left, double right, double top, double bottom) {
        // The cushion takes the front 72 percent, inset 4 per side; the backrest fills the rest.
        // For seat(40, 120, 112, 196): back = 112 + 84 x 0.72 = 172.48, the cushion spans 44..116
        // and the backrest 40..120.
        const double back = top + (bottom - top) * 0.72;
        p.setBrush(Colour(kSeat));
        p.drawRoundedRect(f.Box(left + 4, top, right - 4, back), r, r);
        p.setBrush(Colour(kSeatBack));
        p.drawRoundedRect(f.Box(left, back, right, bottom), r, r);
    };
    seat(40, 120, 112, 196);
    seat(kDesignWidth - 120, kDesignWidth - 40, 112, 196);
    seat(40, kDesignWidth / 2 - 2, 222, 302);
    seat(kDesignWidth / 2 + 2, kDesignWidth - 40, 222, 302);
    // Doors: the seams at the pillars and a handle on each door.
    p.setPen(QPen(Colour(kOutline), 1.2));
    // Seams across the kDoor band on each side at three stations bound the front and rear doors.
    for (const double v : {kCabinTop, kPillarB, kCabinBottom}) {
        p.drawLine(f.At(0, v), f.At(kDoor, v));
        p.drawLine(f.At(kDesignWidth - kDoor, v), f.At(kDesignWidth, v));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(kBodyMiddle).lighter(130));
    // One handle sits 30 units above each door's rear seam, inside the door band; the 1.5 corner
    // radius is in painter units and does not scale.
    for (const double v : {kPillarB - 30, kCabinBottom - 30})
        for (const double u : {3.0, kDesignWidth - 11})
            p.drawRoundedRect(f.Box(u, v, u + 8, v + 4), 1.5, 1.5);
}

// An arrow pointing forward and the word for the front, on the hood.
void PaintFrontMark(QPainter& p, const Frame& f, const QString& front, bool chinese)
{
    const QFont font = chinese ? ChineseFont(12, true) : LatinFont(11, true);
    const QFontMetricsF fm(font);
    // The arrow size and the gap are painter units, not scaled with the car.
    const double arrow = 9;
    const double gap = 4;
    const double width = arrow + gap + fm.horizontalAdvance(front);
    const QRectF hood = f.Box(0, 0, kDesignWidth, kWindscreenTop);
    // The arrow and text are centred together: with a text advance of 30, width = 9 + 4 + 30 = 43,
    // so a hood centred at x 171 gives left 149.5 and text starting at 162.5.
    const double left = hood.center().x() - width / 2;
    const double mid = hood.center().y() + 1;
    const QColor ink = palette::Color(palette::LightText).lighter(115);
    QPainterPath triangle;
    // With the apex on top and the base below, the arrow points forward.
    triangle.moveTo(left + arrow / 2, mid - arrow / 2);
    triangle.lineTo(left + arrow, mid + arrow / 2);
    triangle.lineTo(left, mid + arrow / 2);
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(triangle);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRectF(left + arrow + gap, hood.top(), width, hood.height()),
        static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter), front);
}

} // namespace

QRectF CarZoneRect(const QRectF& body, CarZone zone)
{
    const Frame f(body);
    // A value missing from kZones yields an empty rectangle.
    for (const ZoneBox& z : kZones)
        if (z.zone == zone)
            return f.Box(z.left, z.top, z.right, z.bottom);
    return {};
}

void PaintCar(QPainter& p, const QRectF& body, const QString& front, bool chinese)
{
    const Frame f(body);
    // save/restore keeps the hints, pens, brushes and font from staying on the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    PaintWheels(p, f);
    PaintBody(p, f);
    PaintGlass(p, f);
    PaintCabin(p, f);
    PaintFrontMark(p, f, front, chinese);
    p.restore();
}

} // namespace art
