/*
 * Paints a tab control's tabs and borders from one set of look flags shared by every instance.
 * DrawItem fills each tab with a solid colour or with a vertical gradient in two-pixel bands, then
 * draws its image and its elided, centred text. DrawItemBorder and DrawMainBorder add the edges.
 * All three take their colours from GetTabColor, which chooses by g_lookFlags and by
 * m_drawingIndex. DrawItem sets m_drawingIndex before calling it, so any later call uses the tab
 * that was drawn last.
 */
#include "controls/EnTabCtrl.h"

#include "res/Artwork.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
// Set only through EnableCustomLook. Zero means no custom look: back tabs then get the darkened
// face colour and DrawItemBorder draws nothing.
unsigned g_lookFlags = 0;

// Colours of the look, as the window system's colour values are read.
const QColor kTabIndex3Color(0xE3, 0xE4, 0xEE);  // 0xEEE4E3
const QColor kBackTabColor(0x7F, 0xA8, 0xDE);    // 0xDEA87F
const QColor kSelectedText(0xFF, 0x00, 0x00);    // 0x0000FF
const QColor kOtherText(0xFF, 0xFF, 0xFF);

// The tab font: 20 pixels high cells (about 17 pixels of face).
constexpr int kTabFontPixels = 17;

void Draw3dRect(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    const int x = r.left();
    const int y = r.top();
    const int cx = r.width();
    const int cy = r.height();
    p.fillRect(QRect(x, y, cx - 1, 1), topLeft);
    p.fillRect(QRect(x, y, 1, cy - 1), topLeft);
    p.fillRect(QRect(x + cx - 1, y, 1, cy), bottomRight);
    p.fillRect(QRect(x, y + cy - 1, cx, 1), bottomRight);
}

// Edges, right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom)
{
    // Negative spans are clamped to zero, so a strip whose right lies left of its left draws
    // nothing. For example, Edges(10, 0, 7, 5) has width 0.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}
} // namespace

CEnTabCtrl::CEnTabCtrl(QWidget* parent) : CBaseTabCtrl(0, parent), m_tabFont(art::LatinFont(kTabFontPixels))
{
    setFont(m_tabFont);
}

CEnTabCtrl::~CEnTabCtrl() = default;

void CEnTabCtrl::EnableCustomLook(bool enable, unsigned flags)
{
    // Disabling clears every flag whatever `flags` holds. No repaint is asked for here, so
    // existing tabs change only when they are next painted.
    g_lookFlags = enable ? flags : 0;
}

unsigned CEnTabCtrl::LookFlags()
{
    return g_lookFlags;
}

// A selected tab uses the face colour, or with LOOK_SELECTION a lightened colour. A back tab gets
// a darkened colour unless the look is flat without LOOK_BACKTABS, in which case it gets
// EffectiveBkgndColor.
QColor CEnTabCtrl::GetTabColor(bool selected)
{
    const unsigned look = g_lookFlags;
    const bool color = (look & LOOK_COLOR) != 0;
    if (selected) {
        if (look & LOOK_SELECTION)
            return color ? Lighter(QColor(0, 0, 0), 1.9f) : Lighter(SysFaceColor(), 1.4f);
        return SysFaceColor();
    }
    // Worked case: flags 0x03 (flat and colour) fail this test and give EffectiveBkgndColor. Flags
    // 0x02 pass it and take the coloured branch.
    if ((look & LOOK_BACKTABS) || !(look & LOOK_FLAT)) {
        if (color)
            return m_drawingIndex == 3 ? kTabIndex3Color : Darker(kBackTabColor, 0.9f);
        return Darker(SysFaceColor(), 0.9f);
    }
    return EffectiveBkgndColor();
}

QColor CEnTabCtrl::GetTabTextColor(bool selected)
{
    return selected ? Darker(kSelectedText, 0.9f) : Darker(kOtherText, 0.9f);
}

void CEnTabCtrl::DrawMainBorder(const TabDrawItem& item)
{
    if (item.painter == nullptr)
        return;
    const QColor base = GetTabColor(false);
    Draw3dRect(*item.painter, item.rect, Lighter(base, 1.5f), Darker(base, 0.75f));
}

