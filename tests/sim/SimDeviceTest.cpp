// The simulated device: its replies checked against frames written out by
// hand from the frame layout and the reply rules, its state changes, and
// the shape of every fault it can inject.
#include "sim/SimDevice.h"
#include "sim/SimFrame.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using testsupport::PrintTo;

using Bytes = std::vector<std::uint8_t>;

// Turns a list of ints into bytes, keeping only the low eight bits of each, so hex and character
// literals can be mixed in one frame.
Bytes B(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Takes `a` by value so it can append to its own copy and return it; the caller's vector is left
// as it was.
Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A request frame: 72 72 72 EE cmd 01 preset block channel sub 00 00 len data xor AA.
Bytes Request(int cmd, int preset, int block, int channel, int sub, const Bytes& data)
{
    // Header bytes 12 and 13 hold the data length low byte first. The checksum is the XOR of every
    // byte from the command (index 4) to the end of the data, so the three 0x72 bytes and 0xEE
    // stay out of it. For the connect check: A2^01^09^CC^08 = 6E, with the zero preset, sub and
    // data adding nothing.
    Bytes f = B({0x72, 0x72, 0x72, 0xEE, cmd, 0x01, preset, block, channel, sub, 0x00, 0x00,
                 static_cast<int>(data.size() & 0xFF), static_cast<int>(data.size() >> 8)});
    f.insert(f.end(), data.begin(), data.end());
    std::uint8_t x = 0;
    for (std::size_t i = 4; i < f.size(); ++i)
        x = static_cast<std::uint8_t>(x ^ f[i]);
    f.push_back(x);
    f.push_back(0xAA);
    return f;
}

Bytes Read(int preset, int block, int channel, int sub = 0)
{
    // Every read is command 0xA2 with eight zero data bytes, which is why the read requests below
    // all carry 08 00 as their length.
    return Request(0xA2, preset, block, channel, sub, Bytes(8, 0));
}

Bytes ItemRead(int item, int preset = 0)
{
    // Items live in block 9. Preset 0 is the live set, and a non-zero preset picks a stored slot,
    // as in the name reads below.
    return Read(preset, 9, item);
}

// Puts the chunks back together in order, so a reply that a fault split or held compares equal to
// the same reply sent whole.
Bytes Joined(const std::vector<SimChunk>& chunks)
{
    Bytes out;
    for (const auto& c : chunks)
        out.insert(out.end(), c.bytes.begin(), c.bytes.end());
    return out;
}

// Sends one whole request and flattens whatever the device sends back. An empty result means the
// device stayed silent.
Bytes Ask(SimDevice& device, const Bytes& request)
{
    return Joined(device.Receive(request));
}

// A frame has 14 header bytes and two trailing bytes (checksum and end byte). Anything shorter
// than 16 has no data to return, so it yields an empty vector.
Bytes DataOf(const Bytes& frame)
{
    return frame.size() < 16 ? Bytes{} : Bytes(frame.begin() + 14, frame.end() - 2);
}

// Copies `n` bytes of a preset image from offset `at`. The casts to ptrdiff_t keep the iterator
// arithmetic in the signed type that iterators use.
Bytes Slice(const PresetImage& image, std::size_t at, std::size_t n)
{
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(at), image.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// ---- golden replies ----

struct Golden {
    // Identifies the case.
    std::string name;
    Bytes request;
    Bytes reply;
};

// Runs once per Golden, each on a fresh device, so no case sees state another one left.
class GoldenReplies : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenReplies, MatchTheFrameWrittenByHand)
{
    SimDevice device;
    EXPECT_EQ(Ask(device, GetParam().request), GetParam().reply);
}

// The connect-check read request as the host sends it, with its checksum 6E worked out as shown
// beside Request.
const Bytes kConnectCheckRead = Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0xCC, 0x00, 0x00, 0x00, 0x08, 0x00}),
                                    Cat(Bytes(8, 0), B({0x6E, 0xAA})));
