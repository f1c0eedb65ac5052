// A value the device holds out of a field's range, answered No: the field
// shows it held to its range, and the device ends up holding exactly that,
// by one write of the value's slot or item, whichever pages show the value.
// One table per page: the output page (crossover, master level, delay, the
// low-gain panel), the mixer page (master, input and output levels, delay)
// and the input page (the bands of the current channel). Offsets and ranges
// are the device format's numbers.
#include "TransferTestSupport.h"
#include "support/CaseName.h"
#include "support/SimWrites.h"

#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "pages/PageState.h"
#include "pages/input/InPutDlg.h"
#include "pages/input/InPutLayout.h"
#include "pages/mixer/Level_Delay_Dlg.h"
#include "pages/mixer/MixerLayout.h"
#include "pages/output/LowGain.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace viewtest {
namespace {

using testsupport::CaseName;
using testsupport::PrintTo;

// The device format's numbers.
constexpr int kSystemBlock = 9;
constexpr int kMusicBlock = 3;
constexpr int kOutputBlock = 4;
constexpr int kMasterItem = 5;
constexpr int kMainSlot = 31;
constexpr int kXoverSlot = 32;
constexpr std::size_t kMusicImage = 296;  // + 288 per channel, 8 per slot
constexpr std::size_t kOutputImage = 2024; // + 296 per output, 8 per slot

constexpr std::size_t MusicSlot(std::size_t channel, std::size_t slot)
{
    return kMusicImage + 288 * channel + 8 * slot;
}

constexpr std::size_t OutputSlot(std::size_t output, std::size_t slot)
{
    return kOutputImage + 296 * output + 8 * slot;
}

constexpr std::size_t kMasterLevelSysByte = 8; // u16 in system bytes 8..9
// Output main slot: level bytes 2..3, delay 4..5; crossover slot: high-pass
// frequency 0..1, low-pass 4..5; music main slot: level 6..7; an EQ band
// slot: frequency 0..1, gain word (code + 400) 2..3, bandwidth step 4..5.
constexpr std::size_t kOutLevel = 2, kOutDelay = 4, kHighPass = 0, kLowPass = 4, kMusicLevel = 6;
constexpr std::size_t kBandFreq = 0, kBandGainWord = 2, kBandWidth = 4;

// The simulator's outputs 0..5 play full-range roles: output 0 (FL-Full)
// has delay pair 1, output 3 (RR-Full) pair 11. The device starts on input
// channel 1.
constexpr int kFirstOutputPair = 1;
constexpr int kRearRightPair = 11;
constexpr std::size_t kStartChannel = 1;

enum class Where { Live, Sys };

struct Held {
    const char* name;
    Where where;
    std::size_t at;  // the 16-bit value in the device's image or system bytes
    int stored;      // put there, out of the field's range
    int deviceHeld;  // what the device must end up holding
    int block, channel, sub; // the write that carries the value
    // How many writes of it one correction sends, as an edit's would: one,
    // but a crossover frequency moves by octave steps and ends with one more
    // write of the frequency reached.
    int writes;
    int shown;       // the field's spin position
    CNumSpin* (*field)(CVXT281View&);
};

template <int Id>
CNumSpin* OutputSpin(CVXT281View& view)
{
    return static_cast<CNumSpin*>(FindCtrl(view.OutputPage(), Id));
}

template <int Id>
CNumSpin* MixerSpin(CVXT281View& view)
{
    return static_cast<CNumSpin*>(FindCtrl(view.MixerPage(), Id));
}

template <int Id>
CNumSpin* InputSpin(CVXT281View& view)
{
    return static_cast<CNumSpin*>(FindCtrl(view.InputPage(), Id));
}

CNumSpin* LowGainSpin(CVXT281View& view)
{
    return view.OutputPage()->LowGainPanel()->LevelSpin();
}

class HeldValueSimTest : public TransferFixture, public ::testing::WithParamInterface<Held> {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        boxAnswer = IDNO;
    }

