// The order, layout and numbering of the update frames for each kind of
// firmware file. Frames are read back at the layout's offsets and compared
// with bytes written out by hand.
#include "FirmwareTestSupport.h"

#include "link/FirmwareSequence.h"
#include "link/UpdateState.h"

using namespace fwtest;
using enginetest::B;
using enginetest::Cat;
using enginetest::Ramp;

namespace {

Bytes Slice(const Bytes& b, std::size_t from, std::size_t n)
{
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
}

Bytes Repeat(std::uint8_t value, std::size_t n)
{
    return Bytes(n, value);
}

std::vector<int> Codes(const std::vector<Step>& steps)
{
    std::vector<int> out;
    for (const Step& s : steps)
        out.push_back(s.code);
    return out;
}

class FirmwareSequenceTest : public FirmwareFixture {
protected:
    void LoadFile(const Bytes& file)
    {
        FirmwareImages images;
        ASSERT_TRUE(ParseFirmwareFile(file, images));
        seq.Load(std::move(images));
    }

    // Packets one call of QueueNextUpdatePacket adds.
    std::vector<int> NextCall()
    {
        std::vector<int> codes;
        seq.QueueNextUpdatePacket(engine);
        while (CSendData* head = engine.GetHeadSendData()) {
            codes.push_back(Decode(*head).code);
            engine.RemoveHead();
        }
        return codes;
    }

    CFirmwareSequence seq;
};

TEST_F(FirmwareSequenceTest, McuFileOfAHundredBytes)
{
    // Image bytes are 1..100: the checksum is 0x12 ^ (5 ^ 6 ^ ... ^ 100) = 0x12 ^ 0x60 = 0x72.
    LoadFile(McuFile(Ramp(100, 1)));
    EXPECT_EQ(g_nUpdateTotal.load(), 8);
    EXPECT_EQ(seq.GetMcuChecksum(), 0x72);
    const std::vector<Step> steps = Drain(seq, engine);
    ASSERT_EQ(Codes(steps), (std::vector<int>{0xFF, 0x36, 0x37, 0x38, 0x38, 0x39}));

    EXPECT_EQ(steps[1].data, Repeat(0, 16));
    EXPECT_EQ(steps[2].data, B({1, 2, 3, 4}));       // image bytes 0..3
    EXPECT_EQ(steps[3].data, Ramp(48, 5));           // image bytes 4..51
    EXPECT_EQ(steps[4].data, Ramp(48, 53));          // image bytes 52..99, no padding needed
    EXPECT_EQ(steps[5].raw, B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x39, 0x00, 0x00, 0x00, 0x01, 0x00,
                               0x72, 0xE3, 0xAA}));
    // The bootloader entry carries no progress number; every other frame a rising one.
    EXPECT_EQ(steps[0].seqNo, 0);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].seqNo, static_cast<int>(i));
    EXPECT_EQ(g_nMcuPhase.load(), kMcuPhaseDone);
    // Nothing is left: further calls queue nothing.
    EXPECT_TRUE(NextCall().empty());
}

TEST_F(FirmwareSequenceTest, FixedFramesAsWrittenOut)
{
    LoadFile(McuFile(Ramp(100, 1)));
    const std::vector<Step> steps = Drain(seq, engine);
    ASSERT_EQ(steps.size(), 6u);
    // Bootloader entry: 48 bytes of 55 AA; checksum A1^01^09^FF^30 = 0x66 (the pairs cancel).
    Bytes boot = B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0xFF, 0x00, 0x00, 0x00, 0x30, 0x00});
    for (int i = 0; i < 24; ++i)
        boot = Cat(boot, B({0x55, 0xAA}));
    boot = Cat(boot, B({0x66, 0xAA}));
    EXPECT_EQ(steps[0].raw, boot);
    // HEXApply: 16 zero bytes; checksum A1^01^09^36^10 = 0x8F.
    const Bytes apply = Cat(Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x36, 0x00, 0x00, 0x00, 0x10, 0x00}),
                                Repeat(0, 16)),
                            B({0x8F, 0xAA}));
    EXPECT_EQ(steps[1].raw, apply);
    // HEXStart: A1^01^09^37^04^01^02^03^04 = 0x9E.
    EXPECT_EQ(steps[2].raw, B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x37, 0x00, 0x00, 0x00, 0x04, 0x00,
                               0x01, 0x02, 0x03, 0x04, 0x9E, 0xAA}));
}

