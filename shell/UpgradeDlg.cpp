/*
 * Drives a firmware update from a dialog. Update loads the chosen file, closes the normal link,
 * finds the USB devices and checks whether the network is reachable, then opens one transport or
 * offers a menu. When the transport does not open, the wait thread posts ticks that call
 * PollUpdateReconnect on this thread until an attempt succeeds or the last one gives up. The
 * status line and the bar do not own their values: they copy the engine's update progress, which
 * the link worker and SetStatus write and whose observer queues RefreshProgress. The shared flags
 * g_bUpdateRunning, g_bUpdateWaiting and g_bUpdateAborting guard against starting twice and decide
 * how Quit behaves.
 */
#include "shell/UpgradeDlg.h"

#include "controls/ButtonRadio.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/MessageBox.h"
#include "controls/ProgramFonts.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "link/FirmwareFile.h"
#include "link/FirmwareUpdate.h"
#include "link/LinkControl.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "platform/PopupSeam.h"
#include "platform/ThreadHandOver.h"
#include "shell/ShellText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

// Places in pixels (the dialog is sized in pixels, not dialog units).
struct Place {
    int id;
    QRect rect;
};
// Each rectangle is applied through FindCtrl, so it depends on the ids that BuildControls sets
// first.
constexpr std::array kPlaces = {
    Place{CUpgradeDlg::kFileGroupId, QRect(6, 2, 385, 52)},
    Place{CUpgradeDlg::kFileLabelId, QRect(14, 24, 60, 18)},
    Place{CUpgradeDlg::kFileEditId, QRect(78, 22, 214, 22)},
    Place{CUpgradeDlg::kBrowseId, QRect(298, 21, 86, 24)},
    Place{CUpgradeDlg::kInterfaceGroupId, QRect(6, 56, 385, 46)},
    Place{CUpgradeDlg::kInterfaceLabelId, QRect(14, 76, 140, 18)},
    Place{CUpgradeDlg::kUsbRadioId, QRect(156, 76, 50, 18)},
    Place{CUpgradeDlg::kWifiRadioId, QRect(206, 76, 54, 18)},
    Place{CUpgradeDlg::kComRadioId, QRect(260, 76, 52, 18)},
    Place{CUpgradeDlg::kPortListId, QRect(312, 74, 74, 22)},
    Place{CUpgradeDlg::kStatusId, QRect(10, 106, 246, 18)},
    Place{CUpgradeDlg::kProgressId, QRect(10, 128, 246, 22)},
    Place{CUpgradeDlg::kUpdateId, QRect(264, 118, 60, 30)},
    Place{CUpgradeDlg::kQuitId, QRect(330, 118, 60, 30)},
};

struct Label {
    int id;
    BilingualText text;
};
// ApplyTexts chooses the setter by control type; the status line, bar, edit and port list carry no
// fixed text.
constexpr std::array kLabels = {
    Label{CUpgradeDlg::kQuitId, {"Quit", "退出"}},
    Label{CUpgradeDlg::kFileGroupId, {"Update File", "Hex文件"}},
    Label{CUpgradeDlg::kInterfaceGroupId, {"Communication interface", "通信接口"}},
    Label{CUpgradeDlg::kInterfaceLabelId, {"Communication interface", "通信接口"}},
    Label{CUpgradeDlg::kFileLabelId, {"Hex File", "Hex文件"}},
    Label{CUpgradeDlg::kUpdateId, {"Update", "更新"}},
    Label{CUpgradeDlg::kBrowseId, {"Browse file", "浏览文件"}},
    Label{CUpgradeDlg::kUsbRadioId, {"USB", "USB"}},
    Label{CUpgradeDlg::kWifiRadioId, {"WIFI", "WIFI"}},
    Label{CUpgradeDlg::kComRadioId, {"COM", "COM"}},
};

constexpr BilingualText kCaption{"Device Firmware Update", "设备固件更新"};
constexpr BilingualText kNoConnection{"No connection can be opened", "没有连接可以打开"};
constexpr BilingualText kLeaveWarning{
    "Update is not completed, will be forced to exit the damaged equipment, whether to exit?",
    "更新未完成，强行退出会损坏设备，是否退出?"};
constexpr int kNoConnectionPromptMs = 2000;
constexpr QColor kStatusColour{255, 0, 0};
constexpr int kPopupGap = 2;
constexpr int kFontPixels = 12;

