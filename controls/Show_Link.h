#pragma once
// The connection-status label of the main view: a flat coloured bar with the
// text centred on it. The view shows "connected" steadily and "not connected"
// blinking between two text colours.
#include "controls/CursorRules.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QTimer>

#include <optional>

class CShow_Link : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kBlinkTimerId = 1000;
    static constexpr int kBlinkPeriodMs = 1001;
    // Band at the right edge that the text keeps clear of.
    static constexpr int kRightBand = 19;

    explicit CShow_Link(QWidget* parent = nullptr);

    // What subclassing a template button does: the draw mode from its style
    // (a plain push button, drawn by the label, by default).
    void PreSubclassWindow(unsigned style);
    DrawMode GetDrawMode() const { return m_drawMode; }

    void StartBlink();
    // Stops blinking and redraws at once in the steady colour.
    void StopBlink();
    // The label's font (copied); without one the widget's own font is used.
    void SetFont(const QFont& font);
    void SetText(const QString& text);

    bool IsBlinking() const { return m_bBlink; }
    bool BlinkPhase() const { return m_bPhase; }
    // The colour the text is drawn in now.
    QColor CurrentTextColor() const;
    const QTimer& BlinkTimer() const { return m_timer; }

    // Timer tick: flips the blink phase and redraws.
    void OnTimer(int id);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawMode m_drawMode = DrawMode::Owner;
    QColor m_clrText{250, 250, 250};
    QColor m_clrBlink1{250, 250, 250};
    QColor m_clrBlink2{255, 0, 0};
    QColor m_clrBk{0x49, 0x48, 0x48};
    std::optional<QFont> m_font;
    bool m_bBlink = false;
    bool m_bPhase = false;
    QTimer m_timer;
};
