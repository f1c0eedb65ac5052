#pragma once
// The command engine: owns the send queue, turns the bytes a transport
// receives into reply frames, checks them and acts on each reply. An
// acknowledgement or a data reply takes the head packet off the queue, a
// resend request rewinds it, a data reply is stored into the live image,
// the stored presets or the system bytes, and the view hears about it by a
// posted window message. The engine also moves the bars of bulk transfers
// and of the firmware update.
//
// The engine does no I/O. The transports send the head packet, feed every
// received chunk in (OnUsbReport, OnNetData, OnSerialByte) and end the
// transaction when a feed returns true.
//
// Threads: the link worker feeds and dispatches while it holds the link
// lock; producers on either thread hold the link lock while they build and
// queue. Replies are stored with the data lock held. Notices to the view are
// always posted, never sent, so the worker never waits for the user
// interface while it holds the link lock.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include <QObject>
#include <atomic>

#include "link/ReplyParser.h"
#include "link/SendData.h"
#include "link/SendDataQueue.h"
#include "model/DeviceBlocks.h"

// The device's firmware version text from its ITEM_VERSION reply: 11
// characters in a 12-byte field ("MPQZ-CV1.04" and a 0). Read and written
// under the data lock.
inline constexpr std::size_t kDeviceVersionSize = 12;
inline constexpr std::size_t kDeviceVersionTextLen = 11;
extern std::array<std::uint8_t, kDeviceVersionSize> g_deviceVersion;

// A progress bar with its status line, as the engine moves it from the link
// worker. The window that shows it reads the values here; it can register
// an observer, which runs on the thread that made the change (usually the
// link worker) right after each change and must not block: post, never
// wait. Setting the observer to empty guarantees that it is not running and
// will not run again, so a window can detach before it goes away.
class LinkProgress {
public:
    using Observer = std::function<void()>;

    void SetRange(int lower, int upper);
    int GetLower() const;
    int GetUpper() const;
    void SetPos(int pos);
    int GetPos() const;
    // UTF-8 text of the status line.
    void SetText(std::string text);
    std::string GetText() const;

    void SetObserver(Observer observer);

private:
    void Changed();

    mutable std::recursive_mutex m_lock;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    std::string m_text;
    Observer m_observer;
};

class CKTVCommand {
public:
    CKTVCommand() = default;
    CKTVCommand(const CKTVCommand&) = delete;
    CKTVCommand& operator=(const CKTVCommand&) = delete;
    ~CKTVCommand() = default;

    // The window that receives the engine's notices (the view); may be null.
    void SetOwner(QObject* owner) { m_pOwner.store(owner); }

    // ---- send queue ----
    // Queues the packet; a settings write (the item that carries the input
    // channel) becomes the latest one, whoever queues it.
    void AddSendData(std::unique_ptr<CSendData> packet);
    int GetSendCount() const { return m_sendQueue.GetCount(); }
    CSendData* GetHeadSendData() const { return m_sendQueue.GetHead(); }
    // Number of the head packet (CSendDataQueue::kNoPacket when empty).
    CSendDataQueue::PacketId GetHeadSendId() const { return m_sendQueue.GetHeadId(); }
    // Deletes the head; clears the complete-frame flags. Nothing happens on an empty queue.
    void RemoveHead();
    // Deletes every queued packet and resets the receiver.
    void ClearSendQueue();
    // The receiver back to hunting for a sync.
    void ResetReceiver();
    // The head packet goes out from its first byte again.
    void RewindHead();
    // A transport that waits for the reply with the link lock let go marks
    // the head as the packet on the wire. The reply answers that packet: if
    // the window emptied and refilled the queue meanwhile, the reply removes,
    // flags and counts nothing, and the packet queued meanwhile is sent
    // normally. Without a mark (transports that keep the lock from send to
    // reply) a reply answers the head. Returns the packet's number.
    CSendDataQueue::PacketId MarkHeadSent();
    // The transaction is over: no packet is on the wire any more.
    void ClearSentMark() { m_sentId = CSendDataQueue::kNoPacket; }
    CSendDataQueue::PacketId GetSentId() const { return m_sentId; }
    // Number of the latest settings write queued (kNoPacket before the
    // first). A status poll numbered below it was answered with the device's
    // settings from before that write. Read from any thread without a lock.
    CSendDataQueue::PacketId GetLatestSettingsWrite() const { return m_latestSettingsWrite.load(); }

