// Keyboard navigation of the input page: Enter, Tab and Esc in the band
// edits, the arrow keys between bands, and the pointer kept off the graph
// while the keyboard moves the focus.
#include "pages/input/InPutDlg.h"

#include "controls/BitButton.h"
#include "controls/NumEdit.h"
#include "pages/graph/FStatic.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"

#include <QCursor>
#include <QKeyEvent>

using namespace inpage;

namespace {

// The band of a band edit id and the first id of its row, or -1.
struct EditRow {
    int first;
    int band;
};

EditRow RowOf(int id)
{
    for (int first : {kFreqEdit, kWidthEdit, kGainEdit})
        if (id >= first && id < first + kShownBands)
            return {first, id - first};
    return {-1, -1};
}

} // namespace

bool CInPutDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* edit = qobject_cast<CNumEdit*>(watched);
    const int id = edit != nullptr ? GetCtrlId(edit) : -1;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_btnEqMode->GetCheck())
            PostMessage(this, WM_FOCUS_NEXT_EDIT, static_cast<WPARAM>(id), VK_RIGHT);
        else
            PostMessage(this, WM_EDIT_COMMIT, static_cast<WPARAM>(id), 0);
        break;
    case Qt::Key_Tab:
        PostMessage(this, WM_FOCUS_NEXT_EDIT, static_cast<WPARAM>(id), VK_RIGHT);
        break;
    case Qt::Key_Escape:
        setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
    // The key then goes on to the edit as usual.
    return QWidget::eventFilter(watched, event);
}

void CInPutDlg::OnFocusNextEdit(int id, int key)
{
    if (key == VK_LEFT)
        FocusPreviousBandEdit(id);
    else if (key == VK_RIGHT)
        FocusNextBandEdit(id);
    WarpPointerOffGraph();
}

void CInPutDlg::FocusNextBandEdit(int id)
{
    const EditRow row = RowOf(id);
    if (row.band < 0 || (m_btnEqMode->GetCheck() && row.first != kGainEdit))
        return;
    FocusBandEdit(row.band == kLastShownBand ? row.first : id + 1);
}

void CInPutDlg::FocusPreviousBandEdit(int id)
{
    const EditRow row = RowOf(id);
    if (row.band < 0 || (m_btnEqMode->GetCheck() && row.first != kGainEdit))
        return;
    FocusBandEdit(row.band == 0 ? row.first + kLastShownBand : id - 1);
}

void CInPutDlg::OnEditCommit(int id)
{
    const EditRow row = RowOf(id);
    if (row.first == kFreqEdit)
        FocusBandEdit(kWidthEdit + row.band);
    else if (row.first == kWidthEdit)
        FocusBandEdit(kGainEdit + row.band);
    else if (row.first == kGainEdit)
        FocusBandEdit(kFreqEdit + (row.band + 1) % kShownBands);
}

void CInPutDlg::FocusBandEdit(int id)
{
    auto* edit = qobject_cast<CNumEdit*>(FindCtrl(this, id));
    if (edit == nullptr)
        return;
    edit->setFocus(Qt::TabFocusReason);
    SelectBand(RowOf(id).band, nullptr);
}

void CInPutDlg::WarpPointerOffGraph()
{
    // Where the graph is now on the screen: the page may have moved since.
    const QRect onScreen(m_eqGraph->mapToGlobal(QPoint(0, 0)), m_eqGraph->size());
    if (onScreen.contains(QCursor::pos()))
        QCursor::setPos(m_eqGraph->mapToGlobal(QPoint(0, m_eqGraph->height())));
}