// The idle status poll on item 3: A2^01^09^03^08 = A1.
const Bytes kStatusPoll = Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x08, 0x00}),
                              Cat(Bytes(8, 0), B({0xA1, 0xAA})));

INSTANTIATE_TEST_SUITE_P(
    Frames, GoldenReplies,
    ::testing::Values(
        // Connect check: data length 1, data 0; 53^01^09^CC^01 = 96.
        Golden{"ConnectCheck", kConnectCheckRead,
               B({0x72, 0x72, 0x72, 0xEE, 0x53, 0x01, 0x00, 0x09, 0xCC, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x96, 0xAA})},
        // The idle status poll: 16 status bytes, the input source (1) in entry 14
        // and the second source (0) in entry 15; 53^01^09^03^10 = 48, ^01 = 49.
        Golden{"StatusPoll", kStatusPoll,
               Cat(B({0x72, 0x72, 0x72, 0xEE, 0x53, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x10, 0x00}),
                   Cat(Bytes(14, 0), B({0x01, 0x00, 0x49, 0xAA})))},
        // Current preset: one byte, slot 1; 53^01^09^34^01^01 = 6F.
        Golden{"CurrentPreset", Request(0xA2, 0, 9, 52, 0, Bytes(8, 0)),
               B({0x72, 0x72, 0x72, 0xEE, 0x53, 0x01, 0x00, 0x09, 0x34, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x6F, 0xAA})},
        // A slice write of output 0, slot 31 is acknowledged with preset, block,
        // channel and sub echoed and no data; 51^01^04^1F = 4B.
        Golden{"SliceWriteAck", Request(0xA1, 0, 4, 0, 31, B({1, 0, 0x58, 0x02, 0, 0, 0, 1})),
               B({0x72, 0x72, 0x72, 0xEE, 0x51, 0x01, 0x00, 0x04, 0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x4B, 0xAA})},
        // A damaged request (checksum 6F instead of 6E) is asked for again; 52^01^09^CC = 96.
        Golden{"DamagedRequestGetsAResendRequest",
               Cat(B({0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0xCC, 0x00, 0x00, 0x00, 0x08, 0x00}),
                   Cat(Bytes(8, 0), B({0x6F, 0xAA}))),
               B({0x72, 0x72, 0x72, 0xEE, 0x52, 0x01, 0x00, 0x09, 0xCC, 0x00, 0x00, 0x00, 0x00, 0x00, 0x96, 0xAA})},
        // The version text "MPQZ-CV1.04": XOR of 53 01 09 04 0B and the eleven characters = 61.
        Golden{"Version", ItemRead(4),
               B({0x72, 0x72, 0x72, 0xEE, 0x53, 0x01, 0x00, 0x09, 0x04, 0x00, 0x00, 0x00, 0x0B, 0x00, 'M', 'P', 'Q',
                  'Z', '-', 'C', 'V', '1', '.', '0', '4', 0x61, 0xAA})}),
    testsupport::CaseName<Golden>);

// ---- reply sizes ----

struct ReplySize {
    std::string name;
    Bytes request;
    std::size_t frameLen;
    int kind;
};

class ReplySizes : public ::testing::TestWithParam<ReplySize> {};

