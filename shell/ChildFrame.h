#pragma once
// The borderless child frame at the top-left corner of the main frame; it
// holds the tuning view, which sizes it to its form.
#include <QColor>
#include <QSize>
#include <QWidget>

#include "res/Palette.h"

class CChildFrame : public QWidget {
    Q_OBJECT
public:
    // Created larger than the main frame; the main frame's region clips it.
    static constexpr QSize kInitialSize{1254, 775};
    // Dark navy of the program's panels, shown wherever no view covers the frame.
    static constexpr QColor kBackground = art::palette::Color(art::palette::Navy);

    explicit CChildFrame(QWidget* parent);
};
