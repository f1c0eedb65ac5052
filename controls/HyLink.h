#pragma once
// A hyperlink label: its text is a web address; the mouse over it shows the
// hand cursor and turns the text red, and a click opens the address in the
// user's browser. Only http and https addresses are opened: the text is never
// handed to anything that could run it.
#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QUrl>

#include <optional>

class CHyLink : public QLabel {
    Q_OBJECT
public:
    explicit CHyLink(QWidget* parent = nullptr, unsigned style = 0);

    // The web address in the text, or an empty URL when the text is not an
    // http or https address with a host ("www.example.com" counts as http).
    static QUrl LinkTarget(const QString& text);

    // Opens the text's address; false when it is not one we open or the
    // desktop could not open it.
    bool OpenLink();

    bool IsHover() const { return m_bHover; }
    QColor CurrentTextColor() const { return m_bHover ? m_clrHover : m_clrText; }
    bool HasHandCursor() const { return m_hCursor.has_value(); }
    void SetStaticStyle(unsigned style);
    unsigned StaticStyle() const { return m_style; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetHover(bool hover);

    unsigned m_style;
    bool m_bHover = false;
    QColor m_clrText{0, 0, 0};
    QColor m_clrHover{255, 0, 0};
    QColor m_clrBk{229, 229, 229};
    std::optional<QCursor> m_hCursor;
};