TEST_P(ReplySizes, CarryTheStoredLayout)
{
    SimDevice device;
    const ReplySize& c = GetParam();
    const Bytes reply = Ask(device, c.request);
    // Frame length minus the 16 header and trailer bytes must match the length field in bytes 12
    // and 13. For Music288 that is 304 - 16 = 288.
    ASSERT_EQ(reply.size(), c.frameLen);
    EXPECT_EQ(reply[4], c.kind);
    // Preset, block, channel and sub are those of the request.
    EXPECT_EQ(Bytes(reply.begin() + 6, reply.begin() + 10), Bytes(c.request.begin() + 6, c.request.begin() + 10));
    EXPECT_EQ(reply[12] | (reply[13] << 8), static_cast<int>(c.frameLen - 16));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ReplySizes,
    ::testing::Values(ReplySize{"Music288", Read(0, 3, 5, 0x77), 304, 0x53},
                      ReplySize{"Output296", Read(0, 4, 7, 0x77), 312, 0x53},
                      ReplySize{"Microphone112", Read(0, 1, 0, 0x77), 128, 0x53},
                      ReplySize{"Effect96", Read(0, 2, 0, 0x77), 112, 0x53},
                      ReplySize{"StoredOutput", Read(6, 4, 0, 0x77), 312, 0x53},
                      ReplySize{"RecallMusic", Read(2, 3, 0, 0), 304, 0x53},
                      ReplySize{"Name16", ItemRead(0, 3), 32, 0x53},
                      ReplySize{"LiveName16", ItemRead(0, 0), 32, 0x53},
                      ReplySize{"Settings11", ItemRead(2), 27, 0x53},
                      ReplySize{"Status16", ItemRead(3), 32, 0x53},
                      ReplySize{"Version11", ItemRead(4), 27, 0x53},
                      ReplySize{"Master8", ItemRead(5), 24, 0x53},
                      ReplySize{"Options8", ItemRead(6), 24, 0x53},
                      ReplySize{"CurrentPreset1", ItemRead(52), 17, 0x53},
                      ReplySize{"ExtensionTable66", ItemRead(64), 82, 0x53},
                      ReplySize{"Mode8", ItemRead(70), 24, 0x53},
                      ReplySize{"ConnectCheck1", ItemRead(204), 17, 0x53},
                      // Nothing to read there: acknowledged without data.
                      ReplySize{"NameOfAnEffectPreset", ItemRead(0, 21), 16, 0x51},
                      ReplySize{"OutputChannel8", Read(0, 4, 8, 0x77), 16, 0x51},
                      ReplySize{"Block5", Read(0, 5, 0, 0x77), 16, 0x51},
                      ReplySize{"FactoryResetItem", ItemRead(65), 16, 0x51}),
    testsupport::CaseName<ReplySize>);

// ---- state ----

TEST(SimDevice, StartsWithFactoryPresetsAndSystemBytes)
{
    // State is taken from a temporary device, so these are the values every new SimDevice starts
    // with.
    const SimState s = SimDevice().State();
    EXPECT_EQ(Bytes(s.sys.begin(), s.sys.end()),
              B({1, 0, 3, 0, 0, 0, 0, 2, 60, 0, 0, 0, 0, 0, 1, 0, 6, 12, 15, 18, 24, 21, 0, 0}));
    EXPECT_EQ(s.version, "MPQZ-CV1.04");
    // The live image opens with the preset name, zero-terminated. stored[5] holds slot 6's, so
    // stored slot n is indexed n - 1.
    EXPECT_EQ(Slice(s.live, 0, 9), B({'P', 'r', 'e', 's', 'e', 't', ' ', '1', 0}));
    EXPECT_EQ(Slice(s.stored[5], 0, 9), B({'P', 'r', 'e', 's', 'e', 't', ' ', '6', 0}));
    // Output 0's name slot reads unlocked (a space at image byte 2312).
    EXPECT_EQ(s.live[2312], 0x20);
    // Output band 0 of output 0: 31 Hz, gain word 600.
    EXPECT_EQ(Slice(s.live, 2024, 4), B({31, 0, 0x58, 0x02}));
}

