// The change scan as the link worker runs it: each call yields exactly one
// frame (or none for a change that has no write), in the fixed order, with
// the status poll when nothing is pending. Frames are checked byte for byte
// against layouts written out by hand from the device's frame format.
#include "link/ChangeScan.h"
#include "link/EngineTestSupport.h"
#include "link/KTVCommand.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/Tables.h"
#include "model/Texts.h"
#include "platform/MessageIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using enginetest::B;
using enginetest::Bytes;
using enginetest::Cat;
using enginetest::Frame;
using enginetest::FrameOf;
using enginetest::Notice;
using enginetest::NoticeWindow;

// 72 72 72 EE A2 01 00 09 03 00 00 00 08 00, eight 00, A1 AA.
const Bytes kStatusPoll = Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x08, 0x00}),
                              B({0, 0, 0, 0, 0, 0, 0, 0, 0xA1, 0xAA}));

// A one-slot write: cmd A1, address 1, preset 0, block, channel, sub, link flag, length 8.
Bytes SliceFrame(int block, int channel, int slot, int linkFlag, const Bytes& data)
{
    return Frame(B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, block, channel, slot, linkFlag, 0x00, 0x08, 0x00}), data);
}

// A system item write of the live set: block 9, the item in the channel byte.
Bytes ItemFrame(int item, const Bytes& data)
{
    return Frame(B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, item, 0x00, 0x00, 0x00,
                    static_cast<int>(data.size() & 0xFF), static_cast<int>(data.size() >> 8)}),
                 data);
}

class ChangeScanTest : public teststate::ProgramStateTest<teststate::LinkState> {
protected:
    void SetUp() override
    {
        g_paramImage.fill(0);
        g_sysParams.fill(0);
        g_bDeviceOnline = 0;
        g_bLockOn = 0;
        g_bUnlockedByCode = 0;
        g_bSendMaster = 0;
        g_bSendSettings = 0;
        g_bSendPresetName = 0;
        g_bChangesSent = 0;
        g_curPresetSlot = 0;
        g_lockCode.clear();
        data = std::make_unique<CKTV_Data>();
        // The live set is already "Custom" on both sides: the rename stays quiet.
        ASSERT_TRUE(StringToField(std::span<std::uint8_t>(g_paramImage).first(16), 16, g_customName));
        g_livePresetName = g_customName;
    }

    void TearDown() override
    {
        window.Take();
        data.reset();
    }

    Bytes Next() { return FrameOf(SendNextChange(*data, &window)); }

    std::unique_ptr<CKTV_Data> data;
    NoticeWindow window;
};

TEST_F(ChangeScanTest, NothingPendingGivesTheIdleStatusPollEveryTime)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Next(), kStatusPoll) << i;
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(ChangeScanTest, MasterSettingsThenBandEachAsItsOwnFrame)
{
    // Master bytes 8..15; byte 15 is 0, so byte 11 goes out as 0.
    const Bytes master = B({0x58, 0x02, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00});
    std::copy(master.begin(), master.end(), g_sysParams.begin() + 8);
    const Bytes settings = B({0x02, 0x01, 0x00, 0x00, 0xFF, 0x07, 0x00, 0x00});
    std::copy(settings.begin(), settings.end(), g_sysParams.begin());
    g_bDeviceOnline = 1;
    data->GetOutData(1)->GetEq().GetAt(0)->SetGainCode(250); // +5.0 dB: gain word 650
    g_bSendMaster = 1;
    g_bSendSettings = 1;

    EXPECT_EQ(Next(), ItemFrame(0x05, B({0x58, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00})));
    EXPECT_EQ(g_sysParams[11], 5); // the system bytes keep their value
    EXPECT_EQ(Next(), ItemFrame(0x02, settings));
    const Bytes band = Next();
    ASSERT_EQ(band.size(), 24u);
    EXPECT_EQ(Bytes(band.begin(), band.begin() + 14),
              B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x04, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00}));
    EXPECT_EQ(bytes::GetU16(band, 14 + 2), 650); // gain word at band slot bytes 2..3
    EXPECT_EQ(Next(), kStatusPoll);
}

TEST_F(ChangeScanTest, MusicMainWriteCarriesTheSlotAsPacked)
{
    g_bDeviceOnline = 1;
    data->GetMusicInData(2)->SetLevel(450);
    // Main slot: byte 0 as the image holds it, polarity 0, EQ mode 1, on 1,
    // delay 0, level 450 (C2 01).
    EXPECT_EQ(Next(), SliceFrame(3, 2, 31, 0, B({0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0xC2, 0x01})));
    EXPECT_EQ(Next(), kStatusPoll);
}

