// Where data replies land: blocks of the live image and of the stored
// slots, the system items, and the bounds of every destination. Image
// offsets are written out by hand from the image layout.
#include "EngineTestSupport.h"
#include "link/ChangeScan.h"
#include "link/FrameBuilders.h"
#include "link/LinkState.h"
#include "support/CaseName.h"

#include <string>
#include <vector>

using namespace enginetest;

namespace {

using testsupport::PrintTo;

// Music channel ch starts at 296 + 288 x ch. Output channel ch starts at 2024 + 296 x ch, and 2024
// is where the sixth music block ends.
constexpr std::size_t kMusicOffsets[6] = {296, 584, 872, 1160, 1448, 1736};
constexpr std::size_t kOutputOffsets[8] = {2024, 2320, 2616, 2912, 3208, 3504, 3800, 4096};

// Each destination is filled with its own marker byte, so counting bytes that differ from the
// marker shows exactly what a reply wrote.
class StoreTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_paramImage.fill(0xEE);
        for (auto& slot : g_storedPresets)
            slot.fill(0xDD);
        g_sysParams.fill(0xCC);
        g_extTable.fill(0xBB);
        g_deviceVersion.fill(0xAB);
        // Status entries are set to -1 because a stored byte is always 0..255, so -1 cannot have
        // come from a reply.
        for (auto& s : g_deviceStatus)
            s = -1;
    }

    // Feeds one reply for a freshly queued packet (its number goes to
    // `answered`); true when the reply took the packet.
    bool Answer(const Bytes& reply)
    {
        // Clearing first keeps a head left by an earlier call from being the packet answered. The
        // id is read before Feed, since a completed reply may remove the packet. Every reply must
        // complete.
        engine.ClearSendQueue();
        engine.AddSendData(Packet());
        answered = engine.GetHeadSendId();
        EXPECT_TRUE(Feed(reply));
        return engine.GetSendCount() == 0;
    }

    CSendDataQueue::PacketId answered = CSendDataQueue::kNoPacket;

    // Counts image bytes that differ from fill, which is used to prove that nothing outside the
    // expected block was written.
    static std::size_t CountNot(const PresetImage& image, std::uint8_t fill)
    {
        return static_cast<std::size_t>(std::count_if(image.begin(), image.end(), [&](auto b) { return b != fill; }));
    }
};

TEST_F(StoreTest, MusicBlocksOfTheLiveImage)
{
    for (int ch = 0; ch < 6; ++ch) {
        g_paramImage.fill(0xEE);
        // Ramp(288) runs 1, 2, ... and wraps, so the last byte is 288 & 0xFF = 32.
        EXPECT_TRUE(Answer(DataReply(0, BLOCK_MUSIC, ch, 0x77, Ramp(288))));
        const std::size_t at = kMusicOffsets[ch];
        EXPECT_EQ(g_paramImage[at], 1) << ch;
        EXPECT_EQ(g_paramImage[at + 287], static_cast<std::uint8_t>(288 & 0xFF)) << ch;
        EXPECT_EQ(g_paramImage[at - 1], 0xEE) << ch;
        EXPECT_EQ(g_paramImage[at + 288], 0xEE) << ch;
        // Ramp value 238 (0xEE) equals the marker, so it is not counted.
        EXPECT_EQ(CountNot(g_paramImage, 0xEE), 288u - 1u) << ch; // one ramp byte equals 0xEE
    }
}

