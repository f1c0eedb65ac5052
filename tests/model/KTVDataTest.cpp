// The root record: ownership and link table, image load and pack at
// hand-written offsets, resetting the marks, the crossover table, and the
// change scan's decisions: its fixed order, one change per call, the status
// poll when nothing is pending and the "Custom" rename of the live set.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "model/Tables.h"
#include "model/Texts.h"
#include "support/ProgramState.h"

namespace {

// Image offsets written out from the layout: effect block 32, microphone
// 184, music i at 296 + 288 i, output j at 2024 + 296 j; slot s at 8 s.
constexpr std::size_t MusicSlot(std::size_t i, std::size_t s) { return 296 + 288 * i + 8 * s; }
// Six music blocks end at 296 + 288 × 6 = 2024, where the outputs begin. Each output takes 296
// bytes, or 37 slots (0..36), and each music channel 288 bytes, or 36 slots.
constexpr std::size_t OutSlot(std::size_t j, std::size_t s) { return 2024 + 296 * j + 8 * s; }

std::string ImageName()
{
    // The first 16 bytes of the image hold the live set's name.
    return FieldToString(std::span<const std::uint8_t>(g_paramImage).first(16), 16);
}

void SetImageName(std::string_view name)
{
    ASSERT_TRUE(StringToField(std::span<std::uint8_t>(g_paramImage).first(16), 16, name));
}

// OutWrite and MusicWrite build the slice write that the scan reports for one slot of one output
// or music channel.
constexpr SliceWriteRequest OutWrite(int channel, int slot) { return {RecordBlock::Output, channel, slot}; }
constexpr SliceWriteRequest MusicWrite(int channel, int slot) { return {RecordBlock::Music, channel, slot}; }

// TakeNextChange returns this status poll when nothing is pending.
const PendingChange kPoll{StatusPollWrite{}};

class RootRecordTest : public teststate::ProgramStateTest<> {
protected:
    void SetUp() override
    {
        // The globals are reset before the record is built, since constructing CKTV_Data itself
        // writes program-wide state such as the link table.
        g_paramImage.fill(0);
        g_bDeviceOnline = 0;
        g_bLockOn = 0;
        g_bSendMaster = 0;
        g_bSendSettings = 0;
        g_bSendPresetName = 0;
        g_bChangesSent = 0;
        g_curPresetSlot = 0;
        g_livePresetName.clear();
        g_lockCode.clear();
        m_data = std::make_unique<CKTV_Data>();
    }

    // A live set already named "Custom" and written: the rename cycle stays
    // quiet, so only the channel changes show.
    void QuietNameCycle()
    {
        // The image name, the shown name and slot 0 already agree on Custom, so the rename step
        // finds nothing to do.
        SetImageName("Custom");
        g_livePresetName = "Custom";
        g_curPresetSlot = 0;
    }

    CKTV_Data& Data() { return *m_data; }
    CKTV_OutData& Out(int j) { return *m_data->GetOutData(j); }
    CMusic_InData& Music(int i) { return *m_data->GetMusicInData(i); }

    std::vector<PendingChange> Scan(int n)
    {
        // Scan calls TakeNextChange n times; each call hands out at most one change.
        std::vector<PendingChange> out;
        for (int i = 0; i < n; ++i)
            out.push_back(m_data->TakeNextChange());
        return out;
    }

