#include "controls/DropWnd.h"

#include "controls/DropListBox.h"
#include "platform/MessageIds.h"

#include <QApplication>
#include <QMouseEvent>

CDropWnd::CDropWnd(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner)
{
    setObjectName(QStringLiteral("dropWnd"));
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    m_list = new CDropListBox(this);
    connect(m_list, &CDropListBox::selChange, this, &CDropWnd::OnListSelChange);
    connect(m_list, &CDropListBox::focusLost, this, [this] {
        // Focus moving inside the window (to its scroll bar) is no loss.
        if (!isAncestorOf(QApplication::focusWidget()))
            HideList();
    });
    resize(0, 0);
}

CDropWnd::~CDropWnd()
{
    qApp->removeEventFilter(this);
}

void CDropWnd::ShowAt(const QRect& screenRect)
{
    setGeometry(screenRect);
    m_list->setGeometry(rect());
    m_shown = true;
    qApp->installEventFilter(this);
    show();
    raise();
}

void CDropWnd::HideList()
{
    hide();
}

void CDropWnd::hideEvent(QHideEvent* event)
{
    m_shown = false;
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void CDropWnd::OnListSelChange(QPoint globalCursor)
{
    // The chosen entry is the selected one (not whichever the list happened
    // to draw last); a heading or no selection chooses nothing.
    const int index = m_list->GetCurSel();
    const DropListItem* record = m_list->RecordAt(index);
    if (record == nullptr || record->heading)
        return;
    // A selection moved by the keyboard is no choice: closing puts the
    // list's selection back.
    const bool chosen = geometry().contains(globalCursor);
    if (chosen)
        m_list->SetCurSel(index);
    HideList();
    if (chosen && m_owner)
        SendMessage(m_owner, WM_COMBOBTN_SELCHANGE, static_cast<WPARAM>(index), 0);
}

void CDropWnd::resizeEvent(QResizeEvent* event)
{
    m_list->setGeometry(rect());
    QWidget::resizeEvent(event);
}

bool CDropWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (m_shown && event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool mine = widget != nullptr && (widget == this || isAncestorOf(widget));
        const bool owners = widget != nullptr && m_owner && (widget == m_owner || m_owner->isAncestorOf(widget));
        if (widget != nullptr && !mine && !owners)
            HideList();
    }
    return QWidget::eventFilter(watched, event);
}
