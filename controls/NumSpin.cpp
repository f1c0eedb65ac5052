/*
 * Steps a paired numeric edit up and down and tells the parent page of each change. Presses on the
 * upper or lower half, Up/Down keys in the edit and wheel notches all go through DeltaPos.
 * DeltaPos picks the target by the kind, writes it into the edit and sends WM_COMMAND; delay spins
 * that moved also post WM_DELAY_STEP. While the left button is held, m_held collects changes, the
 * m_report timer sends them, and m_autoRepeat repeats the step after a first pause. When SetPos
 * gets a value outside the range it asks whether to restore defaults, and a live
 * DataExceptionAnswerScope shares that one answer through static state.
 */
#include "controls/NumSpin.h"

#include "controls/MessageBox.h"
#include "controls/NumEdit.h"
#include "controls/WindowEnabled.h"
#include "model/DataDefine.h"
#include "model/Texts.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <cstdlib>
#include <optional>

namespace {

// The arrows' own repeat: a first pause, then steady steps.
constexpr int kAutoRepeatDelayMs = 500;
constexpr int kAutoRepeatPeriodMs = 100;

constexpr BilingualText kDataExceptionText{
    "Data exception, do you want to restore the default data?", "数据异常,是否恢复默认数据?"};

// The question after a value from outside the range: the program's box with
// Yes and No, the prompt caption and the text of the language in use. True
// for Yes.
bool AskRestoreDefaults(QWidget* parent)
{
    // Any nonzero flag means Chinese, and the same flag picks both the text and the box's prompt
    // code, so they always match.
    const bool chinese = g_bChinese.load() != 0;
    const std::string_view text = kDataExceptionText.Get(chinese);
    const int code = chinese ? CMessageBox::kCodePromptChinese : CMessageBox::kCodePromptEnglish;
    // The caption is left empty; only IDYES counts as restore, and any other return counts as No.
    return TimedMessageBox(parent, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QString(),
               MB_YESNO, 0, code)
        == IDYES;
}

// The answer of the load under way; engaged only while a scope lives.
struct HeldDataExceptionAnswer {
    // Set by the first scope and read by SetPos to decide whether to keep its answer for later
    // calls.
    bool scopeLive = false;
    // Empty until the first out-of-range SetPos inside a live scope answers; later calls reuse it
    // instead of asking.
    std::optional<bool> restore;
};

HeldDataExceptionAnswer& HeldAnswerState()
{
    // A function-local static gives one shared state for the process, made on first use.
    static HeldDataExceptionAnswer held;
    return held;
}

} // namespace

// A scope made while another already lives is not the outermost, so only the first one ever clears
// the held answer.
DataExceptionAnswerScope::DataExceptionAnswerScope()
    : m_outermost(!HeldAnswerState().scopeLive)
{
    HeldAnswerState().scopeLive = true;
}

DataExceptionAnswerScope::~DataExceptionAnswerScope()
{
    // Resetting on the outermost end clears both scopeLive and the answer, so the next load asks
    // again; inner scopes leave both as they were.
    if (m_outermost)
        HeldAnswerState() = {};
}

CNumSpin::CNumSpin(QWidget* parent)
    : QWidget(parent)
{
    // NoFocus keeps keyboard focus in the buddy edit, whose Up/Down keys the event filter turns
    // into steps.
    setFocusPolicy(Qt::NoFocus);
}

CNumSpin::~CNumSpin()
{
    // QPointer reads null once the buddy is gone, so the filter is only removed from an edit that
    // still exists.
    if (m_pBuddy)
        m_pBuddy->removeEventFilter(this);
}

QSize CNumSpin::sizeHint() const
{
    return {16, 22};
}

void CNumSpin::SetBuddy(CNumEdit* edit)
{
    // Detaches from the previous edit first, so only one edit feeds keys and the wheel into this
    // spin.
    if (m_pBuddy)
        m_pBuddy->removeEventFilter(this);
    m_pBuddy = edit;
    m_pBuddyObject = edit;
    if (m_pBuddy)
        m_pBuddy->installEventFilter(this);
}