TEST_F(StoreTest, OutputBlocksOfTheLiveImage)
{
    for (int ch = 0; ch < 8; ++ch) {
        g_paramImage.fill(0xEE);
        // The ramp starts at 0x10, so the last byte is (0x10 + 295) & 0xFF.
        EXPECT_TRUE(Answer(DataReply(0, BLOCK_OUTPUT, ch, 0x77, Ramp(296, 0x10))));
        const std::size_t at = kOutputOffsets[ch];
        EXPECT_EQ(g_paramImage[at], 0x10) << ch;
        EXPECT_EQ(g_paramImage[at + 295], static_cast<std::uint8_t>((0x10 + 295) & 0xFF)) << ch;
        EXPECT_EQ(g_paramImage[at - 1], 0xEE) << ch;
        // Output 7 ends at the image end, so there is no byte after it to check.
        if (at + 296 < kPresetImageSize) {
            EXPECT_EQ(g_paramImage[at + 296], 0xEE) << ch;
        }
    }
    EXPECT_EQ(kOutputOffsets[7] + 296, kPresetImageSize);
}

struct BlockTarget {
    std::string name;
    int preset;
    int sub;
    // Preset and sub pick the destination. slot names which image should receive the block.
    int slot; // 0 = the live image, 1..6 stored slot
};

class BlockTargetTable : public StoreTest, public ::testing::WithParamInterface<BlockTarget> {};

TEST_P(BlockTargetTable, LandsInTheRightImage)
{
    const BlockTarget& t = GetParam();
    // Output 3 lands at 2912. With Ramp(296), byte 2912 is 1 and byte 3012 is 101.
    EXPECT_TRUE(Answer(DataReply(t.preset, BLOCK_OUTPUT, 3, t.sub, Ramp(296))));
    const PresetImage& target = t.slot == 0 ? g_paramImage : g_storedPresets[static_cast<std::size_t>(t.slot - 1)];
    EXPECT_EQ(target[2912], 1);
    EXPECT_EQ(target[2912 + 100], 101);
    // Nothing else changed.
    EXPECT_EQ(CountNot(g_paramImage, 0xEE), t.slot == 0 ? 296u - 1u : 0u);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(CountNot(g_storedPresets[static_cast<std::size_t>(s - 1)], 0xDD), s == t.slot ? 296u - 1u : 0u) << s;
}

// Sub 0x77 with presets 1..6 goes to that stored slot, while sub 0 goes live even for preset 3.
// Presets 0, 7 and 255 with sub 0x77 also go live.
INSTANTIATE_TEST_SUITE_P(
    Targets, BlockTargetTable,
    ::testing::Values(BlockTarget{"LiveStoredData", 0, 0x77, 0}, BlockTarget{"Slot1", 1, 0x77, 1},
                      BlockTarget{"Slot3", 3, 0x77, 3}, BlockTarget{"Slot6", 6, 0x77, 6},
                      BlockTarget{"RecallOfSlot3GoesLive", 3, 0, 0},
                      BlockTarget{"PresetBeyondTheSlotsGoesLive", 7, 0x77, 0},
                      BlockTarget{"Preset255GoesLive", 255, 0x77, 0}),
    testsupport::CaseName<BlockTarget>);

struct OutOfRange {
    std::string name;
    int block;
    int channel;
};

class ChannelOutOfRangeTable : public StoreTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(ChannelOutOfRangeTable, StoresNothingAndAnswersTheHead)
{
    const OutOfRange& c = GetParam();
    const auto stored = g_storedPresets;
    // Even an out-of-range reply completes the transaction and removes the head.
    EXPECT_TRUE(Answer(DataReply(0, c.block, c.channel, 0x77, Ramp(c.block == BLOCK_MUSIC ? 288 : 296))));
    EXPECT_EQ(CountNot(g_paramImage, 0xEE), 0u);
    EXPECT_EQ(g_storedPresets, stored);
    EXPECT_TRUE(window.Take().empty());
    // Also for a stored slot.
    EXPECT_TRUE(Answer(DataReply(6, c.block, c.channel, 0x77, Ramp(8))));
    EXPECT_EQ(g_storedPresets, stored);
}

