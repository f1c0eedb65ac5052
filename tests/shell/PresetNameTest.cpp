// The live preset's name: how a name is cut, what the form shows and what
// goes into the image's name field for the device.
#include "TransferTestSupport.h"

#include "controls/BitButton.h"
#include "model/ParamImage.h"
#include "platform/CodePage.h"
#include "platform/CtrlId.h"
#include "support/SimWrites.h"
#include "shell/PresetNameCut.h"

#include <QLineEdit>

namespace viewtest {
namespace {

// "音频调音测试" and one more character, in GBK.
const std::string kSixChinese = "\xD2\xF4\xC6\xB5\xB5\xF7\xD2\xF4\xB2\xE2\xCA\xD4";
// kSixChinese is 12 bytes, two per character, and one more character makes 14. That is one byte
// past the 13 that the device side keeps, so the cut has to drop the whole seventh character, not
// half of it.
const std::string kSevenChinese = kSixChinese + "\xD6\xD0";

// One row of the cut table: `shown` is what the form displays and `device` what goes to the
// device, both raw bytes cut from the same `name`.
struct CutCase {
    const char* label;
    std::string name;
    std::string shown;
    std::string device;
};

TEST(PresetNameCut, WholeCharactersOfThirteenBytes)
{
    // Letters show at most 12 and send at most 13, so the 13- and 14-letter rows differ only from
    // the 12-letter one. Two-byte characters stay on the form but never reach the device name,
    // which keeps only the single-byte letters around them: "mixed" sends "abcd".
    const CutCase cases[] = {
        {"short", "Rock", "Rock", "Rock"},
        {"14 letters", "ABCDEFGHIJKLMN", "ABCDEFGHIJKL", "ABCDEFGHIJKLM"},
        {"13 letters", "ABCDEFGHIJKLM", "ABCDEFGHIJKL", "ABCDEFGHIJKLM"},
        {"12 letters", "ABCDEFGHIJKL", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {"six Chinese", kSixChinese, kSixChinese, ""},
        {"seven Chinese: no lone lead byte", kSevenChinese, kSixChinese, ""},
        {"Chinese then a letter", kSixChinese + "X", kSixChinese + "X", "X"},
        {"mixed", "ab\xD2\xF4" "cd", "ab\xD2\xF4" "cd", "abcd"},
        // A trail byte below 0x80 is not a letter of its own.
        {"trail byte in ASCII range", "\x81\x40" "A", "\x81\x40" "A", "A"},
        {"empty", "", "", ""},
    };
    for (const CutCase& c : cases) {
        const PresetNameCut cut = CutPresetName(c.name);
        EXPECT_EQ(cut.shown, c.shown) << c.label;
        EXPECT_EQ(cut.device, c.device) << c.label;
    }
}

TEST(DeviceCodePage, GbkRoundTripAndBadBytes)
{
    // Text goes through the device's code page both ways. A byte that starts no character decodes
    // to U+FFFD, and a character the code page cannot hold, here U+1F600, encodes as '?'.
    EXPECT_EQ(DecodeDeviceText(kSixChinese), QStringLiteral("音频调音测试"));
    EXPECT_EQ(EncodeDeviceText(QStringLiteral("音频调音测试")), kSixChinese);
    EXPECT_EQ(DecodeDeviceText("Rock"), QStringLiteral("Rock"));
    EXPECT_EQ(DecodeDeviceText("A\xFF" "B"), QStringLiteral("A\uFFFDB"));
    EXPECT_EQ(EncodeDeviceText(QStringLiteral("A\U0001F600")), "A?");
}

class PresetNameViewTest : public ViewFixture {
protected:
    // Copies the first kNameSize bytes of the parameter image, the name field, while holding
    // g_csData, the lock the image is read under here.
    std::string NameField() const
    {
        DataLockGuard lock(g_csData);
        return std::string(g_paramImage.begin(), g_paramImage.begin() + kNameSize);
    }
    // Pads with NULs to kNameSize, so an expected name compares equal to the whole field, padding
    // included.
    static std::string Padded(std::string text)
    {
        text.resize(kNameSize, '\0');
        return text;
    }
    CBitButton* Label() const { return qobject_cast<CBitButton*>(FindCtrl(view.get(), 2770)); }
    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(FindCtrl(view.get(), 1002)); }
};

TEST_F(PresetNameViewTest, SetPresetNameShowsTheCutAndSendsTheDeviceName)
{
    struct Case {
        const char* label;
        std::string name;
        QString shown;
        std::string field;
    };
    // When the device name comes out empty (an all-Chinese name, or none at all), the field gets
    // "Custom" while the form still shows the decoded cut. An empty name leaves the form blank.
    const Case cases[] = {
        {"14 letters", "ABCDEFGHIJKLMN", QStringLiteral("ABCDEFGHIJKL"), Padded("ABCDEFGHIJKLM")},
        {"six Chinese", kSixChinese, QStringLiteral("音频调音测试"), Padded("Custom")},
        {"seven Chinese", kSevenChinese, QStringLiteral("音频调音测试"), Padded("Custom")},
        {"empty", "", QString(), Padded("Custom")},
    };
    MakeView();
    for (const Case& c : cases) {
        // Cleared before each call, so the check below proves that this call raised the send flag.
        g_bSendPresetName = 0;
        view->SetPresetName(c.name);
        EXPECT_EQ(Edit()->text(), c.shown) << c.label;
        EXPECT_EQ(Label()->text(), c.shown) << c.label;
        // The label is checked exactly when it has text to show.
        EXPECT_EQ(Label()->GetCheck(), !c.shown.isEmpty()) << c.label;
        EXPECT_EQ(NameField(), c.field) << c.label;
        EXPECT_EQ(g_bSendPresetName.load(), 1) << c.label;
    }
}

TEST_F(PresetNameViewTest, ShowingTheLiveNameNeverRewritesItsBytes)
{
    MakeView();
    // Twelve name bytes padded with NULs, put straight into the image so that no name setter is
    // involved.
    const std::string bytes = Padded(kSixChinese);
    {
        DataLockGuard lock(g_csData);
        std::copy(bytes.begin(), bytes.end(), g_paramImage.begin());
    }
    // Showing the name read from the image decodes it into label and edit but raises no send flag.
    // ShowPresetNameLabel afterwards leaves the stored bytes as they were.
    view->ShowLiveName(false);
    EXPECT_EQ(Label()->text(), QStringLiteral("音频调音测试"));
    EXPECT_EQ(Edit()->text(), QStringLiteral("音频调音测试"));
    EXPECT_EQ(g_bSendPresetName.load(), 0);
    view->ShowPresetNameLabel();
    EXPECT_EQ(NameField(), bytes);
}

TEST_F(PresetNameViewTest, CustomFollowsTheLanguage)
{
    // Chinese is chosen before the view is made, so the empty name shows the Chinese text for
    // Custom.
    g_bChinese = 1;
    MakeView();
    g_curPresetSlot = 0;
    view->SetPresetName("");
    view->ShowPresetNameLabel();
    EXPECT_EQ(Label()->text(), QStringLiteral("自定义"));
    g_bSendPresetName = 0;
    view->OnPresetNameChanged();
    EXPECT_EQ(Label()->text(), QStringLiteral("自定义"));
    // The scan that renamed the set has written the name: the notice only shows it.
    EXPECT_EQ(g_bSendPresetName.load(), 0);
    // With the device online, switching to English relabels the same Custom set in English.
    g_bDeviceOnline = 1;
    view->ToggleLanguage(true);
    EXPECT_EQ(Label()->text(), QStringLiteral("Custom"));
}

// The live set becoming "Custom" after an edit is one change of name: the
// device gets the name once, and the form shows it.
class CustomRenameTest : public TransferFixture {
protected:
    // Counts the frames the simulated device received that write the preset name item of the
    // system block.
    int NameWrites() const
    {
        int n = 0;
        for (const SimFrame& f : ReceivedWrites(device))
            n += f.block == BLOCK_SYSTEM && f.channel == ITEM_PRESET_NAME ? 1 : 0;
        return n;
    }
    // Counts received writes to output channel 0 with sub 31, used to know that the level edit
    // below has reached the device.
    int LevelWrites() const
    {
        int n = 0;
        for (const SimFrame& f : ReceivedWrites(device))
            n += f.block == BLOCK_OUTPUT && f.channel == 0 && f.sub == 31 ? 1 : 0;
        return n;
    }
    // The device's live name: the first 16 bytes of its live state, turned into a string.
    std::string DeviceName() const
    {
        const SimState state = device.State();
        return FieldToString(std::span<const std::uint8_t>(state.live).first(16), 16);
    }
    CBitButton* Label() const { return qobject_cast<CBitButton*>(FindCtrl(view.get(), 2770)); }
};

TEST_F(CustomRenameTest, AnEditOfARecalledPresetWritesCustomOnce)
{
    // The device has preset 2 recalled before the connect, so the live set starts under a stored
    // name, not Custom.
    device.Modify([](SimState& s) { s.curPreset = 2; });
    ConnectOnline(linktest::Transport::Usb);
    // The connect writes the name it read back once; let it go out first.
    ASSERT_TRUE(PumpUntil([&] { return NameWrites() >= 1; }));
    // Three more polls let any write the connect still has queued arrive, so `before` counts all
    // of them.
    ASSERT_TRUE(AfterPolls(3));
    ASSERT_NE(DeviceName(), "Custom");
    const int before = NameWrites();

    // An edit of the recalled set renames it Custom: the device gets exactly one name write, its
    // live name becomes Custom, and the current slot becomes 0.
    document.m_data.GetOutData(0)->SetLevel(300);
    ASSERT_TRUE(PumpUntil([&] { return LevelWrites() >= 1 && Label()->text() == QStringLiteral("Custom"); }));
    ASSERT_TRUE(AfterPolls(3));
    EXPECT_EQ(NameWrites() - before, 1);
    EXPECT_EQ(DeviceName(), "Custom");
    EXPECT_EQ(g_curPresetSlot.load(), 0);

    // A further edit of the set that is Custom already names nothing.
    document.m_data.GetOutData(0)->SetLevel(310);
    ASSERT_TRUE(PumpUntil([&] { return LevelWrites() >= 2; }));
    ASSERT_TRUE(AfterPolls(3));
    EXPECT_EQ(NameWrites() - before, 1);
    EXPECT_EQ(Label()->text(), QStringLiteral("Custom"));
}

} // namespace
} // namespace viewtest
