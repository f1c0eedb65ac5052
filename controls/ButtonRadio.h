#pragma once
// An automatic radio button drawn by the default look, whose background lets
// the parent's background show through and whose text has its own colour
// (black by default).
#include <QColor>
#include <QRadioButton>

class CButtonRadio : public QRadioButton {
    Q_OBJECT
public:
    explicit CButtonRadio(QWidget* parent = nullptr);
    explicit CButtonRadio(const QString& text, QWidget* parent = nullptr);
    ~CButtonRadio() override;

    void SetTextColor(QColor colour);
    QColor GetTextColor() const { return m_textColor; }

private:
    QColor m_textColor{Qt::black};
};
