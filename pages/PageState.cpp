#include "pages/PageState.h"

int g_nCurPage = 1;