TEST_F(FirmwareSequenceTest, LastMcuFrameIsPaddedWithFF)
{
    // 4 + 50 bytes: one full data frame, then 2 bytes and 46 bytes of 0xFF.
    const Bytes mcu = Ramp(54, 1);
    LoadFile(McuFile(mcu));
    const std::vector<Step> steps = Drain(seq, engine);
    ASSERT_EQ(Codes(steps), (std::vector<int>{0xFF, 0x36, 0x37, 0x38, 0x38, 0x39}));
    EXPECT_EQ(steps[3].data, Slice(mcu, 4, 48));
    EXPECT_EQ(steps[4].data, Cat(B({53, 54}), Repeat(0xFF, 46)));
    // 0x12 ^ (5 ^ 6 ^ ... ^ 54) = 0x12 ^ 0x33; the padding does not count.
    EXPECT_EQ(steps[5].data, B({0x21}));
}

TEST_F(FirmwareSequenceTest, SmallestMcuImageStillEnds)
{
    // Five bytes: HEXStart takes four, one data frame carries the fifth.
    LoadFile(McuFile(B({1, 2, 3, 4, 0x40})));
    const std::vector<Step> steps = Drain(seq, engine);
    ASSERT_EQ(Codes(steps), (std::vector<int>{0xFF, 0x36, 0x37, 0x38, 0x39}));
    EXPECT_EQ(steps[3].data, Cat(B({0x40}), Repeat(0xFF, 47)));
    EXPECT_EQ(steps[4].data, B({0x12 ^ 0x40}));
}

TEST_F(FirmwareSequenceTest, FramesQueuedTogether)
{
    // MCU only: HEXApply and HEXStart in one call; the last data frame with HEXEnd.
    LoadFile(McuFile(Ramp(100, 1)));
    EXPECT_EQ(NextCall(), (std::vector<int>{0xFF}));
    EXPECT_EQ(NextCall(), (std::vector<int>{0x36, 0x37}));
    EXPECT_EQ(NextCall(), (std::vector<int>{0x38}));
    EXPECT_EQ(NextCall(), (std::vector<int>{0x38, 0x39}));
    EXPECT_TRUE(NextCall().empty());

    // DSP first: HEXApply and the erase request in one call.
    LoadFile(DspFile(Pattern(0x3FFFF, 1)));
    EXPECT_EQ(NextCall(), (std::vector<int>{0xFF}));
    EXPECT_EQ(NextCall(), (std::vector<int>{0x36, 0x3A}));
    EXPECT_EQ(g_nDspPhase.load(), kDspPhaseData);
}