// Shows a single-button box in the current language with an empty caption text, passing the last
// value to TimedMessageBox unchanged.
void ShowBox(QWidget* owner, const BilingualText& text, unsigned type, int code)
{
    TimedMessageBox(owner, CurrentText(text), QString(), type, 0, code);
}

// Follows the language in use at the moment the box is shown.
int PromptCode()
{
    return g_bChinese.load() != 0 ? CMessageBox::kCodePromptChinese : CMessageBox::kCodePromptEnglish;
}

} // namespace

// Only the controls are built here; their texts, the port list and the progress observer are set
// up in OnInitDialog.
CUpgradeDlg::CUpgradeDlg(CFirmwareUpdate& firmware, LinkControl& link, UpgradeDlgHooks hooks, QWidget* parent,
                         PortLister ports, std::chrono::milliseconds waitPeriod)
    : CDialog(parent), m_firmware(firmware), m_link(link), m_hooks(std::move(hooks)), m_ports(std::move(ports)),
      m_waitPeriod(waitPeriod)
{
    BuildControls();
}

CUpgradeDlg::~CUpgradeDlg()
{
    // Detached before the controls go: the worker may be moving the bar.
    m_link.Engine().UpdateProgress().SetObserver({});
    // Ends the wait thread so that no further ticks arrive for a dialog that is gone.
    m_waitThread.Quit();
}

void CUpgradeDlg::BuildControls()
{
    // A placeholder caption that ApplyTexts overwrites with kCaption.
    setWindowTitle(QStringLiteral("软件升级"));
    setFixedSize(kWidth, kHeight);
    ApplyDialogBrush(*this);
    // The template's small system font, so both languages fit their places.
    setFont(ArialFont(kFontPixels));

    m_fileGroup = new CSxGroupBox(this);
    m_interfaceGroup = new CSxGroupBox(this);
    m_portList = new QComboBox(this);
    m_btnQuit = new QPushButton(this);
    m_interfaceLabel = new CTransparentStatic(this);
    m_status = new CTransparentStatic(this);
    m_progress = new CGradientProgressCtrl(this);
    m_fileLabel = new CTransparentStatic(this);
    m_fileEdit = new QLineEdit(this);
    m_btnUpdate = new QPushButton(this);
    m_btnBrowse = new QPushButton(this);
    m_radioUsb = new CButtonRadio(this);
    m_radioWifi = new CButtonRadio(this);
    m_radioCom = new CButtonRadio(this);
    // Fourteen controls, one for each entry of kPlaces; each must have its id before the placement
    // loop looks it up.
    const std::array<std::pair<QWidget*, int>, 14> ids = {{
        {m_portList, kPortListId}, {m_btnQuit, kQuitId}, {m_fileGroup, kFileGroupId},
        {m_interfaceGroup, kInterfaceGroupId}, {m_interfaceLabel, kInterfaceLabelId}, {m_status, kStatusId},
        {m_progress, kProgressId}, {m_fileLabel, kFileLabelId}, {m_fileEdit, kFileEditId},
        {m_btnUpdate, kUpdateId}, {m_btnBrowse, kBrowseId}, {m_radioUsb, kUsbRadioId},
        {m_radioWifi, kWifiRadioId}, {m_radioCom, kComRadioId},
    }};
    for (const auto& [control, id] : ids)
        SetCtrlId(control, id);
    for (const Place& place : kPlaces)
        FindCtrl(this, place.id)->setGeometry(place.rect);
    // The group frames lie under the controls they hold.
    m_fileGroup->lower();
    m_interfaceGroup->lower();

    m_status->SetTextColor(kStatusColour);
    m_progress->SetShowPercent(true);
    // None of the buttons becomes the default, so Enter clicks none of them; keyPressEvent handles
    // Enter itself.
    for (QPushButton* button : {m_btnQuit, m_btnUpdate, m_btnBrowse})
        button->setAutoDefault(false);

    connect(m_btnUpdate, &QPushButton::clicked, this, [this] { OnUpdate(); });
    connect(m_btnBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_btnQuit, &QPushButton::clicked, this, [this] { OnQuit(); });
    // m_strPort changes only when the user picks an entry; an index of -1 leaves it unchanged.
    connect(m_portList, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            m_strPort = m_portList->itemText(index).toStdString();
    });
}

