// Start-up: the 96-DPI setup before the application object, then the
// program's own start-up and the message loop.
#include "platform/CommandLine.h"
#include "shell/VXT281App.h"

#include <QApplication>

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
    CVXT281App theApp;
    if (!theApp.InitInstance())
        return 0;
    return app.exec();
}
