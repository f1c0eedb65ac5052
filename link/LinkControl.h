#pragma once
// The view's side of the device link: opening a link (USB by path or by
// choice, TCP when the device is reachable), closing it, the connect
// button's decision, the handling of WM_LINK_FAILED and the other link
// messages, the first link attempt after start-up, and the reaction to USB
// interfaces that come and go.
//
// It owns the transports, the transactions and the link worker; the view
// owns it, gives it the window that receives the notices, and provides the
// pieces that are the view's own (its controls, prompts and menus, the
// root record's change marks, the connect reads) as hooks. Every member
// runs on the UI thread.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QTimer>

#include "link/KTVCommand.h"
#include "link/LinkTimings.h"
#include "link/LinkTransactions.h"
#include "link/LinkWorker.h"
#include "link/Net_Socket.h"
#include "link/SerialPort.h"
#include "link/UsbClaims.h"
#include "link/UsbDiscovery.h"
#include "platform/HidPort.h"
#include "platform/Messages.h"
#include "platform/ReachabilityProbe.h"

// Reconnect counter of WM_NET_RETRY (0..3).
extern std::atomic<int> g_nNetRetry;

// Commands of the connect button's choice menu.
inline constexpr unsigned ID_LINK_USB = 732;
inline constexpr unsigned ID_LINK_NETWORK = 733;
inline constexpr unsigned ID_USB_DEVICE_FIRST = 6600; // "USB1", "USB2", ...
inline constexpr unsigned ID_USB_DEVICE_LAST = 6700;

// How long the link's prompts stay before they close themselves.
inline constexpr int kLinkPromptMs = 2000;

// The menu the connect button shows when there is a choice to make.
struct LinkChoiceMenu {
    struct Item {
        unsigned command;
        std::string text;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
};

struct LinkViewHooks {
    // The root record's change marks, all cleared (master pending false).
    std::function<void()> resetChangeMarks;
    // The view's packet sequence counter back to 0.
    std::function<void()> resetSendSequence;
    // Queues the connect check and the version read; called with the link lock held.
    std::function<void()> queueConnectReads;
    // Connect button and status label.
    std::function<void(bool connected)> updateConnectButton;
    // A prompt that closes itself after `ms` (text already in the current language).
    std::function<void(std::string_view text, int ms)> showPrompt;
    std::function<void()> showNotConnected;
    // The view's own resets when a link closes: its timer, the progress
    // bar and window, the preset-name display, the mixer page's meters.
    std::function<void()> linkClosed;
    std::function<void(const LinkChoiceMenu&)> showLinkMenu;
    // A running firmware update failed: the warning and the dialog's status line.
    std::function<void()> updateFailed;
    // The device in use was unplugged: the lost-connection prompt and a reset of all data.
    std::function<void()> reportDeviceLost;
    std::function<void()> closeSerialLink;
    // The last firmware step put on the wire (0 when no update ran).
    std::function<int()> lastUpdateStep;
};

class LinkControl {
public:
    // `claimsFolder` empty: the program's claims folder in the runtime directory.
    LinkControl(CKTVCommand& engine, HidPort& hidPort, ReachabilityProbe& probe, const LinkTimings& timings = {},
                const QString& claimsFolder = {});
    ~LinkControl();
    LinkControl(const LinkControl&) = delete;
    LinkControl& operator=(const LinkControl&) = delete;

    // The window that receives the link's notices (and the engine's once a TCP link opens).
    void SetView(QObject* view);
    void SetHooks(LinkViewHooks hooks);
    // The change scan the transactions call with an empty queue.
    void SetNextChange(LinkTransactions::NextChange nextChange);
    // The firmware update's transactions, run by the worker on EVT_LINK_UPDATE.
    void SetUpdateTransactions(std::function<void()> usbUpdate, std::function<void()> netUpdate);

    // Handles the link's own messages; false for any other message.
    bool HandleMessage(unsigned msg, WPARAM wParam, LPARAM lParam);

    // ---- opening ----
    void OnInitLink();
    bool ConnectUsbPath(const std::string& path);
    void OnConnectUsbMenu();
    void OnConnectNetworkMenu() { ConnectNetwork(); }
    bool ConnectNetwork();
    void OnDeviceReachable();
    void OnStopPing();
    void OnConnectButton();
    // A command of the choice menu (ID_LINK_USB, ID_LINK_NETWORK, ID_USB_DEVICE_FIRST + n).
    void OnLinkMenuCommand(unsigned command);
    void OnUsbDeviceMenu(unsigned command);
    bool ConnectCurrentLink();
    void OnUsbReconnect();
    bool ReconnectUsb();

    // ---- closing ----
    void DisconnectUsb();
    void DisconnectNetwork();
    void OnLinkFailed();
    void OnNetRetry();
    bool ReconnectNetwork();
    // When linked: stop and close; a running update is reported as failed.
    void StopLinkAfterUpdateError();

    // ---- serial ----
    // Opens g_serialPortName at 57600 baud, 8N1, event mask 9 (character,
    // CTS), write buffer 512, and starts its reader; the link counts as open.
    bool OpenSerialLink();
    // Closes the port; on success the link is closed: not online, no
    // transfer, change marks cleared, the view's resets (linkClosed).
    bool CloseSerialLink();

    // ---- USB interfaces coming and going ----
    // Remembers what is plugged in and looks again every second.
    void StartDeviceWatch();
    void StopDeviceWatch();
    // One look: removals first, then arrivals.
    void PollUsbDevices();
    void OnDeviceArrival(const HidDeviceInfo& info);
    void OnDeviceRemoval(const std::string& path);

    bool IsLinkOpen() const { return m_worker.LinkOpen().load() != 0; }

    CKTVCommand& Engine() { return m_engine; }
    UsbDiscovery& Usb() { return m_usb; }
    CNet_Socket& Net() { return m_net; }
    LinkTransactions& Transactions() { return m_transactions; }
    LinkWorker& Worker() { return m_worker; }
    CSerialPort& Serial() { return m_serial; }
    const LinkTimings& Timings() const { return m_timings; }

private:
    // The steps every USB link open shares once the device is open.
    void UsbLinkOpened();
    void CloseByLinkType();
    void Prompt(std::string_view text);

    CKTVCommand& m_engine;
    const LinkTimings m_timings;
    LinkViewHooks m_hooks;
    QObject* m_pView = nullptr;
    UsbClaims m_claims;
    UsbDiscovery m_usb;
    CNet_Socket m_net;
    LinkTransactions m_transactions;
    CSerialPort m_serial;
    QTimer m_usbWatch;
    // Last: the worker is stopped before anything it uses goes away.
    LinkWorker m_worker;
};
