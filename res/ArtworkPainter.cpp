/*
 * Turns one table row into an ARGB32 premultiplied image, painted in the row's own pixel
 * coordinates. Render picks a painting routine by the row's kind. Most routines share the same
 * helpers: ColoursFor turns the face, ink, accent and state into gradient colours; PaintFace draws
 * the rounded body and returns the box left for content; DrawContent, DrawText and DrawGlyph then
 * place the label and pictogram in that box. Background rows are painted first and then covered by
 * every decoration row carrying their id. RenderPlaceholder paints the magenta box that stands in
 * for an id with no row.
 */
#include "res/ArtworkPainter.h"

#include "res/CarDiagram.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// ---------------------------------------------------------------- colours

QColor Rgb(QRgb value, QRgb fallback)
{
    // A colour field of 0 always selects the fallback. This means fully transparent black can
    // never be asked for through a row.
    return QColor::fromRgba(value != 0 ? value : fallback);
}

// Default face of the dark skin: a little lighter than the navy panels, so
// buttons stand out from the page.
constexpr QRgb kFaceDefault = 0xFF2E3850;
// Near-black outline shared by normal face borders, lamp rims and the derived disabled border.
constexpr QRgb kOutline = 0xFF0A0D15;
// Grey used for text and glyphs of disabled pictures across the kinds.
constexpr QRgb kDisabledInk = 0xFF646B7D;

// Uses Qt's HSL lightness (0–255), where (max+min)/2 over the channels. The default face
// 0xFF2E3850 gives (80+46)/2 = 63, so it counts as dark and gets light ink.
bool IsLight(const QColor& c)
{
    return c.lightness() > 150;
}

// The colours of a face in one state.
struct FaceColours {
    // top and bottom are the ends of the vertical body gradient, border is the 1 px outline pen,
    // and ink is the colour passed on to DrawContent.
    QColor top;
    QColor bottom;
    QColor border;
    QColor ink;
    double gloss;   // opacity of the upper sheen
    bool sunken;    // pressed look: inner shadow, content one pixel down
};

// The base is the row's face or the default, the accent is the row's accent or Teal, and the ink
// is the row's ink or a colour chosen by base lightness. Hover and Pressed vary the base. Checked
// and Active are built from the accent alone, so a row's face colour does not show in those
// states. Normal leaves the switch and takes the final return.
FaceColours ColoursFor(const Entry& e)
{
    const QColor base = Rgb(e.face, kFaceDefault);
    const QColor accent = Rgb(e.accent, palette::Teal);
    const bool light = IsLight(base);
    const QColor ink = Rgb(e.ink, light ? palette::Navy : palette::LightText);
    switch (e.state) {
    case State::Hover:
        // Hover lightens the base and tints the border from the accent. On dark faces the ink
        // turns white even when the row sets its own ink.
        return {base.lighter(165), base.lighter(112), accent.lighter(125),
                light ? ink : QColor(Qt::white), 0.22, false};
    case State::Pressed:
        // Pressed has no gloss and is sunken. PaintFace then shades the top edge and moves the
        // content one pixel down. On dark faces the ink becomes a light accent.
        return {base.darker(150), base.darker(105), accent, light ? ink : accent.lighter(190), 0.0, true};
    case State::Checked:
        return {accent.lighter(135), accent.darker(135), accent.darker(190), QColor(Qt::white), 0.22, false};
    case State::Active:
        return {accent.lighter(165), accent.darker(110), accent.lighter(150), QColor(Qt::white), 0.28, false};
    case State::Disabled: {
        // qGray weights the channels as (11r+16g+5b)/32. For the default face (46,56,80) this
        // gives 56, so the flat colour is (56,56,66).
        const int grey = qGray(base.rgb());
        // The slight blue lift is clamped so near-white faces stay within 255.
        const QColor flat = QColor(grey, grey, std::min(255, grey + 10));
        return {flat.darker(105), flat.darker(125), QColor(kOutline).lighter(150),
                QColor(kDisabledInk), 0.0, false};
    }
    case State::Normal:
        break;
    }
    // Normal: a gradient a little lighter and darker than the base, the dark outline, and a faint
    // sheen.
    return {base.lighter(138), base.darker(118), QColor(kOutline), ink, 0.16, false};
}

// ---------------------------------------------------------------- text

QString LabelOf(const Entry& e)
{
    // Only the label of the row's language is returned. Lang::None gives an empty label even when
    // en or zh is set, and a null pointer gives empty as well.
    switch (e.lang) {
    case Lang::English:
        return e.en != nullptr ? QString::fromUtf8(e.en) : QString();
    case Lang::Chinese:
        return e.zh != nullptr ? QString::fromUtf8(e.zh) : QString();
    case Lang::None:
        break;
    }
    return {};
}

QFont FontFor(Lang lang, int pixelSize, bool bold)
{
    // Everything that is not Chinese, Lang::None included, is set in the Latin font.
    return lang == Lang::Chinese ? ChineseFont(pixelSize, bold) : LatinFont(pixelSize, bold);
}

// Draws text inside the box, shrinking the font (not below 8 px) until every
// line fits, and eliding what still does not.
void DrawText(QPainter& p, const QRectF& box, const QString& text, Lang lang, int pixelSize,
              bool bold, const QColor& ink, Qt::Alignment align)
{
    // Empty text or a box under 2 px draws nothing and leaves the painter's font and pen as they
    // were.
    if (text.isEmpty() || box.width() < 2 || box.height() < 2)
        return;
    // Each line must fit the width on its own, and the stack of lines must fit the height.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int size = pixelSize;
    QFont font = FontFor(lang, size, bold);
    auto fits = [&](const QFont& f) {
        const QFontMetricsF fm(f);
        // The line height times the line count may exceed the box by 2 px. For example, two lines
        // about 15 px high (30 px) in a 24 px box fail, so the font shrinks.
        if (fm.height() * static_cast<double>(lines.size()) > box.height() + 2)
            return false;
        return std::all_of(lines.begin(), lines.end(),
                           [&](const QString& l) { return fm.horizontalAdvance(l) <= box.width(); });
    };
    // Shrinks one pixel at a time and stops at 8 px even if the text still does not fit. A
    // starting size of 8 or less is never changed.
    while (size > 8 && !fits(font))
        font = FontFor(lang, --size, bold);
    p.setFont(font);
    const QFontMetricsF fm(font);
    QStringList shown;
    // Lines still too wide at the final size are cut at the right with an ellipsis to the box
    // width.
    for (const QString& l : lines)
        shown << fm.elidedText(l, Qt::ElideRight, box.width());
    p.setPen(ink);
    // TextDontClip lets the text use the 2 px of height tolerance allowed above instead of being
    // cut at the box edge.
    p.drawText(box, static_cast<int>(align) | Qt::TextDontClip, shown.join(QLatin1Char('\n')));
}

int LabelPixelSize(const Entry& e, double height)
{
    // The label is about 52% of the content height, clamped to 9–13 px (14 for Chinese). Height 22
    // gives 11, height 30 gives 16 and is capped to 13 or 14, and height 12 gives 6 and is raised
    // to 9.
    const int fromHeight = static_cast<int>(std::lround(height * 0.52));
    const int cap = e.lang == Lang::Chinese ? 14 : 13;
    return std::clamp(fromHeight, 9, cap);
}

// ---------------------------------------------------------------- glyphs

