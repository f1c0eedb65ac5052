#pragma once
// A parameterised case that carries a name is read by it: in failure
// messages ("where GetParam() = Case: SplitBytes", once the case's namespace
// says `using testsupport::PrintTo;`) and, through CaseName, in test names.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace testsupport {

template <class Case>
concept NamedCase = requires(const Case& c) { std::string_view(c.name); };

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os)
{
    *os << "Case: " << c.name;
}

// The case's name as a test name: what a test name cannot hold becomes '_'.
template <NamedCase Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name(std::string_view(info.param.name));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace testsupport