    std::unique_ptr<CKTV_Data> m_data;
};

// ---------------------------------------------------------------------------
// Ownership and the link table

TEST_F(RootRecordTest, OwnsOneEffectOneMicSixMusicAndEightOutputs)
{
    EXPECT_NE(Data().GetMicInData(0), nullptr);
    EXPECT_EQ(Data().GetMicInData(1), nullptr);
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(Data().GetMusicInData(i), nullptr) << i;
    EXPECT_EQ(Data().GetMusicInData(6), nullptr);
    EXPECT_EQ(Data().GetMusicInData(-1), nullptr);
    for (int j = 0; j < 8; ++j)
        ASSERT_EQ(Out(j).GetIndex(), j);
    EXPECT_EQ(Data().GetOutData(8), nullptr);
    EXPECT_EQ(Data().GetName(), "");
}

TEST_F(RootRecordTest, ConstructionPutsEveryOutputInAGroupOfItsOwn)
{
    // The fixture's record is destroyed first, so only the new construction runs after the globals
    // are dirtied.
    m_data.reset();
    for (std::size_t j = 0; j < kOutputCount; ++j)
        g_linkGroup[j] = 3;
    g_bLinkLR = 1;
    m_data = std::make_unique<CKTV_Data>();
    for (std::size_t j = 0; j < kOutputCount; ++j) {
        EXPECT_EQ(g_linkGroup[j].load(), static_cast<int>(j));
        EXPECT_EQ(g_outputRecords[j], m_data->GetOutData(static_cast<int>(j)));
    }
    EXPECT_EQ(g_bLinkLR.load(), 0);
}

TEST_F(RootRecordTest, StartsUnmarkedSoTheFirstScansArePolls)
{
    // A new record has no marks, so every scan falls through to the poll.
    for (const PendingChange& c : Scan(3))
        EXPECT_EQ(c, kPoll);
}

// ---------------------------------------------------------------------------
// Image load and pack

TEST_F(RootRecordTest, UnpackLoadsTheEffectRecordOnlyForLiveDataOrPresetSix)
{
    struct Case {
        int preset;
        bool effectLoaded;
    };
    // The effect name is loaded only for preset 0 or 6. Preset −1 and preset 3 keep the effect
    // record as it was.
    const Case cases[] = {{-1, false}, {0, true}, {3, false}, {6, true}};
    for (const Case& c : cases) {
        // A new record per case means an earlier case's load cannot supply the expected name.
        m_data = std::make_unique<CKTV_Data>();
        const std::string before = m_data->GetEffectData().GetName();
        ASSERT_NE(before, "Hall");
        PresetImage image{};
        // Effect name slot 18: 32 + 8 x 18 = 176.
        for (std::size_t k = 0; k < 4; ++k)
            image[176 + k] = static_cast<std::uint8_t>("Hall"[k]);
        // Output 2's level at main slot byte 2, music 5's at byte 6: loaded for every preset.
        bytes::PutU16(image, OutSlot(2, 31) + 2, 432);
        bytes::PutS16(image, MusicSlot(5, 31) + 6, 321);
        m_data->UnpackFromImage(image, c.preset);
        EXPECT_EQ(m_data->GetEffectData().GetName(), c.effectLoaded ? "Hall" : before) << c.preset;
        EXPECT_EQ(m_data->GetOutData(2)->GetLevel(), 432) << c.preset;
        EXPECT_EQ(m_data->GetMusicInData(5)->GetLevel(), 321) << c.preset;
    }
}

TEST_F(RootRecordTest, UnpackedRecordsAreNotMarkedEvenOnline)
{
    PresetImage image{};
    bytes::PutU16(image, OutSlot(0, 31) + 2, 100);
    // Band, high-pass and low-pass frequencies in the image are loaded while online, and none of
    // them leaves a mark behind.
    bytes::PutU16(image, OutSlot(0, 0), 1000);      // band 0 at 1000 Hz
    bytes::PutU16(image, OutSlot(0, 32), 80);       // high-pass at 80 Hz
    bytes::PutU16(image, OutSlot(0, 32) + 4, 9000); // low-pass at 9000 Hz
    g_bDeviceOnline = 1;
    Data().UnpackFromImage(image, 0);
    for (const PendingChange& c : Scan(2))
        EXPECT_EQ(c, kPoll);
}

TEST_F(RootRecordTest, PackWritesEveryRecordAndKeepsTheLockRecordOfOutputOne)
{
    // Output 1's name slot carries the data-lock marker and code (2312..2319).
    const std::array<std::uint8_t, 8> lockRecord{0x21, 0x00, 'a', 'b', 'c', 'd', 'e', 'f'};
    std::copy(lockRecord.begin(), lockRecord.end(), g_paramImage.begin() + 2312);
    Out(3).SetLevel(250);
    Music(1).SetDelay(77);
    // Packing returns true when every name fits its field.
    EXPECT_TRUE(Data().PackToImage());
    EXPECT_EQ(bytes::GetU16(g_paramImage, OutSlot(3, 31) + 2), 250);
    EXPECT_EQ(bytes::GetS16(g_paramImage, MusicSlot(1, 31) + 4), 77);
    EXPECT_TRUE(std::equal(lockRecord.begin(), lockRecord.end(), g_paramImage.begin() + 2312));
    // Nothing was queued by packing.
    g_bDeviceOnline = 1;
    EXPECT_EQ(Data().TakeNextChange(), kPoll);
}

TEST_F(RootRecordTest, PackSaysSoWhenANameDoesNotFitAndWritesTheRest)
{
    // LongerName does not fit the music name field. Packing reports false but still writes the
    // other records, as the level check shows.
    Music(2).SetName("LongerName");
    Out(6).SetLevel(123);
    EXPECT_FALSE(Data().PackToImage());
    EXPECT_EQ(bytes::GetU16(g_paramImage, OutSlot(6, 31) + 2), 123);
}

TEST_F(RootRecordTest, CrossoverTableHoldsEachOutputsDeviceCrossover)
{
    // Offline, a follow SetFreq moves the device frequency at once, so the table already holds 120
    // and 3000.
    Out(4).GetHighPass().SetFreq(120, true);
    Out(4).GetLowPass().SetFreq(3000, true);
    Out(4).GetHighPass().SetFamily(2, false);
    Data().PackCrossoverTable();
    // Each crossover record holds the high-pass frequency as u16 at 0 and its family byte at 2,
    // then the low-pass frequency as u16 at 4.
    const XoverRecord& r = g_xoverMap[4];
    EXPECT_EQ(bytes::GetU16(r, 0), 120);
    EXPECT_EQ(r[2], 2);
    EXPECT_EQ(bytes::GetU16(r, 4), 3000);
    for (std::size_t j = 0; j < 8; ++j) {
        XoverRecord expected{};
        Data().GetOutData(static_cast<int>(j))->PackXoverTo(expected);
        EXPECT_EQ(g_xoverMap[j], expected) << j;
    }
}

TEST_F(RootRecordTest, ArchiveRoundTripsTheWholeModel)
{
    struct Archive {
        bool storing = true;
        std::vector<std::uint8_t> bytes;
        std::size_t pos = 0;
        bool IsStoring() const { return storing; }
        void Write(std::span<const std::uint8_t> b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
        bool Read(std::span<std::uint8_t> b)
        {
            // pos never passes the size of bytes, so the subtraction cannot wrap, and a read
            // longer than what remains fails.
            if (bytes.size() - pos < b.size())
                return false;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), b.size(), b.begin());
            pos += b.size();
            return true;
        }
    };
    Out(7).SetLevel(222);
    Music(4).SetGateThreshold(12);
    Archive ar;
    ASSERT_TRUE(Data().Serialize(ar));

