#pragma once
// The firmware update over the open link: the update transactions the link
// worker runs on EVT_LINK_UPDATE (USB and TCP), starting an update on a
// transport, and its end and abort.
//
// One transaction puts the head of the send queue on the wire (the
// sequence queues the next frames whenever the queue is empty) and waits
// for the device to answer it with the step code echoed in the channel
// byte. Each step has its own wait (LinkTimings); a step is sent at most
// twice, the erase request over USB four times (the device may ask for it
// again while it erases). Any failure travels as one WM_LINK_FAILED to the
// view, which stops the worker and closes the link; the worker suspends
// itself meanwhile. Every wait ends early when the worker is stopped, and a
// pass that has nothing to do pauses, so nothing spins.
//
// Threads: the start, end and abort run on the UI thread; the transactions
// on the link worker, without the link lock (the UI thread queues nothing
// while an update runs).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <QObject>

#include "link/FirmwareSequence.h"
#include "link/LinkControl.h"
#include "link/LinkTimings.h"
#include "link/SendData.h"
#include "link/UpdateState.h"
#include "model/Texts.h"
#include "platform/Messages.h"

inline constexpr BilingualText g_msgUpdateSucceeded{"Update successfully", "更新完成"};
inline constexpr BilingualText g_msgUpdateFailed{"The firmware update failed", "固件更新失败"};
inline constexpr BilingualText g_msgUpdateAborted{"The firmware update failed!", "固件更新失败!"};
inline constexpr BilingualText g_msgConnectedUsb{"Connected Usb", "连接Usb"};
inline constexpr BilingualText g_msgConnectedNetwork{"Connected NetWork", "连接网络"};
inline constexpr BilingualText g_msgErasing{"Erasing......", "擦除中......"};

// lParam of WM_UPDATE_FINISHED that ends an update.
inline constexpr LPARAM kUpdateFinishedCode = 57;
inline constexpr int kUpdateSucceededPromptMs = 2000;
inline constexpr int kUpdateFailedPromptMs = 2001;

// Sends of one step before the update fails; the erase request over USB gets more.
inline constexpr int kUpdateStepSends = 2;
inline constexpr int kUsbEraseSends = 4;

// The last firmware step put on the wire (0 when no update ran); the USB
// removal notice reads it to tell an expected restart from a lost device.
extern std::atomic<int> g_nLastUpdateStep;

// A prompt the user interface shows: its text (picked by language when
// shown) and when it closes itself.
struct UpdatePrompt {
    BilingualText text;
    int closeAfterMs = 0;
};

class CFirmwareUpdate {
public:
    using Clock = std::chrono::steady_clock;

    // Registers the update transactions with the link's worker.
    CFirmwareUpdate(LinkControl& link, const LinkTimings& timings = {});
    // Joins a running worker (it calls into this object) and unregisters.
    ~CFirmwareUpdate();
    CFirmwareUpdate(const CFirmwareUpdate&) = delete;
    CFirmwareUpdate& operator=(const CFirmwareUpdate&) = delete;

    // The window that hears WM_LINK_FAILED (the view).
    void SetNotifyTarget(QObject* view) { m_pView.store(view); }

    CFirmwareSequence& Sequence() { return m_sequence; }
    // Reads g_firmwarePath; the update dialog's bar gets the data-frame range.
    CFirmwareSequence::LoadResult LoadUpdateFile();

    // ---- starting (UI thread) ----
    // When the path is free and opens: the queue emptied, g_bUpdateRunning
    // set and the worker started, which then runs the update.
    bool StartUsbUpdate(const std::string& path);
    // When the device is reachable and connects: the same over TCP.
    bool StartNetworkUpdate();
    // Reopens the transport in use for an update and switches the worker to it.
    bool ConnectForUpdate();
    // A new update run: the failure latch is cleared. The start operations
    // do it; so must any other code that starts the worker for an update.
    void BeginSession() { m_bFailed.store(false); }

    // ---- ending (UI thread) ----
    // When linked: the worker stopped and the transport in use closed.
    void CloseLinkForUpdate();
    // The user gives the update up: closed as above, g_bUpdateRunning
    // cleared; the prompt to show.
    UpdatePrompt AbortFirmwareUpdate();
    // WM_UPDATE_FINISHED: with kUpdateFinishedCode the update is over: the
    // worker stopped, g_bUpdateRunning cleared, the transport closed, and
    // the prompt to show. Any other code does nothing.
    std::optional<UpdatePrompt> OnUpdateFinished(LPARAM lParam);
    // WM_UPDATE_NET_LOST: the view shows its not-connected state and this prompt.
    static UpdatePrompt OnUpdateNetLost();

    // ---- the worker's transactions ----
    void UsbUpdateTransact();
    void NetUpdateTransact();

    // Step code of the packet being sent (m_nUpdateStep).
    int GetUpdateStep() const { return m_nUpdateStep.load(); }
    bool FailurePosted() const { return m_bFailed.load(); }

private:
    enum class Pass {
        Sent, // a step is on the wire: read its answer
        Idle, // nothing went out: pause before the next pass
        Done, // the pass did its work (bootloader entry, or it ended)
    };
    enum class ReportWait { Report, TimedOut, Failed, Stopped };

    // The head packet, after queueing the next frames when the queue is empty.
    CSendData* NextHead();
    bool CountSend(CSendData& head, int maxSends);
    // The head packet made ready to go out as the current step: the step
    // recorded, the send counted (the DSP erase request may go out
    // `eraseSends` times, any other step kUpdateStepSends times), its send
    // position and the receiver reset. Null when nothing is queued, or when
    // the step has used up its sends and the update has failed.
    CSendData* StartStep(int eraseSends);
    void Fail();
    bool Stopping() const;
    // False when a stop cut the pause short.
    bool Sleep(std::chrono::milliseconds duration) const;
    void SetStatus(const BilingualText& text);
    void CloseTransport();
    static void FillBootReport(HidReport& report);
    const LinkTimings::UpdateWait& WaitOf(int step) const;

    Pass UsbUpdateWrite(Clock::time_point start);
    void UsbBootEntry(Clock::time_point start);
    void UsbUpdateRead(Clock::time_point start);
    ReportWait ReadReport(std::chrono::milliseconds timeout);
    void RestartIntoLoader();

    Pass NetUpdateWrite(Clock::time_point start);
    void NetBootEntry(Clock::time_point start);
    void NetUpdateRead();
    void NetEndRead(const CSendData* sent);
    // The received chunk starts a reply that echoes another step.
    bool EchoesOtherStep(std::span<const std::uint8_t> chunk) const;
    void RestoreRecvTimeout();

    LinkControl& m_link;
    CKTVCommand& m_engine;
    const LinkTimings m_timings;
    CFirmwareSequence m_sequence;
    std::atomic<QObject*> m_pView{nullptr};
    std::atomic<bool> m_bFailed{false};
    std::atomic<int> m_nUpdateStep{0};

    // The device handle of the running USB transaction.
    std::shared_ptr<HidDevice> m_device;
    HidReport m_outReport{};
    HidReport m_inReport{};
};
