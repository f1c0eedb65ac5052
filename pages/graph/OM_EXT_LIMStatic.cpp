/*
 * Draws one output's limiter transfer curve, a grid and level labels into an offscreen QImage and
 * shows it on paint. The calls must come in order: InitLayout measures the client and plot,
 * SetMode with kModeCurve derives the pixel-per-raw steps, SetOutputList gives the data root, and
 * SelectOutput picks an output and copies its limiter block and colour. Refresh copies the block
 * again; both end in Draw, which renders and schedules a paint. Each paint renders again from the
 * copy, and DrawCurve stores the knee and handle so the getters report what was last drawn.
 */
#include "pages/graph/OM_EXT_LIMStatic.h"

#include "model/KTV_Data.h"
#include "pages/graph/GdiDraw.h"
#include "res/Artwork.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// The plot inside the client area: 20 left, 5 top, 10 right, 15 bottom.
constexpr int kInsetLeft = 20;
constexpr int kInsetTop = 5;
constexpr int kInsetRight = 10;
constexpr int kInsetBottom = 15;
// The coloured and the dashed rise start this far above the plot's bottom.
constexpr int kRiseLift = 2;

// Label, frame, grid, dash and handle colours; the curve itself takes the output's colour.
const QColor kLabelColour(200, 200, 200);
const QColor kFrameColour(0, 180, 0);
const QColor kGridColour(21, 100, 21);
const QColor kDashColour(195, 195, 195);
const QColor kHandleColour(255, 255, 0);
constexpr qreal kCurveWidth = 2.0;
constexpr int kHandleSize = 6;
// Half the handle size, so the 6 px handle centres on the knee.
constexpr int kHandleHalf = kHandleSize / 2;

// Labels in a 14 px cell.
constexpr int kTextPixels = 12;
// Each label draws into a box one cell high and three cells (42 px) wide, left and top aligned.
constexpr int kTextCell = 14;
constexpr int kLabelX = 2;

// Output levels -30 + 0.1 raw: the labels 0, -10, -20, -30 and the grid
// lines 0, -10, -20 (raw 300, 200, 100 below the top).
constexpr std::array<int, 4> kOutputLabelSteps{120, 220, 320, 420};
constexpr std::array<const char*, 4> kOutputLabelTexts{"  0", "-10", "-20", "-30"};
// Output labels are raised by this much so their text centres on the level they name.
constexpr int kOutputLabelRise = 7;
constexpr int kTopLabelRise = 5;
// Input levels -20, -10, 0, +12: raw from the plot's left, and how far
// left of its place each text starts.
struct InputLabelRow {
    const char* text;
    int raw;
    int shift;
};
// `raw` is scaled by stepX from the plot's left; `shift` moves the text left so it centres there.
constexpr std::array<InputLabelRow, 4> kInputLabelRows{{{"-20", 100, 8}, {"-10", 200, 8}, {"0", 300, 3}, {"12", 420, 7}}};
// Horizontal grid lines sit 120, 220 and 320 raw below the plot's top and vertical ones 100, 200
// and 300 raw right of its left; with stepY 0.5 the first horizontal line is at plot.top + 60.
constexpr std::array<int, 3> kGridSteps{120, 220, 320};
constexpr std::array<int, 3> kGridRaws{100, 200, 300};

int Trunc(double v)
{
    // Truncates toward zero, as the cast does, so a negative fraction rounds up.
    return static_cast<int>(v);
}

QColor ToQColor(ArgbColor c)
{
    return {c.r, c.g, c.b, c.a};
}

} // namespace

