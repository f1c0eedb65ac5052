/*
 * Defines the page state: output page first, low-gain panel hidden.
 */
#include "pages/PageState.h"

int g_nCurPage = 1;
int g_nLastRefreshedOutput = 0;
int g_bLowGainShown = 0;
