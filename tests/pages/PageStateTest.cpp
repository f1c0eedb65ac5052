// Program-wide page state.
#include <gtest/gtest.h>

#include "pages/PageState.h"

namespace {

TEST(PageState, TheOutputPageShowsFirst)
{
    EXPECT_EQ(g_nCurPage, 1);
}

} // namespace
