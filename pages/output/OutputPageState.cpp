/*
 * Defines both output-page state globals, each starting at zero.
 */
#include "pages/output/OutputPageState.h"

int g_nLastRefreshedOutput = 0;
int g_bLowGainShown = 0;
