// The yardstick for the launch row: the least a Qt Widgets program does to
// put a window of the main window's size on the screen, with the same
// 96-DPI set-up as the program.
//
//   vxt_x11_minimal_window [WIDTH HEIGHT]     (default 1204 670)
#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    const int width = argc == 3 ? std::atoi(argv[1]) : 1204;
    const int height = argc == 3 ? std::atoi(argv[2]) : 670;
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setFixedSize(width, height);
    window.move(0, 0);
    window.show();
    return app.exec();
}
