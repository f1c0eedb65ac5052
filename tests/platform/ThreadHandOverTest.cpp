#include "platform/MessageIds.h"
#include "platform/Messages.h"
#include "platform/ThreadHandOver.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// A worker hands a message or a call to the window thread through Qt's queue
// and goes on running. In the thread-sanitised build these cases report a
// hand-over the tool cannot see (the run stops with a report); everywhere
// they check what arrives.

namespace {

// Runs `post` on a thread that is joined only after the window thread has
// taken what it posted (`take`: deliver it, or drop it with its receiver), so
// that nothing but Qt's queue orders the two, as between the link worker and
// the view. The flag that says "posted" is relaxed: it orders nothing for the
// sanitizer.
template <typename Post, typename Take>
void HandOverFromARunningThread(Post post, Take take)
{
    std::atomic<bool> posted{false};
    std::promise<void> taken;
    std::future<void> takenSeen = taken.get_future();
    std::thread worker([&] {
        post();
        posted.store(true, std::memory_order_relaxed);
        takenSeen.wait();
    });
    while (!posted.load(std::memory_order_relaxed))
        std::this_thread::yield();
    take();
    taken.set_value();
    worker.join();
}

void DeliverPosted()
{
    QCoreApplication::sendPostedEvents();
}

class Receiver : public QObject, public MessageHandler {
public:
    std::vector<unsigned> handled;

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override
    {
        EXPECT_EQ(wParam, 7u);
        EXPECT_EQ(lParam, -7);
        handled.push_back(msg);
        return 0;
    }

protected:
    bool event(QEvent* e) override { return DispatchWindowMessage(e, *this) || QObject::event(e); }
};

// Looks at every message before the receiver does, as the view's and the
// tests' filters do.
class MessageFilter : public QObject {
public:
    std::vector<unsigned> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == WindowMessageEvent::EventType())
            seen.push_back(static_cast<WindowMessageEvent*>(event)->msg());
        return false;
    }
};

TEST(ThreadHandOver, AMessageFromARunningWorkerIsReadByAFilterAndThenHandled)
{
    Receiver receiver;
    MessageFilter filter;
    receiver.installEventFilter(&filter);
    HandOverFromARunningThread([&receiver] { PostMessage(&receiver, WM_LINK_FAILED, 7, -7); }, DeliverPosted);
    EXPECT_EQ(filter.seen, std::vector<unsigned>{WM_LINK_FAILED});
    EXPECT_EQ(receiver.handled, std::vector<unsigned>{WM_LINK_FAILED});
}

TEST(ThreadHandOver, AQueuedCallFromARunningWorkerRunsOnTheReceiversThreadWithWhatItCarries)
{
    QObject receiver;
    std::string carried;
    QThread* ranOn = nullptr;
    HandOverFromARunningThread(
        [&] {
            // Built on the worker, in memory the worker allocated.
            std::string text(64, 'x');
            QMetaObject::invokeMethod(
                &receiver,
                HandedOver([&carried, &ranOn, text = std::move(text)] {
                    carried = text;
                    ranOn = QThread::currentThread();
                }),
                Qt::QueuedConnection);
        },
        DeliverPosted);
    EXPECT_EQ(carried, std::string(64, 'x'));
    EXPECT_EQ(ranOn, receiver.thread());
}

TEST(ThreadHandOver, MessagesAndCallsToAReceiverGoneBeforeDeliveryAreFreedOnItsThreadUnread)
{
    auto receiver = std::make_unique<Receiver>();
    Receiver* target = receiver.get();
    bool ran = false;
    HandOverFromARunningThread(
        [target, &ran] {
            PostMessage(target, WM_LINK_FAILED, 7, -7);
            QMetaObject::invokeMethod(
                target, HandedOver([&ran, text = std::string(64, 'x')] { ran = !text.empty(); }),
                Qt::QueuedConnection);
        },
        [&receiver] { receiver.reset(); });
    DeliverPosted();
    EXPECT_FALSE(ran);
}

}  // namespace
