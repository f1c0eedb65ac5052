// Speaker roles: the role table's state machine, mirrored and linked pairs,
// speaker groups, the input-group table, the channel clipboard, the tweeter
// crossover fix and the start-up values.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/InputGroups.h"
#include "model/ParamImage.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRoles.h"

namespace {

using Roles = std::array<std::uint8_t, 8>;

// States of items 0..24 as a digit string: 1 blocked, 2 in use, 3 free.
std::string States()
{
    // Builds one digit per item, 25 in all, so it relies on each state being a single digit from 1
    // to 3; byte 25 is left out here and checked on its own.
    std::string s;
    for (int k = 0; k <= 24; ++k)
        s += static_cast<char>('0' + g_roleTable[static_cast<std::size_t>(k)]);
    return s;
}

// Only the per-output role codes are written here; in these tests the item states come from
// ReapplyRoles, AssignRole or ReleaseRole, which is why StartDefault runs ReapplyRoles after this.
void SetRoles(const Roles& roles)
{
    for (int o = 0; o < 8; ++o)
        SetOutputRole(o, roles[static_cast<std::size_t>(o)]);
}

// Every item free and, unless given, every output without a role.
void StartFree(const Roles& roles = {})
{
    // ResetRoleStates sets all 34 bytes to the free state, the eight role bytes too, so SetRoles
    // must follow. Otherwise every output would hold 3, the same byte as the FL-Woofer code. With
    // the default argument every output gets code 0.
    ResetRoleStates();
    SetRoles(roles);
}

// The table a user starts with.
void StartDefault()
{
    // The same sequence as start-up: clear everything, give outputs 0 to 5 the codes for FL-Full,
    // FR-Full, RL-Full, RR-Full, Subwoofer and C-Full, leave outputs 6 and 7 at 0, then derive the
    // states.
    ResetRoleStates();
    SetRoles({6, 12, 15, 18, 24, 21, 0, 0});
    ReapplyRoles();
}

// Items:                            0 1..6   7..12  13-15 16-18 19-21 22-24
const std::string kDefaultStates = "2" "111112" "111112" "112" "112" "112" "112";
// What StartFree gives, and what each assign-then-release case must return to.
const std::string kAllFree = "3" "333333" "333333" "333" "333" "333" "333";

// One call to AssignRole (assign true) or ReleaseRole (assign false) with a role code and an
// output index.
struct Step {
    bool assign;
    int role;
    int output;
};

// A named sequence: fromDefault picks StartDefault over StartFree, and expected is the 25-digit
// States() string after all steps have run.
struct SequenceCase {
    const char* name;
    bool fromDefault;
    std::vector<Step> steps;
    std::string expected;
};

// Shorthands for Step; the output defaults to 0, so A(1) and Rel(1) act on the same output.
constexpr Step A(int role, int output = 0) { return {true, role, output}; }
constexpr Step Rel(int role, int output = 0) { return {false, role, output}; }

} // namespace

// In kDefaultStates each group's full-range item is in use and its split items are blocked. Item 0
// is in use because outputs 6 and 7 have no role.
TEST(RoleTable, StartRolesGiveTheDocumentedStates)
{
    StartDefault();
    EXPECT_EQ(States(), kDefaultStates);
    EXPECT_EQ(g_roleTable[25], ROLE_ITEM_FREE); // spare byte
}

// Covers the 26 item bytes and the eight role bytes at 26..33, which the start-up test reads as
// g_roleTable[26 + o].
TEST(RoleTable, ResetRoleStatesFreesAllThirtyFourBytes)
{
    StartDefault();
    ResetRoleStates();
    for (std::uint8_t b : g_roleTable)
        EXPECT_EQ(b, ROLE_ITEM_FREE);
}

