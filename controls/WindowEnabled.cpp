/*
 * Works out a control's enabled state apart from its ancestors, and builds palettes and style
 * options from that state. IsWindowEnabled is the base that the others use: OwnPalette uses it to
 * leave the Disabled colour group, InitFromOwnState puts the enabled flag and that palette into a
 * style option, and KeepColoursUnderDisabledWindow copies the active colours into the disabled
 * group.
 */
#include "controls/WindowEnabled.h"

#include <QStyle>
#include <QStyleOption>
#include <QWidget>

bool IsWindowEnabled(const QWidget& control)
{
    const QWidget* parent = control.parentWidget();
    // isEnabledTo(parent) ignores the state of the parent and the widgets above it, so it reflects
    // only the control's own flag.
    return parent != nullptr ? control.isEnabledTo(parent) : control.isEnabled();
}

QPalette OwnPalette(const QWidget& control)
{
    QPalette palette = control.palette();
    // The group changes only when the control itself is enabled; it becomes Active or Inactive
    // depending on whether the control's window is active.
    if (IsWindowEnabled(control) && palette.currentColorGroup() == QPalette::Disabled)
        palette.setCurrentColorGroup(control.isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    return palette;
}

void InitFromOwnState(QStyleOption& option, const QWidget& control)
{
    option.initFrom(&control);
    if (IsWindowEnabled(control))
        option.state |= QStyle::State_Enabled;
    option.palette = OwnPalette(control);
}

void KeepColoursUnderDisabledWindow(QWidget& control)
{
    QPalette palette = control.palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        // Every colour role of the Disabled group takes the Active brush, so a disabled ancestor
        // draws the same colours.
        palette.setBrush(QPalette::Disabled, r, palette.brush(QPalette::Active, r));
    }
    control.setPalette(palette);
}
