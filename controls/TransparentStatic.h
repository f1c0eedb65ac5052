#pragma once
// A static text drawn straight onto the parent's background in a colour of
// its own (version window, update dialog, link and lock dialogs).
//
// The style bits and the drawing rule it takes from them are shared with the
// hyperlink label, so they live here with it.
#include <QColor>
#include <QLabel>
#include <QString>

class QPainter;
class QRect;

// Static-control style bits that decide how the text is laid out.
namespace ss {
inline constexpr unsigned Left = 0x0000;
inline constexpr unsigned Center = 0x0001;
inline constexpr unsigned Right = 0x0002;
inline constexpr unsigned NoPrefix = 0x0080;
inline constexpr unsigned CenterImage = 0x0200;
inline constexpr unsigned EndEllipsis = 0x4000;
inline constexpr unsigned PathEllipsis = 0x8000;
inline constexpr unsigned WordEllipsis = 0xC000;
// Any of these keeps the text from wrapping (single-line and ellipsis kinds).
inline constexpr unsigned NoWrapMask = 0xC20C;
} // namespace ss

// Text-drawing flags.
namespace dt {
inline constexpr unsigned Left = 0x00000;
inline constexpr unsigned Center = 0x00001;
inline constexpr unsigned Right = 0x00002;
inline constexpr unsigned VCenter = 0x00004;
inline constexpr unsigned WordBreak = 0x00010;
inline constexpr unsigned SingleLine = 0x00020;
inline constexpr unsigned NoClip = 0x00100;
inline constexpr unsigned NoPrefix = 0x00800;
inline constexpr unsigned PathEllipsis = 0x04000;
inline constexpr unsigned EndEllipsis = 0x08000;
inline constexpr unsigned WordEllipsis = 0x40000;
} // namespace dt

// The drawing flags a static control's style asks for.
unsigned StaticTextFormat(unsigned style);

// Draws the text in the rectangle as the flags say, with the painter's font
// and pen. Without dt::NoPrefix an '&' marks the next letter ("&&" is one '&').
void DrawFormattedText(QPainter& painter, const QRect& rect, const QString& text, unsigned format);

class CTransparentStatic : public QLabel {
    Q_OBJECT
public:
    explicit CTransparentStatic(QWidget* parent = nullptr, unsigned style = ss::Left);

    // Stores the colour and repaints.
    void SetTextColor(const QColor& colour);
    QColor TextColor() const { return m_clrText; }

    // Sets the shown text only when it differs from the last text given
    // here; the parent's background under the old text is repainted with it.
    virtual void SetText(const QString& text);

    void SetStaticStyle(unsigned style);
    unsigned StaticStyle() const { return m_style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned m_style;
    QColor m_clrText{0, 0, 0};
    QString m_strLast;
};
