/*
 * Maps each preset file kind to its filter, extension and error texts, and moves files between
 * disk and the document. Storing serializes the document into a byte archive while g_csLink is
 * held, then writes the bytes. Loading reads at most the kind's size limit and serializes those
 * bytes back into the document. Error boxes show their text in the current language.
 */
#include "shell/PresetFileIo.h"

#include "controls/MessageBox.h"
#include "link/LinkLock.h"
#include "model/ByteArchive.h"
#include "model/VXT281Doc.h"
#include "platform/FileBytes.h"
#include "platform/CodePage.h"
#include "shell/ShellText.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <mutex>

namespace preset_files {
namespace {

// TextsOf searches this table by its kind field.
constexpr std::array kKinds{
    KindTexts{PresetFileKind::Single, 1, g_presetFileFilter, g_presetFileExt,
        {"Save presets file error!", "保存场景文件错误!"}, {"Read presets file  error!", "读场景文件错误!"}},
    KindTexts{PresetFileKind::All, 2, g_allFileFilter, g_allFileExt,
        {"Save all presets file error!", "保存整机场景文件错误!"}, {"Read all presets file error!", "读整机场景文件错误!"}},
    KindTexts{PresetFileKind::Map, 3, g_mapFileFilter, g_mapFileExt,
        {"Save output map error!", "保存输出配置错误!"}, {"Read output map error!", "读输出配置错误!"}},
};

} // namespace

const KindTexts& TextsOf(PresetFileKind kind)
{
    const auto row = std::ranges::find(kKinds, kind, &KindTexts::kind);
    // A kind with no row falls back to the first row, the single-preset texts.
    return row != kKinds.end() ? *row : kKinds.front();
}

QString DialogFilter(PresetFileKind kind)
{
    const KindTexts& t = TextsOf(kind);
    QString filter = ToQString(QtFileFilter(t.filter));
    const QString pattern = QStringLiteral("*.") + ToQString(t.extension);
    // Files named on systems that do not mind case show up as well.
    filter.replace(pattern + QLatin1Char(')'), pattern + QLatin1Char(' ') + pattern.toUpper() + QLatin1Char(')'));
    return filter;
}

QString WithKindExtension(const QString& path, PresetFileKind kind)
{
    const QString extension = ToQString(TextsOf(kind).extension);
    // The extension is added only when it is missing, compared without case. So "a.ABC" is kept,
    // but "a.txt" becomes "a.txt.abc".
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + extension;
}

std::string FileTitleName(const QString& path)
{
    return EncodeDeviceText(QFileInfo(path).completeBaseName());
}

bool StoreFile(CVXT281Doc& document, PresetFileKind kind, const QString& path)
{
    CByteArchive archive = CByteArchive::ForStore();
    {
        // The lock covers only the serialization and is released before the file is written.
        std::lock_guard held(g_csLink);
        // On a serialization failure nothing is written, so any existing file keeps its content.
        if (!document.SerializeFile(kind, archive))
            return false;
    }
    return file_bytes::WriteAtomically(path, archive.Bytes());
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const QString& path, PresetFileKind kind)
{
    // Reads at most MaxFileReadSize bytes of the file. LoadFile treats an empty result as failure.
    return file_bytes::ReadHead(path, static_cast<qint64>(MaxFileReadSize(kind)));
}

bool LoadFile(CVXT281Doc& document, PresetFileKind kind, const std::optional<std::vector<std::uint8_t>>& file)
{
    if (!file)
        return false;
    CByteArchive archive = CByteArchive::ForLoad(*file);
    // Unlike StoreFile, loading runs without holding g_csLink.
    return document.SerializeFile(kind, archive);
}

void ShowFileError(QWidget* owner, const BilingualText& text)
{
    TimedMessageBox(owner, CurrentText(text), QString(), MB_OK, 0, 0);
}

} // namespace preset_files
