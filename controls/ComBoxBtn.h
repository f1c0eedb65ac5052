#pragma once
// The combo box of the skinned pages: a picture button that shows the text
// of its current item and opens its own drop-down list (CDropWnd with a
// CDropListBox) below itself, or above when there is no room below. Choosing
// an item closes the list, shows the item's text and posts
// WM_COMBOBTN_SELCHANGE (notification value, index) to the parent; a wheel
// notch over the button steps to the next or previous item with the same
// message. While disabled it can show "NULL".
#include "controls/CursorRules.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointer>

#include <optional>

class CDropWnd;
class CDropListBox;

class CComBoxBtn : public QAbstractButton, public MessageHandler {
    Q_OBJECT
public:
    static constexpr int kListHeightLimit = 130;

    explicit CComBoxBtn(QWidget* parent = nullptr);
    ~CComBoxBtn() override;

    void PreSubclassWindow(unsigned style);

    // Normal and hover pictures; the button takes the normal one's size.
    void SetBitmaps(unsigned normal, unsigned hover);
    void SetDisabledBitmap(unsigned id);
    void SetTextColors(QColor normal, QColor hover);
    // Stored; the highlight picture is never drawn, the colour is used while
    // highlighted and not hovered.
    void SetHighlightColors(unsigned bitmap, QColor text);
    void SetHighlight(bool on);
    // New fonts for the button (copied). The open list keeps the font it was
    // created with.
    void SetFonts(const QFont& normal, const QFont& hover);
    // Text inset from the left and right edges and its horizontal alignment.
    void SetTextLayout(int leftInset, int rightInset, Qt::Alignment format);
    void SetShowNullWhenDisabled(bool on) { m_showNull = on; }
    void EnableHoverFocus(bool on) { m_hoverFocus = on; }

    // Builds the drop-down list; the notification value becomes the wParam of
    // WM_COMBOBTN_SELCHANGE. The owner page is kept but not used.
    bool CreateDropList(QWidget* ownerPage, unsigned notifyValue);
    // List contents (no effect, -1, before CreateDropList).
    int AddString(const QString& text);
    int AddItem(int index, const QString& text);
    void ResetContent();
    // Selects the item; the button shows its text, or "NULL" while disabled.
    void SetCurSel(int index);
    int GetCurSel() const;
    // With "NULL" display on, enabling first restores the selected item's
    // text; then enables or disables the button.
    virtual void EnableWindow(bool enable);

    // Where the list opens, in screen pixels: below the button (overlapping
    // its bottom row), or above it when the bottom would pass the work area.
    // Height: the limit, or count x item height when that is smaller and the
    // list is not empty.
    static QRect CalcDropRect(const QRect& buttonOnScreen, const QRect& workArea, int listWidth, int count,
                              int itemHeight, int heightLimit);
    void ShowDropList();

    // State, for the page and the tests.
    CDropListBox* List() const;
    CDropWnd* DropWindow() const { return m_dropWnd; }
    bool IsListShown() const;
    QRect DropRect() const { return m_dropRect; }
    unsigned CurrentBitmapId() const;
    QColor CurrentTextColor() const;
    // The text the paint shows ("NULL" while disabled with the display on).
    QString ShownText() const;
    bool IsHover() const { return m_hover; }
    bool IsHighlight() const { return m_highlight; }
    unsigned NotifyValue() const { return m_notifyValue; }
    int ListWidth() const { return m_listWidth; }
    bool HasHandCursor() const { return m_handCursor.has_value(); }

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateLook();
    void OnChosen(int index);

    DrawMode m_drawMode = DrawMode::Owner;
    unsigned m_normalBitmap = 0;
    unsigned m_hoverBitmap = 0;
    unsigned m_highlightBitmap = 0;
    unsigned m_disabledBitmap = 0;
    QColor m_normalText{0xAE, 0xB2, 0xBD};
    QColor m_hoverText{0xFF, 0xFF, 0xFF};
    QColor m_highlightText{0xFF, 0x00, 0x00};
    QColor m_disabledText{0xCC, 0xCC, 0xCC};
    QFont m_normalFont;
    QFont m_hoverFont;
    bool m_highlight = false;
    bool m_hover = false;
    int m_alignment = 1;
    bool m_topOffsetText = false;
    int m_topOffset = 4;
    std::optional<QCursor> m_handCursor;
    bool m_showHandCursor = true;
    CDropWnd* m_dropWnd = nullptr;  // a child window: owned through Qt
    int m_listWidth = 0;
    int m_listHeightLimit = kListHeightLimit;
    QPointer<QWidget> m_ownerPage;
    unsigned m_notifyValue = 0;
    QRect m_dropRect;
    int m_wheelSum = 0;
    bool m_hoverFocus = false;
    std::optional<QPoint> m_lastMousePoint;
    int m_textLeftInset = 5;
    int m_textRightInset = 20;
    Qt::Alignment m_textFormat = Qt::AlignHCenter;
    bool m_showNull = false;
};
