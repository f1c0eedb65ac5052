// One thread edits the records the way the pages do while another runs the
// link worker's loop: scan, queue one frame, send it to the simulated
// device, hand the reply to the engine. The editor works in rounds: a burst
// of edits, then it waits until the worker has scanned its way back to the
// status poll and checks that the device holds the last value of every
// field it edited. At the end the device must hold exactly the image the
// records pack to. Run under ThreadSanitizer this is also the proof that
// the marks, the record values and the image are shared without a data race.
#include "link/ChangeScan.h"
#include "link/KTVCommand.h"
#include "link/KTVFrame.h"
#include "link/LinkState.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/Texts.h"
#include "sim/SimDevice.h"
#include "support/ProgramState.h"
#include "support/state/LinkState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Image offsets from the layout: music i at 296 + 288 i, output j at
// 2024 + 296 j, slot s at 8 s.
constexpr std::size_t MusicSlot(std::size_t i, std::size_t s) { return 296 + 288 * i + 8 * s; }
constexpr std::size_t OutSlot(std::size_t j, std::size_t s) { return 2024 + 296 * j + 8 * s; }

constexpr int kEditedBands = 4; // bands 0..3 of every channel

// The editor's kinds of edit.
enum Edit : int {
    OutLevel,      // copied within the link group
    OutDelay,
    OutBandGain,
    OutBandFreq,   // reaches the device one octave per write
    OutHighPass,
    OutDynamics,   // compressor ratio and limiter threshold
    MusicLevel,
    MusicGate,
    MusicBandGain,
    MusicBandFreq,
};

// The last value the editor gave each checked field, keyed by the image
// offset of its little-endian 16-bit value.
using Expected = std::map<std::size_t, int>;

// Editor and worker meet here; neither spins while it waits for the other.
// A round opens once the worker runs its loop, so that the editor's burst
// lands while the worker scans, sends and polls; it is settled once the
// worker has scanned to the status poll after the editor ended it. Between
// a settled round and the next the worker sleeps. Only the round counters
// are ordered by the lock: the edits of a round meet the worker's scans
// unordered, as the pages' edits meet the link worker.
class Rounds {
public:
    // Editor: opens round r and returns once the worker is in its loop.
    void Open(int r)
    {
        std::unique_lock lock(m_mutex);
        m_opened = r;
        m_wake.notify_all();
        m_wake.wait(lock, [&] { return m_running >= r || m_failed; });
    }
    // Editor: ends round r and returns once the worker has settled it.
    void End(int r)
    {
        std::unique_lock lock(m_mutex);
        m_ended.store(r, std::memory_order_release);
        m_wake.notify_all();
        m_wake.wait(lock, [&] { return m_settled >= r || m_failed; });
    }
    void Finish()
    {
        const std::lock_guard lock(m_mutex);
        m_finished.store(true, std::memory_order_release);
        m_wake.notify_all();
    }
    void Fail()
    {
        const std::lock_guard lock(m_mutex);
        m_failed = true;
        m_wake.notify_all();
    }
    bool Failed()
    {
        const std::lock_guard lock(m_mutex);
        return m_failed;
    }

    // Worker: read before each scan. A poll after this means nothing of
    // the rounds ended by then is left.
    int Ended() const { return m_ended.load(std::memory_order_acquire); }
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }

    // Worker, after a poll read from a scan that began once `ended` rounds
    // were ended: settles them; when no round is open any more, sleeps
    // until the next one opens or the editor finishes. False once finished.
    bool Settle(int ended)
    {
        std::unique_lock lock(m_mutex);
        m_settled = ended;
        m_wake.notify_all();
        m_wake.wait(lock, [&] { return m_opened > ended || m_finished.load(); });
        if (m_finished.load() && m_opened <= ended)
            return false;
        m_running = m_opened;
        m_wake.notify_all();
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_opened = 0;
    int m_running = 0;
    int m_settled = 0;
    bool m_failed = false;
    std::atomic<int> m_ended{0};
    std::atomic<bool> m_finished{false};
};

