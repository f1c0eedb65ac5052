#pragma once
// The response curve a channel record (microphone, music, effect) shows:
// its EQ alone, on the plot the view gives. Until a plot is given the size
// is 0 x 0 and every point sits at x = 0.
#include <array>

#include "model/KTVEQ.h"
#include "model/Rect.h"

class ChannelCurve {
public:
    // Takes the plot's size, places every point's x and computes the curve.
    void SetRect(const Rect& plot, CKTVEQ& eq);
    // The whole EQ's curve into both point lists (y only).
    void Update(CKTVEQ& eq);
    // One band's curve into the integer points (y only).
    void UpdateBand(CKTVEQ& eq, int band);
    // The curve shows the EQ alone: its 0 dB line does not move with the
    // channel's level or gain.
    void UpdateLevelOffset();

    int GetLevelY() const { return m_levelY; }
    int GetGraphWidth() const { return m_graphWidth; }
    int GetGraphHeight() const { return m_graphHeight; }
    const std::array<Point, kResponsePoints>& GetCurve() const { return m_curve; }
    const std::array<PointF, kResponsePoints>& GetCurveF() const { return m_curveF; }

private:
    std::array<Point, kResponsePoints> m_curve{};
    std::array<PointF, kResponsePoints> m_curveF{};
    int m_levelY = 0;
    int m_graphHeight = 0;
    int m_graphWidth = 0;
};
