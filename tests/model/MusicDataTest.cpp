// The music input record and its list: setters and change marks, the
// 288-byte music block written and read byte for byte, names kept as the
// device holds them, the fill, curves, the archive form and the report texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RecordTestSupport.h"
#include "model/DataDefine.h"
#include "model/Effect_Data.h"
#include "model/FilterCodes.h"
#include "model/KTV_MicRoute.h"
#include "model/KTV_MusicRoute.h"
#include "model/Tables.h"

namespace {

using Block = std::array<std::uint8_t, kMusicBlockSize>;
using Slot = SlotBytes;

// Default frequencies of the 31 peaking bands of a music channel.
constexpr std::array<int, 31> kMusicBandHz = {20, 32, 53, 87, 143, 235, 386, 632, 1035, 1696, 2778, 4551, 7455,
    12210, 20000, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// Returns a view of one channel's music block inside the shared parameter image: the blocks start
// at byte 296 and lie back to back, 288 bytes each, so channel 3 begins at 296 + 864 = 1160.
std::span<std::uint8_t, kMusicBlockSize> LiveMusicBlock(std::size_t channel)
{
    return std::span<std::uint8_t, kMusicBlockSize>(g_paramImage.data() + 296 + 288 * channel, kMusicBlockSize);
}

// 0.0 dB with the default 1.2-octave bandwidth: step 115, bypassed.
constexpr int kFlatGainWord = 600;
// Bandwidth step packed with every fresh band, next to the gain word above; a loaded band with
// step 45 reads back 45 unchanged.
constexpr int kDefaultStep = 115;

// Every test runs in the RecordTest fixture, which resets the shared image and the online and
// language flags it uses; the image is read as 0 where no test wrote.
class MusicDataTest : public RecordTest {};

// ---------------------------------------------------------------------------
// Fill

TEST_F(MusicDataTest, FillGivesNamesColoursLevelsAndNoMarks)
{
    // One row per default channel; the colour is compared both as stored and in ARGB form.
    struct Expected {
        const char* name;
        ArgbColor color;
        int level;
    };
    const std::array<Expected, 6> expected{{
        {"Music 1", {255, 0, 255, 255}, 450},
        {"Music 2", {255, 223, 18, 123}, 600},
        {"Music 3", {255, 2, 123, 192}, 600},
        {"Music 4", {255, 255, 255, 0}, 600},
        {"Music 5", {255, 255, 102, 102}, 600},
        {"Music 6", {255, 153, 0, 153}, 600},
    }};
    // A new list builds six channels with no marks; only the first has level 450, and the rest
    // have 600, which is 0.0 dB.
    CKTV_MusicRoute route;
    ASSERT_EQ(route.GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        CMusic_InData& m = *route.GetAt(i);
        const Expected& e = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.GetName(), e.name);
        EXPECT_EQ(m.GetColor(), e.color);
        EXPECT_EQ(m.GetArgbColor(), e.color);
        EXPECT_EQ(m.GetLevel(), e.level);
        EXPECT_EQ(m.GetEqMode(), 1);
        EXPECT_EQ(m.GetChannelIndex(), i);
        EXPECT_EQ(m.GetAllBypass(), 0);
        EXPECT_FALSE(m.IsMainChanged());
        EXPECT_FALSE(m.IsGateChanged());
        EXPECT_EQ(m.GetNameChanged(), 0);
        EXPECT_EQ(m.GetExtraChanged(), 0);
        // Each channel holds 33 filters: the 31 peaking bands listed in kMusicBandHz, then the
        // high-pass and low-pass. The peaking bands use their own index as slot code, and both
        // crossover filters use slot 32.
        ASSERT_EQ(m.GetEq().GetCount(), 33);
        EXPECT_EQ(m.GetPeakBandCount(), 31);
        for (int k = 0; k < 31; ++k) {
            EXPECT_EQ(m.GetBand(k)->GetFreq(), kMusicBandHz[static_cast<std::size_t>(k)]);
            EXPECT_EQ(m.GetBand(k)->GetSlotCode(), k);
            EXPECT_EQ(m.GetBand(k)->GetGraphFlag(), 1); // every peaking band carries the EQ mode
            EXPECT_EQ(m.GetBand(k)->GetChangeStamp(), 0);
        }
        ASSERT_NE(m.GetHighPass(), nullptr);
        ASSERT_NE(m.GetLowPass(), nullptr);
        EXPECT_EQ(m.GetHighPass()->GetFreq(), 20);
        EXPECT_EQ(m.GetLowPass()->GetFreq(), 20000);
        EXPECT_EQ(m.GetHighPass()->GetSlotCode(), 32);
        EXPECT_EQ(m.GetLowPass()->GetSlotCode(), 32);
    }
    // Indices outside 0..5 give nullptr rather than wrapping or clamping.
    EXPECT_EQ(route.GetAt(6), nullptr);
    EXPECT_EQ(route.GetAt(-1), nullptr);
}

// ---------------------------------------------------------------------------
// Setters and marks

TEST_F(MusicDataTest, SettersMarkTheirGroupOnlyWhileOnline)
{
    // Each probe turns one change mark into an int so that every group is read the same way.
    const auto main = [](const CMusic_InData& m) { return m.IsMainChanged() ? 1 : 0; };
    const auto gate = [](const CMusic_InData& m) { return m.IsGateChanged() ? 1 : 0; };
    const auto extra = [](const CMusic_InData& m) { return m.GetExtraChanged(); };
    const auto name = [](const CMusic_InData& m) { return m.GetNameChanged(); };
    // Each case pairs an edit with the probe of the one group it should mark: main, gate, extra or
    // name. All four probes are passed as well, so the other groups can be checked.
    const std::vector<MarkCase<CMusic_InData>> cases = {
        {"level", [](CMusic_InData& m) { m.SetLevel(300); }, main},
        {"enabled", [](CMusic_InData& m) { m.SetEnabled(0); }, main},
        {"polarity", [](CMusic_InData& m) { m.SetPolarity(1); }, main},
        {"eq mode", [](CMusic_InData& m) { m.SetEqMode(0); }, main},
        {"delay", [](CMusic_InData& m) { m.SetDelay(12); }, main},
        {"gate", [](CMusic_InData& m) { m.SetGateThreshold(60); }, gate},
        {"extra value", [](CMusic_InData& m) { m.SetExtraValue(400); }, extra},
        {"extra byte 1", [](CMusic_InData& m) { m.SetExtraByte1(3); }, extra},
        {"extra byte 2", [](CMusic_InData& m) { m.SetExtraByte2(4); }, extra},
        {"name", [](CMusic_InData& m) { m.SetName("Piano"); }, name},
    };
    ExpectEditsMarkOnlyWhileOnline<CKTV_MusicRoute, CMusic_InData>(2, cases, {main, gate, extra, name});
}

TEST_F(MusicDataTest, SetLevelStoresWithoutTouchingLevelOff)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(1);
    // Level 0 goes straight into the level field; only an archive load sets the level-off flag.
    m.SetLevel(0);
    EXPECT_EQ(m.GetLevelOff(), 0);
    EXPECT_EQ(m.GetLevel(), 0);
    // With false, PackMain writes the main slot into the image but returns no write request.
    ASSERT_FALSE(m.PackMain(false).has_value());
    // Level 0 is packed as 0 all the same.
    EXPECT_EQ(g_paramImage[296 + 288 + 248 + 6], 0);
    EXPECT_EQ(g_paramImage[296 + 288 + 248 + 7], 0);
}

