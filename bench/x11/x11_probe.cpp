// Times what a user of the real program sees on an X server; see
// ProbeOptions.h for the command line and Scenario.h for what it prints.
#include "ProbeOptions.h"
#include "Scenario.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    const auto options = xbench::ParseProbeOptions(argc, argv);
    if (!options)
        return 2;
    try {
        return options->mode == xbench::ProbeMode::Launch ? xbench::RunLaunch(*options)
                                                          : xbench::RunSession(*options);
    } catch (const std::exception& error) {
        std::cerr << "vxt_x11_probe: " << error.what() << "\n";
        return 1;
    }
}
