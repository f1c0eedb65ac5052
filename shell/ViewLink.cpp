// The view's side of the link: the hooks the link control calls, the
// connect button and status label, and the link choice menu.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/MessageBox.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "link/ChangeScan.h"
#include "link/FirmwareUpdate.h"
#include "link/FrameBuilders.h"
#include "link/KTVFrame.h"
#include "link/LinkControl.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/Texts.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "platform/MessageIds.h"
#include "shell/DisplayDlg.h"
#include "shell/ShellText.h"
#include "shell/UpgradeDlg.h"
#include "shell/ViewLayout.h"
#include "shell/ViewMenus.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"

#include <QLineEdit>

using namespace viewform;

namespace {

// The connect button's normal, hover and pressed bitmaps.
struct ConnectBitmaps {
    unsigned normal;
    unsigned hover;
};
constexpr ConnectBitmaps kConnectedCn{8741, 8750};
constexpr ConnectBitmaps kConnectedEn{8743, 8752};
constexpr ConnectBitmaps kNotConnectedCn{8751, 8740};
constexpr ConnectBitmaps kNotConnectedEn{8753, 8742};

} // namespace

void CVXT281View::InstallLinkHooks()
{
    LinkViewHooks hooks;
    hooks.resetChangeMarks = [this] { m_pKTVData->ResetChangeMarks(0); };
    hooks.resetSendSequence = [this] { m_nSendSeq = 0; };
    hooks.queueConnectReads = [this] { QueueSystemReads(false); };
    hooks.updateConnectButton = [this](bool connected) { UpdateConnectButton(connected); };
    hooks.showPrompt = [this](std::string_view text, int ms) {
        ShowPrompt(ToQString(text), ms);
    };
    hooks.showNotConnected = [this] { ShowNotConnected(); };
    hooks.linkClosed = [this] { OnLinkClosed(); };
    hooks.showLinkMenu = [this](const LinkChoiceMenu& menu) { ShowLinkMenu(menu); };
    hooks.updateFailed = [this] {
        // The status line says what the box says, not the step it was at.
        if (m_pUpgradeDlg != nullptr)
            m_pUpgradeDlg->ShowUpdateFailed();
        ShowPrompt(CurrentText(g_msgUpdateFailed), kUpdateFailedPromptMs);
    };
    hooks.reportDeviceLost = [this] { ReportDeviceLost(); };
    hooks.lastUpdateStep = [this] { return m_firmware->GetUpdateStep(); };
    hooks.closeSerialLink = [this] { CloseSerialLink(); };
    m_link->SetHooks(std::move(hooks));
    m_link->SetNextChange([this] { return SendNextChange(*m_pKTVData, this); });
    m_link->Serial().SetErrorReporter([this](const QString& caption, const QString& text) {
        ReportSerialError(caption, text);
    });
}

void CVXT281View::OnLinkClosed()
{
    // Still the transport that closed; the serial port has no failure text to lend.
    if (const int closing = g_nLinkType.load(); closing == LINK_USB || closing == LINK_TCP)
        m_nLastLinkType = closing;
    m_progress->SetPos(0);
    m_presetEdit->clear();
    m_presetLabel->setText(QString());
    m_presetLabel->SetCheck(false);
    m_displayDlg->HideProgress();
    // A mixer page not built yet starts with silent meters.
    if (m_levelDelayDlg != nullptr)
        m_levelDelayDlg->ClearLevelMeters();
}

void CVXT281View::ReportDeviceLost()
{
    if (g_bUpdateRunning.load() != 0)
        return;
    ShowPrompt(CurrentText(g_msgUsbFail), kLinkPromptMs);
    ResetAllData();
}

void CVXT281View::ShowPrompt(const QString& text, int milliseconds)
{
    TimedMessageBox(this, text, QString(), MB_OK, 0, milliseconds);
}

void CVXT281View::ShowNotConnected()
{
    // Every close leaves no transport chosen, yet a command without a
    // device must say so: then the transport last open names the failure,
    // USB before any link (start-up tries it first). The serial port has no
    // failure text; it reports its own errors.
    int linkType = g_nLinkType.load();
    if (linkType == LINK_NONE)
        linkType = m_nLastLinkType;
    switch (linkType) {
    case LINK_USB: ShowPrompt(CurrentText(g_msgUsbFail), kLinkPromptMs); break;
    case LINK_TCP: ShowPrompt(CurrentText(g_msgNetFail), kLinkPromptMs); break;
    default: break;
    }
}

bool CVXT281View::IsLinkOpen() const
{
    return m_link->IsLinkOpen();
}

void CVXT281View::DiscardInputSourceReports()
{
    DiscardPostedMessages(this, WM_INPUT_SOURCE_REPORT);
    // A report handled just before the choice may still have its switch to
    // the device's channel on its way to the pages.
    DiscardPostedMessages(this, WM_INPUT_SOURCE_APPLY);
    DiscardPostedMessages(m_inPutDlg, WM_INPUT_SOURCE_APPLY);
    DiscardPostedMessages(m_levelDelayDlg, WM_INPUT_SOURCE_APPLY);
}

void CVXT281View::SetConnectButtonBitmaps(bool connected)
{
    const bool chinese = g_bChinese.load() != 0;
    const ConnectBitmaps& b = connected ? (chinese ? kConnectedCn : kConnectedEn)
                                        : (chinese ? kNotConnectedCn : kNotConnectedEn);
    XPButton(kConnect)->SetBitmaps(b.normal, b.hover, b.hover);
}

void CVXT281View::UpdateConnectButton(bool connected)
{
    SetConnectButtonBitmaps(connected);
    if (connected) {
        m_linkLabel->StopBlink();
        m_linkLabel->SetText(CurrentText(g_msgConnected));
    } else {
        m_linkLabel->StartBlink();
        m_linkLabel->SetText(CurrentText(g_msgNotConnected));
    }
}

void CVXT281View::OnConnectButton()
{
    m_link->OnConnectButton();
}

void CVXT281View::ShowLinkMenu(const LinkChoiceMenu& menu)
{
    m_menuLink.clear();
    for (const LinkChoiceMenu::Item& item : menu.items) {
        QAction* action = m_menuLink.addAction(QString::fromStdString(item.text));
        action->setData(static_cast<int>(item.command));
    }
    TrackFormMenu(m_menuLink, kConnect);
}

void CVXT281View::OnMenuCommand(int commandId)
{
    if (RunMenuItem(commandId))
        return;
    const auto command = static_cast<unsigned>(commandId);
    if (command == ID_LINK_USB || command == ID_LINK_NETWORK
        || (command >= ID_USB_DEVICE_FIRST && command <= ID_USB_DEVICE_LAST))
        m_link->OnLinkMenuCommand(command);
}