TEST_F(FirmwareSequenceTest, DspAndMcuFile)
{
    const Bytes dsp = Pattern(0x3FFFF, 11);
    const Bytes mcu = Pattern(1000, 29);
    LoadFile(DspFile(dsp, &mcu));
    EXPECT_EQ(g_nUpdateTotal.load(), 5983);
    const std::vector<Step> steps = Drain(seq, engine);

    // entry, apply, erase, 5,958 DSP frames, start, 21 data frames, end.
    ASSERT_EQ(steps.size(), 3u + 5958u + 1u + 21u + 1u);
    EXPECT_EQ(steps[0].code, 0xFF);
    EXPECT_EQ(steps[1].code, 0x36);
    EXPECT_EQ(steps[2].code, 0x3A);
    EXPECT_EQ(steps[2].data, Repeat(0, 16));

    // 5,957 full frames at 0, 44, ..., 262,064 with the image bytes behind the address.
    for (std::size_t k = 0; k < 5957; ++k) {
        const Step& s = steps[3 + k];
        ASSERT_EQ(s.code, 0x3B) << k;
        ASSERT_EQ(s.data.size(), 48u) << k;
        const std::uint32_t address = 44u * static_cast<std::uint32_t>(k);
        ASSERT_EQ(Slice(s.data, 0, 4), B({static_cast<int>(address & 0xFF), static_cast<int>((address >> 8) & 0xFF),
                                          static_cast<int>(address >> 16), 0}))
            << k;
        ASSERT_EQ(Slice(s.data, 4, 44), Slice(dsp, address, 44)) << k;
    }
    EXPECT_EQ(Slice(steps[3 + 5956].data, 0, 4), B({0xB0, 0xFF, 0x03, 0x00})); // 262,064
    // The last: address 262,108 (0x03FFDC), 35 image bytes, 9 zeros.
    const Step& last = steps[3 + 5957];
    EXPECT_EQ(last.code, 0x3B);
    EXPECT_EQ(Slice(last.data, 0, 4), B({0xDC, 0xFF, 0x03, 0x00}));
    EXPECT_EQ(Slice(last.data, 4, 35), Slice(dsp, 262108, 35));
    EXPECT_EQ(Slice(last.data, 39, 9), Repeat(0, 9));

    // Then the MCU image without a second HEXApply.
    const std::size_t m = 3 + 5958;
    EXPECT_EQ(steps[m].code, 0x37);
    EXPECT_EQ(steps[m].data, Slice(mcu, 0, 4));
    for (std::size_t k = 0; k < 20; ++k) {
        EXPECT_EQ(steps[m + 1 + k].code, 0x38);
        EXPECT_EQ(steps[m + 1 + k].data, Slice(mcu, 4 + 48 * k, 48));
    }
    // 996 - 960 = 36 bytes, then 12 x 0xFF.
    EXPECT_EQ(steps[m + 21].data, Cat(Slice(mcu, 964, 36), Repeat(0xFF, 12)));
    EXPECT_EQ(steps[m + 22].code, 0x39);
    EXPECT_EQ(steps[m + 22].data, B({McuChecksum(mcu)}));
    for (std::size_t i = 1; i < steps.size(); ++i)
        ASSERT_EQ(steps[i].seqNo, static_cast<int>(i));
    EXPECT_EQ(g_nDspPhase.load(), kDspPhaseMcuFollows);
    EXPECT_EQ(g_nMcuPhase.load(), kMcuPhaseDone);
    EXPECT_EQ(g_dspAddress.load(), 5958u * 44u);
}

TEST_F(FirmwareSequenceTest, DspOnlyFileEndsRightAfterTheLastDspFrame)
{
    LoadFile(DspFile(Pattern(0x3FFFF, 5)));
    EXPECT_EQ(g_nUpdateTotal.load(), 5963);
    EXPECT_EQ(g_bHasMcuImage.load(), 0);
    const std::vector<Step> steps = Drain(seq, engine);
    ASSERT_EQ(steps.size(), 3u + 5958u + 1u);
    EXPECT_EQ(steps[3 + 5957].code, 0x3B);
    EXPECT_EQ(steps.back().code, 0x39);
    EXPECT_EQ(steps.back().data, B({0x12})); // no MCU image: the seed alone
    EXPECT_EQ(g_nDspPhase.load(), kDspPhaseDone);
}

TEST_F(FirmwareSequenceTest, ClearedSequenceSendsNothing)
{
    LoadFile(McuFile(Ramp(100, 1)));
    seq.Clear();
    EXPECT_EQ(g_bBootEntryPending.load(), 0);
    EXPECT_EQ(g_bHasMcuImage.load(), 0);
    EXPECT_TRUE(NextCall().empty());
}

} // namespace
