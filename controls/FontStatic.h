#pragma once
// The program's one-line text label: paints its text itself in Arial of a
// chosen height and colour, left, right or centred, on the parent's
// background or on a solid colour of its own. A flashing mode (red and
// near-white once a second) exists for labels that want to draw the eye.
#include <QColor>
#include <QLabel>
#include <QString>
#include <QTimer>

class CFontStatic : public QLabel {
    Q_OBJECT
public:
    static constexpr int kFlashTimerId = 1001;
    static constexpr int kFlashPeriodMs = 1000;

    // Style bits of SetTextStyle and ApplyStyleFlags.
    static constexpr unsigned kStyleNormalWeight = 0x01;
    static constexpr unsigned kStyleCenter = 0x20;
    static constexpr unsigned kStyleLeft = 0x40;
    static constexpr unsigned kStyleRight = 0x80;

    static constexpr int kDefaultFontHeight = 14;

    explicit CFontStatic(QWidget* parent = nullptr);

    // Stores the text (not shown) and the height; only when the colour
    // differs from the current one are the colour and the style bits applied
    // and the label repainted.
    void SetTextStyle(const QString& text, int fontHeight, const QColor& colour, unsigned style);
    void ApplyStyleFlags(unsigned style);

    void SetText(const QString& text);
    void SetTextColor(const QColor& colour);
    void SetBkColor(const QColor& colour);
    void SetFontHeight(int height);
    void SetAlignLeft(bool left) { m_bLeft = left; }
    void SetAlignRight(bool right) { m_bRight = right; }
    void RedrawParentRect();

    // SetValue shows (value - offset) followed by the suffix.
    void SetValueFormat(int offset, const QString& suffix);
    void SetValue(int value);

    void StartFlash();
    void StopFlash();
    // Paints the label now.
    void DrawLabel();
    // Timer tick: flips the flash phase and paints.
    void OnTimer(int id);

    bool IsBold() const { return m_bBold; }
    bool IsCenter() const { return m_bCenter; }
    bool IsLeft() const { return m_bLeft; }
    bool IsRight() const { return m_bRight; }
    bool HasBkColor() const { return m_bBkColorSet; }
    bool IsFlashing() const { return m_bFlashing; }
    int FontHeight() const { return m_nFontHeight; }
    const QString& StoredText() const { return m_strText; }
    // The colour the text is drawn in now.
    QColor CurrentTextColor() const;
    // The horizontal alignment the drawing uses.
    Qt::Alignment DrawAlignment() const;
    const QTimer& FlashTimer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The weight flag is kept for callers that set it; the drawing always
    // uses the normal weight.
    bool m_bBold = true;
    bool m_bBkColorSet = false;
    bool m_bCenter = true;
    bool m_bLeft = false;
    bool m_bRight = false;
    QString m_strText = QStringLiteral("Arial");
    QColor m_clrText{0, 0, 0};
    QColor m_clrBk;
    int m_nFontHeight = kDefaultFontHeight;
    int m_nValueOffset = 0;
    QString m_strSuffix;
    bool m_bFlashing = false;
    bool m_bFlashPhase = false;
    QTimer m_timer;
};
