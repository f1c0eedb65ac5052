/*
 * Tests the window-message layer built on Qt events. PostMessage queues a WindowMessageEvent for a
 * receiver, SendMessage delivers at once and returns the handler's LRESULT, and
 * DiscardPostedMessages voids messages already queued. A receiver takes part by deriving from
 * MessageHandler and routing its event() through DispatchWindowMessage, which calls
 * OnWindowMessage. Posted messages arrive only when the receiver's posted events are flushed, here
 * with DeliverPosted. The message id constants are checked against fixed offsets from WM_USER.
 */
#include "platform/MessageIds.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

struct Received {
    unsigned msg;
    WPARAM wParam;
    LPARAM lParam;
    // The thread each message ran on, so tests can check that delivery happened on the receiver's
    // own thread.
    QThread* thread;
};

class Receiver : public QObject, public MessageHandler {
public:
    std::vector<Received> received;
    // The value OnWindowMessage hands back, which SendMessage returns to its caller.
    LRESULT reply = 0;

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({msg, wParam, lParam, QThread::currentThread()});
        return reply;
    }

protected:
    // A window message is handled by DispatchWindowMessage. Any other event, or one it returns
    // false for, falls through to QObject::event.
    bool event(QEvent* e) override { return DispatchWindowMessage(e, *this) || QObject::event(e); }
};

void DeliverPosted(QObject* receiver)
{
    // Flushes only this receiver's queued window messages, on the calling thread, which here is
    // also the receiver's thread.
    QCoreApplication::sendPostedEvents(receiver, WindowMessageEvent::EventType());
}

TEST(PostMessage, MessagesFromAnotherThreadArriveInOrderOnTheReceiversThread)
{
    Receiver receiver;
    constexpr int kCount = 2000;
    std::thread poster([&receiver] {
        for (int i = 0; i < kCount; ++i)
            ASSERT_TRUE(PostMessage(&receiver, WM_SLIDER_CHANGING, static_cast<WPARAM>(i), -i));
    });
    // Joining first makes all 2000 posts complete before anything is delivered, so the order check
    // sees the whole queue.
    poster.join();
    EXPECT_TRUE(receiver.received.empty()) << "posting must not deliver on the poster's thread";

    DeliverPosted(&receiver);

    ASSERT_EQ(receiver.received.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        const Received& r = receiver.received[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.msg, WM_SLIDER_CHANGING);
        EXPECT_EQ(r.wParam, static_cast<WPARAM>(i));
        EXPECT_EQ(r.lParam, -i);
        EXPECT_EQ(r.thread, receiver.thread());
    }
}

TEST(PostMessage, EachPosterKeepsItsOwnOrderWhenSeveralPostAtOnce)
{
    Receiver receiver;
    constexpr int kPosters = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        // Each poster uses its own message id, WM_USER + p, and numbers its lParam from 0. This
        // lets per-poster order be checked after the messages interleave.
        posters.emplace_back([&receiver, p] {
            for (int i = 0; i < kEach; ++i)
                PostMessage(&receiver, WM_USER + static_cast<unsigned>(p), 0, i);
        });
    }
    for (auto& t : posters)
        t.join();
    DeliverPosted(&receiver);

    ASSERT_EQ(receiver.received.size(), static_cast<std::size_t>(kPosters * kEach));
    std::vector<LPARAM> next(kPosters, 0);
    for (const Received& r : receiver.received) {
        // The subtraction is unsigned, so an id below WM_USER would wrap to a huge index that
        // ASSERT_LT rejects.
        const auto p = static_cast<std::size_t>(r.msg - WM_USER);
        ASSERT_LT(p, next.size());
        EXPECT_EQ(r.lParam, next[p]++);
    }
}

TEST(PostMessage, PostingQueuesAndDoesNotDeliverAtOnceEvenOnTheSameThread)
{
    Receiver receiver;
    PostMessage(&receiver, WM_INIT_LINK);
    EXPECT_TRUE(receiver.received.empty());
    DeliverPosted(&receiver);
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0].msg, WM_INIT_LINK);
}

TEST(PostMessage, NoReceiverIsRefused)
{
    EXPECT_FALSE(PostMessage(nullptr, WM_LINK_FAILED));
}

TEST(PostMessage, MessagesToAReceiverDestroyedBeforeDeliveryAreDropped)
{
    auto receiver = std::make_unique<Receiver>();
    PostMessage(receiver.get(), WM_LINK_FAILED, 1, 2);
    receiver.reset();
    // Qt removes the posted events of an object when it is destroyed, so flushing every queue must
    // reach no handler.
    QCoreApplication::sendPostedEvents();  // must not touch the destroyed receiver
    SUCCEED();
}

