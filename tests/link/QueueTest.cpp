// The send queue on its own, and the engine when a callback that runs
// while a reply is being handled empties or refills the queue.
#include "EngineTestSupport.h"

#include "link/SendDataQueue.h"
#include "link/UpdateState.h"

#include <mutex>
#include <thread>
#include <vector>

using namespace enginetest;

namespace {

// ---- the queue ----

TEST(SendDataQueue, FirstInFirstOut)
{
    CSendDataQueue q;
    std::vector<CSendData*> added;
    for (int i = 1; i <= 3; ++i) {
        auto p = Packet(i);
        added.push_back(p.get());
        q.Add(std::move(p));
    }
    EXPECT_EQ(q.GetCount(), 3);
    for (CSendData* expected : added) {
        EXPECT_EQ(q.GetHead(), expected);
        EXPECT_TRUE(q.RemoveHead());
    }
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.GetHead(), nullptr);
    EXPECT_EQ(q.GetHeadId(), CSendDataQueue::kNoPacket);
}

TEST(SendDataQueue, RemovalsOnAnEmptyQueueDoNothing)
{
    CSendDataQueue q;
    EXPECT_FALSE(q.RemoveHead());
    EXPECT_FALSE(q.RemoveHeadIf(1));
    q.RemoveAll();
    EXPECT_EQ(q.GetCount(), 0);
}

TEST(SendDataQueue, NullPacketIsNotQueued)
{
    CSendDataQueue q;
    EXPECT_EQ(q.Add(nullptr), CSendDataQueue::kNoPacket);
    EXPECT_EQ(q.GetCount(), 0);
}

TEST(SendDataQueue, RemoveHeadIfOnlyRemovesThatPacket)
{
    CSendDataQueue q;
    const auto first = q.Add(Packet(1));
    const auto second = q.Add(Packet(2));
    EXPECT_NE(first, second);
    EXPECT_FALSE(q.RemoveHeadIf(second));
    EXPECT_EQ(q.GetCount(), 2);
    EXPECT_TRUE(q.RemoveHeadIf(first));
    EXPECT_EQ(q.GetHeadId(), second);
    // A packet queued after a clear gets a new number, never an old one.
    q.RemoveAll();
    const auto third = q.Add(Packet(3));
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_FALSE(q.RemoveHeadIf(first));
    EXPECT_EQ(q.GetCount(), 1);
}

TEST(SendDataQueue, DestroyingTheQueueDeletesItsPackets)
{
    // Run under the leak checker: nothing queued outlives the queue.
    auto q = std::make_unique<CSendDataQueue>();
    for (int i = 0; i < 5; ++i)
        q->Add(Packet(i));
    q.reset();
    SUCCEED();
}

TEST(SendDataQueue, ProducerAndConsumerOnTwoThreads)
{
    // The link lock serialises producers with the worker, as in the program.
    std::recursive_mutex linkLock;
    CKTVCommand engine;
    constexpr int kPackets = 500;
    std::thread producer([&] {
        for (int i = 1; i <= kPackets; ++i) {
            std::lock_guard guard(linkLock);
            engine.AddSendData(Packet(i));
        }
    });
    int answered = 0;
    const Bytes ack = Ack();
    while (answered < kPackets) {
        {
            std::lock_guard guard(linkLock);
            if (engine.GetSendCount() > 0) {
                EXPECT_EQ(engine.GetHeadSendData()->GetSeqNo(), answered + 1);
                EXPECT_TRUE(engine.AssembleFrame(ack));
                ++answered;
                continue;
            }
        }
        std::this_thread::yield();
    }
    producer.join();
    EXPECT_EQ(engine.GetSendCount(), 0);
}

// ---- a callback that empties the queue while a reply is handled ----
//
// The progress observer runs while the engine is in the middle of handling
// a reply: after it looked at the head packet and before it removes it. A
// window that reacts to the bar by clearing or refilling the queue must not
// make the engine delete a packet twice, touch a deleted one, or remove or
// rewind a packet that the reply did not answer.

class QueueWalkTest : public EngineFixture {
protected:
    void TearDown() override
    {
        engine.TransferProgress().SetObserver({});
        engine.UpdateProgress().SetObserver({});
        EngineFixture::TearDown();
    }
};

