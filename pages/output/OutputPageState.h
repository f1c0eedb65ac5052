#pragma once
// State of the output page that outlives a single refresh. UI thread only.

// The output of the page's previous full refresh (0 at start); only the
// output page reads and writes it.
extern int g_nLastRefreshedOutput;
// 1 while the low-gain panel stands in place of the master-level controls.
extern int g_bLowGainShown;
