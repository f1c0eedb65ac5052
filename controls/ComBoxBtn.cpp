/*
 * Draws a picture button that shows the current item's text and drives a CDropWnd list built by
 * CreateDropList; before that the list operations do nothing or return -1. A left press opens the
 * list at the rectangle CalcDropRect works out, or closes it when the press falls outside that
 * rectangle. A WM_COMBOBTN_SELCHANGE reaching the button, with the index in wParam, goes through
 * event and OnWindowMessage to OnChosen, which forwards it to the parent with the notification
 * value added; the wheel posts the same message itself. Picture, size, text colour and font follow
 * the enabled, hover and highlight states.
 */
#include "controls/ComBoxBtn.h"

#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "controls/WindowEnabled.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>

namespace {
// Qt reports one wheel notch as 120 in angleDelta; smaller deltas, as from touchpads, add up in
// m_wheelSum until they reach it.
constexpr int kWheelNotch = 120;
const QString kNullText = QStringLiteral("NULL");

QFont DefaultComboFont()
{
    QFont font = art::LatinFont(14);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}
} // namespace

CComBoxBtn::CComBoxBtn(QWidget* parent)
    : QAbstractButton(parent), m_normalFont(DefaultComboFont()), m_hoverFont(DefaultComboFont()),
      m_handCursor(LoadHandCursor())
{
    // Tracking delivers move events without a pressed button, which is what turns the hover look
    // on.
    setMouseTracking(true);
    PreSubclassWindow(button_style::kPushButton);
    setCursor(HandOrArrow(m_showHandCursor, m_handCursor));
}

CComBoxBtn::~CComBoxBtn() = default;

void CComBoxBtn::PreSubclassWindow(unsigned style)
{
    m_alignment = AlignmentForStyle(style, m_alignment);
    m_drawMode = DrawModeForStyle(style);
    update();
}

void CComBoxBtn::SetBitmaps(unsigned normal, unsigned hover)
{
    m_normalBitmap = normal;
    m_hoverBitmap = hover;
    FitToBitmap(*this, normal);
    update();
}

void CComBoxBtn::SetDisabledBitmap(unsigned id)
{
    m_disabledBitmap = id;
    UpdateLook();
}

void CComBoxBtn::SetTextColors(QColor normal, QColor hover)
{
    m_normalText = normal;
    m_hoverText = hover;
    update();
}

void CComBoxBtn::SetHighlightColors(unsigned bitmap, QColor text)
{
    m_highlightBitmap = bitmap;
    m_highlightText = text;
}

void CComBoxBtn::SetHighlight(bool on)
{
    if (m_highlight == on)
        return;
    m_highlight = on;
    update();
}

void CComBoxBtn::SetFonts(const QFont& normal, const QFont& hover)
{
    m_normalFont = normal;
    m_hoverFont = hover;
    update();
}

void CComBoxBtn::SetTextLayout(int leftInset, int rightInset, Qt::Alignment format)
{
    m_textLeftInset = leftInset;
    m_textRightInset = rightInset;
    m_textFormat = format & Qt::AlignHorizontal_Mask;
    update();
}

bool CComBoxBtn::CreateDropList(QWidget* ownerPage, unsigned notifyValue)
{
    m_listWidth = width();
    if (m_dropWnd == nullptr)
        m_dropWnd = new CDropWnd(this);
    m_dropWnd->List()->SetListFont(m_normalFont);
    m_ownerPage = ownerPage;
    m_notifyValue = notifyValue;
    return true;
}

CDropListBox* CComBoxBtn::List() const
{
    return m_dropWnd != nullptr ? m_dropWnd->List() : nullptr;
}

bool CComBoxBtn::IsListShown() const
{
    return m_dropWnd != nullptr && m_dropWnd->IsShown();
}

int CComBoxBtn::AddString(const QString& text)
{
    return List() != nullptr ? List()->AddString(text) : -1;
}

int CComBoxBtn::AddItem(int index, const QString& text)
{
    return List() != nullptr ? List()->InsertString(index, text) : -1;
}

void CComBoxBtn::ResetContent()
{
    if (List() != nullptr)
        List()->ResetContent();
}

void CComBoxBtn::SetCurSel(int index)
{
    if (List() == nullptr)
        return;
    List()->SetCurSel(index);
    setText(IsWindowEnabled(*this) ? List()->GetText(List()->GetCurSel()) : kNullText);
    // Drawn with the window's next paint: a repaint now would also paint
    // everything else the window has pending, half-reloaded pages included.
    update();
}

