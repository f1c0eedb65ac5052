#pragma once
// Program-wide state of the pages: which page the view shows and the
// entries of the numbered flag array (model/DataDefine.h) that the output
// page, its strips and the response graph keep there.
#include <cstddef>

extern int g_nCurPage; // 0 input, 1 output (the start page), 2 mixer

inline constexpr std::size_t PF_CURVE_SHOW_FIRST = 0; // 0..7: per-output curve show flags of the response graph
inline constexpr std::size_t PF_OUTPUT_PAGE_26 = 26;  // 26, 27, 29, 36: output page and strip state
inline constexpr std::size_t PF_OUTPUT_PAGE_27 = 27;
inline constexpr std::size_t PF_OUTPUT_PAGE_29 = 29;
inline constexpr std::size_t PF_OUTPUT_PAGE_36 = 36;

// The output of the output page's previous full refresh (0 at start); only
// the output page reads and writes it.
extern int g_nLastRefreshedOutput;
// 1 while the low-gain panel stands in place of the master-level controls.
extern int g_bLowGainShown;
