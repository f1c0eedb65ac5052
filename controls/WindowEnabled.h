#pragma once
// A control's own enabled state, as the window system keeps one for every
// window. Disabling a page, or the whole view while a transfer runs, stops
// the input of the controls on it but leaves their look alone: only a
// control that was disabled itself draws its disabled look or shows its
// disabled text. Qt's isEnabled() is false in both cases, and so is the
// colour group of the palette Qt hands a control under a disabled window.
#include <QPalette>

class QStyleOption;
class QWidget;

// True unless the control itself was disabled (its window's state aside).
bool IsWindowEnabled(const QWidget& control);

// The control's palette with the colour group of its own state.
QPalette OwnPalette(const QWidget& control);

// QStyleOption::initFrom with the enabled flag and the palette of the
// control's own state.
void InitFromOwnState(QStyleOption& option, const QWidget& control);

// For a standard Qt control that is never disabled itself (an edit of the
// view): its palette's disabled colours become its active ones, so that a
// disabled window leaves its look alone.
void KeepColoursUnderDisabledWindow(QWidget& control);
