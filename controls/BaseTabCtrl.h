#pragma once
// A tab control that can paint itself. Draw mode 0: the default look draws
// everything; 1: the default look draws the frame and the control draws
// each tab (DrawItem); 2: the control paints frame and tabs itself. The look
// comes from five overridable operations; CEnTabCtrl is the program's look.
// In the program the control mostly serves as the framed panel the pages
// live on (no tabs): its background fill and main border.
//
// Tabs are laid out left to right along the top; a press on a tab selects
// it (selChanged). Over a tab that can be selected the hand cursor shows,
// from the second mouse move on.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

// What a drawing operation is asked to draw.
struct TabDrawItem {
    static constexpr int kTypeTab = 101;
    int ctlType = kTypeTab;
    int ctlId = -1;
    int itemId = -1;      // tab index (-1 for the main border)
    bool selected = false;
    QRect rect;           // in the control's pixels
    QPainter* painter = nullptr;
};

class CBaseTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CBaseTabCtrl(int drawMode = 0, QWidget* parent = nullptr);
    ~CBaseTabCtrl() override;

    // An invalid colour stands for the system face colour.
    void SetBkgndColor(QColor colour);
    QColor GetBkgndColor() const { return m_background; }
    // The background as painted (the face colour for none).
    QColor EffectiveBkgndColor() const;
    // Mode 0..2; any other is refused (false) and changes nothing.
    bool EnableDraw(int mode);
    int GetDrawMode() const { return m_drawMode; }

    // Tabs.
    int InsertItem(int index, const QString& text, int image = -1);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_tabs.size()); }
    QString GetItemText(int index) const;
    int GetItemImage(int index) const;
    // Returns the previous selection (-1 none); an index out of range
    // selects nothing.
    int SetCurSel(int index);
    int GetCurSel() const { return m_curSel; }
    QRect GetItemRect(int index) const;
    // The tab under the point (last index first), or -1.
    int HitTest(QPoint point) const;
    // Pictures that tabs may show at their left (by image index).
    void SetImageList(std::vector<QPixmap> images);
    const std::vector<QPixmap>* GetImageList() const { return m_images.empty() ? nullptr : &m_images; }
    // Where the pages go: below the tab row and inside the border.
    QRect DisplayRect() const;

    bool HasHandCursor() const { return m_handCursor.has_value(); }

    // The system face colour.
    static QColor SysFaceColor();

    // Channel arithmetic of the look: Darker needs 0 < factor < 1 (clamped),
    // Lighter factor > 1 (at least 1, channels above 254 become 255). Single
    // precision, truncating.
    static QColor Darker(QColor colour, float factor);
    static QColor Lighter(QColor colour, float factor);

signals:
    void selChanged(int index);

protected:
    // The look: a derived class supplies the three drawing operations.
    virtual void DrawItem(const TabDrawItem& item);
    virtual void DrawMainBorder(const TabDrawItem& item);
    virtual void DrawItemBorder(const TabDrawItem& item);
    virtual QColor GetTabColor(bool selected);
    virtual QColor GetTabTextColor(bool selected);
    // Colour depth of the display (gradients need more than 15 bits).
    virtual int DisplayBitsPerPixel() const;

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    void EraseBackground(QPainter& painter);
    void PaintOwnerDrawn(QPainter& painter);
    void PaintDefault(QPainter& painter, bool ownerDrawnTabs);

private:
    struct Tab {
        QString text;
        int image = -1;
    };
    int TabRowHeight() const;
    void ApplyCursor();

    QColor m_background;  // invalid = system face colour
    int m_drawMode = 0;
    std::optional<QCursor> m_handCursor;
    bool m_showHand = false;
    std::vector<Tab> m_tabs;
    std::vector<QPixmap> m_images;
    int m_curSel = -1;
};
