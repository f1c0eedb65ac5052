#pragma once
// The tuning view: the skinned form inside the child frame. It owns the
// command engine, the link control with its worker and reachability thread,
// the firmware update, the three pages, the progress and message-box
// windows and the popup menus, keeps the live preset's name on show, and
// remembers the user's folders.
//
// Its code is split by responsibility: the form's controls and pages
// (ViewControls.cpp), the language (ViewLanguage.cpp), the preset name
// (ViewNames.cpp), folders and settings (ViewFolders.cpp), the exit road
// (ViewExit.cpp), the link's hooks (ViewLink.cpp), the bulk transfers
// (ViewTransfers.cpp), the device's notices (ViewDeviceMessages.cpp), the
// services the pages ask for (ViewServices.cpp), the preset files
// (ViewPresetFiles.cpp), the data lock (ViewLock.cpp), the brand mode
// with the version window (ViewBrandMode.cpp) and the pages built in idle
// time (ViewIdlePages.cpp).
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "link/LinkTimings.h"
#include "model/PresetFileFormat.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/PreTranslate.h"
#include "presets/ViewOperations.h"

#include <QMenu>
#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class CBitButton;
class CBitmapDlg;
class CBitmapSlider;
class CDisplayDlg;
class CEnTabCtrl;
class CFirmwareUpdate;
class CGradientProgressCtrl;
class CInPutDlg;
class CKTV_Data;
class CKTV_OutData;
class CMusic_InData;
class CLockDataDlg;
class CUpgradeDlg;
class CLevel_Delay_Dlg;
class CMsgBox;
class CNumEdit;
class CNumSpin;
class COutputDlg;
class CShow_Link;
class CVXT281Doc;
class CXPButton;
class HidPort;
class LinkControl;
class QLabel;
class QLineEdit;
class ReachabilityProbe;
struct LinkChoiceMenu;

// What the view's link runs on: the system's HID port and reachability
// probe in the program, stand-ins in tests.
struct ViewLinkSetup {
    HidPort* hidPort = nullptr;
    ReachabilityProbe* probe = nullptr;
    LinkTimings timings{};
    // Empty: the program's claims folder in the runtime directory.
    QString claimsFolder;
};

class CVXT281View : public QWidget, public MessageHandler, public CViewOperations, public PreTranslateWindow {
    Q_OBJECT
public:
    // The four remembered folders (LoadRegPath / SaveRegPath).
    enum RegPath { kFilePath = 1, kAllFilePath = 2, kMapPath = 3, kHexPath = 4 };
    // What the exit road's save step ended with.
    enum class SaveOutcome { Saved, Cancelled, Failed };

    CVXT281View(CVXT281Doc& document, const ViewLinkSetup& link, QWidget* parent);
    ~CVXT281View() override;

    // Runs once, right after the view is made.
    void OnInitialUpdate();

    CVXT281Doc& GetDocument() const { return m_document; }
    CKTVCommand& Command() { return m_ktvCommand; }
    LinkControl& Link() { return *m_link; }
    CFirmwareUpdate& Firmware() { return *m_firmware; }

    // ---- pages ----
    void ShowPage(int page, bool hideOld);
    // The input and mixer pages are built the first time they are needed
    // (shown, or told of a device change only the page carries out), or in
    // the idle time after the first screen (ViewIdlePages.cpp): null until
    // then. The output page is the first screen and always there.
    CInPutDlg* InputPage() const { return m_inPutDlg; }
    COutputDlg* OutputPage() const { return m_outputDlg; }
    CLevel_Delay_Dlg* MixerPage() const { return m_levelDelayDlg; }
    CDisplayDlg* DisplayDlg() const { return m_displayDlg; }
    // The hidden picture panel behind the pages.
    CBitmapDlg* BitmapDlg() const { return m_bitmapDlg; }
    // The system page on the root record, run modally (with or without a device).
    void OnSystem();
    CMsgBox& MsgBox() { return *m_msgBox; }

    // ---- language and selections ----
    void ToggleLanguage(bool flip);
    void ApplyLanguage();
    void OnLanguageButton();
    void SelectChannelButton(int row, bool apply);
    void SelectInputSource(int source, bool send);
    void ApplyModeTitle();

    // ---- the live preset's name ----
    // `name` holds the bytes in the device's code page.
    void SetPresetName(const std::string& name);
    void ShowPresetNameLabel();
    // The live name on the name label ("Custom" translated) and sent to the device.
    void ShowPresetName();
    LRESULT OnPresetNameChanged();
    void RefreshOutputRoles();
    // Every parameter back to its default and the pages refreshed.
    void ResetAllData();