TEST(RoleTable, AssignAndReleaseSequences)
{
    // Expected states worked out by hand from the role rules.
    const std::vector<SequenceCase> cases = {
        {"FL tweeter frees FR tweeter and blocks FR M&T and full", false, {A(1)},
            "3" "233131" "333131" "333" "333" "333" "333"},
        {"FL tweeter then FL woofer", false, {A(1), A(3, 1)},
            "3" "232111" "333111" "333" "333" "333" "333"},
        {"releasing the tweeter of a tweeter/woofer pair", false, {A(1), A(3, 1), Rel(1)},
            "3" "332311" "333311" "333" "333" "333" "333"},
        {"M&T assigned", false, {A(4)},
            "3" "113211" "113311" "333" "333" "333" "333"},
        {"M&T assigned and released frees everything", false, {A(4), Rel(4)}, kAllFree},
        {"FR M&WF assigned", false, {A(11)},
            "3" "311131" "311121" "333" "333" "333" "333"},
        {"FR M&WF released", false, {A(11), Rel(11)}, kAllFree},
        {"FL midrange assigned", false, {A(2)},
            "3" "323111" "333111" "333" "333" "333" "333"},
        {"FL midrange released", false, {A(2), Rel(2)}, kAllFree},
        {"FL woofer next to FR midrange", false, {A(8), A(3, 1)},
            "3" "332111" "323111" "333" "333" "333" "333"},
        {"FL woofer released while FR midrange stays", false, {A(8), A(3, 1), Rel(3, 1)},
            "3" "333111" "323111" "333" "333" "333" "333"},
        {"FL full released while FR full in use", true, {Rel(6)},
            "2" "111113" "111112" "112" "112" "112" "112"},
        {"both front fulls released", true, {Rel(6), Rel(12, 1)},
            "2" "333333" "333333" "112" "112" "112" "112"},
        {"RL tweeter", false, {A(13)},
            "3" "333333" "333333" "231" "331" "333" "333"},
        {"RL tweeter and RR woofer", false, {A(13), A(17, 1)},
            "3" "333333" "333333" "231" "321" "333" "333"},
        {"RL tweeter released while RR woofer stays", false, {A(13), A(17, 1), Rel(13)},
            "3" "333333" "333333" "331" "321" "333" "333"},
        {"all rear split roles released", false, {A(13), A(17, 1), Rel(13), Rel(17, 1)}, kAllFree},
        {"RL full released while RR full in use", true, {Rel(15, 2)},
            "2" "111112" "111112" "113" "112" "112" "112"},
        {"centre tweeter and woofer", false, {A(19), A(20, 1)},
            "3" "333333" "333333" "333" "333" "221" "333"},
        {"centre tweeter released while woofer stays", false, {A(19), A(20, 1), Rel(19)},
            "3" "333333" "333333" "333" "333" "321" "333"},
        {"centre split roles released", false, {A(19), A(20, 1), Rel(19), Rel(20, 1)}, kAllFree},
        {"subwoofer released, left subwoofer assigned", true, {Rel(24, 4), A(22, 4)},
            "2" "111112" "111112" "112" "112" "112" "231"},
        {"subwoofer full released frees all three", true, {Rel(24, 4)},
            "2" "111112" "111112" "112" "112" "112" "333"},
        {"codes above 24 change nothing", true, {A(25), Rel(25), A(200, 3), Rel(255, 3)}, kDefaultStates},
    };
    // Each case starts from a fresh table, so no case sees states left by the one before;
    // SCOPED_TRACE puts the case name into any failure message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromDefault)
            StartDefault();
        else
            StartFree();
        // Steps run in order, so a release sees the blocks that earlier assigns set, as in A(1),
        // A(3, 1), Rel(1).
        for (const Step& step : c.steps) {
            if (step.assign)
                AssignRole(step.role, step.output);
            else
                ReleaseRole(step.role, step.output);
        }
        // Worked case "FL tweeter …": A(1) sets item 1 in use; items 4 and 6 (FL M&T, FL full)
        // become blocked and the right side mirrors this on 10 and 12. Item 7 (FR tweeter) stays
        // free, which gives "233131" and "333131".
        EXPECT_EQ(States(), c.expected);
    }
}

// Item 0 follows whether any output is without a role. Releasing ROLE_NONE on one output leaves it
// in use while another output still has code 0.
TEST(RoleTable, NoneItemFollowsOutputsWithoutRole)
{
    StartFree({6, 12, 15, 18, 24, 21, 0, 0});
    AssignRole(ROLE_NONE, 6);
    // SetRoles alone did not mark item 0; the assign call does.
    EXPECT_EQ(g_roleTable[0], ROLE_ITEM_IN_USE);

    // Output 7 still has no role.
    ReleaseRole(ROLE_NONE, 6);
    EXPECT_EQ(g_roleTable[0], ROLE_ITEM_IN_USE);

    // Only output 6 itself had none: the item is free.
    SetOutputRole(7, ROLE_C_WOOFER);
    ReleaseRole(ROLE_NONE, 6);
    EXPECT_EQ(g_roleTable[0], ROLE_ITEM_FREE);
}

// Three states collapse to two: a blocked item reads as free, and in use and free pass through.
TEST(RoleTable, RoleItemState)
{
    EXPECT_EQ(RoleItemState(ROLE_ITEM_BLOCKED), ROLE_ITEM_FREE);
    EXPECT_EQ(RoleItemState(ROLE_ITEM_IN_USE), ROLE_ITEM_IN_USE);
    EXPECT_EQ(RoleItemState(ROLE_ITEM_FREE), ROLE_ITEM_FREE);
}

// Codes 30 and 255 stay on outputs 6 and 7 but touch no item. No output has code 0, so item 0 is
// free ("3"), while the six full-range roles give the usual states.
TEST(RoleTable, UnknownCodesAreKeptButNeverIndex)
{
    StartFree({6, 12, 15, 18, 24, 21, 30, 255});
    ReapplyRoles();
    EXPECT_EQ(OutputRole(6), 30);
    EXPECT_EQ(OutputRole(7), 255);
    EXPECT_EQ(States(), "3" "111112" "111112" "112" "112" "112" "112");

    // Out-of-range codes, -1 included, fall back to the code-0 names. Menu ids are 4100 plus the
    // code (24 gives 4124), and an unknown code gives 4100 like code 0.
    EXPECT_EQ(RoleName(30, false), "NULL");
    EXPECT_EQ(RoleName(255, true), "空");
    EXPECT_EQ(RoleName(-1, false), "NULL");
    EXPECT_EQ(RoleMenuId(30), 4100);
    EXPECT_EQ(RoleMenuId(24), 4124);
    EXPECT_EQ(RoleSide(6), -1);
    EXPECT_EQ(MirrorRole(30), -1);
    EXPECT_FALSE(IsSameSplitGroup(6, 7));
}

