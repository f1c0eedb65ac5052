// The response graph's drawing: the plot into its back buffer, and the
// axis labels around it when the control is painted.
#include "pages/graph/FStatic.h"

#include "model/CurveColors.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "pages/GraphOption.h"
#include "pages/graph/GdiDraw.h"
#include "res/Artwork.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cstring>

namespace {

const QColor kFrameColour(149, 149, 149);
const QColor kSelectionColour(68, 86, 98);
const QColor kGridColour(100, 100, 100);
const QColor kGainLabelColour(100, 100, 100);
const QColor kFreqLabelColour(224, 224, 224);
const QColor kMarkerColour(255, 255, 255);
const QColor kSelectedColour(255, 0, 0);
const QColor kWatermarkHalo(94, 104, 116, 32);
const QColor kWatermarkFill(155, 155, 155);

constexpr qreal kCurveWidth = 2.0;
constexpr qreal kGroupCurveWidth = 3.0;
constexpr int kWatermarkStrokes = 7;
constexpr int kWatermarkEm = 48;
// The same word in both languages.
constexpr const char* kWatermarkText = "ZEMTARO";

// Every text of the graph: bold 12 px in a 16 px cell, as the boxes assume.
constexpr int kTextPixels = 12;
constexpr int kTextCell = 16;

// Bands that carry a marker: outputs show ten (the fifth and sixth output
// eight) and their crossover pair, inputs fifteen and no crossover.
constexpr int kOutputMarkedBands = OUTPUT_EQ_BANDS;
constexpr int kNarrowOutputMarkedBands = 8;
constexpr int kFirstNarrowOutput = 4;
constexpr int kLastNarrowOutput = 5;
constexpr int kInputMarkedBands = 15;

const QPoint kLinkIconAt(50, 15);

QFont GraphFont()
{
    return art::LatinFont(kTextPixels, true);
}

QColor ToQColor(ArgbColor c)
{
    return {c.r, c.g, c.b, c.a};
}

std::array<QPointF, kResponsePoints> ToQPoints(const std::array<PointF, kResponsePoints>& curve)
{
    std::array<QPointF, kResponsePoints> points;
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = QPointF(curve[i].x, curve[i].y);
    return points;
}

void DrawPolyline(QPainter& painter, const std::array<PointF, kResponsePoints>& curve, ArgbColor colour, qreal width)
{
    const auto points = ToQPoints(curve);
    painter.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// A spline through every third point; the two points between are its
// control points (241 points, 80 segments).
void DrawBezier(QPainter& painter, const std::array<PointF, kResponsePoints>& curve, ArgbColor colour, qreal width)
{
    const auto points = ToQPoints(curve);
    QPainterPath path(points[0]);
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    painter.setPen(QPen(ToQColor(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(path);
}

Qt::Alignment ToQtAlignment(fgraph::MarkerAlign align)
{
    switch (align) {
    case fgraph::MarkerAlign::Left:
        return Qt::AlignLeft;
    case fgraph::MarkerAlign::Right:
        return Qt::AlignRight;
    case fgraph::MarkerAlign::Centre:
        break;
    }
    return Qt::AlignHCenter;
}

void DrawLabel(QPainter& painter, const fgraph::AxisLabel& label)
{
    painter.drawText(QRect(label.x, label.y, kTextCell * 4, kTextCell), Qt::AlignLeft | Qt::AlignTop,
        QString::fromLatin1(label.text));
}

} // namespace

bool CFStatic::CanDraw() const
{
    if (m_pEq == nullptr || m_rectPlot.IsEmpty())
        return false;
    return (m_nMode == kModeInput && m_pMusic != nullptr) || (m_nMode == kModeOutput && m_pOut != nullptr);
}

bool CFStatic::CarriesMarker(int index) const
{
    if (m_nMode == kModeInput)
        return index >= 0 && index < kInputMarkedBands;
    if (m_nMode != kModeOutput || m_pEq == nullptr)
        return false;
    const int count = m_pEq->GetCount();
    if (index == count - 2 || index == count - 1)
        return true;
    const bool narrow = m_nOutput >= kFirstNarrowOutput && m_nOutput <= kLastNarrowOutput;
    return index >= 0 && index < (narrow ? kNarrowOutputMarkedBands : kOutputMarkedBands);
}

void CFStatic::Redraw(int band)
{
    m_nBand = band;
    if (!CanDraw())
        return;
    ApplySelection();
    RenderPlot();
    m_bPlotFresh = true;
    if (m_plot == m_shownPlot)
        return;
    // Only the plot changed: the axis labels around it stay as painted.
    update(gdi::ToQRect(m_rectPlot));
}

void CFStatic::ApplySelection()
{
    if (m_nBand < 0) {
        m_nBand = -1;
        return;
    }
    if (CFilter* filter = m_pEq->GetAt(m_nBand)) {
        m_pSelFilter = filter;
        m_nNoticeBand = m_nBand;
    }
}

void CFStatic::RenderPlot()
{
    const QSize size(m_rectPlot.Width(), m_rectPlot.Height());
    if (m_plot.size() != size)
        m_plot = QImage(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&m_plot);
    painter.translate(-m_rectPlot.left, -m_rectPlot.top);
    painter.setFont(GraphFont());

    painter.setPen(kFrameColour);
    painter.setBrush(Qt::black);
    gdi::FrameRect(painter, m_rectPlot);
    DrawSelectionFill(painter);
    DrawGrid(painter);
    DrawCurves(painter);
    DrawMarkers(painter);
    DrawHandlesAndCaption(painter);
    DrawLinkIcon(painter);
}

void CFStatic::DrawSelectionFill(QPainter& painter) const
{
    if (m_pSelFilter == nullptr)
        return;
    // The selection colour stays the brush: the bandwidth handles use it too.
    painter.setPen(kSelectionColour);
    painter.setBrush(kSelectionColour);
    const auto& outline = m_pSelFilter->GetCurvePoints();
    std::array<QPoint, kCurvePolygonPoints> points;
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = QPoint(outline[i].x, outline[i].y);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void CFStatic::DrawGrid(QPainter& painter) const
{
    painter.setPen(kGridColour);
    // The first grid frequency (20 Hz) is the plot's left edge: no line.
    for (std::size_t i = 1; i < m_gridX.size(); ++i)
        gdi::LineTo(painter, QPoint(m_gridX[i], m_rectPlot.top), QPoint(m_gridX[i], m_rectPlot.bottom));
    for (int k = 1; k <= fgraph::kGainLineCount; ++k) {
        const int y = fgraph::GainLineY(k, m_rectPlot.Height());
        gdi::LineTo(painter, QPoint(m_rectPlot.left, y), QPoint(m_rectPlot.right, y));
    }
}

void CFStatic::DrawCurves(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(gdi::ToQRect(m_rectPlot));
    painter.setBrush(Qt::NoBrush);
    bool allBypassed = false;
    if (m_nMode == kModeOutput) {
        m_pOut->UpdateCurve();
        if (g_showEqCurveOnOutputGraph) {
            // The other ways of the same speaker, under the edited one.
            for (int i = 0; i < static_cast<int>(kOutputCount); ++i) {
                CKTV_OutData* other = m_pData->GetOutData(i);
                if (i == m_nOutput || other == nullptr || !IsSameSplitGroup(m_nOutput, i))
                    continue;
                other->UpdateCurve();
                DrawPolyline(painter, other->GetCurve2(), g_colorGraphGroup, kGroupCurveWidth);
            }
        }
        DrawPolyline(painter, m_pOut->GetCurve2(), g_colorGraphCurve, kCurveWidth);
        allBypassed = m_pOut->UpdateAllBypass() != 0;
    } else {
        m_pMusic->UpdateCurve();
        DrawBezier(painter, m_pMusic->GetCurve2(), g_colorGraphCurve, kCurveWidth);
        allBypassed = m_pMusic->UpdateAllBypass() != 0;
    }
    if (allBypassed)
        DrawWatermark(painter);
    painter.restore();
}

// A translucent word over a flat curve: every band counted is bypassed.
// Its top stands at a third of the plot's height and it is centred on half
// the plot's width, both from the client's corner. Its many soft strokes
// are drawn once for the plot's size and kept as a layer.
void CFStatic::DrawWatermark(QPainter& painter)
{
    const QSize size(m_rectPlot.Width(), m_rectPlot.Height());
    if (m_watermark.size() != size) {
        m_watermark = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_watermark.fill(Qt::transparent);
        QPainter layer(&m_watermark);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.translate(-m_rectPlot.left, -m_rectPlot.top);
        QFont font = art::LatinFont(kWatermarkEm);
        const QString text = QString::fromLatin1(kWatermarkText);
        const QFontMetricsF metrics(font);
        const qreal x = m_rectPlot.Width() / 2 - metrics.horizontalAdvance(text) / 2.0;
        const qreal top = m_rectPlot.Height() / 3;
        QPainterPath path;
        path.addText(QPointF(x, top + metrics.ascent()), font, text);
        for (int k = 1; k <= kWatermarkStrokes; ++k)
            layer.strokePath(path, QPen(kWatermarkHalo, k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        layer.fillPath(path, kWatermarkFill);
    }
    painter.drawImage(QPoint(m_rectPlot.left, m_rectPlot.top), m_watermark);
}

void CFStatic::DrawMarkers(QPainter& painter) const
{
    // From the highest index down: lower numbers lie over higher ones and
    // the crossover markers lie under every band.
    for (int b = m_pEq->GetCount() - 1; b >= 0; --b) {
        const CFilter* filter = m_pEq->GetAt(b);
        if (filter == nullptr || !CarriesMarker(b))
            continue;
        QString text;
        if (filter->GetType() == FILTER_HIGH_PASS)
            text = QStringLiteral("H");
        else if (filter->GetType() == FILTER_LOW_PASS)
            text = QStringLiteral("L");
        else
            text = QString::number(b + 1);
        const bool selected = m_nBand >= 0 ? b == m_nBand : filter == m_pSelFilter;
        painter.setPen(selected ? kSelectedColour : kMarkerColour);
        const Rect& box = filter->GetPointRect();
        const auto align = fgraph::MarkerAlignment(box, m_rectPlot.right, filter->GetFreq());
        painter.drawText(gdi::ToQRect(box), static_cast<int>(ToQtAlignment(align) | Qt::AlignTop), text);
    }
}

void CFStatic::DrawHandlesAndCaption(QPainter& painter) const
{
    if (m_pSelFilter == nullptr)
        return;
    // Only a peaking band with a free frequency has bandwidth handles.
    if (m_pSelFilter->GetType() == FILTER_PEAK && !m_pSelFilter->GetGraphFlag()) {
        painter.setPen(kSelectedColour);
        painter.setBrush(kSelectionColour);
        gdi::FrameRect(painter, m_pSelFilter->GetLowHandleRect());
        gdi::FrameRect(painter, m_pSelFilter->GetHighHandleRect());
    }
    painter.setPen(kSelectedColour);
    painter.drawText(gdi::ToQRect(m_pSelFilter->GetLabelRect()), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
        QString::fromStdString(m_pSelFilter->FormatLabel()));
}

void CFStatic::DrawLinkIcon(QPainter& painter) const
{
    if (m_nMode != kModeOutput || m_bmpLink.isNull() || !g_bLinkLR.load() || !IsOutputInLinkGroup(m_nOutput))
        return;
    painter.drawPixmap(kLinkIconAt, m_bmpLink);
}

void CFStatic::DrawAxisLabels(QPainter& painter) const
{
    painter.fillRect(rect(), Qt::black);
    painter.setFont(GraphFont());
    painter.setPen(kGainLabelColour);
    for (const auto& label : fgraph::GainLabels(m_rectPlot.Height()))
        DrawLabel(painter, label);
    painter.setPen(kFreqLabelColour);
    for (const auto& label : fgraph::FreqLabels(m_rectPlot.Width(), m_rectPlot.Height()))
        DrawLabel(painter, label);
}

// Copied into a buffer of its own rather than shared: a shared plot would
// be copied again by the next redraw before it draws over it.
void CFStatic::RememberShownPlot()
{
    if (m_shownPlot.size() != m_plot.size() || m_shownPlot.format() != m_plot.format())
        m_shownPlot = QImage(m_plot.size(), m_plot.format());
    std::memcpy(m_shownPlot.bits(), m_plot.constBits(), static_cast<std::size_t>(m_plot.sizeInBytes()));
}

void CFStatic::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool canDraw = CanDraw();
    // A paint inside the plot (a redraw) leaves the labels around it alone.
    if (!canDraw || !gdi::ToQRect(m_rectPlot).contains(event->rect()))
        DrawAxisLabels(painter);
    if (canDraw) {
        if (!m_bPlotFresh) {
            ApplySelection();
            RenderPlot();
        }
        painter.drawImage(m_rectPlot.left, m_rectPlot.top, m_plot);
        RememberShownPlot();
    } else {
        m_shownPlot = QImage();
    }
    m_bPlotFresh = false;
}
