#pragma once
// Whether the output page's graph draws the EQ curve of the output under
// edit (1, the default) or not; read from the settings at start-up.
extern int g_showEqCurveOnOutputGraph;
