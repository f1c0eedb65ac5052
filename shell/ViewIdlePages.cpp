// The pages the first screen does not show, built in the idle time after it.
//
// Start-up builds only the first screen, so that it shows as soon as it can.
// Built on its first visit instead, the mixer page would make that visit
// several times slower than any later one, most of it spent drawing its
// pictures for the first time; built here, hidden, and drawn once off screen
// (its pictures are made then and kept), it is ready before the user asks
// for it. The input page, which only a device change shows, is built too.
//
// Nothing is built before the first paint, nor while the first screen may
// still be settling, nor before the read at connect is in or while another
// transfer is under way: those have the event loop first. Without a device
// the pages are built once it has had time to answer.
#include "shell/VXT281View.h"

#include "model/DataDefine.h"
#include "pages/input/InPutDlg.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "shell/DisplayDlg.h"

#include <QPixmap>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// How long the first screen is given to settle after its first paint, how
// long a device is given to be found and read, and how often the view looks
// again while it waits.
constexpr auto kFirstScreenSettle = 250ms;
constexpr auto kDeviceWait = 2000ms;
constexpr auto kLookAgain = 100ms;

// Draws the page once where nobody sees it: its pictures are made and kept
// then, not on its first visit.
void DrawOffScreen(QWidget& page)
{
    QPixmap canvas(page.size());
    page.render(&canvas);
}

} // namespace

void CVXT281View::OnFirstScreenPainted()
{
    m_bFirstScreenPainted = true;
    m_firstPaint.start();
    m_idlePages.setSingleShot(true);
    connect(&m_idlePages, &QTimer::timeout, this, [this] { BuildNextPageWhenIdle(); });
    m_idlePages.start(kFirstScreenSettle);
}

bool CVXT281View::PagesMayWait() const
{
    // A link just opened reads the device before it is online.
    const bool connecting = IsLinkOpen() && g_bDeviceOnline.load() == 0;
    const bool transfer = g_bTransferBusy.load() != 0 || m_displayDlg->isVisible();
    const bool deviceMayCome = g_bDeviceOnline.load() == 0 && m_firstPaint.elapsed() < kDeviceWait.count();
    return connecting || transfer || deviceMayCome;
}

void CVXT281View::BuildNextPageWhenIdle()
{
    if (m_bExitStepsDone)
        return;
    if (PagesMayWait()) {
        m_idlePages.start(kLookAgain);
        return;
    }
    if (m_levelDelayDlg == nullptr)
        DrawOffScreen(MixerPageBuilt());
    else if (m_inPutDlg == nullptr)
        InputPageBuilt();
    else
        return;
    // One page per turn of the event loop: input in between is not held up.
    m_idlePages.start(0ms);
}