TEST(RoleTable, RoleNamesInBothLanguages)
{
    struct Name {
        int code;
        const char* english;
        const char* chinese;
    };
    const Name names[] = {
        {0, "NULL", "空"},
        {1, "FL-Tweeter", "前置左高频"},
        {2, "FL-Midrange", "前置左中频"},
        {3, "FL-Woofer", "前置左低频"},
        {4, "FL-M && T", "前置左中高频"},
        {5, "FL-M && WF", "前置左中低频"},
        {6, "FL-Full", "前置左全频"},
        {7, "FR-Tweeter", "前置右高频"},
        {8, "FR-Midrange", "前置右中频"},
        {9, "FR-Woofer", "前置右低频"},
        {10, "FR-M && T", "前置右中高频"},
        {11, "FR-M && WF", "前置右中低频"},
        {12, "FR-Full", "前置右全频"},
        {13, "RL-Tweeter", "后置左高频"},
        {14, "RL-Woofer", "后置左低频"},
        {15, "RL-Full", "后置左全频"},
        {16, "RR-Tweeter", "后置右高频"},
        {17, "RR-Woofer", "后置右低频"},
        {18, "RR-Full", "后置右全频"},
        {19, "C-Tweeter", "中置高频"},
        {20, "C-Woofer", "中置低频"},
        {21, "C-Full", "中置全频"},
        {22, "L-Subwoofer", "左超低频"},
        {23, "R-Subwoofer", "右超低频"},
        {24, "Subwoofer", "超低频"},
    };
    // Codes 0 to 24 are checked in both languages; the streamed code names the failing entry.
    for (const auto& n : names) {
        EXPECT_EQ(RoleName(n.code, false), n.english) << n.code;
        EXPECT_EQ(RoleName(n.code, true), n.chinese) << n.code;
    }
}

// The first output with a code keeps it and later outputs with the same code are set to 0. The
// call returns true only when something was cleared, and code 0 never counts as a duplicate.
TEST(RoleTable, ClearDuplicateRoles)
{
    StartFree({0, 2, 0, 0, 0, 2, 0, 0});
    EXPECT_TRUE(ClearDuplicateRoles());
    EXPECT_EQ(OutputRole(1), 2);
    EXPECT_EQ(OutputRole(5), 0);

    StartFree({6, 12, 15, 18, 24, 21, 0, 0});
    EXPECT_FALSE(ClearDuplicateRoles()); // outputs without a role are no duplicates

    // Worked: {7, 7, 7, 1, 1} keeps 7 on output 0 and 1 on output 3, and clears outputs 1, 2 and
    // 4.
    StartFree({7, 7, 7, 1, 1, 0, 0, 0});
    EXPECT_TRUE(ClearDuplicateRoles());
    const Roles expected{7, 0, 0, 1, 0, 0, 0, 0};
    for (int o = 0; o < 8; ++o)
        EXPECT_EQ(OutputRole(o), expected[static_cast<std::size_t>(o)]) << o;
}

// A single nonzero code on the last output is enough for true.
TEST(RoleTable, AnyOutputHasRole)
{
    StartFree();
    EXPECT_FALSE(AnyOutputHasRole());
    SetOutputRole(7, ROLE_SUB);
    EXPECT_TRUE(AnyOutputHasRole());
}

// Rebuilds from the device roles in g_sysOutputRoles. The duplicate FL tweeter on output 4 is
// cleared both there and in the output roles, and the states are then derived.
TEST(RoleTable, RebuildFromDeviceRolesClearsDuplicatesThere)
{
    InitDefaultParams();
    const Roles device{1, 3, 7, 9, 1, 24, 0, 0};
    std::copy(device.begin(), device.end(), g_sysOutputRoles.begin());
    EXPECT_TRUE(RebuildRoleStates());
    EXPECT_EQ(g_sysOutputRoles[4], 0);
    EXPECT_EQ(OutputRole(4), 0);
    EXPECT_EQ(OutputRole(0), 1);
    // Both front sides show tweeter and woofer in use with midrange free, and the Subwoofer code
    // 24 blocks both side subwoofers ("112"). Outputs 4, 6 and 7 are now without a role, so item 0
    // is in use.
    EXPECT_EQ(States(), "2" "232111" "232111" "333" "333" "333" "112");

    // Nothing is left to clear, so false. InitDefaultParams then puts the shared globals back for
    // later tests.
    EXPECT_FALSE(RebuildRoleStates());
    InitDefaultParams();
}