void CUpgradeDlg::ApplyTexts()
{
    const bool chinese = g_bChinese.load() != 0;
    for (const Label& label : kLabels) {
        const QString text = LanguageText(label.text, chinese);
        QWidget* control = FindCtrl(this, label.id);
        // A control that matches none of the three types keeps its text unchanged.
        if (auto* group = qobject_cast<CSxGroupBox*>(control))
            group->SetText(text);
        else if (auto* stat = qobject_cast<CTransparentStatic*>(control))
            stat->SetText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
    }
    setWindowTitle(LanguageText(kCaption, chinese));
}

void CUpgradeDlg::OnInitDialog()
{
    // Starts from the globally remembered port; without a lister the list is filled from an empty
    // set.
    m_strPort = g_serialPortName;
    FillPortList(*m_portList, m_ports ? m_ports() : std::vector<CSerialPortInfo>{}, m_strPort);
    ApplyTexts();
    m_waitThread.SetDialog(this);
    // A new dialog never starts out in the waiting state.
    g_bUpdateWaiting = 0;
    m_fileEdit->setText(QString::fromStdString(g_firmwarePath));

    // A new dialog starts with an empty bar and status line.
    LinkProgress& progress = m_link.Engine().UpdateProgress();
    progress.SetRange(0, 100);
    progress.SetPos(0);
    progress.SetText({});
    // The observer runs on the link worker, so the refresh is queued to this dialog's thread
    // instead of touching widgets directly.
    progress.SetObserver([this] {
        // From the link worker: shown on the dialog's own thread.
        QMetaObject::invokeMethod(this, HandedOver([this] { RefreshProgress(); }), Qt::QueuedConnection);
    });
    // Shows the reset values at once, without waiting for the first change.
    RefreshProgress();
}

bool CUpgradeDlg::event(QEvent* event)
{
    if (DispatchWindowMessage(event, *this))
        return true;
    return CDialog::event(event);
}

LRESULT CUpgradeDlg::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // wParam tells whether to keep waiting; lParam is the id of the timer that sent the tick.
    case WM_UPDATE_WAIT_TICK: OnWaitTick(wParam != 0, static_cast<unsigned>(lParam)); break;
    case WM_UPDATE_WAIT_RESULT: OnWaitResult(lParam); break;
    default: break;
    }
    return 0;
}

