/*
 * Skinned button that paints one of several pictures, chosen by its enabled, down, checked, hover
 * and focus state, with centred text on top. SetSkin loads the pictures and the mask; a mask also
 * cuts a window region and clips the widget to it. Mouse, focus and key events update the hover,
 * hold and check flags and repaint. A held button with repeat on posts a tick to its parent every
 * period. Checking a radio-kind button posts an uncheck message to its sibling skinned buttons,
 * which DispatchWindowMessage delivers back through event() and OnWindowMessage.
 */
#include "controls/xSkinButton.h"

#include "controls/WindowEnabled.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

#include <vector>

namespace {

constexpr int kFontHeight = 18;
constexpr int kFontWeight = 500;
// Mask pixels of this colour lie outside the button.
constexpr QRgb kMaskTransparent = qRgb(255, 255, 255);

QPixmap LoadPicture(unsigned id)
{
    // Id 0 gives a null pixmap, which DrawFace and paintEvent treat as no picture.
    return id == 0 ? QPixmap() : art::Pixmap(static_cast<int>(id));
}

} // namespace

CxSkinButton::CxSkinButton(QWidget* parent) : QAbstractButton(parent), m_hCursor(LoadHandCursor())
{
    m_font = art::LatinFont(kFontHeight);
    m_font.setWeight(static_cast<QFont::Weight>(kFontWeight));
    if (m_hCursor)
        setCursor(*m_hCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_repeatTimer.setInterval(kRepeatPeriodMs);
    connect(&m_repeatTimer, &QTimer::timeout, this, [this] { OnTimer(kRepeatTimerId); });
    // The kind starts from the push-button style until PreSubclassWindow is called again.
    PreSubclassWindow(button_style::kPushButton);
}

void CxSkinButton::PreSubclassWindow(unsigned style)
{
    m_nKind = static_cast<int>(DrawModeForStyle(style));
    update();
}

void CxSkinButton::SetSkin(unsigned normal, unsigned down, unsigned over, unsigned disabled, unsigned focus,
                           unsigned mask, int drawMode, int border, int focusMargin)
{
    m_normal = LoadPicture(normal);
    m_down = LoadPicture(down);
    m_over = LoadPicture(over);
    m_focus = LoadPicture(focus);
    // A disabled id of 0 shares the normal picture.
    m_disabled = disabled != 0 ? LoadPicture(disabled) : m_normal;
    m_mask = QImage();

    // Clamped into the enum: -1 gives kPlain, 5 gives kTile, and 1 stays kStretch.
    m_nDrawMode = drawMode < 0 ? kPlain : drawMode > 1 ? kTile : drawMode;
    m_nBorder = border;
    m_nFocusMargin = focusMargin < 0 ? 0 : focusMargin;

    if (mask != 0) {
        m_mask = art::Image(static_cast<int>(mask));
        m_region = RegionFromBitmap(m_mask, kMaskTransparent);
        // In plain mode the picture is drawn at its own size, so the widget takes the mask's size
        // to keep the region aligned with it.
        if (m_nDrawMode == kPlain)
            resize(m_mask.size());
        setMask(m_region);
    }
    // The parent repaints too, since a new region changes which part of the parent shows.
    if (parentWidget() != nullptr)
        parentWidget()->update();
    update();
}

void CxSkinButton::SetToolTipText(const QString& text)
{
    setToolTip(text);
}

void CxSkinButton::SetToolTipColor(const QColor& text, const QColor& background)
{
    // The style sheet applies to this widget, and sets only the tooltip's colours.
    setStyleSheet(QStringLiteral("QToolTip { color: %1; background-color: %2; }")
                      .arg(text.name(QColor::HexRgb), background.name(QColor::HexRgb)));
}

QColor CxSkinButton::SetTextColor(const QColor& colour)
{
    const QColor previous = m_clrText;
    m_clrText = colour;
    update();
    return previous;
}

void CxSkinButton::SetRepeatValue(int value)
{
    // Repeat is turned on here; the timer starts at the next left press.
    m_bRepeat = true;
    m_nRepeatValue = value;
}

void CxSkinButton::OnSetCheck(bool checked)
{
    // A push button never shows a check.
    m_bCheck = m_nKind != kPush && checked;
    // Only checking a radio-kind button clears the group; unchecking does not.
    if (m_nKind == kRadio && m_bCheck)
        UncheckGroup();
    update();
}

void CxSkinButton::UncheckGroup()
{
    // The group is the skinned buttons beside this one.
    QWidget* parent = parentWidget();
    if (parent == nullptr)
        return;
    // Every other direct skinned child of the parent is posted the message, whatever its kind;
    // each clears its check when the message is handled later.
    for (CxSkinButton* other : parent->findChildren<CxSkinButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this)
            PostMessage(other, WM_SKINBUTTON_UNCHECK);
    }
}

