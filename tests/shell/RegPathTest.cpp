// The remembered folders, the firmware file setting and the graph option.
#include "ViewTestSupport.h"

#include "pages/GraphOption.h"
#include "link/UpdateState.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace viewtest {
namespace {

// The four value names under the PC file key. `which`, from 1 to 4, picks entry `which` minus one,
// and the view's kFilePath, kMapPath and kHexPath are passed as such numbers.
const char* const kValueNames[] = {"File_Path", "AllFile_Path", "Map_Path", "Hex"};

class RegPathTest : public ViewFixture {
protected:
    static QString Documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
    static QString Stored(int which)
    {
        return settings::ReadString(settings::kKeyPcFile, QString::fromLatin1(kValueNames[which - 1]));
    }
    static void Store(int which, const QString& folder)
    {
        settings::WriteString(settings::kKeyPcFile, QString::fromLatin1(kValueNames[which - 1]), folder);
    }
    // A folder that exists for the whole test: the case in which a load keeps the stored value.
    QTemporaryDir existing;
};

TEST_F(RegPathTest, AMissingKeySetsAllFourToDocuments)
{
    MakeView(); // the initial update makes sure the key exists
    for (int which = 1; which <= 4; ++which) {
        EXPECT_EQ(view->RegPathBuffer(which), Documents()) << which;
        EXPECT_EQ(Stored(which), Documents()) << which;
    }
}

TEST_F(RegPathTest, LoadFallsBackToDocumentsAndRewrites)
{
    MakeView();
    // Made and removed at once, so `deleted` names a folder that is known not to exist.
    QTemporaryDir gone;
    const QString deleted = gone.path();
    gone.remove();
    struct Case {
        const char* label;
        std::optional<QString> stored;
        QString expected;
    };
    const Case cases[] = {
        {"existing folder kept", existing.path(), existing.path()},
        {"deleted folder", deleted, Documents()},
        {"missing value", std::nullopt, Documents()},
        {"empty value", QString(), Documents()},
    };
    // Each case runs on all four values. A stored folder that is gone, empty or missing is
    // replaced by Documents in the buffer and written back to the setting; an existing one is
    // kept.
    for (const Case& c : cases) {
        for (int which = 1; which <= 4; ++which) {
            if (c.stored)
                Store(which, *c.stored);
            else
                settings::Remove(settings::kKeyPcFile, QString::fromLatin1(kValueNames[which - 1]));
            EXPECT_TRUE(view->LoadRegPath(which));
            EXPECT_EQ(view->RegPathBuffer(which), c.expected) << c.label << " " << which;
            EXPECT_EQ(Stored(which), c.expected) << c.label << " " << which;
        }
    }
}

TEST_F(RegPathTest, SaveWritesOnlyItsOwnValue)
{
    MakeView();
    // Both buffers change, but only kMapPath is saved, so kFilePath's stored value stays the
    // Documents the view wrote when it was made.
    view->SetRegPathBuffer(CVXT281View::kMapPath, existing.path());
    view->SetRegPathBuffer(CVXT281View::kFilePath, QStringLiteral("/not/saved"));
    EXPECT_TRUE(view->SaveRegPath(CVXT281View::kMapPath));
    EXPECT_EQ(Stored(CVXT281View::kMapPath), existing.path());
    EXPECT_EQ(Stored(CVXT281View::kFilePath), Documents());
}

TEST_F(RegPathTest, SaveWithAMissingKeyResetsAllFour)
{
    MakeView();
    view->SetRegPathBuffer(CVXT281View::kMapPath, existing.path());
    // Deleting the settings file removes the key, so the save resets every buffer and stored value
    // to Documents instead of writing the map folder.
    QFile::remove(settings::StorageLocation());
    EXPECT_TRUE(view->SaveRegPath(CVXT281View::kMapPath));
    for (int which = 1; which <= 4; ++which) {
        EXPECT_EQ(view->RegPathBuffer(which), Documents()) << which;
        EXPECT_EQ(Stored(which), Documents()) << which;
    }
}

TEST_F(RegPathTest, FirmwareSettingAndGraphOption)
{
    // Present: the firmware file and folder are taken; a missing folder is Documents.
    settings::WriteString(settings::kKeyDspMcu, QStringLiteral("Name"), QStringLiteral("/fw/update.bin"));
    // The stored firmware folder becomes the kHexPath buffer that the check below reads.
    settings::WriteString(settings::kKeyDspMcu, QStringLiteral("Path"), existing.path());
    // "0" turns off the EQ curve on the output graph once the view is made.
    settings::WriteString(settings::kKeyLineSet, QStringLiteral("Line_Set"), QStringLiteral("0"));
    Store(CVXT281View::kFilePath, existing.path()); // a missing folders key would reset the firmware folder
    MakeView();
    EXPECT_EQ(g_firmwarePath, "/fw/update.bin");
    EXPECT_EQ(view->RegPathBuffer(CVXT281View::kHexPath), existing.path());
    EXPECT_EQ(g_showEqCurveOnOutputGraph, 0);

    // Missing: both keys are created from the current values.
    DestroyView();
    QFile::remove(settings::StorageLocation());
    // With no stored value, the current 1 is what gets written back, as "1".
    g_showEqCurveOnOutputGraph = 1;
    MakeView();
    EXPECT_EQ(settings::ReadString(settings::kKeyLineSet, QStringLiteral("Line_Set")), QStringLiteral("1"));
    EXPECT_TRUE(settings::Contains(settings::kKeyDspMcu, QStringLiteral("Name")));
    EXPECT_EQ(settings::ReadString(settings::kKeyDspMcu, QStringLiteral("Path")), Documents());
}

} // namespace
} // namespace viewtest