void CUpgradeDlg::keyPressEvent(QKeyEvent* event)
{
    // No dialog keys: Enter and Esc only take the focus back to the dialog.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        setFocus();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Returns true without moving the focus, so Tab and Shift+Tab do nothing.
bool CUpgradeDlg::focusNextPrevChild(bool)
{
    return true;
}

void CUpgradeDlg::OnOK() {}

void CUpgradeDlg::OnCancel() {}

void CUpgradeDlg::OnClose()
{
    OnQuit();
}

// ---------------------------------------------------------------------------
// Progress and status

QString CUpgradeDlg::StatusText() const
{
    return m_status->text();
}

void CUpgradeDlg::SetStatus(const BilingualText& text)
{
    // Writes the engine's progress text and not the label; the label follows through the
    // observer's refresh.
    m_link.Engine().UpdateProgress().SetText(std::string(Text(text)));
}

void CUpgradeDlg::ShowProgressRange()
{
    LinkProgress& progress = m_link.Engine().UpdateProgress();
    // For example, with g_nUpdateTotal at 400 the bar runs from 0 to 400, starting at 0.
    progress.SetRange(0, g_nUpdateTotal.load());
    progress.SetPos(0);
}

void CUpgradeDlg::RefreshProgress()
{
    const LinkProgress& progress = m_link.Engine().UpdateProgress();
    m_progress->SetRange(progress.GetLower(), progress.GetUpper());
    m_progress->SetPos(progress.GetPos());
    m_status->SetText(QString::fromStdString(progress.GetText()));
}

// ---------------------------------------------------------------------------
// Starting

void CUpgradeDlg::OnBrowse()
{
    if (m_hooks.browseFirmwareFile)
        m_hooks.browseFirmwareFile();
    // Re-read even when there is no hook, so the edit always shows the current g_firmwarePath.
    m_fileEdit->setText(QString::fromStdString(g_firmwarePath));
}

void CUpgradeDlg::OnUpdate()
{
    // A second Update during a running update or a wait is ignored.
    if (g_bUpdateRunning.load() != 0 || g_bUpdateWaiting.load() != 0)
        return;
    // A file that is refused sends nothing: the link stays as it is.
    if (!LoadChosenFile())
        return;
    // The connection check is switched off before the normal link closes for the update.
    g_bConnectCheck = 0;
    m_firmware.CloseLinkForUpdate();

    // Every matching device; one that another copy of the program has
    // claimed is still listed, but will not be opened.
    UsbDiscovery& usb = m_link.Usb();
    usb.EnumUsbDevices();
    m_usbPaths = usb.Paths();
    const std::size_t found = m_usbPaths.size();
    const bool reachable = m_link.Net().IsReachable() != 0;

    // Two devices or more, or one device with the network reachable, lead to the menu. For
    // example, one device with the network reachable gives a "USB" entry and the device's IP
    // address; three devices and no network give USB1 to USB3.
    if (found == 0) {
        if (reachable)
            StartNetwork();
        else
            ShowBox(this, kNoConnection, MB_OK, kNoConnectionPromptMs);
        return;
    }
    if (found == 1 && !reachable) {
        StartUsb(m_usbPaths.front());
        return;
    }
    ShowTransportMenu(found > 1, reachable);
}

void CUpgradeDlg::ShowTransportMenu(bool withUsbItems, bool withNetwork)
{
    m_linkMenu.clear();
    const auto add = [this](const QString& text, unsigned command) {
        m_linkMenu.addAction(text)->setData(command);
    };
    if (withUsbItems) {
        // The number of numbered entries is capped by the size of the command id range.
        for (std::size_t i = 0; i < m_usbPaths.size() && ID_USB_DEVICE_FIRST + i <= ID_USB_DEVICE_LAST; ++i)
            add(QStringLiteral("USB") + QString::number(i + 1), static_cast<unsigned>(ID_USB_DEVICE_FIRST + i));
    } else {
        add(QStringLiteral("USB"), ID_LINK_USB);
    }
    if (withNetwork)
        add(QString::fromStdString(DeviceIp()), ID_LINK_NETWORK);

    // Appears just below the update button; the result is null when the menu is dismissed without
    // a choice.
    QAction* chosen = RunPopupMenu(m_linkMenu, m_btnUpdate->mapToGlobal(QPoint(0, m_btnUpdate->height() + kPopupGap)));
    if (!chosen)
        return;
    const unsigned command = chosen->data().toUInt();
    if (command == ID_LINK_USB)
        OnUsbMenu();
    else if (command == ID_LINK_NETWORK)
        OnNetworkMenu();
    else
        OnUsbDeviceMenu(command);
}

void CUpgradeDlg::OnUsbMenu()
{
    if (!m_usbPaths.empty())
        StartUsb(m_usbPaths.front());
}

void CUpgradeDlg::OnNetworkMenu()
{
    StartNetwork();
}

void CUpgradeDlg::OnUsbDeviceMenu(unsigned command)
{
    if (command < ID_USB_DEVICE_FIRST || command > ID_USB_DEVICE_LAST)
        return;
    // For example, a command of ID_USB_DEVICE_FIRST + 2 selects the third path found.
    const std::size_t n = command - ID_USB_DEVICE_FIRST;
    if (n < m_usbPaths.size())
        StartUsb(m_usbPaths[n]);
}

void CUpgradeDlg::StartUsb(const std::string& path)
{
    // Stored so that every later attempt during the wait polls this same device.
    m_usbPath = path;
    Start(LINK_USB, [this] { return m_firmware.StartUsbUpdate(m_usbPath); });
}

void CUpgradeDlg::StartNetwork()
{
    Start(LINK_TCP, [this] { return m_firmware.StartNetworkUpdate(); });
}

bool CUpgradeDlg::LoadChosenFile()
{
    // The edit's text becomes the global path before the load, so what is loaded is always what
    // the edit shows.
    g_firmwarePath = m_fileEdit->text().toStdString();
    if (m_firmware.LoadUpdateFile() == CFirmwareSequence::LoadResult::Loaded)
        return true;
    ShowBox(this, g_msgUpdateFileError, MB_OK, PromptCode());
    return false;
}

void CUpgradeDlg::Start(int linkType, const std::function<bool()>& open)
{
    // The flags are cleared first, so a wait left over from an earlier Start does not carry over.
    g_bUpdateAborting = 0;
    g_bUpdateWaiting = 0;
    // Loaded again: the sequence starts from the file's first byte.
    if (!LoadChosenFile())
        return;
    m_firmware.CloseLinkForUpdate();
    // PollUpdateReconnect switches on this value to decide which transport to retry.
    g_nLinkType = linkType;
    // The bar gets its range before the worker can move it: a reset after
    // the start would throw away the steps already shown.
    ShowProgressRange();
    m_bStarted = open();
    if (m_bStarted)
        return;
    // Only a transport that failed to open starts the wait; the waiting flag then blocks a second
    // Update.
    m_waitThread.StartTimer(m_waitPeriod);
    g_bUpdateWaiting = 1;
}

// ---------------------------------------------------------------------------
// Waiting

void CUpgradeDlg::OnWaitTick(bool keepWaiting, unsigned timerId)
{
    // A tick of a wait that was stopped meanwhile makes no attempt.
    if (timerId == 0 || timerId != m_waitThread.TimerId())
        return;
    // The wait thread receives the outcome of the attempt together with the tick's id and whether
    // this was the last attempt.
    m_waitThread.AttemptDone(timerId, keepWaiting, PollUpdateReconnect(keepWaiting));
}

bool CUpgradeDlg::PollUpdateReconnect(bool keepWaiting)
{
    CKTVCommand& engine = m_link.Engine();
    const auto giveUp = [&engine] {
        g_bUpdateRunning = 0;
        engine.ClearSendQueue();
    };
    switch (g_nLinkType.load()) {
    case LINK_USB:
        // The device the user chose, and no other, even if another is free.
        if (m_firmware.StartUsbUpdate(m_usbPath))
            return true;
        if (keepWaiting) {
            SetStatus(g_msgConnectedUsb);
            // While waiting, the claimed USB path is released again between attempts.
            m_link.Usb().ReleaseUsbPath();
            return false;
        }
        // The last USB attempt failed: the update stops, the view is told, queued sends are
        // dropped and the failure is reported.
        g_bUpdateRunning = 0;
        if (m_hooks.showNotConnected)
            m_hooks.showNotConnected();
        engine.ClearSendQueue();
        ShowBox(this, g_msgUpdateAborted, MB_OK, kUpdateFailedPromptMs);
        return false;
    case LINK_TCP:
        if (m_firmware.StartNetworkUpdate())
            return true;
        if (keepWaiting) {
            SetStatus(g_msgConnectedNetwork);
            return false;
        }
        giveUp();
        SetStatus(g_msgUpdateFailed);
        // After the last network attempt fails, the view is told through a posted message, not a
        // direct call.
        PostMessage(m_hooks.view, WM_UPDATE_NET_LOST);
        return false;
    case LINK_SERIAL:
        if (keepWaiting || m_link.OpenSerialLink()) {
            // On success a session begins and the link worker is started before true is returned.
            m_firmware.BeginSession();
            g_bUpdateRunning = 1;
            m_link.Worker().StartLinkWorker(1);
            return true;
        }
        giveUp();
        if (m_hooks.showNotConnected)
            m_hooks.showNotConnected();
        return false;
    default:
        return false;
    }
}

void CUpgradeDlg::ShowUpdateFailed()
{
    SetStatus(g_msgUpdateFailed);
    RefreshProgress();
}

void CUpgradeDlg::OnWaitResult(LPARAM result)
{
    // The bar got its range when the wait began; the worker may be moving it already.
    if (result != 0)
        m_waitThread.StopTimer();
    g_bUpdateWaiting = 0;
    if (result == 0)
        SetStatus(g_msgUpdateFailed);
}

// ---------------------------------------------------------------------------
// Leaving

void CUpgradeDlg::OnQuit()
{
    // No update is running: any wait is stopped and the dialog closes without asking.
    if (g_bUpdateRunning.load() == 0) {
        if (g_bUpdateWaiting.load() != 0)
            m_waitThread.StopTimer();
        Close();
        return;
    }
    // Asked in the language in use, always under the Chinese warning caption.
    if (TimedMessageBox(this, CurrentText(kLeaveWarning), QString(), MB_YESNO, 0, CMessageBox::kCodeWarningChinese)
        != IDYES)
        return;
    // The aborting flag stays set through the abort and its report box, and is cleared before the
    // dialog closes.
    g_bUpdateAborting = 1;
    const UpdatePrompt prompt = m_firmware.AbortFirmwareUpdate();
    ShowBox(this, prompt.text, MB_OK, prompt.closeAfterMs);
    g_bUpdateAborting = 0;
    Close();
}

void CUpgradeDlg::Close()
{
    EndDialog(IDCANCEL);
    // The wait thread is ended after EndDialog, on every path by which the dialog closes.
    m_waitThread.Quit();
}
