/*
 * Implements a push button drawn from artwork ids: an unchecked and a checked look each keep a
 * picture, text colour and font for the normal, hover and pressed slots, and the shown picture
 * follows enabled state, check state, hover, press and highlight. State changes go through
 * UpdateLook, which in owner mode fits the button to the chosen picture and schedules a repaint.
 * Hover can be passed on to two partner buttons, and while the base class handles a press or
 * release the button's own repaints are held until the pressed or released signal, or the end of
 * the handler, resumes them.
 */
#include "controls/BitButton.h"

#include "controls/WindowEnabled.h"
#include "res/Artwork.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {
// Width kept clear at the right edge in right-band mode (the role button's
// drop mark lives there).
constexpr int kRightBand = 19;
} // namespace

CBitButton::CBitButton(QWidget* parent)
    : QAbstractButton(parent), m_handCursor(LoadHandCursor())
{
    setMouseTracking(true);
    // Starts as a plain push button; the style sets alignment and draw mode.
    PreSubclassWindow(button_style::kPushButton);
    ApplyCursor();
    // Connected first, so that every other receiver finds the repaint resumed.
    connect(this, &QAbstractButton::pressed, this, &CBitButton::ResumeOwnRepaint);
    connect(this, &QAbstractButton::released, this, &CBitButton::ResumeOwnRepaint);
}

CBitButton::~CBitButton() = default;

void CBitButton::PreSubclassWindow(unsigned style)
{
    m_alignment = AlignmentForStyle(style, m_alignment);
    m_drawMode = DrawModeForStyle(style);
    update();
}

void CBitButton::SetBitmaps(unsigned normal, unsigned hover, unsigned pressed, unsigned checkedNormal,
                            unsigned checkedHover, unsigned checkedPressed)
{
    // A zero checked id falls back to the unchecked one, so a button without checked artwork keeps
    // its pictures when checked.
    m_uncheckedLook.bitmaps = {normal, hover, pressed};
    m_checkedLook.bitmaps = {checkedNormal != 0 ? checkedNormal : normal, checkedHover != 0 ? checkedHover : hover,
                             checkedPressed != 0 ? checkedPressed : pressed};
    UpdateLook();
}

void CBitButton::SetDisabledBitmaps(unsigned unchecked, unsigned checked)
{
    // Stored checked first: CurrentBitmapId reads index 0 when checked and 1 when not.
    m_disabledBitmaps = {checked, unchecked};
    UpdateLook();
}

void CBitButton::SetHighlightBitmaps(unsigned unchecked, unsigned checked)
{
    m_uncheckedLook.highlight = unchecked;
    m_checkedLook.highlight = checked;
    UpdateLook();
}

void CBitButton::SetTextColors(QColor normal, QColor hover, QColor pressed, QColor checkedNormal, QColor checkedHover,
                               QColor checkedPressed)
{
    m_uncheckedLook.colours = {normal, hover, pressed};
    // Unlike pictures and fonts, checked colours have no fallback to the unchecked ones.
    m_checkedLook.colours = {checkedNormal, checkedHover, checkedPressed};
    update();
}

void CBitButton::SetFonts(const QFont* normal, const QFont* hover, const QFont* pressed, const QFont* checkedNormal,
                          const QFont* checkedHover, const QFont* checkedPressed)
{
    // The fonts are copied; a null pointer leaves the slot unset, which paints with the widget's
    // font.
    auto copy = [](const QFont* f) { return f != nullptr ? std::optional<QFont>(*f) : std::nullopt; };
    m_uncheckedLook.fonts = {copy(normal), copy(hover), copy(pressed)};
    m_checkedLook.fonts = {copy(checkedNormal != nullptr ? checkedNormal : normal),
                           copy(checkedHover != nullptr ? checkedHover : hover),
                           copy(checkedPressed != nullptr ? checkedPressed : pressed)};
    update();
}

void CBitButton::SetDisabledTextColor(QColor colour)
{
    m_disabledTextColor = colour;
    update();
}

void CBitButton::SetDisabledFont(const QFont* font)
{
    m_disabledFont = font != nullptr ? std::optional<QFont>(*font) : std::nullopt;
    update();
}