// RoleSide gives 0 for left roles (L-Subwoofer too), 1 for right roles, and -1 for centre, the
// mono Subwoofer and outputs outside 0..7.
TEST(RoleTable, RoleSideAndSplitGroups)
{
    StartFree({1, 8, 13, 17, 19, 20, 22, 24});
    const int sides[] = {0, 1, 0, 1, -1, -1, 0, -1};
    for (int o = 0; o < 8; ++o)
        EXPECT_EQ(RoleSide(o), sides[o]) << o;
    EXPECT_EQ(RoleSide(-1), -1);
    EXPECT_EQ(RoleSide(8), -1);

    EXPECT_TRUE(IsSameSplitGroup(4, 5));  // centre tweeter and woofer
    EXPECT_FALSE(IsSameSplitGroup(0, 1)); // left and right
    EXPECT_FALSE(IsSameSplitGroup(6, 7)); // subwoofers are no split group here

    // Split roles from the same side and area group together (FL tweeter with FL M&WF, RL woofer
    // with RL tweeter). Full range or no role never does, in either argument order.
    StartFree({1, 5, 6, 14, 13, 0, 0, 0});
    EXPECT_TRUE(IsSameSplitGroup(0, 1));
    EXPECT_FALSE(IsSameSplitGroup(0, 2)); // full range is not a split role
    EXPECT_FALSE(IsSameSplitGroup(2, 0));
    EXPECT_TRUE(IsSameSplitGroup(3, 4));
    EXPECT_FALSE(IsSameSplitGroup(5, 6)); // no role
}

// FR midrange on output 0 and FL midrange on output 3. A link pair puts the left output first (3,
// 0), and a mirror pair puts the lower output first (0, 3). InitDefaultParams comes first because
// the pair records are shared globals.
TEST(RolePairs, MirrorAndLinkPairs)
{
    InitDefaultParams();
    StartFree({8, 0, 0, 2, 0, 0, 0, 0});
    EXPECT_TRUE(FindLinkPairs());
    EXPECT_EQ(g_linkPairs[0].first, 3);
    EXPECT_EQ(g_linkPairs[0].second, 0);
    EXPECT_EQ(g_linkPairs[0].used, 1);
    EXPECT_EQ(g_linkPairs[1].used, 0);

    EXPECT_TRUE(FindMirrorPairs());
    EXPECT_EQ(g_mirrorPairs[0].first, 0);
    EXPECT_EQ(g_mirrorPairs[0].second, 3);
    EXPECT_EQ(g_mirrorPairs[0].used, 1);
    EXPECT_TRUE(AnyMirrorPair());
    EXPECT_TRUE(AnyLinkPair());
}

// L-Subwoofer (0) and R-Subwoofer (5) mirror each other but form no link pair. Subwoofer 24 and
// C-Full 21 pair with nothing.
TEST(RolePairs, SubwooferPairIsMirroredButNotLinked)
{
    StartFree({22, 24, 21, 0, 0, 23, 0, 0});
    EXPECT_TRUE(FindMirrorPairs());
    EXPECT_EQ(g_mirrorPairs[0].first, 0);
    EXPECT_EQ(g_mirrorPairs[0].second, 5);
    EXPECT_FALSE(FindLinkPairs());
    EXPECT_FALSE(AnyLinkPair());
}

TEST(RolePairs, FullAndCentreRolesNeverPair)
{
    StartFree({24, 21, 24, 21, 0, 0, 0, 0});
    EXPECT_FALSE(FindMirrorPairs());
    EXPECT_FALSE(FindLinkPairs());
    EXPECT_EQ(RoleSide(0), -1);
    EXPECT_EQ(RoleSide(1), -1);
}

TEST(RolePairs, AtMostFourPairsFirstMatchWins)
{
    // Each output pairs with the first later mirror; the fifth and later
    // pairs find no record and are dropped.
    StartFree({1, 7, 1, 7, 1, 7, 1, 7});
    // Alternating FL and FR tweeters give seven adjacent matches. Only four records exist, and an
    // output that was already a second member can still start the next pair, as in (1, 2).
    EXPECT_TRUE(FindMirrorPairs());
    const int expected[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_mirrorPairs[static_cast<std::size_t>(i)].first, expected[i][0]);
        EXPECT_EQ(g_mirrorPairs[static_cast<std::size_t>(i)].second, expected[i][1]);
        EXPECT_EQ(g_mirrorPairs[static_cast<std::size_t>(i)].used, 1);
    }

    // Right outputs first: the link pairs put the left output first; the
    // first later match is taken.
    StartFree({16, 13, 13, 12, 6, 0, 0, 0});
    // Outputs 1 and 2 both mirror output 0; output 1 is the first match, giving (1, 0), and output
    // 2 is left unpaired. FL-Full on 4 links with FR-Full on 3 as (4, 3).
    EXPECT_TRUE(FindLinkPairs());
    EXPECT_EQ(g_linkPairs[0].first, 1);
    EXPECT_EQ(g_linkPairs[0].second, 0);
    EXPECT_EQ(g_linkPairs[1].first, 4);
    EXPECT_EQ(g_linkPairs[1].second, 3);
    EXPECT_EQ(g_linkPairs[2].used, 0);
}

