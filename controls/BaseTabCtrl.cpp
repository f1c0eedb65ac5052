/*
 * Implements a Qt tab control whose painting takes one of three paths chosen by the draw mode, all
 * on one layout: GetItemRect measures tabs left to right from the current font, and HitTest,
 * DisplayRect, the erase and both paint paths take their geometry from it. paintEvent always
 * erases first, filling the face colour and then the background colour around the tab row, then
 * either hands TabDrawItem records to the virtual DrawMainBorder, DrawItem and DrawItemBorder
 * (mode 2) or lets the style draw the frame and tabs, with DrawItem drawing each tab in mode 1.
 * Mouse moves choose the hand cursor one move late, and a left press on an unselected tab selects
 * it and emits selChanged.
 */
#include "controls/BaseTabCtrl.h"

#include "controls/CursorRules.h"
#include "controls/WindowEnabled.h"
#include "platform/CtrlId.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>

#include <algorithm>

namespace {
// Layout in pixels: the tab row starts at (2,2); each tab is its text width plus 12, plus 19 when
// it has an image and a list is set, and never narrower than 40.
constexpr int kTabLeft = 2;
constexpr int kTabTop = 2;
constexpr int kTabPadding = 12;
constexpr int kImageWidth = 19;
constexpr int kMinTabWidth = 40;
// The tab the look never treats as selectable (its colour scheme reserves it).
constexpr int kReservedTab = 3;

int ChannelDarker(int c, float f)
{
    // Truncates toward zero; the caller clamps f to 0..1, so the result stays between 0 and c.
    return static_cast<int>(static_cast<float>(c) * f);
}

int ChannelLighter(int c, float f)
{
    const int v = static_cast<int>(static_cast<float>(c) * f);
    // Example: 200 with factor 1.5 gives 300, capped to 255; a result of exactly 254 stays 254.
    return v > 254 ? 255 : v;
}

// A rectangle given by its edges, right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom)
{
    // Crossed edges give an empty rectangle rather than a normalised one, so such a fill draws
    // nothing.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}
} // namespace

CBaseTabCtrl::CBaseTabCtrl(int drawMode, QWidget* parent) : QWidget(parent), m_handCursor(LoadHandCursor())
{
    // Tracking delivers moves without a button held, which the hand cursor needs.
    setMouseTracking(true);
    EnableDraw(drawMode);
}

CBaseTabCtrl::~CBaseTabCtrl() = default;

QColor CBaseTabCtrl::SysFaceColor()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor CBaseTabCtrl::Darker(QColor colour, float factor)
{
    // Example: factor 0.5 on (200,100,50) gives (100,50,25); factors outside 0..1 are pulled back
    // to the nearest end.
    const float f = std::clamp(factor, 0.0f, 1.0f);
    return QColor(ChannelDarker(colour.red(), f), ChannelDarker(colour.green(), f), ChannelDarker(colour.blue(), f));
}

QColor CBaseTabCtrl::Lighter(QColor colour, float factor)
{
    const float f = std::max(1.0f, factor);
    return QColor(ChannelLighter(colour.red(), f), ChannelLighter(colour.green(), f),
                  ChannelLighter(colour.blue(), f));
}

void CBaseTabCtrl::SetBkgndColor(QColor colour)
{
    m_background = colour;
    update();
}

QColor CBaseTabCtrl::EffectiveBkgndColor() const
{
    return m_background.isValid() ? m_background : SysFaceColor();
}

bool CBaseTabCtrl::EnableDraw(int mode)
{
    if (mode < 0 || mode > 2)
        return false;
    m_drawMode = mode;
    update();
    return true;
}

int CBaseTabCtrl::InsertItem(int index, const QString& text, int image)
{
    // An index out of range appends. Example with 3 tabs: index 7 or -1 inserts at 3.
    const int at = (index < 0 || index > GetItemCount()) ? GetItemCount() : index;
    m_tabs.insert(m_tabs.begin() + at, Tab{text, image});
    // The first tab inserted becomes selected; an insert at or before the selection shifts it, so
    // the same tab stays selected. Example: selection 1, insert at 0, selection becomes 2.
    if (m_curSel < 0)
        m_curSel = 0;
    else if (at <= m_curSel)
        ++m_curSel;
    update();
    return at;
}

void CBaseTabCtrl::DeleteAllItems()
{
    m_tabs.clear();
    m_curSel = -1;
    update();
}

QString CBaseTabCtrl::GetItemText(int index) const
{
    return (index >= 0 && index < GetItemCount()) ? m_tabs[static_cast<std::size_t>(index)].text : QString();
}

int CBaseTabCtrl::GetItemImage(int index) const
{
    return (index >= 0 && index < GetItemCount()) ? m_tabs[static_cast<std::size_t>(index)].image : -1;
}

int CBaseTabCtrl::SetCurSel(int index)
{
    const int previous = m_curSel;
    m_curSel = (index >= 0 && index < GetItemCount()) ? index : -1;
    update();
    return previous;
}

int CBaseTabCtrl::TabRowHeight() const
{
    // Eight pixels over the font height; every tab and DisplayRect use this same height.
    return QFontMetrics(font()).height() + 8;
}

QRect CBaseTabCtrl::GetItemRect(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return {};
    const QFontMetrics fm(font());
    int x = kTabLeft;
    // Widths are measured again from the first tab on every call, so one rectangle costs index+1
    // text measurements and HitTest repeats that for each tab.
    for (int i = 0; i <= index; ++i) {
        const Tab& tab = m_tabs[static_cast<std::size_t>(i)];
        int w = fm.horizontalAdvance(tab.text) + kTabPadding;
        // The image width depends only on the tab having an image index and some list being set;
        // the index is not checked against the list's size.
        if (tab.image >= 0 && !m_images.empty())
            w += kImageWidth;
        w = std::max(w, kMinTabWidth);
        if (i == index)
            return QRect(x, kTabTop, w, TabRowHeight());
        x += w;
    }
    return {};
}

int CBaseTabCtrl::HitTest(QPoint point) const
{
    // Tabs abut without overlapping, so at most one rectangle contains the point.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (GetItemRect(i).contains(point))
            return i;
    }
    return -1;
}