void DrawGlyph(QPainter& p, Glyph g, const QRectF& box, const QColor& ink)
{
    if (g == Glyph::None)
        return;
    // Each glyph is drawn in the largest square centred in the box, with points given as fractions
    // of that square through at(). The stroke is s/9 but never under 1.2, so s=18 gives 2.0.
    const double s = std::min(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    const double lw = std::max(1.2, s / 9.0);
    QPen pen(ink, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The save/restore pair keeps the pen and brush changes made by the cases (triangle, Tick,
    // Dot) from reaching the caller.
    p.save();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto at = [&](double fx, double fy) { return QPointF(r.left() + fx * s, r.top() + fy * s); };
    // Arrows are filled solid with the ink and have no outline.
    auto triangle = [&](QPointF a, QPointF b, QPointF c) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(path);
    };
    switch (g) {
    case Glyph::None:
        break;
    case Glyph::Minimise:
        p.drawLine(at(0.25, 0.68), at(0.75, 0.68));
        break;
    case Glyph::Close:
        p.drawLine(at(0.28, 0.28), at(0.72, 0.72));
        p.drawLine(at(0.72, 0.28), at(0.28, 0.72));
        break;
    case Glyph::ArrowUp:
        triangle(at(0.5, 0.28), at(0.78, 0.68), at(0.22, 0.68));
        break;
    case Glyph::ArrowDown:
        triangle(at(0.22, 0.32), at(0.78, 0.32), at(0.5, 0.72));
        break;
    case Glyph::ArrowLeft:
        triangle(at(0.30, 0.5), at(0.70, 0.22), at(0.70, 0.78));
        break;
    case Glyph::ArrowRight:
        triangle(at(0.70, 0.5), at(0.30, 0.22), at(0.30, 0.78));
        break;
    case Glyph::Plus:
        p.drawLine(at(0.25, 0.5), at(0.75, 0.5));
        p.drawLine(at(0.5, 0.25), at(0.5, 0.75));
        break;
    case Glyph::Minus:
        p.drawLine(at(0.25, 0.5), at(0.75, 0.5));
        break;
    case Glyph::Lock:
    case Glyph::Unlock: {
        const QRectF body(at(0.22, 0.46), at(0.78, 0.86));
        QPainterPath shackle;
        const double top = 0.14;
        if (g == Glyph::Lock) {
            shackle.moveTo(at(0.33, 0.46));
            shackle.lineTo(at(0.33, 0.34));
            // The arc runs from 180° through the top to 0°. Its rectangle is centred at 0.34, so
            // it starts exactly at the current point and the shackle forms one smooth stroke.
            shackle.arcTo(QRectF(at(0.33, top), at(0.67, top + 0.40)), 180, -180);
            shackle.lineTo(at(0.67, 0.46));
        } else {
            shackle.moveTo(at(0.33, 0.46));
            shackle.lineTo(at(0.33, 0.30));
            // This open shackle is raised 0.06. Its right leg stops at 0.26, well above the body
            // top at 0.46.
            shackle.arcTo(QRectF(at(0.33, top - 0.06), at(0.67, top + 0.34)), 180, -180);
            shackle.lineTo(at(0.67, 0.26));
        }
        // The body is filled after the shackle, so it covers the ends of the legs.
        p.drawPath(shackle);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(body, s * 0.06, s * 0.06);
        break;
    }
    case Glyph::Link: {
        // Two pills overlap between 0.42 and 0.58 to form chain links. A radius of half the height
        // rounds their ends fully.
        const QRectF a(at(0.06, 0.32), at(0.58, 0.68));
        const QRectF b(at(0.42, 0.32), at(0.94, 0.68));
        p.drawRoundedRect(a, a.height() / 2, a.height() / 2);
        p.drawRoundedRect(b, b.height() / 2, b.height() / 2);
        break;
    }
    case Glyph::Speaker: {
        QPainterPath cone;
        cone.moveTo(at(0.16, 0.38));
        cone.lineTo(at(0.34, 0.38));
        cone.lineTo(at(0.56, 0.20));
        cone.lineTo(at(0.56, 0.80));
        cone.lineTo(at(0.34, 0.62));
        cone.lineTo(at(0.16, 0.62));
        cone.closeSubpath();
        p.setBrush(ink);
        p.drawPath(cone);
        p.setBrush(Qt::NoBrush);
        // drawArc takes angles in sixteenths of a degree. Each arc covers −50° to +50° around the
        // right side, making two sound waves of growing size.
        p.drawArc(QRectF(at(0.50, 0.34), at(0.74, 0.66)), -50 * 16, 100 * 16);
        p.drawArc(QRectF(at(0.52, 0.22), at(0.88, 0.78)), -50 * 16, 100 * 16);
        break;
    }
    case Glyph::Power:
        // Starting at 120° and sweeping 300° leaves a 60° gap at the top, and the vertical stroke
        // stands in that gap.
        p.drawArc(QRectF(at(0.22, 0.24), at(0.78, 0.80)), 120 * 16, 300 * 16);
        p.drawLine(at(0.5, 0.16), at(0.5, 0.48));
        break;
    case Glyph::Phase:
        p.drawEllipse(QRectF(at(0.24, 0.24), at(0.76, 0.76)));
        p.drawLine(at(0.24, 0.80), at(0.76, 0.20));
        break;
    case Glyph::Gear: {
        p.drawEllipse(QRectF(at(0.36, 0.36), at(0.64, 0.64)));
        // Eight spokes every 45° run from 0.22 to 0.38 of s from the centre, outside the hub of
        // radius 0.14.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            const QPointF c = r.center();
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * s * 0.22,
                       c + QPointF(std::cos(a), std::sin(a)) * s * 0.38);
        }
        break;
    }
    case Glyph::Globe:
        p.drawEllipse(QRectF(at(0.18, 0.18), at(0.82, 0.82)));
        p.drawEllipse(QRectF(at(0.36, 0.18), at(0.64, 0.82)));
        p.drawLine(at(0.18, 0.5), at(0.82, 0.5));
        break;
    case Glyph::Folder: {
        QPainterPath path;
        path.moveTo(at(0.14, 0.30));
        path.lineTo(at(0.40, 0.30));
        path.lineTo(at(0.46, 0.38));
        path.lineTo(at(0.86, 0.38));
        path.lineTo(at(0.86, 0.78));
        path.lineTo(at(0.14, 0.78));
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case Glyph::Disk:
        p.drawRoundedRect(QRectF(at(0.18, 0.18), at(0.82, 0.82)), s * 0.05, s * 0.05);
        p.drawRect(QRectF(at(0.32, 0.18), at(0.68, 0.40)));
        p.drawRect(QRectF(at(0.30, 0.56), at(0.70, 0.82)));
        break;
    case Glyph::Chip:
        p.drawRect(QRectF(at(0.28, 0.28), at(0.72, 0.72)));
        for (int i = 0; i < 3; ++i) {
            // Three pins per side, at 0.36, 0.50 and 0.64 of the square.
            const double f = 0.36 + 0.14 * i;
            p.drawLine(at(f, 0.16), at(f, 0.28));
            p.drawLine(at(f, 0.72), at(f, 0.84));
            p.drawLine(at(0.16, f), at(0.28, f));
            p.drawLine(at(0.72, f), at(0.84, f));
        }
        break;
    case Glyph::Tick: {
        QPainterPath tick;
        tick.moveTo(at(0.22, 0.52));
        tick.lineTo(at(0.42, 0.72));
        tick.lineTo(at(0.80, 0.28));
        // The tick uses a pen 1.3 times thicker. The restore call at the end puts the shared pen
        // back.
        p.setPen(QPen(ink, lw * 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        break;
    }
    case Glyph::Dot:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(r.center(), s * 0.18, s * 0.18);
        break;
    }
    p.restore();
}

// Glyph and label side by side (glyph left), or either alone, centred.
void DrawContent(QPainter& p, const QRectF& box, const Entry& e, const QColor& ink)
{
    // Chooses one of three layouts: label only, glyph only, or glyph with label. The label size
    // follows the content box height.
    const QString label = LabelOf(e);
    const int px = LabelPixelSize(e, box.height());
    if (e.glyph == Glyph::None) {
        DrawText(p, box.adjusted(3, 0, -3, 0), label, e.lang, px, false, ink, Qt::AlignCenter);
        return;
    }
    if (label.isEmpty()) {
        // A glyph alone fills 90% of the box's smaller side.
        const double g = std::min(box.width(), box.height()) * 0.9;
        DrawGlyph(p, e.glyph, QRectF(box.center().x() - g / 2, box.center().y() - g / 2, g, g), ink);
        return;
    }
    // Beside a label the glyph is 80% of the height and at most 18 px. The text width is capped so
    // that glyph and text fit with 10 px to spare.
    const double g = std::min(box.height() * 0.8, 18.0);
    const QFontMetricsF fm(FontFor(e.lang, px, false));
    const double textW = std::min(fm.horizontalAdvance(label), box.width() - g - 10);
    // ArrowDown is placed differently: the arrow goes at the right edge and the label is centred
    // in the rest.
    if (e.glyph == Glyph::ArrowDown) {
        // A drop-down face: the label centred, the arrow at the right edge.
        const double ga = std::min(g, 12.0);
        DrawGlyph(p, e.glyph, QRectF(box.right() - ga - 5, box.center().y() - ga / 2, ga, ga), ink);
        DrawText(p, box.adjusted(4, 0, -(ga + 8), 0), label, e.lang, px, false, ink, Qt::AlignCenter);
        return;
    }
    // Glyph, 4 px gap and text are centred as one group. For example, a 100 px box with g=16 and
    // textW=40 has total=60, so the glyph starts 30 px left of the centre.
    const double total = g + 4 + textW;
    const double left = box.center().x() - total / 2;
    DrawGlyph(p, e.glyph, QRectF(left, box.center().y() - g / 2, g, g), ink);
    // The extra pixel keeps a label measured at exactly textW from failing DrawText's width test
    // and being shrunk.
    DrawText(p, QRectF(left + g + 4, box.top(), textW + 1, box.height()), label, e.lang, px, false, ink,
             Qt::AlignVCenter | Qt::AlignLeft);
}

// ---------------------------------------------------------------- shapes

double RadiusFor(double w, double h)
{
    // The corner radius is 22% of the smaller side, clamped to 2–7. A height of 24 gives 5.28, 40
    // gives 7, and 8 gives 2.
    return std::clamp(std::min(w, h) * 0.22, 2.0, 7.0);
}

// A rounded face: outline, gradient body, sheen and inner highlight; the
// content box is returned (one pixel lower when pressed).
QRectF PaintFace(QPainter& p, const QRectF& outer, const FaceColours& c, double radius)
{
    // The half-pixel inset puts the 1 px border on pixel centres so it stays crisp with
    // antialiasing.
    const QRectF body = outer.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient grad(body.topLeft(), body.bottomLeft());
    grad.setColorAt(0.0, c.top);
    grad.setColorAt(1.0, c.bottom);
    p.setPen(QPen(c.border, 1.0));
    p.setBrush(grad);
    p.drawRoundedRect(body, radius, radius);

    // The inner box lies one pixel inside the border. The shading, sheen and returned content box
    // all use it.
    const QRectF inner = body.adjusted(1, 1, -1, -1);
    if (c.sunken) {
        // Inner shadow along the top edge.
        QLinearGradient shade(inner.topLeft(), QPointF(inner.left(), inner.top() + std::min(6.0, inner.height() / 2)));
        shade.setColorAt(0.0, QColor(0, 0, 0, 110));
        shade.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        // Using radius − 1 makes the inner shape follow the border's curve.
        p.drawRoundedRect(inner, radius - 1, radius - 1);
    } else {
        if (c.gloss > 0) {
            QRectF upper = inner;
            // The sheen covers the upper 48% and fades from the gloss alpha to a quarter of it.
            // Gloss 0.22 gives alpha 56 fading to 14.
            upper.setHeight(inner.height() * 0.48);
            QLinearGradient sheen(upper.topLeft(), upper.bottomLeft());
            sheen.setColorAt(0.0, QColor(255, 255, 255, static_cast<int>(255 * c.gloss)));
            sheen.setColorAt(1.0, QColor(255, 255, 255, static_cast<int>(255 * c.gloss * 0.25)));
            p.setPen(Qt::NoPen);
            p.setBrush(sheen);
            p.drawRoundedRect(upper, radius - 1, radius - 1);
        }
        // Thin highlight under the top edge.
        p.setPen(QPen(QColor(255, 255, 255, c.gloss > 0 ? 70 : 30), 1.0));
        p.drawLine(QPointF(inner.left() + radius / 2, inner.top() + 0.5),
                   QPointF(inner.right() - radius / 2, inner.top() + 0.5));
    }
    // Only pressed faces move their content down one pixel.
    return c.sunken ? inner.translated(0, 1) : inner;
}

QImage NewImage(const Entry& e)
{
    // Sizes of zero or less are raised to 1×1, so every row yields a valid image. The transparent
    // fill keeps unpainted corners see-through.
    QImage img(std::max<int>(1, e.width), std::max<int>(1, e.height), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void PaintFaceKind(QPainter& p, const Entry& e)
{
    const FaceColours c = ColoursFor(e);
    const QRectF outer(0, 0, e.width, e.height);
    // Face and Icon rows are painted alike; the difference comes only from their size, glyph and
    // label.
    const QRectF content = PaintFace(p, outer, c, RadiusFor(e.width, e.height));
    DrawContent(p, content, e, c.ink);
}

void PaintTab(QPainter& p, const Entry& e)
{
    FaceColours c = ColoursFor(e);
    const QRectF outer(0, 0, e.width, e.height);
    const double r = RadiusFor(e.width, e.height);
    // Square bottom corners: draw a taller face and let the image clip it.
    PaintFace(p, outer.adjusted(0, 0, 0, r + 1), c, r);
    p.setPen(QPen(c.border, 1.0));
    // The border is redrawn along the last pixel row to close the square bottom.
    p.drawLine(QPointF(0, e.height - 0.5), QPointF(e.width, e.height - 0.5));
    // A 2 px accent bar sits just above that border. Pressed uses a dimmer tint (lighter 120) than
    // Checked or Active (160).
    if (e.state == State::Checked || e.state == State::Active || e.state == State::Pressed) {
        const QColor bar = Rgb(e.accent, palette::Teal).lighter(e.state == State::Pressed ? 120 : 160);
        p.fillRect(QRectF(2, e.height - 3, e.width - 4, 2), bar);
    }
    // The content box ends above the bar. PaintFace's pressed offset is not used here, so a
    // pressed tab's label does not move.
    DrawContent(p, QRectF(1, 1, e.width - 2, e.height - 4), e, c.ink);
}

void PaintToggle(QPainter& p, const Entry& e)
{
    // A checked toggle is coloured as Normal, so "on" shows only through the lamp. The copy leaves
    // res and axis at their defaults, which ColoursFor does not read.
    const FaceColours c = ColoursFor(Entry{e.id, e.width, e.height, e.kind,
                                           e.state == State::Checked ? State::Normal : e.state, e.lang,
                                           e.glyph, e.en, e.zh, e.face, e.ink, e.accent});
    const QRectF outer(0, 0, e.width, e.height);
    const QRectF content = PaintFace(p, outer, c, RadiusFor(e.width, e.height));
    const bool on = e.state == State::Checked || e.state == State::Active;
    // The lamp diameter is 42% of the content height, clamped to 5–11 px. It sits 4 px from the
    // content's left edge.
    const double d = std::clamp(content.height() * 0.42, 5.0, 11.0);
    const QPointF centre(content.left() + 4 + d / 2, content.center().y());
    // The lit lamp uses the row's accent, or its own green when the accent is 0.
    const QColor lampOn = Rgb(e.accent, 0xFF2FE0A0);
    if (on) {
        // The glow has twice the lamp's radius and is drawn only when the toggle is on.
        QRadialGradient glow(centre, d);
        glow.setColorAt(0.0, QColor(lampOn.red(), lampOn.green(), lampOn.blue(), 160));
        glow.setColorAt(1.0, QColor(lampOn.red(), lampOn.green(), lampOn.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(centre, d, d);
    }
    // The gradient centre is moved up and to the left to give the lamp a highlight.
    QRadialGradient lamp(centre - QPointF(d * 0.15, d * 0.15), d * 0.6);
    lamp.setColorAt(0.0, on ? lampOn.lighter(170) : QColor(0x70, 0x76, 0x86));
    lamp.setColorAt(1.0, on ? lampOn.darker(120) : QColor(0x22, 0x27, 0x33));
    p.setPen(QPen(QColor(kOutline), 1.0));
    p.setBrush(lamp);
    p.drawEllipse(centre, d / 2, d / 2);
    // The label box starts 3 px right of the lamp and ends 2 px short of the content's right edge.
    const QRectF textBox(centre.x() + d / 2 + 3, content.top(), content.right() - centre.x() - d / 2 - 5,
                         content.height());
    const QColor ink = on && e.state != State::Disabled ? QColor(Qt::white) : c.ink;
    DrawText(p, textBox, LabelOf(e), e.lang, LabelPixelSize(e, content.height()), false, ink, Qt::AlignCenter);
}

void PaintCombo(QPainter& p, const Entry& e)
{
    // Hover and Active share the highlighted look, while Pressed and Checked draw as Normal. Only
    // the field and arrow are painted; the row's label is not drawn here.
    const bool hover = e.state == State::Hover || e.state == State::Active;
    const bool disabled = e.state == State::Disabled;
    const QRectF body(0.5, 0.5, e.width - 1.0, e.height - 1.0);
    // The corner radius is at most 3 px, or a quarter of the height.
    const double r = std::min(3.0, e.height / 4.0);
    QLinearGradient grad(body.topLeft(), body.bottomLeft());
    grad.setColorAt(0.0, disabled ? QColor(0x22, 0x26, 0x30) : QColor(0x10, 0x14, 0x1D));
    grad.setColorAt(1.0, disabled ? QColor(0x2A, 0x2F, 0x3A) : QColor(0x1F, 0x26, 0x36));
    const QColor accent = Rgb(e.accent, palette::Teal);
    p.setPen(QPen(hover ? accent.lighter(130) : QColor(0x3C, 0x46, 0x5C), 1.0));
    p.setBrush(grad);
    p.drawRoundedRect(body, r, r);
    // Arrow zone at the right.
    const double zone = std::clamp(std::min(e.height * 0.9, e.width / 5.0), 10.0, 18.0);
    const QRectF arrowBox(body.right() - zone, body.top() + 1, zone - 1, body.height() - 2);
    QLinearGradient zoneGrad(arrowBox.topLeft(), arrowBox.bottomLeft());
    const QColor z = hover ? accent : QColor(0x34, 0x3E, 0x56);
    zoneGrad.setColorAt(0.0, disabled ? QColor(0x2C, 0x31, 0x3C) : z.lighter(125));
    zoneGrad.setColorAt(1.0, disabled ? QColor(0x24, 0x28, 0x31) : z.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(zoneGrad);
    p.drawRoundedRect(arrowBox, r - 1, r - 1);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    // A dark line separates the arrow zone from the text field.
    p.drawLine(QPointF(arrowBox.left() - 0.5, arrowBox.top()), QPointF(arrowBox.left() - 0.5, arrowBox.bottom()));
    const QColor ink = disabled ? QColor(kDisabledInk) : (hover ? QColor(Qt::white) : Rgb(e.ink, palette::LightText));
    const double g = std::min(arrowBox.width(), arrowBox.height()) * 0.9;
    DrawGlyph(p, Glyph::ArrowDown,
              QRectF(arrowBox.center().x() - g / 2, arrowBox.center().y() - g / 2, g, g), ink);
}

// The recessed plate of displays and name plates; returns its body.
QRectF PaintPlate(QPainter& p, const Entry& e)
{
    // The default base is very dark. The gradient goes from darker at the top to lighter at the
    // bottom, so the plate looks sunk into the page.
    const QRectF body(0.5, 0.5, e.width - 1.0, e.height - 1.0);
    const double r = std::min(4.0, e.height / 4.0);
    const QColor base = Rgb(e.face, 0xFF0E121A);
    QLinearGradient grad(body.topLeft(), body.bottomLeft());
    grad.setColorAt(0.0, base.darker(120));
    grad.setColorAt(1.0, base.lighter(135));
    p.setPen(QPen(QColor(0x05, 0x07, 0x0B), 1.0));
    p.setBrush(grad);
    p.drawRoundedRect(body, r, r);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1.0));
    // A faint light line along the bottom edge forms the plate's lower lip.
    p.drawLine(QPointF(body.left() + r, body.bottom() + 0.0), QPointF(body.right() - r, body.bottom() + 0.0));
    return body;
}

// A name alone on its plate: centred, light, never shrunk below the
// language's plate size (its pictures are the disabled looks of buttons
// that only show a name, so the state does not dim it).
void PaintNamePlate(QPainter& p, const Entry& e)
{
    const QRectF body = PaintPlate(p, e);
    // This uses drawText directly instead of DrawText. The font is the fixed one for the language
    // and never shrinks, and the text is centred within NamePlateTextWidth of the plate.
    const double width = NamePlateTextWidth(e.width);
    p.setFont(NamePlateFont(e.lang));
    p.setPen(Rgb(e.ink, palette::LightText));
    p.drawText(QRectF(body.center().x() - width / 2, body.top(), width, body.height()), Qt::AlignCenter,
        LabelOf(e));
}

void PaintDisplay(QPainter& p, const Entry& e)
{
    const QRectF body = PaintPlate(p, e);
    // Checked and Active light the display: accent glyph and text, plus a marker bar at the right.
    const bool lit = e.state == State::Checked || e.state == State::Active;
    const QColor accent = Rgb(e.accent, palette::Teal);
    const QString label = LabelOf(e);
    // Content is laid out left to right from 6 px in: glyph, label, then separator. x moves past
    // each part.
    double x = body.left() + 6;
    if (e.glyph != Glyph::None) {
        // The glyph is at most 16 px, and at most the body height less 6.
        const double g = std::min(body.height() - 6, 16.0);
        DrawGlyph(p, e.glyph, QRectF(x, body.center().y() - g / 2, g, g), lit ? accent.lighter(160) : Rgb(e.ink, palette::LightText));
        x += g + 4;
    }
    if (!label.isEmpty()) {
        const int px = LabelPixelSize(e, body.height());
        const QFontMetricsF fm(FontFor(e.lang, px, false));
        // The label box is the label's own width plus 1, capped to leave 4 px at the right.
        const double w = std::min(fm.horizontalAdvance(label) + 1, body.right() - x - 4);
        // Lit takes precedence over everything, then Disabled grey, then the row's ink or light
        // text.
        const QColor ink = e.state == State::Disabled && !lit ? QColor(kDisabledInk)
                                                            : (lit ? accent.lighter(170) : Rgb(e.ink, palette::LightText));
        DrawText(p, QRectF(x, body.top(), w, body.height()), label, e.lang, px, false, ink,
                 Qt::AlignVCenter | Qt::AlignLeft);
        // The faint vertical separator 5 px after the label is drawn only when there is a label.
        x += w + 5;
        p.setPen(QPen(QColor(255, 255, 255, 30), 1.0));
        p.drawLine(QPointF(x - 0.5, body.top() + 4), QPointF(x - 0.5, body.bottom() - 4));
    }
    // The lit marker is a 3 px bar placed 6 px in from the right edge.
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(body.right() - 6, body.top() + 4, 3, body.height() - 8), 1.5, 1.5);
    }
}

void PaintThumb(QPainter& p, const Entry& e)
{
    // Hover, Pressed and Active all count as active for the thumb. Checked does not.
    const bool active = e.state == State::Active || e.state == State::Hover || e.state == State::Pressed;
    const bool disabled = e.state == State::Disabled;
    const QColor accent = Rgb(e.accent, palette::Teal);
    const double w = e.width;
    const double h = e.height;
    // Sizes within 2 px of square give a round knob, so 15×16 is round. Other sizes, such as
    // 10×24, give a fader cap.
    const bool round = std::abs(w - h) <= 2;
    // Never pure black inside the thumb: some sliders key transparency on a
    // pixel colour, and the corners here are fully transparent.
    if (round) {
        const QRectF body(1, 1, w - 2, h - 2);
        // The shadow is moved 1 px down and is opaque from 70% of the radius, so only a soft rim
        // shows past the body.
        QRadialGradient shadow(QPointF(w / 2, h / 2 + 1), w / 2);
        shadow.setColorAt(0.7, QColor(0, 0, 0, 90));
        shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(QRectF(0, 0.5, w, h));
        QLinearGradient metal(body.topLeft(), body.bottomRight());
        metal.setColorAt(0.0, disabled ? QColor(0x8A, 0x8E, 0x98) : QColor(0xF0, 0xF2, 0xF6));
        metal.setColorAt(1.0, disabled ? QColor(0x50, 0x54, 0x5E) : QColor(0x6E, 0x76, 0x88));
        p.setPen(QPen(QColor(0x14, 0x18, 0x22), 1.0));
        p.setBrush(metal);
        p.drawEllipse(body);
        // The cap is inset 18% on each side of the body.
        const QRectF cap = body.adjusted(w * 0.18, h * 0.18, -w * 0.18, -h * 0.18);
        QLinearGradient capGrad(cap.topLeft(), cap.bottomLeft());
        capGrad.setColorAt(0.0, disabled ? QColor(0x6A, 0x6E, 0x78) : QColor(0xA9, 0xB0, 0xBF));
        capGrad.setColorAt(1.0, disabled ? QColor(0x7A, 0x7E, 0x88) : QColor(0xE2, 0xE6, 0xEE));
        p.setPen(Qt::NoPen);
        p.setBrush(capGrad);
        p.drawEllipse(cap);
        if (!disabled) {
            // The centre dot's radius is 22% of the width, or 30% when active, and at least 2. A
            // 16 px knob gives 3.52, or 4.8 when active.
            const double d = std::max(2.0, w * (active ? 0.30 : 0.22));
            QRadialGradient dot(QPointF(w / 2, h / 2), d);
            const QColor lit = active ? accent.lighter(175) : accent;
            dot.setColorAt(0.0, lit);
            dot.setColorAt(0.6, lit);
            // When active the dot's edge keeps alpha 60, so it shows a halo. Otherwise it fades
            // out fully.
            dot.setColorAt(1.0, QColor(lit.red(), lit.green(), lit.blue(), active ? 60 : 0));
            p.setBrush(dot);
            p.drawEllipse(QPointF(w / 2, h / 2), d, d);
        }
        return;
    }
    // Fader cap: a rounded block with a grip line across its long side.
    const QRectF body(0.5, 0.5, w - 1, h - 1);
    // The corner radius is at most 3 px, or a quarter of the short side.
    const double r = std::min(3.0, std::min(w, h) / 4);
    // The metal gradient always runs across the cap's short side.
    QLinearGradient metal(body.topLeft(), w > h ? body.bottomLeft() : body.topRight());
    metal.setColorAt(0.0, disabled ? QColor(0x82, 0x86, 0x90) : QColor(0xEE, 0xF0, 0xF5));
    metal.setColorAt(0.5, disabled ? QColor(0x6A, 0x6E, 0x78) : QColor(0xB4, 0xBA, 0xC8));
    metal.setColorAt(1.0, disabled ? QColor(0x52, 0x56, 0x60) : QColor(0x76, 0x7E, 0x90));
    p.setPen(QPen(QColor(0x14, 0x18, 0x22), 1.0));
    p.setBrush(metal);
    p.drawRoundedRect(body, r, r);
    const QColor line = disabled ? QColor(0x3A, 0x3E, 0x48) : (active ? accent.lighter(170) : accent);
    // The grip line is a sixth of the short side thick, never under 1 px.
    p.setPen(QPen(line, std::max(1.0, std::min(w, h) / 6)));
    // The grip runs across the direction of travel: a wide cap rides a
    // vertical fader, a tall cap a horizontal one.
    if (w > h)
        p.drawLine(QPointF(2.5, h / 2), QPointF(w - 2.5, h / 2));
    else
        p.drawLine(QPointF(w / 2, 2.5), QPointF(w / 2, h - 2.5));
}

void PaintChannel(QPainter& p, const Entry& e)
{
    const double w = e.width;
    const double h = e.height;
    const QColor panel = Rgb(e.face, palette::Navy);
    // Channels are opaque: the whole image is filled with the panel colour first.
    p.fillRect(QRectF(0, 0, w, h), panel);
    // Orientation follows the size, and a square track counts as horizontal.
    const bool horizontal = w >= h;
    const bool active = e.state == State::Active || e.state == State::Checked;
    const bool disabled = e.state == State::Disabled;
    const QColor accent = Rgb(e.accent, palette::Teal);
    // The groove is 22% of the cross size thick, clamped to 3–6 px.
    const double thick = std::clamp((horizontal ? h : w) * 0.22, 3.0, 6.0);
    // Worked example: a 120×20 horizontal track with axis 0 centres the groove at y=10. With
    // thick=4.4 it spans y 7.8–12.2 and x 3–117.
    const double axis = e.axis > 0 ? e.axis : (horizontal ? h : w) / 2.0;
    QRectF groove = horizontal ? QRectF(3, axis - thick / 2, w - 6, thick) : QRectF(axis - thick / 2, 3, thick, h - 6);
    // Scale ticks beside the groove.
    p.setPen(QPen(QColor(palette::LightText).darker(disabled ? 260 : 190), 1.0));
    const double length = horizontal ? groove.width() : groove.height();
    // There is one tick per 12 px of groove length, at least 2 intervals, and the loop is
    // inclusive. A 114 px groove gives 9 intervals and 10 marks.
    const int ticks = std::max(2, static_cast<int>(length / 12));
    for (int i = 0; i <= ticks; ++i) {
        const double f = static_cast<double>(i) / ticks;
        // Even marks are full length and odd marks are 60% of it.
        const double major = (i % 2 == 0) ? 1.0 : 0.6;
        // Ticks on the side with more room, clear of the thumb's path.
        if (horizontal) {
            // Flooring and adding 0.5 puts each 1 px tick on a pixel centre.
            const double x = std::floor(groove.left() + f * (groove.width() - 1)) + 0.5;
            // The ticks go on the side with more room and use 70% of it (60% for vertical tracks).
            // On a tie they go below. In the 120×20 example both sides have 4.8 px, so they go
            // below.
            const double below = h - groove.bottom() - 3;
            const double above = groove.top() - 3;
            if (below >= above)
                p.drawLine(QPointF(x, groove.bottom() + 2), QPointF(x, groove.bottom() + 2 + below * 0.7 * major));
            else
                p.drawLine(QPointF(x, groove.top() - 2), QPointF(x, groove.top() - 2 - above * 0.7 * major));
        } else {
            const double y = std::floor(groove.top() + f * (groove.height() - 1)) + 0.5;
            const double left = groove.left() - 3;
            const double right = w - groove.right() - 3;
            if (left >= right)
                p.drawLine(QPointF(groove.left() - 2, y), QPointF(groove.left() - 2 - left * 0.6 * major, y));
            else
                p.drawLine(QPointF(groove.right() + 2, y), QPointF(groove.right() + 2 + right * 0.6 * major, y));
        }
    }
    QLinearGradient well(groove.topLeft(), horizontal ? groove.bottomLeft() : groove.topRight());
    well.setColorAt(0.0, QColor(0x04, 0x05, 0x08));
    well.setColorAt(1.0, QColor(0x1A, 0x1F, 0x2B));
    p.setPen(QPen(QColor(255, 255, 255, 35), 1.0));
    p.setBrush(well);
    p.drawRoundedRect(groove, thick / 2, thick / 2);
    if (active) {
        // The lit fill sits one pixel inside the groove's rim.
        const QRectF fill = groove.adjusted(1, 1, -1, -1);
        QLinearGradient lit(fill.topLeft(), horizontal ? fill.bottomLeft() : fill.topRight());
        lit.setColorAt(0.0, accent.lighter(160));
        lit.setColorAt(1.0, accent.darker(110));
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);
    }
}

void PaintBackground(QPainter& p, const Entry& e)
{
    const double w = e.width;
    const double h = e.height;
    const QColor base = Rgb(e.face, palette::Navy);
    const bool light = IsLight(base);
    // Light bases get a milder gradient than dark ones.
    QLinearGradient grad(0, 0, 0, h);
    grad.setColorAt(0.0, light ? base.lighter(104) : base.lighter(122));
    grad.setColorAt(1.0, light ? base.darker(106) : base.darker(120));
    p.fillRect(QRectF(0, 0, w, h), grad);
    // A faint brushed texture so large areas do not look flat: every third
    // pixel row, filled whole (a stroked line of a page's width costs a
    // hundred times as much and covers the same pixels).
    const QColor grain = light ? QColor(0, 0, 0, 8) : QColor(255, 255, 255, 6);
    // Texture rows fall at y = 1, 4, 7, and so on.
    for (int y = 1; y < e.height; y += 3)
        p.fillRect(QRectF(0, y, w, 1), grain);
    // Bevelled edge.
    p.setPen(QPen(light ? QColor(255, 255, 255, 200) : QColor(255, 255, 255, 40), 1.0));
    p.drawLine(QPointF(0.5, 0.5), QPointF(w - 0.5, 0.5));
    p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, h - 0.5));
    p.setPen(QPen(light ? QColor(0, 0, 0, 70) : QColor(0, 0, 0, 140), 1.0));
    p.drawLine(QPointF(0.5, h - 0.5), QPointF(w - 0.5, h - 0.5));
    p.drawLine(QPointF(w - 0.5, 0.5), QPointF(w - 0.5, h - 0.5));
    const QString title = LabelOf(e);
    if (!title.isEmpty()) {
        const QColor accent = Rgb(e.accent, palette::Teal);
        // A titled background gets an accent bar at (8,9), 3×14 px, and a bold 15 px title beside
        // it. DrawText shrinks the title as needed.
        p.fillRect(QRectF(8, 9, 3, 14), accent);
        DrawText(p, QRectF(16, 4, w - 24, 24), title, e.lang, 15, true,
                 Rgb(e.ink, light ? palette::Navy : palette::LightText), Qt::AlignVCenter | Qt::AlignLeft);
    }
}

void PaintDecorations(QPainter& p, const Entry& e)
{
    // Uses the same lightness test as PaintBackground, so decoration colours contrast with the
    // face they lie on.
    const bool light = IsLight(Rgb(e.face, palette::Navy));
    // The whole list is scanned for each background. Matching rows are painted in table order, so
    // later rows cover earlier ones.
    for (const Decor& d : Decorations()) {
        if (d.backgroundId != e.id)
            continue;
        const QRectF r(d.x, d.y, d.width, d.height);
        // The background's language picks the text. Any background that is not Chinese, Lang::None
        // included, uses the English text, and a null text gives an empty string.
        const QString text = e.lang == Lang::Chinese ? QString::fromUtf8(d.zh != nullptr ? d.zh : "")
                                                     : QString::fromUtf8(d.en != nullptr ? d.en : "");
        const Lang lang = e.lang == Lang::Chinese ? Lang::Chinese : Lang::English;
        const QColor ink = Rgb(d.colour, light ? palette::Navy : palette::LightText);
        switch (d.kind) {
        case DecorKind::Panel: {
            const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
            QLinearGradient grad(body.topLeft(), body.bottomLeft());
            grad.setColorAt(0.0, light ? QColor(255, 255, 255, 120) : QColor(255, 255, 255, 16));
            grad.setColorAt(1.0, light ? QColor(0, 0, 0, 10) : QColor(0, 0, 0, 50));
            p.setPen(QPen(light ? QColor(0, 0, 0, 60) : QColor(0, 0, 0, 150), 1.0));
            p.setBrush(grad);
            p.drawRoundedRect(body, 5, 5);
            p.setPen(QPen(light ? QColor(255, 255, 255, 160) : QColor(255, 255, 255, 26), 1.0));
            p.drawLine(QPointF(body.left() + 5, body.top() + 1), QPointF(body.right() - 5, body.top() + 1));
            if (!text.isEmpty()) {
                // The panel title defaults to 13 px. Its bar is always palette Teal, not the
                // background's accent, and is px − 1 tall.
                const int px = d.pixelSize > 0 ? d.pixelSize : 13;
                p.fillRect(QRectF(body.left() + 6, body.top() + 7, 3, px - 1), palette::Teal);
                DrawText(p, QRectF(body.left() + 13, body.top() + 3, body.width() - 18, px + 8), text, lang, px,
                         true, ink, Qt::AlignVCenter | Qt::AlignLeft);
            }
            break;
        }
        case DecorKind::Well: {
            const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
            p.setPen(QPen(QColor(0, 0, 0, 170), 1.0));
            p.setBrush(QColor(0, 0, 0, light ? 40 : 90));
            p.drawRoundedRect(body, 3, 3);
            p.setPen(QPen(QColor(255, 255, 255, light ? 150 : 30), 1.0));
            // A light line just below the well's lower edge gives it a lip.
            p.drawLine(QPointF(body.left() + 3, body.bottom() + 1), QPointF(body.right() - 3, body.bottom() + 1));
            break;
        }
        case DecorKind::Text:
            DrawText(p, r, text, lang, d.pixelSize > 0 ? d.pixelSize : 12, false, ink,
                     Qt::AlignVCenter | Qt::AlignLeft);
            break;
        case DecorKind::Rule: {
            // The rule sits on the middle pixel row: a dark line with a light line under it reads
            // as engraved.
            const double y = std::floor(r.center().y()) + 0.5;
            p.setPen(QPen(QColor(0, 0, 0, light ? 60 : 150), 1.0));
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            p.setPen(QPen(QColor(255, 255, 255, light ? 170 : 28), 1.0));
            p.drawLine(QPointF(r.left(), y + 1), QPointF(r.right(), y + 1));
            break;
        }
        case DecorKind::Car:
            // The car is painted by PaintCar, given the decoration's text and whether it is
            // Chinese.
            PaintCar(p, r, text, lang == Lang::Chinese);
            break;
        }
    }
}

// One round connector with a soft shadow (drawn with transparency like a
// PNG), lit when chosen.
void PaintOneSocket(QPainter& p, QPointF c, double d, const Entry& e, bool lit, bool hover, bool disabled)
{
    const QColor accent = Rgb(e.accent, palette::Teal);
    // The shadow disc is 1.5 px lower and 2 px wider in radius than the connector.
    QRadialGradient shadow(c + QPointF(0, 1.5), d / 2 + 2);
    shadow.setColorAt(0.75, QColor(0, 0, 0, 110));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(0, 1.5), d / 2 + 2, d / 2 + 2);
    // The glow is drawn for both chosen and hovered sockets; a chosen socket glows stronger (alpha
    // 210 against 120).
    if (lit || hover) {
        QRadialGradient glow(c, d / 2 + 3);
        glow.setColorAt(0.7, QColor(accent.red(), accent.green(), accent.blue(), lit ? 210 : 120));
        glow.setColorAt(1.0, QColor(accent.red(), accent.green(), accent.blue(), 0));
        p.setBrush(glow);
        p.drawEllipse(c, d / 2 + 3, d / 2 + 3);
    }
    QLinearGradient ring(c - QPointF(d / 2, d / 2), c + QPointF(d / 2, d / 2));
    ring.setColorAt(0.0, disabled ? QColor(0x80, 0x84, 0x8E) : QColor(0xF4, 0xF5, 0xF8));
    ring.setColorAt(1.0, disabled ? QColor(0x46, 0x4A, 0x54) : QColor(0x6A, 0x72, 0x84));
    p.setPen(QPen(QColor(0x12, 0x16, 0x20), 1.0));
    p.setBrush(ring);
    p.drawEllipse(c, d / 2, d / 2);
    // The hole's radius is 30% of the diameter, and the centre pin is 28% of that, at least 1 px.
    const double inner = d * 0.30;
    QRadialGradient hole(c - QPointF(inner * 0.2, inner * 0.2), inner);
    // The row's face colour sets the colour of the hole, not of the plate.
    const QColor core = Rgb(e.face, 0xFF141A26);
    hole.setColorAt(0.0, lit ? accent.lighter(150) : core.lighter(220));
    hole.setColorAt(1.0, lit ? accent.darker(160) : core);
    p.setBrush(hole);
    p.drawEllipse(c, inner, inner);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xEA, 0xF0));
    p.drawEllipse(c, std::max(1.0, inner * 0.28), std::max(1.0, inner * 0.28));
}