TEST_F(ChangeScanTest, OutputsCarryTheLinkFlagOnBandsButNeverOnTheMainSlot)
{
    g_linkGroup[3] = 2; // outputs 2 and 3 share a group
    g_bDeviceOnline = 1;
    CKTV_OutData& o = *data->GetOutData(3);
    o.SetDelay(48);
    o.GetEq().GetAt(5)->SetGainCode(200);

    const Bytes main = Next();
    ASSERT_EQ(main.size(), 24u);
    EXPECT_EQ(main[7], 4);
    EXPECT_EQ(main[8], 3);
    EXPECT_EQ(main[9], 31);
    EXPECT_EQ(main[10], 0);
    EXPECT_EQ(bytes::GetU16(main, 14 + 4), 48); // delay at main slot bytes 4..5
    const Bytes band = Next();
    ASSERT_EQ(band.size(), 24u);
    EXPECT_EQ(band[9], 5);
    EXPECT_EQ(band[10], 1);
    EXPECT_EQ(Next(), kStatusPoll);
}

TEST_F(ChangeScanTest, WholeBlockFlagWithALockCodeWritesTheOutputBlock)
{
    g_lockCode = "abc123";
    data->GetOutData(5)->SetSendWhole(1);
    const Bytes block = Next();
    ASSERT_EQ(block.size(), 312u);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 14),
              B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x04, 0x05, 0x00, 0x00, 0x00, 0x28, 0x01}));
    EXPECT_EQ(Next(), kStatusPoll);
}

TEST_F(ChangeScanTest, AChangeWithoutAWriteGivesNoFrameAndQueuesNothing)
{
    CKTVCommand engine;
    data->GetOutData(0)->SetSendFlag2(1);
    data->GetOutData(1)->SetSendWhole(1); // no lock code: nothing to write
    EXPECT_FALSE(SendNextChange(*data, engine, &window));
    EXPECT_FALSE(SendNextChange(*data, engine, &window));
    EXPECT_EQ(engine.GetSendCount(), 0);
    EXPECT_TRUE(SendNextChange(*data, engine, &window));
    ASSERT_EQ(engine.GetSendCount(), 1);
    const auto poll = engine.GetHeadSendData()->GetData();
    EXPECT_EQ(Bytes(poll.begin(), poll.end()), kStatusPoll);
}

TEST_F(ChangeScanTest, EachCallQueuesExactlyOneFrame)
{
    CKTVCommand engine;
    g_bDeviceOnline = 1;
    g_bSendMaster = 1;
    data->GetMusicInData(0)->SetGateThreshold(30);
    data->GetOutData(7)->SetLimThreshold(200);
    data->GetOutData(7)->SetCompRatio(2);
    // master, music 0 gate, output 7 compressor, output 7 limiter, poll
    const std::array<std::array<int, 3>, 5> expected{{{9, 5, 0}, {3, 0, 33}, {4, 7, 34}, {4, 7, 35}, {9, 3, 0}}};
    for (const auto& e : expected) {
        ASSERT_TRUE(SendNextChange(*data, engine, &window));
        ASSERT_EQ(engine.GetSendCount(), 1);
        const auto f = engine.GetHeadSendData()->GetData();
        EXPECT_EQ(f[7], e[0]);
        EXPECT_EQ(f[8], e[1]);
        EXPECT_EQ(f[9], e[2]);
        engine.RemoveHead();
    }
}

TEST_F(ChangeScanTest, RenameWritesCustomAndPostsTheNoticeToTheView)
{
    ASSERT_TRUE(StringToField(std::span<std::uint8_t>(g_paramImage).first(16), 16, "Rock"));
    g_curPresetSlot = 2;
    g_bDeviceOnline = 1;
    data->GetOutData(0)->GetEq().GetAt(2)->SetGainCode(260);

    EXPECT_EQ(Next().size(), 24u); // the band
    EXPECT_TRUE(window.Take().empty());
    // 32-byte name write: "Custom" and zeros, byte 15 always 0.
    const Bytes name = B({'C', 'u', 's', 't', 'o', 'm', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Next(), ItemFrame(0x00, name));
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_PRESET_NAME_CHANGED, 0, 0}}));
    EXPECT_EQ(g_curPresetSlot.load(), 0);

    // One write for the one change of name.
    EXPECT_EQ(Next(), kStatusPoll);
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(ChangeScanTest, ANoticeWithoutAViewIsDropped)
{
    g_bChangesSent = 1;
    g_curPresetSlot = 3;
    const auto packet = SendNextChange(*data, nullptr);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->GetLength(), 32);
}

TEST_F(ChangeScanTest, BuildsTheFrameOfEachKindOfResult)
{
    EXPECT_EQ(FrameOf(BuildChangeFrame(StatusPollWrite{})), kStatusPoll);
    EXPECT_EQ(FrameOf(BuildChangeFrame(NoWrite{})), Bytes{});
    EXPECT_EQ(FrameOf(BuildChangeFrame(SystemItemWrite::Settings)), ItemFrame(0x02, Bytes(8, 0)));
    EXPECT_EQ(FrameOf(BuildChangeFrame(SliceWriteRequest{RecordBlock::Music, 4, 33})), SliceFrame(3, 4, 33, 0, Bytes(8, 0)));
    EXPECT_EQ(FrameOf(BuildChangeFrame(BlockWriteRequest{RecordBlock::Output, 6, 0})).size(), 312u);
}

} // namespace