// Music has channels 0..5 and outputs 0..7, so 6 and 8 are the first channels past each range.
INSTANTIATE_TEST_SUITE_P(Channels, ChannelOutOfRangeTable,
                         ::testing::Values(OutOfRange{"Music6", BLOCK_MUSIC, 6}, OutOfRange{"Music255", BLOCK_MUSIC, 255},
                                           OutOfRange{"Output8", BLOCK_OUTPUT, 8},
                                           OutOfRange{"Output255", BLOCK_OUTPUT, 255}),
                         testsupport::CaseName<OutOfRange>);

TEST_F(StoreTest, BlockReplyLongerThanItsBlockStopsAtTheBlockEnd)
{
    // The last music block ends where output 0 begins (image byte 2024).
    EXPECT_TRUE(Answer(DataReply(0, BLOCK_MUSIC, 5, 0x77, Ramp(296))));
    EXPECT_EQ(g_paramImage[2023], static_cast<std::uint8_t>(288 & 0xFF));
    EXPECT_EQ(g_paramImage[2024], 0xEE);
}

TEST_F(StoreTest, ShortBlockReplyStoresOnlyWhatCame)
{
    // Output 1 at 2320 receives only the 8 bytes sent, 0x40..0x47, and byte 2328 keeps the marker.
    EXPECT_TRUE(Answer(DataReply(0, BLOCK_OUTPUT, 1, 0x77, Ramp(8, 0x40))));
    EXPECT_EQ(g_paramImage[2320], 0x40);
    EXPECT_EQ(g_paramImage[2327], 0x47);
    EXPECT_EQ(g_paramImage[2328], 0xEE);
}

TEST_F(StoreTest, MicrophoneAndEffectBlocksAreNotKept)
{
    // Both replies complete the transaction, yet the live image is unchanged.
    EXPECT_TRUE(Answer(DataReply(0, BLOCK_MIC, 0, 0x77, Ramp(112))));
    EXPECT_TRUE(Answer(DataReply(0, BLOCK_EFFECT, 0, 0x77, Ramp(96))));
    EXPECT_EQ(CountNot(g_paramImage, 0xEE), 0u);
}

TEST_F(StoreTest, UnknownBlockKeepsTheHead)
{
    // Answer is bypassed because the head must survive the reply. Feed reports completion while
    // the packet stays queued.
    engine.AddSendData(Packet());
    EXPECT_TRUE(Feed(DataReply(0, 5, 0, 0x77, Ramp(16))));
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(CountNot(g_paramImage, 0xEE), 0u);
}

struct Output7Notice {
    std::string name;
    int preset;
    int sub;
    std::vector<Notice> notices;
};

class Output7Table : public StoreTest, public ::testing::WithParamInterface<Output7Notice> {};

TEST_P(Output7Table, LastOutputBlockTellsTheView)
{
    const Output7Notice& c = GetParam();
    // Only output 7 posts a notice. Live data gives a preset-data notice for 0, slots 1..5 give
    // none, slot 6 ends the all-presets read, and a recall (sub 0) names the recalled slot.
    EXPECT_TRUE(Answer(DataReply(c.preset, BLOCK_OUTPUT, 7, c.sub, Ramp(296))));
    EXPECT_EQ(window.Take(), c.notices);
}

INSTANTIATE_TEST_SUITE_P(
    Notices, Output7Table,
    ::testing::Values(Output7Notice{"LiveRead", 0, 0x77, {{WM_PRESET_DATA_READ, 0, 0}}},
                      Output7Notice{"StoredSlot3", 3, 0x77, {}},
                      Output7Notice{"StoredSlot1", 1, 0x77, {}},
                      Output7Notice{"StoredSlot6EndsTheAllRead", 6, 0x77, {{WM_ALL_PRESETS_RECEIVED, 6, 0}}},
                      Output7Notice{"RecallOfSlot2", 2, 0, {{WM_PRESET_DATA_READ, 2, 0}}},
                      Output7Notice{"RecallOfSlot6", 6, 0, {{WM_PRESET_DATA_READ, 6, 0}}}),
    testsupport::CaseName<Output7Notice>);