int CComBoxBtn::GetCurSel() const
{
    return List() != nullptr ? List()->GetCurSel() : -1;
}

void CComBoxBtn::EnableWindow(bool enable)
{
    if (m_showNull && enable && List() != nullptr)
        setText(List()->GetText(List()->GetCurSel()));
    setEnabled(enable);
}

QRect CComBoxBtn::CalcDropRect(const QRect& buttonOnScreen, const QRect& workArea, int listWidth, int count,
                               int itemHeight, int heightLimit)
{
    // Edges as the window system counts them: right and bottom exclusive.
    const int left = buttonOnScreen.left();
    const int top = buttonOnScreen.top();
    const int bottom = buttonOnScreen.top() + buttonOnScreen.height();
    const int workBottom = workArea.top() + workArea.height();
    int height = heightLimit;
    // The product is taken in long long so a large count times item height cannot overflow before
    // the comparison; an empty list or zero item height keeps the full limit.
    if (count > 0 && itemHeight > 0 && static_cast<long long>(count) * itemHeight < heightLimit)
        height = count * itemHeight;
    // Button top 100, height 20, 5 items of 18: height 90, list from 119 to 210 (91 tall,
    // overlapping the button's last row); with the work area ending at 200 it moves above, from 10
    // to 100.
    int dropTop = bottom - 1;
    int dropBottom = bottom + height;
    if (dropBottom > workBottom) {
        dropBottom = top;
        dropTop = dropBottom - height;
    }
    return QRect(left, dropTop, listWidth, dropBottom - dropTop);
}

void CComBoxBtn::ShowDropList()
{
    if (m_dropWnd == nullptr)
        return;
    const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* scr = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    // Without any screen the work area is made huge, so the list opens below.
    const QRect workArea = scr != nullptr ? scr->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    m_dropRect = CalcDropRect(onScreen, workArea, m_listWidth, List()->GetCount(), List()->ItemHeight(),
                              m_listHeightLimit);
    m_dropWnd->ShowAt(m_dropRect);
}

unsigned CComBoxBtn::CurrentBitmapId() const
{
    if (!IsWindowEnabled(*this))
        return m_disabledBitmap;
    return m_hover ? m_hoverBitmap : m_normalBitmap;
}

QColor CComBoxBtn::CurrentTextColor() const
{
    // Priority is disabled, then hover, then highlight, then normal, so hovering hides the
    // highlight colour.
    if (!IsWindowEnabled(*this))
        return m_disabledText;
    if (m_hover)
        return m_hoverText;
    return m_highlight ? m_highlightText : m_normalText;
}

QString CComBoxBtn::ShownText() const
{
    // An empty text stays empty even while disabled with "NULL" display on.
    if (text().isEmpty())
        return {};
    if (!IsWindowEnabled(*this) && m_showNull)
        return kNullText;
    return text();
}

QSize CComBoxBtn::sizeHint() const
{
    // Without a normal picture the hint falls back to 86 x 18.
    return m_normalBitmap != 0 ? art::Size(static_cast<int>(m_normalBitmap)) : QSize(86, 18);
}

void CComBoxBtn::UpdateLook()
{
    // Hover and disabled pictures may differ in size, so the button is refitted to the picture it
    // now shows.
    FitToBitmap(*this, CurrentBitmapId());
    update();
}

void CComBoxBtn::OnChosen(int index)
{
    CDropListBox* list = List();
    // An index outside the list is ignored: no text change and nothing posted.
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return;
    setText(list->GetText(index));
    m_hover = true;
    update();
    // The parent gets the notification value in wParam and the index in lParam, unlike the message
    // this button receives, which carries the index in wParam.
    if (parentWidget() != nullptr)
        PostMessage(parentWidget(), WM_COMBOBTN_SELCHANGE, static_cast<WPARAM>(m_notifyValue),
                    static_cast<LPARAM>(index));
    list->SetCurIndex(index);
}

LRESULT CComBoxBtn::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_COMBOBTN_SELCHANGE)
        OnChosen(static_cast<int>(wParam));
    return 0;
}

bool CComBoxBtn::event(QEvent* event)
{
    // Posted window messages are handled before Qt's own event handling.
    if (DispatchWindowMessage(event, *this))
        return true;
    return QAbstractButton::event(event);
}

