#pragma once
// What the preset windows share of their look: the template font of their
// dialogs, the dialog face, texts as QStrings, and placing controls from a
// layout table in dialog units.
#include "model/Texts.h"
#include "platform/DialogUnits.h"

#include <QFont>
#include <QString>

class CDialog;
class QPushButton;
class QWidget;

// A text of the language in use now.
QString Tr(const BilingualText& text);

// The templates' Arial 9 (12 pixels at 96 DPI), Chinese glyphs while the
// interface is Chinese.
QFont TemplateFont();

// The program's dialog face (g_brushDialog) as the window's background.
void ApplyDialogFace(QWidget& window);

// A dialog window as its template gives it: the template font, the dialog
// face and the fixed size, in the template font's units.
void SetUpTemplateWindow(QWidget& window, int widthDlu, int heightDlu);

// One control of a template: id, then x, y, cx, cy in dialog units.
struct TemplateItem {
    int id;
    int x;
    int y;
    int cx;
    int cy;
};

// Gives the control its id and its place.
void PlaceControl(QWidget* control, const DialogUnitScale& scale, const TemplateItem& item);

// A template dialog's OK and Cancel buttons in their places: OK is the
// default button, Cancel never takes Enter, and their clicks run the
// dialog's OnOK and OnCancel.
struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancelButtons AddOkCancelButtons(CDialog& dialog, const TemplateItem& okItem, const TemplateItem& cancelItem);