TEST_F(StoreTest, OtherOutputsAndMusicBlocksTellNobody)
{
    EXPECT_TRUE(Answer(DataReply(0, BLOCK_OUTPUT, 6, 0x77, Ramp(296))));
    EXPECT_TRUE(Answer(DataReply(0, BLOCK_MUSIC, 5, 0x77, Ramp(288))));
    EXPECT_TRUE(window.Take().empty());
}

// ---- system items ----

TEST_F(StoreTest, NameKeepsThirteenPrintableCharacters)
{
    // Fifteen letters and a zero arrive for preset 2 (stored index 1). Bytes 0..12 keep letters,
    // bytes 13..14 become zero, and byte 15 keeps the marker.
    const Bytes name = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0};
    EXPECT_TRUE(Answer(DataReply(2, 9, ITEM_PRESET_NAME, 0, name)));
    const PresetImage& slot2 = g_storedPresets[1];
    EXPECT_EQ(Bytes(slot2.begin(), slot2.begin() + 16),
              B({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 0, 0, 0xDD}));
    EXPECT_EQ(CountNot(g_paramImage, 0xEE), 0u);
}

TEST_F(StoreTest, NameCharactersOutsidePrintableBecomeZero)
{
    // 0x20 and 0x7F are kept, while 0x1F, 0x80 and 0xFF become zero. The bytes after the embedded
    // zero are still copied up to byte 12.
    const Bytes name = {0x1F, 0x20, 0x7F, 0x80, 0xFF, 'x', 0, 'y', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_PRESET_NAME, 0, name)));
    EXPECT_EQ(Bytes(g_paramImage.begin(), g_paramImage.begin() + 16),
              B({0, 0x20, 0x7F, 0, 0, 'x', 0, 'y', 'z', 'z', 'z', 'z', 'z', 0, 0, 0xEE}));
}

TEST_F(StoreTest, ShortNameReplyLeavesNoStaleCharacters)
{
    // Three characters land and bytes 3..14 are zeroed, so a longer earlier name cannot show
    // through.
    EXPECT_TRUE(Answer(DataReply(4, 9, ITEM_PRESET_NAME, 0, B({'a', 'b', 'c'}))));
    const PresetImage& slot4 = g_storedPresets[3];
    EXPECT_EQ(Bytes(slot4.begin(), slot4.begin() + 16), B({'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xDD}));
}

TEST_F(StoreTest, NameForAPresetOutsideTheSlotsStoresNothing)
{
    const auto stored = g_storedPresets;
    // Presets 7, 21 and 255 name no slot. The reply still completes but writes nowhere, not even
    // to the live image.
    for (int preset : {7, 21, 255})
        EXPECT_TRUE(Answer(DataReply(preset, 9, ITEM_PRESET_NAME, 0, Bytes(16, 'Q'))));
    EXPECT_EQ(g_storedPresets, stored);
    EXPECT_EQ(CountNot(g_paramImage, 0xEE), 0u);
}

TEST_F(StoreTest, SettingsStoreElevenBytes)
{
    // Settings occupy g_sysParams 0..10, and byte 11 keeps the marker.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_SETTINGS, 0, Ramp(11))));
    EXPECT_EQ(Bytes(g_sysParams.begin(), g_sysParams.begin() + 12), B({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xCC}));
}

TEST_F(StoreTest, FixedSizeItemsCopyWhatCameAndZeroTheRest)
{
    // Settings: 3 of 11 bytes came.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_SETTINGS, 0, B({7, 8, 9}))));
    EXPECT_EQ(Bytes(g_sysParams.begin(), g_sysParams.begin() + 12), B({7, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0xCC}));

    // Master: 2 of 8 bytes; byte 15 then copies byte 11 (now 0).
    g_sysParams.fill(0xCC);
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_MASTER, 0, B({0x3C, 0x00}))));
    // Master occupies bytes 8..15. With only 0x3C and 0 received, byte 15 takes byte 11's zero,
    // and bytes 7 and 16 keep the marker.
    EXPECT_EQ(Bytes(g_sysParams.begin() + 7, g_sysParams.begin() + 17), B({0xCC, 0x3C, 0, 0, 0, 0, 0, 0, 0, 0xCC}));

    // Options: 1 of 8 bytes.
    g_sysParams.fill(0xCC);
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_OPTIONS, 0, B({5}))));
    // Options occupy bytes 16..23, the end of the array.
    EXPECT_EQ(Bytes(g_sysParams.begin() + 15, g_sysParams.end()), B({0xCC, 5, 0, 0, 0, 0, 0, 0, 0}));

    // Version: 4 of 11 characters; the field ends in zeros.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_VERSION, 0, B({'M', 'P', 'Q', 'Z'}))));
    // The version field holds 12 bytes, so four characters leave eight zeros after them.
    EXPECT_EQ(Bytes(g_deviceVersion.begin(), g_deviceVersion.end()), B({'M', 'P', 'Q', 'Z', 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StoreTest, LongItemRepliesStopAtTheirSize)
{
    // Only 11 of the 40 bytes are taken, so byte 10 is 11 and byte 11 is untouched.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_SETTINGS, 0, Ramp(40))));
    EXPECT_EQ(g_sysParams[10], 11);
    EXPECT_EQ(g_sysParams[11], 0xCC);
    g_sysParams.fill(0xCC);
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_MASTER, 0, Ramp(40))));
    EXPECT_EQ(g_sysParams[7], 0xCC);
    EXPECT_EQ(g_sysParams[16], 0xCC);
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_OPTIONS, 0, Ramp(40))));
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_VERSION, 0, Ramp(40, 'a'))));
    // At most 11 characters are stored, and byte 11 stays the terminating zero.
    EXPECT_EQ(g_deviceVersion[10], 'a' + 10);
    EXPECT_EQ(g_deviceVersion[11], 0);
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_EXT_TABLE, 0, Ramp(296))));
    EXPECT_EQ(g_extTable[65], 66);
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_STATUS, 0, Ramp(296))));
    EXPECT_EQ(g_deviceStatus[15].load(), 16);
}

