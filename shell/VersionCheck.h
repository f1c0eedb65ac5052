#pragma once
// Whether a device's version text lets the connect go on, and the text of
// the compatibility box when it does not.
//
// A version text is four brand letters, "-CV", a major digit, ".", two
// minor digits. Our devices begin with "MPQZ-CV"; of those only the ones
// whose major digit equals ours are accepted.
#include <string>
#include <string_view>

// Our own version tag; its major digit is the character at index 7.
inline constexpr std::string_view kSoftwareVersion = "MPQZ-CV1.00";

enum class VersionVerdict {
    Accepted,
    // Another brand (or a text with nothing of ours): dropped without a word.
    OtherBrand,
    // Ours, another major version: dropped with the compatibility box.
    MajorMismatch,
};

VersionVerdict CheckDeviceVersion(std::string_view version);

// The major digit of a version text as a number; a missing or non-digit
// character counts as 0.
int MajorVersion(std::string_view version);

// The compatibility text for software major `software` and device major
// `device` (UTF-8); empty when they are equal.
std::string VersionMismatchText(int software, int device, bool chinese);