    CKTV_Data copy;
    // The same bytes are read back from position 0, and the load must consume them exactly.
    ar.storing = false;
    ASSERT_TRUE(copy.Serialize(ar));
    EXPECT_EQ(ar.pos, ar.bytes.size());
    EXPECT_EQ(copy.GetOutData(7)->GetLevel(), 222);
    EXPECT_EQ(copy.GetMusicInData(4)->GetGateThreshold(), 12);

    // Cut short: the load fails.
    Archive cut{false, std::vector<std::uint8_t>(ar.bytes.begin(), ar.bytes.end() - 3)};
    CKTV_Data other;
    EXPECT_FALSE(other.Serialize(cut));
}

TEST_F(RootRecordTest, CurveRectsGoToTheOutputsTheMusicChannelsOrBoth)
{
    const Rect outPlot{40, 10, 840, 310};
    const Rect musicPlot{40, 10, 640, 210};
    Data().SetOutCurveRect(outPlot);
    Data().SetMusicCurveRect(musicPlot);
    for (int j = 0; j < 8; ++j) {
        // Width is right − left (840 − 40 = 800) and height is bottom − top (310 − 10 = 300).
        EXPECT_EQ(Out(j).GetGraphWidth(), 800) << j;
        EXPECT_EQ(Out(j).GetGraphHeight(), 300) << j;
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Music(i).GetGraphWidth(), 600) << i;

    // SetCurveRects gives one rectangle to outputs and music channels alike.
    Data().SetCurveRects(Rect{0, 0, 500, 100});
    EXPECT_EQ(Out(7).GetGraphWidth(), 500);
    EXPECT_EQ(Music(0).GetGraphHeight(), 100);
}

// ---------------------------------------------------------------------------
// Resetting the marks

