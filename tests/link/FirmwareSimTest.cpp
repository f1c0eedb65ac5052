// The simulated device's firmware loader against hand-written step frames:
// the echo of the step code, the checks it makes, its faults and what it
// keeps of the images.
#include "FirmwareTestSupport.h"

#include "sim/SimDevice.h"

using namespace fwtest;
using enginetest::B;
using enginetest::Cat;
using enginetest::Ramp;

namespace {

using namespace std::chrono_literals;

Bytes StepFrame(int step, const Bytes& data)
{
    // A command frame has the reply's layout with the command in byte 4.
    return enginetest::Reply(0xA1, 0, 9, step, 0, data);
}

Bytes DspFrame(std::uint32_t address, const Bytes& bytes44)
{
    Bytes d = B({static_cast<int>(address & 0xFF), static_cast<int>((address >> 8) & 0xFF),
                 static_cast<int>((address >> 16) & 0xFF), static_cast<int>(address >> 24)});
    return StepFrame(0x3B, Cat(d, bytes44));
}

struct Answer {
    int kind = -1;
    int channel = -1;
    std::chrono::milliseconds delay{0};
    bool closeAfter = false;
};

class FirmwareSimTest : public ::testing::Test {
protected:
    // The one reply to one frame (kind -1 when none came).
    Answer Send(const Bytes& frame)
    {
        const std::vector<SimChunk> chunks = device.Receive(frame);
        Answer a;
        Bytes all;
        for (const SimChunk& c : chunks) {
            all = Cat(all, c.bytes);
            a.delay += c.delay;
            a.closeAfter = a.closeAfter || c.closeAfter;
        }
        if (all.size() >= 16) {
            a.kind = all[4];
            a.channel = all[8];
        }
        return a;
    }

    SimUpdateMode& mode() { return device.UpdateMode(); }