void CxSkinButton::OnUncheck()
{
    // A button that is already unchecked skips the repaint.
    if (!m_bCheck)
        return;
    m_bCheck = false;
    update();
}

void CxSkinButton::ResetState()
{
    m_bCheck = false;
    m_bHeld = false;
    update();
}

void CxSkinButton::ReleaseHold()
{
    // The down state of the base class is cleared too, so the face drawn is no longer the pressed
    // one.
    setDown(false);
    m_bHeld = false;
    m_repeatTimer.stop();
    update();
}

void CxSkinButton::OnTimer(int id)
{
    // Other ids and buttons without a parent post nothing.
    if (id != kRepeatTimerId || parentWidget() == nullptr)
        return;
    PostMessage(parentWidget(), WM_SKINBUTTON_REPEAT, static_cast<WPARAM>(GetCtrlId(this)),
                static_cast<LPARAM>(m_nRepeatValue));
}

LRESULT CxSkinButton::OnWindowMessage(unsigned msg, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (msg == WM_SKINBUTTON_UNCHECK)
        OnUncheck();
    return 0;
}

bool CxSkinButton::event(QEvent* event)
{
    // Window messages are handled first; everything else goes to the base class.
    if (DispatchWindowMessage(event, *this))
        return true;
    return QAbstractButton::event(event);
}

QColor CxSkinButton::CurrentTextColor() const
{
    // The hot colour shows while hovering or while held.
    return (m_bHover || m_bHeld) ? m_clrHotText : m_clrText;
}

QRegion CxSkinButton::RegionFromBitmap(const QImage& image, QRgb transparent)
{
    if (image.isNull())
        return {};
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // Alpha is forced to opaque on both sides, so only the RGB values are compared.
    const QRgb clear = transparent | 0xFF000000u;
    std::vector<QRect> rects;
    rects.reserve(40);
    QRegion region;
    const auto flush = [&] {
        if (rects.empty())
            return;
        QRegion block;
        block.setRects(rects.data(), static_cast<int>(rects.size()));
        region |= block;
        rects.clear();
    };
    // Each row is walked as alternating runs: clear pixels are skipped, then opaque pixels are
    // collected into one rectangle one pixel high. Row 3 reading white, white, black, black,
    // white, black gives (2,3,2,1) and (5,3,1,1).
    for (int y = pixels.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        while (x < pixels.width()) {
            while (x < pixels.width() && (row[x] | 0xFF000000u) == clear)
                ++x;
            const int start = x;
            while (x < pixels.width() && (row[x] | 0xFF000000u) != clear)
                ++x;
            if (x > start) {
                rects.emplace_back(start, y, x - start, 1);
                // Rectangles are merged into the region 40 at a time; the last partial batch is
                // merged after the loop.
                if (rects.size() == 40)
                    flush();
            }
        }
    }
    flush();
    return region;
}

QSize CxSkinButton::sizeHint() const
{
    // Without a normal picture, the hint is the text's width plus 24 by the font height plus 12.
    if (!m_normal.isNull())
        return m_normal.size();
    const QFontMetrics metrics(m_font);
    return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 12};
}

void CxSkinButton::DrawBitmap(QPainter& painter, const QPixmap& picture) const
{
    if (m_nDrawMode == kTile) {
        // Tiling fills the whole rectangle and skips the mask.
        painter.drawTiledPixmap(rect(), picture);
        return;
    }
    QPixmap shown = picture;
    if (!m_mask.isNull()) {
        // The picture shows where the mask is not white; the background
        // stays elsewhere.
        QImage mask = m_mask.convertToFormat(QImage::Format_RGB32);
        if (mask.size() != shown.size())
            mask = mask.scaled(shown.size());
        // MaskOutColor makes the white mask pixels transparent in the picture.
        shown.setMask(QBitmap::fromImage(mask.createMaskFromColor(kMaskTransparent, Qt::MaskOutColor)));
    }
    if (m_nDrawMode == kStretch)
        painter.drawPixmap(rect(), shown);
    else
        painter.drawPixmap(0, 0, shown);
}

