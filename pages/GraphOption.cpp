/*
 * Defines the output graph's EQ-curve flag, on by default.
 */
#include "pages/GraphOption.h"

int g_showEqCurveOnOutputGraph = 1;
