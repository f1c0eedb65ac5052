#pragma once
// Every popup menu the program tracks opens through RunPopupMenu. Normally
// the menu runs its own loop at the given screen point. A test installs a
// chooser instead: it sees the menu, already filled, and returns the action
// a user would pick (or null for a menu dismissed), without a nested loop.
//
// UI thread only; never while holding the link or the data lock.
#include <functional>

class QAction;
class QMenu;
class QPoint;

using PopupChooser = std::function<QAction*(QMenu& menu)>;

// The action chosen, or null when the menu was dismissed.
QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos);

// Installs a chooser for its lifetime; the previous one comes back after.
class ScopedPopupChooser {
public:
    explicit ScopedPopupChooser(PopupChooser chooser);
    ~ScopedPopupChooser();
    ScopedPopupChooser(const ScopedPopupChooser&) = delete;
    ScopedPopupChooser& operator=(const ScopedPopupChooser&) = delete;

private:
    PopupChooser m_previous;
};