void CBitButton::SetTextFormat(Qt::Alignment format)
{
    // Only the horizontal part is kept; paintEvent uses it, with vertical centring, for disabled
    // text outside right-band mode.
    m_disabledFormat = format & Qt::AlignHorizontal_Mask;
    update();
}

void CBitButton::SetTextOffsetX(int x)
{
    // The offsets likewise apply only to disabled text outside right-band mode.
    m_disabledOffsetX = x;
    update();
}

void CBitButton::SetTextOffsetY(int y)
{
    m_disabledOffsetY = y;
    update();
}

void CBitButton::SetTextOffset(bool on, int topOffset)
{
    // With this on, enabled text moves down by topOffset and wraps at words, and the right band is
    // not kept clear for it.
    m_topOffsetText = on;
    m_topOffset = topOffset;
    update();
}

void CBitButton::SetRightBand(bool on)
{
    m_rightBand = on;
    update();
}

void CBitButton::SetCheck(bool checked)
{
    m_checked = checked;
    // TellPartners reads the new m_checked, so checking tells nobody and unchecking turns the
    // partners' hover off.
    TellPartners(checked);
    UpdateLook();
}

void CBitButton::SetHighlight(bool on)
{
    if (m_highlight == on)
        return;
    m_highlight = on;
    UpdateLook();
}

void CBitButton::SetHover(bool on)
{
    m_hover = on;
    UpdateLook();
}

void CBitButton::SetPartners(CBitButton* first, CBitButton* second)
{
    m_partners = {first, second};
}

void CBitButton::ShowWindow(int showCommand)
{
    // Hiding also drops the partners, so a hidden button no longer drives their hover.
    if (showCommand == SW_HIDE)
        m_partners = {nullptr, nullptr};
    setVisible(showCommand != SW_HIDE);
}

void CBitButton::RedrawParentRect()
{
    if (parentWidget() != nullptr)
        parentWidget()->update(geometry());
    else
        update();
}

int CBitButton::CurrentSlot() const
{
    // The pressed slot shows only while the pointer is over the button; after leaving, a held
    // press shows the normal slot.
    if (m_hover)
        return m_pressed ? kPressed : kHover;
    return kNormal;
}

unsigned CBitButton::CurrentBitmapId() const
{
    if (!IsWindowEnabled(*this))
        return m_checked ? m_disabledBitmaps[0] : m_disabledBitmaps[1];
    const Look& look = CurrentLook();
    const int slot = CurrentSlot();
    // A highlight without its own picture keeps the normal picture rather
    // than turning into a plain face-coloured rectangle.
    if (!m_hover && m_highlight && look.highlight != 0)
        return look.highlight;
    // Example: checked, hovered and pressed gives the checked look's pressed picture.
    return look.bitmaps[static_cast<std::size_t>(slot)];
}

QColor CBitButton::CurrentTextColor() const
{
    if (!IsWindowEnabled(*this))
        return m_disabledTextColor;
    return CurrentLook().colours[static_cast<std::size_t>(CurrentSlot())];
}

QSize CBitButton::sizeHint() const
{
    const unsigned id = CurrentBitmapId();
    // Without a picture the hint is 75 by 23.
    return id != 0 ? art::Size(static_cast<int>(id)) : QSize(75, 23);
}

void CBitButton::UpdateLook()
{
    // Only owner mode resizes to the picture; the other modes just repaint.
    if (m_drawMode == DrawMode::Owner)
        FitToBitmap(*this, CurrentBitmapId());
    update();
}

void CBitButton::TellPartners(bool state)
{
    if (m_checked)
        return;
    // Partners already destroyed read as null and are skipped.
    for (const QPointer<CBitButton>& partner : m_partners) {
        if (partner)
            partner->SetHover(state);
    }
}

void CBitButton::ApplyCursor()
{
    setCursor(HandOrArrow(m_showHandCursor, m_handCursor));
}

