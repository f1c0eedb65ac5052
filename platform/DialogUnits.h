#pragma once
// Dialog templates place controls in dialog units: across, a quarter of the
// template font's average character width; down, an eighth of its height.
// Windows converts each edge with MulDiv (rounded half away from zero), so
// a control's size is the difference of its converted edges, not its
// converted width. Every window converts its layout table through here.
#include <QRect>

// Pixels across = MulDiv(units, xNum, xDen); down = MulDiv(units, yNum, yDen).
struct DialogUnitScale {
    int xNum;
    int xDen;
    int yNum;
    int yDen;

    // The usual form: base units measured from the font (average width, height).
    static constexpr DialogUnitScale FromBaseUnits(int baseX, int baseY) { return {baseX, 4, baseY, 8}; }
};

// The template fonts, measured at 96 DPI.
namespace dlu {
inline constexpr DialogUnitScale kMsSansSerif8 = DialogUnitScale::FromBaseUnits(6, 13);
// Arial 7 (9 pixels): average width 5, cell height 11.
inline constexpr DialogUnitScale kArial7 = DialogUnitScale::FromBaseUnits(5, 11);
inline constexpr DialogUnitScale kArial8 = DialogUnitScale::FromBaseUnits(6, 13);
inline constexpr DialogUnitScale kArial9 = DialogUnitScale::FromBaseUnits(7, 14);
// A template that names no font takes the system dialog font's units.
inline constexpr DialogUnitScale kDefault = kMsSansSerif8;
} // namespace dlu

// number * numerator / denominator, rounded half away from zero; 0 for a
// zero denominator (Windows answers -1 there; no layout asks it).
int MulDiv(int number, int numerator, int denominator);

int DluToPixelsX(const DialogUnitScale& scale, int units);
int DluToPixelsY(const DialogUnitScale& scale, int units);
// A template rectangle (x, y, cx, cy in dialog units) in pixels.
QRect DluRect(const DialogUnitScale& scale, int x, int y, int cx, int cy);
// A dialog's client size (cx, cy in dialog units) in pixels.
QSize DluSize(const DialogUnitScale& scale, int cx, int cy);