    void PutStored()
    {
        const Held& c = GetParam();
        device.Modify([&](SimState& s) {
            std::uint8_t* at = c.where == Where::Live ? &s.live[c.at] : &s.sys[c.at];
            at[0] = static_cast<std::uint8_t>(c.stored & 0xFF);
            at[1] = static_cast<std::uint8_t>((c.stored >> 8) & 0xFF);
        });
    }

    int DeviceValue() const
    {
        const Held& c = GetParam();
        const SimState s = device.State();
        const std::uint8_t* at = c.where == Where::Live ? &s.live[c.at] : &s.sys[c.at];
        return static_cast<std::int16_t>(at[0] | (at[1] << 8));
    }

    int WritesOfTheValue() const
    {
        const Held& c = GetParam();
        const std::vector<SimFrame> writes = ReceivedWrites(device);
        return static_cast<int>(std::count_if(writes.begin(), writes.end(), [&](const SimFrame& f) {
            return f.block == c.block && f.channel == c.channel && f.sub == c.sub;
        }));
    }

    int DataExceptionQuestions() const
    {
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](const Shown& s) {
            return s.text == QStringLiteral("Data exception, do you want to restore the default data?");
        }));
    }

    void ShowMixer()
    {
        view->show();
        PostMessage(view.get(), WM_SHOW_MIXER_PAGE);
        ASSERT_TRUE(PumpUntil([&] { return g_nCurPage == 2 && view->MixerPage() != nullptr; }));
    }

    // The device's value after the field showed it, corrected once.
    void ExpectTheDeviceHoldsWhatTheFieldShows()
    {
        const Held& c = GetParam();
        EXPECT_EQ(DataExceptionQuestions(), 1);
        EXPECT_EQ(c.field(*view)->StoredPos(), c.shown);
        EXPECT_TRUE(PumpUntil([&] { return DeviceValue() == c.deviceHeld; })) << "device holds " << DeviceValue();
        // A write that would follow has had its chance.
        ASSERT_TRUE(AfterPolls(3));
        EXPECT_EQ(WritesOfTheValue(), c.writes);
    }
};

// ---- the output page, loaded at connect -------------------------------------------

using OutputPageHeldTest = HeldValueSimTest;

