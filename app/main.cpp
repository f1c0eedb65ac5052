// Start-up: everything the windows rely on is set before the first one exists.
#include "controls/ProgramFonts.h"
#include "model/DataDefine.h"
#include "platform/CommandLine.h"
#include "platform/Settings.h"
#include "platform/SystemLocale.h"
#include "shell/MainFrame.h"
#include "shell/StartupSettings.h"

#include <QApplication>
#include <QLocale>

#include <span>

int main(int argc, char** argv)
{
    // The program registers no COM class: a registration switch has nothing
    // to do, and the program ends without a window.
    const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
    if (FindRegistrationSwitch(JoinArguments(arguments)) != RegistrationSwitch::None)
        return 0;

    // All layout and drawing assume 96 pixels per inch, whatever the display.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");

    QApplication app(argc, argv);
    settings::SetApplicationNames();

    InitDefaultParams();
    g_bChinese = IsChineseLocale(QLocale::system()) ? 1 : 0;
    ApplyLockMaskSetting();
    // Fonts, the dialog brush and the role menu follow the language just chosen.
    const ProgramDrawingObjects drawingObjects;

    CMainFrame frame;
    frame.show();
    return app.exec();
}
