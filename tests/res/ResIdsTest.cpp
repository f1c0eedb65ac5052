// The named picture ids: each name and each member of a generated family has
// a row of the expected kind of resource, language and state.
#include "res/Artwork.h"
#include "res/ResIds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using art::Lang;
using art::Res;
using art::State;
using art::id::ButtonState;

// Language: nullopt where the family's pictures may carry either.
void ExpectRow(int id, Res res, std::optional<Lang> lang, State state, const std::string& what)
{
    // The row is looked up by id and resource kind together. An ASSERT failure here returns from
    // this helper only, so the caller's loop still goes on to the next id.
    const art::Entry* e = art::Find(id, res);
    ASSERT_NE(e, nullptr) << what << " (id " << id << ")";
    // Language is checked only when the caller names one. Families passed std::nullopt, such as
    // the mixer channel, strip and preset slot buttons, pass with a row of either language.
    if (lang) {
        EXPECT_EQ(e->lang, *lang) << what;
    }
    EXPECT_EQ(e->state, state) << what;
}

// Each channel is checked in both languages, in the three button states and in its dark variant,
// so every channel has four rows per language.
TEST(ResIds, InputChannelButtonsInEveryLanguageAndState)
{
    // This table maps each ButtonState passed to the id function to the State its row must carry;
    // the name only labels failures.
    const struct {
        const char* name;
        ButtonState state;
        State look;
    } states[] = {{"normal", ButtonState::Normal, State::Normal}, {"hover", ButtonState::Hover, State::Hover},
                  {"checked", ButtonState::Checked, State::Checked}};
    for (int c = 0; c < art::id::kInputChannelCount; ++c) {
        for (const bool zh : {false, true}) {
            const Lang lang = zh ? Lang::Chinese : Lang::English;
            const std::string where = "channel " + std::to_string(c) + (zh ? " zh" : " en");
            for (const auto& s : states)
                ExpectRow(art::id::InputChannelButton(c, zh, s.state), Res::Bitmap, lang, s.look, where + " " + s.name);
            // The dark variant has no state argument, and its row must carry Checked.
            ExpectRow(art::id::InputChannelButtonDark(c, zh), Res::Bitmap, lang, State::Checked, where + " dark");
        }
    }
    // The numbers the pages are specified with.
    EXPECT_EQ(art::id::InputChannelButton(1, false, ButtonState::Normal), 8101);
    // These fixed numbers pin the id arithmetic: channel 1 in English at Normal is 8101, channel 2
    // in Chinese at Hover is 8142. The dark ids for channel 3 are 8203 in Chinese and 8213 in
    // English, so the two languages differ by ten there.
    EXPECT_EQ(art::id::InputChannelButton(2, true, ButtonState::Hover), 8142);
    EXPECT_EQ(art::id::InputChannelButtonDark(3, true), 8203);
    EXPECT_EQ(art::id::InputChannelButtonDark(3, false), 8213);
}

TEST(ResIds, MixSourceButtonsInBothLanguages)
{
    // The three nested loops give four rows per source, from both languages times with and without
    // hover; hover selects the Hover state, otherwise Normal.
    for (int e = 0; e < art::id::kMixSourceCount; ++e)
        for (const bool zh : {false, true})
            for (const bool hover : {false, true})
                ExpectRow(art::id::MixSourceButton(e, zh, hover), Res::Bitmap, zh ? Lang::Chinese : Lang::English,
                          hover ? State::Hover : State::Normal,
                          "source " + std::to_string(e) + (zh ? " zh" : " en") + (hover ? " hover" : ""));
    // Source 6 in Chinese without hover is 3106, and source 0 in English with hover is 3130.
    EXPECT_EQ(art::id::MixSourceButton(6, true, false), 3106);
    EXPECT_EQ(art::id::MixSourceButton(0, false, true), 3130);
}

