#pragma once
// The file side of the view's preset-file commands: per file kind its
// remembered folder, dialog filter, extension and error texts; storing a
// file through the document and reading one whole. The view adds what
// happens around them (the dialog's folder, refreshing pages, sending to
// the device, the preset name).
#include "model/PresetFileFormat.h"
#include "model/Texts.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CVXT281Doc;
class QWidget;

namespace preset_files {

struct KindTexts {
    PresetFileKind kind;
    int regPath;                  // the view's remembered folder: 1 single, 2 ALL, 3 map
    std::string_view filter;      // classic "description|pattern||" form
    std::string_view extension;   // without the dot
    BilingualText saveError;
    BilingualText readError;
};

// Single, ALL and map files (the mode file has no command).
const KindTexts& TextsOf(PresetFileKind kind);

// The kind's filter for the file dialog; its pattern in lower and upper case.
QString DialogFilter(PresetFileKind kind);

// A saved file always carries the kind's extension: a chosen name without
// it (compared in any case) gets ".qzfs", ".qzfa" or ".qzfc" added.
QString WithKindExtension(const QString& path, PresetFileKind kind);

// The chosen file's name without its last extension, in the device's code
// page: what the live preset is renamed to.
std::string FileTitleName(const QString& path);

// Stores the kind through the document, holding the link lock while the
// records are packed and copied, and writes the copy to `path` afterwards
// (atomically: on failure the previous file stays as it was).
bool StoreFile(CVXT281Doc& document, PresetFileKind kind, const QString& path);

// The file's bytes, at most as many as the kind's reader needs; nothing
// when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const QString& path, PresetFileKind kind);

// Loads the kind through the document from a file's bytes; false when the
// file could not be read or the document refuses it.
bool LoadFile(CVXT281Doc& document, PresetFileKind kind, const std::optional<std::vector<std::uint8_t>>& file);

// The error box in the language in use.
void ShowFileError(QWidget* owner, const BilingualText& text);

} // namespace preset_files
