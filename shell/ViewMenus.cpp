/*
 * Builds the preset and settings popup menus as text-less actions whose only payload is an integer
 * command id, where an id of zero becomes a separator. SetMenuTexts then fills in the texts
 * afterwards, matching each table row to an action through FindMenuItem and MenuCommandId. Because
 * it can run again on the same menu, a language switch relabels the items in place. Table rows
 * whose id is not in the menu are skipped, so one table serves both menus.
 */
#include "shell/ViewMenus.h"

#include "platform/SystemLocale.h"

#include <QLocale>
#include <QMenu>

#include <array>
#include <string_view>

using namespace viewmenu;

namespace {

struct ItemText {
    int id;
    std::string_view chinese;
    std::string_view english;
};

// The language item offers the other language; in English it names
// Chinese in Chinese characters only for users of a Chinese system.
constexpr std::string_view kChineseInChinese = "中文";

// One row per command id, with each id appearing once; menu items whose id is not in this table
// keep the empty text AddItems gave them.
constexpr std::array kItemTexts = {
    ItemText{ID_EXPORT_PRESET, "加载 机器预置场景(&E)", "Load Machine Preset(&E)"},
    ItemText{ID_IMPORT_PRESET, "另存为 机器预置场景(&I)", "Save As Machine Preset(&I)"},
    ItemText{ID_DELETE_PRESET, "删除 机器预置场景(&D)", "Delete Machine Preset(&D)"},
    ItemText{ID_READ_PRESET_FILE, "加载 电脑上场景文件(&O)", "Load PC Presets File(&O)"},
    ItemText{ID_READ_ALL_FILE, "加载 整机场景", "Load All Presets"},
    ItemText{ID_SAVE_PRESET_FILE, "另存为 电脑上场景文件(&S)", "Save As PC Presets File(&S)"},
    ItemText{ID_SAVE_ALL_FILE, "保存 整机场景", "Save All Presets"},
    ItemText{ID_FIRMWARE_UPDATE, "固件更新", "Firmware Update"},
    ItemText{ID_ADVANCED, "高级", "Advanced"},
    ItemText{ID_LANGUAGE, "English", "Chinese"},
    ItemText{ID_HELP, "帮助(&F)", "Help(&F)"},
    ItemText{ID_ABOUT, "关于(&A)...", "About(&A)"},
};

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An id of 0 in the list stands for a separator, so {A, B, 0, C} gives two items, a line, then one
// more item.
void AddItems(QMenu& menu, std::initializer_list<int> ids)
{
    for (const int id : ids) {
        if (id == 0) {
            menu.addSeparator();
            continue;
        }
        // The text stays empty here; SetMenuTexts supplies it.
        QAction* action = menu.addAction(QString());
        action->setData(id);
    }
}

} // namespace

void BuildPresetsMenu(QMenu& menu)
{
    AddItems(menu, {ID_EXPORT_PRESET, ID_IMPORT_PRESET, ID_DELETE_PRESET, 0, ID_READ_PRESET_FILE,
                    ID_SAVE_PRESET_FILE, 0, ID_READ_ALL_FILE, ID_SAVE_ALL_FILE});
}

void BuildSettingsMenu(QMenu& menu)
{
    AddItems(menu, {ID_LANGUAGE, ID_ADVANCED, ID_FIRMWARE_UPDATE, ID_HELP, ID_ABOUT});
}

// Separators and actions whose data is not an int give -1, so a search for a real id never matches
// them.
int MenuCommandId(const QAction* action)
{
    if (action == nullptr || action->isSeparator())
        return -1;
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok ? id : -1;
}

QAction* FindMenuItem(const QMenu& menu, int commandId)
{
    for (QAction* action : menu.actions()) {
        if (MenuCommandId(action) == commandId)
            return action;
    }
    return nullptr;
}

void SetMenuTexts(QMenu& menu, bool chinese)
{
    for (const ItemText& item : kItemTexts) {
        QAction* action = FindMenuItem(menu, item.id);
        if (action == nullptr)
            continue;
        // In English mode the language item normally reads "Chinese", but on a system with a
        // Chinese locale it reads "中文" instead.
        if (item.id == ID_LANGUAGE && !chinese && IsChineseLocale(QLocale::system()))
            action->setText(Text(kChineseInChinese));
        else
            action->setText(Text(chinese ? item.chinese : item.english));
    }
}
