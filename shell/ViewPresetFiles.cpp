// The view's preset-file commands: the live preset, all presets and the
// output map as PC files. The dialog opens in the kind's remembered folder;
// a read takes the whole file and changes nothing unless the document takes
// it; a save writes the file whole or leaves the old one as it was. A read
// changes the model under the link lock, lets the pages show it (their
// spins may ask about a value they refuse: never under the lock), and only
// then queues the device's copy, so nothing of the file goes out before the
// question is answered.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "link/LinkLock.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/InputGroups.h"
#include "model/Texts.h"
#include "model/VXT281Doc.h"
#include "pages/input/InPutDlg.h"
#include "pages/output/OutputDlg.h"
#include "platform/MessageIds.h"
#include "shell/PresetFileIo.h"
#include "shell/ViewLayout.h"

#include <QFileInfo>

#include <functional>
#include <mutex>
#include <utility>

namespace {

using preset_files::TextsOf;

// File bytes that index tables stay as read in the system bytes; where they
// are used they are held to what the tables have.
constexpr int kLastInput = 5;
constexpr int kLastLayout = 2;
constexpr int kLastMixSource = 5;

int HeldTo(int value, int last)
{
    return value >= 0 && value <= last ? value : 0;
}

// The file at `path` into the document under the link lock, where `take`
// then runs too (what the view takes from the file besides the records).
// False, with the read error shown after the lock is let go, when the file
// did not load.
bool LoadUnderLinkLock(QWidget* owner, CVXT281Doc& document, PresetFileKind kind, const QString& path,
                       const std::function<void()>& take)
{
    const auto file = preset_files::ReadFileBytes(path, kind);
    bool loaded = false;
    if (file) {
        std::lock_guard held(g_csLink);
        g_bChangesSent = 0;
        loaded = preset_files::LoadFile(document, kind, file);
        if (loaded)
            take();
    }
    if (!loaded)
        preset_files::ShowFileError(owner, TextsOf(kind).readError);
    return loaded;
}

} // namespace

QString CVXT281View::ChoosePresetFilePath(PresetFileKind kind, FileChoiceMode mode)
{
    const int which = TextsOf(kind).regPath;
    LoadRegPath(which);
    const QString path = ChooseFilePath(this, mode, RegPathBuffer(which), preset_files::DialogFilter(kind));
    if (path.isEmpty())
        return {};
    SetRegPathBuffer(which, QFileInfo(path).absolutePath());
    SaveRegPath(which);
    return mode == FileChoiceMode::Save ? preset_files::WithKindExtension(path, kind) : path;
}

// ---- the live preset ----------------------------------------------------------

void CVXT281View::OnSavePresetFile()
{
    SavePresetFile();
}

bool CVXT281View::SavePresetFile()
{
    return SaveLivePresetFile() == SaveOutcome::Saved;
}

CVXT281View::SaveOutcome CVXT281View::SavePresetFileForExit()
{
    return SaveLivePresetFile();
}

CVXT281View::SaveOutcome CVXT281View::SaveLivePresetFile()
{
    const QString path = ChoosePresetFilePath(PresetFileKind::Single, FileChoiceMode::Save);
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    if (!preset_files::StoreFile(m_document, PresetFileKind::Single, path)) {
        preset_files::ShowFileError(this, TextsOf(PresetFileKind::Single).saveError);
        return SaveOutcome::Failed;
    }
    SetPresetName(preset_files::FileTitleName(path));
    BitButton(viewform::kLock)->SetCheck(g_bLockOn.load() != 0);
    g_bChangesSent = 0;
    return SaveOutcome::Saved;
}

void CVXT281View::OnReadPresetFile()
{
    ReadPresetFile();
}

bool CVXT281View::ReadPresetFile()
{
    const QString path = ChoosePresetFilePath(PresetFileKind::Single, FileChoiceMode::Open);
    if (path.isEmpty())
        return false;
    if (!LoadUnderLinkLock(this, m_document, PresetFileKind::Single, path, [] { g_channelClipboard.Reset(); }))
        return false;
    // The pages may ask about a value they refuse (never under the link
    // lock): nothing of the file goes out before that is answered.
    ShowFileBeforeSending([this] {
        RefreshOutputPage();
        m_outputDlg->CheckOutputMapLock();
        InputPageBuilt().LoadFromRecord();
    });
    {
        std::lock_guard held(g_csLink);
        SetPresetName(preset_files::FileTitleName(path));
        WritePresetToDevice(0, false);
    }
    ReleaseHeldAuxMode();
    PostMessage(this, WM_PRESET_FILE_LOADED);
    return true;
}