void CBaseTabCtrl::SetImageList(std::vector<QPixmap> images)
{
    m_images = std::move(images);
    update();
}

QRect CBaseTabCtrl::DisplayRect() const
{
    // With no tabs the pages get the control inset by 2 on each side; otherwise they start 2
    // pixels below the row. Example: a font 14 high gives a 22-pixel row and a top of 2+22+2 = 26.
    if (m_tabs.empty())
        return rect().adjusted(2, 2, -2, -2);
    QRect r = rect().adjusted(2, 0, -2, -2);
    r.setTop(kTabTop + TabRowHeight() + 2);
    return r;
}

void CBaseTabCtrl::DrawItem(const TabDrawItem&)
{
    // The base operations only warn, so modes 1 and 2 need a derived class to show anything of
    // their own.
    qWarning("CBaseTabCtrl::DrawItem: a derived class must draw the tabs");
}

void CBaseTabCtrl::DrawMainBorder(const TabDrawItem&)
{
    qWarning("CBaseTabCtrl::DrawMainBorder: a derived class must draw the border");
}

void CBaseTabCtrl::DrawItemBorder(const TabDrawItem&)
{
    qWarning("CBaseTabCtrl::DrawItemBorder: a derived class must draw the tab borders");
}

QColor CBaseTabCtrl::GetTabColor(bool)
{
    return QColor(0xFF, 0x00, 0x00);
}

QColor CBaseTabCtrl::GetTabTextColor(bool)
{
    return QApplication::palette().color(QPalette::WindowText);
}

int CBaseTabCtrl::DisplayBitsPerPixel() const
{
    const QScreen* s = screen();
    // Before the widget has a screen, 32 bits are assumed.
    return s != nullptr ? s->depth() : 32;
}

void CBaseTabCtrl::EraseBackground(QPainter& p)
{
    // The default erase, then the background colour where the tabs leave the
    // control's own area visible.
    const QRect client = rect();
    p.fillRect(client, SysFaceColor());
    // Union of all tab rectangles; with no tabs every edge stays 0.
    int uLeft = 0;
    int uTop = 0;
    int uRight = 0;
    int uBottom = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        const QRect r = GetItemRect(i);
        if (i == 0) {
            uLeft = r.left();
            uTop = r.top();
            uRight = r.left() + r.width();
            uBottom = r.top() + r.height();
        } else {
            uLeft = std::min(uLeft, r.left());
            uTop = std::min(uTop, r.top());
            uRight = std::max(uRight, r.left() + r.width());
            uBottom = std::max(uBottom, r.top() + r.height());
        }
    }
    // The g edges widen the union by 2 pixels on each side and raise its top by 3.
    const int tabHeight = uBottom - uTop;
    const int gLeft = uLeft - 2;
    const int gTop = uTop - 3;
    const int gRight = uRight + 2;
    const QColor back = EffectiveBkgndColor();
    const int cLeft = client.left();
    const int cTop = client.top();
    const int cRight = client.left() + client.width();
    const int cBottom = client.top() + client.height();
    // Strip above the tabs: down to gTop+3, the tab row's top, which is 2 in the default layout.
    p.fillRect(Edges(cLeft, cTop, cRight, std::min(cBottom, gTop + 3)), back);
    // Left strip beside the tabs, from the client's left to x=2, as high as the tab row plus 2.
    p.fillRect(Edges(cLeft, cTop, 2, cTop + tabHeight + 2), back);
    // Right strip from the row's width onward. Example: tabs spanning 2 to 142 give gLeft 0 and
    // gRight 144, so the fill starts at cLeft+142. With no tabs the three fills reduce to a band 2
    // pixels high along the top.
    p.fillRect(Edges(cLeft + (gRight - gLeft) - 2, cTop, cRight, cTop + tabHeight + 2), back);
}

