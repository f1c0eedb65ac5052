#include "platform/PopupSeam.h"

#include <QMenu>

#include <utility>

namespace {

PopupChooser& InstalledChooser()
{
    static PopupChooser chooser;
    return chooser;
}

} // namespace

QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos)
{
    const PopupChooser chooser = InstalledChooser();
    if (!chooser)
        return menu.exec(globalPos);
    // Placed where it would open, so a chooser sees where that is.
    menu.move(globalPos);
    QAction* chosen = chooser(menu);
    // Only an enabled action of this menu can be chosen, as with the mouse.
    if (chosen != nullptr && (!menu.actions().contains(chosen) || !chosen->isEnabled()))
        return nullptr;
    return chosen;
}

ScopedPopupChooser::ScopedPopupChooser(PopupChooser chooser)
    : m_previous(std::exchange(InstalledChooser(), std::move(chooser)))
{
}

ScopedPopupChooser::~ScopedPopupChooser()
{
    InstalledChooser() = std::move(m_previous);
}