TEST_F(StoreTest, MasterCopiesByte11IntoByte15)
{
    // Bytes 8..15 receive the eight values, then byte 15 is overwritten with byte 11 (5) instead
    // of the 9 that came.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_MASTER, 0, B({60, 0, 1, 5, 0, 0, 1, 9}))));
    EXPECT_EQ(Bytes(g_sysParams.begin() + 8, g_sysParams.begin() + 16), B({60, 0, 1, 5, 0, 0, 1, 5}));
}

TEST_F(StoreTest, OptionsClearOutputs6And7AndArePosted)
{
    // The last two option bytes (g_sysParams 22 and 23) are zeroed even though 3 and 4 came.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_OPTIONS, 0, B({6, 12, 15, 18, 24, 21, 3, 4}))));
    EXPECT_EQ(Bytes(g_sysParams.begin() + 16, g_sysParams.end()), B({6, 12, 15, 18, 24, 21, 0, 0}));
    // Not delivered yet: the notice was posted, not sent from the worker.
    EXPECT_TRUE(window.notices.empty());
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_SYSTEM_DATA_READ, 0, 0}}));
}

TEST_F(StoreTest, StatusStoresOneIntegerPerByte)
{
    // 0xF0 + i wraps past 0xFF, so entry 15 is 0xFF. The notice carries the answered poll's id and
    // the count 16.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_STATUS, 0, Ramp(16, 0xF0))));
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(g_deviceStatus[i].load(), static_cast<int>((0xF0 + i) & 0xFF)) << i;
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_INPUT_SOURCE_REPORT, answered, 16}}));
}

