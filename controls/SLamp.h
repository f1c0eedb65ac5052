#pragma once
// The 12-segment output level meter of the mixer page: nine green segments
// driven by a count, then a yellow, an orange and a red one driven by flag
// bits of the device's level byte. Drawn from plain rectangles.
#include "controls/LampState.h"

#include <QSize>
#include <QWidget>

class CSLamp : public QWidget {
    Q_OBJECT
public:
    explicit CSLamp(QWidget* parent = nullptr);
    ~CSLamp() override;

    // Takes the current client size for the segments (width / 13 each).
    void Layout();
    // Lights the segments of a level byte; redraws only when one changed.
    void SetLevel(int code);
    // Every segment off.
    void Reset();

    const LampState& State() const { return m_state; }
    QSize SegmentSize() const { return m_sizeSegment; }
    // How often the meter asked to be redrawn (for tests).
    int RedrawRequests() const { return m_nRedraws; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw();

    LampState m_state;
    QSize m_rcClient;
    QSize m_sizeSegment;
    int m_nRedraws = 0;
};
