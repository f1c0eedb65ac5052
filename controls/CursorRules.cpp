/*
 * Stateless helpers for the owner-drawn controls, apart from the hand cursor, which is built at
 * most once and then copied to each caller. Style decoding reads only the type and alignment
 * fields of button_style. Mouse flags turn Qt button and modifier state into window-message bits.
 * Hover notices go up to the parent as a window message.
 */
#include "controls/CursorRules.h"

#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QMouseEvent>
#include <QWidget>

namespace {
constexpr int kHandCursorId = 213;
constexpr int kHandHotX = 5;
constexpr int kHandHotY = 0;
} // namespace

std::optional<QCursor> LoadHandCursor()
{
    // The check runs on every call, before the static below, so while the picture is missing the
    // cursor is never built and callers get nothing.
    if (!art::Exists(kHandCursorId))
        return std::nullopt;
    // Made once: a cursor from a picture computes its mask, and hundreds of
    // controls take a copy as the pages are built.
    static const QCursor hand(art::Pixmap(kHandCursorId), kHandHotX, kHandHotY);
    return hand;
}

QCursor HandOrArrow(bool showHand, const std::optional<QCursor>& hand)
{
    return showHand && hand ? *hand : QCursor(Qt::ArrowCursor);
}

QPixmap StretchBitmapToSize(const QPixmap& source, int cx, int cy)
{
    if (source.isNull() || cx <= 0 || cy <= 0)
        return {};
    // A matching size skips the scaling pass and hands the source back as it is.
    if (source.width() == cx && source.height() == cy)
        return source;
    return source.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void FitToBitmap(QWidget& control, unsigned id)
{
    if (id == 0)
        return;
    const QSize size = art::Pixmap(static_cast<int>(id)).size();
    if (size != control.size())
        control.resize(size);
}

unsigned MouseKeyFlags(const QMouseEvent& event)
{
    unsigned flags = 0;
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        flags |= 0x01;
    if (buttons & Qt::RightButton)
        flags |= 0x02;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= 0x04;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= 0x08;
    if (buttons & Qt::MiddleButton)
        flags |= 0x10;
    return flags;
}

void SendHoverFocus(QWidget* control, unsigned long long wParam)
{
    // The notice goes to the parent and carries the control's id, so a control without a parent
    // has no one to tell.
    if (control == nullptr || control->parentWidget() == nullptr)
        return;
    SendMessage(control->parentWidget(), WM_HOVER_FOCUS, static_cast<WPARAM>(wParam),
                static_cast<LPARAM>(GetCtrlId(control)));
}

DrawMode DrawModeForStyle(unsigned style)
{
    const unsigned type = style & button_style::kTypeMask;
    // The check-box test runs first, so a type with bits 0, 1 and 3 all set (0xB) gives CheckBox.
    // 0x9 fails it (0x9 & 0x3 is 0x1) and reaches the radio test.
    if ((type & 0x3) == 0x3)
        return DrawMode::CheckBox;
    if ((type & 0x9) == 0x9)
        return DrawMode::Radio;
    return DrawMode::Owner;
}

int AlignmentForStyle(unsigned style, int current)
{
    // Example: style 0x301 masks to 0x300, kCenter, giving 1. 0x400 matches no case and returns
    // current.
    switch (style & button_style::kAlignMask) {
    case 0:
        return 1;
    case button_style::kLeft:
        return 0;
    case button_style::kCenter:
        return 1;
    case button_style::kRight:
        return 2;
    default:
        return current;
    }
}
