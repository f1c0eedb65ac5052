#pragma once
// A firmware update over a whole link against the simulated device: the
// link control and the update on top of it, timings shrunk so that every
// pause of the update takes milliseconds and a wait is used up only by a
// silent device, and a pump that hands the notices
// to the update and the link control as the view's message loop would.
// Over USB the device is the fake port's: it has each answer ready when the
// write returns, and a device that restarts comes back by itself.
#include "FirmwareTestSupport.h"
#include "LinkSessionSupport.h"

#include "link/FirmwareUpdate.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fwtest {

using namespace std::chrono_literals;
using linktest::Transport;

// Every step waits `stepWait` for its answer.
inline LinkTimings FirmwareTimings(std::chrono::milliseconds stepWait)
{
    LinkTimings t = linktest::PatientTimings();
    const LinkTimings::UpdateWait step{stepWait, stepWait};
    t.updateApplyWait = step;
    t.updateStartWait = step;
    t.updateDataWait = step;
    t.updateEndWait = step;
    t.updateEraseWait = step;
    t.updateDspDataWait = step;
    t.updateDspEndWait = step;
    t.updateReportWait = 20ms;
    t.usbBootEntryTime = 20ms;
    t.netBootEntryTime = 20ms;
    t.bootEntryReportPause = 1ms;
    t.updateRestartPause = 1ms;
    t.updateIdlePause = 1ms;
    t.netUpdateUnreachablePause = 1ms;
    t.netUpdateSendFailPause = 1ms;
    return t;
}

// A step's answer that comes is never given up for, however busy the
// machine: a give-up sends the step again and changes what the device takes.
inline LinkTimings FirmwareTimings()
{
    return FirmwareTimings(linktest::kPatientWait);
}

// For a test whose device falls silent at a step: its silence is given up on
// soon. Fit only where a late answer cannot be given up for: over USB, where
// every answer is ready when the write returns, or for the one step that is
// never answered.
inline constexpr std::chrono::milliseconds kSilentStepWait = 300ms;

class FirmwareSessionFixture : public linktest::LinkSessionFixture {
protected:
    FirmwareSessionFixture() { timings = FirmwareTimings(); }

    void SetUp() override
    {
        LinkSessionFixture::SetUp();
        probe.SetAnswers(true);
        MakeUpdate();
        engine.UpdateProgress().SetObserver([this] {
            const std::string text = engine.UpdateProgress().GetText();
            std::lock_guard lock(m_textLock);
            if (m_texts.empty() || m_texts.back() != text)
                m_texts.push_back(text);
        });
    }

    void TearDown() override
    {
        engine.UpdateProgress().SetObserver({});
        update.reset();
        LinkSessionFixture::TearDown();
    }

    // A new link control and update with other timings.
    void MakeUpdate(const LinkTimings* other = nullptr)
    {
        if (other) {
            update.reset();
            timings = *other;
            MakeControl(timings);
        }
        update = std::make_unique<CFirmwareUpdate>(*control, timings);
        update->SetNotifyTarget(&window);
        linktest::SetFoundReachable(control->Net(), true);
    }

    void LoadFile(const Bytes& file)
    {
        FirmwareImages images;
        ASSERT_TRUE(ParseFirmwareFile(file, images));
        m_dsp = images.dsp;
        m_mcu = images.mcu;
        update->Sequence().Load(std::move(images));
    }

    // Opens the update transport as the update dialog does; the bar gets the
    // whole range before the worker may move it.
    void Start(Transport transport)
    {
        engine.UpdateProgress().SetRange(0, g_nUpdateTotal.load());
        engine.UpdateProgress().SetPos(0);
        if (transport == Transport::Usb) {
            port.PlugDevice(linktest::kHidPath, &device);
            port.SetRestartsAfterDrop(linktest::kHidPath, usbRestartsAfterDrop);
            g_nLinkType = LINK_USB;
            ASSERT_TRUE(update->StartUsbUpdate(linktest::kHidPath));
        } else {
            g_nLinkType = LINK_TCP;
            ASSERT_TRUE(update->StartNetworkUpdate());
        }
    }

    // Hands the notices to the update (its end) and to the link control
    // (a failure), as the view does; true once the update is over either way.
    bool RunToEnd(std::chrono::milliseconds bound = 60000ms)
    {
        return linktest::WaitUntil([&] {
            for (const auto& n : window.Take()) {
                seen.push_back(n);
                if (n.msg == WM_UPDATE_FINISHED) {
                    if (auto prompt = update->OnUpdateFinished(n.lParam))
                        prompts.emplace_back(prompt->text.english);
                } else if (n.msg == WM_LINK_FAILED) {
                    control->HandleMessage(n.msg, n.wParam, n.lParam);
                }
            }
            return g_bUpdateRunning.load() == 0;
        }, bound);
    }

    bool Succeeded() const { return Seen(WM_UPDATE_FINISHED) == 1 && Seen(WM_LINK_FAILED) == 0; }
    bool Failed() const { return Seen(WM_UPDATE_FINISHED) == 0 && Seen(WM_LINK_FAILED) == 1; }

    // What the device received equals the file's images (the MCU image
    // with its last frame's 0xFF padding).
    void ExpectImagesReceived()
    {
        const SimUpdateMode& mode = device.UpdateMode();
        EXPECT_TRUE(mode.Completed());
        EXPECT_EQ(mode.DspImage(), m_dsp);
        const Bytes mcu = mode.McuImage();
        ASSERT_GE(mcu.size(), m_mcu.size());
        EXPECT_EQ(Bytes(mcu.begin(), mcu.begin() + static_cast<std::ptrdiff_t>(m_mcu.size())), m_mcu);
        EXPECT_TRUE(std::all_of(mcu.begin() + static_cast<std::ptrdiff_t>(m_mcu.size()), mcu.end(),
                                [](std::uint8_t b) { return b == 0xFF; }));
        EXPECT_LT(mcu.size() - m_mcu.size(), 48u);
        EXPECT_EQ(mode.AddressErrors(), 0);
        EXPECT_EQ(mode.ChecksumErrors(), 0);
        EXPECT_EQ(mode.OrderErrors(), 0);
    }

    int StepsReceived(std::uint8_t step)
    {
        const auto steps = device.UpdateMode().Steps();
        return static_cast<int>(std::count(steps.begin(), steps.end(), step));
    }

    std::vector<std::string> Texts() const
    {
        std::lock_guard lock(m_textLock);
        return m_texts;
    }
    bool ShownText(std::string_view text) const
    {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::unique_ptr<CFirmwareUpdate> update;
    // The USB device restarts when it drops off the bus (as after HEXApply)
    // and is back at once, instead of staying away.
    bool usbRestartsAfterDrop = false;

private:
    Bytes m_dsp;
    Bytes m_mcu;
    mutable std::mutex m_textLock;
    std::vector<std::string> m_texts;
};

} // namespace fwtest