TEST_F(StoreTest, ShortStatusLeavesTheOtherEntries)
{
    // Only entries 0 and 1 change, and the notice count follows the 2 bytes received.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_STATUS, 0, B({1, 2}))));
    EXPECT_EQ(g_deviceStatus[1].load(), 2);
    EXPECT_EQ(g_deviceStatus[2].load(), -1);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_INPUT_SOURCE_REPORT, answered, 2}}));
}

// The status notice names the poll it answers, so the view can tell a poll
// the device took before the latest settings write from one it took after:
// the window queues that write while the first poll's answer is awaited.
TEST_F(StoreTest, StatusNoticeNamesThePollItAnswers)
{
    engine.AddSendData(BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0));
    // The poll is marked sent and its id kept. The settings write is then queued behind it, so it
    // gets a later id than the poll.
    const CSendDataQueue::PacketId before = engine.MarkHeadSent();
    engine.AddSendData(BuildItemWrite(ITEM_SETTINGS, 0));
    EXPECT_TRUE(Feed(DataReply(0, 9, ITEM_STATUS, 0, Ramp(16))));
    engine.ClearSentMark();
    EXPECT_TRUE(Feed(Ack(0, 9, ITEM_SETTINGS)));
    engine.AddSendData(BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0));
    const CSendDataQueue::PacketId after = engine.MarkHeadSent();
    EXPECT_TRUE(Feed(DataReply(0, 9, ITEM_STATUS, 0, Ramp(16))));

    // The ids order as first poll < settings write < second poll. Each status notice carries its
    // own poll's id.
    EXPECT_LT(before, engine.GetLatestSettingsWrite());
    EXPECT_GT(after, engine.GetLatestSettingsWrite());
    EXPECT_EQ(window.Take(),
              (std::vector<Notice>{{WM_INPUT_SOURCE_REPORT, before, 16}, {WM_INPUT_SOURCE_REPORT, after, 16}}));
}

// Whoever queues the settings item (a page, a bulk transfer, the change
// scan), it becomes the latest settings write; no other packet does.
struct QueuedCase {
    const char* name;
    // Each case builds one packet, and settingsWrite says whether queuing it should move the
    // latest settings write.
    std::unique_ptr<CSendData> (*build)();
    bool settingsWrite;
};

const QueuedCase kQueued[] = {
    {"SettingsItemWrite", [] { return BuildItemWrite(ITEM_SETTINGS, 0); }, true},
    {"ChangeScanSettings", [] { return BuildChangeFrame(SystemItemWrite::Settings); }, true},
    {"SettingsRead", [] { return BuildItemRead(ITEM_SETTINGS, 0); }, false},
    {"MasterWrite", [] { return BuildItemWrite(ITEM_MASTER, 0); }, false},
    {"StatusPoll", [] { return BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0); }, false},
    {"FirmwareStep", [] { return BuildFirmwareStep(HEXStart, {}); }, false},
};

class LatestSettingsWriteTest : public EngineFixture, public ::testing::WithParamInterface<QueuedCase> {};

TEST_P(LatestSettingsWriteTest, OnlyASettingsWriteBecomesTheLatest)
{
    EXPECT_EQ(engine.GetLatestSettingsWrite(), CSendDataQueue::kNoPacket);
    engine.AddSendData(BuildItemWrite(ITEM_SETTINGS, 0));
    const CSendDataQueue::PacketId first = engine.GetHeadSendId();
    // The first settings write becomes the latest the moment it is queued.
    ASSERT_EQ(engine.GetLatestSettingsWrite(), first);
    std::unique_ptr<CSendData> packet = GetParam().build();
    ASSERT_TRUE(packet);

    engine.AddSendData(std::move(packet));

    // Ids follow queuing order, so a second settings write is expected to take first + 1.
    EXPECT_EQ(engine.GetLatestSettingsWrite(), GetParam().settingsWrite ? first + 1 : first);
}

INSTANTIATE_TEST_SUITE_P(Packets, LatestSettingsWriteTest, ::testing::ValuesIn(kQueued),
                         testsupport::CaseName<QueuedCase>);