    // ---- folders and settings ----
    bool LoadRegPath(int which);
    bool SaveRegPath(int which);
    void LoadDspMcuSetting();
    void SaveDspMcuSetting();
    // Lets the user pick the firmware file; true when it was a ".bin" file,
    // whose folder is then remembered.
    bool BrowseFirmwareFile();
    void LoadLineSet();
    const QString& RegPathBuffer(int which) const;
    void SetRegPathBuffer(int which, const QString& folder);
    const QString& StartDir() const { return m_szStartDir; }

    // ---- link display ----
    void UpdateConnectButton(bool connected);
    void SetConnectButtonBitmaps(bool connected);
    void ShowLinkMenu(const LinkChoiceMenu& menu);
    void OnConnectButton();
    void OnMenuCommand(int commandId);
    QMenu& PresetsMenu() { return m_menuPresets; }
    QMenu& SettingsMenu() { return m_menuSettings; }
    QMenu& LinkMenu() { return m_menuLink; }

    // ---- firmware update and the serial link ----
    // Settings menu item 727: the update dialog, modally.
    void OnFirmwareUpdate();
    // One attempt of the open update dialog to reach the device again.
    bool PollUpdateReconnect(bool keepWaiting);
    CUpgradeDlg* UpgradeDialog() const { return m_pUpgradeDlg; }
    bool OpenSerialLink();
    bool CloseSerialLink();

    // ---- the form's commands (ViewCommands.cpp) ----
    // Buttons 8801 and 8802: menus 112 and 113 below the button.
    void OnPresetMenu();
    void OnSettingsMenu();
    // Items 720..722: the device preset manager in mode 0, 1 or 2.
    void OnExportPreset();
    void OnImportPreset();
    void OnDeletePreset();
    void OnLanguage();
    void OnHelp();
    void OnInputPage();
    void OnMixerPage();
    void OnMinimize();
    // The work area (SPI_SETWORKAREA) or every setting (0) changed.
    void OnSettingChange(unsigned setting);
    void SaveLineSet();

    // ---- source level and extension-table rows (ViewSourceLevel.cpp) ----
    void OnSource(int source);
    void ApplySourceLevel();
    void OnSourceLevelEdit();
    void OnSourceLevelDown();
    void OnSourceLevelUp();
    void OnChannel(int row);

    // ---- exit ----
    // The exit button: the save question, then the exit steps and the close.
    void OnExit();
    // Stops the worker, releases the USB claim, stops and joins the
    // reachability thread. Runs once; later calls do nothing.
    void RunExitSteps();
    bool ExitStepsDone() const { return m_bExitStepsDone; }
    // The save step of the exit road (the preset-file save command).
    virtual SaveOutcome SavePresetFileForExit();

    // ---- preset files (ViewPresetFiles.cpp) ----
    // Each returns true on success, false when cancelled or failed.
    void OnSavePresetFile();
    bool SavePresetFile();
    void OnReadPresetFile();
    bool ReadPresetFile();
    // The ALL file is chosen before the device's presets are read and
    // written once they have all arrived.
    void OnSaveAllPresetsFile();
    bool ChooseAllPresetsFile();
    bool WriteAllPresetsFile();
    bool ReadAllPresetsFile();

    // ---- device transfers (ViewTransfers.cpp) ----
    // false: the connect check and the version read; true: the names of the
    // six slots and the system read list, numbered on from the counter.
    void QueueSystemReads(bool all);
    // The live set, every stored slot and the system items (the all-presets
    // file); the caller holds the link lock.
    void WriteAllPresetsToDevice();
    void ResetTransferProgress();
    // false: the master switch saved and cleared; true: restored. Each
    // queues the master item; the caller holds the link lock.
    void MuteForTransfer(bool restore);
    void SetSettingsPending(bool pending);

    // ---- device notices (ViewDeviceMessages.cpp) ----
    LRESULT OnDeviceVersion();
    void CheckVersionMatch();
    LRESULT OnPresetDataRead(WPARAM slot);
    void UnscrambleLockedData();
    LRESULT OnAllPresetsReceived();
    LRESULT OnSystemDataRead();
    LRESULT OnInputSourceReport(WPARAM poll, LPARAM count);
    LRESULT OnInputSourceApply();
    LRESULT OnTransferDone();
    LRESULT OnDeviceNeedsUpdate();
    LRESULT OnResetNetDefaults(LPARAM acknowledged);
    LRESULT OnPresetFileLoaded();
    LRESULT OnFileDataError();
    LRESULT OnEffectDataRead();
    LRESULT OnUser120();
    void ApplyOutputRoles();
    // The role steps of a system-data refresh without a send; with quiet
    // false the output map is unlocked as well.
    void UpdateRouting(bool quiet);