TEST_F(RootRecordTest, ResetClearsEveryMarkAndSetsOnlyTheMasterItemAsAsked)
{
    g_bDeviceOnline = 1;
    QuietNameCycle();
    Out(1).SetLevel(10);
    Out(2).SetCompRatio(4);
    Music(3).SetGateThreshold(9);
    Music(0).GetEq().GetAt(5)->SetGainCode(230);
    Data().GetMicInData(0)->SetDelay(5);
    g_bSendSettings = 1;

    // The argument only decides the master item. Every other mark, including the settings flag and
    // each record's marks, is cleared.
    Data().ResetChangeMarks(1);
    EXPECT_EQ(g_bSendMaster.load(), 1);
    EXPECT_EQ(g_bSendSettings.load(), 0);
    EXPECT_EQ(Out(1).IsMainChanged(), 0);
    EXPECT_EQ(Data().GetMicInData(0)->GetMainChanged(), 0);
    // Only the master item survives the reset; the edits made before it are never sent.
    EXPECT_EQ(Scan(3), (std::vector<PendingChange>{{SystemItemWrite::Master}, kPoll, kPoll}));

    Data().ResetChangeMarks(0);
    EXPECT_EQ(g_bSendMaster.load(), 0);
}

TEST_F(RootRecordTest, ResetLetsABandOnItsWayKeepGoing)
{
    QuietNameCycle();
    CFilter& band = *Out(0).GetEq().GetAt(0);
    band.SetFreq(100, true); // offline: the device frequency follows at once
    g_bDeviceOnline = 1;
    band.SetFreq(800, true);
    // The reset takes one follower step (100 → 200) instead of dropping the band's stamp, so the
    // move goes on being sent.
    Data().ResetChangeMarks(0);
    // One step taken by the reset (100 -> 200); the stamp stays until 800.
    EXPECT_EQ(band.GetDeviceFreq(), 200);
    EXPECT_NE(band.GetChangeStamp(), 0);
    EXPECT_EQ(Data().TakeNextChange().write, ChangeWrite{OutWrite(0, 0)});
}

// ---------------------------------------------------------------------------
// The scan order

TEST_F(RootRecordTest, MasterThenSettingsThenTheBand)
{
    QuietNameCycle();
    g_bDeviceOnline = 1;
    Out(2).GetEq().GetAt(3)->SetGainCode(210);
    g_bSendMaster = 1;
    g_bSendSettings = 1;
    // Master and settings both go before any record, and then the band goes out.
    EXPECT_EQ(Scan(4), (std::vector<PendingChange>{
                           {SystemItemWrite::Master}, {SystemItemWrite::Settings}, {OutWrite(2, 3)}, kPoll}));
}

TEST_F(RootRecordTest, MusicChannelsGoBeforeOutputs)
{
    QuietNameCycle();
    g_bDeviceOnline = 1;
    Out(0).SetLevel(100);
    Music(5).GetEq().GetAt(7)->SetGainCode(180);
    // The music band goes out before output 0's main slot, even though it was edited second.
    EXPECT_EQ(Scan(3), (std::vector<PendingChange>{{MusicWrite(5, 7)}, {OutWrite(0, 31)}, kPoll}));
}

TEST_F(RootRecordTest, AnOutputsMainGroupGoesBeforeItsBand)
{
    QuietNameCycle();
    g_bDeviceOnline = 1;
    Out(6).GetEq().GetAt(3)->SetGainCode(190);
    Out(6).SetLevel(300);
    // Slot 31 is the main group, and it goes before the band even though the band was marked
    // first.
    EXPECT_EQ(Scan(3), (std::vector<PendingChange>{{OutWrite(6, 31)}, {OutWrite(6, 3)}, kPoll}));
    // The packed level is in the image at main slot bytes 2..3.
    EXPECT_EQ(bytes::GetU16(g_paramImage, OutSlot(6, 31) + 2), 300);
}

TEST_F(RootRecordTest, OneOutputsGroupsGoInTheirFixedOrder)
{
    QuietNameCycle();
    // A lock code is needed for the whole-block flag to produce a block write; without one it
    // yields NoWrite.
    g_lockCode = "ab12cd";
    g_bDeviceOnline = 1;
    CKTV_OutData& o = Out(2);
    o.GetEq().GetAt(4)->SetGainCode(250);
    o.SetSendFlag2(1);
    o.SetSendWhole(1);
    o.SetLimThreshold(100);
    o.SetCompRatio(3);
    o.GetHighPass().SetFamily(2, true);
    o.SetLevel(420);
    o.SetName("Door");
    // Eight marks on one output come out one per call in a fixed order, with the band last. They
    // were set in a different order, so the order belongs to the scan and not to the edits.
    const std::vector<PendingChange> expected{
        {OutWrite(2, 36)}, {OutWrite(2, 31)}, {OutWrite(2, 32)}, {OutWrite(2, 34)}, {OutWrite(2, 35)},
        {BlockWriteRequest{RecordBlock::Output, 2, 0}}, {NoWrite{}}, {OutWrite(2, 4)}, kPoll};
    EXPECT_EQ(Scan(static_cast<int>(expected.size())), expected);
}