TEST_F(MusicDataTest, EqModeGoesIntoThePeakingBandsOnly)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    // The crossover filters get a flag other than the mode's 0 or 1, so any write to them by
    // SetEqMode would show.
    m.GetHighPass()->SetGraphFlag(7);
    m.GetLowPass()->SetGraphFlag(7);
    g_bDeviceOnline = 1;
    // Online, the mode change sets the main mark and copies the mode into the graph flag of all 31
    // peaking bands.
    m.SetEqMode(0);
    EXPECT_TRUE(m.IsMainChanged());
    for (int k = 0; k < 31; ++k)
        EXPECT_EQ(m.GetBand(k)->GetGraphFlag(), 0) << k;
    EXPECT_EQ(m.GetHighPass()->GetGraphFlag(), 7);
    EXPECT_EQ(m.GetLowPass()->GetGraphFlag(), 7);
}

TEST_F(MusicDataTest, TakeClearsTheMarkAndAnEditAfterwardsMarksAgain)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    g_bDeviceOnline = 1;
    m.SetLevel(100);
    m.SetGateThreshold(50);
    // Take returns the mark and clears it, so a second take reports nothing until another edit
    // sets it.
    EXPECT_TRUE(m.TakeMainChanged());
    EXPECT_FALSE(m.TakeMainChanged());
    m.SetLevel(101);
    EXPECT_TRUE(m.TakeMainChanged());
    // The gate mark is separate from the main mark: taking main left it set.
    EXPECT_TRUE(m.TakeGateChanged());
    EXPECT_FALSE(m.IsGateChanged());
}

// The change scan's order on the link worker (take the mark, then pack)
// against a stream of edits on this thread: whatever the interleaving, the
// last edit ends up in the image.
TEST_F(MusicDataTest, NoEditIsLostToAConcurrentScan)
{
    // Channel 2's main slot sits at 296 + 576 + 248; the final level is 3000 % 601 = 596.
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(2);
    g_bDeviceOnline = 1;
    std::atomic<bool> editing{true};
    std::thread scan([&] {
        for (;;) {
            // The done flag is read before the take. The loop ends only when a take finds nothing
            // after editing had already stopped, so a mark set by the last edit is always taken
            // and packed.
            const bool done = !editing.load();
            if (m.TakeMainChanged())
                m.PackMain(true);
            else if (done)
                return;
        }
    });
    for (int level = 1; level <= 3000; ++level)
        m.SetLevel(level % 601);
    editing = false;
    scan.join();
    const std::size_t at = 296 + 288 * 2 + 248 + 6;
    EXPECT_EQ(g_paramImage[at] | (g_paramImage[at + 1] << 8), 3000 % 601);
    // The scan cleared the last mark, so nothing is left to send.
    EXPECT_FALSE(m.IsMainChanged());
}

TEST_F(MusicDataTest, SetAllChangeMarksCoversMarksAndBands)
{
    CKTV_MusicRoute route;
    // Mark value 1 sets every record mark and also stamps all 33 filters, the crossover pair
    // included; 0 clears them all again.
    route.SetAllChangeMarks(1);
    for (int i = 0; i < 6; ++i) {
        CMusic_InData& m = *route.GetAt(i);
        EXPECT_TRUE(m.IsMainChanged());
        EXPECT_TRUE(m.IsGateChanged());
        EXPECT_EQ(m.GetNameChanged(), 1);
        EXPECT_EQ(m.GetExtraChanged(), 1);
        for (int k = 0; k < 33; ++k)
            EXPECT_EQ(m.GetBand(k)->GetChangeStamp(), 1);
    }
    route.SetAllChangeMarks(0);
    for (int i = 0; i < 6; ++i) {
        CMusic_InData& m = *route.GetAt(i);
        EXPECT_FALSE(m.IsMainChanged());
        EXPECT_FALSE(m.IsGateChanged());
        EXPECT_EQ(m.GetNameChanged(), 0);
        EXPECT_EQ(m.GetExtraChanged(), 0);
        for (int k = 0; k < 33; ++k)
            EXPECT_EQ(m.GetBand(k)->GetChangeStamp(), 0);
    }
}

