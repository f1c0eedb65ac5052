#pragma once
// The program's one top-level window: borderless, fixed in size, centred,
// with its outermost two pixels cut away. It holds the child frame, which
// holds the tuning view.
#include <QSize>
#include <QWidget>

class CChildFrame;
class QScreen;

class CMainFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kFrameSize{1204, 670};
    // Size taken after the display settings change (the window then sits at 0,0).
    static constexpr QSize kDisplayChangeSize{1254, 706};
    // Pixels the window region trims off every edge.
    static constexpr int kRegionInset = 2;

    explicit CMainFrame(QWidget* parent = nullptr);

    CChildFrame* ChildFrame() const { return m_childFrame; }

public slots:
    // The display settings changed: move to the top-left corner at the larger size and show.
    void OnDisplayChange();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WatchScreen(QScreen* screen);
    void CentreOnScreen();

    CChildFrame* m_childFrame;
};