void CNumSpin::GetRange32(int& min, int& max) const
{
    min = m_nMin;
    max = m_nMax;
}

void CNumSpin::SetRange(int min, int max)
{
    m_nMin = min;
    m_nMax = max;
    // Without a buddy only the range is stored, and the kind stays as it was.
    if (m_pBuddy) {
        m_pBuddy->SetRange(min, max);
        // The buddy's type is read only here, so a type given to the edit later reaches m_nKind
        // only through SetKind or another SetRange.
        m_nKind = m_pBuddy->GetType();
    }
}

// Refreshes m_nPos from the edit, so typed text replaces the stored position; without a buddy the
// stored value is returned.
int CNumSpin::GetPos()
{
    if (m_pBuddy)
        m_nPos = m_pBuddy->GetValue();
    return m_nPos;
}

// Like GetPos but through the edit's GetDelayValue, and it also overwrites m_nPos.
int CNumSpin::GetPosCommitted()
{
    if (m_pBuddy)
        m_nPos = m_pBuddy->GetDelayValue();
    return m_nPos;
}

bool CNumSpin::IsDirty() const
{
    return m_pBuddy && m_pBuddy->IsDirty();
}

int CNumSpin::GetBuddyType() const
{
    return m_pBuddy ? m_pBuddy->GetType() : 0;
}

bool CNumSpin::SetPos(int v)
{
    bool restore = false;
    // Example: range 0..100 and v = 130 asks (or takes the held answer), clamps to 100, stores and
    // shows 100, and returns false if the answer was Yes.
    if (v > m_nMax || v < m_nMin) {
        // The answer only decides the result; the value is held either way.
        HeldDataExceptionAnswer& held = HeldAnswerState();
        // A held answer skips the box; outside a live scope every out-of-range call asks again.
        restore = held.restore ? *held.restore : AskRestoreDefaults(parentWidget());
        // The answer is kept only inside a scope, so later values of the same load reuse it.
        if (held.scopeLive)
            held.restore = restore;
        v = ClampToRange(v, m_nMin, m_nMax);
    }
    m_nPos = v;
    if (m_pBuddy)
        m_pBuddy->SetValue(v);
    // In-range values never ask and always return true.
    return !restore;
}

int CNumSpin::HeldToRange(int v) const
{
    return ClampToRange(v, m_nMin, m_nMax);
}

void CNumSpin::SnapToFrequency()
{
    if (!m_pBuddy)
        return;
    // The stored position and the edit's current value both go to the table search; a found point
    // goes through SetPos, so clamping and the range question still apply.
    if (const auto snapped = SnapToFrequencyTable(m_nPos, m_pBuddy->PeekValue(), m_nMin, m_nMax))
        SetPos(*snapped);
}

void CNumSpin::DelayStep(int start, int delta)
{
    if (!m_pBuddy)
        return;
    // When DelayUnitStep yields nothing, m_nPos keeps the caller's SpinTarget result and the edit
    // is not written here.
    if (const auto next = DelayUnitStep(m_pBuddy->GetType(), start, delta, m_nPos, m_nMin, m_nMax)) {
        m_nPos = *next;
        m_pBuddy->SetValue(m_nPos);
    }
}

