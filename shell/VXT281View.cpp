// The tuning view: construction, the initial update, messages, painting,
// keyboard rules and page switching.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "controls/ProgramFonts.h"
#include "link/FirmwareUpdate.h"
#include "link/LinkControl.h"
#include "model/DataDefine.h"
#include "model/SpeakerGroups.h"
#include "model/VXT281Doc.h"
#include "pages/PageState.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/system/CurSYSDlg.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"
#include "shell/LockDataDlg.h"
#include "shell/MsgBox.h"
#include "shell/ViewGlobals.h"
#include "shell/ViewLayout.h"
#include "pages/PageState.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QStandardPaths>

using namespace viewform;

CVXT281View::CVXT281View(CVXT281Doc& document, const ViewLinkSetup& link, QWidget* parent)
    : QWidget(parent),
      m_document(document),
      // The TCP client inside starts its (idle) reachability thread here.
      m_link(std::make_unique<LinkControl>(m_ktvCommand, *link.hidPort, *link.probe, link.timings, link.claimsFolder)),
      m_firmware(std::make_unique<CFirmwareUpdate>(*m_link, link.timings)),
      m_msgBox(std::make_unique<CMsgBox>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(kFormSize);
    // Before any page exists, so every window of the form is covered from
    // its creation on and a page's own key handling stays nearer the focus.
    EnablePreTranslate(this);
}

CVXT281View::~CVXT281View()
{
    // Whatever road closed the window: no thread may outlive the view it uses.
    RunExitSteps();
    // The progress window's bar goes with the view's children, after the engine.
    m_ktvCommand.TransferProgress().SetObserver({});
    g_pDataLogDlg = nullptr;
}

void CVXT281View::OnInitialUpdate()
{
    m_bLockToggle = 0;
    // The frame shrinks to the form; it never grows.
    if (QWidget* frame = parentWidget())
        frame->resize(frame->size().boundedTo(kFormSize));
    m_ktvCommand.SetOwner(this);

    m_bgBitmapCn = art::Pixmap(kBackgroundId);
    m_bgBitmapEn = art::Pixmap(kBackgroundId);
    // The titles are loaded by the language that shows them (ApplyLanguage):
    // the other language's lettering is drawn only if the user switches.

    m_pKTVData = &m_document.m_data;
    // Help files beside the program, never wherever the program was started from.
    m_szStartDir = QCoreApplication::applicationDirPath();
    g_szHelpFileCn = QDir(m_szStartDir).filePath(QStringLiteral("CH_Help.chm"));
    g_szHelpFileEn = QDir(m_szStartDir).filePath(QStringLiteral("EN_Help.chm"));
    m_szHexPath = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    InitControls();
    AttachTransferProgress();
    ToggleLanguage(false);
    SelectChannelButton(0, false);
    ShowPage(g_nCurPage, false);
    SelectInputSource(g_sysInputSource, false);

    m_link->SetView(this);
    m_firmware->SetNotifyTarget(this);
    InstallLinkHooks();
    m_link->StartDeviceWatch();
    ApplyModeTitle();

    m_msgBox->Create(this);
    // The data-log window exists, hidden, for the whole run.
    m_dataLogDlg = std::make_unique<CLockDataDlg>();
    g_pDataLogDlg = m_dataLogDlg.get();
    LoadDspMcuSetting();
    m_link->Usb().EnsureUsbKey();
    SaveRegPath(0);
    LoadLineSet();

    m_dragRect = rect();
    m_bDragging = 0;

    window()->installEventFilter(this);
    // The first link attempt runs once the message loop does.
    PostMessage(this, WM_INIT_LINK);
}

LRESULT CVXT281View::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    // On the way out nothing may open a link again.
    if (m_bExitStepsDone)
        return 0;
    if (m_link->HandleMessage(msg, wParam, lParam))
        return 0;
    if (OnSourceLevelMessage(msg, wParam))
        return 0;
    switch (msg) {
    case WM_PRESET_NAME_CHANGED: return OnPresetNameChanged();
    case WM_DEVICE_VERSION: return OnDeviceVersion();
    case WM_PRESET_DATA_READ: return OnPresetDataRead(wParam);
    case WM_ALL_PRESETS_RECEIVED: return OnAllPresetsReceived();
    case WM_SYSTEM_DATA_READ: return OnSystemDataRead();
    case WM_INPUT_SOURCE_REPORT: return OnInputSourceReport(wParam, lParam);
    case WM_INPUT_SOURCE_APPLY: return OnInputSourceApply();
    case WM_EFFECT_DATA_READ: return OnEffectDataRead();
    case WM_USER_120: return OnUser120();
    case WM_TRANSFER_DONE: return OnTransferDone();
    case WM_DEVICE_NEEDS_UPDATE: return OnDeviceNeedsUpdate();
    case WM_RESET_NET_DEFAULTS: return OnResetNetDefaults(lParam);
    case WM_PRESET_FILE_LOADED: return OnPresetFileLoaded();
    case WM_FILE_DATA_ERROR: return OnFileDataError();
    case WM_UPDATE_FINISHED: OnUpdateFinished(lParam); return 0;
    case WM_UPDATE_NET_LOST: OnUpdateNetLost(); return 0;
    case WM_SHOW_MIXER_PAGE: ShowPage(2, true); return 0;
    case WM_SHOW_OUTPUT_PAGE: ShowPage(1, true); return 0;
    default: return 0;
    }
}

