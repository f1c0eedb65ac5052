/*
 * Opens, closes and re-establishes the device link over USB HID, TCP or serial, driven by the
 * view's messages, the connect button and its menu, and a USB polling timer. Each USB or TCP open
 * clears the send queue and change marks under g_csLink, sets the worker's link-open flag, queues
 * the connect reads through the view's hooks and then starts the link worker; closing clears that
 * flag and the shared status flags before the view's linkClosed hook runs. The global g_nLinkType
 * tells CloseByLinkType and ConnectCurrentLink which transport to act on, and goes back to
 * LINK_NONE when a link closes or an attempt fails. OnNetRetry, OnLinkFailed and the connect
 * button stop the worker before they close or replace a transport, outside the link lock;
 * ReconnectUsb instead holds the lock across its close and reopen.
 */
#include "link/LinkControl.h"

#include <thread>

#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "platform/MessageIds.h"

// Counts reconnects of the current TCP link; a successful TCP connect, a reconnect give-up and any
// open attempted with no link open put it back to 0.
std::atomic<int> g_nNetRetry{0};

namespace {

constexpr BilingualText kNoConnection{"No connection can be opened", "没有连接可以打开"};
// WM_NET_RETRY reconnects this many times before the link is given up.
constexpr int kNetRetries = 3;

// Invokes a view hook only when the view set it, so every hook in LinkViewHooks is optional and an
// unset one is skipped; lastUpdateStep returns a value and is checked by hand instead.
template <typename F, typename... Args>
void Call(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace

// Members initialise in declaration order, which these references depend on: m_claims exists
// before m_usb takes it, and m_usb and m_net exist before m_transactions takes them.
LinkControl::LinkControl(CKTVCommand& engine, HidPort& hidPort, ReachabilityProbe& probe, const LinkTimings& timings,
                         const QString& claimsFolder)
    : m_engine(engine),
      m_timings(timings),
      m_claims(claimsFolder),
      m_usb(hidPort, m_claims),
      m_net(probe, timings),
      m_transactions(engine, m_usb, m_net, timings),
      m_serial(engine, timings),
      m_worker(timings)
{
    // The transactions read the worker's stop request and link-open flag through pointers into
    // m_worker, which is declared last and so destroyed first.
    m_transactions.SetStop(&m_worker.Stop());
    m_transactions.SetLinkOpenFlag(&m_worker.LinkOpen());
    // The timer only calls PollUsbDevices; it runs once StartDeviceWatch starts it.
    m_usbWatch.callOnTimeout([this] { PollUsbDevices(); });
    // Installs the worker hooks at once with empty update transactions, so the worker has its USB
    // and TCP transactions even if the view never sets update ones.
    SetUpdateTransactions({}, {});
}

LinkControl::~LinkControl()
{
    // The poll timer stops first, so no arrival or removal can act on a link while the members are
    // being torn down.
    m_usbWatch.stop();
    // The worker first: it uses the transports below.
    if (m_worker.HasThread())
        m_worker.StopLinkWorker(false);
    m_net.StopPing(false);
}

void LinkControl::SetView(QObject* view)
{
    // The same window receives WM_STOP_PING and becomes the engine's owner when a TCP link opens
    // or ConnectCurrentLink reopens USB; a link opened before this call hands the engine a null
    // owner.
    m_pView = view;
    m_transactions.SetNotifyTarget(view);
    m_net.SetNotifyTarget(view);
}

void LinkControl::SetHooks(LinkViewHooks hooks)
{
    m_hooks = std::move(hooks);
}

void LinkControl::SetNextChange(LinkTransactions::NextChange nextChange)
{
    m_transactions.SetNextChange(std::move(nextChange));
}

void LinkControl::SetUpdateTransactions(std::function<void()> usbUpdate, std::function<void()> netUpdate)
{
    LinkWorker::Hooks hooks;
    hooks.usbTransact = [this](LinkWorker::HeldLock& held) { m_transactions.UsbTransact(held); };
    hooks.netTransact = [this](LinkWorker::HeldLock& held) { m_transactions.NetTransact(held); };
    hooks.usbUpdateTransact = std::move(usbUpdate);
    hooks.netUpdateTransact = std::move(netUpdate);
    // Each new worker thread begins a fresh transaction session.
    hooks.threadCreated = [this] { m_transactions.BeginSession(); };
    hooks.startPing = [this] { m_net.StartPing(); };
    m_worker.SetHooks(std::move(hooks));
}

// Returns true for the six link messages so the view stops dispatching them; wParam and lParam are
// not used.
bool LinkControl::HandleMessage(unsigned msg, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    switch (msg) {
    case WM_INIT_LINK: OnInitLink(); return true;
    case WM_LINK_FAILED: OnLinkFailed(); return true;
    case WM_DEVICE_REACHABLE: OnDeviceReachable(); return true;
    case WM_STOP_PING: OnStopPing(); return true;
    case WM_NET_RETRY: OnNetRetry(); return true;
    case WM_USB_RECONNECT: OnUsbReconnect(); return true;
    default: return false;
    }
}

void LinkControl::Prompt(std::string_view text)
{
    // Every link prompt closes itself after kLinkPromptMs (2000 ms).
    Call(m_hooks.showPrompt, text, kLinkPromptMs);
}

// ---------------------------------------------------------------------------
// Opening

void LinkControl::UsbLinkOpened()
{
    {
        // Queue, marks and sequence are reset, the link type set and the connect reads queued
        // within one hold of the lock, so the worker never sees a half-reset queue.
        std::lock_guard held(g_csLink);
        m_engine.ClearSendQueue();
        Call(m_hooks.resetChangeMarks);
        Call(m_hooks.resetSendSequence);
        m_worker.LinkOpen() = 1;
        g_nLinkType = LINK_USB;
        Call(m_hooks.queueConnectReads);
        m_transactions.ClearUsbReports();
    }
    Call(m_hooks.updateConnectButton, true);
    m_worker.StartLinkWorker(1);
}

void LinkControl::OnInitLink()
{
    // A retry count left by an earlier TCP link is cleared only when nothing is open, so an
    // attempt during a running link keeps its count.
    if (!IsLinkOpen())
        g_nNetRetry = 0;
    if (m_usb.ConnectUsb())
        UsbLinkOpened();
    // Whatever USB did: a device on Wi-Fi is connected when it answers.
    m_net.StartPing();
}

// Tries one given interface: an empty path or one not reported free fails at once, and a failed
// open restores the previous device path, so a failed choice leaves m_usb as it was.
bool LinkControl::ConnectUsbPath(const std::string& path)
{
    if (path.empty() || !m_usb.IsUsbPathFree(path))
        return false;
    const std::string before = m_usb.DevicePath();
    m_usb.SetDevicePath(path);
    if (!IsLinkOpen())
        g_nNetRetry = 0;
    if (!m_usb.OpenUsbDevice()) {
        m_usb.SetDevicePath(before);
        return false;
    }
    UsbLinkOpened();
    return true;
}

void LinkControl::OnConnectUsbMenu()
{
    g_nLinkType = LINK_USB;
    if (!IsLinkOpen())
        g_nNetRetry = 0;
    if (m_usb.ConnectUsb()) {
        UsbLinkOpened();
        return;
    }
    // The prompt appears only on this menu path; OnInitLink fails silently and goes on to the
    // ping.
    Prompt(Text(g_msgUsbFail));
    // Left unselected, so that the Wi-Fi notice can still connect.
    g_nLinkType = LINK_NONE;
}

bool LinkControl::ConnectNetwork()
{
    // One link at a time: any selected type, an open USB link included, makes this return false
    // with no prompt.
    if (g_nLinkType.load() != LINK_NONE)
        return false;
    g_nLinkType = LINK_TCP;
    // Connect is tried only when the device's network adapter is up; either failure gives the
    // network-failure prompt and resets the type claimed just above.
    if (m_net.IsDeviceAdapterUp() && m_net.Connect()) {
        g_nNetRetry = 0;
        m_engine.SetOwner(m_pView);
        {
            std::lock_guard held(g_csLink);
            m_engine.ClearSendQueue();
            Call(m_hooks.resetChangeMarks);
            Call(m_hooks.resetSendSequence);
            m_worker.LinkOpen() = 1;
            // g_bNetUp is set only here and cleared by ResetNetLinkState when the TCP link closes.
            g_bNetUp = 1;
            Call(m_hooks.queueConnectReads);
        }
        m_worker.StartLinkWorker(1);
        Call(m_hooks.updateConnectButton, true);
        return true;
    }
    Prompt(Text(g_msgNetFail));
    g_nLinkType = LINK_NONE;
    return false;
}

void LinkControl::OnDeviceReachable()
{
    // Only a connect that succeeded posts WM_STOP_PING, so the ping keeps running while another
    // link type is selected or the connect failed.
    if (ConnectNetwork())
        PostMessage(m_pView, WM_STOP_PING, 0, 0);
}

void LinkControl::OnStopPing()
{
    m_net.StopPing(true);
}

void LinkControl::OnConnectButton()
{
    g_bConnectCheck = 0;
    // The button toggles: with a link open it stops the worker, waits connectButtonPause and
    // closes whatever transport g_nLinkType names.
    if (IsLinkOpen()) {
        m_worker.StopLinkWorker(true);
        std::this_thread::sleep_for(m_timings.connectButtonPause);
        CloseByLinkType();
        return;
    }

    // Otherwise the choice is made from the number of free USB paths after a fresh enumeration and
    // whether the device answers over TCP.
    m_usb.EnumUsbDevices();
    const std::vector<std::string> free = m_usb.CollectFreePaths();
    const std::size_t count = free.size();
    const bool reachable = m_net.IsReachable() != 0;

    const auto numbered = [&count] {
        LinkChoiceMenu menu;
        // Entries stop at ID_USB_DEVICE_LAST, so at most 101 numbered items (6600 to 6700) appear
        // however many paths are free; index 0 gives command 6600 labelled USB1.
        for (std::size_t i = 0; i < count && ID_USB_DEVICE_FIRST + i <= ID_USB_DEVICE_LAST; ++i)
            menu.items.push_back({static_cast<unsigned>(ID_USB_DEVICE_FIRST + i), "USB" + std::to_string(i + 1)});
        return menu;
    };

    // Example: two free paths and a reachable device give USB1, USB2 and then the device IP; one
    // path and a reachable device give USB and the network kind text; no paths and no TCP give the
    // no-connection prompt; three paths and no TCP give USB1 to USB3.
    if (count > 0 && reachable) {
        // The user picks USB or Wi-Fi.
        LinkChoiceMenu menu;
        // With a single path the plain USB entry goes through OnConnectUsbMenu, which lets
        // ConnectUsb pick the device instead of naming this path.
        if (count == 1) {
            menu.items = {{ID_LINK_USB, "USB"}, {ID_LINK_NETWORK, std::string(g_netKindText)}};
        } else {
            menu = numbered();
            menu.items.push_back({ID_LINK_NETWORK, DeviceIp()});
        }
        Call(m_hooks.showLinkMenu, menu);
        return;
    }
    if (count == 0) {
        if (reachable)
            ConnectNetwork();
        else
            Prompt(Text(kNoConnection));
        return;
    }
    // Exactly one free path and no TCP: that path is connected directly, without a menu.
    if (count == 1) {
        if (!ConnectUsbPath(free.front()))
            Prompt(Text(g_msgUsbFail));
        return;
    }
    Call(m_hooks.showLinkMenu, numbered());
}

// Anything but the two fixed commands is taken as a numbered USB entry; OnUsbDeviceMenu ignores
// commands outside that range.
void LinkControl::OnLinkMenuCommand(unsigned command)
{
    if (command == ID_LINK_USB)
        OnConnectUsbMenu();
    else if (command == ID_LINK_NETWORK)
        OnConnectNetworkMenu();
    else
        OnUsbDeviceMenu(command);
}

void LinkControl::OnUsbDeviceMenu(unsigned command)
{
    if (command < ID_USB_DEVICE_FIRST || command > ID_USB_DEVICE_LAST)
        return;
    // Example: command 6601 gives n 1, the entry labelled USB2, and connects free[1] if the
    // current list still has it.
    const std::size_t n = command - ID_USB_DEVICE_FIRST;
    const std::vector<std::string> free = m_usb.FreePaths();
    // An entry the list no longer has cannot be connected.
    if (n >= free.size() || !ConnectUsbPath(free[n]))
        Prompt(Text(g_msgUsbFail));
}

bool LinkControl::ConnectCurrentLink()
{
    // Reopens whichever transport g_nLinkType names; LINK_NONE or serial opens nothing and returns
    // false.
    switch (g_nLinkType.load()) {
    case LINK_USB:
        // Unlike UsbLinkOpened, this USB path clears neither the send queue nor the change marks
        // and leaves the connect button alone; only the sequence counter is reset and only
        // queueConnectReads runs under the lock.
        if (!m_usb.ConnectUsb()) {
            Call(m_hooks.showNotConnected);
            return false;
        }
        Call(m_hooks.resetSendSequence);
        m_worker.LinkOpen() = 1;
        m_engine.SetOwner(m_pView);
        {
            std::lock_guard held(g_csLink);
            Call(m_hooks.queueConnectReads);
        }
        m_transactions.ClearUsbReports();
        m_worker.StartLinkWorker(1);
        return true;
    case LINK_TCP:
        // ConnectNetwork starts the worker itself, and only on a link.
        return ConnectNetwork();
    default:
        return false;
    }
}

bool LinkControl::ReconnectUsb()
{
    // A running worker reopens a closed handle by itself: it must not do so
    // between the close and the new choice.
    std::lock_guard held(g_csLink);
    // Close, report clearing and reopen happen in one hold of the lock, so the worker's
    // transactions run either before the close or after the new open.
    m_usb.CloseUsbDevice();
    m_transactions.ClearUsbReports();
    return m_usb.ConnectUsb();
}

void LinkControl::OnUsbReconnect()
{
    // The worker is restarted only after a successful reopen; a failed one leaves the link-open
    // flag and g_nLinkType unchanged.
    if (ReconnectUsb())
        m_worker.StartLinkWorker(1);
}

// ---------------------------------------------------------------------------
// Closing

void LinkControl::CloseByLinkType()
{
    // Closing a serial link is left to the view's hook; LINK_NONE closes nothing.
    switch (g_nLinkType.load()) {
    case LINK_USB: DisconnectUsb(); break;
    case LINK_TCP: DisconnectNetwork(); break;
    case LINK_SERIAL: Call(m_hooks.closeSerialLink); break;
    default: break;
    }
}

void LinkControl::DisconnectUsb()
{
    // Order: handle and buffered reports, then the link flag and shared status flags, then the
    // view's resets, and only then the path release and g_nLinkType, so the type still reads
    // LINK_USB while the hooks run.
    m_usb.CloseUsbDevice();
    m_transactions.ClearUsbReports();
    m_worker.LinkOpen() = 0;
    g_bTransferBusy = 0;
    g_bDeviceOnline = 0;
    // Pending item writes are for a device that is gone.
    g_bSendMaster = 0;
    g_bSendSettings = 0;
    // No device is left to acknowledge a mode write.
    g_bModeSent = 0;
    Call(m_hooks.resetChangeMarks);
    Call(m_hooks.linkClosed);
    Call(m_hooks.updateConnectButton, false);
    m_usb.ReleaseUsbPath();
    g_nLinkType = LINK_NONE;
    ResetUsbLinkState();
}

void LinkControl::DisconnectNetwork()
{
    // Same steps as DisconnectUsb except that pending master and settings writes are kept, and
    // g_bNetUp is cleared through ResetNetLinkState.
    m_net.Close();
    m_worker.LinkOpen() = 0;
    g_bTransferBusy = 0;
    g_bDeviceOnline = 0;
    g_bModeSent = 0;
    Call(m_hooks.resetChangeMarks);
    Call(m_hooks.linkClosed);
    Call(m_hooks.updateConnectButton, false);
    g_nLinkType = LINK_NONE;
    ResetNetLinkState();
}

void LinkControl::OnLinkFailed()
{
    // A failure reported once the link is already closed is ignored, so repeated WM_LINK_FAILED
    // messages close it only once.
    if (!IsLinkOpen())
        return;
    // A pulled device fails its read at once, before the arrival watch looks
    // again (and by then no USB link is left to miss): the device is gone,
    // so it takes the removal road, which also puts the defaults on screen.
    if (g_nLinkType.load() == LINK_USB && g_bUpdateRunning.load() == 0 && !m_usb.IsPresent(m_usb.DevicePath())) {
        OnDeviceRemoval(m_usb.DevicePath());
        // When the removal left the link open (link not marked running, or a last update step of
        // HEXApply or IAP_ENTER_BOOT), the ordinary failure close below still runs.
        if (!IsLinkOpen()) {
            m_engine.ClearSendQueue();
            return;
        }
    }
    m_worker.StopLinkWorker(true);
    // A running update is marked stopped before updateFailed runs, so the view sees it as over
    // when it reports the failure.
    if (g_bUpdateRunning.load() != 0) {
        g_bUpdateRunning = 0;
        Call(m_hooks.updateFailed);
    }
    Call(m_hooks.showNotConnected);
    CloseByLinkType();
    m_engine.ClearSendQueue();
}

// OnNetRetry calls this with the worker stopped and the link lock held; it closes the socket,
// waits netRetryPause and connects again.
bool LinkControl::ReconnectNetwork()
{
    m_net.Close();
    std::this_thread::sleep_for(m_timings.netRetryPause);
    return m_net.Connect();
}

void LinkControl::OnNetRetry()
{
    // Example with kNetRetries 3: the first and second WM_NET_RETRY raise the count to 1 and 2 and
    // reconnect; the third reaches 3 and falls through to closing the link; a failed reconnect
    // also falls through at once.
    if (++g_nNetRetry < kNetRetries) {
        // The worker waits for replies without the link lock, so holding
        // the lock does not keep it off the socket: it ends before the
        // socket and the receiver are replaced and starts anew after.
        m_worker.StopLinkWorker(true);
        bool reconnected = false;
        {
            std::lock_guard held(g_csLink);
            reconnected = ReconnectNetwork();
            if (reconnected)
                m_engine.ResetReceiver();
        }
        if (reconnected) {
            m_worker.StartLinkWorker(1);
            return;
        }
    }
    // Reached when the retries are used up or a reconnect failed; the worker is stopped here for
    // the first case, where the branch above did not run.
    m_worker.StopLinkWorker(true);
    DisconnectNetwork();
    g_nNetRetry = 0;
    Call(m_hooks.showNotConnected);
}

void LinkControl::StopLinkAfterUpdateError()
{
    if (IsLinkOpen()) {
        m_worker.StopLinkWorker(true);
        CloseByLinkType();
    }
    // Unlike OnLinkFailed, this leaves g_bUpdateRunning set; OnDeviceRemoval clears it after its
    // own steps.
    if (g_bUpdateRunning.load() != 0)
        Call(m_hooks.updateFailed);
}

// ---------------------------------------------------------------------------
// Serial

namespace {
constexpr int kSerialBaud = 57600;
constexpr char kSerialParity = 'N';
constexpr int kSerialDataBits = 8;
constexpr int kSerialStopBits = 1;
constexpr unsigned kSerialEventMask = CSerialPort::kEvRxChar | CSerialPort::kEvCts;
constexpr int kSerialWriteBuffer = 512;
} // namespace

bool LinkControl::OpenSerialLink()
{
    // Unlike the USB and TCP opens, this sets neither g_nLinkType nor starts the link worker; only
    // the port's read thread starts.
    if (!m_serial.OpenPort(m_pView, g_serialPortName, kSerialBaud, kSerialParity, kSerialDataBits, kSerialStopBits,
                           kSerialEventMask, kSerialWriteBuffer))
        return false;
    m_serial.StartReadThread();
    m_worker.LinkOpen() = 1;
    return true;
}

bool LinkControl::CloseSerialLink()
{
    // A failed close leaves the link counted as open and nothing reset.
    if (!m_serial.ClosePort())
        return false;
    m_worker.LinkOpen() = 0;
    g_bDeviceOnline = 0;
    g_bModeSent = 0;
    Call(m_hooks.linkClosed);
    Call(m_hooks.resetChangeMarks);
    g_bTransferBusy = 0;
    return true;
}

// ---------------------------------------------------------------------------
// USB interfaces coming and going

void LinkControl::StartDeviceWatch()
{
    // The snapshot is taken before the timer starts, so each poll reports changes relative to it.
    m_usb.StartWatch();
    m_usbWatch.start(m_timings.usbPollPeriod);
}

void LinkControl::StopDeviceWatch()
{
    m_usbWatch.stop();
}

void LinkControl::PollUsbDevices()
{
    const UsbDiscovery::Changes changes = m_usb.PollDeviceChanges();
    // Removals come first, so a device unplugged and replugged between two polls is closed before
    // its new interface can be opened.
    for (const std::string& path : changes.removed)
        OnDeviceRemoval(path);
    for (const HidDeviceInfo& info : changes.arrived)
        OnDeviceArrival(info);
}

void LinkControl::OnDeviceArrival(const HidDeviceInfo& info)
{
    // Only the device itself is opened, never another product's interface.
    if (!IsTheDevice(info))
        return;
    // Connects by itself only when no link type is chosen, nothing is open and no update is
    // waiting for the device; otherwise the arrival is ignored.
    if (g_nLinkType.load() == LINK_NONE && !IsLinkOpen() && g_bUpdateWaiting.load() == 0)
        ConnectUsbPath(info.path);
}

void LinkControl::OnDeviceRemoval(const std::string& path)
{
    // A removal of some other interface, or one while no USB link is selected, only refreshes the
    // device list.
    if (!SameDevicePath(path, m_usb.DevicePath()) || g_nLinkType.load() != LINK_USB) {
        m_usb.EnumUsbDevices();
        return;
    }
    // Nothing happens while the link is not marked running or is already closed.
    if (g_bLinkRunning.load() != 1 || !IsLinkOpen())
        return;
    // With no lastUpdateStep hook the step is 0, which matches neither update step below, so the
    // removal counts as a loss.
    const int step = m_hooks.lastUpdateStep ? m_hooks.lastUpdateStep() : 0;
    if (step == HEXApply) {
        // The device restarts into its loader; the update reopens it.
        g_bLinkRunning = 0;
        return;
    }
    // During the bootloader-entry step a removal leaves everything, g_bLinkRunning included, as it
    // is.
    if (step == IAP_ENTER_BOOT)
        return;
    // Any other removal of the linked device is a loss: close, report, release the path, rescan
    // and clear the update flag.
    g_bLinkRunning = 0;
    StopLinkAfterUpdateError();
    Call(m_hooks.reportDeviceLost);
    m_usb.ReleaseUsbPath();
    m_usb.EnumUsbDevices();
    g_bUpdateRunning = 0;
    // A failed read can bring the removal here before the watch has looked;
    // a device plugged back before its next look must still be an arrival.
    m_usb.ForgetSeen(path);
    m_usb.SetDevicePath({});
}
