/*
 * Builds and starts the application: the constructor fills any missing HID port or reachability
 * probe with an owned system one, so the view's link always gets both. InitInstance then runs
 * start-up in a fixed order: names, defaults, endpoint, lock mask, language, drawing objects,
 * message-box route, frame, document, view. DoMessageBox is the route every message box takes; the
 * destructor clears it.
 */
#include "shell/VXT281App.h"

#include "controls/MessageBox.h"
#include "controls/ProgramFonts.h"
#include "link/Net_Socket.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "model/VXT281Doc.h"
#include "platform/HidPort.h"
#include "platform/ReachabilityProbe.h"
#include "platform/Settings.h"
#include "platform/SystemLocale.h"
#include "shell/AboutDlg.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/ShellText.h"
#include "shell/StartupSettings.h"

#include <QLocale>

CVXT281App::CVXT281App(ViewLinkSetup link) : m_link(std::move(link))
{
    if (m_link.hidPort == nullptr) {
        // Owned here so the raw pointer kept in m_link stays valid for the app's whole life.
        m_hidPort = std::make_unique<HidApiPort>();
        m_link.hidPort = m_hidPort.get();
    }
    if (m_link.probe == nullptr) {
        m_probe = std::make_unique<SystemReachabilityProbe>();
        m_link.probe = m_probe.get();
    }
}

CVXT281App::~CVXT281App()
{
    SetMessageBoxRoute({});
}

bool CVXT281App::InitInstance()
{
    settings::SetApplicationNames();
    InitDefaultParams();
    LoadDeviceEndpoint();
    ApplyLockMaskSetting();
    // The language before the drawing objects: the role menu is made in it.
    g_bChinese = IsChineseLocale(QLocale::system()) ? 1 : 0;
    m_drawingObjects = std::make_unique<ProgramDrawingObjects>();
    // From here on message boxes go through DoMessageBox, so the fonts they use already exist.
    SetMessageBoxRoute(&CVXT281App::DoMessageBox);

    m_mainFrame = std::make_unique<CMainFrame>();
    m_document = std::make_unique<CVXT281Doc>();
    // A raw pointer: the view is created with the child frame as its parent.
    m_view = new CVXT281View(*m_document, m_link, m_mainFrame->ChildFrame());
    m_view->OnInitialUpdate();
    m_mainFrame->show();
    return true;
}

int CVXT281App::DoMessageBox(QWidget* owner, const QString& text, unsigned type, int code)
{
    CMessageBox box(text, type, ToQString(g_productName), code, owner);
    box.DoModal();
    // The result is read only after the modal loop has ended.
    return box.Result();
}

void CVXT281App::OnAppAbout()
{
    CAboutDlg about(m_mainFrame.get());
    about.DoModal();
}