bool CVXT281View::event(QEvent* event)
{
    if (DispatchWindowMessage(event, *this))
        return true;
    return QWidget::event(event);
}

bool CVXT281View::eventFilter(QObject* watched, QEvent* event)
{
    // The system's close command closes the window without the question,
    // but never with the threads still running.
    if (event->type() == QEvent::Close && watched == window())
        RunExitSteps();
    return QWidget::eventFilter(watched, event);
}

bool CVXT281View::PreTranslateMessage(QWidget* target, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (tab || enter) {
        if (g_nCurPage == 1)
            m_outputDlg->SetDefaultFocus();
        // The key goes to the window that has the focus now, as it is: the
        // rules have seen it already.
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus == target)
            return false;
        QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                       static_cast<ushort>(key.count()));
        SendPastPreTranslate(focus, &copy);
        return true;
    }
    if (key.key() == Qt::Key_Escape)
        setFocus();
    return false;
}

bool CVXT281View::focusNextPrevChild(bool)
{
    return true;
}

void CVXT281View::focusInEvent(QFocusEvent*)
{
}

void CVXT281View::focusOutEvent(QFocusEvent*)
{
}

void CVXT281View::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& background = g_bChinese.load() != 0 ? m_bgBitmapCn : m_bgBitmapEn;
    painter.drawPixmap(0, 0, background);
    // The form is wider and taller than its bitmap, and the view promises Qt
    // to paint every pixel of it: the strip beside the bitmap and the rows
    // below it (inside the window once a display change grows the frame)
    // show the form's dialog face, never whatever the buffer held before.
    const QRegion beyond = QRegion(rect()) - QRect(QPoint(0, 0), background.deviceIndependentSize().toSize());
    for (const QRect& part : beyond)
        painter.fillRect(part, DialogFaceBrush());
    if (!m_bFirstScreenPainted)
        OnFirstScreenPainted();
}

void CVXT281View::ShowPage(int page, bool hideOld)
{
    if (hideOld) {
        switch (g_nCurPage) {
        case 0:
            BitButton(kInputPage)->SetCheck(false);
            m_inPutDlg->hide();
            break;
        case 1: m_outputDlg->ShowWindow(SW_HIDE); break;
        case 2:
            BitButton(kMixerPage)->SetCheck(false);
            m_levelDelayDlg->hide();
            break;
        default: break;
        }
        g_nCurPage = page;
    }
    switch (g_nCurPage) {
    case 0:
        BitButton(kInputPage)->SetCheck(true);
        ShowInOneRepaint(InputPageBuilt());
        break;
    case 1:
        m_outputDlg->ShowWindow(SW_SHOW);
        m_outputDlg->RefreshPage();
        break;
    case 2:
        BitButton(kMixerPage)->SetCheck(true);
        ShowInOneRepaint(MixerPageBuilt());
        break;
    default: break;
    }
}

void CVXT281View::ShowInOneRepaint(QWidget& page)
{
    page.show();
    // Every control the page shows (and its reload on show shows) asks for
    // its paint by an event of its own. Taken now, those requests join the
    // window's next repaint; left queued, they would come after it and
    // paint the whole page a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void CVXT281View::OnSystem()
{
    CCurSYSDlg dialog;
    dialog.m_pData = m_pKTVData;
    dialog.DoModal();
}

void CVXT281View::RefreshOutputRoles()
{
    g_speakerGroups.Build();
    m_outputDlg->RefreshAll();
    // Every load of data ends here; a mixer page on show follows it.
    if (m_levelDelayDlg != nullptr && m_levelDelayDlg->isVisible())
        m_levelDelayDlg->ReloadFromRecords();
}