void CxSkinButton::DrawFace(QPainter& painter, const QPixmap& picture) const
{
    if (picture.isNull())
        painter.fillRect(rect(), OwnPalette(*this).color(QPalette::Button));
    else
        DrawBitmap(painter, picture);
}

void CxSkinButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The text is inset by the focus margin plus 2 on the left and right only.
    const int inset = m_nFocusMargin + 2;
    QRect textRect = rect().adjusted(inset, 0, -inset, 0);
    painter.setFont(m_font);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
    const QPalette pal = OwnPalette(*this);

    // Only a button disabled itself draws the disabled look; under a disabled parent it paints
    // normally.
    if (!IsWindowEnabled(*this)) {
        DrawFace(painter, m_disabled);
        if (m_nBorder != 0)
            qDrawWinButton(&painter, rect(), pal, false);
        // Embossed: the light copy one pixel down and right, the grey on top.
        painter.setPen(pal.color(QPalette::Light));
        painter.drawText(textRect.translated(1, 1), flags, text());
        painter.setPen(pal.color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(textRect, flags, text());
        return;
    }

    // Down or checked both show the down picture, with the text shifted one pixel right and down.
    if (isDown() || m_bCheck) {
        DrawFace(painter, m_down);
        textRect.translate(1, 1);
        if (m_nBorder != 0)
            qDrawWinButton(&painter, rect(), pal, true);
    } else {
        // Hover wins over focus, and focus over normal; a missing hover or focus picture falls
        // back to the normal one.
        if (m_normal.isNull())
            painter.fillRect(rect(), pal.color(QPalette::Button));
        else if (m_bHover && !m_over.isNull())
            DrawBitmap(painter, m_over);
        else if (hasFocus() && !m_focus.isNull())
            DrawBitmap(painter, m_focus);
        else
            DrawBitmap(painter, m_normal);
        if (m_nBorder != 0)
            qDrawWinButton(&painter, rect(), pal, false);
        if (hasFocus() && m_nFocusMargin > 0) {
            QPen dotted(pal.color(QPalette::WindowText), 1, Qt::DotLine);
            painter.setPen(dotted);
            // The extra -1 keeps the pen's right and bottom edges inside the margin.
            painter.drawRect(rect().adjusted(m_nFocusMargin, m_nFocusMargin, -m_nFocusMargin - 1,
                                             -m_nFocusMargin - 1));
        }
    }
    painter.setPen(CurrentTextColor());
    painter.drawText(textRect, flags, text());
}

void CxSkinButton::mousePressEvent(QMouseEvent* event)
{
    // The base class runs first; only the left button sets the hold.
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Hover is cleared while held, so the hot colour comes from the hold.
    m_bHover = false;
    m_bHeld = true;
    if (m_bRepeat)
        m_repeatTimer.start();
    update();
}

void CxSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A radio-kind button checks itself only when released inside its rectangle.
        if (m_nKind == kRadio && rect().contains(event->position().toPoint()))
            OnSetCheck(true);
        m_bHeld = false;
        m_repeatTimer.stop();
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CxSkinButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second click counts as another press.
    mousePressEvent(event);
}

void CxSkinButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // Entering while held does not set hover.
    if (!m_bHeld) {
        m_bHover = true;
        update();
    }
}

void CxSkinButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_bHover = false;
    update();
}

void CxSkinButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    // Losing focus ends the hold and stops the repeat, even while the mouse is still down.
    m_bHeld = false;
    m_repeatTimer.stop();
    update();
}

void CxSkinButton::keyPressEvent(QKeyEvent* event)
{
    // Space without key repeat toggles a check-kind button and checks a radio-kind one; the base
    // class still handles the key afterwards.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (m_nKind == kCheck)
            OnSetCheck(!m_bCheck);
        else if (m_nKind == kRadio)
            OnSetCheck(true);
    }
    QAbstractButton::keyPressEvent(event);
}
