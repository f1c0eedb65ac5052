#pragma once
// An older self-drawn drop-down button with the same list and protocol as
// CComBoxBtn: a framed rectangle with its text at the left and a small
// triangle at the right. A click opens the list below it; a choice sets its
// text (when asked to) and posts WM_COMBOBTN_SELCHANGE (user value, index)
// to the parent.
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>

class CDropWnd;
class CDropListBox;

class CDropBtn : public QAbstractButton, public MessageHandler {
    Q_OBJECT
public:
    // Text and triangle colour; face colours (normal, while the mouse is
    // over it); the font (Arial 15 when none).
    explicit CDropBtn(QWidget* parent = nullptr, QColor ink = QColor(0x00, 0xFF, 0x00),
                      QColor face = QColor(0xFF, 0xD9, 0xCD), QColor hoverFace = QColor(0xE9, 0xE5, 0xFF),
                      const QFont* font = nullptr);
    ~CDropBtn() override;

    void CreateDropList();
    int AddString(const QString& text);
    void ResetContent();
    void SetCurSel(int index);
    int GetCurSel() const;
    void SetUserValue(unsigned value) { m_userValue = value; }
    unsigned GetUserValue() const { return m_userValue; }
    // Whether a choice replaces the button's text.
    void SetTextUpdate(bool on) { m_textUpdate = on; }

    CDropListBox* List() const;
    bool IsListShown() const;
    bool IsHover() const { return m_hover; }
    QColor CurrentFaceColor() const { return m_hover ? m_hoverFace : m_face; }

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_ink;
    QColor m_face;
    QColor m_hoverFace;
    QFont m_font;
    bool m_hover = false;
    bool m_textUpdate = true;
    unsigned m_userValue = 0;
    CDropWnd* m_dropWnd = nullptr;
};
