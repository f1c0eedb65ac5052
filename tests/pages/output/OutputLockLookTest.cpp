// The output page under the data lock: the slope buttons that stay stand on
// their crossover panel under its "HPF" and "LPF" captions, in both
// languages, as on the unlocked page.
#include "OutputEditFixture.h"

#include "res/Artwork.h"

using namespace outputtest;
using namespace outputpage;

namespace {

class OutputLockLookTest : public OutputEditFixture {};

// The decoration of the background of `kind` that holds the rectangle.
const art::Decor* DecorHolding(int background, art::DecorKind kind, const QRect& r)
{
    for (const art::Decor& d : art::Decorations())
        if (d.backgroundId == background && d.kind == kind && QRect(d.x, d.y, d.width, d.height).contains(r))
            return &d;
    return nullptr;
}

// The caption on the background whose English text is `en`.
const art::Decor* Caption(int background, const char* en)
{
    for (const art::Decor& d : art::Decorations())
        if (d.backgroundId == background && d.kind == art::DecorKind::Text && QByteArray(d.en) == en)
            return &d;
    return nullptr;
}

TEST_F(OutputLockLookTest, TheSlopeButtonsKeepTheirPanelAndCaptionsWhileLocked)
{
    struct Group {
        const char* caption;
        int slope6;
        int slope12;
    };
    const Group groups[] = {{"HPF", kHpSlope6, kHpSlope12}, {"LPF", kLpSlope6, kLpSlope12}};
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        page->SetLanguageTexts();
        g_bLockOn = 1;
        page->ShowDataLockLayout(true);
        const int background = page->BackgroundId();
        for (const Group& g : groups) {
            SCOPED_TRACE(g.caption);
            const QRect buttons = Ctrl(g.slope6)->geometry().united(Ctrl(g.slope12)->geometry());
            ASSERT_TRUE(Shown(g.slope6) && Shown(g.slope12));
            const art::Decor* panel = DecorHolding(background, art::DecorKind::Panel, buttons);
            ASSERT_NE(panel, nullptr) << "the slope buttons float without their panel";
            const art::Decor* caption = Caption(background, g.caption);
            ASSERT_NE(caption, nullptr) << "no caption on the locked background";
            EXPECT_STRNE(caption->zh, "");
            const QRect captionRect(caption->x, caption->y, caption->width, caption->height);
            EXPECT_TRUE(QRect(panel->x, panel->y, panel->width, panel->height).contains(captionRect));
            EXPECT_LT(captionRect.bottom(), buttons.top()) << "the caption stands above its buttons";
        }
        g_bLockOn = 0;
        page->ShowDataLockLayout(false);
    }
}

} // namespace
