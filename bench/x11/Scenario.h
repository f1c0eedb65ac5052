#pragma once
// What the probe measures. Each prints its samples on stdout, one
// "KEY VALUE" a line, and returns the process's exit code; it throws
// std::runtime_error when the program never gets where the run needs it.
#include "ProbeOptions.h"

namespace xbench {

// Launch to the first screen settled, for any window (the yardstick).
//   launch_ms, launch_waves
int RunLaunch(const ProbeOptions& options);

// The whole run of vxt281 against a device that answers at once:
//   launch_ms, launch_waves          start to the first screen settled
//   rss_connect_mib                  resident memory once the read at connect is done
//   first_mixer_ms, _waves           the first visit of the mixer page
//   to_mixer_ms, _waves              every later visit of it, per click
//   back_to_output_ms, _waves        the mixer page's way back, per click
//   select_output_ms, _waves         OUT2 / OUT1 alternately, per click
//   drag_ms, drag_waves              each pointer move of a band drag, to
//                                    the last drawing it caused
//   drag_graph_ms                    the same, to the graph's first repaint
//   drag_unpainted, drag_graph_unpainted   moves that drew nothing (there)
//   rss_used_mib                     after the mixer page and every output
int RunSession(const ProbeOptions& options);

} // namespace xbench
