// The version verdict of the connect and the compatibility texts, built
// with the digits where they belong.
#include "shell/VersionCheck.h"

#include <gtest/gtest.h>

namespace {

// Each case feeds one text to CheckDeviceVersion. The first seven characters must match exactly,
// or the verdict is OtherBrand; this includes texts that are too short, empty or blank. When they
// match, the digit after them decides between Accepted and MajorMismatch, and a non-digit there
// also gives MajorMismatch.
TEST(VersionCheck, VerdictPerVersionText)
{
    struct Case {
        const char* version;
        VersionVerdict verdict;
    };
    const Case cases[] = {
        {"MPQZ-CV1.00", VersionVerdict::Accepted},
        {"MPQZ-CV1.07", VersionVerdict::Accepted},
        {"MPQZ-CV2.00", VersionVerdict::MajorMismatch},
        {"MPQZ-CV0.99", VersionVerdict::MajorMismatch},
        {"MPQZ-CVx.00", VersionVerdict::MajorMismatch},
        {"MPTW-CV1.00", VersionVerdict::OtherBrand},
        // The seventh character differs, the digit matches: not one of ours.
        {"MPQZ-CX1.00", VersionVerdict::OtherBrand},
        {"MPQZ-C", VersionVerdict::OtherBrand},
        {"", VersionVerdict::OtherBrand},
        {"           ", VersionVerdict::OtherBrand},
    };
    // The streamed version names the failing case, since the loop alone would not say which row
    // broke.
    for (const Case& c : cases)
        EXPECT_EQ(CheckDeviceVersion(c.version), c.verdict) << c.version;
}

// MajorVersion reads the character right after the seven-character prefix as one digit; a
// non-digit, or a text that ends before it, yields 0.
TEST(VersionCheck, MajorDigitOfAText)
{
    EXPECT_EQ(MajorVersion("MPQZ-CV1.00"), 1);
    EXPECT_EQ(MajorVersion("MPQZ-CV7.00"), 7);
    EXPECT_EQ(MajorVersion("MPQZ-CVa.00"), 0);
    EXPECT_EQ(MajorVersion("MPQZ-CV"), 0);
}

// Equal versions give an empty text in both languages. A software number below the device's
// selects the software range text, and a device number below the software's selects the device
// range text.
TEST(VersionCheck, MismatchTextsInBothLanguages)
{
    struct Case {
        int software;
        int device;
        bool chinese;
        const char* text;
    };
    const Case cases[] = {
        {1, 2, false,
         " If software version is lower than the device version, only the software at version, PPTW_CV2.01 to "
         "PPTW_CV2.99, can be connected with this device."},
        {1, 2, true, "PC软件版本比设备版本号低，只有版本号为“PPTW-CV2.01到PPTW-CV2.99”之间的PC软件才能和该版本的设备连接。"},
        {1, 0, false,
         " If device version is lower than the software version, only the device at version, MPTW_CV1.01 to "
         "MPTW_CV1.99, can be connected with this software."},
        {1, 0, true, "设备版本比PC软件版本号低，只有版本号为“MPTW-CV1.01到MPTX-CV1.99”之间的设备才能和该版本的PC软件连接。"},
        {1, 1, false, ""},
        {1, 1, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionMismatchText(c.software, c.device, c.chinese), c.text) << c.software << " " << c.device;
}

} // namespace
