#pragma once
// The version window of the settings menu's about item: the program's and
// the device's versions, and the switch of the device between its branded
// mode and its unbranded one ("Original Mode"), which lasts only while the
// window is open.
#include "platform/Dialog.h"

class CHyLink;
class CTransparentStatic;
class CVXT281View;
class QLabel;
class QPushButton;

class CVersionDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kModeId = 2857;
    static constexpr int kPictureId = 2065;
    static constexpr int kLinkId = 1895;
    static constexpr int kNoticeId = 1894;
    static constexpr int kHelpId = 8802;
    static constexpr int kSoftwareId = 1875;
    static constexpr int kDeviceId = 1877;
    static constexpr int kSpareId = 1876;
    static constexpr int kQuitId = 1874;
    static constexpr int kWidthDlu = 203;
    static constexpr int kHeightDlu = 84;

    explicit CVersionDlg(QWidget* parent = nullptr);
    // Closing the window returns the device to its branded mode.
    ~CVersionDlg() override;

    // The mode button's text for g_brandMode.
    void ShowModeText();
    // Button 2857: the other mode, unless a mode write is still unanswered.
    void OnModeToggle();
    // Button 1874 ("Quit"): closes the window.
    void OnUpgrade();
    // Button 8802 ("Help"): does nothing.
    void OnQuit();

    QPushButton* ModeButton() const { return m_btnMode; }
    CTransparentStatic* SoftwareLabel() const { return m_software; }
    CTransparentStatic* DeviceLabel() const { return m_device; }

    // The view that sends the mode item; set by the opener.
    CVXT281View* m_pView = nullptr;

protected:
    void OnInitDialog() override;

private:
    void OnDestroy();

    QPushButton* m_btnMode;
    QLabel* m_picture;
    CHyLink* m_link;
    CTransparentStatic* m_notice;
    QPushButton* m_btnHelp;
    CTransparentStatic* m_software;
    CTransparentStatic* m_device;
    CTransparentStatic* m_spare;
    QPushButton* m_btnQuit;
};

// The open version window, or null; UI thread only.
extern CVersionDlg* g_pVersionDlg;