void CComBoxBtn::paintEvent(QPaintEvent*)
{
    if (m_drawMode == DrawMode::Radio)
        return;
    QPainter p(this);
    const unsigned id = CurrentBitmapId();
    if (id != 0)
        p.drawPixmap(0, 0, StretchBitmapToSize(art::Pixmap(static_cast<int>(id)), width(), height()));
    else
        p.fillRect(rect(), OwnPalette(*this).color(QPalette::Button));
    const QString shown = ShownText();
    if (shown.isEmpty())
        return;
    const bool enabled = IsWindowEnabled(*this);
    p.setFont(m_hover && enabled ? m_hoverFont : m_normalFont);
    p.setPen(CurrentTextColor());
    QRect box = rect();
    // The top-offset layout centres the text below a band of m_topOffset pixels; a disabled button
    // ignores the insets and uses the full width.
    if (m_topOffsetText) {
        box.setTop(box.top() + m_topOffset);
        p.drawText(box, Qt::AlignCenter, shown);
    } else if (!enabled) {
        p.drawText(box, static_cast<int>(m_textFormat | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    } else {
        box.setLeft(box.left() + m_textLeftInset);
        box.setRight(box.right() - m_textRightInset);
        p.drawText(box, static_cast<int>(m_textFormat | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    }
}

void CComBoxBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_hover = false;
        // A press toggles the list: it opens when hidden, and when shown it closes only if the
        // press lies outside the list's rectangle.
        if (m_dropWnd != nullptr) {
            if (m_dropWnd->IsShown()) {
                const QPoint global = event->globalPosition().toPoint();
                if (!m_dropRect.contains(global))
                    m_dropWnd->HideList();
            } else {
                ShowDropList();
            }
        }
        update();
    }
    QAbstractButton::mousePressEvent(event);
}

void CComBoxBtn::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_hover) {
        m_hover = true;
        UpdateLook();
    }
    const QPoint point = event->position().toPoint();
    // Hover focus is sent once per new mouse position, not on repeated moves to the same point.
    if (m_hoverFocus && m_lastMousePoint != point) {
        m_lastMousePoint = point;
        // While the list is open and focus is outside its window, the parent gets -1 as flags and
        // focus moves to the list.
        if (IsListShown()) {
            QWidget* focused = QApplication::focusWidget();
            if (focused == nullptr || !(focused == m_dropWnd || m_dropWnd->isAncestorOf(focused))) {
                SendHoverFocus(this, static_cast<unsigned long long>(-1));
                List()->setFocus(Qt::OtherFocusReason);
            }
        } else if (!hasFocus()) {
            SendHoverFocus(this, MouseKeyFlags(*event));
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CComBoxBtn::leaveEvent(QEvent* event)
{
    m_hover = false;
    UpdateLook();
    QAbstractButton::leaveEvent(event);
}

void CComBoxBtn::focusOutEvent(QFocusEvent* event)
{
    // Focus loss only clears the flag; the look changes at the next repaint or refit.
    m_hover = false;
    QAbstractButton::focusOutEvent(event);
}

void CComBoxBtn::wheelEvent(QWheelEvent* event)
{
    // Clamping keeps the sum within one notch, and a reversed turn cancels what was gathered: +60
    // then -60 gives 0, +60 then +60 gives a step.
    m_wheelSum = std::clamp(m_wheelSum + event->angleDelta().y(), -kWheelNotch, kWheelNotch);
    const int count = List() != nullptr ? List()->GetCount() : 0;
    if (m_wheelSum == -kWheelNotch || m_wheelSum == kWheelNotch) {
        // A negative delta (wheel turned towards the user) steps down to the next item; with no
        // selection (-1) either direction lands on item 0.
        const bool down = m_wheelSum < 0;
        m_wheelSum = 0;
        // An empty list has nothing to step to: no message at all.
        if (count > 0) {
            const int current = List()->GetCurSel();
            const int index = down ? std::min(current + 1, count - 1) : std::max(current - 1, 0);
            SetCurSel(index);
            if (parentWidget() != nullptr)
                PostMessage(parentWidget(), WM_COMBOBTN_SELCHANGE, static_cast<WPARAM>(m_notifyValue),
                            static_cast<LPARAM>(index));
        }
    }
    // Accepted even without a full notch so the parent does not scroll.
    event->accept();
}

void CComBoxBtn::changeEvent(QEvent* event)
{
    // Enabling or disabling swaps the picture and may change the size.
    if (event->type() == QEvent::EnabledChange)
        UpdateLook();
    QAbstractButton::changeEvent(event);
}