COM_EXT_LIMStatic::COM_EXT_LIMStatic(QWidget* parent)
    : QWidget(parent)
{
    // The widget paints every pixel itself, so Qt does not erase it first; paintEvent therefore
    // fills the whole rectangle in both of its branches.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

COM_EXT_LIMStatic::~COM_EXT_LIMStatic() = default;

std::array<fgraph::AxisLabel, COM_EXT_LIMStatic::kLabelCount> COM_EXT_LIMStatic::Labels(
    const Rect& plot, double stepX, double stepY)
{
    std::array<fgraph::AxisLabel, kLabelCount> labels{};
    // The " 12" label sits 5 px above the plot's top instead of on the scale.
    labels[0] = {" 12", kLabelX, plot.top - kTopLabelRise};
    for (std::size_t i = 0; i < kOutputLabelSteps.size(); ++i)
        labels[i + 1] = {kOutputLabelTexts[i], kLabelX, plot.top + Trunc(kOutputLabelSteps[i] * stepY - kOutputLabelRise)};
    // kMaxRaw * stepY gives back the plot height, so the input labels stand at the plot's bottom
    // edge.
    const int inputY = plot.top + Trunc(kMaxRaw * stepY);
    for (std::size_t i = 0; i < kInputLabelRows.size(); ++i) {
        const InputLabelRow& row = kInputLabelRows[i];
        labels[i + 5] = {row.text, plot.left + Trunc(row.raw * stepX) - row.shift, inputY};
    }
    return labels;
}

std::array<int, 3> COM_EXT_LIMStatic::GridY(const Rect& plot, double stepY)
{
    std::array<int, 3> y{};
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] = plot.top + Trunc(kGridSteps[i] * stepY);
    return y;
}

std::array<int, 3> COM_EXT_LIMStatic::GridX(const Rect& plot, double stepX)
{
    std::array<int, 3> x{};
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = plot.left + Trunc(kGridRaws[i] * stepX);
    return x;
}

void COM_EXT_LIMStatic::InitLayout()
{
    // The client is taken from the widget's current size, so this must run once the widget has its
    // final size.
    m_rcClient = Rect{0, 0, width(), height()};
    m_rcPlot = Rect{kInsetLeft, kInsetTop, m_rcClient.right - kInsetRight, m_rcClient.bottom - kInsetBottom};
    // The dashed line starts where SelectOutput puts the solid rise, 2 px above the plot's bottom.
    m_ptDashStart = QPointF(m_rcPlot.left, m_rcPlot.bottom - kRiseLift);
}

void COM_EXT_LIMStatic::SetMode(int mode)
{
    m_nMode = mode;
    if (mode == kModeCurve) {
        // Plot pixels per raw unit; a 400 x 210 plot gives stepX 400 / 420 ≈ 0.952 and stepY 0.5.
        // Other modes leave the steps as they were.
        m_stepY = m_rcPlot.Height() / static_cast<double>(kMaxRaw);
        m_stepX = m_rcPlot.Width() / static_cast<double>(kMaxRaw);
    }
}

void COM_EXT_LIMStatic::SetOutputList(CKTV_Data* root)
{
    m_pData = root;
}

void COM_EXT_LIMStatic::SelectOutput(int output)
{
    // A null root or an unknown output leaves m_pOutData null, so the curve is no longer drawn;
    // the old block and colour stay and nothing is drawn now.
    m_pOutData = m_pData != nullptr ? m_pData->GetOutData(output) : nullptr;
    if (m_pOutData == nullptr)
        return;
    // A copy: later changes to the record show only after Refresh or another SelectOutput.
    m_limBlock = m_pOutData->GetLimBlock();
    m_ptStart = QPointF(m_rcPlot.left, m_rcPlot.bottom - kRiseLift);
    // The colour is taken from the table by output number.
    m_color = g_outputCurveColors[static_cast<std::size_t>(output)];
    Draw();
}

void COM_EXT_LIMStatic::Refresh()
{
    if (m_pOutData != nullptr)
        m_limBlock = m_pOutData->GetLimBlock();
    Draw();
}

void COM_EXT_LIMStatic::Draw()
{
    // Renders now so the image is current, then update() queues the paint that shows it.
    Render();
    update();
}