// A connector panel: the title on top (first label line), a row of sockets
// with their names below them (second line, names separated by blanks; one
// socket when there is no second line).
void PaintSocket(QPainter& p, const Entry& e)
{
    const double w = e.width;
    const double h = e.height;
    const QStringList lines = LabelOf(e).split(QLatin1Char('\n'));
    const QString title = lines.value(0);
    const QStringList names = lines.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // With no names, a single unnamed socket is drawn.
    const int count = std::max<int>(1, static_cast<int>(names.size()));
    // Checked, Pressed and Active all light the panel: a thicker accent border, lit sockets and
    // accent ink.
    const bool lit = e.state == State::Checked || e.state == State::Pressed || e.state == State::Active;
    const bool hover = e.state == State::Hover;
    const bool disabled = e.state == State::Disabled;
    const QColor accent = Rgb(e.accent, palette::Teal);

    // The plate the sockets sit on.
    const QRectF plate(1.5, 1.5, w - 3, h - 3);
    QLinearGradient grad(plate.topLeft(), plate.bottomLeft());
    grad.setColorAt(0.0, QColor(0x3A, 0x44, 0x5C, 235));
    grad.setColorAt(1.0, QColor(0x1A, 0x20, 0x2E, 235));
    p.setPen(QPen(lit ? accent.lighter(130) : (hover ? accent : QColor(0x0A, 0x0D, 0x15)), lit ? 2.0 : 1.0));
    p.setBrush(grad);
    p.drawRoundedRect(plate, 8, 8);

    // The title row is min(18, 20% of h) and the name row is min(14, 15% of h), or 0 when there
    // are no names.
    const double titleH = std::min(18.0, h * 0.2);
    const double nameH = names.isEmpty() ? 0.0 : std::min(14.0, h * 0.15);
    const QColor ink = disabled ? QColor(kDisabledInk) : (lit ? accent.lighter(185) : (hover ? QColor(Qt::white) : Rgb(e.ink, palette::LightText)));
    // The title font is 75% of the title row height, so a 16 px row gives 12 px.
    DrawText(p, QRectF(6, 4, w - 12, titleH), title, e.lang, static_cast<int>(titleH * 0.75), true, ink,
             Qt::AlignCenter);
    const double rowTop = 4 + titleH;
    // Worked example for 120×80 with two names: titleH=16, nameH=12, rowTop=20,
    // rowH=80−20−12−6=42, cell=56, and d=min(48,38)=38.
    const double rowH = h - rowTop - nameH - 6;
    const double cell = (w - 8) / count;
    // The socket diameter never drops below 8 px, even in cells or rows too small for it.
    const double d = std::max(8.0, std::min(cell - 8, rowH - 4));
    for (int i = 0; i < count; ++i) {
        const QPointF c(4 + cell * (i + 0.5), rowTop + rowH / 2);
        PaintOneSocket(p, c, d, e, lit, hover, disabled);
        if (!names.isEmpty())
            DrawText(p, QRectF(4 + cell * i, h - nameH - 5, cell, nameH), names.value(i), e.lang,
                     static_cast<int>(nameH * 0.8), false, ink, Qt::AlignCenter);
    }
}