struct WorkerResult {
    int frames = 0;
    int polls = 0;
    std::string failure;
};

// What the link worker does while the link is open, reduced to its bones:
// when the queue is empty ask the scan for the next frame, send the head to
// the device and feed the reply to the engine.
WorkerResult RunWorker(CKTV_Data& data, SimDevice& device, Rounds& rounds)
{
    WorkerResult result;
    CKTVCommand engine;
    const auto fail = [&](const char* why) {
        result.failure = why;
        rounds.Fail();
        return result;
    };
    for (;;) {
        const int ended = rounds.Ended();
        if (engine.GetSendCount() == 0 && !SendNextChange(data, engine, nullptr))
            continue; // a change without a write
        const CSendData* head = engine.GetHeadSendData();
        if (head == nullptr)
            return fail("the scan queued nothing");
        const auto frame = head->GetData();
        const bool poll = frame.size() == 24 && frame[4] == CMD_READ && frame[8] == ITEM_STATUS;
        bool answered = false;
        for (SimChunk& chunk : device.Receive(frame)) {
            if (engine.OnNetData(chunk.bytes))
                answered = true;
        }
        if (!answered || engine.GetSendCount() != 0)
            return fail("a frame was not answered and taken off the queue");
        ++result.frames;
        if (!poll)
            continue;
        ++result.polls;
        if (!rounds.Settle(ended))
            return result;
    }
}

class ScanStressTest : public teststate::ProgramStateTest<teststate::LinkState> {
protected:
    void SetUp() override
    {
        g_paramImage.fill(0);
        g_nLinkType = LINK_TCP;
        g_bConnectCheck = 0;
        g_bDeviceOnline = 0;
        g_bLockOn = 0;
        g_bUnlockedByCode = 0;
        g_bSendMaster = 0;
        g_bSendSettings = 0;
        g_bSendPresetName = 0;
        g_bChangesSent = 0;
        g_curPresetSlot = 0;
    }

    // `rounds` rounds of 1..`burst` edits, each one of `edits` on one of the
    // first `channels` outputs and music channels; this thread is the UI
    // thread, the link worker runs on its own.
    void RunStress(int rounds, int burst, const std::vector<Edit>& edits, int channels);
};

