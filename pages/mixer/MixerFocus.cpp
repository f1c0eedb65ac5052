// Keys on the mixer page: Enter and Tab walk the page's own order of
// fields, Esc hands the focus to the page, and the field reached selects
// the output it belongs to.
#include "pages/mixer/Level_Delay_Dlg.h"

#include "controls/NumEdit.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

using namespace mixerpage;

// Returning true swallows the key. Enter is swallowed and a Tab posted to the focused widget in
// its place, so the commit and the move happen when that Tab comes back through here.
bool CLevel_Delay_Dlg::PreTranslateMessage(QWidget*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QWidget* focus = QApplication::focusWidget();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter works as Tab: the field commits and the next one takes over.
        if (focus != nullptr)
            QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return true;
    case Qt::Key_Tab:
        // Tab in a line edit asks for the next field in the page's own order; returning false lets
        // the Tab reach the field as well.
        if (qobject_cast<QLineEdit*>(focus) != nullptr)
            PostMessage(this, WM_FOCUS_NEXT_EDIT, static_cast<WPARAM>(GetCtrlId(focus)), VK_RIGHT);
        return false;
    case Qt::Key_Escape: setFocus(Qt::OtherFocusReason); return false;
    default: return false;
    }
}

void CLevel_Delay_Dlg::FocusNext(int id, int key)
{
    if (key != VK_RIGHT && key != VK_LEFT)
        return;
    const int count = static_cast<int>(m_focusOrder.size());
    const auto found = std::find(m_focusOrder.begin(), m_focusOrder.end(), id);
    const int at = found == m_focusOrder.end() ? -1 : static_cast<int>(found - m_focusOrder.begin());
    const int step = key == VK_RIGHT ? 1 : -1;
    // Right starts from the current place; left starts from it, or from count for an unknown or
    // first id. With at = -1, right gives index 0; with at = 0, left gives (30 - 1 + 30) % 30 =
    // 29, the last field. Hidden or missing controls are passed over, with at most count tries.
    int index = key == VK_RIGHT ? at : (at <= 0 ? count : at);
    QWidget* next = nullptr;
    for (int tried = 0; tried < count && next == nullptr; ++tried) {
        index = (index + step + count) % count;
        QWidget* control = FindCtrl(this, m_focusOrder[static_cast<std::size_t>(index)]);
        if (control != nullptr && !control->isHidden())
            next = control;
    }
    if (next == nullptr)
        return;
    next->setFocus(Qt::TabFocusReason);
    const int nextId = GetCtrlId(next);
    if (nextId >= kOutputEdit && nextId < kOutputEdit + kOutputs) {
        const int output = nextId - kOutputEdit;
        ShowLinkedLevels(output, true);
        SelectOutput(output);
    } else if (nextId >= kDelayEdit && nextId < kDelayEdit + kDelayPairs) {
        // A pair that serves no output gives -1 and so clears the selection.
        SelectOutput(OutputOfPair(nextId - kDelayEdit));
    } else {
        SelectOutput(-1);
    }
}
