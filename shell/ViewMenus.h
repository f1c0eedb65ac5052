#pragma once
// The view's popup menus: the preset menu (112) and the settings menu (113)
// with their command ids and texts in both languages.
class QAction;
class QMenu;

namespace viewmenu {
inline constexpr int ID_EXPORT_PRESET = 720;
inline constexpr int ID_IMPORT_PRESET = 721;
inline constexpr int ID_DELETE_PRESET = 722;
inline constexpr int ID_READ_PRESET_FILE = 723;
inline constexpr int ID_READ_ALL_FILE = 724;
inline constexpr int ID_SAVE_PRESET_FILE = 725;
inline constexpr int ID_SAVE_ALL_FILE = 726;
inline constexpr int ID_FIRMWARE_UPDATE = 727;
inline constexpr int ID_ADVANCED = 728;
inline constexpr int ID_LANGUAGE = 729;
inline constexpr int ID_HELP = 730;
inline constexpr int ID_ABOUT = 731;
} // namespace viewmenu

// 720, 721, 722 | 723, 725 | 724, 726.
void BuildPresetsMenu(QMenu& menu);
// 729, 728, 727, 730, 731.
void BuildSettingsMenu(QMenu& menu);
// Every item of the menu with a text of the table gets it in the language asked for.
void SetMenuTexts(QMenu& menu, bool chinese);
// The command id an item carries, or -1.
int MenuCommandId(const QAction* action);
// The item of `menu` with the command id, or null.
QAction* FindMenuItem(const QMenu& menu, int commandId);
