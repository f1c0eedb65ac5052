#pragma once
// A window that looks at the keyboard and mouse presses bound for itself or
// for any window below it before they arrive, the way a dialog's
// PreTranslateMessage does: the press goes to the target window's own
// looker first, then up through its parents, until one consumes it.
//
// A window implements PreTranslateWindow and calls EnablePreTranslate on
// itself once; windows created below it later are covered as they arrive.
// UI thread only.
class QEvent;
class QWidget;

class PreTranslateWindow {
public:
    virtual ~PreTranslateWindow() = default;
    // `target` is the window the press is addressed to (this window or one
    // below it); `event` a KeyPress or MouseButtonPress. True consumes it.
    virtual bool PreTranslateMessage(QWidget* target, QEvent* event) = 0;
};

// Makes the presses bound for `window` and every window below it pass
// through the PreTranslateWindow lookers on their way up.
void EnablePreTranslate(QWidget* window);

// The walk itself: the lookers from `target` up to the top, in that order.
// True when one consumed the event.
bool WalkPreTranslateTree(QWidget* target, QEvent* event);

// Delivers `event` to `receiver` without a walk: for a looker that has
// moved the focus and hands the press it looked at to the new focus, so
// that the press is not looked at a second time.
bool SendPastPreTranslate(QWidget* receiver, QEvent* event);
