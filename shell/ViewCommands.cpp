// The tuning view's commands: the two popup menus and their items, the
// page, system and window buttons, help, and the work-area notice.
#include "shell/VXT281View.h"

#include "controls/MessageBox.h"
#include "model/DataDefine.h"
#include "pages/PageState.h"
#include "platform/CtrlId.h"
#include "platform/PopupSeam.h"
#include "presets/ProgramDlg.h"
#include "shell/ShellText.h"
#include "shell/ViewGlobals.h"
#include "shell/ViewLayout.h"
#include "shell/ViewMenus.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileInfo>
#include <QScreen>
#include <QUrl>

#include <array>

using namespace viewform;
using namespace viewmenu;

namespace {

using Handler = void (CVXT281View::*)();

struct FormCommand {
    int id;
    Handler handler;
};

// Buttons of the form whose click runs a handler without an argument.
constexpr std::array kButtonCommands = {
    FormCommand{kPresetMenu, &CVXT281View::OnPresetMenu},
    FormCommand{kSettingsMenu, &CVXT281View::OnSettingsMenu},
    FormCommand{kSystem, &CVXT281View::OnSystem},
    FormCommand{kInputPage, &CVXT281View::OnInputPage},
    FormCommand{kMixerPage, &CVXT281View::OnMixerPage},
    FormCommand{kLevelDown, &CVXT281View::OnSourceLevelDown},
    FormCommand{kLevelUp, &CVXT281View::OnSourceLevelUp},
    FormCommand{kMinimise, &CVXT281View::OnMinimize},
    FormCommand{kBrandMode, &CVXT281View::OnBrandMode},
    FormCommand{kLock, &CVXT281View::OnLock},
};

// Items of menus 112 and 113.
constexpr std::array kMenuCommands = {
    FormCommand{ID_EXPORT_PRESET, &CVXT281View::OnExportPreset},
    FormCommand{ID_IMPORT_PRESET, &CVXT281View::OnImportPreset},
    FormCommand{ID_DELETE_PRESET, &CVXT281View::OnDeletePreset},
    FormCommand{ID_READ_PRESET_FILE, &CVXT281View::OnReadPresetFile},
    FormCommand{ID_READ_ALL_FILE, &CVXT281View::OnReadAllPresetsFile},
    FormCommand{ID_SAVE_PRESET_FILE, &CVXT281View::OnSavePresetFile},
    // The file is chosen first and written once the six presets have arrived.
    FormCommand{ID_SAVE_ALL_FILE, &CVXT281View::ReadAllPresetsFromDevice},
    FormCommand{ID_FIRMWARE_UPDATE, &CVXT281View::OnFirmwareUpdate},
    FormCommand{ID_LANGUAGE, &CVXT281View::OnLanguage},
    FormCommand{ID_HELP, &CVXT281View::OnHelp},
    FormCommand{ID_ABOUT, &CVXT281View::OnAbout},
};

// Items of menu 112 that talk to the device: grey while no link is open.
constexpr std::array kLinkOnlyItems{ID_EXPORT_PRESET, ID_IMPORT_PRESET, ID_DELETE_PRESET, ID_READ_ALL_FILE,
                                    ID_SAVE_ALL_FILE};

// A popup sits at its button's left edge, two pixels below it.
constexpr int kPopupGap = 2;

// The system's "work area changed" setting.
constexpr unsigned kSettingWorkArea = 47;

constexpr BilingualText kHelpMissing{"Not find help file!", "没有发现帮助文件!"};

} // namespace

void CVXT281View::ConnectViewCommands()
{
    for (const FormCommand& command : kButtonCommands) {
        connect(qobject_cast<QAbstractButton*>(Control(command.id)), &QAbstractButton::clicked, this,
                [this, handler = command.handler] { (this->*handler)(); });
    }
    if (QScreen* screen = window()->screen()) {
        connect(screen, &QScreen::availableGeometryChanged, this,
                [this] { OnSettingChange(kSettingWorkArea); });
    }
}

bool CVXT281View::RunMenuItem(int commandId)
{
    for (const FormCommand& command : kMenuCommands) {
        if (command.id == commandId) {
            (this->*command.handler)();
            return true;
        }
    }
    return false;
}

void CVXT281View::TrackFormMenu(QMenu& menu, int buttonId)
{
    const QWidget* button = Control(buttonId);
    if (QAction* chosen = RunPopupMenu(menu, button->mapToGlobal(QPoint(0, button->height() + kPopupGap))))
        OnMenuCommand(MenuCommandId(chosen));
}

void CVXT281View::OnPresetMenu()
{
    const bool linked = IsLinkOpen();
    for (const int id : kLinkOnlyItems) {
        if (QAction* item = FindMenuItem(m_menuPresets, id))
            item->setEnabled(linked);
    }
    TrackFormMenu(m_menuPresets, kPresetMenu);
}

void CVXT281View::OnSettingsMenu()
{
    TrackFormMenu(m_menuSettings, kSettingsMenu);
}

void CVXT281View::RunPresetManager(int mode)
{
    CProgramDlg manager(this);
    manager.m_pView = this;
    manager.m_nMode = mode;
    manager.DoModal();
    g_pPresetDlg = nullptr;
}

void CVXT281View::OnExportPreset()
{
    RunPresetManager(CProgramDlg::kLoad);
}

void CVXT281View::OnImportPreset()
{
    RunPresetManager(CProgramDlg::kSaveAs);
}

void CVXT281View::OnDeletePreset()
{
    RunPresetManager(CProgramDlg::kDelete);
}

void CVXT281View::OnLanguage()
{
    ToggleLanguage(true);
}

void CVXT281View::OnHelp()
{
    // Only a regular file from the program's own folder, handed to the
    // desktop as a file URL: nothing is ever run through a shell.
    const QString& path = g_bChinese.load() != 0 ? g_szHelpFileCn : g_szHelpFileEn;
    if (QFileInfo(path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    TimedMessageBox(this, CurrentText(kHelpMissing), QString(), MB_QUIT, 0, 0);
}

void CVXT281View::OnInputPage()
{
    if (g_nCurPage != 0)
        ShowPage(0, true);
}

void CVXT281View::OnMixerPage()
{
    if (g_nCurPage != 2)
        ShowPage(2, true);
}

void CVXT281View::OnMinimize()
{
    QMetaObject::invokeMethod(window(), &QWidget::showMinimized, Qt::QueuedConnection);
}

void CVXT281View::OnSettingChange(unsigned setting)
{
    if (setting != kSettingWorkArea && setting != 0)
        return;
    ApplyModeTitle();
    window()->update();
}
