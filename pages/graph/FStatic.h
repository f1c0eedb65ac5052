#pragma once
// The frequency-response graph: a logarithmic 20 Hz .. 20 kHz axis against
// +12 .. -12 dB, showing one channel's summed EQ curve with its band
// markers, and an editor of those bands by pointer. The output page binds
// it in mode 4 to the eight output records, the input page in mode 3 to the
// six music records.
//
// The graph computes no response itself: the records keep their curves and
// their filters keep their outlines, marker, handle and caption boxes, all
// in this control's client pixels. Drawing goes into a back buffer of the
// plot at once (Redraw) and reaches the screen with the next paint, which
// also draws the axis labels around the plot.
//
// Pointer edits go through the filters' own drag operations, which stamp
// the filters' change marks; the graph calls no record setter, copies
// nothing to linked outputs and sends nothing. It tells its owner which
// band changed with a posted WM_GRAPH_CHANGED, at most once per 200 ms tick.
//
// UI thread only.
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

#include "model/Rect.h"
#include "pages/graph/GraphGeometry.h"
#include "platform/MessageIds.h"

class CFilter;
class CKTV_Data;
class CKTV_OutData;
class CKTVEQ;
class CMusic_InData;

class CFStatic : public QWidget {
    Q_OBJECT
public:
    // Modes: not yet bound, input channels, outputs.
    static constexpr int kModeNone = 0;
    static constexpr int kModeInput = 3;
    static constexpr int kModeOutput = 4;
    static constexpr int kNoticeTimerId = 3;
    static constexpr int kNoticeIntervalMs = 200;
    // Notices of an output carry this plus the output's index.
    static constexpr int kOutputNoticeBase = 3 * 256;

    explicit CFStatic(QWidget* parent = nullptr);
    ~CFStatic() override;

    // --- Binding and showing ------------------------------------------------
    // The window that receives the notices (null: none are posted).
    void SetOwner(QObject* owner);
    // The link icon drawn while the shown output shares its link group.
    bool LoadBitmap(int id, int unused = 0);
    // Keeps the root record, measures the control, starts the notice timer
    // and gives the plot to the six input records (kind 3) or the eight
    // output records (kind 4). Once, with the control at its final size.
    void Bind(CKTV_Data* root, int kind);
    void SelectMusic(int channel);
    void SelectOutput(int output);
    void SetMode(int mode);
    // Draws the plot now. A band index also selects that band (and keeps it
    // selected through later paints); -1 keeps the selection as it is.
    void Redraw(int band);

    // --- Enabling -------------------------------------------------------------
    virtual void EnableWindow(bool enable);
    // Drops the selection, enables or disables and repaints now.
    void EnableAndClear(bool enable);

    // The 200 ms tick (public so tests drive it without waiting).
    void OnTimer(int id);

    // The control's rectangle on the screen, measured now (the page moves).
    Rect GetWindowRect() const;

    // --- State ------------------------------------------------------------------
    int GetNoticeBand() const { return m_nNoticeBand; }
    int GetNoticeCode() const { return m_nNoticeCode; }
    bool IsHover() const { return m_bHover != 0; }
    bool IsPending() const { return m_bPending != 0; }
    const std::array<int, fgraph::kGridCount>& GetGridX() const { return m_gridX; }

    // The selected filter (null: none); the pages clear it before Redraw(-1).
    CFilter* m_pSelFilter = nullptr;
    Rect m_rectClient;
    // Set by a left-button release on the graph; the owner clears it when
    // it has handled the notice.
    int m_bReleased = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Drawing (FStaticDraw.cpp).
    bool CanDraw() const;
    bool CarriesMarker(int index) const;
    void ApplySelection();
    void RenderPlot();
    void RememberShownPlot();
    void DrawSelectionFill(QPainter& painter) const;
    void DrawGrid(QPainter& painter) const;
    void DrawCurves(QPainter& painter);
    void DrawWatermark(QPainter& painter);
    void DrawMarkers(QPainter& painter) const;
    void DrawHandlesAndCaption(QPainter& painter) const;
    void DrawLinkIcon(QPainter& painter) const;
    void DrawAxisLabels(QPainter& painter) const;

    // Pointer editing (FStaticPointer.cpp).
    void TrackPointer(Point pt);
    void TrackCrossover(CFilter& sel, Point pt);
    bool TrackBandwidthHandles(CFilter& sel, Point pt);
    void HitTest(Point pt);
    void StartDrag(Point pt);
    void EndDrag();
    void NoteChange(bool changed, bool redrawAnyway = false);
    // The cursor the pointer shows over the graph now.
    Qt::CursorShape CursorShape() const;
    void UpdateCursor();

    QPointer<QObject> m_pOwner;
    CKTV_Data* m_pData = nullptr;
    CMusic_InData* m_pMusic = nullptr;
    CKTV_OutData* m_pOut = nullptr;
    CKTVEQ* m_pEq = nullptr;
    std::array<int, fgraph::kGridCount> m_gridX{};
    Rect m_rectPlot;
    int m_bHover = 0;
    int m_bChanged = 0;
    int m_bPending = 0;
    int m_nNoticeBand = 0;
    int m_nBand = -1;
    int m_nMode = kModeNone;
    int m_nNoticeCode = 0;
    int m_nOutput = 0;
    QPixmap m_bmpLink;
    // Child of the graph, so it goes with it.
    QTimer* m_noticeTimer = nullptr;
    // The plot as last drawn, and whether a Redraw drew it since the last
    // paint (the paint then shows it as it is instead of drawing again).
    QImage m_plot;
    bool m_bPlotFresh = false;
    // The plot the screen shows (null while it shows none): a Redraw that
    // comes to the same picture, as the page's notice after a drag step
    // does, paints nothing.
    QImage m_shownPlot;
    // The watermark's strokes for the plot's size (null until first drawn).
    QImage m_watermark;
};