void CBaseTabCtrl::PaintOwnerDrawn(QPainter& p)
{
    p.setFont(font());
    TabDrawItem item;
    item.ctlId = GetCtrlId(this);
    item.painter = &p;
    QRect border = rect();
    // The border starts 2 pixels above the page area, and its itemId stays -1.
    border.setTop(DisplayRect().top() - 2);
    item.rect = border;
    DrawMainBorder(item);
    if (m_tabs.empty())
        return;
    // Unselected tabs first, last to first, so the selected tab drawn afterwards covers its
    // neighbours.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (i == m_curSel)
            continue;
        item.itemId = i;
        item.selected = false;
        // Unselected tabs are drawn 2 pixels shorter; the selected one below is raised by 2 and
        // reaches 2 further down, over the border line.
        item.rect = GetItemRect(i).adjusted(0, 0, 0, -2);
        DrawItem(item);
        DrawItemBorder(item);
    }
    if (m_curSel >= 0) {
        item.itemId = m_curSel;
        item.selected = true;
        item.rect = GetItemRect(m_curSel).adjusted(0, -2, 0, 2);
        DrawItem(item);
        DrawItemBorder(item);
    }
}

void CBaseTabCtrl::PaintDefault(QPainter& p, bool ownerDrawnTabs)
{
    QStyleOptionTabWidgetFrame frame;
    InitFromOwnState(frame, *this);
    // The frame's top matches the border's top in mode 2.
    frame.rect = rect().adjusted(0, DisplayRect().top() - 2, 0, 0);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
    TabDrawItem item;
    item.ctlId = GetCtrlId(this);
    item.painter = &p;
    for (int i = 0; i < GetItemCount(); ++i) {
        // Mode 1: DrawItem only, with no item border.
        if (ownerDrawnTabs) {
            item.itemId = i;
            item.selected = i == m_curSel;
            item.rect = GetItemRect(i);
            DrawItem(item);
            continue;
        }
        QStyleOptionTab tab;
        InitFromOwnState(tab, *this);
        tab.rect = GetItemRect(i);
        tab.text = GetItemText(i);
        // Always drawn as rounded tabs facing up, matching the row along the top.
        tab.shape = QTabBar::RoundedNorth;
        if (i == m_curSel)
            tab.state |= QStyle::State_Selected;
        style()->drawControl(QStyle::CE_TabBarTab, &tab, &p, this);
    }
}

void CBaseTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    EraseBackground(p);
    if (m_drawMode == 2)
        PaintOwnerDrawn(p);
    else
        PaintDefault(p, m_drawMode == 1);
}

void CBaseTabCtrl::ApplyCursor()
{
    // Shows the flag the previous move left, then clears it.
    setCursor(HandOrArrow(m_showHand, m_handCursor));
    m_showHand = false;
}

void CBaseTabCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // The cursor is chosen before the move is seen, from the flag the
    // previous move left.
    ApplyCursor();
    const int under = HitTest(event->position().toPoint());
    // Neither the selected tab nor the reserved one gets the hand, and neither does a point
    // outside all tabs.
    m_showHand = under >= 0 && under != m_curSel && under != kReservedTab;
    QWidget::mouseMoveEvent(event);
}

void CBaseTabCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int under = HitTest(event->position().toPoint());
        // Pressing the tab already selected emits nothing; the selection is set before the signal,
        // so receivers see it.
        if (under >= 0 && under != m_curSel) {
            SetCurSel(under);
            emit selChanged(under);
        }
    }
    QWidget::mousePressEvent(event);
}

void CBaseTabCtrl::changeEvent(QEvent* event)
{
    // Tab widths and the row height come from the font, so a font change repaints with the new
    // layout.
    if (event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}