// A numeric edit's step bar: minus at the left, the value zone, plus at the
// right; the lit zone glows.
void PaintStepBar(QPainter& p, const Entry& e)
{
    const double w = e.width;
    const double h = e.height;
    // Each end zone is floor(w/5.5) wide, so a 60 px bar gives 10 px zones. The value zone takes
    // the width between them.
    const double d = std::floor(w / 5.5);
    const QRectF body(0.5, 0.5, w - 1, h - 1);
    QLinearGradient grad(body.topLeft(), body.bottomLeft());
    grad.setColorAt(0.0, QColor(0x0E, 0x12, 0x1A));
    grad.setColorAt(1.0, QColor(0x1C, 0x23, 0x32));
    p.setPen(QPen(QColor(0x3C, 0x46, 0x5C), 1.0));
    p.setBrush(grad);
    p.drawRoundedRect(body, 3, 3);
    const QColor accent = Rgb(e.accent, palette::Teal);
    const QRectF zones[3] = {QRectF(1, 1, d - 1, h - 2), QRectF(d, 1, w - 2 * d, h - 2), QRectF(w - d, 1, d - 1, h - 2)};
    // Only ArrowLeft, Dot and ArrowRight light a zone. Any other glyph leaves all three unlit.
    const int lit = e.glyph == Glyph::ArrowLeft ? 0 : e.glyph == Glyph::Dot ? 1 : e.glyph == Glyph::ArrowRight ? 2 : -1;
    for (int i = 0; i < 3; ++i) {
        if (i != 1) {
            QLinearGradient zg(zones[i].topLeft(), zones[i].bottomLeft());
            const QColor z = i == lit ? accent : QColor(0x34, 0x3E, 0x56);
            zg.setColorAt(0.0, z.lighter(130));
            zg.setColorAt(1.0, z.darker(120));
            p.setPen(Qt::NoPen);
            p.setBrush(zg);
            p.drawRoundedRect(zones[i], 2, 2);
            const double g = std::min(zones[i].width(), zones[i].height()) * 0.9;
            DrawGlyph(p, i == 0 ? Glyph::Minus : Glyph::Plus,
                      QRectF(zones[i].center().x() - g / 2, zones[i].center().y() - g / 2, g, g),
                      i == lit ? QColor(Qt::white) : QColor(palette::LightText));
        } else if (lit == 1) {
            p.setPen(QPen(accent, 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(zones[i].adjusted(1, 1, -1, -1), 2, 2);
        }
    }
}

// Speaker-role marker: a rounded pill with a speaker glyph and the role label.
void PaintRole(QPainter& p, const Entry& e)
{
    // A copy is used so a role without a glyph still shows the speaker glyph, while the row itself
    // stays unchanged.
    Entry face = e;
    face.glyph = e.glyph == Glyph::None ? Glyph::Speaker : e.glyph;
    const FaceColours c = ColoursFor(face);
    const QRectF outer(1, 1, e.width - 2, e.height - 2);
    // Soft shadow under the pill.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // A radius of half the smaller side minus 1 rounds the pill's ends fully.
    const double r = std::min(e.width, e.height) / 2.0 - 1;
    // The shadow is drawn first, one pixel lower, so the face covers all of it except the bottom
    // edge.
    p.drawRoundedRect(outer.translated(0, 1), r, r);
    const QRectF content = PaintFace(p, outer, c, r);
    DrawContent(p, content, face, c.ink);
}

void PaintPicture(QPainter& p, const Entry& e)
{
    const QColor ink = Rgb(e.ink, palette::LightText);
    const QColor accent = Rgb(e.accent, palette::Teal);
    // A face is drawn only when the row gives a face colour. Otherwise the picture keeps a
    // transparent ground.
    if (e.face != 0) {
        const FaceColours c = ColoursFor(e);
        PaintFace(p, QRectF(0, 0, e.width, e.height), c, RadiusFor(e.width, e.height));
    }
    const QString label = LabelOf(e);
    // Without a label, the glyph fills the whole image square, grey when disabled and light accent
    // otherwise.
    if (label.isEmpty()) {
        DrawGlyph(p, e.glyph, QRectF(0, 0, e.width, e.height), e.state == State::Disabled ? QColor(kDisabledInk) : accent.lighter(150));
        return;
    }
    double x = 4;
    if (e.glyph != Glyph::None) {
        // Beside a label the glyph is at most 22 px, or the height less 4.
        const double g = std::min<double>(e.height - 4, 22);
        DrawGlyph(p, e.glyph, QRectF(x, (e.height - g) / 2, g, g), accent.lighter(150));
        x += g + 6;
    }
    // The label is bold, 60% of the height, clamped to 9–22 px, and shrunk further by DrawText if
    // it does not fit.
    DrawText(p, QRectF(x, 0, e.width - x - 4, e.height), label, e.lang,
             std::clamp(static_cast<int>(e.height * 0.6), 9, 22), true, ink, Qt::AlignVCenter | Qt::AlignLeft);
}

// Pointing hand, finger tip at (5,0), white with a dark outline.
void PaintCursor(QPainter& p, const Entry& e)
{
    // The hand's coordinates are fixed and ignore the row's size. It reaches about x 17.5 and y
    // 23, so a smaller row cuts the hand off.
    QPainterPath hand;
    hand.moveTo(4, 1.5);
    hand.cubicTo(4, 0.2, 7, 0.2, 7, 1.5);
    hand.lineTo(7, 9);
    hand.cubicTo(7.5, 7.6, 10.4, 7.6, 10.5, 9.5);
    hand.cubicTo(11, 8.2, 13.8, 8.2, 14, 10.5);
    hand.cubicTo(14.5, 9.4, 17, 9.6, 17, 11.5);
    hand.lineTo(17, 16);
    hand.cubicTo(17, 19, 15.5, 21, 14.5, 22.5);
    hand.lineTo(6.5, 22.5);
    hand.cubicTo(5, 20.5, 2.8, 17.5, 1.4, 15.2);
    hand.cubicTo(0.4, 13.4, 2.4, 12, 3.6, 13.4);
    hand.lineTo(4, 14);
    hand.closeSubpath();
    p.setPen(QPen(QColor(0x05, 0x05, 0x08), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(Qt::white));
    p.drawPath(hand);
    p.setPen(QPen(QColor(0x05, 0x05, 0x08), 0.8));
    // Two short strokes mark the gaps between the fingers.
    p.drawLine(QPointF(10.5, 9.5), QPointF(10.5, 14));
    p.drawLine(QPointF(14, 10.5), QPointF(14, 14));
    (void)e;
}

} // namespace

QImage Render(const Entry& e)
{
    QImage img = NewImage(e);
    QPainter p(&img);
    // Antialiasing is turned on for both shapes and text; the half-pixel offsets used throughout
    // rely on it.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    switch (e.kind) {
    case Kind::Face:
    case Kind::Icon:
        PaintFaceKind(p, e);
        break;
    case Kind::Tab:
        PaintTab(p, e);
        break;
    case Kind::Toggle:
        PaintToggle(p, e);
        break;
    case Kind::Combo:
        PaintCombo(p, e);
        break;
    case Kind::Display:
        PaintDisplay(p, e);
        break;
    case Kind::Thumb:
        PaintThumb(p, e);
        break;
    case Kind::Channel:
        PaintChannel(p, e);
        break;
    case Kind::Background:
        PaintBackground(p, e);
        // Decorations are painted after the background so they lie on top of its gradient and
        // bevel.
        PaintDecorations(p, e);
        break;
    case Kind::Socket:
        PaintSocket(p, e);
        break;
    case Kind::Role:
        PaintRole(p, e);
        break;
    case Kind::Picture:
        PaintPicture(p, e);
        break;
    case Kind::Cursor:
        PaintCursor(p, e);
        break;
    case Kind::StepBar:
        PaintStepBar(p, e);
        break;
    case Kind::NamePlate:
        PaintNamePlate(p, e);
        break;
    }
    // Ending the painter before returning leaves the image complete.
    p.end();
    return img;
}

QImage RenderPlaceholder(int id)
{
    // The placeholder always has the fixed size, whatever the id: a magenta fill, a 1 px black
    // frame and the id in 10 px bold.
    QImage img(kPlaceholderSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor::fromRgba(palette::Magenta));
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 1.0));
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    p.setFont(LatinFont(10, true));
    p.drawText(img.rect(), Qt::AlignCenter, QString::number(id));
    return img;
}

} // namespace art