TEST_F(QueueWalkTest, ObserverEmptiesTheQueueDuringAnAcknowledgement)
{
    engine.TransferProgress().SetObserver([&] { engine.ClearSendQueue(); });
    auto p = Packet(5);
    p->SetLastOfWrite(true);
    engine.AddSendData(std::move(p));
    engine.AddSendData(Packet(6));
    EXPECT_TRUE(Feed(Ack()));
    EXPECT_EQ(engine.GetSendCount(), 0);
    EXPECT_EQ(engine.TransferProgress().GetPos(), 5);
    // The flags were read before the call-out: the transfer still ends.
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 1}}));
}

TEST_F(QueueWalkTest, ObserverRefillsTheQueueDuringAnAcknowledgement)
{
    CSendData* fresh = nullptr;
    engine.TransferProgress().SetObserver([&] {
        engine.ClearSendQueue();
        auto p = Packet(0);
        fresh = p.get();
        engine.AddSendData(std::move(p));
    });
    engine.AddSendData(Packet(5));
    EXPECT_TRUE(Feed(Ack()));
    // The acknowledgement answered the cleared packet; the new one stays.
    ASSERT_EQ(engine.GetSendCount(), 1);
    EXPECT_EQ(engine.GetHeadSendData(), fresh);
}

TEST_F(QueueWalkTest, ObserverRefillsTheQueueDuringAResendRequest)
{
    CSendData* fresh = nullptr;
    engine.TransferProgress().SetObserver([&] {
        engine.ClearSendQueue();
        auto p = Packet(0);
        HidReport report{};
        p->NextReport(report);
        fresh = p.get();
        engine.AddSendData(std::move(p));
    });
    engine.AddSendData(Packet(5));
    EXPECT_FALSE(Feed(Resend()));
    ASSERT_EQ(engine.GetHeadSendData(), fresh);
    EXPECT_FALSE(fresh->IsResend());
    EXPECT_EQ(fresh->GetSendPos(), 24); // not rewound: the request was not about it
}

TEST_F(QueueWalkTest, ObserverEmptiesTheQueueDuringADataReply)
{
    engine.TransferProgress().SetObserver([&] { engine.ClearSendQueue(); });
    auto p = Packet(13);
    p->SetLastOfRead(true);
    engine.AddSendData(std::move(p));
    EXPECT_TRUE(Feed(DataReply(0, BLOCK_OUTPUT, 7, 0x77, Ramp(296))));
    EXPECT_EQ(g_paramImage[4096], 1); // the block is stored all the same
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_TRANSFER_DONE, 0, 0}, {WM_PRESET_DATA_READ, 0, 0}}));
}

TEST_F(QueueWalkTest, ObserverEmptiesTheQueueDuringAFirmwareStep)
{
    engine.UpdateProgress().SetRange(0, 5);
    engine.UpdateProgress().SetObserver([&] { engine.ClearSendQueue(); });
    engine.AddSendData(Packet(1, HEXEnd));
    engine.AddSendData(Packet(0));
    EXPECT_TRUE(Feed(Ack(0, 9, HEXEnd)));
    EXPECT_EQ(engine.GetSendCount(), 0);
    EXPECT_EQ(g_bUpdateDone.load(), 1);
    EXPECT_EQ(window.Take(), (std::vector<Notice>{{WM_UPDATE_FINISHED, 0, 57}}));
}

TEST_F(QueueWalkTest, ObserverEmptiesTheQueueDuringAnUnknownReply)
{
    CSendData* fresh = nullptr;
    engine.TransferProgress().SetObserver([&] {
        engine.ClearSendQueue();
        auto p = Packet(0);
        fresh = p.get();
        engine.AddSendData(std::move(p));
    });
    engine.AddSendData(Packet(5));
    EXPECT_TRUE(Feed(Reply(0x5E, 0, 9, 3, 0, {})));
    ASSERT_EQ(engine.GetHeadSendData(), fresh);
    EXPECT_EQ(fresh->GetRetry(), 0);
}

TEST_F(QueueWalkTest, DetachedObserverIsNeverCalledAgain)
{
    int calls = 0;
    engine.TransferProgress().SetObserver([&] { ++calls; });
    engine.AddSendData(Packet(1));
    Feed(Ack());
    EXPECT_EQ(calls, 1);
    engine.TransferProgress().SetObserver({});
    engine.AddSendData(Packet(2));
    Feed(Ack());
    EXPECT_EQ(calls, 1);
}

} // namespace