void CNumSpin::DeltaPos(int delta)
{
    CNumEdit* buddy = m_pBuddy;
    // Keys and the wheel come through here too, so a disabled edit ignores them as well.
    if (buddy == nullptr || !buddy->IsEditEnabled())
        return;
    const int before = m_nPos;
    // A dirty edit holds typed text not yet taken, so the step starts from that text's value
    // rather than the stored position.
    const int start = buddy->IsDirty() ? GetPos() : m_nPos;
    // The kind selects the stepping rule that SpinTarget applies, within m_nMin..m_nMax.
    m_nPos = SpinTarget(m_nKind, start, delta, m_nMin, m_nMax);
    // SnapToFrequency writes the edit itself through SetPos, then the else branch below writes it
    // again with the snapped m_nPos.
    if (IsFrequencyKind(m_nKind))
        SnapToFrequency();
    // A held arrow steps a delay by whole shown units too and lets linked
    // delays follow every step; only the page's WM_COMMAND waits for the
    // report tick.
    if (m_nKind == SPINKIND_DELAY)
        DelayStep(start, delta);
    else
        buddy->SetValue(m_nPos);
    // Only real moves are marked, so at max with delta +1 the held reporter gets nothing new.
    if (m_nPos != before)
        m_held.MarkChanged();
    // While a press is held, WM_COMMAND waits for the report tick or the release, so repeats do
    // not flood the page.
    if (!m_held.IsPressed())
        SendCommand();
    // The command was sent synchronously, so the page has handled the new value before the posted
    // delay step reaches linked delays.
    if (m_nKind == SPINKIND_DELAY)
        PostDelayStepIfMoved(start, delta);
}

void CNumSpin::StepBy(int delta)
{
    CNumEdit* buddy = m_pBuddy;
    if (buddy == nullptr)
        return;
    const int before = m_nPos;
    // GetPos re-reads the edit, so typed text counts here even when the edit is not dirty.
    const int start = GetPos();
    // Kind 0 forces the plain unit step whatever m_nKind is.
    m_nPos = SpinTarget(0, start, delta, m_nMin, m_nMax);
    if (m_nPos != before)
        m_held.MarkChanged();
    // With a press held, nothing is written to the edit or sent here; only m_nPos and the changed
    // mark move.
    if (m_held.IsPressed())
        return;
    // For delays, DelayStep may replace the plain target with its own unit step and writes the
    // edit itself.
    if (m_nKind == SPINKIND_DELAY) {
        DelayStep(start, delta);
        SendCommand();
        PostDelayStepIfMoved(start, delta);
        return;
    }
    buddy->SetValue(m_nPos);
    SendCommand();
}

void CNumSpin::SendCommand()
{
    // The control id goes in wParam and this widget in lParam on every path that reports a change.
    SendMessage(parentWidget(), WM_COMMAND, static_cast<WPARAM>(GetCtrlId(this)), reinterpret_cast<LPARAM>(this));
}

void CNumSpin::PostDelayStepIfMoved(int start, int delta)
{
    // Linked delays copy this step onto themselves: a step that left this
    // delay where it was (held at the end of its range) must not move them,
    // or the group's time alignment drifts with every repeat.
    if (m_nPos != start)
        PostMessage(parentWidget(), WM_DELAY_STEP, static_cast<WPARAM>(GetCtrlId(this)), delta);
}

void CNumSpin::OnReportTimer()
{
    // Sends only when m_held's Tick returns true and a parent exists to receive it.
    if (parentWidget() != nullptr && m_held.Tick())
        SendCommand();
}

void CNumSpin::OnAutoRepeat()
{
    // Stops the timer when it fires with no press held.
    if (!m_held.IsPressed()) {
        m_autoRepeat.stop();
        return;
    }
    // The first tick comes after kAutoRepeatDelayMs; restarting the same timer switches it to the
    // steady period for every later tick.
    if (!m_bRepeating) {
        m_bRepeating = true;
        m_autoRepeat.start(kAutoRepeatPeriodMs, this);
    }
    DeltaPos(m_nArrow);
}

void CNumSpin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The report timer starts before the first step, so changes made while held are sent on its
    // ticks.
    m_report.start(m_nRepeatMs, this);
    m_held.Press();
    // The upper half steps up: with height 22, y below 11 gives +1 and 11 or more gives -1.
    m_nArrow = event->position().y() < height() / 2.0 ? 1 : -1;
    m_bRepeating = false;
    m_autoRepeat.start(kAutoRepeatDelayMs, this);
    update();
    // The first step happens on the press itself; the auto-repeat only adds the later ones.
    DeltaPos(m_nArrow);
    event->accept();
}