TEST(ResIds, FamiliesByChannelOutputAndSlot)
{
    for (int c = 0; c < art::id::kInputChannelCount; ++c) {
        // The input name plates must be Checked rows, with English for false and Chinese for true.
        ExpectRow(art::id::InputNamePlate(c, false), Res::Bitmap, Lang::English, State::Checked, "plate en");
        ExpectRow(art::id::InputNamePlate(c, true), Res::Bitmap, Lang::Chinese, State::Checked, "plate zh");
        ExpectRow(art::id::MixerChannelButton(c, ButtonState::Hover), Res::Bitmap, std::nullopt, State::Hover,
                  "mixer channel " + std::to_string(c));
    }
    // Outputs are counted to a literal 8 here, not to a named constant.
    for (int o = 0; o < 8; ++o) {
        ExpectRow(art::id::StripNameButton(o, ButtonState::Checked), Res::Bitmap, std::nullopt, State::Checked,
                  "strip " + std::to_string(o));
        ExpectRow(art::id::StripNameButtonDisabled(o), Res::Bitmap, std::nullopt, State::Disabled,
                  "strip disabled " + std::to_string(o));
    }
    // Preset slots are numbered from 1 to 7, not from 0.
    for (int slot = 1; slot <= 7; ++slot)
        ExpectRow(art::id::PresetSlotButton(slot, ButtonState::Checked), Res::Bitmap, std::nullopt, State::Checked,
                  "slot " + std::to_string(slot));
}

TEST(ResIds, PicturesByLanguage)
{
    // ByLanguage holds one picture per language, and Get(chinese) picks between them.
    const struct {
        const char* name;
        art::id::ByLanguage ids;
    } cases[] = {
        {"title", art::id::kTitle},
        {"product", art::id::kProductPicture},
        {"input page", art::id::kInputBackground},
        {"mixer page", art::id::kMixerBackground},
        {"preset panel", art::id::kPresetPanelBackground},
        {"gain caption", art::id::kGainCaption},
        {"picture panel", art::id::kPicturePanel},
    };
    // Every such picture must be a Normal bitmap, with Get(false) an English row and Get(true) a
    // Chinese row.
    for (const auto& c : cases) {
        ExpectRow(c.ids.Get(false), Res::Bitmap, Lang::English, State::Normal, std::string(c.name) + " en");
        ExpectRow(c.ids.Get(true), Res::Bitmap, Lang::Chinese, State::Normal, std::string(c.name) + " zh");
    }
}

TEST(ResIds, SocketsArePngPictures)
{
    // For the English socket families this only checks that each id exists as a Png; their
    // language is not checked.
    for (const auto& family : {art::id::kPhoneSocketEn, art::id::kDigitalSocketEn, art::id::kHiLevelSocketEn,
                               art::id::kAux1LrSocketEn, art::id::kAux1FourSocketEn, art::id::kAux1SixSocketEn,
                               art::id::kAux2Ch34SocketEn, art::id::kAux2Ch56SocketEn, art::id::kAux2Ch78SocketEn,
                               art::id::kAux3Ch56SocketEn, art::id::kAux3Ch78SocketEn})
        for (std::size_t s = 0; s < family.size(); ++s)
            EXPECT_TRUE(art::Exists(family[s], Res::Png)) << family[s];
    // The Chinese socket families must also exist as Png rows, and each must be marked Chinese.
    for (const auto& family : {art::id::kPhoneSocketCn, art::id::kDigitalSocketCn, art::id::kHiLevelSocketCn,
                               art::id::kAux1LrSocketCn, art::id::kAux1FourSocketCn, art::id::kAux1SixSocketCn,
                               art::id::kAux2Ch34SocketCn, art::id::kAux2Ch56SocketCn, art::id::kAux3Ch56SocketCn})
        for (int id : family) {
            // This ASSERT sits in the test body, so the first missing row ends the whole test.
            const art::Entry* e = art::Find(id, Res::Png);
            ASSERT_NE(e, nullptr) << id;
            EXPECT_EQ(e->lang, Lang::Chinese) << id;
        }
}

} // namespace