    SimDevice device;
};

TEST_F(FirmwareSimTest, EveryStepIsAnsweredWithItsCodeEchoed)
{
    const struct {
        int step;
        Bytes data;
    } steps[] = {
        {0x36, Bytes(16, 0)},           {0x3A, Bytes(16, 0)}, {0x3B, Cat(B({0, 0, 0, 0}), Ramp(44, 1))},
        {0x3C, {}},                     {0x37, B({1, 2, 3, 4})}, {0x38, Ramp(48, 5)},
        {0x39, B({0x22})} /* 0x12 ^ (5 ^ 6 ^ ... ^ 52) */, {0xFF, Bytes(48, 0x55)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        const Answer a = Send(StepFrame(s.step, s.data));
        EXPECT_EQ(a.kind, 0x51);
        EXPECT_EQ(a.channel, s.step);
        EXPECT_FALSE(a.closeAfter);
    }
    EXPECT_EQ(mode().Steps(), (std::vector<std::uint8_t>{0x36, 0x3A, 0x3B, 0x3C, 0x37, 0x38, 0x39, 0xFF}));
    EXPECT_TRUE(mode().Completed());
    EXPECT_EQ(mode().AddressErrors() + mode().ChecksumErrors() + mode().OrderErrors(), 0);
}

TEST_F(FirmwareSimTest, DspAddressesMustRiseBy44FromZero)
{
    EXPECT_EQ(Send(DspFrame(0, Ramp(44, 1))).kind, 0x52); // before the erase
    EXPECT_EQ(mode().OrderErrors(), 1);
    ASSERT_EQ(Send(StepFrame(0x3A, Bytes(16, 0))).kind, 0x51);
    EXPECT_EQ(Send(DspFrame(44, Ramp(44, 1))).kind, 0x52); // must start at 0
    EXPECT_EQ(Send(DspFrame(0, Ramp(44, 1))).kind, 0x51);
    EXPECT_EQ(Send(DspFrame(0, Ramp(44, 1))).kind, 0x51);  // the same frame once more
    EXPECT_EQ(Send(DspFrame(88, Ramp(44, 1))).kind, 0x52); // one skipped
    EXPECT_EQ(Send(DspFrame(44, Ramp(44, 45))).kind, 0x51);
    EXPECT_EQ(Send(DspFrame(0, Ramp(44, 1))).kind, 0x52);  // two back
    EXPECT_EQ(Send(DspFrame(45, Ramp(44, 1))).kind, 0x52); // not on a frame boundary
    EXPECT_EQ(mode().AddressErrors(), 4);
    EXPECT_EQ(mode().DspImage(), Ramp(88, 1));
}

TEST_F(FirmwareSimTest, LastDspFrameFillsTheFlashAndNoMore)
{
    ASSERT_EQ(Send(StepFrame(0x3A, Bytes(16, 0))).kind, 0x51);
    const Bytes dsp = Pattern(0x3FFFF, 4);
    std::uint32_t address = 0;
    for (; address + 44 <= 0x3FFFF; address += 44)
        ASSERT_EQ(Send(DspFrame(address, Bytes(dsp.begin() + address, dsp.begin() + address + 44))).kind, 0x51);
    ASSERT_EQ(address, 262108u);
    const Bytes last = Cat(Bytes(dsp.begin() + address, dsp.end()), Bytes(9, 0));
    ASSERT_EQ(Send(DspFrame(address, last)).kind, 0x51);
    EXPECT_EQ(mode().DspImage(), dsp);
    EXPECT_EQ(mode().AddressErrors(), 0);
}

TEST_F(FirmwareSimTest, EndChecksumIsChecked)
{
    // Image 01 02 03 04 10 20 03 sent with 41 bytes of padding: 0x21 without
    // the padding; a checksum taken over some of the padding is accepted too.
    const Bytes image = B({1, 2, 3, 4, 0x10, 0x20, 0x03});
    const auto run = [&](std::uint8_t checksum) {
        mode().Reset();
        Send(StepFrame(0x36, Bytes(16, 0)));
        Send(StepFrame(0x37, B({1, 2, 3, 4})));
        Send(StepFrame(0x38, Cat(B({0x10, 0x20, 0x03}), Bytes(45, 0xFF))));
        return Send(StepFrame(0x39, B({checksum})));
    };
    const Answer right = run(0x21);
    EXPECT_EQ(right.kind, 0x51);
    EXPECT_EQ(right.channel, 0x39);
    EXPECT_TRUE(mode().Completed());
    EXPECT_EQ(run(0x21 ^ 0xFF).kind, 0x51); // one padding byte counted
    EXPECT_EQ(run(0x22).kind, 0x52);
    EXPECT_FALSE(mode().Completed());
    EXPECT_EQ(mode().ChecksumErrors(), 1);
    EXPECT_EQ(mode().McuImage(), Cat(image, Bytes(45, 0xFF)));

    // A DSP image alone ends with the seed.
    mode().Reset();
    Send(StepFrame(0x36, Bytes(16, 0)));
    EXPECT_EQ(Send(StepFrame(0x39, B({0x13}))).kind, 0x52);
    EXPECT_EQ(Send(StepFrame(0x39, B({0x12}))).kind, 0x51);
}

TEST_F(FirmwareSimTest, McuDataBeforeItsStartIsRefused)
{
    EXPECT_EQ(Send(StepFrame(0x38, Ramp(48, 1))).kind, 0x52);
    EXPECT_EQ(Send(StepFrame(0x37, B({1, 2, 3}))).kind, 0x52);
    EXPECT_EQ(mode().OrderErrors(), 2);
}

TEST_F(FirmwareSimTest, EraseFaultsRestartAndWrongEcho)
{
    mode().SetEraseResends(2);
    mode().SetEraseDelay(70ms);
    EXPECT_EQ(Send(StepFrame(0x3A, Bytes(16, 0))).kind, 0x52);
    const Answer second = Send(StepFrame(0x3A, Bytes(16, 0)));
    EXPECT_EQ(second.kind, 0x52);
    EXPECT_EQ(second.channel, 0x3A);
    const Answer third = Send(StepFrame(0x3A, Bytes(16, 0)));
    EXPECT_EQ(third.kind, 0x51);
    EXPECT_EQ(third.delay, 70ms);
    EXPECT_EQ(mode().EraseRequests(), 3);

    EXPECT_FALSE(Send(StepFrame(0x36, Bytes(16, 0))).closeAfter);
    mode().SetRestartAfterApply(true);
    const Answer apply = Send(StepFrame(0x36, Bytes(16, 0)));
    EXPECT_EQ(apply.kind, 0x51);
    EXPECT_TRUE(apply.closeAfter);

    mode().SetWrongEcho(0x37);
    const Answer wrong = Send(StepFrame(0x37, B({1, 2, 3, 4})));
    EXPECT_EQ(wrong.kind, 0x51);
    EXPECT_EQ(wrong.channel, 0x38);
    EXPECT_EQ(Send(StepFrame(0x37, B({1, 2, 3, 4}))).channel, 0x37);

    // The device's general faults apply to the steps too.
    device.InjectFault(SimFault::NoAnswer, 1, SimMatch{0xA1, 9, 0x38});
    EXPECT_EQ(Send(StepFrame(0x38, Ramp(48, 1))).kind, -1);
}

TEST_F(FirmwareSimTest, BootloaderEntryReportsAreCounted)
{
    Bytes report = B({0});
    for (int i = 0; i < 32; ++i)
        report = Cat(report, B({0x55, 0xAA}));
    // Three reports in one piece, then one split anyhow.
    EXPECT_TRUE(device.Receive(Cat(Cat(report, report), report)).empty());
    device.Receive(Bytes(report.begin(), report.begin() + 20));
    device.Receive(Bytes(report.begin() + 20, report.end()));
    EXPECT_EQ(mode().BootEntryReports(), 4);
    // A short run is no report.
    device.Receive(B({0x55, 0xAA, 0x55, 0xAA, 0x00}));
    EXPECT_EQ(mode().BootEntryReports(), 4);
    // Nothing of it is a frame.
    EXPECT_EQ(device.ReceivedCount(), 0);
}

} // namespace
