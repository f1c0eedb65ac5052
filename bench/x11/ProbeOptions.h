#pragma once
// The probe's command line:
//
//   vxt_x11_probe launch  [OPTIONS] -- COMMAND...   launch time of any window
//   vxt_x11_probe session [OPTIONS] -- COMMAND...   the whole run of vxt281
//
// OPTIONS (times in milliseconds):
//   --quiet MS      a repaint has settled after this long without damage (150)
//   --wave-gap MS   damage this far apart starts a new wave (5)
//   --drag-quiet MS the settle time of one drag move (100)
//   --patience MS   the longest wait for anything before giving up (60000)
//   --clicks N      clicks per measured row (5)
//   --moves N       pointer moves of the drag (60)
//   --shots DIR     a picture of the screen after each phase, into DIR
#include "ScreenProbe.h"

#include <optional>
#include <string>
#include <vector>

namespace xbench {

enum class ProbeMode { Launch, Session };

struct ProbeOptions {
    ProbeMode mode = ProbeMode::Launch;
    Millis quiet{150};
    Millis waveGap{5};
    Millis dragQuiet{100};
    Millis patience{60000};
    int clicks = 5;
    int moves = 60;
    std::string shotsDir;
    std::vector<std::string> command;
};

// The options, or nothing (with a message on stderr) when they do not parse.
std::optional<ProbeOptions> ParseProbeOptions(int argc, char** argv);

} // namespace xbench
