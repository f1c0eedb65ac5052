/*
 * Parses the probe's command line: the mode word first, then name and value pairs up to "--", then
 * the command to run. Each pair goes through SetOption, which takes --shots as a folder and looks
 * up every other name in a table of setters that need a positive whole number. An unknown mode or
 * name, a missing value, a bad number or an empty command ends the parse with the usage on stderr.
 */
#include "ProbeOptions.h"

#include <array>
#include <charconv>
#include <iostream>
#include <string_view>

namespace xbench {

namespace {

// The options that take a number: their names and where the number goes.
struct NumberOption {
    std::string_view name;
    void (*set)(ProbeOptions&, int);
};
constexpr std::array kNumberOptions{
    NumberOption{"--quiet", [](ProbeOptions& o, int ms) { o.quiet = Millis(ms); }},
    NumberOption{"--wave-gap", [](ProbeOptions& o, int ms) { o.waveGap = Millis(ms); }},
    NumberOption{"--drag-quiet", [](ProbeOptions& o, int ms) { o.dragQuiet = Millis(ms); }},
    NumberOption{"--patience", [](ProbeOptions& o, int ms) { o.patience = Millis(ms); }},
    NumberOption{"--clicks", [](ProbeOptions& o, int n) { o.clicks = n; }},
    NumberOption{"--moves", [](ProbeOptions& o, int n) { o.moves = n; }},
};

// The whole text must be a number above zero: "12ms", "0", "-5" and values beyond int's range all
// give nothing.
std::optional<int> PositiveNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

// Sets the option `name` from `value`; false when either is not known or valid.
bool SetOption(ProbeOptions& options, std::string_view name, std::string_view value)
{
    if (name == "--shots") {
        options.shotsDir = value;
        return true;
    }
    // The value is checked before the name is looked up, so an unknown name fails here or in the
    // loop below.
    const std::optional<int> number = PositiveNumber(value);
    if (!number)
        return false;
    for (const NumberOption& option : kNumberOptions) {
        if (option.name == name) {
            option.set(options, *number);
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<ProbeOptions> ParseProbeOptions(int argc, char** argv)
{
    constexpr std::string_view kUsage =
        "usage: vxt_x11_probe launch|session [--quiet MS] [--wave-gap MS] [--drag-quiet MS] [--patience MS]\n"
        "       [--clicks N] [--moves N] [--shots DIR] -- COMMAND...\n";
    ProbeOptions options;
    // With no arguments the mode is empty, matches neither word, and the usage is printed.
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "launch")
        options.mode = ProbeMode::Launch;
    else if (mode == "session")
        options.mode = ProbeMode::Session;
    else {
        std::cerr << kUsage;
        return std::nullopt;
    }
    int i = 2;
    // Steps two words at a time. A name with no value after it fails the check below.
    for (; i < argc && std::string_view(argv[i]) != "--"; i += 2) {
        if (i + 1 >= argc || !SetOption(options, argv[i], argv[i + 1])) {
            std::cerr << "vxt_x11_probe: bad option " << argv[i] << "\n" << kUsage;
            return std::nullopt;
        }
    }
    // The command starts after "--". Without "--" the loop ends with i equal to argc, so the
    // command is empty and the usage is printed. For example, "launch -- app" gives the command
    // {"app"}.
    options.command.assign(argv + std::min(i + 1, argc), argv + argc);
    if (options.command.empty()) {
        std::cerr << kUsage;
        return std::nullopt;
    }
    return options;
}

} // namespace xbench