void ScanStressTest::RunStress(int roundCount, int burst, const std::vector<Edit>& edits, int channels)
{
    CKTV_Data data;
    g_linkGroup[5] = 4; // outputs 4 and 5 take each other's level
    // Device and program start in step, as after the live data was read.
    data.PackToImage();
    SimDevice device;
    const PresetImage start = g_paramImage;
    device.Modify([&](SimState& s) { s.live = start; });
    data.ResetChangeMarks(0);
    g_bDeviceOnline = 1;

    Rounds rounds;
    WorkerResult worker;
    std::thread link([&] { worker = RunWorker(data, device, rounds); });

    Expected expected;
    std::mt19937 rng(20240611);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int kinds = static_cast<int>(edits.size());
    int lostRound = 0;
    std::size_t lostOffset = 0;
    for (int r = 1; r <= roundCount && !rounds.Failed(); ++r) {
        rounds.Open(r);
        for (int n = pick(1, burst); n > 0; --n) {
            const auto j = static_cast<std::size_t>(pick(0, std::min(channels, 8) - 1));
            const auto i = static_cast<std::size_t>(pick(0, std::min(channels, 6) - 1));
            const int k = pick(0, kEditedBands - 1);
            const auto uk = static_cast<std::size_t>(k);
            CKTV_OutData& out = *data.GetOutData(static_cast<int>(j));
            CMusic_InData& music = *data.GetMusicInData(static_cast<int>(i));
            switch (edits[static_cast<std::size_t>(pick(0, kinds - 1))]) {
            case OutLevel: {
                const int level = pick(1, 600);
                out.SetLevel(static_cast<std::int16_t>(level));
                expected[OutSlot(j, 31) + 2] = level;
                if (j == 4 || j == 5)
                    expected[OutSlot(j == 4 ? 5 : 4, 31) + 2] = level;
                break;
            }
            case OutDelay: {
                const int delay = pick(0, 2000);
                out.SetDelay(static_cast<std::int16_t>(delay));
                expected[OutSlot(j, 31) + 4] = delay;
                break;
            }
            case OutBandGain: { // gain word = gain code + 400
                const int code = pick(50, 350);
                out.GetEq().GetAt(k)->SetGainCode(code);
                expected[OutSlot(j, uk) + 2] = code + 400;
                break;
            }
            case OutBandFreq: {
                const int hz = pick(20, 20000);
                out.GetEq().GetAt(k)->SetFreq(hz, true);
                expected[OutSlot(j, uk)] = hz;
                break;
            }
            case OutHighPass: {
                const int hz = pick(20, 2000);
                out.GetHighPass().SetFreq(hz, true);
                expected[OutSlot(j, 32)] = hz;
                break;
            }
            case OutDynamics:
                out.SetCompRatio(static_cast<std::uint8_t>(pick(1, 40)));
                out.SetLimThreshold(static_cast<std::int16_t>(pick(0, 420)));
                break;
            case MusicLevel: { // main slot bytes 6..7
                const int level = pick(1, 600);
                music.SetLevel(level);
                expected[MusicSlot(i, 31) + 6] = level;
                break;
            }
            case MusicGate:
                music.SetGateThreshold(pick(0, 90));
                break;
            case MusicBandGain: {
                const int code = pick(50, 350);
                music.GetEq().GetAt(k)->SetGainCode(code);
                expected[MusicSlot(i, uk) + 2] = code + 400;
                break;
            }
            case MusicBandFreq: {
                const int hz = pick(20, 20000);
                music.GetEq().GetAt(k)->SetFreq(hz, true);
                expected[MusicSlot(i, uk)] = hz;
                break;
            }
            }
        }
        rounds.End(r);
        if (rounds.Failed())
            break;
        // Nothing is pending now: every field holds its last value on the device.
        const PresetImage deviceImage = device.State().live;
        for (const auto& [offset, value] : expected) {
            if (bytes::GetU16(deviceImage, offset) != value && lostRound == 0) {
                lostRound = r;
                lostOffset = offset;
            }
        }
        if (lostRound != 0)
            break;
    }
    rounds.Finish();
    link.join();

    ASSERT_EQ(worker.failure, "");
    EXPECT_EQ(lostRound, 0) << "an edit was lost in round " << lostRound << " at image offset " << lostOffset;
    EXPECT_GT(worker.frames, worker.polls);

    // The device holds what the records pack to, byte for byte.
    data.PackToImage();
    const PresetImage deviceImage = device.State().live;
    const auto diff = std::mismatch(deviceImage.begin(), deviceImage.end(), g_paramImage.begin());
    EXPECT_EQ(diff.first, deviceImage.end())
        << "device image differs from the records first at byte " << (diff.first - deviceImage.begin());
}

TEST_F(ScanStressTest, EveryKindOfEditOnEveryChannelEndsOnTheDevice)
{
    RunStress(400, 12,
              {OutLevel, OutDelay, OutBandGain, OutBandFreq, OutHighPass, OutDynamics, MusicLevel, MusicGate,
               MusicBandGain, MusicBandFreq},
              8);
}

// Single cheap main-group edits on few channels: the last edit of a round
// lands anywhere in the worker's pass, also between the scan's take of a
// mark and its pack.
TEST_F(ScanStressTest, RapidMainGroupEditsAreNeverLost)
{
    RunStress(4000, 3, {OutLevel, OutDelay, MusicLevel}, 2);
}

} // namespace
