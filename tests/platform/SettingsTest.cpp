/*
 * Checks the settings store: its file lies outside the user's config directory and ends in a fixed
 * organisation/application path, each key maps to an INI group, strings and ints survive a write
 * and read, malformed ints read as the caller's fallback, Remove drops a single value, and the
 * application names make a default QSettings open the same file. The fixture deletes the store
 * file before and after every test, so each test starts from an empty store and test order does
 * not matter. SetUp refuses to run unless Qt's standard-paths test mode is on, because otherwise
 * its remove call would delete the real store.
 */
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT returns from SetUp before the remove call runs, and gtest then skips the
        // test body, so nothing is deleted or written when test mode is off.
        ASSERT_TRUE(QStandardPaths::isTestModeEnabled()) << "tests must never touch the user's settings";
        QFile::remove(settings::StorageLocation());
    }
    // Removing the file again keeps one test's writes from being read by the next.
    void TearDown() override { QFile::remove(settings::StorageLocation()); }
};

TEST_F(SettingsTest, StoreIsNeverTheUsersFile)
{
    const QString location = settings::StorageLocation();
    // Only the start and the suffix are checked, so the test does not depend on which directory
    // test mode chooses.
    EXPECT_FALSE(location.startsWith(QDir::homePath() + QStringLiteral("/.config/"))) << location.toStdString();
    EXPECT_TRUE(location.endsWith(QStringLiteral("VELTRO/vxt281.conf"))) << location.toStdString();
}

TEST_F(SettingsTest, GroupsFollowTheKeyPaths)
{
    struct Case {
        QStringView key;
        const char* group;
    };
    // Each key constant gives a slash-separated group; the last case is a key whose group is just
    // its own name, without the prefix the other three share.
    const Case cases[] = {
        {settings::kKeyPcFile, "HX-T9_1.exe/PC_File"},
        {settings::kKeyDspMcu, "HX-T9_1.exe/DspMcu"},
        {settings::kKeyLineSet, "HX-T9_1.exe/Line_Set"},
        {settings::kKeyNet, "Net"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings::GroupOf(c.key), QString::fromLatin1(c.group));
}

TEST_F(SettingsTest, StringsAndNumbersRoundTrip)
{
    // Non-ASCII characters and spaces in the value check that the whole text survives the INI
    // file.
    const QString folder = QStringLiteral("/home/用户/presets with spaces");
    EXPECT_TRUE(settings::WriteString(settings::kKeyPcFile, QStringLiteral("Single"), folder));
    // Zero is read back with a fallback of 1, so getting 0 proves the stored value was found
    // rather than the fallback returned; the negative port does the same for signed values.
    EXPECT_TRUE(settings::WriteInt(settings::kKeyLineSet, QStringLiteral("Line_Set"), 0));
    EXPECT_TRUE(settings::WriteInt(settings::kKeyNet, QStringLiteral("Port"), -8899));

    EXPECT_EQ(settings::ReadString(settings::kKeyPcFile, QStringLiteral("Single")), folder);
    EXPECT_EQ(settings::ReadInt(settings::kKeyLineSet, QStringLiteral("Line_Set"), 1), 0);
    EXPECT_EQ(settings::ReadInt(settings::kKeyNet, QStringLiteral("Port"), 0), -8899);
    EXPECT_TRUE(settings::Contains(settings::kKeyLineSet, QStringLiteral("Line_Set")));

    // Same value name under another key is another value.
    EXPECT_FALSE(settings::Contains(settings::kKeyDspMcu, QStringLiteral("Single")));
}

TEST_F(SettingsTest, ValuesAreOnDiskUnderTheirGroup)
{
    ASSERT_TRUE(settings::WriteString(settings::kKeyDspMcu, QStringLiteral("Name"), QStringLiteral("fw.bin")));
    // A raw QSettings on the same file checks the layout on disk: the value sits at the key's
    // group, a slash, then the value name.
    QSettings raw(settings::StorageLocation(), QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("HX-T9_1.exe/DspMcu/Name")).toString(), QStringLiteral("fw.bin"));
}

TEST_F(SettingsTest, MissingOrMalformedValuesReadAsTheFallback)
{
    EXPECT_EQ(settings::ReadString(settings::kKeyPcFile, QStringLiteral("Nothing"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    // Before any write the int reads as its fallback.
    EXPECT_EQ(settings::ReadInt(settings::kKeyLineSet, QStringLiteral("Line_Set"), 1), 1);

    // Each text fails a whole-string integer parse: empty, letters, a trailing letter, a number
    // beyond int range, and a fraction; each must read as the fallback 1.
    const char* const malformed[] = {"", "abc", "1x", "99999999999", "1.5"};
    for (const char* text : malformed) {
        // The same value is overwritten on every pass, so each read sees only that pass's text.
        settings::WriteString(settings::kKeyLineSet, QStringLiteral("Line_Set"), QString::fromLatin1(text));
        EXPECT_EQ(settings::ReadInt(settings::kKeyLineSet, QStringLiteral("Line_Set"), 1), 1) << text;
    }
    // Surrounding spaces do not make the text malformed: " 0 " reads as 0, not as the fallback.
    settings::WriteString(settings::kKeyLineSet, QStringLiteral("Line_Set"), QStringLiteral(" 0 "));
    EXPECT_EQ(settings::ReadInt(settings::kKeyLineSet, QStringLiteral("Line_Set"), 1), 0);
}

TEST_F(SettingsTest, RemoveDeletesOnlyThatValue)
{
    settings::WriteString(settings::kKeyDspMcu, QStringLiteral("Name"), QStringLiteral("a.bin"));
    settings::WriteString(settings::kKeyDspMcu, QStringLiteral("Path"), QStringLiteral("/fw"));
    // Remove returns true for a value that exists; the sibling value under the same key must
    // survive.
    EXPECT_TRUE(settings::Remove(settings::kKeyDspMcu, QStringLiteral("Name")));
    EXPECT_FALSE(settings::Contains(settings::kKeyDspMcu, QStringLiteral("Name")));
    EXPECT_EQ(settings::ReadString(settings::kKeyDspMcu, QStringLiteral("Path")), QStringLiteral("/fw"));
}

TEST_F(SettingsTest, ApplicationNamesAreTheStoreNames)
{
    // After SetApplicationNames, a default-constructed QSettings opens the same file that
    // StorageLocation names, which the last check compares.
    settings::SetApplicationNames();
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("VELTRO"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("vxt281"));
    EXPECT_EQ(QSettings().fileName(), settings::StorageLocation());
}

}  // namespace
