// The strip's role menu: which roles its output could take, the marks of
// the shared speaker-role popup, and a choice sent to the page.
#include "pages/output/OutRoute_Dlg.h"

#include "controls/BitButton.h"
#include "controls/ProgramFonts.h"
#include "platform/MessageIds.h"
#include "platform/PopupSeam.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int kMenuGap = 2;

// Walks the menu and its submenus depth first. Submenu entries are only descended into and are
// never visited. A leaf action reaches `visit` only when its routing id lies in
// kRoleMenuIdBase..kRoleMenuIdBase + kMaxRole, and it arrives as a role number (id -
// kRoleMenuIdBase).
template <class Visit>
void ForEachRoleAction(QMenu& menu, Visit visit)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu())
            ForEachRoleAction(*sub, visit);
        else if (const int id = RoutingMenuId(action); id >= kRoleMenuIdBase && id <= kRoleMenuIdBase + kMaxRole)
            visit(*action, id - kRoleMenuIdBase);
    }
}

} // namespace

RoleTable COutRoute_Dlg::ComputeRoleStates() const
{
    // The states as they would be if this output held no role, worked out
    // on the program's table and then put back byte for byte.
    const RoleTable saved = g_roleTable;
    // Releasing the output's role and assigning ROLE_NONE runs on the program's live table. It
    // must be followed by the restore below, or this const query would leave the output without
    // its role.
    const int own = OutputRole(m_nChannel);
    ReleaseRole(own, m_nChannel);
    SetOutputRole(m_nChannel, ROLE_NONE);
    AssignRole(ROLE_NONE, 0);
    RoleTable states = g_roleTable;
    // The restore comes before the own-role write, so that write lands only in the returned copy.
    g_roleTable = saved;
    // The copy's output slot gets the real role back so UpdateRoleMenu can check and enable the
    // output's own item.
    states[kRoleOutputBase + static_cast<std::size_t>(m_nChannel)] = static_cast<std::uint8_t>(own);
    return states;
}

void COutRoute_Dlg::UpdateRoleMenu(QMenu& menu, const RoleTable& states, int output)
{
    const int own = states[kRoleOutputBase + static_cast<std::size_t>(output)];
    ForEachRoleAction(menu, [&](QAction& action, int role) {
        if (role == ROLE_NONE) {
            action.setEnabled(true);
            return;
        }
        // The output's own role stays checked and enabled whatever its entry in the table says.
        if (role == own) {
            action.setChecked(true);
            action.setEnabled(true);
            return;
        }
        // Any state byte other than the three listed leaves the action's check and enabling as
        // they were.
        switch (states[static_cast<std::size_t>(role)]) {
        case ROLE_ITEM_BLOCKED:
            action.setChecked(false);
            action.setEnabled(false);
            break;
        case ROLE_ITEM_IN_USE:
            action.setChecked(true);
            action.setEnabled(false);
            break;
        case ROLE_ITEM_FREE:
            action.setChecked(false);
            action.setEnabled(true);
            break;
        default:
            break;
        }
    });
}

void COutRoute_Dlg::OnRoleButton()
{
    if (g_menuRouting == nullptr)
        return;
    // The states are kept in m_roleStates as well as being applied to the shared popup.
    m_roleStates = ComputeRoleStates();
    UpdateRoleMenu(*g_menuRouting, m_roleStates, m_nChannel);
    const QRect button = m_btnRoleName->geometry();
    // button.bottom() + 1 is the first row below the button, so the menu opens kMenuGap (2) pixels
    // under it.
    const QPoint at = mapToGlobal(QPoint(button.left(), button.bottom() + 1 + kMenuGap));
    // A cancelled popup returns null and changes nothing.
    if (const QAction* chosen = RunPopupMenu(*g_menuRouting, at))
        OnRoleMenu(RoutingMenuId(chosen) - kRoleMenuIdBase);
}

void COutRoute_Dlg::OnRoleMenu(int role)
{
    // Only a known role code that differs from the output's current role reaches the page; the
    // page does the assignment itself.
    if (IsRoleCode(role) && role != OutputRole(m_nChannel))
        PostMessage(Page(), WM_ASSIGN_ROLE, static_cast<WPARAM>(m_nChannel), role);
}