TEST(SimDevice, ReadsAnswerWithTheStoredBytes)
{
    SimDevice device;
    device.Modify([](SimState& s) {
        // Output 3's 296 bytes start at 2912. The stored copy is XORed with 0x5A so that a read
        // served from the wrong image differs.
        for (std::size_t i = 0; i < 296; ++i) {
            s.live[2912 + i] = static_cast<std::uint8_t>(i);
            s.stored[3][2912 + i] = static_cast<std::uint8_t>(i ^ 0x5A);
        }
        s.sys[8] = 77;
    });
    const SimState s = device.State();
    // Preset 0 answers from the live image, and preset 4 from stored[3]. Sub 0x77 on a stored
    // preset only reads, which the check on the live image below depends on.
    EXPECT_EQ(DataOf(Ask(device, Read(0, 4, 3, 0x77))), Slice(s.live, 2912, 296));
    EXPECT_EQ(DataOf(Ask(device, Read(4, 4, 3, 0x77))), Slice(s.stored[3], 2912, 296));
    // Music channel 2 at 872 means music channel 0 starts at 872 - 2*288 = 296.
    EXPECT_EQ(DataOf(Ask(device, Read(0, 3, 2, 0x77))), Slice(s.live, 872, 288));
    EXPECT_EQ(DataOf(Ask(device, Read(0, 1, 0, 0x77))), Slice(s.live, 184, 112));
    EXPECT_EQ(DataOf(Ask(device, Read(0, 2, 0, 0x77))), Slice(s.live, 32, 96));
    EXPECT_EQ(DataOf(Ask(device, ItemRead(5)))[0], 77);
    // The settings item returns the first eleven system bytes, matching the Settings11 reply size.
    EXPECT_EQ(DataOf(Ask(device, ItemRead(2))), Bytes(s.sys.begin(), s.sys.begin() + 11));
    // A stored read changes nothing.
    EXPECT_EQ(device.State().live, s.live);
}

TEST(SimDevice, RecallReadMakesTheSlotLive)
{
    SimDevice device;
    device.Modify([](SimState& s) { s.stored[1][2024] = 0x99; });
    // Sub 0 on a non-zero preset is a recall: it answers with the slot's data and copies the whole
    // slot into the live set.
    const Bytes reply = Ask(device, Read(2, 4, 0, 0));
    EXPECT_EQ(reply[6], 2);    // preset echoed
    EXPECT_EQ(reply[9], 0);    // sub 0: live data
    EXPECT_EQ(reply[14], 0x99);
    const SimState s = device.State();
    EXPECT_EQ(s.live[2024], 0x99);
    EXPECT_EQ(s.curPreset, 2);
    EXPECT_EQ(Slice(s.live, 0, 16), Slice(s.stored[1], 0, 16));
}