void CVXT281View::ShowFileBeforeSending(const std::function<void()>& showPages)
{
    // The aux-mode item a refusal asks for follows the file's set, as it
    // would had the set gone first.
    m_bHoldAuxMode = true;
    showPages();
    m_bHoldAuxMode = false;
}

void CVXT281View::ReleaseHeldAuxMode()
{
    if (std::exchange(m_bAuxModeHeld, false))
        SendAuxMode();
}

// ---- the output map -------------------------------------------------------------

void CVXT281View::SaveOutputMapFile()
{
    const QString path = ChoosePresetFilePath(PresetFileKind::Map, FileChoiceMode::Save);
    if (!path.isEmpty() && !preset_files::StoreFile(m_document, PresetFileKind::Map, path))
        preset_files::ShowFileError(this, TextsOf(PresetFileKind::Map).saveError);
}

int CVXT281View::ReadOutputMapFile()
{
    const QString path = ChoosePresetFilePath(PresetFileKind::Map, FileChoiceMode::Open);
    if (path.isEmpty())
        return 0;
    if (!preset_files::LoadFile(m_document, PresetFileKind::Map,
                                preset_files::ReadFileBytes(path, PresetFileKind::Map))) {
        preset_files::ShowFileError(this, TextsOf(PresetFileKind::Map).readError);
        return 0;
    }
    return 1;
}

// ---- all presets ------------------------------------------------------------------

void CVXT281View::OnSaveAllPresetsFile()
{
    ChooseAllPresetsFile();
}

bool CVXT281View::ChooseAllPresetsFile()
{
    const QString path = ChoosePresetFilePath(PresetFileKind::All, FileChoiceMode::Save);
    if (path.isEmpty())
        return false;
    g_allFilePath = path.toStdString();
    return true;
}

bool CVXT281View::WriteAllPresetsFile()
{
    if (!preset_files::StoreFile(m_document, PresetFileKind::All, QString::fromStdString(g_allFilePath))) {
        preset_files::ShowFileError(this, TextsOf(PresetFileKind::All).saveError);
        return false;
    }
    return true;
}

void CVXT281View::OnReadAllPresetsFile()
{
    ReadAllPresetsFile();
}

bool CVXT281View::ReadAllPresetsFile()
{
    const QString path = ChoosePresetFilePath(PresetFileKind::All, FileChoiceMode::Open);
    if (path.isEmpty())
        return false;
    if (!LoadUnderLinkLock(this, m_document, PresetFileKind::All, path, [this] { TakeAllPresetsFile(); }))
        return false;
    // Nothing of the file goes out before the pages' question is answered.
    ShowFileBeforeSending([this] { ShowAllPresetsFile(); });
    WriteAllPresetsToDevice();
    ReleaseHeldAuxMode();
    // The name of the set the device now holds.
    ShowPresetName();
    return true;
}

// The selections follow what an ALL file brought (the link lock is held).
void CVXT281View::TakeAllPresetsFile()
{
    int input = 0;
    int layout = 0;
    int mixSource = 0;
    {
        DataLockGuard lock(g_csData);
        input = HeldTo(g_sysInputSource, kLastInput);
        layout = HeldTo(g_sysAnalogLayout, kLastLayout);
        mixSource = g_sysMixSource > kLastMixSource ? kInputSourceOff : g_sysMixSource;
    }
    g_nCurInput = input;
    g_nCurLayout = layout;
    g_inputGroupTable.SelectRow(input, layout);
    g_inputGroupTable.SetEntry(mixSource);
    g_channelClipboard.Reset();
}

// The pages show what an ALL file brought. They may ask about a value they
// refuse, so this runs without the link lock.
void CVXT281View::ShowAllPresetsFile()
{
    CInPutDlg& inputPage = InputPageBuilt();
    inputPage.RefreshFromSystemState();
    inputPage.LoadFromRecord();
    SelectInputSource(g_nCurInput, false);
    RefreshOutputPage();
    UpdateRouting(false);
    m_outputDlg->CheckOutputMapLock();
    const bool locked = g_bLockOn.load() != 0;
    m_outputDlg->ShowDataLockLayout(locked);
    BitButton(viewform::kLock)->SetCheck(locked);
    RefreshOutputRoles();
    update();
}
