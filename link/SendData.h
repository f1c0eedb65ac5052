#pragma once
// One outgoing packet: a complete frame plus the bookkeeping the send queue,
// the transports and the progress accounting keep for it. The packet owns
// its frame bytes; the queue owns the packet.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/HidPort.h" // kHidReportSize: a packet is put out report by report

class CSendData {
public:
    CSendData() = default;
    CSendData(const CSendData&) = delete;
    CSendData& operator=(const CSendData&) = delete;

    // Takes the frame; the length becomes its size.
    void SetData(std::vector<std::uint8_t> frame);
    // Shortens what is sent; never beyond the bytes the packet holds.
    void SetLength(int length);
    // The frame bytes that go out (the first GetLength() bytes).
    std::span<const std::uint8_t> GetData() const;
    int GetLength() const { return m_nLength; }

    void SetRetry(int retry) { m_nRetry = retry; }
    int GetRetry() const { return m_nRetry; }

    void SetBulkItem(bool bulk) { m_bBulkItem = bulk ? 1 : 0; }
    bool IsBulkItem() const { return m_bBulkItem != 0; }

    void SetSeqNo(int seqNo) { m_nSeqNo = seqNo; }
    int GetSeqNo() const { return m_nSeqNo; }

    // The last-of-sequence flags count only while a transport is selected,
    // or once the whole frame has been put out.
    void SetLastOfRead(bool last) { m_bLastOfRead = last ? 1 : 0; }
    bool IsLastOfRead() const;
    void SetLastOfWrite(bool last) { m_bLastOfWrite = last ? 1 : 0; }
    bool IsLastOfWrite() const;

    // Firmware step code, 0 for parameter packets.
    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }

    void SetEndsTransfer(bool ends) { m_bEndsTransfer = ends ? 1 : 0; }
    bool IsEndsTransfer() const { return m_bEndsTransfer != 0; }

    // The device restarts after this command (factory reset).
    void SetAwaitRestart(bool await) { m_bAwaitRestart = await ? 1 : 0; }
    bool IsAwaitRestart() const { return m_bAwaitRestart != 0; }

    // The device asked for this packet again.
    void SetResend(bool resend) { m_bResend = resend ? 1 : 0; }
    bool IsResend() const { return m_bResend != 0; }

    bool HasDataToSend() const;

    // Puts the next (up to) 64 frame bytes into a cleared report (report id 0)
    // and advances the send position. False, report untouched, once the
    // whole frame is out.
    bool NextReport(std::span<std::uint8_t, kHidReportSize> report);
    void ResetSendPos() { m_nSendPos = 0; }
    int GetSendPos() const { return m_nSendPos; }

private:
    std::vector<std::uint8_t> m_data;
    int m_nLength = 0;
    int m_nRetry = 0;
    int m_bToSend = 1;
    int m_bBulkItem = 0;
    int m_nSeqNo = 0;
    int m_bLastOfRead = 0;
    int m_bLastOfWrite = 0;
    int m_nSendPos = 0;
    int m_nKind = 0;
    int m_bEndsTransfer = 0;
    int m_bAwaitRestart = 0;
    int m_bResend = 0;
};
