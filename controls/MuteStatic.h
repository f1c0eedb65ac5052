#pragma once
// A two-state on/off label: the state's background filled, the state's text
// centred on it in its own colour, the hand cursor over it.
#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QString>

#include <optional>

class CMuteStatic : public QLabel {
    Q_OBJECT
public:
    explicit CMuteStatic(QWidget* parent = nullptr);

    // Each setter repaints at once.
    void SetTextColors(const QColor& on, const QColor& off);
    void SetBkColors(const QColor& on, const QColor& off);
    void SetTexts(const QString& on, const QString& off);
    void SetState(bool on);
    bool GetState() const { return m_bOn; }
    void SetFont(int height, int weight);
    // Sets the flag and brings back the texts "On" and "OFF".
    void ResetTexts();

    QString CurrentText() const { return m_bOn ? m_strOn : m_strOff; }
    QColor CurrentTextColor() const { return m_bOn ? m_clrTextOn : m_clrTextOff; }
    QColor CurrentBkColor() const { return m_bOn ? m_clrBkOn : m_clrBkOff; }
    int FontHeight() const { return m_nFontHeight; }
    int FontWeight() const { return m_nFontWeight; }
    bool HasHandCursor() const { return m_hCursor.has_value(); }
    bool Flag() const { return m_bFlag; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RepaintNow();

    QColor m_clrBkOn{100, 105, 109};
    QColor m_clrBkOff{200, 201, 205};
    QColor m_clrTextOn{255, 255, 255};
    QColor m_clrTextOff{255, 0, 0};
    QString m_strOn = QStringLiteral("On");
    QString m_strOff = QStringLiteral("OFF");
    std::optional<QCursor> m_hCursor;
    bool m_bFlag = false;
    bool m_bOn = true;
    int m_nFontHeight = 16;
    int m_nFontWeight = 900;
};