TEST(SendMessage, DeliversAtOnceAndReturnsTheHandlersResult)
{
    Receiver receiver;
    receiver.reply = 1234;
    EXPECT_EQ(SendMessage(&receiver, WM_FOCUS_EDIT, 7, -8), 1234);
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0].msg, WM_FOCUS_EDIT);
    EXPECT_EQ(receiver.received[0].wParam, 7u);
    EXPECT_EQ(receiver.received[0].lParam, -8);
}

TEST(SendMessage, AReceiverWithoutAHandlerOrNoReceiverGivesZero)
{
    QObject plain;
    EXPECT_EQ(SendMessage(&plain, WM_FOCUS_EDIT), 0);
    EXPECT_EQ(SendMessage(nullptr, WM_FOCUS_EDIT), 0);
}

TEST(DiscardPostedMessages, VoidsOnlyThatMessageToThatReceiverPostedBefore)
{
    Receiver view;
    Receiver other;
    ASSERT_TRUE(PostMessage(&view, WM_INPUT_SOURCE_REPORT, 1, 0));
    ASSERT_TRUE(PostMessage(&view, WM_LINK_FAILED, 2, 0));
    ASSERT_TRUE(PostMessage(&other, WM_INPUT_SOURCE_REPORT, 3, 0));
    // A post from another thread is also in the view's queue and must be voided along with the
    // others.
    std::thread worker([&view] { PostMessage(&view, WM_INPUT_SOURCE_REPORT, 4, 0); });
    worker.join();

    DiscardPostedMessages(&view, WM_INPUT_SOURCE_REPORT);
    EXPECT_TRUE(view.received.empty()) << "voiding dispatches nothing early";
    // Posted after the discard, this message survives and arrives after the WM_LINK_FAILED posted
    // earlier.
    ASSERT_TRUE(PostMessage(&view, WM_INPUT_SOURCE_REPORT, 5, 0));

    DeliverPosted(&view);
    DeliverPosted(&other);

    ASSERT_EQ(view.received.size(), 2u);
    EXPECT_EQ(view.received[0].msg, WM_LINK_FAILED);
    EXPECT_EQ(view.received[1].msg, WM_INPUT_SOURCE_REPORT);
    EXPECT_EQ(view.received[1].wParam, 5u);
    ASSERT_EQ(other.received.size(), 1u);
    EXPECT_EQ(other.received[0].wParam, 3u);
    // Sent messages are never voided.
    DiscardPostedMessages(&view, WM_INPUT_SOURCE_REPORT);
    SendMessage(&view, WM_INPUT_SOURCE_REPORT, 6, 0);
    EXPECT_EQ(view.received.back().wParam, 6u);
}

TEST(MessageIds, NumbersAreTheOnesWindowsExchange)
{
    struct Case {
        unsigned id;
        unsigned offset;
    };
    const Case cases[] = {
        {WM_PRESET_DATA_READ, 110}, {WM_ALL_PRESETS_RECEIVED, 111}, {WM_SYSTEM_DATA_READ, 112},
        {WM_INPUT_SOURCE_REPORT, 113}, {WM_TRANSFER_DONE, 150}, {WM_UPDATE_FINISHED, 151},
        {WM_NET_RETRY, 153}, {WM_LINK_FAILED, 154}, {WM_USB_RECONNECT, 155},
        {WM_INIT_LINK, 156}, {WM_STOP_PING, 157}, {WM_UPDATE_NET_LOST, 158},
        {WM_DEVICE_NEEDS_UPDATE, 160}, {WM_DEVICE_VERSION, 161}, {WM_PRESET_NAME_CHANGED, 162},
        {WM_UPDATE_WAIT_RESULT, 200}, {WM_RESET_NET_DEFAULTS, 300}, {WM_SHOW_MIXER_PAGE, 301},
        {WM_DEVICE_REACHABLE, 500}, {WM_PRESET_FILE_LOADED, 501}, {WM_INPUT_SOURCE_APPLY, 600},
        {WM_HOVER_FOCUS, 602}, {WM_FOCUS_NEXT_EDIT, 700}, {WM_FOCUS_EDIT, 701},
        {WM_COMBOBTN_SELCHANGE, 802}, {WM_SLIDERDLG_CHANGED, 1002}, {WM_DELAY_STEP, 1100},
        {WM_FILE_DATA_ERROR, 1102}, {WM_SLIDER_CHANGING, 9425}, {WM_SLIDER_CHANGED, 9426},
        {WM_SELECT_MUSIC_CHANNEL, 401}, {WM_SYNC_MUSIC_CHANNEL, 601}, {WM_EDIT_COMMIT, 701}, {WM_GRAPH_CHANGED, 100},
    };
    // Each id must equal WM_USER plus its listed offset; for example, WM_PRESET_DATA_READ is
    // 0x0400 + 110 = 1134.
    EXPECT_EQ(WM_USER, 0x0400u);
    for (const Case& c : cases)
        EXPECT_EQ(c.id, 0x0400u + c.offset);
}

}  // namespace
