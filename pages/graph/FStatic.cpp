// The response graph's binding, selection, enabling and change notices.
#include "pages/graph/FStatic.h"

#include "model/KTV_Data.h"
#include "res/Artwork.h"

#include <QFocusEvent>

CFStatic::CFStatic(QWidget* parent)
    : QWidget(parent)
{
    // The paint fills the whole client itself, so Qt skips clearing the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hovering selects bands, so every move matters, not only drags.
    setMouseTracking(true);
    // A click gives focus, so a later loss of focus can post WM_GRAPH_KILLFOCUS.
    setFocusPolicy(Qt::ClickFocus);
    // Created stopped; only Bind starts it, so nothing is posted before binding.
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setInterval(kNoticeIntervalMs);
    connect(m_noticeTimer, &QTimer::timeout, this, [this] { OnTimer(kNoticeTimerId); });
}

CFStatic::~CFStatic() = default;

void CFStatic::SetOwner(QObject* owner)
{
    m_pOwner = owner;
}

bool CFStatic::LoadBitmap(int id, int /*unused*/)
{
    // Always reports success; a null pixmap only makes the link-icon drawing skip the icon.
    m_bmpLink = art::Pixmap(id);
    return true;
}

void CFStatic::Bind(CKTV_Data* root, int kind)
{
    m_pData = root;
    // Measured once here and not again in the code shown, so Bind needs the final size.
    m_rectClient = Rect{0, 0, width(), height()};
    m_rectPlot = fgraph::PlotRect(m_rectClient);
    m_gridX = fgraph::GridX(m_rectPlot.Width());
    // It starts even with a null root; each tick still checks the owner and the flags.
    m_noticeTimer->start();
    if (root == nullptr)
        return;
    if (kind == kModeInput)
        root->SetMusicCurveRect(m_rectPlot);
    else if (kind == kModeOutput)
        root->SetOutCurveRect(m_rectPlot);
}

void CFStatic::SelectMusic(int channel)
{
    // Without a root or a matching channel both pointers stay null, so CanDraw fails and nothing
    // is drawn.
    m_pMusic = m_pData != nullptr ? m_pData->GetMusicInData(channel) : nullptr;
    m_pEq = m_pMusic != nullptr ? &m_pMusic->GetEq() : nullptr;
    m_pSelFilter = nullptr;
    m_nMode = kModeInput;
    m_nNoticeCode = channel;
    Redraw(-1);
}

// Always redraws, also while the data lock is open by code: another strip's
// selection must not leave the previous output's curve on screen.
void CFStatic::SelectOutput(int output)
{
    m_pOut = m_pData != nullptr ? m_pData->GetOutData(output) : nullptr;
    m_pEq = m_pOut != nullptr ? &m_pOut->GetEq() : nullptr;
    m_pSelFilter = nullptr;
    m_nMode = kModeOutput;
    m_nOutput = output;
    // Output 2 gives 3 * 256 + 2 = 770, while input notices carry the bare channel, so the owner
    // can tell them apart.
    m_nNoticeCode = kOutputNoticeBase + output;
    Redraw(-1);
}

void CFStatic::SetMode(int mode)
{
    m_nMode = mode;
    // Passing the current band keeps a selected band selected under the new mode.
    Redraw(m_nBand);
}

void CFStatic::EnableWindow(bool enable)
{
    update();
    setEnabled(enable);
}

void CFStatic::EnableAndClear(bool enable)
{
    m_pSelFilter = nullptr;
    EnableWindow(enable);
    m_bPlotFresh = false; // the paint draws labels and plot anew, as a paint does
    // Paints at once rather than on the event loop's next turn.
    repaint();
}

void CFStatic::OnTimer(int id)
{
    // Other timer ids, and ticks with the owner gone, post nothing.
    if (id != kNoticeTimerId || m_pOwner.isNull())
        return;
    // A pending change posts once and clears; a flagged release posts again on every tick until
    // the owner clears m_bReleased.
    if (m_bPending) {
        m_bPending = 0;
        PostMessage(m_pOwner, WM_GRAPH_CHANGED, static_cast<WPARAM>(m_nNoticeBand), m_nNoticeCode);
    } else if (m_bReleased) {
        PostMessage(m_pOwner, WM_GRAPH_CHANGED, static_cast<WPARAM>(m_nNoticeBand), m_nNoticeCode);
    }
}

Rect CFStatic::GetWindowRect() const
{
    // Taken from the global position on each call, so it stays right after the page moves.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height()};
}

void CFStatic::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Sent with both parameters zero: the owner learns only that focus was lost.
    if (!m_pOwner.isNull())
        PostMessage(m_pOwner, WM_GRAPH_KILLFOCUS, 0, 0);
}
