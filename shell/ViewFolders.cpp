// The folders and settings the view remembers for the user: the four file
// folders, the firmware file and the graph option.
#include "shell/VXT281View.h"

#include "controls/FileDialogST.h"
#include "model/Texts.h"
#include "pages/GraphOption.h"
#include "pages/graph/FStatic.h"
#include "pages/output/OutputDlg.h"
#include "platform/Settings.h"
#include "shell/ShellText.h"
#include "link/UpdateState.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace {

// Ties a folder slot number to the name of its value under the PC file key.
struct RegPathValue {
    int which;
    const char* name;
};

// ValueName reads row which - 1, and CreatePcFileKey pairs row i with the i-th buffer it is given,
// so the rows must stay in slot-number order: file, all-file, map, hex.
constexpr std::array kRegPathValues = {
    RegPathValue{CVXT281View::kFilePath, "File_Path"},
    RegPathValue{CVXT281View::kAllFilePath, "AllFile_Path"},
    RegPathValue{CVXT281View::kMapPath, "Map_Path"},
    RegPathValue{CVXT281View::kHexPath, "Hex"},
};

const QString kFirmwareName = QStringLiteral("Name");
const QString kFirmwarePath = QStringLiteral("Path");
const QString kLineSet = QStringLiteral("Line_Set");
constexpr int kLineSetDefault = 1;

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// An empty name and a folder deleted since it was stored are treated alike: both fall back to the
// documents folder.
bool IsFolderMissing(const QString& folder)
{
    return folder.isEmpty() || !QDir(folder).exists();
}

// Has no range check of its own, so callers test IsRegPath first; for example, which 4 reads row
// 3, "Hex".
QString ValueName(int which)
{
    return QString::fromLatin1(kRegPathValues[static_cast<std::size_t>(which - 1)].name);
}

bool IsRegPath(int which)
{
    return which >= 1 && which <= static_cast<int>(kRegPathValues.size());
}

// A missing key: every folder becomes the documents folder, written back.
bool CreatePcFileKey(const std::array<QString*, 4>& buffers)
{
    // False when the key exists, so the caller goes on to read its one value; true once the key is
    // created, when all four buffers already hold the documents folder.
    if (settings::KeyExists(settings::kKeyPcFile))
        return false;
    const QString documents = DocumentsFolder();
    for (std::size_t i = 0; i < kRegPathValues.size(); ++i) {
        *buffers[i] = documents;
        settings::WriteString(settings::kKeyPcFile, QString::fromLatin1(kRegPathValues[i].name), documents);
    }
    return true;
}

} // namespace

QString* CVXT281View::RegPathSlot(int which)
{
    switch (which) {
    case kFilePath: return &m_szFilePath;
    case kAllFilePath: return &m_szAllFilePath;
    case kMapPath: return &m_szMapPath;
    case kHexPath: return &m_szHexPath;
    default: return nullptr;
    }
}

// RegPathSlot only returns a member's address, so reaching it through const_cast changes nothing;
// an unknown number gets one shared empty string.
const QString& CVXT281View::RegPathBuffer(int which) const
{
    static const QString none;
    const QString* slot = const_cast<CVXT281View*>(this)->RegPathSlot(which);
    return slot != nullptr ? *slot : none;
}

void CVXT281View::SetRegPathBuffer(int which, const QString& folder)
{
    if (QString* slot = RegPathSlot(which))
        *slot = folder;
}

// Always returns true. A fresh key or an unknown number ends here; otherwise the stored folder is
// read, and a missing one is replaced by the documents folder and written back.
bool CVXT281View::LoadRegPath(int which)
{
    if (CreatePcFileKey({&m_szFilePath, &m_szAllFilePath, &m_szMapPath, &m_szHexPath}) || !IsRegPath(which))
        return true;
    QString& buffer = *RegPathSlot(which);
    buffer = settings::ReadString(settings::kKeyPcFile, ValueName(which));
    if (IsFolderMissing(buffer)) {
        buffer = DocumentsFolder();
        settings::WriteString(settings::kKeyPcFile, ValueName(which), buffer);
    }
    return true;
}

