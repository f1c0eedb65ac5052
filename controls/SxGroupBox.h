#pragma once
// A group box drawn by the program: an etched frame in the 3-D shadow and
// highlight colours with its caption, bold 10-point Arial, set into a gap of
// the top line. A disabled box keeps its frame (and the gap) but shows no
// caption.
#include "controls/WindowEnabled.h"
#include "model/Rect.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

// Logical-font record of a caption font: height in tenths of a point.
struct SxFontInfo {
    int height = 100;
    int weight = 700;
    bool italic = false;
    QString faceName = QStringLiteral("Arial");  // at most 31 characters are used
};

class CSxGroupBox : public QWidget {
    Q_OBJECT
public:
    // Caption alignment: the button alignment style values.
    static constexpr int kAlignLeft = 0x100;
    static constexpr int kAlignRight = 0x200;
    static constexpr int kAlignCenter = 0x300;
    // Frame styles; every one is drawn etched.
    static constexpr int kLineEtched = 11;
    static constexpr int kLineEtched2 = 12;
    static constexpr int kLineFlat = 0x8000;
    // Extended-style bits that hide the caption.
    static constexpr unsigned kNoCaptionExStyle = 0x40 | 0x80;

    explicit CSxGroupBox(QWidget* parent = nullptr, const QString& text = {});

    // What subclassing a template box does: alignment from the button style,
    // the caption hidden by the extended-style bits 0x40 and 0x80.
    void PreSubclassWindow(unsigned style, unsigned exStyle = 0);

    // Stores the caption; with `redraw` the box paints at once.
    void SetText(const QString& text, bool redraw = true);
    QString Text() const { return m_strText; }

    // Dark and light frame colours; nullopt gives the system's 3-D shadow
    // and highlight colours.
    void SetLineColors(std::optional<QColor> dark, std::optional<QColor> light);
    void SetLineColorsOff(std::optional<QColor> dark, std::optional<QColor> light);
    void SetTextColor(const QColor& colour);
    // nullptr gives 8-point "MS Sans Serif" (drawn with the Arial stand-in), weight 400.
    void SetCaptionFont(const SxFontInfo* info);
    // Other values than left, right and centre give left.
    void SetAlignment(int align);
    void SetMargins(int margin, int textYOffset);
    // 11, 12 or 0x8000; anything else gives 11.
    void SetLineStyle(int style);

    int Alignment() const { return m_nAlign; }
    int Margin() const { return m_nMargin; }
    int LineStyle() const { return m_nLineStyle; }
    bool NoCaption() const { return m_bNoCaption; }
    QColor DarkLineColor() const { return IsWindowEnabled(*this) ? m_clrLine1 : m_clrLine1Off; }
    QColor LightLineColor() const { return IsWindowEnabled(*this) ? m_clrLine2 : m_clrLine2Off; }
    const QFont& CaptionFont() const { return m_font; }
    // The frame: the box's whole client area.
    Rect FrameRect() const { return Rect{0, 0, width(), height()}; }

    // Left and right end of the caption gap in the top line.
    static std::pair<int, int> CaptionSpan(const Rect& frame, int textWidth, int align, int margin);
    // The caption gap as painted now (the caption measured in its font).
    std::pair<int, int> CurrentCaptionSpan() const;
    // Height of the top line.
    int TopLineY() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_clrLine1;
    QColor m_clrLine2;
    QColor m_clrLine1Off;
    QColor m_clrLine2Off;
    bool m_bNoCaption = false;
    int m_nLineWidth = 1;
    QColor m_clrText{0, 0, 0};
    QFont m_font;
    QString m_strText;
    int m_nAlign = kAlignLeft;
    int m_nMargin = 8;
    int m_nTextYOffset = 0;
    int m_nLineStyle = kLineEtched;
};