    // ---- receive ----
    // Each returns true when a complete, valid reply ended the transaction
    // (acknowledgement, data reply, a reply of an unknown kind), false while
    // a reply is incomplete, after a failed check, after a resend request and
    // when a data reply is refused during the connect check.
    //
    // A 65-byte HID input report: bytes 1..64 are received bytes (byte 0 is
    // the report id). They are cleared in the report once taken. An empty
    // report returns true without assembling (the transport checks that the
    // device is open before it reads).
    bool OnUsbReport(std::span<std::uint8_t> report);
    // Bytes from the socket; cleared in the buffer once taken.
    bool OnNetData(std::span<std::uint8_t> bytes);
    // One byte from the serial port.
    bool OnSerialByte(std::uint8_t byte);
    // The receive state machine over one chunk. Bytes beyond the end of a
    // completed frame are not looked at.
    bool AssembleFrame(std::span<const std::uint8_t> chunk);

    // Ends a firmware update whose last step gets no reply (TCP).
    void FinishUpdate();

    // ---- progress ----
    // The progress window's bar of a bulk transfer.
    LinkProgress& TransferProgress() { return m_transferProgress; }
    // The update dialog's bar and status line.
    LinkProgress& UpdateProgress() { return m_updateProgress; }

    // The receiver, for the transports' checks and for tests.
    const CReplyParser& Receiver() const { return m_receiver; }

    // ---- kept with the engine; the program does not use them ----
    // Firmware step code of the head packet, 0 when the queue is empty.
    int GetHeadKind() const;
    // The head is a HEXApply packet sent fewer than 2 times.
    bool IsHeadFirstApply() const;
    void SetStoredFlag(bool on) { m_bStoredFlag = on; }
    bool GetStoredFlag() const { return m_bStoredFlag; }
    // Each byte b below 250 is written into entry b of a 250-entry table
    // (entries start as 1..250); bytes from 250 on have no entry.
    static constexpr std::size_t kByteTableSize = 250;
    void OnTableData(std::span<const std::uint8_t> bytes);
    std::uint16_t GetTableEntry(std::size_t index) const
    {
        return index < kByteTableSize ? m_byteTable[index] : 0;
    }

private:
    bool CmdCallback();
    bool HandleDataReply(CSendDataQueue::PacketId headId);
    bool DataReplyRemovesHead() const;
    void StoreBlock(const DeviceBlock& block);
    void StoreSystemItem(CSendDataQueue::PacketId headId);
    void UpDataPGRange(CSendDataQueue::PacketId answeredId, bool headAnswered);
    void UpdateStep(const CSendData& head, bool headAnswered);
    void RestartNotice(CSendDataQueue::PacketId headId, bool acknowledged);
    void RemoveHeadIf(CSendDataQueue::PacketId headId);
    void Notify(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) const;

    std::atomic<QObject*> m_pOwner{nullptr};
    CReplyParser m_receiver;
    CSendDataQueue m_sendQueue;
    // The packet on the wire (MarkHeadSent); read and written under the link lock.
    CSendDataQueue::PacketId m_sentId = CSendDataQueue::kNoPacket;
    // Written under the link lock, read by the view without it.
    std::atomic<CSendDataQueue::PacketId> m_latestSettingsWrite{CSendDataQueue::kNoPacket};

    // Decoded header of the reply being handled.
    int m_nReplyKind = 0;
    int m_nReplyPreset = 0;
    int m_nReplyBlock = 0;
    int m_nReplyChannel = 0;
    int m_nReplySub = 0;
    std::size_t m_nDataLen = 0;
    // Its data, copied out of the receiver before anything acts on it: a
    // callback may reset the receiver while the reply is being handled.
    std::array<std::uint8_t, KTVFrame::kMaxDataLen> m_replyData{};
    std::span<const std::uint8_t> ReplyData() const
    {
        return std::span<const std::uint8_t>(m_replyData).first(m_nDataLen);
    }

    // The "Programming" text of the update has been shown for this data phase.
    bool m_bStepShown = false;

    LinkProgress m_transferProgress;
    LinkProgress m_updateProgress;

    bool m_bStoredFlag = false;
    std::array<std::uint16_t, kByteTableSize> m_byteTable = MakeByteTable();
    static constexpr std::array<std::uint16_t, kByteTableSize> MakeByteTable()
    {
        std::array<std::uint16_t, kByteTableSize> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<std::uint16_t>(i + 1);
        return t;
    }
};

// The view's engine, for code that has no view pointer.
extern CKTVCommand* g_pKTVCommand;
