#pragma once
// A static picture: shows its picture as it is, whatever the enabled state
// of its window. A QLabel greys its picture whenever an ancestor is
// disabled, and the view is disabled while a transfer runs.
#include <QLabel>

class CPictureStatic : public QLabel {
    Q_OBJECT
public:
    explicit CPictureStatic(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
