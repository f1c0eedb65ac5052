#pragma once
// Routines shared by the owner-drawn controls: the pointing-hand cursor, the
// picture stretch, the fit to the shown picture, the mouse-key flags of hover notices and the rules that
// turn a template button's style into a draw mode and a text alignment.
#include <QCursor>
#include <QPixmap>

#include <optional>

class QMouseEvent;
class QWidget;

// The hand cursor every control shows over its clickable area: our own cursor
// picture (artwork 213, hot spot 5,0). Each control takes its own copy once,
// when it is constructed; none when the picture is missing, and the control
// then shows the arrow.
std::optional<QCursor> LoadHandCursor();

// The cursor the hand rule shows: the hand when `showHand` is on and a hand
// cursor was loaded, else the standard arrow.
QCursor HandOrArrow(bool showHand, const std::optional<QCursor>& hand);

// The picture stretched (plain scaling, no smoothing) to cx x cy. The source is
// untouched; an empty source or size gives an empty picture.
QPixmap StretchBitmapToSize(const QPixmap& source, int cx, int cy);

// Gives the control the size of bitmap `id`; nothing for id 0 or when the
// sizes agree already. Called when the shown picture changes, never inside a
// paint.
void FitToBitmap(QWidget& control, unsigned id);

// Mouse-key flags of a window message (MK_LBUTTON 0x01, MK_RBUTTON 0x02,
// MK_SHIFT 0x04, MK_CONTROL 0x08, MK_MBUTTON 0x10) for the buttons and
// modifiers held during the event.
unsigned MouseKeyFlags(const QMouseEvent& event);

// Sends WM_HOVER_FOCUS (wParam, lParam = the control's id) to the control's
// parent, synchronously. Nothing without a parent.
void SendHoverFocus(QWidget* control, unsigned long long wParam);

// Button types and styles of a template button (the numbers of the window
// system, kept so a page can hand over what its template says).
namespace button_style {
inline constexpr unsigned kPushButton = 0x0;
inline constexpr unsigned kAutoCheckBox = 0x3;
inline constexpr unsigned kAutoRadioButton = 0x9;
inline constexpr unsigned kTypeMask = 0xF;
inline constexpr unsigned kLeft = 0x100;
inline constexpr unsigned kRight = 0x200;
inline constexpr unsigned kCenter = 0x300;
inline constexpr unsigned kAlignMask = 0xF00;  // horizontal and vertical bits together
} // namespace button_style

// How an owner-drawn button draws itself.
enum class DrawMode : int {
    Owner = 0,      // drawn by the control
    CheckBox = 2,   // automatic check box: drawn by the default look
    Radio = 4,      // automatic radio button: nothing drawn by the control
};

// The draw mode for a template button's type: an automatic check box (low two
// bits set) gives CheckBox, else an automatic radio button (bits 0 and 3)
// gives Radio, any other type Owner.
DrawMode DrawModeForStyle(unsigned style);

// Text alignment (0 left, 1 centre, 2 right) from the style's alignment bits:
// none gives centre, exactly left/centre/right give that; any other
// combination keeps `current`.
int AlignmentForStyle(unsigned style, int current);