TEST_F(StoreTest, VersionIsStoredAndAnnounced)
{
    const Bytes text = {'M', 'P', 'Q', 'Z', '-', 'C', 'V', '1', '.', '0', '7'};
    // Eleven characters are stored with a zero after them, and a version notice is posted.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_VERSION, 0, text)));
    EXPECT_EQ(Bytes(g_deviceVersion.begin(), g_deviceVersion.end()), Cat(text, B({0})));
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_DEVICE_VERSION, 70, 0}}));
}

TEST_F(StoreTest, CurrentPresetCopiesThatSlotsName)
{
    // Fills stored slot 3 (index 2) with 'a'..'p'. Only the first 15 bytes are copied to the live
    // image, so live byte 15 keeps the marker.
    for (std::size_t i = 0; i < 16; ++i)
        g_storedPresets[2][i] = static_cast<std::uint8_t>('a' + i);
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_CUR_PRESET, 0, B({3}))));
    EXPECT_EQ(g_curPresetSlot.load(), 3);
    EXPECT_EQ(Bytes(g_paramImage.begin(), g_paramImage.begin() + 16),
              B({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 0xEE}));
}

TEST_F(StoreTest, CurrentPresetOutsideTheSlotsCopiesNoName)
{
    for (int slot : {0, 7, 255}) {
        // Slots 0, 7 and 255 become the current slot number, but no slot name is copied.
        EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_CUR_PRESET, 0, B({slot}))));
        EXPECT_EQ(g_curPresetSlot.load(), slot);
    }
    EXPECT_EQ(CountNot(g_paramImage, 0xEE), 0u);
}

TEST_F(StoreTest, ExtensionTableIsStoredAndPosted)
{
    // 66 bytes land at 0..65 of the extension table, and a system-data notice is posted.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_EXT_TABLE, 0, Ramp(66))));
    EXPECT_EQ(g_extTable[0], 1);
    EXPECT_EQ(g_extTable[65], 66);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_SYSTEM_DATA_READ, 0, 0}}));
}

TEST_F(StoreTest, ModeReplyTakesTheFirstByte)
{
    g_brandMode = 0;
    // Only the first of the eight bytes is stored as the mode.
    EXPECT_TRUE(Answer(DataReply(0, 9, ITEM_MODE, 0, B({1, 9, 9, 9, 9, 9, 9, 9}))));
    EXPECT_EQ(g_brandMode.load(), 1);
}

TEST_F(StoreTest, OtherItemsStoreNothing)
{
    const auto sys = g_sysParams;
    const auto ext = g_extTable;
    // Each of these item numbers completes the transaction but stores nothing and posts nothing.
    for (int item : {1, 7, 65, 98, 200, 255})
        EXPECT_TRUE(Answer(DataReply(0, 9, item, 0, Ramp(66))));
    EXPECT_EQ(g_sysParams, sys);
    EXPECT_EQ(g_extTable, ext);
    EXPECT_EQ(CountNot(g_paramImage, 0xEE), 0u);
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(StoreTest, EmptyDataReplyAsksForAnUpdateAndKeepsTheHead)
{
    // Answer is bypassed because the head must stay. The empty reply completes the read, sets the
    // needs-update flag and posts its notice.
    engine.AddSendData(Packet());
    EXPECT_TRUE(Feed(DataReply(0, 9, ITEM_VERSION, 0, {})));
    EXPECT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(g_bNeedsUpdate.load(), 1);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_DEVICE_NEEDS_UPDATE, 0, 0}}));
}

TEST_F(StoreTest, RepliesWithoutAQueuedPacketAreStillStored)
{
    ASSERT_EQ(engine.GetSendCount(), 0);
    // With nothing queued, the settings reply is still reported complete and stored.
    EXPECT_TRUE(Feed(DataReply(0, 9, ITEM_SETTINGS, 0, Ramp(11))));
    EXPECT_EQ(g_sysParams[0], 1);
}

} // namespace