    // ---- brand mode and the version window (ViewBrandMode.cpp) ----
    // Button 2561: the other mode, unless a mode write is still unanswered.
    void OnBrandMode();
    // Mode 1 (brand mode on): the user's image kept aside and the default
    // outputs shown; 0: the user's image back. Either way the mode item is
    // written, the records follow the image and button 2561 shows the mode.
    void SetBrandMode(int mode);
    // Brand mode on: the user's image kept aside and the default outputs
    // in the image; off: the user's image back.
    void SwapBrandImage(bool brandOn);
    // Settings menu item 731: the version window, modally.
    void OnAbout();

    // ---- services (ViewServices.cpp, ViewLock.cpp) ----
    void RefreshInputPage();
    void CopyOutputRecord(int from, int to);
    void ResetOutputEQ();
    void ResetOutputChannelEQ(int output);
    void OnLock();

    // ---- CViewOperations ----
    void SendSystemItem(int item, int arg) override;
    void SetMasterPending(bool pending) override;
    void SendAuxMode() override;
    void SendMusicBlockMuted(int channel, int unused) override;
    void SendOutputBlockMuted(int output, int unused) override;
    void SendOutputRoles(int output, int mode) override;
    void ResetInputEQ(int channel) override;
    void OnResetOutputEQ() override;
    void CopyOutputChannel(int from, int to) override;
    int ApplyLinkPairs(int direction) override;
    void RefreshOutputPage() override;
    void ReadPresetFromDevice(int n, bool unused) override;
    void WritePresetToDevice(int n, bool pack) override;
    void WriteSlotName(int n) override;
    void ShowLiveName(bool send) override;
    void ReadAllPresetsFromDevice() override;
    void OnReadAllPresetsFile() override;
    int ReadOutputMapFile() override;
    void SaveOutputMapFile() override;
    void SetDataLock(bool lock) override;
    void PostViewMessage(unsigned msg) override;
    void DiscardInputSourceReports() override;
    void ShowNotConnected() override;
    bool IsLinkOpen() const override;

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The window drag (ViewDrag.cpp): the form has no caption to hold.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Tab never walks the form's controls.
    bool focusNextPrevChild(bool next) override;
    // The form draws nothing that shows the focus: taking or losing it
    // repaints nothing (a widget's own handlers repaint all of it).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // ViewControls.cpp
    void InitControls();
    void CreateFormControls();
    void CreateOutputPage();
    // The page, built now if it was not yet, hidden, in the state it would
    // have had if it had been built with the form.
    CInPutDlg& InputPageBuilt();
    CLevel_Delay_Dlg& MixerPageBuilt();
    void PlaceHiddenPage(QWidget& page) const;
    // Shows a page built here (the output page shows itself the same way).
    void ShowInOneRepaint(QWidget& page);
    void CreateMenus();
    void ConnectFormCommands();
    QWidget* Control(int id) const;
    CBitButton* BitButton(int id) const;
    CXPButton* XPButton(int id) const;

    // The form's keyboard rules, after those of the pages (which are nearer
    // the focus and look at the key first); true when the key is used up.
    bool PreTranslateMessage(QWidget* target, QEvent* event) override;

    // ViewLink.cpp
    void InstallLinkHooks();
    void OnLinkClosed();
    void ReportDeviceLost();
    void ShowPrompt(const QString& text, int milliseconds);

    // ViewTransfers.cpp
    void AttachTransferProgress();
    // Queues a packet of the current sequence with the counter as its
    // number; the counter grows unless the packet ends the sequence.
    CSendData* QueueNumbered(std::unique_ptr<CSendData> packet, bool advance = true);
    // How a preset's fourteen blocks (music 0..5, outputs 0..7) go out, and
    // how the last one is numbered: not flagged; flagged, taking the counter
    // without moving it; flagged and counted like the others.
    enum class BlockTransfer { ReadStored, Recall, WriteLive, WriteFromSlot };
    enum class LastBlock { Plain, EndsHere, EndsAndCounts };
    void QueuePresetBlocks(int slot, BlockTransfer kind, LastBlock last);
    void SetTransferBars(bool mainBarToo);
    void SendBlockMuted(int block, int channel);

    // ViewDeviceMessages.cpp
    void ShowDataLockState(bool locked);

    // ViewLock.cpp
    void ApplyLockChange(bool locked, bool unlockedByCode);
    void DiscardLockedOutputs();

    // ViewFolders.cpp
    QString* RegPathSlot(int which);

    // ViewFirmware.cpp
    void OnUpdateFinished(LPARAM lParam);
    void OnUpdateNetLost();
    void ReportSerialError(const QString& caption, const QString& text);

