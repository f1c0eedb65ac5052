#pragma once
// Which parts of a window were painted, and what the window shows now:
// for tests of repaints that must cover what changed, and no more.
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace testsupport {

// The paint events a widget receives (its own client pixels).
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& watched) { watched.installEventFilter(this); }

    void Clear()
    {
        painted = QRegion();
        paints = 0;
    }

    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

// Whether `holder` repaints the whole of itself, every control it shows
// included, while the focus goes from `edit` to it and back: a holder that
// draws no focus repaints the edit and what follows the edit's focus.
inline bool RepaintedWholeAsFocusVisits(QWidget& holder, QWidget& edit)
{
    const auto settle = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    edit.setFocus(Qt::OtherFocusReason);
    settle();
    std::vector<std::unique_ptr<PaintRecorder>> recorders;
    std::vector<QWidget*> shown{&holder};
    for (QWidget* control : holder.findChildren<QWidget*>())
        if (control->isVisible())
            shown.push_back(control);
    for (QWidget* widget : shown)
        recorders.push_back(std::make_unique<PaintRecorder>(*widget));
    holder.setFocus(Qt::MouseFocusReason);
    settle();
    edit.setFocus(Qt::OtherFocusReason);
    settle();
    return std::all_of(recorders.begin(), recorders.end(), [](const auto& r) { return r->paints > 0; });
}

// The widget's pixels as its window shows them now, taken from the
// window's backing store: what the paints so far left there, not a fresh
// rendering (which QWidget::grab would be).
inline QImage ShownPixels(QWidget& widget)
{
    QWidget* top = widget.window();
    const QPoint at = widget.mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), widget.width(), widget.height()).toImage();
}

} // namespace testsupport
