/*
 * Makes and releases the program-wide fonts, the dialog brush and the speaker-role popup menu.
 * ProgramDrawingObjects' constructor fills the globals and builds the menu. Its destructor nulls
 * g_menuRouting, deletes the menu and swaps each font for an empty one. A unique_ptr owns the
 * menu, and g_menuRouting is only a raw view of it. Each leaf action carries its menu id in
 * data(), which RoutingMenuAction finds again by searching the submenus.
 */
#include "controls/ProgramFonts.h"

#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QWidget>
#include <QStringList>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "model/DataDefine.h"
#include "model/SpeakerRoles.h"
#include "res/Palette.h"

QFont g_fontArial16;
QFont g_fontArial108;
QFont g_fontArial14;
QFont g_fontArial14b;
QFont g_fontSong12;
QFont g_fontArial14c;
QFont g_fontArial16Heavy;
QBrush g_brushDialog;
QMenu* g_menuRouting = nullptr;

namespace {

// Owns the menu; g_menuRouting is cleared before each reset so it never points at a deleted menu.
std::unique_ptr<QMenu> s_routingMenu;

const QStringList kArialFamilies{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
const QStringList kSongFamilies{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("SimSun")};

constexpr int kGdiNormal = 400;
constexpr int kGdiHeavy = 1200; // above the heaviest named weight; Qt takes at most 1000
constexpr QColor kDialogColor = art::palette::Color(art::palette::DialogFace);

// Qt's weights use the same 1..1000 scale as the system's font weights.
QFont MakeFont(const QStringList& families, int pixelSize, int weight)
{
    QFont font(families);
    font.setPixelSize(pixelSize);
    // Clamping to 1..1000: kGdiHeavy 1200 becomes 1000, and 400 stays 400.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

QFont ArialFont(int pixelSize, int weight)
{
    return MakeFont(kArialFamilies, pixelSize, weight);
}

namespace {

// ---- the role menu --------------------------------------------------------------

struct MenuText {
    std::string_view english;
    std::string_view chinese;
};

QString Pick(const MenuText& text, bool chinese)
{
    const std::string_view chosen = chinese ? text.chinese : text.english;
    // The conversion is given the explicit length, so the string views need no terminator.
    return QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size()));
}

constexpr MenuText kNoRole{"NULL", "空"};
constexpr MenuText kFront{"Front", "前置"};
constexpr MenuText kRear{"Rear", "后置"};
constexpr MenuText kCenter{"Center", "中置"};
constexpr MenuText kSubwoofer{"Subwoofer", "超低"};
constexpr MenuText kLeft{"Left", "左"};
constexpr MenuText kRight{"Right", "右"};
constexpr std::array<MenuText, 6> kFrontItems{{
    {"Tweeter", "高频"},
    {"Midrange", "中频"},
    {"Woofer", "低频"},
    {"Midrange Tweeter", "中高频"},
    {"Midrange Woofer", "中低频"},
    {"Full", "全频"},
}};
constexpr std::array<MenuText, 3> kThreeWayItems{{{"Tweeter", "高频"}, {"Woofer", "低频"}, {"Full", "全频"}}};
constexpr std::array<MenuText, 3> kSubwooferItems{{
    {"L-Subwoofer", "左超低"},
    {"R-Subwoofer", "右超低"},
    {"Subwoofer", "超低"},
}};

void AddRoleAction(QMenu* menu, const MenuText& text, int role, bool chinese)
{
    QAction* action = menu->addAction(Pick(text, chinese));
    // data() and the ctrlId property both carry RoleMenuId(role); RoutingMenuId and FindAction
    // read data().
    const int id = RoleMenuId(role);
    action->setData(id);
    action->setProperty("ctrlId", id);
    action->setCheckable(true);
}

template <std::size_t N>
void AddRoleItems(QMenu* menu, const std::array<MenuText, N>& items, int firstRole, bool chinese)
{
    // Items take consecutive roles: kFrontItems from ROLE_FL_TWEETER gives ROLE_FL_TWEETER through
    // ROLE_FL_TWEETER + 5.
    for (std::size_t i = 0; i < N; ++i)
        AddRoleAction(menu, items[i], firstRole + static_cast<int>(i), chinese);
}

std::unique_ptr<QMenu> BuildRoutingMenu(bool chinese)
{
    auto menu = std::make_unique<QMenu>();
    AddRoleAction(menu.get(), kNoRole, ROLE_NONE, chinese);

    QMenu* front = menu->addMenu(Pick(kFront, chinese));
    // Left and right use the same item list and differ only in their first role.
    AddRoleItems(front->addMenu(Pick(kLeft, chinese)), kFrontItems, ROLE_FL_TWEETER, chinese);
    AddRoleItems(front->addMenu(Pick(kRight, chinese)), kFrontItems, ROLE_FR_TWEETER, chinese);

    QMenu* rear = menu->addMenu(Pick(kRear, chinese));
    AddRoleItems(rear->addMenu(Pick(kLeft, chinese)), kThreeWayItems, ROLE_RL_TWEETER, chinese);
    AddRoleItems(rear->addMenu(Pick(kRight, chinese)), kThreeWayItems, ROLE_RR_TWEETER, chinese);

    AddRoleItems(menu->addMenu(Pick(kCenter, chinese)), kThreeWayItems, ROLE_C_TWEETER, chinese);
    // Subwoofer items take three consecutive roles starting at ROLE_SUB_L.
    AddRoleItems(menu->addMenu(Pick(kSubwoofer, chinese)), kSubwooferItems, ROLE_SUB_L, chinese);
    return menu;
}

QAction* FindAction(const QMenu* menu, int id)
{
    // Searches depth-first; only leaf actions are compared, the first match wins, and null means
    // no match.
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindAction(sub, id))
                return found;
        } else if (RoutingMenuId(action) == id) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

ProgramDrawingObjects::ProgramDrawingObjects()
{
    g_fontArial16 = MakeFont(kArialFamilies, 16, kGdiNormal);
    g_fontArial108 = MakeFont(kArialFamilies, 108, kGdiNormal);
    g_fontArial14 = MakeFont(kArialFamilies, 14, kGdiNormal);
    // Same parameters as g_fontArial14 but a separate object.
    g_fontArial14b = MakeFont(kArialFamilies, 14, kGdiNormal);
    g_fontSong12 = MakeFont(kSongFamilies, 12, kGdiNormal);
    g_fontArial14c = MakeFont(kArialFamilies, 14, kGdiNormal);
    g_fontArial16Heavy = MakeFont(kArialFamilies, 16, kGdiHeavy);
    // Built once from the palette colour; DialogFaceBrush falls back to that colour while this is
    // empty.
    g_brushDialog = QBrush(kDialogColor);
    LoadRoutingMenu();
}

ProgramDrawingObjects::~ProgramDrawingObjects()
{
    // Nulled first so the global is already null when the menu is deleted.
    g_menuRouting = nullptr;
    s_routingMenu.reset();
    // Fonts that have been drawn with hold font engines of the application;
    // give them up while it still exists. A font made from a family list
    // holds nothing until it is used.
    for (QFont* font : {&g_fontArial16, &g_fontArial108, &g_fontArial14, &g_fontArial14b, &g_fontSong12,
             &g_fontArial14c, &g_fontArial16Heavy})
        *font = QFont(QStringList{});
    g_brushDialog = QBrush();
}

QBrush DialogFaceBrush()
{
    // A default QBrush has NoBrush style, which holds before the constructor and after the
    // destructor, so the colour is used then.
    return g_brushDialog.style() == Qt::NoBrush ? QBrush(kDialogColor) : g_brushDialog;
}

void ApplyDialogBrush(QWidget& window)
{
    QPalette face = window.palette();
    face.setBrush(QPalette::Window, DialogFaceBrush());
    window.setPalette(face);
    // Auto-fill makes the window paint the palette's Window brush behind its children.
    window.setAutoFillBackground(true);
}

void LoadRoutingMenu()
{
    // Nulled before rebuilding; assigning s_routingMenu deletes the old menu and its actions.
    g_menuRouting = nullptr;
    s_routingMenu = BuildRoutingMenu(g_bChinese.load() != 0);
    g_menuRouting = s_routingMenu.get();
}

QAction* RoutingMenuAction(int role)
{
    if (!g_menuRouting)
        return nullptr;
    return FindAction(g_menuRouting, RoleMenuId(role));
}

int RoutingMenuId(const QAction* action)
{
    if (!action)
        return -1;
    // toInt's ok flag tells an action without an int in data() apart from an id of 0, giving -1
    // for the former.
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok ? id : -1;
}