void CNumSpin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_report.stop();
    m_autoRepeat.stop();
    m_nArrow = 0;
    update();
    // A last WM_COMMAND goes out when m_held's Release returns true.
    if (m_held.Release())
        SendCommand();
    event->accept();
}

void CNumSpin::Wheel(int angleDelta)
{
    // Add turns the angle into whole notches, possibly none; each notch becomes one DeltaPos, so
    // -2 gives two steps of -1.
    const int notches = m_wheel.Add(angleDelta);
    for (int i = 0; i < std::abs(notches); ++i)
        DeltaPos(notches > 0 ? 1 : -1);
}

void CNumSpin::wheelEvent(QWheelEvent* event)
{
    Wheel(event->angleDelta().y());
    event->accept();
}

void CNumSpin::timerEvent(QTimerEvent* event)
{
    // The two timers are told apart by id; any other timer goes to QWidget.
    if (event->timerId() == m_report.timerId())
        OnReportTimer();
    else if (event->timerId() == m_autoRepeat.timerId())
        OnAutoRepeat();
    else
        QWidget::timerEvent(event);
}

bool CNumSpin::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys and the wheel matter; the comparison uses the plain object,
    // so it is safe while the buddy is being destroyed.
    const QEvent::Type type = event->type();
    // m_pBuddy is checked as well, so events for an edit that is already gone pass through
    // untouched.
    if ((type == QEvent::KeyPress || type == QEvent::Wheel) && watched == m_pBuddyObject && m_pBuddy) {
        if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Returning true below keeps the edit from also handling the key.
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                DeltaPos(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
        } else {
            // The wheel over the edit is consumed, so it steps the value instead of reaching the
            // edit.
            Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
            return true;
        }
    }
    // Other keys and events keep their normal handling.
    return QWidget::eventFilter(watched, event);
}

void CNumSpin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = QColor::fromRgb(art::palette::Navy).lighter(170);
    const QColor lit = QColor::fromRgb(art::palette::Teal);
    const QColor ink = QColor::fromRgb(art::palette::LightText);
    const int h = height();
    const int w = width();
    const QRectF up(0, 0, w, h / 2.0);
    const QRectF down(0, h / 2.0, w, h / 2.0);
    // The pressed half is lit; m_nArrow is 0 with no press, so both halves then show the face
    // colour.
    p.fillRect(up, m_nArrow > 0 ? lit : face);
    p.fillRect(down, m_nArrow < 0 ? lit : face);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawLine(QPointF(0, h / 2.0), QPointF(w, h / 2.0));

    // The arrows dim when this widget's window or the buddy edit is disabled.
    const QColor arrow = IsWindowEnabled(*this) && (!m_pBuddy || m_pBuddy->IsEditEnabled()) ? ink : ink.darker(160);
    auto triangle = [&](const QRectF& r, bool pointsUp) {
        const double cx = r.center().x();
        // The size is 0.28 of the half's shorter side: at 16x11 that is 3.08 px, so the triangle
        // is about 6.2 px wide and 3.7 px high.
        const double half = std::min(r.width(), r.height()) * 0.28;
        const double cy = r.center().y();
        QPainterPath path;
        if (pointsUp) {
            path.moveTo(cx - half, cy + half * 0.6);
            path.lineTo(cx + half, cy + half * 0.6);
            path.lineTo(cx, cy - half * 0.6);
        } else {
            path.moveTo(cx - half, cy - half * 0.6);
            path.lineTo(cx + half, cy - half * 0.6);
            path.lineTo(cx, cy + half * 0.6);
        }
        path.closeSubpath();
        p.fillPath(path, arrow);
    };
    triangle(up, true);
    triangle(down, false);
}
