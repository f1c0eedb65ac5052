#pragma once
// The borderless, top-most window that holds a combo button's list while it
// is open. A choice made with the mouse inside it goes to the owner button as
// WM_COMBOBTN_SELCHANGE (wParam = the index, sent); a selection moved by the
// keyboard is cancelled (the list goes back to the selection it opened
// with). The
// window closes on a choice, when the list loses the focus and on a mouse
// press anywhere outside it and its owner (the owner handles its own clicks).
#include <QPointer>
#include <QWidget>

class CDropListBox;

class CDropWnd : public QWidget {
    Q_OBJECT
public:
    // The window belongs to `owner` (destroyed with it) and reports to it.
    explicit CDropWnd(QWidget* owner);
    ~CDropWnd() override;

    CDropListBox* List() const { return m_list; }
    bool IsShown() const { return m_shown; }
    // Moves the window to the screen rectangle and shows it.
    void ShowAt(const QRect& screenRect);
    void HideList();

    // The list's selection-change notice, with the cursor's screen position.
    void OnListSelChange(QPoint globalCursor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> m_owner;
    bool m_shown = false;
    CDropListBox* m_list = nullptr;
};