TEST(SimDevice, WritesAreStored)
{
    SimDevice device;
    // One eight-byte slot.
    const Bytes slot = B({0xE8, 0x03, 0x90, 0x01, 52, 0, 1, 2});
    EXPECT_EQ(Ask(device, Request(0xA1, 0, 3, 4, 7, slot))[4], 0x51);
    // Music channel 4 begins at 296 + 4*288 = 1448, and sub 7 puts the slot 7*8 = 56 bytes further
    // in.
    EXPECT_EQ(Slice(device.State().live, 1448 + 56, 8), slot);

    Bytes block(296);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 3);
    // Preset 5 writes stored[4]. Output 6 sits at 2024 + 6*296 = 3800.
    Ask(device, Request(0xA1, 5, 4, 6, 0, block));
    EXPECT_EQ(Slice(device.State().stored[4], 3800, 296), block);
    // The effect frame carries the first 96 of the block's 152 bytes.
    Ask(device, Request(0xA1, 0, 2, 0, 0, Bytes(96, 0x44)));
    EXPECT_EQ(Slice(device.State().live, 32, 96), Bytes(96, 0x44));
    EXPECT_EQ(device.State().live[128], 0);

    // Item 0 on preset 3 is that slot's name, at the start of stored[2].
    Ask(device, Request(0xA1, 3, 9, 0, 0, B({'H', 'i', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(Slice(device.State().stored[2], 0, 3), B({'H', 'i', 0}));
    // Data byte 0 goes to sys[0] and byte 4 to the second source, and both show up in the status
    // bytes 14 and 15.
    Ask(device, Request(0xA1, 0, 9, 2, 0, B({4, 1, 3, 0, 255, 0, 0, 2})));
    EXPECT_EQ(device.State().sys[0], 4);
    EXPECT_EQ(device.State().status[14], 4); // the device follows its new source
    EXPECT_EQ(device.State().status[15], 255);
    Ask(device, Request(0xA1, 0, 9, 5, 0, B({50, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(device.State().sys[8], 50);
    // The options write ends at sys[23], so its eight bytes fill sys[16] through sys[23].
    Ask(device, Request(0xA1, 0, 9, 6, 0, B({1, 2, 3, 4, 5, 6, 7, 8})));
    EXPECT_EQ(device.State().sys[23], 8);
    Ask(device, Request(0xA1, 0, 9, 52, 0, B({4})));
    EXPECT_EQ(device.State().curPreset, 4);
    Ask(device, Request(0xA1, 0, 9, 64, 0, Bytes(66, 0x21)));
    EXPECT_EQ(device.State().ext[65], 0x21);
    Ask(device, Request(0xA1, 0, 9, 70, 0, B({1, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(device.State().mode, 1);
    EXPECT_EQ(DataOf(Ask(device, ItemRead(70)))[0], 1);
}

TEST(SimDevice, WritesOutsideItsBlocksAreAcknowledgedButNotStored)
{
    SimDevice device;
    const SimState before = device.State();
    // Cases in order: output channel 8, output sub 37 (37 eight-byte slots already fill 296
    // bytes), microphone sub 14 (14 slots fill 112), a music write of 100 bytes, preset 7, and
    // preset 21 for the effect block.
    for (const Bytes& r : {Request(0xA1, 0, 4, 8, 0, Bytes(8, 1)), Request(0xA1, 0, 4, 0, 37, Bytes(8, 1)),
                           Request(0xA1, 0, 1, 0, 14, Bytes(8, 1)), Request(0xA1, 0, 3, 0, 0, Bytes(100, 1)),
                           Request(0xA1, 7, 4, 0, 0, Bytes(296, 1)), Request(0xA1, 21, 2, 0, 0, Bytes(96, 1))})
        EXPECT_EQ(Ask(device, r)[4], 0x51);
    EXPECT_EQ(device.State().live, before.live);
    EXPECT_EQ(device.State().stored, before.stored);
}

TEST(SimDevice, FactoryResetRestoresDefaultsAndRestarts)
{
    SimDevice device;
    device.SetVersionText("MPQZ-CV1.09");
    device.Modify([](SimState& s) {
        s.live.fill(1);
        s.sys[0] = 5;
    });
    // Item 65 is the factory reset. Its reply's last chunk is marked to close the link after
    // sending.
    const auto chunks = device.Receive(Request(0xA1, 0, 9, 65, 0, Bytes(8, 0)));
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(Joined(chunks)[4], 0x51);
    EXPECT_TRUE(chunks.back().closeAfter);
    // Live data and system bytes return to the defaults, but the version text set earlier survives
    // the reset.
    EXPECT_EQ(device.State().live, SimState::Defaults().live);
    EXPECT_EQ(device.State().sys[0], 1);
    EXPECT_EQ(device.State().version, "MPQZ-CV1.09");
}

TEST(SimDevice, FirmwareStepsAreAcknowledgedWithTheStepEchoed)
{
    SimDevice device;
    // Well-formed payloads: the device's loader checks the DSP addresses and the end checksum.
    const std::pair<int, Bytes> steps[] = {{0x36, Bytes(16, 0)}, {0x37, Bytes(4, 0)},  {0x38, Bytes(48, 0)},
                                           {0x39, Bytes(1, 0x12)}, {0x3A, Bytes(16, 0)}, {0x3B, Bytes(48, 0)}};
    for (const auto& [step, payload] : steps) {
        // Each step is written to block 9 with the step as channel. The 16-byte acknowledgement
        // echoes it in byte 8.
        const Bytes reply = Ask(device, Request(0xA1, 0, 9, step, 0, payload));
        ASSERT_EQ(reply.size(), 16u);
        EXPECT_EQ(reply[4], 0x51);
        EXPECT_EQ(reply[8], step);
    }
}

TEST(SimDevice, VersionTextAndInputSourceCanBeChanged)
{
    SimDevice device;
    device.SetVersionText("ABCD-CV2.00");
    EXPECT_EQ(DataOf(Ask(device, ItemRead(4))), B({'A', 'B', 'C', 'D', '-', 'C', 'V', '2', '.', '0', '0'}));
    device.SetVersionText("XY");
    // A shorter version text is padded with zeros to the full eleven bytes.
    EXPECT_EQ(DataOf(Ask(device, ItemRead(4))), B({'X', 'Y', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    device.SetInputSource(3, 255);
    const Bytes status = DataOf(Ask(device, kStatusPoll));
    EXPECT_EQ(status[14], 3);
    EXPECT_EQ(status[15], 255);
    EXPECT_EQ(device.State().sys[0], 3);
    EXPECT_EQ(device.State().sys[4], 255);
}

// ---- the receiving side ----

TEST(SimDevice, RequestsSplitAnyhowOrTogether)
{
    SimDevice device;
    const Bytes req = ItemRead(52);
    // Fed one byte at a time, the device answers only once the final end byte completes the frame.
    // The joined answer is the 17-byte current-preset reply.
    Bytes all;
    for (std::size_t i = 0; i < req.size(); ++i) {
        const Bytes out = Joined(device.Receive(Bytes{req[i]}));
        EXPECT_EQ(out.empty(), i + 1 < req.size());
        all = Cat(all, out);
    }
    EXPECT_EQ(all.size(), 17u);
    // Two requests in one chunk, with HID-style zero padding and noise between.
    const Bytes two = Cat(Cat(ItemRead(52), Bytes(40, 0)), Cat(B({0x72, 0x13}), ItemRead(204)));
    const auto chunks = device.Receive(two);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].bytes[8], 52);
    EXPECT_EQ(chunks[1].bytes[8], 204);
}

TEST(SimDevice, OversizeRequestIsSkipped)
{
    SimDevice device;
    // The length field claims 0x0200 = 512 data bytes. The device drops this header and
    // resynchronises on the item read behind it, so only one frame is counted.
    Bytes bogus = B({0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02});
    EXPECT_TRUE(device.Receive(Cat(bogus, ItemRead(52))).size() == 1);
    EXPECT_EQ(device.ReceivedCount(), 1);
}

TEST(SimDevice, RecordsEveryFrame)
{
    SimDevice device;
    const Bytes good = ItemRead(3);
    Bytes bad = good;
    // Overwriting the end byte spoils the second copy. It is still recorded, but marked invalid
    // and counted as bad.
    bad[bad.size() - 1] = 0xAB;
    device.Receive(Cat(good, bad));
    const auto frames = device.ReceivedFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].raw, good);
    EXPECT_TRUE(frames[0].valid);
    EXPECT_EQ(frames[0].cmd, 0xA2);
    EXPECT_EQ(frames[0].channel, 3);
    EXPECT_EQ(frames[0].data, Bytes(8, 0));
    EXPECT_FALSE(frames[1].valid);
    EXPECT_EQ(device.BadFramesReceived(), 1);
    device.ClearRecord();
    EXPECT_EQ(device.ReceivedCount(), 0);
    EXPECT_EQ(device.BadFramesReceived(), 0);
}

// ---- faults ----

TEST(SimFaults, SplitBytesSendsOneBytePerChunk)
{
    SimDevice device;
    device.InjectFault(SimFault::SplitBytes);
    const auto chunks = device.Receive(ItemRead(52));
    ASSERT_EQ(chunks.size(), 17u);
    for (const auto& c : chunks)
        EXPECT_EQ(c.bytes.size(), 1u);
    // The fault is used up by one reply, so the next reply arrives as a single chunk.
    EXPECT_EQ(device.Receive(ItemRead(52)).size(), 1u); // once only
}

TEST(SimFaults, FramingFaults)
{
    SimDevice reference;
    const Bytes clean = Ask(reference, ItemRead(52));
    struct Case {
        SimFault fault;
        Bytes expected;
    };
    Bytes badSum = clean;
    // Byte 15 is the checksum and byte 16 the end byte of the 17-byte reply. Writing 00 04 to the
    // length bytes claims 1024 data bytes while the frame stays the same size.
    badSum[15] ^= 0xFF;
    Bytes badEnd = clean;
    badEnd[16] = 0x55;
    Bytes oversize = clean;
    oversize[12] = 0x00;
    oversize[13] = 0x04;
    // Before the clean reply: noise, partial sync runs, a stray end byte, and four 0x72 bytes, to
    // test resynchronisation.
    const Bytes garbage = Cat(B({0x00, 0x13, 0x72, 0x72, 0xEE, 0xAA, 0x72, 0x72, 0x72, 0x72, 0xEE, 0x55}), clean);
    for (const Case& c : {Case{SimFault::BadChecksum, badSum}, Case{SimFault::BadEndByte, badEnd},
                          Case{SimFault::OversizeLength, oversize}, Case{SimFault::GarbageBeforeSync, garbage}}) {
        SimDevice device;
        device.InjectFault(c.fault);
        EXPECT_EQ(Ask(device, ItemRead(52)), c.expected) << static_cast<int>(c.fault);
        // Each framing fault spoils one reply only, so the second ask gets the clean frame.
        EXPECT_EQ(Ask(device, ItemRead(52)), clean) << static_cast<int>(c.fault);
    }
}

TEST(SimFaults, DelayGoesOnTheFirstChunk)
{
    SimDevice device;
    device.InjectFault(SimFaultSpec{SimFault::Delay, 1, {}, std::chrono::milliseconds(30)});
    const auto chunks = device.Receive(ItemRead(52));
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].delay, std::chrono::milliseconds(30));
}

TEST(SimFaults, HeldRepliesWaitForTheirRelease)
{
    SimDevice device;
    // Hold with count 2 applies to the next two replies, while SplitBytes applies only to the
    // first.
    device.InjectFault(SimFault::Hold, 2);
    device.InjectFault(SimFault::SplitBytes);
    const auto first = device.Receive(ItemRead(52));
    ASSERT_EQ(first.size(), 17u);
    // The ticket sits on the first chunk: the rest queue behind it.
    EXPECT_NE(first[0].holdTicket, 0u);
    for (std::size_t n = 1; n < first.size(); ++n)
        EXPECT_EQ(first[n].holdTicket, 0u) << n;
    SimDevice reference;
    // Holding changes only when chunks may be delivered, not their bytes.
    EXPECT_EQ(Joined(first), Ask(reference, ItemRead(52)));
    const auto second = device.Receive(ItemRead(52));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].holdTicket, first[0].holdTicket);
    EXPECT_EQ(device.HeldReplies(), 2);
    EXPECT_FALSE(device.IsReleased(first[0].holdTicket));
    EXPECT_FALSE(device.IsReleased(second[0].holdTicket));

    device.ReleaseHeld();
    EXPECT_EQ(device.HeldReplies(), 0);
    EXPECT_TRUE(device.IsReleased(first[0].holdTicket));
    EXPECT_TRUE(device.IsReleased(second[0].holdTicket));
    // Used up: the next reply is not held, and a later hold waits again.
    EXPECT_EQ(device.Receive(ItemRead(52))[0].holdTicket, 0u);
    device.InjectFault(SimFault::Hold);
    const auto later = device.Receive(ItemRead(52));
    EXPECT_FALSE(device.IsReleased(later[0].holdTicket));
    EXPECT_EQ(device.HeldReplies(), 1);
}

TEST(SimFaults, NoAnswerStillAppliesTheWrite)
{
    SimDevice device;
    device.InjectFault(SimFault::NoAnswer);
    // The write is applied even though nothing is sent back.
    EXPECT_TRUE(device.Receive(Request(0xA1, 0, 9, 52, 0, B({5}))).empty());
    EXPECT_EQ(device.State().curPreset, 5);
}

TEST(SimFaults, ResendTwiceThenTheWriteIsTaken)
{
    SimDevice device;
    device.InjectFault(SimFault::Resend, 2);
    const Bytes write = Request(0xA1, 0, 9, 52, 0, B({5}));
    for (int i = 0; i < 2; ++i) {
        const Bytes r = Ask(device, write);
        // Each resend request echoes the item in byte 8 and leaves the preset at its default of 1
        // until the third try is taken.
        EXPECT_EQ(r[4], 0x52);
        EXPECT_EQ(r[8], 52);
        EXPECT_EQ(device.State().curPreset, 1);
    }
    EXPECT_EQ(Ask(device, write)[4], 0x51);
    EXPECT_EQ(device.State().curPreset, 5);
}

TEST(SimFaults, UnknownReplyKind)
{
    SimDevice device;
    device.InjectFault(SimFault::UnknownKind);
    EXPECT_EQ(Ask(device, ItemRead(4))[4], SimDevice::kUnknownReplyKind);
}

TEST(SimFaults, DataFaultsWaitForARead)
{
    SimDevice device;
    device.InjectFault(SimFault::ZeroLengthData);
    device.InjectFault(SimFault::ChannelOutOfRange);
    // A write does not use them up.
    EXPECT_EQ(Ask(device, Request(0xA1, 0, 9, 52, 0, B({2}))).size(), 16u);
    const Bytes r = Ask(device, Read(0, 4, 3, 0x77));
    ASSERT_EQ(r.size(), 16u);
    EXPECT_EQ(r[4], 0x53);
    // The read answers with channel 0xFF and a zero length, so its reply is only the 16 framing
    // bytes.
    EXPECT_EQ(r[8], 0xFF);
    EXPECT_EQ(r[12], 0);
}

TEST(SimFaults, CloseMidReply)
{
    SimDevice device;
    device.InjectFault(SimFault::CloseMidReply);
    const auto chunks = device.Receive(Read(0, 4, 0, 0x77));
    ASSERT_EQ(chunks.size(), 1u);
    // 156 is half of the 312-byte output reply. The link closes after it.
    EXPECT_EQ(chunks[0].bytes.size(), 156u);
    EXPECT_TRUE(chunks[0].closeAfter);
}

TEST(SimFaults, MatchLimitsAFaultToSomeFrames)
{
    SimDevice device;
    // Count -1 keeps the fault active. The match covers reads of block 9 item 4 only, so the item
    // 52 read below is answered normally.
    device.InjectFault(SimFault::Resend, -1, SimMatch{0xA2, 9, 4});
    EXPECT_EQ(Ask(device, ItemRead(52))[4], 0x53);
    EXPECT_EQ(Ask(device, ItemRead(4))[4], 0x52);
    EXPECT_EQ(Ask(device, ItemRead(4))[4], 0x52); // until cleared
    device.ClearFaults();
    EXPECT_EQ(Ask(device, ItemRead(4))[4], 0x53);
}

TEST(SimFrameCodec, EncodesTheLayout)
{
    SimFrame f;
    f.cmd = 0x51;
    f.preset = 2;
    f.block = 4;
    f.channel = 7;
    f.sub = 0x77;
    // Bytes 10 and 11 are written as zeros, and the two data bytes give length 02 00.
    f.data = {1, 2};
    // 51^01^02^04^07^77^02^01^02 = 27
    EXPECT_EQ(EncodeSimFrame(f),
              B({0x72, 0x72, 0x72, 0xEE, 0x51, 0x01, 0x02, 0x04, 0x07, 0x77, 0x00, 0x00, 0x02, 0x00, 1, 2, 0x27, 0xAA}));
}

} // namespace
