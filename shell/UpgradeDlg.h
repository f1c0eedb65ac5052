#pragma once
// The firmware update dialog: the firmware file, the transport (one USB
// device, one of several, or Wi-Fi), the update's status line and bar, and
// a guard against leaving while an update runs.
//
// Update opens the chosen transport at once, or, when the device is not
// there yet, waits for it: the wait thread asks for an attempt every 500 ms
// (20 that keep waiting and a last one). Every attempt runs here, on the UI
// thread, and polls the device the user chose, never another one.
//
// The status line and the bar show the engine's update progress, which the
// link worker moves; the dialog follows it while it exists.
#include <QMenu>
#include <QString>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "link/UpData_Thread.h"
#include "model/Texts.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "shell/PortList.h"

class CButtonRadio;
class CFirmwareUpdate;
class CGradientProgressCtrl;
class CSxGroupBox;
class CTransparentStatic;
class LinkControl;
class QComboBox;
class QLineEdit;
class QPushButton;

// What the dialog needs of the view.
struct UpgradeDlgHooks {
    // Lets the user pick the firmware file (g_firmwarePath).
    std::function<bool()> browseFirmwareFile;
    std::function<void()> showNotConnected;
    // Receives WM_UPDATE_NET_LOST.
    QObject* view = nullptr;
};

class CUpgradeDlg : public CDialog, public MessageHandler {
    Q_OBJECT
public:
    static constexpr int kPortListId = 1898;
    static constexpr int kQuitId = 1891;
    static constexpr int kFileGroupId = 1889;
    static constexpr int kInterfaceGroupId = 1890;
    static constexpr int kInterfaceLabelId = 1887;
    static constexpr int kStatusId = 1886;
    static constexpr int kProgressId = 1414;
    static constexpr int kFileLabelId = 1878;
    static constexpr int kFileEditId = 1882;
    static constexpr int kUpdateId = 1881;
    static constexpr int kBrowseId = 1883;
    static constexpr int kUsbRadioId = 1798;
    static constexpr int kWifiRadioId = 1880;
    static constexpr int kComRadioId = 1888;
    static constexpr int kWidth = 397;
    static constexpr int kHeight = 160;

    CUpgradeDlg(CFirmwareUpdate& firmware, LinkControl& link, UpgradeDlgHooks hooks, QWidget* parent = nullptr,
                PortLister ports = SystemSerialPorts, std::chrono::milliseconds waitPeriod = std::chrono::milliseconds{500});
    ~CUpgradeDlg() override;

    // ---- commands ----
    void OnUpdate();
    void OnBrowse();
    void OnUsbMenu();
    void OnNetworkMenu();
    void OnUsbDeviceMenu(unsigned command);
    void OnQuit();

    // Enter and Esc close nothing; the close box is Quit.
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

    // ---- the wait ----
    // One attempt to reach the device; keepWaiting clear: the last one.
    bool PollUpdateReconnect(bool keepWaiting);
    void OnWaitTick(bool keepWaiting, unsigned timerId);
    void OnWaitResult(LPARAM result);

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    // A running update failed (the view heard it from the link): the status
    // line shows the failure at once.
    void ShowUpdateFailed();

    // ---- for the view and tests ----
    bool IsStarted() const { return m_bStarted; }
    const std::string& UsbPath() const { return m_usbPath; }
    CUpData_Thread& WaitThread() { return m_waitThread; }
    QString StatusText() const;
    CGradientProgressCtrl* Progress() const { return m_progress; }
    QLineEdit* FileEdit() const { return m_fileEdit; }
    QComboBox* PortList() const { return m_portList; }
    QMenu& LinkMenu() { return m_linkMenu; }

protected:
    void OnInitDialog() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void BuildControls();
    void ApplyTexts();
    // The file is loaded, the link closed and the update transport opened;
    // when it does not open at once the wait starts.
    void StartUsb(const std::string& path);
    void StartNetwork();
    void Start(int linkType, const std::function<bool()>& open);
    // The file named in the edit becomes the firmware file and is loaded;
    // a refused one is reported.
    bool LoadChosenFile();
    // The transport menu below the update button; the chosen command runs.
    void ShowTransportMenu(bool withUsbItems, bool withNetwork);
    void SetStatus(const BilingualText& text);
    void ShowProgressRange();
    // Shows what the engine's update progress holds now.
    void RefreshProgress();
    void Close();

    CFirmwareUpdate& m_firmware;
    LinkControl& m_link;
    UpgradeDlgHooks m_hooks;
    PortLister m_ports;
    const std::chrono::milliseconds m_waitPeriod;

    QComboBox* m_portList = nullptr;
    QPushButton* m_btnQuit = nullptr;
    CSxGroupBox* m_fileGroup = nullptr;
    CSxGroupBox* m_interfaceGroup = nullptr;
    CTransparentStatic* m_interfaceLabel = nullptr;
    CTransparentStatic* m_status = nullptr;
    CGradientProgressCtrl* m_progress = nullptr;
    CTransparentStatic* m_fileLabel = nullptr;
    QLineEdit* m_fileEdit = nullptr;
    QPushButton* m_btnUpdate = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    CButtonRadio* m_radioUsb = nullptr;
    CButtonRadio* m_radioWifi = nullptr;
    CButtonRadio* m_radioCom = nullptr;

    bool m_bStarted = false;
    CUpData_Thread m_waitThread;
    QMenu m_linkMenu;
    std::string m_strPort;
    // Every matching USB device found by the last Update, and the one chosen.
    std::vector<std::string> m_usbPaths;
    std::string m_usbPath;
};