void COM_EXT_LIMStatic::Render()
{
    // Before InitLayout the client is empty and nothing is rendered; the image keeps whatever it
    // held.
    if (m_rcClient.IsEmpty())
        return;
    const QSize size(m_rcClient.Width(), m_rcClient.Height());
    // The image is reallocated only when the client size changes.
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&m_image);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    // With pen and brush both black, FrameRect clears the whole client, outer pixels and inside.
    gdi::FrameRect(painter, m_rcClient);

    painter.setFont(art::LatinFont(kTextPixels));
    painter.setPen(kLabelColour);
    for (const auto& label : Labels(m_rcPlot, m_stepX, m_stepY))
        painter.drawText(QRect(label.x, label.y, kTextCell * 3, kTextCell), Qt::AlignLeft | Qt::AlignTop,
            QString::fromLatin1(label.text));

    painter.setPen(kFrameColour);
    gdi::FrameRect(painter, m_rcPlot);
    painter.setPen(kGridColour);
    for (int y : GridY(m_rcPlot, m_stepY))
        gdi::LineTo(painter, QPoint(m_rcPlot.left, y), QPoint(m_rcPlot.right - 1, y));
    for (int x : GridX(m_rcPlot, m_stepX))
        gdi::LineTo(painter, QPoint(x, m_rcPlot.bottom - 1), QPoint(x, m_rcPlot.top));

    // Without a selected output only the frame, grid and labels are drawn.
    if (m_pOutData != nullptr)
        DrawCurve(painter);
}

void COM_EXT_LIMStatic::DrawCurve(QPainter& painter)
{
    const double t = m_limBlock.threshold;
    // The threshold is scaled by stepX from the left and by stepY up from the bottom; with
    // threshold 300, stepX 1, stepY 0.5, left 20 and bottom 225 the knee is at (320, 75).
    m_ptKnee = QPointF(static_cast<float>(m_rcPlot.left + t * m_stepX), static_cast<float>(m_rcPlot.bottom - t * m_stepY));
    // Above the threshold the curve runs flat to the plot's right edge at the knee's height.
    m_ptEnd = QPointF(m_rcPlot.right, m_ptKnee.y());

    painter.save();
    // Antialiasing is turned on only between save and restore, so the frame and grid stay on whole
    // pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(gdi::ToQRect(m_rcClient));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kDashColour, kCurveWidth, Qt::DashLine, Qt::FlatCap));
    // The dashed rise is drawn first and the coloured rise over the same segment after it.
    painter.drawLine(m_ptDashStart, m_ptKnee);
    const QPen curve(ToQColor(m_color), kCurveWidth, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(curve);
    painter.drawLine(m_ptStart, m_ptKnee);
    painter.drawLine(m_ptKnee, m_ptEnd);

    // Top-left is the knee less 3 px, truncated; stored as x, y, width and height for
    // GetHandleRect.
    m_rcHandle = {Trunc(m_ptKnee.x() - kHandleHalf), Trunc(m_ptKnee.y() - kHandleHalf), kHandleSize, kHandleSize};
    const QRectF handle(m_rcHandle[0], m_rcHandle[1], m_rcHandle[2], m_rcHandle[3]);
    painter.setPen(QPen(kHandleColour, kCurveWidth));
    painter.setBrush(kHandleColour);
    painter.drawEllipse(handle);
    painter.restore();
}

void COM_EXT_LIMStatic::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (m_nMode != kModeCurve) {
        // Nothing of ours yet: the background as the window system erases it.
        painter.fillRect(rect(), palette().window());
        return;
    }
    // Every paint renders again from the current copy before showing the image.
    Render();
    painter.drawImage(0, 0, m_image);
}

// A press only takes the focus: the handle shows the threshold, it does not drag.
void COM_EXT_LIMStatic::mousePressEvent(QMouseEvent* event)
{
    // The press still goes on to QWidget's handler after the focus is taken.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}
