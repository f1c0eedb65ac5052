/*
 * Checks that a stored lock mask from 0 to 0xFF, zero included, is the mask put in force and
 * returned, and that an absent, negative or larger value puts kDefaultLockMask in force instead.
 */
#include "model/LockMask.h"
#include "platform/Settings.h"
#include "shell/StartupSettings.h"
#include "support/WholeProgramState.h"

#include <gtest/gtest.h>

namespace {

class LockMaskSetting : public teststate::WholeProgramStateTest {
protected:
    // Removes the stored mask so that no later test starts with one.
    void TearDown() override { settings::Remove(settings::kKeyDataLock, QStringLiteral("Mask")); }
};

TEST_F(LockMaskSetting, StoredByteOrBuiltInMaskIsPutInForce)
{
    struct Case {
        const char* what;
        bool store;
        int stored;
        int expected;
    };
    const Case cases[] = {
        {"absent", false, 0, kDefaultLockMask},
        {"a byte", true, 0x3C, 0x3C},
        {"zero", true, 0, 0},
        {"negative", true, -1, kDefaultLockMask},
        {"over a byte", true, 0x1FF, kDefaultLockMask},
    };
    for (const Case& c : cases) {
        settings::Remove(settings::kKeyDataLock, QStringLiteral("Mask"));
        if (c.store)
            settings::WriteInt(settings::kKeyDataLock, QStringLiteral("Mask"), c.stored);
        // 0x11 is forced first, so each case shows that the setting replaced it.
        SetLockMask(0x11);
        EXPECT_EQ(ApplyLockMaskSetting(), c.expected) << c.what;
        EXPECT_EQ(GetLockMask(), c.expected) << c.what;
    }
}

} // namespace
