// The list of the eight output records: the fill, element access and the
// link tables' pointers when the list goes away.
#include <gtest/gtest.h>

#include <string>

#include "OutFixture.h"
#include "model/FilterCodes.h"

// One row of the expected start-up fill for an output: its name, colour, role, crossover
// frequencies and filter family, and whether its left and right inputs start off.
struct FillCase {
    const char* name;
    RgbColor color;
    int role;
    int highPassHz;
    int lowPassHz;
    int family;
    int inLeftOff;
    int inRightOff;
};

TEST_F(OutputRecordTest, FillGivesEachOutputItsNameColourRoleAndInputs)
{
    // Rows follow output order; the roles match the fixture's start roles (6, 12, 15, 18, 24, 21,
    // 0, 0), and only Center's role 24 brings a 500 Hz low-pass.
    const FillCase cases[8] = {
        {"FL", {255, 0, 0}, 6, 20, 20000, FAMILY_LINKWITZ_RILEY, 0, 1},
        {"FR", {0, 192, 0}, 12, 20, 20000, FAMILY_LINKWITZ_RILEY, 1, 0},
        {"SL", {128, 128, 192}, 15, 20, 20000, FAMILY_LINKWITZ_RILEY, 0, 1},
        {"SR", {255, 64, 255}, 18, 20, 20000, FAMILY_LINKWITZ_RILEY, 1, 0},
        {"Center", {0, 192, 192}, 24, 20, 500, FAMILY_LINKWITZ_RILEY, 0, 1},
        {"ULF", {192, 168, 0}, 21, 20, 20000, FAMILY_LINKWITZ_RILEY, 1, 0},
        {"", {125, 128, 0}, 0, 20, 20000, FAMILY_LINKWITZ_RILEY, 1, 1},
        {"", {0, 0, 255}, 0, 20, 20000, FAMILY_LINKWITZ_RILEY, 1, 1},
    };
    ASSERT_EQ(m_route->GetCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const FillCase& tc = cases[i];
        const CKTV_OutData& r = Out(i);
        EXPECT_EQ(r.GetIndex(), i);
        EXPECT_EQ(r.GetName(), tc.name) << i;
        EXPECT_EQ(r.GetColor(), tc.color) << i;
        // The ARGB colour is the RGB colour with alpha 255, so FL's {255, 0, 0} must read back as
        // {255, 255, 0, 0}.
        const ArgbColor argb{255, tc.color.r, tc.color.g, tc.color.b};
        EXPECT_EQ(r.GetArgbColor(), argb) << i;
        EXPECT_EQ(r.GetRole(), tc.role) << i;
        EXPECT_EQ(Out(i).GetHighPass().GetFreq(), tc.highPassHz) << i;
        EXPECT_EQ(Out(i).GetLowPass().GetFreq(), tc.lowPassHz) << i;
        EXPECT_EQ(Out(i).GetLowPass().GetFamily(), tc.family) << i;
        EXPECT_EQ(Out(i).GetLowPass().GetSlope(), 1) << i;
        EXPECT_EQ(r.GetInLeftOff(), tc.inLeftOff) << i;
        EXPECT_EQ(r.GetInRightOff(), tc.inRightOff) << i;
        // An input that is on holds 1 and an off input holds 50; for FL, left is on (1) and right
        // is off (50).
        EXPECT_EQ(r.GetInLeft(), tc.inLeftOff == 0 ? 1 : 50) << i;
        EXPECT_EQ(r.GetInRight(), tc.inRightOff == 0 ? 1 : 50) << i;
        // Filled offline: nothing is pending.
        EXPECT_EQ(Marks(r), (std::array<int, 5>{0, 0, 0, 0, 0})) << i;
        for (int k = 0; k < 33; ++k)
            EXPECT_EQ(Out(i).GetBand(k)->GetChangeStamp(), 0) << i << " band " << k;
    }
}

TEST_F(OutputRecordTest, FillTakesTheRolesOfTheRoleTable)
{
    // The role table is set before the list is built because the fill reads it at construction,
    // giving output 2 a 2200 Hz high-pass with drag mode 11.
    SetOutputRole(2, ROLE_RL_TWEETER);
    CKTV_OutRoute other;
    EXPECT_EQ(other.GetAt(2)->GetRole(), ROLE_RL_TWEETER);
    EXPECT_EQ(other.GetAt(2)->GetHighPass().GetFreq(), 2200);
    EXPECT_EQ(other.GetAt(2)->GetHighPass().GetDragMode(), 11);
}

TEST_F(OutputRecordTest, ElementAccessOutsideTheListIsNull)
{
    // Indices outside 0..7 return null on both sides of the range.
    EXPECT_EQ(m_route->GetAt(-1), nullptr);
    EXPECT_EQ(m_route->GetAt(8), nullptr);
    const CKTV_OutRoute& list = *m_route;
    EXPECT_NE(list.GetAt(7), nullptr);
}

TEST_F(OutputRecordTest, ListSetsEveryRecordsMarks)
{
    // One call sets the same mark value on every record of the list.
    m_route->SetAllChangeMarks(1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Out(i).IsMainChanged(), 1) << i;
    m_route->SetAllChangeMarks(0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Out(i).IsCompChanged(), 0) << i;
}

TEST_F(OutputRecordTest, LinkTablesForgetADeletedList)
{
    // Destroying a list nulls only the link entries that pointed into it; DeleteAll then empties
    // m_route and clears all eight entries, since the fixture pointed every one at it.
    auto other = std::make_unique<CKTV_OutRoute>();
    g_outputRecords[3] = other->GetAt(3);
    other.reset();
    EXPECT_EQ(g_outputRecords[3], nullptr);
    EXPECT_EQ(g_outputRecords[2], m_route->GetAt(2)); // not one of its records
    m_route->DeleteAll();
    EXPECT_EQ(m_route->GetCount(), 0);
    for (auto* p : g_outputRecords)
        EXPECT_EQ(p, nullptr);
}
