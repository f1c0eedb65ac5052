/*
 * Scans a command line for the COM registration switches and joins argv back into one command
 * line.
 */
#include "platform/CommandLine.h"

#include <algorithm>

namespace {

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace

std::optional<std::string_view> FindOneOf(std::string_view text, std::string_view set)
{
    const auto at = text.find_first_of(set);
    if (at == std::string_view::npos)
        return std::nullopt;
    return text.substr(at + 1);
}

RegistrationSwitch FindRegistrationSwitch(std::string_view commandLine)
{
    // Each step restarts from the text after the previous '-' or '/'. So "app -x /RegServer" tries
    // "x /RegServer", then "RegServer", which matches.
    for (auto rest = FindOneOf(commandLine, "-/"); rest; rest = FindOneOf(*rest, "-/")) {
        if (EqualsIgnoringCase(*rest, "UnregServer"))
            return RegistrationSwitch::Unregister;
        if (EqualsIgnoringCase(*rest, "RegServer"))
            return RegistrationSwitch::Register;
    }
    return RegistrationSwitch::None;
}

std::string JoinArguments(std::span<const char* const> arguments)
{
    std::string line;
    // Index 0 is the program name. A null entry ends the list early, as argv's terminator does.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == nullptr)
            break;
        if (i > 1)
            line += ' ';
        line += arguments[i];
    }
    return line;
}
