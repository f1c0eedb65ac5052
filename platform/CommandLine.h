#pragma once
// The COM registration switches of the command line. The program registers
// no class, so "RegServer" and "UnregServer" have nothing to do: start-up
// recognises them and ends without a window.
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class RegistrationSwitch { None, Register, Unregister };

// The part of `text` after the first character of `text` that occurs in
// `set`, or nothing when none does.
std::optional<std::string_view> FindOneOf(std::string_view text, std::string_view set);

// A switch counts only when the whole rest of the command line after a '-'
// or '/' is "RegServer" or "UnregServer", in any case, so it must be the
// last thing on the line.
RegistrationSwitch FindRegistrationSwitch(std::string_view commandLine);

// The arguments after the program name, joined by single spaces.
std::string JoinArguments(std::span<const char* const> arguments);