TEST_F(MusicDataTest, CrossoverTestStepsStampedFilters)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    EXPECT_FALSE(m.IsXoverChanged());
    g_bDeviceOnline = 1;
    // Online, a crossover change of two octaves from the default 20 Hz is stamped for a stepped
    // send.
    m.GetHighPass()->SetFreq(80, true); // two octaves up: 40, 80, then clear
    ASSERT_EQ(m.GetHighPass()->GetChangeStamp(), 1);
    std::vector<int> sent;
    // Each pack sends the next step while the crossover mark stays set; the size check stops the
    // loop if the mark never clears.
    while (m.IsXoverChanged() && sent.size() < 10) {
        ASSERT_TRUE(m.PackXover(true).has_value());
        // The high-pass frequency is bytes 0 and 1 of slot 32 of channel 0: 296 + 256,
        // little-endian.
        sent.push_back(g_paramImage[296 + 256] | (g_paramImage[296 + 257] << 8));
    }
    // The sends go one octave at a time, 40 and then 80, and a last pack at 80 clears the mark.
    EXPECT_EQ(sent, (std::vector<int>{40, 80, 80}));
}

// ---------------------------------------------------------------------------
// Block layout

// Channel 3 edited offline and packed over a block of 0xEE: every byte the
// record owns is written, bytes it does not own stay.
TEST_F(MusicDataTest, PackToImageWritesTheHandWrittenBlock)
{
    CKTV_MusicRoute route;
    // The edits are made offline, so they change the values but set no marks.
    CMusic_InData& m = *route.GetAt(3);
    m.SetPolarity(1);
    m.SetEqMode(0);
    m.SetEnabled(1);
    m.SetDelay(0x0123);
    m.SetLevel(450);
    m.SetGateThreshold(60);
    m.SetExtraValue(-2);
    m.SetExtraByte1(7);
    // 0x1C8 keeps only 0xC8 in the extra slot's byte 3.
    m.SetExtraByte2(0x1C8); // only the low byte reaches the block
    // Gain codes run 0.1 dB per step from 200 for 0 dB: 260 is +6.0 dB, packed as gain word 260 +
    // 400 = 660.
    m.GetBand(5)->SetGainCode(260); // +6.0 dB
    m.GetBand(5)->SetBypass(false);

    Block expected;
    expected.fill(0xEE);
    // All 31 bands start flat; only band 5 (235 Hz) is then given its gain.
    for (std::size_t k = 0; k < 31; ++k)
        Put(expected, k, BandBytes(kMusicBandHz[k], kFlatGainWord, kDefaultStep, 0, 0));
    Put(expected, 5, BandBytes(235, 660, kDefaultStep, 0, 0));
    // Main slot: byte 0 stays as the block had it, then polarity 1, EQ mode 0, enabled 1, delay
    // 0x0123 and level 450 = 0x01C2, both little-endian.
    Put(expected, 31, {0xEE, 0x01, 0x00, 0x01, 0x23, 0x01, 0xC2, 0x01});
    // Crossover slot: 20 Hz high-pass and 20000 Hz (0x4E20) low-pass, each followed by its family
    // byte 2 and slope byte 0.
    Put(expected, 32, {0x14, 0x00, 0x02, 0x00, 0x20, 0x4E, 0x02, 0x00});
    // Only byte 0 of the gate slot belongs to the record: threshold 60.
    Put(expected, 33, {0x3C, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    // Extra slot: value -2 as the 16-bit pair FE FF, byte 1 = 7, then the low byte of 0x1C8; bytes
    // 4..7 are left alone.
    Put(expected, 34, {0xFE, 0xFF, 0x07, 0xC8, 0xEE, 0xEE, 0xEE, 0xEE});
    // The default name "Music 4" fills seven bytes and a NUL ends it.
    Put(expected, 35, {'M', 'u', 's', 'i', 'c', ' ', '4', 0x00});

    auto live = LiveMusicBlock(3);
    std::fill(live.begin(), live.end(), 0xEE);
    // PackToImage returns true when the whole block was written, name included.
    EXPECT_TRUE(m.PackToImage());
    EXPECT_TRUE(std::equal(live.begin(), live.end(), expected.begin()));
    // The neighbours' blocks are not touched.
    EXPECT_EQ(g_paramImage[296 + 288 * 3 - 1], 0);
    EXPECT_EQ(g_paramImage[296 + 288 * 4], 0);

    // PackToBlock writes the same bytes into any block.
    Block other;
    other.fill(0xEE);
    // PackToBlock writes the same layout into a block the caller owns, without touching the image.
    EXPECT_TRUE(m.PackToBlock(other));
    EXPECT_EQ(other, expected);
}

TEST_F(MusicDataTest, LevelOffPacksZero)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    // Only an archive load sets the flag.
    ByteArchive out;
    // Level 0 is stored and archived; loading that archive back sets the level-off flag.
    m.SetLevel(0);
    ASSERT_TRUE(m.Serialize(out));
    // A reading archive over the bytes just written, starting at offset 0.
    ByteArchive in{false, out.data, 0};
    ASSERT_TRUE(m.Serialize(in));
    EXPECT_EQ(m.GetLevelOff(), 1);
    m.SetLevel(300);
    EXPECT_EQ(m.GetRawLevel(), 300);
    // While level-off is set, the raw level is kept but GetLevel reports 0, and the main slot and
    // the text follow that 0.
    EXPECT_EQ(m.GetLevel(), 0);
    m.PackMain(false);
    // Channel 0's level bytes are 296 + 248 + 6 and + 7.
    EXPECT_EQ(g_paramImage[296 + 248 + 6], 0);
    EXPECT_EQ(g_paramImage[296 + 248 + 7], 0);
    EXPECT_EQ(m.LevelText(), "-60.0dB");
}

TEST_F(MusicDataTest, SlotPackersWriteOneSlotAndNameTheirWrite)
{
    struct Case {
        const char* name;
        // Each packer takes the request flag and returns a slice request only when it is true.
        std::optional<SliceWriteRequest> (CMusic_InData::*pack)(bool);
        std::size_t slot;
    };
    const std::array<Case, 4> cases{{
        {"main", &CMusic_InData::PackMain, 31},
        {"crossover", &CMusic_InData::PackXover, 32},
        {"gate", &CMusic_InData::PackGate, 33},
        {"extra", &CMusic_InData::PackExtra, 34},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKTV_MusicRoute route;
        CMusic_InData& m = *route.GetAt(5);
        // The image is filled with 0xAA so that any byte a packer writes outside its slot shows.
        g_paramImage.fill(0xAA);
        // Without a request flag nothing is returned, but the slot is still packed.
        EXPECT_FALSE((m.*c.pack)(false).has_value());
        const auto request = (m.*c.pack)(true);
        ASSERT_TRUE(request.has_value());
        // The request names the music block, channel 5 and the slot packed.
        EXPECT_EQ(*request, (SliceWriteRequest{RecordBlock::Music, 5, static_cast<int>(c.slot)}));
        // Only that slot of channel 5's block changed.
        const std::size_t start = 296 + 288 * 5 + 8 * c.slot;
        for (std::size_t i = 0; i < g_paramImage.size(); ++i) {
            if (i < start || i >= start + 8) {
                ASSERT_EQ(g_paramImage[i], 0xAA) << i;
            }
        }
    }
}

TEST_F(MusicDataTest, MainSlotLeavesByteZeroToTheDevice)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    // The device owns byte 0 of the main slot, so a pack keeps whatever is there.
    g_paramImage[296 + 248] = 0x5A;
    m.PackMain(false);
    EXPECT_EQ(g_paramImage[296 + 248], 0x5A);
    // Defaults pack as enabled 1 in byte 3 and EQ mode 1 in byte 2.
    EXPECT_EQ(g_paramImage[296 + 248 + 3], 1); // enabled
    EXPECT_EQ(g_paramImage[296 + 248 + 2], 1); // graphic EQ
}

TEST_F(MusicDataTest, SendBandPacksTheBandAndNamesTheSlotCode)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(1);
    // Gain code 80 is 80 - 200 = -120 steps, -12.0 dB, packed as gain word 480.
    m.GetBand(20)->SetGainCode(80); // -12.0 dB
    m.GetBand(20)->SetBypass(false);
    // SendBand takes the band index and a slot code and returns a slice request for that slot;
    // band 20 (2000 Hz) lands at byte 160 of channel 1's block.
    const auto request = m.SendBand(20, 20);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(*request, (SliceWriteRequest{RecordBlock::Music, 1, 20}));
    const Slot expected = BandBytes(2000, 480, kDefaultStep, 0, 0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), g_paramImage.begin() + 296 + 288 + 160));
    // The crossover bands are not peaking bands; indices outside are refused.
    EXPECT_FALSE(m.SendBand(31, 32).has_value());
    EXPECT_FALSE(m.SendBand(-1, 0).has_value());
}

