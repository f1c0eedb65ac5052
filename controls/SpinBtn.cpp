#include "controls/SpinBtn.h"

#include "controls/CursorRules.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/WindowEnabled.h"
#include "res/Artwork.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

CSpinBtn::CSpinBtn(QWidget* parent)
    : QWidget(parent)
{
    // The edit keeps the focus; the bar only takes the mouse.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

CSpinBtn::~CSpinBtn() = default;

void CSpinBtn::SetBitmaps(int none, int left, int middle, int right)
{
    m_nZoneBitmap = {none, left, middle, right};
    if (none != 0 && art::Exists(none))
        resize(art::Size(none));
    update();
}

void CSpinBtn::SetTarget(int spinId, CNumSpin* spin)
{
    m_nTargetId = spinId;
    m_pTargetSpin = spin;
    m_bTargetSet = spin != nullptr;
}

void CSpinBtn::SetActive(bool active)
{
    m_bActive = active;
    SetZone(active ? StepZone::Middle : StepZone::None);
    update();
}

void CSpinBtn::Step()
{
    const int delta = ZoneStep(m_nZone, m_bActive);
    if (delta != 0 && m_bTargetSet && m_pTargetSpin)
        m_pTargetSpin->StepBy(delta);
}

void CSpinBtn::SetText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void CSpinBtn::OnRepeatTimer()
{
    Step();
}

void CSpinBtn::SetZone(StepZone zone)
{
    if (zone == m_nZone)
        return;
    m_nZone = zone;
    update();
}

void CSpinBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QPalette palette = OwnPalette(*this);
    if (!IsWindowEnabled(*this)) {
        p.fillRect(r, palette.button());
        p.setPen(m_crDisabledText);
    } else {
        const int id = m_nZoneBitmap[static_cast<std::size_t>(m_nZone)];
        if (id != 0)
            p.drawPixmap(0, 0, StretchBitmapToSize(art::Pixmap(id), r.width(), r.height()));
        else
            p.fillRect(r, palette.button());
        p.setPen(m_crText);
    }
    if (!m_text.isEmpty())
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

void CSpinBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_bClicked = true;
    m_bHeld = true;
    // A press on the bar is a press on its edit: the page hears of it and
    // the edit takes the focus, which makes the bar active.
    if (auto* edit = qobject_cast<CNumEdit*>(parentWidget()))
        edit->OnStepBarPressed();
    if (m_bActive)
        SetZone(ZoneAt(Zones(), event->position().toPoint().x(), event->position().toPoint().y()));
    m_repeat.start(m_nRepeatPeriod, this);
    event->accept();
}

void CSpinBtn::mouseReleaseEvent(QMouseEvent* event)
{
    m_bHeld = false;
    m_repeat.stop();
    event->accept();
}

void CSpinBtn::mouseDoubleClickEvent(QMouseEvent* event)
{
    Step();
    event->accept();
}

void CSpinBtn::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bActive) {
        const QPoint pt = event->position().toPoint();
        // While the button is held the bar keeps getting the moves and its
        // leave comes only with the release: a pointer outside counts as
        // gone, so the repeat steps nothing until it comes back over a side.
        const StepZone zone = ZoneAt(Zones(), pt.x(), pt.y());
        SetZone(zone == StepZone::None ? StepZone::Middle : zone);
    } else {
        SetZone(StepZone::None);
    }
    event->accept();
}

void CSpinBtn::leaveEvent(QEvent* event)
{
    m_bHeld = false;
    SetZone(m_bActive ? StepZone::Middle : StepZone::None);
    QWidget::leaveEvent(event);
}

void CSpinBtn::wheelEvent(QWheelEvent* event)
{
    // The wheel never changes a delay through the bar.
    event->accept();
}

void CSpinBtn::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_repeat.timerId())
        OnRepeatTimer();
    else
        QWidget::timerEvent(event);
}
