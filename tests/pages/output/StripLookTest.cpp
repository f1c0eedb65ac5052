// A fader strip disabled by the locked output map (its output has no role):
// every button of it shows a picture of the artwork in both languages, none
// the blank face of a button without one.
#include "OutputEditFixture.h"

#include "controls/BitButton.h"
#include "pages/output/OutRoute_Dlg.h"
#include "res/Artwork.h"

using namespace outputtest;

namespace {

class StripLookTest : public OutputEditFixture {};

TEST_F(StripLookTest, GalleryDisabledStripShowsAPictureOnEveryButton)
{
    constexpr int kOutput = 3;
    SetOutputRole(kOutput, ROLE_NONE);
    g_bOutputMapLock = 1;
    page->ApplyOutputMapLock();
    COutRoute_Dlg* strip = page->Strip(kOutput);
    ASSERT_FALSE(strip->isEnabled());
    art::ClearUnknownRequests();
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        page->SetLanguageTexts();
        int buttons = 0;
        for (CBitButton* button : strip->findChildren<CBitButton*>()) {
            if (button->isHidden())
                continue;
            ++buttons;
            EXPECT_FALSE(button->isEnabled());
            const unsigned id = button->CurrentBitmapId();
            EXPECT_NE(id, 0u) << "button " << GetCtrlId(button) << " shows a blank face";
            EXPECT_TRUE(art::Exists(static_cast<int>(id))) << id;
        }
        EXPECT_EQ(buttons, 6) << "select, polarity, on/off, link, level down and up";
        if (const QString dir = GalleryDir(); !dir.isEmpty()) {
            EXPECT_TRUE(strip->grab().save(dir + QStringLiteral("/output_strip_disabled_%1.png").arg(chinese ? "zh" : "en")));
        }
    }
    EXPECT_TRUE(art::UnknownRequests().empty());
}

} // namespace