TEST_F(RootRecordTest, WholeBlockFlagWithoutALockCodeWritesNothing)
{
    QuietNameCycle();
    Out(5).SetSendWhole(1);
    // The flag is consumed by a NoWrite, yet it still counts as a change sent.
    EXPECT_EQ(Scan(2), (std::vector<PendingChange>{{NoWrite{}}, kPoll}));
    EXPECT_EQ(g_bChangesSent.load(), 1);
}

TEST_F(RootRecordTest, MusicMainGateThenBandsAndNeverNameFurtherGroupOrCrossover)
{
    QuietNameCycle();
    g_bDeviceOnline = 1;
    CMusic_InData& m = Music(3);
    m.SetName("Radio");
    m.SetExtraValue(321);
    m.GetHighPass()->SetFamily(2, true);
    // Name, extra value and high-pass family of a music channel are never scanned, so only polls
    // come out.
    EXPECT_EQ(Scan(2), (std::vector<PendingChange>{kPoll, kPoll}));

    m.GetEq().GetAt(30)->SetGainCode(220);
    m.GetEq().GetAt(2)->SetGainCode(220);
    m.SetGateThreshold(20);
    m.SetLevel(500);
    // Main slot 31 comes first, then gate slot 33, then the bands in ascending slot order,
    // regardless of edit order.
    EXPECT_EQ(Scan(5), (std::vector<PendingChange>{
                           {MusicWrite(3, 31)}, {MusicWrite(3, 33)}, {MusicWrite(3, 2)}, {MusicWrite(3, 30)}, kPoll}));
    EXPECT_EQ(bytes::GetS16(g_paramImage, MusicSlot(3, 31) + 6), 500);
    // The gate threshold is packed into the first byte of slot 33.
    EXPECT_EQ(g_paramImage[MusicSlot(3, 33)], 20);
}

TEST_F(RootRecordTest, OfflineEditsAreNeverScanned)
{
    QuietNameCycle();
    Out(1).SetLevel(50);
    Music(1).GetEq().GetAt(1)->SetGainCode(150);
    // Offline edits leave no marks, so the scan only polls.
    EXPECT_EQ(Scan(2), (std::vector<PendingChange>{kPoll, kPoll}));
}

TEST_F(RootRecordTest, AFrequencyJumpGoesOutOneOctavePerScanThenOnceMoreAtTheEnd)
{
    QuietNameCycle();
    CFilter& band = *Out(0).GetEq().GetAt(0);
    band.SetFreq(100, true);
    g_bDeviceOnline = 1;
    band.SetFreq(800, true);
    // Band slot bytes 0..1: the device frequency the write carries.
    for (int hz : {200, 400, 800, 800}) {
        // Each scan packs the band's current device frequency into slot bytes 0..1 before
        // reporting the write. The steps are 200 and 400, then 800 twice.
        EXPECT_EQ(Data().TakeNextChange().write, ChangeWrite{OutWrite(0, 0)});
        EXPECT_EQ(bytes::GetU16(g_paramImage, OutSlot(0, 0)), hz);
    }
    EXPECT_EQ(Data().TakeNextChange(), kPoll);
}

TEST_F(RootRecordTest, AnEditDuringTheScanIsSentAgain)
{
    QuietNameCycle();
    g_bDeviceOnline = 1;
    Out(3).SetLevel(100);
    EXPECT_EQ(Data().TakeNextChange().write, ChangeWrite{OutWrite(3, 31)});
    // The mark is set again after it was taken, so the next scan sends the newer value 101.
    Out(3).SetLevel(101); // after the mark was taken
    EXPECT_EQ(Data().TakeNextChange().write, ChangeWrite{OutWrite(3, 31)});
    EXPECT_EQ(bytes::GetU16(g_paramImage, OutSlot(3, 31) + 2), 101);
    EXPECT_EQ(Data().TakeNextChange(), kPoll);
}

