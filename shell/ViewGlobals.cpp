/*
 * Storage for the view mode and the help-file paths declared in ViewGlobals.h.
 */
#include "shell/ViewGlobals.h"

int g_nViewMode = 1;
QString g_szHelpFileCn;
QString g_szHelpFileEn;
