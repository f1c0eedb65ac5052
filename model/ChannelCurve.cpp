/*
 * Mirrors a CKTVEQ's response into this curve's own point arrays. SetRect fixes every x from the
 * grid columns for the plot width, hands the plot to the EQ, then updates. Update and UpdateBand
 * copy only y from the EQ's computed curve. Negative plot sizes are stored as 0.
 */
#include "model/ChannelCurve.h"

#include <algorithm>
#include <cstddef>

#include "model/FilterGraph.h"
#include "model/Tables.h"

void ChannelCurve::SetRect(const Rect& plot, CKTVEQ& eq)
{
    m_graphHeight = std::max(plot.Height(), 0);
    m_graphWidth = std::max(plot.Width(), 0);
    const GridColumns& columns = GridColumnsFor(m_graphWidth);
    for (std::size_t p = 0; p < columns.x.size(); ++p) {
        m_curve[p] = Point{columns.x[p] + kPlotLeft, m_graphHeight / 2};
        m_curveF[p].x = static_cast<float>(columns.exact[p] + kPlotLeft);
    }
    eq.SetRect(plot);
    Update(eq);
}

void ChannelCurve::UpdateLevelOffset()
{
    // The 0 dB line is GainToY at 0 dB for the current height, shifted down by kPlotTop.
    m_levelY = GainToY(0.0, m_graphHeight) + kPlotTop;
}

void ChannelCurve::Update(CKTVEQ& eq)
{
    UpdateLevelOffset();
    eq.ComputeCurve();
    const auto& curve = eq.GetCurve();
    const auto& curveF = eq.GetCurveF();
    for (std::size_t p = 0; p < static_cast<std::size_t>(kResponsePoints); ++p) {
        m_curve[p].y = curve[p].y;
        m_curveF[p].y = curveF[p].y;
    }
}

void ChannelCurve::UpdateBand(CKTVEQ& eq, int band)
{
    UpdateLevelOffset();
    // Only the integer points change; m_curveF keeps the y values of the last whole-EQ Update.
    eq.ComputeBandCurve(band);
    const auto& curve = eq.GetCurve();
    for (std::size_t p = 0; p < static_cast<std::size_t>(kResponsePoints); ++p)
        m_curve[p].y = curve[p].y;
}
