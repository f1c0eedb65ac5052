/*
 * A drop-down button that owns a CDropWnd, created on demand, and forwards list calls to the list
 * inside it. A left press toggles that window, placed by CComBoxBtn::CalcDropRect below the button
 * on its screen. The window sends the chosen index back as a window message. event() routes that
 * message to OnWindowMessage, which updates the text, posts the choice to the parent and remembers
 * it.
 */
#include "controls/DropBtn.h"

#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

CDropBtn::CDropBtn(QWidget* parent, QColor ink, QColor face, QColor hoverFace, const QFont* font)
    : QAbstractButton(parent), m_ink(ink), m_face(face), m_hoverFace(hoverFace),
      m_font(font != nullptr ? *font : art::LatinFont(15))
{
}

CDropBtn::~CDropBtn() = default;

void CDropBtn::CreateDropList()
{
    // Until the first call List() is null, so AddString, ResetContent, SetCurSel and GetCurSel
    // give -1 or do nothing. Calling again hands over the font again, which the list ignores.
    if (m_dropWnd == nullptr)
        m_dropWnd = new CDropWnd(this);
    m_dropWnd->List()->SetListFont(m_font);
}

CDropListBox* CDropBtn::List() const
{
    return m_dropWnd != nullptr ? m_dropWnd->List() : nullptr;
}

bool CDropBtn::IsListShown() const
{
    return m_dropWnd != nullptr && m_dropWnd->IsShown();
}

int CDropBtn::AddString(const QString& text)
{
    return List() != nullptr ? List()->AddString(text) : -1;
}

void CDropBtn::ResetContent()
{
    if (List() != nullptr)
        List()->ResetContent();
}

void CDropBtn::SetCurSel(int index)
{
    if (List() == nullptr)
        return;
    List()->SetCurSel(index);
    // The text follows the list's resulting selection. An index out of range leaves none, and
    // GetText(-1) gives an empty string, which clears the text.
    if (m_textUpdate)
        setText(List()->GetText(List()->GetCurSel()));
    update();
}

int CDropBtn::GetCurSel() const
{
    return List() != nullptr ? List()->GetCurSel() : -1;
}

LRESULT CDropBtn::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM)
{
    if (msg != WM_COMBOBTN_SELCHANGE || List() == nullptr)
        return 0;
    const int index = static_cast<int>(wParam);
    if (index < 0 || index >= List()->GetCount())
        return 0;
    if (m_textUpdate)
        setText(List()->GetText(index));
    // Posted, not sent, so the parent handles it after this returns; wParam is the user value,
    // lParam the index.
    if (parentWidget() != nullptr)
        PostMessage(parentWidget(), WM_COMBOBTN_SELCHANGE, static_cast<WPARAM>(m_userValue),
                    static_cast<LPARAM>(index));
    // Remembered for refills: the list's AddString puts the selection back on it when new content
    // arrives.
    List()->SetCurIndex(index);
    update();
    return 0;
}

bool CDropBtn::event(QEvent* event)
{
    if (DispatchWindowMessage(event, *this))
        return true;
    return QAbstractButton::event(event);
}

void CDropBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(CurrentFaceColor());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(m_font);
    p.setPen(m_ink);
    const QFontMetrics fm(m_font);
    const int m = fm.horizontalAdvance(QLatin1Char('M'));
    // The text stops m+6 pixels short of the right edge. Example: with an M 10 px wide in a 100 px
    // button, the text runs from x 3 to 83. The triangle spans x 86 to 96 and is 5 px tall,
    // centred vertically.
    QRect textBox = rect().adjusted(3, 0, -(m + 6), 0);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    // A small filled triangle near the right edge, as wide as an "M".
    const double half = m / 2.0;
    const double cx = width() - 4 - half;
    const double cy = height() / 2.0;
    QPainterPath arrow;
    arrow.moveTo(cx - half, cy - half / 2);
    arrow.lineTo(cx + half, cy - half / 2);
    arrow.lineTo(cx, cy + half / 2);
    arrow.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(m_ink);
    p.drawPath(arrow);
}

void CDropBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dropWnd != nullptr) {
        // The drop window's filter ignores presses on its owner, leaving this toggle to handle
        // them.
        if (m_dropWnd->IsShown()) {
            m_dropWnd->HideList();
        } else {
            const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
            const QScreen* scr = screen();
            const QRect work = scr != nullptr ? scr->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
            m_dropWnd->ShowAt(CComBoxBtn::CalcDropRect(onScreen, work, width(), List()->GetCount(),
                                                       List()->ItemHeight(), CComBoxBtn::kListHeightLimit));
            // With focus on the list, its focus-out closes the window when the user moves
            // elsewhere.
            List()->setFocus(Qt::OtherFocusReason);
        }
    }
    QAbstractButton::mousePressEvent(event);
}

void CDropBtn::enterEvent(QEnterEvent* event)
{
    // The face colour depends on m_hover, so entering and leaving both repaint.
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CDropBtn::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