void CEnTabCtrl::DrawItem(const TabDrawItem& item)
{
    if (item.painter == nullptr)
        return;
    QPainter& p = *item.painter;
    // Selection here is found by comparing with GetCurSel. DrawItemBorder uses item.selected
    // instead.
    const bool selected = item.itemId == GetCurSel();
    m_drawingIndex = item.itemId;
    QRect r = item.rect;
    // QRect bottoms are inclusive: the selected tab's fill ends one pixel higher and back tabs
    // extend two pixels lower.
    r.setBottom(r.bottom() + (selected ? -1 : 2));
    const QColor top = GetTabColor(selected);
    const unsigned look = g_lookFlags;
    // The gradient is used only with LOOK_GRADIENT and more than 15 bits per pixel; otherwise the
    // tab gets a single fill.
    if ((look & LOOK_GRADIENT) && DisplayBitsPerPixel() > 15) {
        QColor bottom;
        if (selected) {
            bottom = SysFaceColor();
        } else {
            const QColor c = ((look & LOOK_COLOR) && GetBkgndColor().isValid()) ? GetBkgndColor() : SysFaceColor();
            bottom = Darker(c, 0.7f);
        }
        const int height = r.height();
        for (int y = 0; y < height; y += 2) {
            // Each channel is linear in y with truncating integer division. For example, at height
            // 20 with top red 200 and bottom red 100, y = 10 gives 200 + (-100)*10/20 = 150.
            auto mix = [&](int a, int b) { return a + (b - a) * y / std::max(1, height); };
            const QColor band(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                              mix(top.blue(), bottom.blue()));
            // The last band is clipped to the remaining height: with height 5, the band at y = 4
            // is one pixel tall.
            p.fillRect(QRect(r.left(), r.top() + y, r.width(), std::min(2, height - y)), band);
        }
    } else {
        p.fillRect(r, top);
    }
    QRect area = r;
    area.setLeft(area.left() + 3);
    area.setTop(area.top() + (selected ? 4 : 3));
    const std::vector<QPixmap>* images = GetImageList();
    const int image = GetItemImage(item.itemId);
    // When an image list exists, 19 pixels are reserved even if the item's image index is out of
    // range, so texts start at the same place.
    if (images != nullptr) {
        if (image >= 0 && image < static_cast<int>(images->size()))
            p.drawPixmap(area.topLeft(), (*images)[static_cast<std::size_t>(image)]);
        area.setLeft(area.left() + 19);
    }
    area.setRight(area.right() - 3);
    // The text is cut to 99 characters first, then shortened to the area width with a trailing
    // ellipsis.
    const QString text = GetItemText(item.itemId).left(99);
    const QFontMetrics fm(m_tabFont);
    const QString shown = fm.elidedText(text, Qt::ElideRight, area.width());
    // Saving and restoring keeps this font and pen from reaching later drawing on the shared
    // painter.
    p.save();
    p.setFont(m_tabFont);
    p.setPen(GetTabTextColor(selected));
    p.drawText(QRect(area.left(), area.top(), area.width(), std::max(20, area.height())),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, shown);
    p.restore();
}

void CEnTabCtrl::DrawItemBorder(const TabDrawItem& item)
{
    // Item borders exist only in the flat look.
    if (item.painter == nullptr || !(g_lookFlags & LOOK_FLAT))
        return;
    QPainter& p = *item.painter;
    const bool selected = item.selected;
    const QColor tab = GetTabColor(selected);
    const QColor light = Lighter(tab, 1.5f);
    const QColor dark = Darker(tab, 0.75f);
    const int l = item.rect.left();
    const int t = item.rect.top();
    // Right and bottom here are exclusive (left + width), matching Edges.
    const int r = item.rect.left() + item.rect.width();
    int b = item.rect.top() + item.rect.height();
    // The tab shape depends on the item id. Id 3 gets no border. Ids 0 and 4 get dark edges on the
    // left (4 px), top and right (3 px). Id 9 gets light left and top edges only. Every other id
    // gets light left and top edges and a dark right edge (4 px).
    if (selected || (g_lookFlags & LOOK_BACKTABS)) {
        b += selected ? -1 : 1;
        switch (item.itemId) {
        case 3:
            break;
        case 0:
        case 4:
            p.fillRect(Edges(l, t, l + 4, b), dark);
            p.fillRect(Edges(l, t, r, t + 1), dark);
            p.fillRect(Edges(r - 3, t, r, b), dark);
            break;
        case 9:
            p.fillRect(Edges(l, t, l + 3, b), light);
            p.fillRect(Edges(l, t, r, t + 1), light);
            break;
        default:
            p.fillRect(Edges(l, t, l + 4, b), light);
            p.fillRect(Edges(l, t, r, t + 1), light);
            p.fillRect(Edges(r - 4, t, r, b), dark);
            break;
        }
        return;
    }
    // Back tabs without LOOK_BACKTABS get only a dark 6-pixel strip to their left and a 1-pixel
    // line at their right edge.
    p.fillRect(Edges(l - 6, t, l, b), dark);
    p.fillRect(Edges(r - 1, t, r, b), dark);
}