TEST(RolePairs, StartDefaultsPairTheFullRanges)
{
    InitDefaultParams();
    EXPECT_FALSE(AnyLinkPair()); // marked empty until someone looks for pairs
    // The default full-range roles on outputs 0 to 3 give two link pairs. Subwoofer and C-Full on
    // 4 and 5 give none.
    EXPECT_TRUE(FindLinkPairs());
    EXPECT_EQ(g_linkPairs[0].first, 0);
    EXPECT_EQ(g_linkPairs[0].second, 1);
    EXPECT_EQ(g_linkPairs[1].first, 2);
    EXPECT_EQ(g_linkPairs[1].second, 3);
    EXPECT_EQ(g_linkPairs[2].used, 0);
}

// ---- tweeter crossovers ---------------------------------------------------

namespace {

// Crossover records lie 296 bytes apart per output, so output 0's record starts at 2280 and output
// 1's at 2576.
constexpr std::size_t XoverOffset(int output) { return 2024 + 296 * static_cast<std::size_t>(output) + 256; }

// Lays out one 8-byte record: little-endian high-pass frequency, a family byte, the high-pass
// slope, little-endian low-pass frequency, then two more bytes. The fixed values at +2, +6 and +7
// let the test see that the fix leaves them alone.
void PutXover(PresetImage& image, int output, int hp, int hpSlope, int lp)
{
    const std::size_t at = XoverOffset(output);
    image[at + 0] = static_cast<std::uint8_t>(hp & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>(hp >> 8);
    image[at + 2] = 2; // family
    image[at + 3] = static_cast<std::uint8_t>(hpSlope);
    image[at + 4] = static_cast<std::uint8_t>(lp & 0xFF);
    image[at + 5] = static_cast<std::uint8_t>(lp >> 8);
    image[at + 6] = 1;
    image[at + 7] = 8;
}

// Reads the 16-bit frequencies back, low byte first.
int HighPass(const PresetImage& image, int output) { return image[XoverOffset(output)] | image[XoverOffset(output) + 1] << 8; }
int LowPass(const PresetImage& image, int output) { return image[XoverOffset(output) + 4] | image[XoverOffset(output) + 5] << 8; }

} // namespace

// Case o goes to output o. The rows show a high pass under 1000 Hz raised to 1000, a low pass at
// 900 or 999 opened to 20000 while 5000 stays, and slope 8 set to 1. Woofer, Subwoofer and unknown
// codes are left as they are.
TEST(TweeterCrossovers, RaisesTweeterHighPassAndOpensLowPass)
{
    struct Case {
        int role;
        int hp, hpSlope, lp;
        int wantHp, wantHpSlope, wantLp;
    };
    const Case cases[] = {
        {ROLE_FL_TWEETER, 800, 3, 900, 1000, 3, 20000},
        {ROLE_FR_TWEETER, 800, 3, 5000, 1000, 3, 5000},
        {ROLE_RL_TWEETER, 2000, 8, 9000, 2000, 1, 9000},
        {ROLE_RR_TWEETER, 1000, 2, 999, 1000, 2, 20000},
        {ROLE_C_TWEETER, 20, 8, 20000, 1000, 1, 20000},
        {ROLE_FL_WOOFER, 800, 8, 900, 800, 8, 900},
        {ROLE_SUB, 20, 8, 80, 20, 8, 80},
        {40, 20, 8, 80, 20, 8, 80}, // unknown code
    };
    PresetImage image{};
    StartFree();
    for (int o = 0; o < 8; ++o) {
        SetOutputRole(o, static_cast<std::uint8_t>(cases[o].role));
        PutXover(image, o, cases[o].hp, cases[o].hpSlope, cases[o].lp);
    }
    // The result holds one flag per output, true when that output's high pass, slope or low pass
    // was rewritten.
    const auto changed = FixTweeterCrossovers(image);
    for (int o = 0; o < 8; ++o) {
        SCOPED_TRACE(o);
        EXPECT_EQ(changed[static_cast<std::size_t>(o)], cases[o].wantHp != cases[o].hp
                      || cases[o].wantHpSlope != cases[o].hpSlope || cases[o].wantLp != cases[o].lp);
        EXPECT_EQ(HighPass(image, o), cases[o].wantHp);
        EXPECT_EQ(image[XoverOffset(o) + 3], cases[o].wantHpSlope);
        EXPECT_EQ(LowPass(image, o), cases[o].wantLp);
        // Families and the low-pass slope are not touched.
        EXPECT_EQ(image[XoverOffset(o) + 2], 2);
        EXPECT_EQ(image[XoverOffset(o) + 6], 1);
        EXPECT_EQ(image[XoverOffset(o) + 7], 8);
    }
}

TEST(TweeterCrossovers, OneRecordReportsWhetherItChanged)
{
    // 0x03E8 is 1000 and 0x4E20 is 20000, so this record needs no change.
    std::array<std::uint8_t, 8> xover{0xE8, 0x03, 0, 1, 0x20, 0x4E, 0, 1}; // 1000 Hz / 20000 Hz
    EXPECT_FALSE(FixTweeterCrossover(xover));
    // 0x0320 is 800 Hz, below 1000, so the fix raises it and reports true.
    xover[0] = 0x20; // 800 Hz
    xover[1] = 0x03;
    EXPECT_TRUE(FixTweeterCrossover(xover));
    EXPECT_EQ(xover[0], 0xE8);
    EXPECT_EQ(xover[1], 0x03);
}

// ---- speaker groups -------------------------------------------------------

TEST(SpeakerGroups, StartRolesFormNoGroup)
{
    // The default roles are all full range, so no group forms. The first three pointers are
    // converted to const SpeakerGroup* so the braced list gets a single element type.
    InitDefaultParams();
    const CSpeakerGroups& g = g_speakerGroups;
    for (const SpeakerGroup* group : {static_cast<const SpeakerGroup*>(&g.m_centre),
             static_cast<const SpeakerGroup*>(&g.m_frontLeft), static_cast<const SpeakerGroup*>(&g.m_frontRight),
             &g.m_rearLeft, &g.m_rearRight, &g.m_subwoofer}) {
        EXPECT_EQ(group->state, -1);
        for (int m : group->member)
            EXPECT_EQ(m, -1);
    }
    EXPECT_EQ(g.m_frontLeft.m_splitKind, -1);
    EXPECT_EQ(g.m_frontRight.m_splitKind, -1);
}

// Kinds seen here: tweeter with woofer 2, tweeter with midrange or M&WF 1, midrange or M&T with
// woofer 3, three ways 4. A group needs at least two split outputs on one side, and a full-range
// output blocks it; state 0 marks a formed group and -1 none.
TEST(SpeakerGroups, FrontSplitKinds)
{
    struct Case {
        const char* name;
        Roles roles;
        int leftState, leftKind, rightState, rightKind;
    };
    const Case cases[] = {
        {"tweeter and woofer", {1, 3, 0, 0, 0, 0, 0, 0}, 0, 2, -1, -1},
        {"woofer and tweeter", {0, 0, 9, 0, 7, 0, 0, 0}, -1, -1, 0, 2},
        {"tweeter and midrange", {2, 0, 0, 1, 0, 0, 0, 0}, 0, 1, -1, -1},
        {"tweeter and M&WF", {1, 5, 0, 0, 0, 0, 0, 0}, 0, 1, -1, -1},
        {"midrange and woofer", {2, 3, 0, 0, 0, 0, 0, 0}, 0, 3, -1, -1},
        {"M&T and woofer", {0, 0, 0, 0, 0, 0, 10, 9}, -1, -1, 0, 3},
        {"three ways", {1, 2, 3, 7, 8, 9, 0, 0}, 0, 4, 0, 4},
        {"one output", {1, 0, 0, 0, 0, 0, 0, 0}, -1, -1, -1, -1},
        {"full range is no split", {6, 1, 0, 0, 0, 0, 0, 0}, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartFree(c.roles);
        g_speakerGroups.Build();
        EXPECT_EQ(g_speakerGroups.m_frontLeft.state, c.leftState);
        EXPECT_EQ(g_speakerGroups.m_frontLeft.m_splitKind, c.leftKind);
        EXPECT_EQ(g_speakerGroups.m_frontRight.state, c.rightState);
        EXPECT_EQ(g_speakerGroups.m_frontRight.m_splitKind, c.rightKind);
    }
}

// The outputs are scattered: FL woofer 0, FL tweeter 2, RL tweeter 3, C woofer 4, RL woofer 5, C
// tweeter 6, FL midrange 7. Build's callback runs for this set, and the flag records the call.
TEST(SpeakerGroups, MembersAndRolesInOutputOrder)
{
    StartFree({3, 0, 1, 13, 20, 14, 19, 2});
    bool hidden = false;
    g_speakerGroups.Build([&] { hidden = true; });
    EXPECT_TRUE(hidden);

    // member[o] holds o when output o belongs to the group, otherwise -1. role lists the codes in
    // output order (3, 1, 2), not sorted by code.
    const auto& left = g_speakerGroups.m_frontLeft;
    EXPECT_EQ(left.state, 0);
    EXPECT_EQ(left.m_splitKind, 4);
    EXPECT_EQ(left.roleCount, 3);
    EXPECT_EQ(left.role[0], 3);
    EXPECT_EQ(left.role[1], 1);
    EXPECT_EQ(left.role[2], 2);
    const std::array<int, 8> leftMembers{0, -1, 2, -1, -1, -1, -1, 7};
    EXPECT_EQ(left.member, leftMembers);

    const std::array<int, 8> rearMembers{-1, -1, -1, 3, -1, 5, -1, -1};
    EXPECT_EQ(g_speakerGroups.m_rearLeft.member, rearMembers);
    EXPECT_EQ(g_speakerGroups.m_rearLeft.state, 0);
    const std::array<int, 8> centreMembers{-1, -1, -1, -1, 4, -1, 6, -1};
    EXPECT_EQ(g_speakerGroups.m_centre.member, centreMembers);
    EXPECT_EQ(g_speakerGroups.m_centre.state, 0);
    EXPECT_EQ(g_speakerGroups.m_rearRight.state, -1);
    EXPECT_EQ(g_speakerGroups.m_subwoofer.state, -1);

    // A second Build starts from scratch: the old front-left roles are gone, and L/R subwoofers on
    // 1 and 3 form the subwoofer group.
    StartFree({0, 22, 0, 23, 0, 0, 0, 0});
    g_speakerGroups.Build();
    EXPECT_EQ(g_speakerGroups.m_subwoofer.state, 0);
    EXPECT_EQ(g_speakerGroups.m_frontLeft.roleCount, 0);
}

// Five front-left split roles on outputs 0 to 4 form no group. The role list keeps only the first
// three codes, while Count() still reports all five outputs.
TEST(SpeakerGroups, MoreThanThreeFrontOutputsAreCappedAndAbsent)
{
    // The device or a file may bring any roles: five front-left split roles.
    StartFree({1, 2, 3, 4, 5, 0, 16, 17});
    g_speakerGroups.Build();
    const auto& left = g_speakerGroups.m_frontLeft;
    EXPECT_EQ(left.state, -1);
    EXPECT_EQ(left.m_splitKind, -1);
    EXPECT_EQ(left.roleCount, 3);
    EXPECT_EQ(left.role[0], 1);
    EXPECT_EQ(left.role[1], 2);
    EXPECT_EQ(left.role[2], 3);
    EXPECT_EQ(left.Count(), 5);
    // The other groups are built as usual.
    EXPECT_EQ(g_speakerGroups.m_rearRight.state, 0);
}

// Reset clears even a state that was set by hand. It also sets roleCount to 0 and every role entry
// to -1.
TEST(SpeakerGroups, ResetEmptiesEverything)
{
    StartFree({1, 3, 0, 0, 0, 0, 0, 0});
    g_speakerGroups.Build();
    g_speakerGroups.m_frontLeft.state = 1; // linked by a page
    g_speakerGroups.Reset();
    EXPECT_EQ(g_speakerGroups.m_frontLeft.state, -1);
    EXPECT_EQ(g_speakerGroups.m_frontLeft.roleCount, 0);
    for (int r : g_speakerGroups.m_frontLeft.role)
        EXPECT_EQ(r, -1);
}

// ---- input groups -----------------------------------------------------------

TEST(InputGroups, DefaultsAndEveryRow)
{
    // A new table starts at entry 6 with layout 0, row 0. Entry e is available when flags[e] is 1,
    // and flag 6 is 1 in every row below.
    CInputGroupTable table;
    EXPECT_EQ(table.Entry(), 6);
    EXPECT_EQ(table.Row(), (InputGroupRow{0, 1, 1, 1, 1, 1, 1}));

    struct Row {
        int layout, row;
        InputGroupRow flags;
    };
    const Row rows[] = {
        {0, 0, {0, 1, 1, 1, 1, 1, 1}},
        {0, 1, {1, 0, 1, 1, 0, 0, 1}},
        {0, 2, {1, 1, 0, 0, 1, 1, 1}},
        {0, 3, {1, 1, 0, 0, 1, 1, 1}},
        {0, 4, {1, 0, 1, 1, 0, 1, 1}},
        {0, 5, {1, 0, 1, 1, 1, 0, 1}},
        {1, 0, {0, 1, 1, 1, 1, 0, 1}},
        {1, 1, {1, 0, 1, 0, 0, 0, 1}},
        {1, 2, {1, 1, 0, 0, 1, 0, 1}},
        {1, 3, {1, 0, 0, 0, 1, 0, 1}},
        {1, 4, {1, 0, 1, 1, 0, 0, 1}},
        {2, 0, {0, 1, 1, 1, 0, 0, 1}},
        {2, 1, {1, 0, 1, 0, 0, 0, 1}},
        {2, 2, {1, 1, 0, 0, 0, 0, 1}},
        {2, 3, {1, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "layout " << r.layout << " row " << r.row);
        EXPECT_TRUE(table.SelectRow(r.row, r.layout)); // entry OFF is always available
        EXPECT_EQ(table.Row(), r.flags);
    }
    EXPECT_EQ(CInputGroupTable::RowCount(0), 6);
    EXPECT_EQ(CInputGroupTable::RowCount(1), 5);
    EXPECT_EQ(CInputGroupTable::RowCount(2), 4);
}

// Entry 4 is flagged in layout 0 row 0 and kept there. Layout 0 row 1 has flag 4 at 0, so
// SelectRow returns false and the entry falls back to 6.
TEST(InputGroups, UnavailableEntryBecomesOff)
{
    CInputGroupTable table;
    table.SetEntry(4);
    EXPECT_TRUE(table.SelectRow(0, 0));
    EXPECT_EQ(table.Entry(), 4);
    EXPECT_FALSE(table.SelectRow(1, 0)); // AUX2 not available with channel 1
    EXPECT_EQ(table.Entry(), 6);
}

// Invalid rows or layouts leave the row and entry as they were and still return true. SetEntry
// outside 0..6 gives 6, and IsAvailable is false outside that range.
TEST(InputGroups, OutOfRangeValuesKeepTheRowAndGiveOff)
{
    CInputGroupTable table;
    table.SelectRow(2, 1);
    const InputGroupRow before = table.Row();
    table.SetEntry(0);
    const std::pair<int, int> bad[] = {{6, 0}, {5, 1}, {4, 2}, {-1, 0}, {0, 3}, {0, -1}, {1000, 255}};
    for (auto [row, layout] : bad) {
        SCOPED_TRACE(testing::Message() << row << "/" << layout);
        EXPECT_TRUE(table.SelectRow(row, layout));
        EXPECT_EQ(table.Row(), before);
        EXPECT_EQ(table.Entry(), 0);
    }

    for (int source : {7, 254, 255, -1, 1000}) {
        table.SetEntry(source);
        EXPECT_EQ(table.Entry(), 6) << source;
    }
    table.SetEntry(5);
    EXPECT_EQ(table.Entry(), 5);
    EXPECT_FALSE(table.IsAvailable(7));
    EXPECT_FALSE(table.IsAvailable(-1));
}

// ---- channel clipboard --------------------------------------------------------

TEST(ChannelClipboard, SourceAndFlags)
{
    // -1 means no source. SetSource raises only the chosen output's flag and clears the old one,
    // while an index outside 0..7 clears both the source and the flags; Flag(8) reads 0.
    CChannelClipboard clip;
    EXPECT_EQ(clip.Source(), -1);
    EXPECT_FALSE(clip.HasSource());

    clip.SetSource(3);
    EXPECT_EQ(clip.Source(), 3);
    for (int o = 0; o < 8; ++o)
        EXPECT_EQ(clip.Flag(o), o == 3 ? 1 : 0);

    clip.SetSource(5); // a new copy replaces the old one
    EXPECT_EQ(clip.Flag(3), 0);
    EXPECT_EQ(clip.Flag(5), 1);

    for (int n : {-1, 8, 100}) {
        clip.SetSource(5);
        clip.SetSource(n);
        EXPECT_FALSE(clip.HasSource()) << n;
        EXPECT_EQ(clip.Flag(5), 0) << n;
    }
    EXPECT_EQ(clip.Flag(8), 0);

    clip.SetSource(2);
    clip.Reset();
    EXPECT_EQ(clip.Source(), -1);
    EXPECT_EQ(clip.Flag(2), 0);
}

// ---- start-up -----------------------------------------------------------------

TEST(RoleDefaults, SystemBytesAfterStartUp)
{
    // Disturb what start-up must set.
    g_sysParams.fill(0xEE);
    // Every global that start-up owns is set to a wrong value first, so each expectation below
    // shows that InitDefaultParams wrote it.
    g_linkPairs[2] = {4, 5, 1};
    g_bLinkLR = 1;
    g_bOutputMapLock = 0;
    g_inputGroupTable.SetEntry(2);
    g_inputGroupTable.SelectRow(3, 2);
    g_channelClipboard.SetSource(4);

    InitDefaultParams();

    // The last eight bytes are the start-up role codes in output order, the same as
    // g_roleTable[26..33].
    const std::array<std::uint8_t, 24> expected{
        1, 0, 3, 0, 0, 0, 0, 2, 60, 0, 0, 0, 0, 0, 1, 0, 6, 12, 15, 18, 24, 21, 0, 0};
    EXPECT_EQ(g_sysParams, expected);

    EXPECT_EQ(States(), kDefaultStates);
    const Roles roles{6, 12, 15, 18, 24, 21, 0, 0};
    for (int o = 0; o < 8; ++o)
        EXPECT_EQ(g_roleTable[26 + static_cast<std::size_t>(o)], roles[static_cast<std::size_t>(o)]);

    // The saved copy is taken before the states are derived: all free, with
    // the default roles.
    for (std::size_t k = 0; k < 26; ++k)
        EXPECT_EQ(g_savedRoleTable[k], ROLE_ITEM_FREE) << k;
    for (int o = 0; o < 8; ++o)
        EXPECT_EQ(g_savedRoleTable[26 + static_cast<std::size_t>(o)], roles[static_cast<std::size_t>(o)]);

    // Start-up also clears the link pairs, the clipboard and the speaker groups, sets the lock
    // flag to 1, and puts the input table back to entry 6, layout 0 row 0.
    EXPECT_FALSE(AnyLinkPair());
    EXPECT_EQ(g_bLinkLR.load(), 0);
    EXPECT_EQ(g_bOutputMapLock, 1);
    EXPECT_EQ(g_inputGroupTable.Entry(), 6);
    EXPECT_EQ(g_inputGroupTable.Row(), (InputGroupRow{0, 1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(g_channelClipboard.HasSource());
    EXPECT_EQ(g_speakerGroups.m_frontLeft.state, -1);
}
