/*
 * Checks how a command line is scanned for a register or unregister switch, how the arguments
 * after the program path are joined into that line, and which system locale counts as Chinese.
 * FindRegistrationSwitch is fed the string that JoinArguments builds, so the path in argv[0] can
 * never supply a switch.
 */
#include "platform/CommandLine.h"
#include "platform/SystemLocale.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <array>

namespace {

TEST(CommandLine, RegistrationSwitchOnlyAsTheLastThing)
{
    // Each row pairs a raw line with the switch it must yield. The switch counts only as the final
    // word, with a leading minus or slash, in any letter case, and with nothing after it, not even
    // a space.
    struct Case {
        const char* line;
        RegistrationSwitch expected;
    };
    const Case cases[] = {
        {"", RegistrationSwitch::None},
        {"/RegServer", RegistrationSwitch::Register},
        {"-regserver", RegistrationSwitch::Register},
        {"/UNREGSERVER", RegistrationSwitch::Unregister},
        {"-UnregServer", RegistrationSwitch::Unregister},
        {"file.qzfs /RegServer", RegistrationSwitch::Register},
        {"-x -RegServer", RegistrationSwitch::Register},
        {"/RegServer now", RegistrationSwitch::None},   // more text after it: start normally
        {"/RegServer ", RegistrationSwitch::None},
        {"RegServer", RegistrationSwitch::None},        // no minus or slash before it
        {"/RegServers", RegistrationSwitch::None},
        {"/Reg Server", RegistrationSwitch::None},
        {"-Embedding", RegistrationSwitch::None},       // nothing to embed: starts normally
        {"/Automation", RegistrationSwitch::None},
        {"-", RegistrationSwitch::None},
        {"/", RegistrationSwitch::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindRegistrationSwitch(c.line), c.expected) << '"' << c.line << '"';
}

TEST(CommandLine, FindOneOfGivesTheRestAfterTheFirstMatch)
{
    // The rest starts after the first character that is in the set. In "ab-cd/ef" that character
    // is the minus, so "/ef" stays in the rest. A match at the very end gives an empty rest, which
    // is different from no match at all (nullopt).
    EXPECT_EQ(FindOneOf("ab-cd/ef", "-/"), "cd/ef");
    EXPECT_EQ(FindOneOf("abc/", "-/"), "");
    EXPECT_FALSE(FindOneOf("abc", "-/").has_value());
    EXPECT_FALSE(FindOneOf("", "-/").has_value());
}

TEST(CommandLine, ArgumentsAfterTheProgramNameAreJoined)
{
    const std::array<const char* const, 3> argv{"/usr/bin/vxt281", "a b", "/RegServer"};
    EXPECT_EQ(JoinArguments(argv), "a b /RegServer");
    // The program's own path never counts as a switch.
    const std::array<const char* const, 1> alone{"/opt/-/RegServer"};
    EXPECT_EQ(JoinArguments(alone), "");
    EXPECT_EQ(FindRegistrationSwitch(JoinArguments(alone)), RegistrationSwitch::None);
    EXPECT_EQ(JoinArguments({}), "");
}

TEST(SystemLocale, OnlyMainlandChineseStartsInChinese)
{
    struct Case {
        const char* name;
        bool chinese;
    };
    // Only zh_CN must map to Chinese; every other row, including the other Chinese regions and the
    // C locale, must not.
    const Case cases[] = {
        {"zh_CN", true}, {"zh_TW", false}, {"zh_HK", false}, {"zh_SG", false},
        {"en_US", false}, {"en_GB", false}, {"de_DE", false}, {"C", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsChineseLocale(QLocale(QString::fromLatin1(c.name))), c.chinese) << c.name;
}

}  // namespace
