#pragma once
// The connection dialog: the user would choose USB, Wi-Fi or a COM port
// (with its port) as the link. Nothing in normal use opens it.
#include <atomic>

#include "platform/Dialog.h"
#include "shell/PortList.h"

class CButtonRadio;
class QComboBox;
class QPushButton;

// Set by the dialog's Link: the choice was the transport already in use.
extern std::atomic<int> g_bSameLinkType;

class CConnectDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kLinkId = 1;
    static constexpr int kUsbRadioId = 1798;
    static constexpr int kWifiRadioId = 1799;
    static constexpr int kComRadioId = 1888;
    static constexpr int kPortComboId = 1896;

    enum Choice { kChoiceUsb = 0, kChoiceWifi = 1, kChoiceCom = 2 };

    explicit CConnectDlg(QWidget* parent = nullptr, PortLister ports = SystemSerialPorts);

    // Link: g_bSameLinkType and g_nLinkType from the choice, then closes.
    void OnOK() override;
    void OnChoice(int choice);
    void OnPortSelected(int index);

    int Choice() const { return m_nChoice; }
    QComboBox* PortCombo() const { return m_portCombo; }
    QPushButton* LinkButton() const { return m_btnLink; }

protected:
    void OnInitDialog() override;

private:
    PortLister m_ports;
    QComboBox* m_portCombo;
    QPushButton* m_btnLink;
    CButtonRadio* m_radioUsb;
    CButtonRadio* m_radioWifi;
    CButtonRadio* m_radioCom;
    int m_nChoice = kChoiceUsb;
};
