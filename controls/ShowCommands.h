#pragma once
// Show commands of ShowWindow (the window system's numbers). The controls'
// and the pages' ShowWindow hide on SW_HIDE and show on any other command.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