    // ViewIdlePages.cpp
    // The first paint of the form: the idle building may start once the
    // first screen has settled.
    void OnFirstScreenPainted();
    // Builds the next page not built yet, unless the pages may wait (then
    // it looks again a little later); one page per call.
    void BuildNextPageWhenIdle();
    // The read at connect or another transfer under way, or a device that
    // may still be found.
    bool PagesMayWait() const;

    // ViewCommands.cpp
    void ConnectViewCommands();
    // An item of menu 112 or 113; false when the id is not one of theirs.
    bool RunMenuItem(int commandId);
    // The popup below the button; the chosen item goes to OnMenuCommand.
    void TrackFormMenu(QMenu& menu, int buttonId);
    void RunPresetManager(int mode);

    // ViewSourceLevel.cpp
    void ConnectSourceCommands();
    // One step down (-1) or up (+1) within 0..40, for the selected source only.
    void StepSourceLevel(int delta);
    // The source-level controls' messages; false when not one of them.
    bool OnSourceLevelMessage(unsigned msg, WPARAM wParam);
    // The slider and the spin show the level byte of source 1..3; another source leaves them.
    void ShowSourceLevel(int source);
    // Into the system byte of the selected source (1..3); false for another source.
    bool StoreSourceLevel(int level);

    // ViewNames.cpp
    void ShowNameOnForm(const QString& text, bool set);

    // ViewPresetFiles.cpp
    QString ChoosePresetFilePath(PresetFileKind kind, FileChoiceMode mode);
    SaveOutcome SaveLivePresetFile();
    // Runs `showPages` (a refresh that may ask the data-exception question)
    // before anything of a file is queued; then ReleaseHeldAuxMode after the
    // file's set is queued.
    void ShowFileBeforeSending(const std::function<void()>& showPages);
    void ReleaseHeldAuxMode();
    void TakeAllPresetsFile();
    void ShowAllPresetsFile();

    CVXT281Doc& m_document;
    CKTV_Data* m_pKTVData = nullptr;

    // The engine first: the link, the update and the worker use it.
    CKTVCommand m_ktvCommand;
    std::unique_ptr<LinkControl> m_link;
    std::unique_ptr<CFirmwareUpdate> m_firmware;
    std::unique_ptr<CMsgBox> m_msgBox;
    // Its own window, not a child: its controls' ids must not shadow the form's.
    std::unique_ptr<CLockDataDlg> m_dataLogDlg;

    // Pages and windows (children of the view's window tree).
    CEnTabCtrl* m_tab = nullptr;
    CInPutDlg* m_inPutDlg = nullptr;
    COutputDlg* m_outputDlg = nullptr;
    CLevel_Delay_Dlg* m_levelDelayDlg = nullptr;
    CDisplayDlg* m_displayDlg = nullptr;
    CBitmapDlg* m_bitmapDlg = nullptr;
    CUpgradeDlg* m_pUpgradeDlg = nullptr; // while the update dialog is open
    // USB or TCP: the transport of the link that closed last; names a
    // failure while none is chosen.
    int m_nLastLinkType = LINK_USB;

    // Form controls the view reaches often.
    CShow_Link* m_linkLabel = nullptr;
    CBitButton* m_presetLabel = nullptr;
    QLineEdit* m_presetEdit = nullptr;
    QLabel* m_title = nullptr;
    CGradientProgressCtrl* m_progress = nullptr;
    CNumEdit* m_levelEdit = nullptr;
    CNumSpin* m_levelSpin = nullptr;
    CBitmapSlider* m_levelSlider = nullptr;

    QMenu m_menuPresets;
    QMenu m_menuSettings;
    QMenu m_menuLink;

    QPixmap m_bgBitmapCn;
    QPixmap m_bgBitmapEn;
    QPixmap m_titleBitmapCn;
    QPixmap m_titleBitmapEn;

    QFont m_font16;

    QString m_szStartDir;
    QString m_szFilePath;
    QString m_szAllFilePath;
    QString m_szMapPath;
    QString m_szHexPath;

    int m_nSendSeq = 0;
    // The master switch while a bulk write keeps it off.
    std::uint8_t m_savedMasterOn = 0;
    // The records an EQ reset touched last.
    CKTV_OutData* m_pCurOutput = nullptr;
    CMusic_InData* m_pCurMusic = nullptr;
    int m_bLockToggle = 0;
    QRect m_dragRect;
    int m_bDragging = 0;
    QPoint m_dragStart;
    bool m_bExitStepsDone = false;
    // While the pages show a file about to be sent, the aux-mode item a
    // refusal asks for waits until the file's set is queued.
    bool m_bHoldAuxMode = false;
    bool m_bAuxModeHeld = false;
    // The pages not on the first screen are built when this runs out.
    QTimer m_idlePages;
    bool m_bFirstScreenPainted = false;
    QElapsedTimer m_firstPaint;
};
