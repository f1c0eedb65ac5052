/*
 * GradientBands splits the filled part into colour bands, and ProgressPercentText formats the
 * percentage. The control keeps range, step, position and the percent flag in atomics so setters
 * can run on any thread; each setter posts an update through QueueRepaint. paintEvent reads the
 * bounds and position once, fills the background, then draws the bands up to the filled length and
 * the optional text.
 */
#include "controls/GradientProgressCtrl.h"

#include "platform/ThreadHandOver.h"

#include <QMetaObject>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

std::vector<GradientBand> GradientBands(const QColor& start, const QColor& end, int length, double filled)
{
    std::vector<GradientBand> bands;
    if (length <= 0)
        return bands;
    const std::array<int, 3> first{start.red(), start.green(), start.blue()};
    std::array<int, 3> diff{end.red() - first[0], end.green() - first[1], end.blue() - first[2]};
    // Equal colours take the colour itself as the difference, so the band count comes from its
    // largest channel.
    if (start == end)
        diff = first;
    // One band per unit of the largest channel difference: red to blue, (-255, 0, 255), gives 255
    // bands.
    int steps = std::max({std::abs(diff[0]), std::abs(diff[1]), std::abs(diff[2])});
    if (steps == 0)
        steps = 255;  // black to black

    // Band width is fractional: a length of 510 over 255 steps gives 2 pixels each.
    const double size = static_cast<double>(length) / steps;
    const auto edge = [size](int i) { return static_cast<int>(std::lround(i * size)); };
    for (int i = 0; i < steps; ++i) {
        const int from = edge(i);
        const int to = edge(i + 1);
        // start + i x (d / steps), each channel truncated.
        const auto channel = [&](std::size_t c) {
            // For example, red to blue at i = 100 gives red 255 - 100 = 155 and blue 100.
            const double value = first[c] + static_cast<double>(i) * diff[c] / steps;
            return std::clamp(static_cast<int>(value), 0, 255);
        };
        // Bands that round to no pixels are skipped. With length 100 over 255 steps, edge(1) = 0
        // and edge(2) = 1, so band 0 is dropped.
        if (to > from)
            bands.push_back({from, to, QColor(channel(0), channel(1), channel(2))});
        // Stops after the band that contains `filled`. With 2-pixel bands and filled 50.3, band
        // [50, 52) is drawn, and then the loop ends.
        if (filled < to)
            break;
    }
    return bands;
}

QString ProgressPercentText(int lower, int upper, int pos)
{
    // A position inside the range also guarantees den > 0 below.
    if (pos <= lower || pos > upper)
        return {};
    if (pos == upper)
        return QStringLiteral("100 %");
    // Hundredths of a percent, exactly, rounded half away from zero.
    const std::int64_t num = (std::int64_t{pos} - lower) * 10000;
    const std::int64_t den = std::int64_t{upper} - lower;
    // Example: lower 0, upper 3, pos 1 gives (20000 + 3) / 6 = 3333, so "33.33 %".
    const std::int64_t hundredths = (2 * num + den) / (2 * den);
    // Padded to two digits: 5 hundredths shows as "0.05".
    const QString fraction = QString::number(hundredths % 100).rightJustified(2, QLatin1Char('0'));
    return QString::number(hundredths / 100) + QLatin1Char('.') + fraction + QStringLiteral(" %");
}

CGradientProgressCtrl::CGradientProgressCtrl(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), m_clrBkgnd(palette().color(QPalette::Button)), m_orientation(orientation)
{
    // paintEvent fills the whole rect each time, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGradientProgressCtrl::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
    // Resetting to the lower bound leaves nothing filled.
    m_nPos = lower;
    QueueRepaint();
}

int CGradientProgressCtrl::SetPos(int pos)
{
    // Only the upper bound is enforced. A position at or below the lower bound is stored, and then
    // only the background is painted.
    const int clamped = std::min(pos, m_nUpper.load());
    const int previous = m_nPos.exchange(clamped);
    QueueRepaint();
    return previous;
}

int CGradientProgressCtrl::SetStep(int step)
{
    // Changes the step without repainting.
    return m_nStep.exchange(step);
}

int CGradientProgressCtrl::StepIt()
{
    // fetch_add keeps concurrent StepIt calls from losing increments.
    const int previous = m_nPos.fetch_add(m_nStep.load());
    QueueRepaint();
    return previous;
}

void CGradientProgressCtrl::SetBkColor(const QColor& colour)
{
    m_clrBkgnd = colour;
    update();
}

void CGradientProgressCtrl::SetShowPercent(bool show)
{
    m_bShowPercent = show;
    QueueRepaint();
}

void CGradientProgressCtrl::QueueRepaint()
{
    // Queued even on the user-interface thread: several positions set in a
    // row paint once. A bar destroyed before the call runs drops it. The link
    // worker sets positions too.
    QMetaObject::invokeMethod(this, HandedOver([this] { update(); }), Qt::QueuedConnection);
}

void CGradientProgressCtrl::paintEvent(QPaintEvent* /*event*/)
{
    const int lower = m_nLower.load();
    const int upper = m_nUpper.load();
    const int pos = m_nPos.load();

    QPainter painter(this);
    painter.fillRect(rect(), m_clrBkgnd);
    if (pos <= lower || pos > upper)
        return;

    const bool vertical = m_orientation == Qt::Vertical;
    const int length = vertical ? height() : width();
    // The fill length is computed in doubles so wide ranges cannot overflow. For example, range
    // 0..100, pos 25 and width 200 give 50 pixels.
    const double filled = (static_cast<double>(pos) - lower) / (static_cast<double>(upper) - lower) * length;
    for (const GradientBand& band : GradientBands(m_clrStart, m_clrEnd, length, filled)) {
        // A vertical bar fills from the bottom up.
        const QRect area = vertical ? QRect(0, height() - band.to, width(), band.to - band.from)
                                    : QRect(band.from, 0, band.to - band.from, height());
        painter.fillRect(area, band.colour);
    }

    if (m_bShowPercent) {
        painter.setPen(m_clrText);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, ProgressPercentText(lower, upper, pos));
    }
}
