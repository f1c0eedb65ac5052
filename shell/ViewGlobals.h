#pragma once
// Program-wide values the tuning view sets for the rest of the shell.
#include <QString>

// The view mode: 1 for the whole run (no command changes it).
extern int g_nViewMode;

// The help files, beside the program (never the current directory).
extern QString g_szHelpFileCn;
extern QString g_szHelpFileEn;