TEST_F(MusicDataTest, AnOutOfRangeChannelPacksNothing)
{
    // A free-standing record built with its own EQ and given channel 6, one past the six blocks
    // the image holds.
    CMusic_InData m;
    m.BuildEq(30, 32, 20000);
    m.SetChannelIndex(6);
    // Channel 6 is out of range, so no packer writes to the image or returns a request, even when
    // asked for one.
    EXPECT_FALSE(m.PackMain(true).has_value());
    EXPECT_FALSE(m.PackToImage());
    EXPECT_FALSE(m.PackAndSendBlock(0).has_value());
    EXPECT_TRUE(std::all_of(g_paramImage.begin(), g_paramImage.end(), [](std::uint8_t b) { return b == 0; }));
}

// ---------------------------------------------------------------------------
// Names

TEST_F(MusicDataTest, TooLongNameIsReportedAndLeavesTheSlot)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    // A name set to these eight characters does not fit, although a loaded name of eight bytes
    // does.
    m.SetName("Keyboard");
    EXPECT_FALSE(m.NameFits());
    auto live = LiveMusicBlock(0);
    std::fill(live.begin(), live.end(), 0xEE);
    // A name that does not fit gives no request and leaves the name slot (bytes 280..287) as it
    // was.
    EXPECT_FALSE(m.SendName().has_value());
    // PackToImage returns false but still writes the rest of the block.
    EXPECT_FALSE(m.PackToImage());
    for (std::size_t i = 280; i < 288; ++i)
        EXPECT_EQ(live[i], 0xEE) << i;
    // The rest of the block is written all the same.
    EXPECT_EQ(live[248 + 3], 1);
    // The whole-block write still goes out; the caller tells the user.
    EXPECT_EQ(m.PackAndSendBlock(2), (BlockWriteRequest{RecordBlock::Music, 0, 2}));

    m.SetName("Keys");
    EXPECT_TRUE(m.NameFits());
    // A name that fits goes out as slot 35, padded with zeros to eight bytes.
    EXPECT_EQ(m.SendName(), (SliceWriteRequest{RecordBlock::Music, 0, 35}));
    const Slot keys{'K', 'e', 'y', 's', 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(keys.begin(), keys.end(), live.begin() + 280));
}