TEST_P(OutputPageHeldTest, TheDeviceGetsWhatTheFieldShowsAfterNo)
{
    PutStored();
    ConnectOnline(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(g_nCurOutput, 0);
    ExpectTheDeviceHoldsWhatTheFieldShows();
}

const Held kOutputPageCases[] = {
    {"HighPassAboveTheTop", Where::Live, OutputSlot(0, kXoverSlot) + kHighPass, 30000, 20000, kOutputBlock, 0,
     kXoverSlot, 2, 20000, &OutputSpin<1351>},
    {"LowPassBelowTheBottom", Where::Live, OutputSlot(0, kXoverSlot) + kLowPass, 5, 20, kOutputBlock, 0, kXoverSlot,
     3, 20, &OutputSpin<1352>},
    // Shown as level - 20 (-40..+6 dB).
    {"MasterAboveTheTop", Where::Sys, kMasterLevelSysByte, 80, 66, kSystemBlock, kMasterItem, 0, 1, 46,
     &OutputSpin<2573>},
    {"DelayAboveTheTop", Where::Live, OutputSlot(0, kMainSlot) + kOutDelay, 400, 259, kOutputBlock, 0, kMainSlot, 1,
     259, &OutputSpin<6020 + kFirstOutputPair>},
    {"DelayBelowZero", Where::Live, OutputSlot(3, kMainSlot) + kOutDelay, -30, 0, kOutputBlock, 3, kMainSlot, 1, 0,
     &OutputSpin<6020 + kRearRightPair>},
    // Output 4's strip and the low-gain panel show the one held level.
    {"LowGainOutputLevel", Where::Live, OutputSlot(4, kMainSlot) + kOutLevel, 700, 600, kOutputBlock, 4, kMainSlot, 1,
     600, &LowGainSpin},
};

INSTANTIATE_TEST_SUITE_P(Fields, OutputPageHeldTest, ::testing::ValuesIn(kOutputPageCases), CaseName<Held>);

// ---- the mixer page, loaded when shown ---------------------------------------------

// Levels of inputs and of outputs 6 and 7 show on the mixer page only; the
// master, the strips' levels and the placed delays show on the output page
// at connect as well, and the mixer page then shows the value already held.
using MixerPageHeldTest = HeldValueSimTest;

TEST_P(MixerPageHeldTest, TheDeviceGetsWhatTheFieldShowsAfterNo)
{
    PutStored();
    ConnectOnline(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ShowMixer();
    ASSERT_FALSE(HasFatalFailure());
    ExpectTheDeviceHoldsWhatTheFieldShows();
}

const Held kMixerPageCases[] = {
    {"InputLevel", Where::Live, MusicSlot(2, kMainSlot) + kMusicLevel, 700, 600, kMusicBlock, 2, kMainSlot, 1, 600,
     &MixerSpin<mixerpage::kInputSpin + 2>},
    {"OutputLevelOfAnOutputWithoutStrip", Where::Live, OutputSlot(6, kMainSlot) + kOutLevel, 900, 600, kOutputBlock,
     6, kMainSlot, 1, 600, &MixerSpin<mixerpage::kOutputSpin + 6>},
    {"OutputLevelBelowZero", Where::Live, OutputSlot(7, kMainSlot) + kOutLevel, -5, 0, kOutputBlock, 7, kMainSlot, 1,
     0, &MixerSpin<mixerpage::kOutputSpin + 7>},
    {"OutputLevelAlsoOnAStrip", Where::Live, OutputSlot(1, kMainSlot) + kOutLevel, 700, 600, kOutputBlock, 1,
     kMainSlot, 1, 600, &MixerSpin<mixerpage::kOutputSpin + 1>},
    {"MasterAlsoOnTheOutputPage", Where::Sys, kMasterLevelSysByte, 80, 66, kSystemBlock, kMasterItem, 0, 1, 66,
     &MixerSpin<mixerpage::kMasterSpin>},
    {"DelayAlsoOnTheOutputPage", Where::Live, OutputSlot(0, kMainSlot) + kOutDelay, 400, 259, kOutputBlock, 0,
     kMainSlot, 1, 259, &MixerSpin<mixerpage::kDelaySpin + kFirstOutputPair>},
};

INSTANTIATE_TEST_SUITE_P(Fields, MixerPageHeldTest, ::testing::ValuesIn(kMixerPageCases), CaseName<Held>);

// ---- the input page, loaded at connect ---------------------------------------------

using InputPageHeldTest = HeldValueSimTest;

TEST_P(InputPageHeldTest, TheDeviceGetsWhatTheFieldShowsAfterNo)
{
    PutStored();
    ConnectOnline(linktest::Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(g_nCurInput, static_cast<int>(kStartChannel));
    ExpectTheDeviceHoldsWhatTheFieldShows();
}

// Frequency 20..20000 Hz, bandwidth step 0..295, gain code 80..320 (the
// device holds the gain word, code + 400).
const Held kInputPageCases[] = {
    {"BandFrequency", Where::Live, MusicSlot(kStartChannel, 0) + kBandFreq, 30000, 20000, kMusicBlock, 1, 0, 1, 20000,
     &InputSpin<inpage::kFreqSpin>},
    {"BandWidth", Where::Live, MusicSlot(kStartChannel, 3) + kBandWidth, 400, 295, kMusicBlock, 1, 3, 1, 295,
     &InputSpin<inpage::kWidthSpin + 3>},
    {"BandGainAboveTheTop", Where::Live, MusicSlot(kStartChannel, 14) + kBandGainWord, 900, 720, kMusicBlock, 1, 14, 1,
     320, &InputSpin<inpage::kGainSpin + 14>},
    {"BandGainBelowTheBottom", Where::Live, MusicSlot(kStartChannel, 5) + kBandGainWord, 420, 480, kMusicBlock, 1, 5,
     1, 80, &InputSpin<inpage::kGainSpin + 5>},
};

INSTANTIATE_TEST_SUITE_P(Fields, InputPageHeldTest, ::testing::ValuesIn(kInputPageCases), CaseName<Held>);

} // namespace
} // namespace viewtest
