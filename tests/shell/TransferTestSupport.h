#pragma once
// The tuning view connected to the simulated device and online, with every
// box answered and remembered, the lock state kept, and a way to see what a
// view operation queues: the queue is taken off under the link lock, so the
// worker sends none of it.
#include "ViewTestSupport.h"

#include "controls/MessageBox.h"
#include "link/FrameBuilders.h"
#include "link/LinkLock.h"
#include "link/LinkState.h"
#include "model/InputGroups.h"
#include "platform/ModalSeam.h"
#include "shell/DisplayDlg.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace viewtest {

// One queued packet as the device would see it, with its numbering.
struct Queued {
    int seq = 0;
    bool lastOfWrite = false;
    bool lastOfRead = false;
    int cmd = 0;
    int preset = 0;
    int block = 0;
    int channel = 0;
    int sub = 0;
    bool operator==(const Queued&) const = default;
};

inline void PrintTo(const Queued& q, std::ostream* os)
{
    *os << "{seq " << q.seq << (q.lastOfWrite ? " lastW" : "") << (q.lastOfRead ? " lastR" : "") << " cmd " << q.cmd
        << " p" << q.preset << " b" << q.block << " ch" << q.channel << " sub" << q.sub << "}";
}

// What a dialog the view opened was asked to show.
struct Shown {
    QString text;
    unsigned type = 0;
    int code = 0;
    // The box's own close timer as it opened: ms until it closes itself, 0 never.
    int closesAfterMs = 0;
};

class TransferFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        g_bLockOn = 0;
        g_bUnlockedByCode = 0;
        g_bLockDisplay = 0;
        m_answerer = std::make_unique<ScopedModalAnswerer>([this](QDialog& dialog) { Answer(dialog); });
    }

    void TearDown() override
    {
        DestroyView();
        m_answerer.reset();
        ViewFixture::TearDown();
    }

    // Boxes are remembered and closed; other dialogs go to `onDialog`.
    void Answer(QDialog& dialog)
    {
        if (auto* box = qobject_cast<CMessageBox*>(&dialog)) {
            const QTimer& close = box->CloseTimer();
            boxes.push_back({box->Text(), box->Type(), box->Code(),
                             close.isActive() && close.isSingleShot() ? close.interval() : 0});
            // OK and Yes are the first button, No the second.
            if (boxAnswer == IDNO)
                box->OnCancel();
            else
                box->OnOK();
            return;
        }
        if (onDialog)
            onDialog(dialog);
        else
            dialog.reject();
    }

    // The view made, the link open and the live set in. The message counts
    // run on over the views a test makes, so the read waited for is the one
    // after those already counted.
    void ConnectOnline(linktest::Transport transport)
    {
        const int readsBefore = messages.Count(WM_PRESET_DATA_READ);
        MakeView();
        OpenLink(transport);
        ASSERT_TRUE(LiveSetShown(readsBefore + 1));
    }

    // Runs `action` with the link lock held and takes off the queue what it queued.
    std::vector<Queued> Drain(const std::function<void()>& action)
    {
        std::vector<Queued> out;
        std::lock_guard held(g_csLink);
        CKTVCommand& command = view->Command();
        const int before = command.GetSendCount();
        action();
        int index = 0;
        while (CSendData* head = command.GetHeadSendData()) {
            if (index++ >= before) {
                const auto f = head->GetData();
                out.push_back({head->GetSeqNo(), head->IsLastOfWrite(), head->IsLastOfRead(), f[KTVFrame::kCmdOffset],
                               f[KTVFrame::kPresetOffset], f[KTVFrame::kBlockOffset], f[KTVFrame::kChannelOffset],
                               f[KTVFrame::kSubOffset]});
            }
            command.RemoveHead();
        }
        // Nothing of it will be answered: the window may go.
        g_bTransferBusy = 0;
        return out;
    }

    // Waits until a transfer started now has been answered and its window hid.
    bool WaitTransferDone()
    {
        return PumpUntil([&] { return g_bTransferBusy.load() == 0 && !view->DisplayDlg()->isVisible(); });
    }

    std::vector<Shown> boxes;
    // IDOK, IDYES or IDNO.
    int boxAnswer = IDOK;
    std::function<void(QDialog&)> onDialog;

private:
    std::unique_ptr<ScopedModalAnswerer> m_answerer;
};

// Expected packets, built from plain numbers.
inline Queued Item(int cmd, int item, int preset = 0, int seq = 0)
{
    return {seq, false, false, cmd, preset, BLOCK_SYSTEM, item, 0};
}

} // namespace viewtest