TEST_F(MusicDataTest, LoadedNamesAreWrittenBackByteForByte)
{
    // Each case is the eight loaded bytes and the text read from them: leading spaces are dropped
    // and reading stops at the first NUL or after eight bytes.
    const std::vector<std::pair<Slot, std::string>> cases = {
        {{'G', 'u', 'i', 't', 'a', 'r', '1', '2'}, "Guitar12"}, // eight characters, no terminator
        {{' ', ' ', 'A', 'b', 0, 'x', 'y', 'z'}, "Ab"},          // padding and bytes after the NUL
        {{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, ""},          // only spaces
        {{'T', 'V', 0, 0, 0, 0, 0, 0}, "TV"},
    };
    for (const auto& [field, text] : cases) {
        SCOPED_TRACE(text);
        CKTV_MusicRoute route;
        CMusic_InData& m = *route.GetAt(2);
        Block block{};
        Put(block, 35, field);
        // A record can load straight from a block; the name slot holds the test bytes and the rest
        // are zero.
        m.UnpackFromImage(block);
        EXPECT_EQ(m.GetName(), text);
        EXPECT_TRUE(m.NameFits());
        Block out{};
        out.fill(0xEE);
        EXPECT_TRUE(m.PackToBlock(out));
        // A loaded name packs back as the exact bytes it came from, spaces and bytes after the NUL
        // included.
        EXPECT_EQ(SlotAt(out, 35), field);
        // Setting the same text keeps the loaded bytes; a new text replaces them.
        m.SetName(text);
        m.PackToBlock(out);
        EXPECT_EQ(SlotAt(out, 35), field);
    }
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    Block block{};
    Put(block, 35, {' ', 'A', 0, 'z', 0, 0, 0, 0});
    m.UnpackFromImage(block);
    // A new text drops the loaded bytes: "B" is packed as the text alone with zero padding.
    m.SetName("B");
    Block out{};
    m.PackToBlock(out);
    EXPECT_EQ(SlotAt(out, 35), (Slot{'B', 0, 0, 0, 0, 0, 0, 0}));
}

// ---------------------------------------------------------------------------
// Loading

// The microphone, music and effect records share one crossover-slot loader.
// A Bessel filter with slope code 0 is loaded as the device holds it: the
// slope setter's Bessel-to-Butterworth rule is for edits, not for loads.
TEST_F(MusicDataTest, CrossoverLoadKeepsABesselPairWithSlopeZero)
{
    // 2200 Hz Bessel slope 0; 5000 Hz Bessel slope 0.
    const SlotBytes xover{0x98, 0x08, 0x01, 0x00, 0x88, 0x13, 0x01, 0x00};
    CKTV_MusicRoute music;
    CKTV_MicRoute mic;
    CEffect_Data effect;
    struct Case {
        const char* record;
        CFilter* highPass;
        CFilter* lowPass;
        std::function<void()> load;
    };
    // The same slot bytes go to a music channel, a microphone channel and the effect record, each
    // through its own UnpackXover.
    const Case cases[] = {
        {"music", music.GetAt(0)->GetHighPass(), music.GetAt(0)->GetLowPass(),
            [&] { music.GetAt(0)->UnpackXover(xover); }},
        {"mic", mic.GetAt(0)->GetHighPass(), mic.GetAt(0)->GetLowPass(), [&] { mic.GetAt(0)->UnpackXover(xover); }},
        {"effect", effect.GetHighPass(), effect.GetLowPass(), [&] { effect.UnpackXover(xover); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        c.load();
        EXPECT_EQ(c.highPass->GetFreq(), 2200);
        EXPECT_EQ(c.highPass->GetFamily(), FAMILY_BESSEL);
        EXPECT_EQ(c.highPass->GetSlope(), 0);
        EXPECT_EQ(c.lowPass->GetFreq(), 5000);
        EXPECT_EQ(c.lowPass->GetFamily(), FAMILY_BESSEL);
        EXPECT_EQ(c.lowPass->GetSlope(), 0);
        // A load neither changes the family nor stamps the filters, so nothing is scheduled to
        // send.
        EXPECT_EQ(c.highPass->GetChangeStamp(), 0);
        EXPECT_EQ(c.lowPass->GetChangeStamp(), 0);
    }
}

TEST_F(MusicDataTest, UnpackReadsTheHandWrittenBlock)
{
    Block block{};
    for (std::size_t k = 0; k < 31; ++k)
        Put(block, k, BandBytes(kMusicBandHz[k], kFlatGainWord, kDefaultStep, 0, 0));
    // Gain word 650 loads as gain code 650 - 400 = 250, +5.0 dB; the band is loaded as not
    // bypassed.
    Put(block, 4, BandBytes(1000, 650, 45, 0, 0));              // +5.0 dB, 0.5 octaves
    Put(block, 31, {0x77, 0x01, 0x00, 0x00, 0x30, 0x00, 0x2C, 0x01}); // inverted, parametric, muted, delay 48, level 300
    Put(block, 32, {0x50, 0x00, 0x01, 0x03, 0xD0, 0x07, 0x00, 0x02}); // 80 Hz Bessel slope 3; 2000 Hz LR slope 2
    // Threshold 0 means the gate is off; bytes 1..7 are not the record's and are not read.
    Put(block, 33, {0x00, 9, 9, 9, 9, 9, 9, 9});                 // gate off
    // Value 0x012C = 300, then the two extra bytes; bytes 4..7 are not the record's.
    Put(block, 34, {0x2C, 0x01, 0x05, 0xFF, 1, 2, 3, 4});        // 300, 5, 255
    Put(block, 35, {'D', 'V', 'D', 0, 0, 0, 0, 0});

    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(4);
    g_bDeviceOnline = 1;
    // A main mark set before the load shows whether the load clears it.
    m.SetMainChanged(1);
    // The list hands the block to the channel whose index it is given, here 4.
    route.UnpackFromImage(block, 4);

    EXPECT_EQ(m.GetPolarity(), 1);
    EXPECT_EQ(m.GetEqMode(), 0);
    EXPECT_EQ(m.GetEnabled(), 0);
    EXPECT_EQ(m.GetDelay(), 48);
    EXPECT_EQ(m.GetLevel(), 300);
    EXPECT_EQ(m.GetGateThreshold(), 0);
    EXPECT_EQ(m.GetExtraValue(), 300);
    EXPECT_EQ(m.GetExtraByte1(), 5);
    EXPECT_EQ(m.GetExtraByte2(), 255);
    EXPECT_EQ(m.GetName(), "DVD");
    const CFilter& band4 = *m.GetBand(4);
    EXPECT_EQ(band4.GetFreq(), 1000);
    EXPECT_EQ(band4.GetGainCode(), 250);
    EXPECT_EQ(band4.GetBandwidthIndex(), 45);
    EXPECT_FALSE(band4.IsBypassed());
    // The loaded EQ mode 0 also reaches the peaking bands' graph flag.
    EXPECT_EQ(m.GetBand(4)->GetGraphFlag(), 0);
    EXPECT_EQ(m.GetHighPass()->GetFreq(), 80);
    // The loaded frequency is both the shown value and the device value.
    EXPECT_EQ(m.GetHighPass()->GetDeviceFreq(), 80);
    EXPECT_EQ(m.GetHighPass()->GetFamily(), FAMILY_BESSEL);
    EXPECT_EQ(m.GetHighPass()->GetSlope(), 3);
    EXPECT_EQ(m.GetLowPass()->GetFreq(), 2000);
    EXPECT_EQ(m.GetLowPass()->GetFamily(), FAMILY_LINKWITZ_RILEY);
    EXPECT_EQ(m.GetLowPass()->GetSlope(), 2);
    // Loading leaves the marks alone and the filters unstamped.
    EXPECT_TRUE(m.IsMainChanged());
    for (int k = 0; k < 33; ++k)
        EXPECT_EQ(m.GetBand(k)->GetChangeStamp(), 0) << k;
    EXPECT_EQ(m.GetLevelOff(), 0);

    // Written back: every byte the record owns is as it came.
    Block out = block;
    std::fill(out.begin(), out.end(), 0x00);
    m.PackToBlock(out);
    for (std::size_t s = 0; s < 31; ++s)
        EXPECT_EQ(SlotAt(out, s), SlotAt(block, s)) << s;
    EXPECT_EQ(SlotAt(out, 32), SlotAt(block, 32));
    // Byte 0 of the main slot is not written back, so it stays 0 and not 0x77.
    EXPECT_EQ(SlotAt(out, 31), (Slot{0x00, 0x01, 0x00, 0x00, 0x30, 0x00, 0x2C, 0x01})); // byte 0 not ours
    // Byte 264 is the gate threshold, slot 33 byte 0: it packs the loaded 0.
    EXPECT_EQ(out[264], 0);
    // Only bytes 0..3 of the extra slot are written; 4..7 keep the cleared 0.
    EXPECT_EQ(SlotAt(out, 34), (Slot{0x2C, 0x01, 0x05, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(SlotAt(out, 35), SlotAt(block, 35));
}

TEST_F(MusicDataTest, SignedFieldsLoadSigned)
{
    Block block{};
    // Delay bytes FF FF and level bytes 00 80 are read as signed 16-bit little-endian values.
    Put(block, 31, {0, 0, 1, 1, 0xFF, 0xFF, 0x00, 0x80});
    // The extra value is signed as well: 0x8000 loads as -32768.
    Put(block, 34, {0x00, 0x80, 0, 0, 0, 0, 0, 0});
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    m.UnpackFromImage(block);
    EXPECT_EQ(m.GetDelay(), -1);
    EXPECT_EQ(m.GetLevel(), -32768);
    EXPECT_EQ(m.GetExtraValue(), -32768);
}

TEST_F(MusicDataTest, ListIgnoresAChannelOutsideTheList)
{
    CKTV_MusicRoute route;
    Block block{};
    // Channels 6 and -1 are outside the list, so the block is dropped and channel 0 keeps its
    // default name.
    route.UnpackFromImage(block, 6);
    route.UnpackFromImage(block, -1);
    EXPECT_EQ(route.GetAt(0)->GetName(), "Music 1");
    // DeleteAll leaves an empty list, where GetAt gives nullptr.
    route.DeleteAll();
    EXPECT_EQ(route.GetCount(), 0);
    EXPECT_EQ(route.GetAt(0), nullptr);
}

// ---------------------------------------------------------------------------
// Bypass, copy

TEST_F(MusicDataTest, BypassCoversThePeakingBands)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    // The stored all-bypass flag stays 0 until UpdateAllBypass works it out again from the bands.
    EXPECT_EQ(m.GetAllBypass(), 0);
    // UpdateAllBypass returns 1 only when every peaking band is bypassed.
    EXPECT_EQ(m.UpdateAllBypass(), 1); // fresh bands are bypassed
    // Setting a gain code clears the band's bypass, so the channel is no longer all bypassed.
    m.GetBand(30)->SetGainCode(260); // a band with gain is not bypassed
    EXPECT_EQ(m.UpdateAllBypass(), 0);
    m.SetBandsBypass(true);
    EXPECT_EQ(m.UpdateAllBypass(), 1);
    // SetBandsBypass covers the peaking bands only; the high-pass group bypass stays 0.
    EXPECT_EQ(m.GetHighPass()->GetGroupBypass(), 0);
    m.SetBandsBypass(false);
    EXPECT_EQ(m.UpdateAllBypass(), 0);
}

TEST_F(MusicDataTest, CopyFromTakesTheValuesButNoMarks)
{
    CKTV_MusicRoute route;
    CMusic_InData& a = *route.GetAt(0);
    CMusic_InData& b = *route.GetAt(1);
    a.SetName("Src");
    a.SetLevel(123);
    a.SetExtraValue(77);
    a.SetExtraByte1(1);
    a.SetExtraByte2(2);
    a.SetEnabled(0);
    a.SetPolarity(1);
    a.SetDelay(9);
    a.SetGateThreshold(99);
    a.GetBand(3)->SetGainCode(300);
    g_bDeviceOnline = 1;
    // Online, CopyFrom takes the values without setting any mark and keeps b's own channel index.
    b.CopyFrom(a);
    EXPECT_EQ(b.GetName(), "Src");
    EXPECT_EQ(b.GetLevel(), 123);
    EXPECT_EQ(b.GetExtraValue(), 77);
    EXPECT_EQ(b.GetExtraByte1(), 1);
    EXPECT_EQ(b.GetExtraByte2(), 2);
    EXPECT_EQ(b.GetEnabled(), 0);
    EXPECT_EQ(b.GetPolarity(), 1);
    EXPECT_EQ(b.GetDelay(), 9);
    // The gate threshold is not copied: b keeps its default 40.
    EXPECT_EQ(b.GetGateThreshold(), 40); // not part of the copy
    EXPECT_EQ(b.GetBand(3)->GetGainCode(), 300);
    EXPECT_FALSE(b.IsMainChanged());
    EXPECT_EQ(b.GetChannelIndex(), 1);
}

// ---------------------------------------------------------------------------
// Curve

TEST_F(MusicDataTest, CurveFollowsTheBandsAndNotTheLevel)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    const Rect plot{0, 0, 600, 240};
    // The curve area is laid out inside the given rect: x starts 40 in and y 10 down.
    m.SetCurveRect(plot);
    EXPECT_EQ(m.GetGraphWidth(), 600);
    EXPECT_EQ(m.GetGraphHeight(), 240);
    // The level line sits at the 0 dB height of the plot.
    const int zeroY = GainToY(0.0, 240) + 10;
    EXPECT_EQ(m.GetLevelY(), zeroY);
    const auto thousand = static_cast<std::size_t>(FreqToIndex(1000.0));
    // Both curves have 241 points on the frequency table: one with integer x, one with exact float
    // x.
    for (std::size_t i = 0; i < 241; ++i) {
        EXPECT_EQ(m.GetCurve()[i].x, FreqToX(FreqTable()[i], 600) + 40);
        EXPECT_FLOAT_EQ(m.GetCurve2()[i].x, static_cast<float>(FreqToXExact(FreqTable()[i], 600) + 40));
    }
    EXPECT_NEAR(m.GetCurve2()[thousand].y, zeroY, 1.0);

    // +6 dB at 1000 Hz (band 17) lifts the curve there; the level does not move it.
    m.GetBand(17)->SetGainCode(260);
    m.GetBand(17)->SetBypass(false);
    // A new level does not move the curve or the level line.
    m.SetLevel(100);
    // The curve is rebuilt only when UpdateCurve is called.
    m.UpdateCurve();
    EXPECT_NEAR(m.GetCurve2()[thousand].y, GainToY(6.0, 240) + 10, 1.0);
    EXPECT_NEAR(m.GetCurve()[thousand].y, GainToY(6.0, 240) + 10, 1.0);
    EXPECT_EQ(m.GetLevelY(), zeroY);
}

// ---------------------------------------------------------------------------
// Archive

TEST_F(MusicDataTest, ArchiveLayoutAndRoundTrip)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    m.SetEnabled(0);
    m.SetPolarity(1);
    m.SetDelay(-3);
    m.SetGateThreshold(70);
    m.SetExtraValue(0x01020304);
    m.SetExtraByte1(5);
    m.SetExtraByte2(6);
    ByteArchive out;
    ASSERT_TRUE(m.Serialize(out));
    // Archive head: a length byte and the name, then each field as 4 little-endian bytes, the two
    // extra bytes included; the 33 filter records follow.
    const std::vector<std::uint8_t> head = {
        7, 'M', 'u', 's', 'i', 'c', ' ', '1', // name
        0, 0, 0, 0,                           // enabled
        1, 0, 0, 0,                           // polarity
        0xC2, 0x01, 0, 0,                     // level 450
        0xFD, 0xFF, 0xFF, 0xFF,               // delay -3
        70, 0, 0, 0,                          // gate
        4, 3, 2, 1,                           // extra value
        5, 0, 0, 0, 6, 0, 0, 0,               // extra bytes
    };
    ASSERT_EQ(out.data.size(), head.size() + 33 * kFilterRecordSize);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), out.data.begin()));

    CKTV_MusicRoute other;
    // Loading into channel 3 of another list keeps that record's own channel index, which the
    // archive does not hold.
    CMusic_InData& n = *other.GetAt(3);
    ByteArchive in{false, out.data, 0};
    ASSERT_TRUE(n.Serialize(in));
    EXPECT_EQ(n.GetName(), "Music 1");
    EXPECT_EQ(n.GetEnabled(), 0);
    EXPECT_EQ(n.GetPolarity(), 1);
    EXPECT_EQ(n.GetLevel(), 450);
    EXPECT_EQ(n.GetDelay(), -3);
    EXPECT_EQ(n.GetGateThreshold(), 70);
    EXPECT_EQ(n.GetExtraValue(), 0x01020304);
    EXPECT_EQ(n.GetExtraByte1(), 5);
    EXPECT_EQ(n.GetExtraByte2(), 6);
    EXPECT_EQ(n.GetChannelIndex(), 3);
}

