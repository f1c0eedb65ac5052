#pragma once
// The file dialog of the program's file commands, run through the modal
// seam so tests can answer it. It opens in the given folder with one filter
// (Qt syntax, e.g. "Data File (*.qzfs)"). A save dialog asks before it
// overwrites; an open dialog takes only an existing file.
#include <QString>

class QWidget;

enum class FileChoiceMode : unsigned char { Open, Save };

// The chosen path, or empty when the user cancelled.
QString ChooseFilePath(QWidget* parent, FileChoiceMode mode, const QString& folder, const QString& filter);
