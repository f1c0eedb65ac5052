#pragma once
// The limiter transfer curve of one output: output level against input
// level on the limiter threshold's scale (raw 0..420, -30 .. +12), rising
// 1:1 up to the output's threshold and flat above it, with a yellow handle
// at the knee. The system page holds eight, one per output.
//
// The graph only shows the threshold: the page's threshold spin sets it,
// and Refresh and SelectOutput draw again from the record. The handle does
// not drag (a drag would move a copy that nothing holds).
//
// UI thread only.
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <array>

#include "model/CurveColors.h"
#include "model/KTV_OutData.h"
#include "model/Rect.h"
#include "pages/graph/GraphGeometry.h"

class CKTV_Data;

class COM_EXT_LIMStatic : public QWidget {
    Q_OBJECT
public:
    // The one mode that draws: the transfer curve.
    static constexpr int kModeCurve = 3;
    static constexpr int kMaxRaw = 420;

    explicit COM_EXT_LIMStatic(QWidget* parent = nullptr);
    ~COM_EXT_LIMStatic() override;

    // Measures the control (once, at its final size), before SetMode.
    void InitLayout();
    void SetMode(int mode);
    void SetOutputList(CKTV_Data* root);
    // Shows output 0..7 with its colour and draws now.
    void SelectOutput(int output);
    // Takes the output's limiter values again and draws now.
    void Refresh();

    // --- Geometry ------------------------------------------------------------------
    const Rect& GetPlotRect() const { return m_rcPlot; }
    QPointF GetKnee() const { return m_ptKnee; }
    // The handle as last drawn: x, y, width, height (all zero before).
    const std::array<int, 4>& GetHandleRect() const { return m_rcHandle; }
    std::int16_t GetThresholdCopy() const { return m_limBlock.threshold; }
    // The labels' texts and top-left corners, the horizontal grid lines'
    // y and the vertical ones' x, for the plot and steps given.
    static constexpr int kLabelCount = 9;
    static std::array<fgraph::AxisLabel, kLabelCount> Labels(const Rect& plot, double stepX, double stepY);
    static std::array<int, 3> GridY(const Rect& plot, double stepY);
    static std::array<int, 3> GridX(const Rect& plot, double stepX);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Renders the control into its image and shows it with the next paint.
    void Draw();
    void Render();
    void DrawCurve(QPainter& painter);

    CKTV_Data* m_pData = nullptr;
    CKTV_OutData* m_pOutData = nullptr;
    LimBlock m_limBlock{};
    QPointF m_ptStart;
    QPointF m_ptKnee;
    QPointF m_ptEnd;
    QPointF m_ptDashStart;
    double m_stepY = 0.0;
    double m_stepX = 0.0;
    Rect m_rcClient;
    Rect m_rcPlot;
    std::array<int, 4> m_rcHandle{};
    int m_nMode = 0;
    ArgbColor m_color{255, 0, 0, 0};
    // The control as last drawn.
    QImage m_image;
};