TEST_F(MusicDataTest, ShortArchiveChangesNothing)
{
    CKTV_MusicRoute route;
    ByteArchive out;
    route.GetAt(0)->SetLevel(10);
    ASSERT_TRUE(route.GetAt(0)->Serialize(out));
    CMusic_InData& n = *route.GetAt(1);
    // Cuts inside the name, inside the fields and one byte short of the end all fail.
    for (std::size_t cut : {std::size_t{0}, std::size_t{5}, std::size_t{20}, out.data.size() - 1}) {
        SCOPED_TRACE(cut);
        ByteArchive in{false, std::vector<std::uint8_t>(out.data.begin(), out.data.begin() + static_cast<std::ptrdiff_t>(cut)), 0};
        EXPECT_FALSE(n.Serialize(in));
        // A failed load leaves channel 1's name and level at their defaults.
        EXPECT_EQ(n.GetName(), "Music 2");
        EXPECT_EQ(n.GetLevel(), 600);
    }
}

// ---------------------------------------------------------------------------
// Report texts

TEST_F(MusicDataTest, ReportTexts)
{
    struct Case {
        const char* expected;
        void (*edit)(CMusic_InData&);
        std::string (CMusic_InData::*text)() const;
    };
    // Level is 0.1 dB per step from 600; delay is 0.1 ms per step up to 99 and 1 ms per step from
    // 10.0 ms at 100; the extra value is 0.1 per step from 300; the gate is OFF at 0 and otherwise
    // -120 + threshold dBu, 1 dB per step.
    const std::vector<Case> cases = {
        {"0.0dB", [](CMusic_InData& m) { m.SetLevel(600); }, &CMusic_InData::LevelText},
        {"-15.0dB", [](CMusic_InData& m) { m.SetLevel(450); }, &CMusic_InData::LevelText},
        {"-0.1dB", [](CMusic_InData& m) { m.SetLevel(599); }, &CMusic_InData::LevelText},
        {"-60.0dB", [](CMusic_InData& m) { m.SetLevel(0); }, &CMusic_InData::LevelText},
        {"Pol+", [](CMusic_InData& m) { m.SetPolarity(0); }, &CMusic_InData::PolarityText},
        {"Pol-", [](CMusic_InData& m) { m.SetPolarity(1); }, &CMusic_InData::PolarityText},
        {"On", [](CMusic_InData& m) { m.SetEnabled(1); }, &CMusic_InData::EnabledText},
        {"OFF", [](CMusic_InData& m) { m.SetEnabled(0); }, &CMusic_InData::EnabledText},
        {"0.0ms", [](CMusic_InData& m) { m.SetDelay(0); }, &CMusic_InData::DelayText},
        {"9.9ms", [](CMusic_InData& m) { m.SetDelay(99); }, &CMusic_InData::DelayText},
        {"10.0ms", [](CMusic_InData& m) { m.SetDelay(100); }, &CMusic_InData::DelayText},
        {"60.0ms", [](CMusic_InData& m) { m.SetDelay(150); }, &CMusic_InData::DelayText},
        {"20.0", [](CMusic_InData& m) { m.SetExtraValue(500); }, &CMusic_InData::ExtraValueText},
        {"-0.5", [](CMusic_InData& m) { m.SetExtraValue(295); }, &CMusic_InData::ExtraValueText},
        {"-30.0", [](CMusic_InData& m) { m.SetExtraValue(0); }, &CMusic_InData::ExtraValueText},
        {"OFF", [](CMusic_InData& m) { m.SetGateThreshold(0); }, &CMusic_InData::GateThresholdText},
        {"-80.0dBu", [](CMusic_InData& m) { m.SetGateThreshold(40); }, &CMusic_InData::GateThresholdText},
        {"5.0dBu", [](CMusic_InData& m) { m.SetGateThreshold(125); }, &CMusic_InData::GateThresholdText},
    };
    // Each case starts from a new list, so earlier edits do not carry over.
    for (const Case& c : cases) {
        CKTV_MusicRoute route;
        CMusic_InData& m = *route.GetAt(0);
        c.edit(m);
        EXPECT_EQ((m.*c.text)(), c.expected);
    }
}

TEST_F(MusicDataTest, PolarityTextFollowsTheLanguageAtUse)
{
    CKTV_MusicRoute route;
    CMusic_InData& m = *route.GetAt(0);
    // The language flag is read on each call, so the same record's text changes when the flag
    // does.
    g_bChinese = 1;
    EXPECT_EQ(m.PolarityText(), "正相");
    m.SetPolarity(1);
    EXPECT_EQ(m.PolarityText(), "反相");
    g_bChinese = 0;
    EXPECT_EQ(m.PolarityText(), "Pol-");
}

} // namespace
