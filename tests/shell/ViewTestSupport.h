#pragma once
// The tuning view against the simulated device: the simulator on 127.0.0.1
// (TCP) and behind a fake HID port (USB), a probe that reaches nothing but
// the loopback address, shrunk link timings, a temporary claims folder, and
// the program-wide drawing objects. The view is made the way start-up makes
// it: constructed, then its initial update.
#include "link/LinkSessionSupport.h"

#include "controls/ProgramFonts.h"
#include "link/KTVFrame.h"
#include "link/LinkControl.h"
#include "link/LinkLock.h"
#include "link/LinkState.h"
#include "model/VXT281Doc.h"
#include "pages/PageState.h"
#include "platform/MessageIds.h"
#include "platform/Settings.h"
#include "shell/DisplayDlg.h"
#include "shell/VXT281View.h"
#include "support/WholeProgramState.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace viewtest {

using linktest::FakeProbe;
using linktest::WaitUntil;
using namespace std::chrono_literals;

// Counts the window messages the view is handed, by number.
class MessageCounter : public QObject {
public:
    int Count(unsigned msg) const
    {
        int n = 0;
        for (const unsigned m : m_seen)
            n += m == msg ? 1 : 0;
        return n;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == WindowMessageEvent::EventType())
            m_seen.push_back(static_cast<WindowMessageEvent*>(event)->msg());
        return false;
    }

private:
    std::vector<unsigned> m_seen;
};

// The base keeps the model's and the link's state; the upper layers' state
// is kept here, made before and gone after everything the fixture owns.
class ViewFixture : public linktest::LinkGlobalsFixture {
    teststate::UpperLayerState m_upperState;

protected:
    void SetUp() override
    {
        QFile::remove(settings::StorageLocation());
        LinkGlobalsFixture::SetUp();
        // A change a test before left unsent would make the next connect
        // rename the live set before it is read.
        g_bChangesSent = 0;
        g_bSendPresetName = 0;
        g_nLinkType = LINK_NONE;
        g_nCurPage = 1;
        g_extTableRow = 0;
        std::string error;
        ASSERT_TRUE(server.Start(0, &error)) << error;
        g_nDevicePort = server.Port();
        // No Wi-Fi device until a test says so.
        probe.SetAnswers(false);
    }

    void TearDown() override
    {
        DestroyView();
        server.Stop();
        LinkGlobalsFixture::TearDown();
        QFile::remove(settings::StorageLocation());
    }

    template <class View = CVXT281View>
    View& MakeView()
    {
        ViewLinkSetup setup;
        setup.hidPort = &port;
        setup.probe = &probe;
        setup.timings = timings;
        setup.claimsFolder = claimsDir.filePath(QStringLiteral("claims"));
        auto made = std::make_unique<View>(document, setup, nullptr);
        View& ref = *made;
        made->installEventFilter(&messages);
        view = std::move(made);
        view->OnInitialUpdate();
        return ref;
    }

    void DestroyView()
    {
        view.reset();
        // Whatever was posted to the view dies with it.
        QCoreApplication::sendPostedEvents();
    }

    // Runs the message loop until `done` holds; the bound only keeps a broken
    // test from hanging, however busy the machine.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 60000ms)
    {
        return WaitUntil([&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return done();
        }, bound);
    }

    // Opens a link the way start-up does: the device plugged in (USB) or
    // answering on Wi-Fi (TCP), then the posted first link attempt.
    void OpenLink(linktest::Transport transport)
    {
        if (transport == linktest::Transport::Usb)
            port.PlugDevice(linktest::kHidPath, &device);
        else
            probe.SetAnswers(true);
        ASSERT_TRUE(PumpUntil([&] { return view->IsLinkOpen() && ReceivedVersionRead(); }));
    }

    // The device's status polls so far: the worker queues one on every pass
    // that finds nothing else to send.
    int StatusPolls() const
    {
        int n = 0;
        for (const SimFrame& f : device.ReceivedFrames())
            n += f.cmd == CMD_READ && f.block == BLOCK_SYSTEM && f.channel == ITEM_STATUS ? 1 : 0;
        return n;
    }

    // Lets the worker run `polls` more idle passes, so anything still pending
    // has gone out (and the reports been handled).
    bool AfterPolls(int polls)
    {
        const int until = StatusPolls() + polls;
        return PumpUntil([&] { return StatusPolls() >= until; });
    }

    // Waits until everything queued or pending when it is called has been
    // answered: the head of the send queue is then a status poll queued
    // after the call, and the change scan queues one only on a pass that
    // finds nothing else to send. (The packets of the queue are numbered in
    // the order they were queued.)
    bool WorkerIdle()
    {
        CSendDataQueue::PacketId firstAfter = CSendDataQueue::kNoPacket;
        {
            std::lock_guard held(g_csLink);
            const CKTVCommand& command = view->Command();
            if (const CSendDataQueue::PacketId head = command.GetHeadSendId(); head != CSendDataQueue::kNoPacket)
                firstAfter = head + static_cast<CSendDataQueue::PacketId>(command.GetSendCount());
        }
        return PumpUntil([&] {
            std::lock_guard held(g_csLink);
            const CKTVCommand& command = view->Command();
            const CSendData* head = command.GetHeadSendData();
            if (head == nullptr || command.GetHeadSendId() < firstAfter)
                return false;
            const auto frame = head->GetData();
            return frame.size() > KTVFrame::kChannelOffset && frame[KTVFrame::kCmdOffset] == CMD_READ
                && frame[KTVFrame::kBlockOffset] == BLOCK_SYSTEM && frame[KTVFrame::kChannelOffset] == ITEM_STATUS;
        });
    }

    // Waits until the live set has been read `reads` times in all and the
    // progress window is gone. While that window shows, the view is disabled
    // and ignores clicks and keys; it hides on its own timer tick some time
    // after the data is in, so the read alone is not yet a usable view.
    bool LiveSetShown(int reads = 1)
    {
        return PumpUntil([&] { return messages.Count(WM_PRESET_DATA_READ) >= reads && !view->DisplayDlg()->isVisible(); });
    }

    bool ReceivedVersionRead() const
    {
        for (const SimFrame& f : device.ReceivedFrames())
            if (f.cmd == CMD_READ && f.block == BLOCK_SYSTEM && f.channel == ITEM_VERSION)
                return true;
        return false;
    }

    ProgramDrawingObjects drawingObjects;
    // The link timings the next MakeView uses: a reply that comes is waited
    // for, so a busy machine never turns a slow answer into a dropped link.
    LinkTimings timings = linktest::PatientTimings();
    FakeProbe probe;
    SimDevice device;
    SimServer server{device};
    fakehid::FakeHidPort port;
    QTemporaryDir claimsDir;
    CVXT281Doc document;
    MessageCounter messages;
    std::unique_ptr<CVXT281View> view;
};

} // namespace viewtest