// ---------------------------------------------------------------------------
// The "Custom" rename of the live set

TEST_F(RootRecordTest, AfterAPresetLoadTheFirstEditRenamesTheLiveSetCustom)
{
    SetImageName("Rock");
    g_curPresetSlot = 2;
    g_bChangesSent = 0;
    g_livePresetName = "Rock";
    g_bDeviceOnline = 1;
    // A preset at slot 2 has been loaded and nothing sent yet, so the first edit starts the
    // rename.
    Out(1).GetEq().GetAt(2)->SetGainCode(260);

    // Scan 1: the band.
    EXPECT_EQ(Data().TakeNextChange(), (PendingChange{OutWrite(1, 2)}));
    EXPECT_EQ(g_bChangesSent.load(), 1);
    // Scan 2: renamed in the image, the view told, the name written once;
    // the device's current slot and the shown name follow at once.
    EXPECT_EQ(Data().TakeNextChange(), (PendingChange{SystemItemWrite::PresetName, true}));
    EXPECT_EQ(ImageName(), "Custom");
    // GetName still reads Rock on the call that renames and only shows Custom from the next call
    // on.
    EXPECT_EQ(Data().GetName(), "Rock");
    EXPECT_EQ(g_curPresetSlot.load(), 0);
    EXPECT_EQ(g_livePresetName, "Custom");
    EXPECT_EQ(g_bSendPresetName.load(), 0);
    // The name is not written again, nor after a further edit.
    EXPECT_EQ(Data().TakeNextChange(), kPoll);
    EXPECT_EQ(Data().GetName(), "Custom");
    Out(1).GetEq().GetAt(2)->SetGainCode(261);
    EXPECT_EQ(Data().TakeNextChange(), (PendingChange{OutWrite(1, 2)}));
    EXPECT_EQ(Data().TakeNextChange(), kPoll);
}

TEST_F(RootRecordTest, ACurrentSlotOfALiveSetNamedCustomIsLeftWithOneNameWrite)
{
    SetImageName("Custom");
    g_curPresetSlot = 4;
    g_livePresetName = "Custom";
    g_bChangesSent = 1;
    // One name write moves the device's current slot from 4 to 0, even though the name was already
    // Custom.
    EXPECT_EQ(Scan(2), (std::vector<PendingChange>{{SystemItemWrite::PresetName, true}, kPoll}));
    EXPECT_EQ(ImageName(), "Custom");
    EXPECT_EQ(g_curPresetSlot.load(), 0);
}

TEST_F(RootRecordTest, ALiveSetNamedByTheUserBecomesCustomAfterTheNextEdit)
{
    // The user named the live set: the name goes out first.
    SetImageName("MyTune");
    g_livePresetName = "MyTune";
    g_bSendPresetName = 1;
    g_bChangesSent = 0;
    g_bDeviceOnline = 1;
    // A user-given name is written first, with the rename flag false.
    EXPECT_EQ(Data().TakeNextChange(), (PendingChange{SystemItemWrite::PresetName, false}));
    EXPECT_EQ(Data().TakeNextChange(), kPoll);

    Music(0).SetLevel(450);
    EXPECT_EQ(Data().TakeNextChange(), (PendingChange{MusicWrite(0, 31)}));
    // The next edit after the name write renames the live set to Custom, just as after a preset
    // load.
    EXPECT_EQ(Data().TakeNextChange(), (PendingChange{SystemItemWrite::PresetName, true}));
    EXPECT_EQ(ImageName(), "Custom");
    EXPECT_EQ(g_livePresetName, "Custom");
    EXPECT_EQ(Data().TakeNextChange(), kPoll);
}

TEST_F(RootRecordTest, TheShownNameIsSetToCustomWhenOnlyItDiffers)
{
    SetImageName("Custom");
    g_curPresetSlot = 0;
    g_livePresetName = "";
    g_bChangesSent = 1;
    // Only the shown name differs here, yet a name write is still produced and the shown name
    // becomes Custom.
    EXPECT_EQ(Data().TakeNextChange(), (PendingChange{SystemItemWrite::PresetName, true}));
    EXPECT_EQ(g_livePresetName, "Custom");
    EXPECT_EQ(Data().TakeNextChange(), kPoll);
}

} // namespace
