#pragma once
// The program's tab look: flat, coloured, gradient-filled tabs whose colours
// are built from a base colour by lightening and darkening, with one set of
// look flags shared by every instance. The main view uses it with no tabs as
// the framed panel under the pages (background 0xEEE4E3 and the 3-D border).
#include "controls/BaseTabCtrl.h"

class CEnTabCtrl : public CBaseTabCtrl {
    Q_OBJECT
public:
    static constexpr unsigned LOOK_FLAT = 0x01;
    static constexpr unsigned LOOK_COLOR = 0x02;
    static constexpr unsigned LOOK_SELECTION = 0x04;
    static constexpr unsigned LOOK_GRADIENT = 0x08;
    static constexpr unsigned LOOK_BACKTABS = 0x10;
    static constexpr unsigned LOOK_ALL = 0x1F;

    explicit CEnTabCtrl(QWidget* parent = nullptr);
    ~CEnTabCtrl() override;

    // Class-wide: flags when enabling, none otherwise.
    static void EnableCustomLook(bool enable, unsigned flags);
    static unsigned LookFlags();

    // The look's colours (public so pages and tests can read them).
    QColor GetTabColor(bool selected) override;
    QColor GetTabTextColor(bool selected) override;

protected:
    void DrawItem(const TabDrawItem& item) override;
    void DrawMainBorder(const TabDrawItem& item) override;
    void DrawItemBorder(const TabDrawItem& item) override;

private:
    // Index of the tab last drawn (3 until one has been drawn).
    int m_drawingIndex = 3;
    QFont m_tabFont;
};