// Always returns true. On a fresh key the buffers are reset to the documents folder rather than
// saved; a failed write also swaps in the documents folder and writes that.
bool CVXT281View::SaveRegPath(int which)
{
    if (CreatePcFileKey({&m_szFilePath, &m_szAllFilePath, &m_szMapPath, &m_szHexPath}) || !IsRegPath(which))
        return true;
    QString& buffer = *RegPathSlot(which);
    if (!settings::WriteString(settings::kKeyPcFile, ValueName(which), buffer)) {
        buffer = DocumentsFolder();
        settings::WriteString(settings::kKeyPcFile, ValueName(which), buffer);
    }
    return true;
}

// The first run seeds the key from the current firmware file and hex folder; later runs read both
// back, and a missing hex folder falls back to documents without being written.
void CVXT281View::LoadDspMcuSetting()
{
    if (!settings::KeyExists(settings::kKeyDspMcu)) {
        settings::WriteString(settings::kKeyDspMcu, kFirmwareName, QString::fromStdString(g_firmwarePath));
        settings::WriteString(settings::kKeyDspMcu, kFirmwarePath, m_szHexPath);
        return;
    }
    g_firmwarePath = settings::ReadString(settings::kKeyDspMcu, kFirmwareName).toStdString();
    m_szHexPath = settings::ReadString(settings::kKeyDspMcu, kFirmwarePath);
    if (IsFolderMissing(m_szHexPath))
        m_szHexPath = DocumentsFolder();
}

// Reads the graph option if it is stored; otherwise stores the current value so that later runs
// find one.
void CVXT281View::LoadLineSet()
{
    if (settings::Contains(settings::kKeyLineSet, kLineSet))
        // Anything but a whole number shows the curve, the option's own default.
        g_showEqCurveOnOutputGraph = settings::ReadInt(settings::kKeyLineSet, kLineSet, kLineSetDefault);
    else
        settings::WriteString(settings::kKeyLineSet, kLineSet, QString::number(g_showEqCurveOnOutputGraph));
}

// Writes nothing until LoadDspMcuSetting has created the key.
void CVXT281View::SaveDspMcuSetting()
{
    if (!settings::KeyExists(settings::kKeyDspMcu))
        return;
    settings::WriteString(settings::kKeyDspMcu, kFirmwareName, QString::fromStdString(g_firmwarePath));
    settings::WriteString(settings::kKeyDspMcu, kFirmwarePath, m_szHexPath);
}

bool CVXT281View::BrowseFirmwareFile()
{
    const QString filter = ToQString(g_firmwareFileFilter);
    CFileDialogST dialog(true, ToQString(g_firmwareFileExt), m_szHexPath + QLatin1Char('/'),
                         CFileDialogST::kOverwritePrompt | CFileDialogST::kPathMustExist | CFileDialogST::kFileMustExist,
                         filter, this);
    if (dialog.DoModal() != IDOK)
        return false;
    g_firmwarePath = dialog.GetPathName().toStdString();
    // Used, but only a ".bin" file (exactly so) is remembered.
    if (dialog.GetFileExt() != ToQString(g_firmwareFileExt))
        return false;
    // The chosen file's folder becomes the place where the next browse opens.
    m_szHexPath = QFileInfo(dialog.GetPathName()).absolutePath();
    SaveDspMcuSetting();
    return true;
}

void CVXT281View::SaveLineSet()
{
    settings::WriteString(settings::kKeyLineSet, kLineSet, QString::number(g_showEqCurveOnOutputGraph));
    // The graph is redrawn only when the output page's graph is a CFStatic, so the new option
    // shows at once.
    if (auto* graph = qobject_cast<CFStatic*>(m_outputDlg->Graph()))
        graph->Redraw(-1);
}
