#pragma once
// The program's progress bar: the filled part is a red-to-blue gradient laid
// in bands from the start edge, optionally with the percentage over it.
//
// The position may be set from the link worker while the user interface
// paints: range, step and position are atomics, and SetPos only queues a
// repaint on the bar's own thread. The caller keeps the bar alive while it
// may still call SetPos (the transfer window outlives its transfer).
#include <QColor>
#include <QString>
#include <QWidget>

#include <atomic>
#include <vector>

// One band of the gradient: pixels [from, to) from the start edge.
struct GradientBand {
    int from;
    int to;
    QColor colour;
};

// The bands that fill `filled` of `length` pixels, from `start` to `end`
// colour: the band that `filled` reaches is drawn whole, so the filled part
// ends at a band edge. Band edges are fractional (rounded to pixels).
std::vector<GradientBand> GradientBands(const QColor& start, const QColor& end, int length, double filled);

// The percentage text, "25.00 %", or "100 %" at the top (rounded half away
// from zero). Empty when the position is outside (lower, upper].
QString ProgressPercentText(int lower, int upper, int pos);

class CGradientProgressCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CGradientProgressCtrl(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    // Both bounds; the position goes to the lower bound.
    void SetRange(int lower, int upper);
    void SetRange32(int lower, int upper) { SetRange(lower, upper); }
    int GetRangeLower() const { return m_nLower.load(); }
    int GetRangeUpper() const { return m_nUpper.load(); }
    // Any thread. Held at the upper bound; returns the previous position.
    int SetPos(int pos);
    int GetPos() const { return m_nPos.load(); }
    int SetStep(int step);
    // Position += step (no clamp); returns the previous position. Any thread.
    int StepIt();
    void SetShowPercent(bool show);

    Qt::Orientation Orientation() const { return m_orientation; }
    QColor BackgroundColor() const { return m_clrBkgnd; }
    // The colour of the unfilled part. UI thread.
    void SetBkColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Repaint on the user-interface thread, whichever thread asks.
    void QueueRepaint();

    std::atomic<int> m_nLower{0};
    std::atomic<int> m_nUpper{100};
    std::atomic<int> m_nStep{10};
    std::atomic<int> m_nPos{0};
    std::atomic<bool> m_bShowPercent{false};
    const QColor m_clrStart{255, 0, 0};
    const QColor m_clrEnd{0, 0, 255};
    QColor m_clrBkgnd;
    const QColor m_clrText{0, 0, 0};
    const Qt::Orientation m_orientation;
};