void CBitButton::paintEvent(QPaintEvent*)
{
    // Radio mode paints nothing of its own.
    if (m_drawMode == DrawMode::Radio)
        return;
    QPainter p(this);
    if (m_drawMode == DrawMode::CheckBox) {
        QStyleOptionButton option;
        InitFromOwnState(option, *this);
        option.text = text();
        option.state |= m_checked ? QStyle::State_On : QStyle::State_Off;
        style()->drawControl(QStyle::CE_CheckBox, &option, &p, this);
        return;
    }
    const unsigned id = CurrentBitmapId();
    // The picture is stretched to the current size; with none, the palette's button colour fills
    // the face.
    if (id != 0)
        p.drawPixmap(0, 0, StretchBitmapToSize(art::Pixmap(static_cast<int>(id)), width(), height()));
    else
        p.fillRect(rect(), OwnPalette(*this).color(QPalette::Button));

    QRect box = rect();
    if (!IsWindowEnabled(*this)) {
        p.setFont(m_disabledFont ? *m_disabledFont : font());
        p.setPen(m_disabledTextColor);
        // Disabled text in right-band mode is centred in the area left of the band.
        if (m_rightBand) {
            box.setRight(box.right() - kRightBand);
            p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
        } else {
            box.setTop(box.top() + m_disabledOffsetY);
            box.setLeft(box.left() + m_disabledOffsetX);
            p.drawText(box, static_cast<int>(m_disabledFormat | Qt::AlignVCenter) | Qt::TextSingleLine, text());
        }
        return;
    }
    // Enabled buttons draw text only when they have some.
    if (text().isEmpty())
        return;
    const Look& look = CurrentLook();
    const auto slot = static_cast<std::size_t>(CurrentSlot());
    // An unset slot font falls back to the widget's font.
    p.setFont(look.fonts[slot] ? *look.fonts[slot] : font());
    p.setPen(look.colours[slot]);
    if (m_topOffsetText) {
        box.setTop(box.top() + m_topOffset);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, text());
    } else {
        if (m_rightBand)
            box.setRight(box.right() - kRightBand);
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}

template <class Handler>
void CBitButton::HandleWithoutOwnRepaint(Handler handle)
{
    // Guards against the handler deleting the button, so nothing touches it afterwards.
    const QPointer<CBitButton> alive(this);
    // Updates stay off while the base class emits its signals; the slot connected first turns them
    // on at pressed or released.
    m_ownRepaintHeld = true;
    setUpdatesEnabled(false);
    handle();
    // A press or release the button did not tell of.
    if (alive)
        ResumeOwnRepaint();
}

void CBitButton::ResumeOwnRepaint()
{
    if (!m_ownRepaintHeld)
        return;
    // Cleared first, so a second call does nothing.
    m_ownRepaintHeld = false;
    // Enabled again, the button asks for its repaint with the window's next one.
    setUpdatesEnabled(true);
}

void CBitButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The pressed look and its repaint request are set before the base handler runs with
        // updates off.
        m_pressed = true;
        UpdateLook();
    }
    HandleWithoutOwnRepaint([&] { QAbstractButton::mousePressEvent(event); });
}

void CBitButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        UpdateLook();
    }
    HandleWithoutOwnRepaint([&] { QAbstractButton::mouseReleaseEvent(event); });
}

void CBitButton::mouseMoveEvent(QMouseEvent* event)
{
    // Only the first move after entering sets hover and tells the partners.
    if (!m_hover) {
        m_hover = true;
        TellPartners(true);
        UpdateLook();
    }
    const QPoint point = event->position().toPoint();
    // Hover focus is sent only when the position has really changed.
    if (m_hoverFocus && m_lastMousePoint != point) {
        m_lastMousePoint = point;
        SendHoverFocus(this, MouseKeyFlags(*event));
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CBitButton::leaveEvent(QEvent* event)
{
    // TellPartners does nothing while the button is checked.
    m_hover = false;
    UpdateLook();
    TellPartners(false);
    QAbstractButton::leaveEvent(event);
}

void CBitButton::changeEvent(QEvent* event)
{
    // Enabling or disabling swaps to or from the disabled picture, which may change the size.
    if (event->type() == QEvent::EnabledChange)
        UpdateLook();
    QAbstractButton::changeEvent(event);
}

void CBitButton::showEvent(QShowEvent* event)
{
    // Refits and repaints on every show.
    UpdateLook();
    QAbstractButton::showEvent(event);
}
