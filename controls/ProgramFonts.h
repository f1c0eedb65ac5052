#pragma once
// Drawing objects shared by the whole program: seven fonts, the dialog
// background brush and the speaker-role popup menu of the output strips.
//
// They exist (empty) for the whole process but are only made while a
// ProgramDrawingObjects lives: create one in main() right after the
// QApplication and after g_bChinese is set, so the role menu starts in the
// user's language. Its destructor releases them before the application
// object goes away. UI thread only.
#include <QBrush>
#include <QFont>

class QAction;
class QMenu;

// Fonts by pixel size (all layout assumes 96 DPI). "Arial" is drawn with
// Liberation Sans, the Chinese "宋体" with WenQuanYi Micro Hei.
extern QFont g_fontArial16;      // preset manager's grid
extern QFont g_fontArial108;     // made, never used
extern QFont g_fontArial14;      // captions of the view, pages and strips
extern QFont g_fontArial14b;     // output page
extern QFont g_fontSong12;       // list headers, Chinese
extern QFont g_fontArial14c;     // list headers, English
extern QFont g_fontArial16Heavy; // input page, heaviest weight

// Background of the program's dialogs and of the view: RGB 227, 228, 238.
extern QBrush g_brushDialog;

// g_brushDialog, or its colour while the drawing objects do not exist.
QBrush DialogFaceBrush();

class QWidget;
// The dialog background on a window (DialogFaceBrush).
void ApplyDialogBrush(QWidget& window);

// The speaker-role popup: item 4100 ("no role") and the Front, Rear,
// Center and Subwoofer submenus with items 4100 + role. Null while the
// drawing objects do not exist.
extern QMenu* g_menuRouting;

// A font of the Arial family (Liberation Sans) by pixel size and GDI weight.
QFont ArialFont(int pixelSize, int weight = 400);

class ProgramDrawingObjects {
public:
    ProgramDrawingObjects();
    ~ProgramDrawingObjects();
    ProgramDrawingObjects(const ProgramDrawingObjects&) = delete;
    ProgramDrawingObjects& operator=(const ProgramDrawingObjects&) = delete;
};

// Builds the role menu anew in the language g_bChinese selects (the
// language switch calls it); the previous menu and its actions are deleted.
void LoadRoutingMenu();

// The action of a role in g_menuRouting; a code above 24 gives the "no
// role" item. Null while there is no menu.
QAction* RoutingMenuAction(int role);

// The menu command id an action of g_menuRouting carries, or -1.
int RoutingMenuId(const QAction* action);
