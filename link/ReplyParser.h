#pragma once
// The receive state machine for device replies: hunts for the sync bytes
// 72 72 72 EE (which may arrive split over several chunks), collects one
// frame from the start byte on, and checks its end byte and checksum.
//
// The frame buffer holds 400 bytes, but nothing the device sends is longer
// than an output block reply (309 bytes from the start byte). A frame that
// announces more is dropped as soon as its length field is in, and the
// parser goes back to hunting, so the peer's length field can never drive
// a write past the buffer.
//
// Indexes into Frame() count from the start byte: 1 kind, 2 device address,
// 3 preset, 4 block, 5 channel, 6 sub, 7 link flag, 8 reserved, 9..10 data
// length, 11.. data, then checksum and end byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/KTVFrame.h"

class CReplyParser {
public:
    static constexpr std::size_t kBufferSize = 400;
    // Start byte, header, length, checksum and end byte around the data.
    static constexpr std::size_t kFrameOverhead = KTVFrame::kOverhead - KTVFrame::kStartOffset;
    static constexpr std::size_t kMinFrameLen = kFrameOverhead;
    static constexpr std::size_t kMaxFrameLen = KTVFrame::kMaxDataLen + kFrameOverhead;
    static_assert(kMaxFrameLen <= kBufferSize);

    static constexpr std::size_t kKindIndex = 1;
    static constexpr std::size_t kDevAddrIndex = 2;
    static constexpr std::size_t kPresetIndex = 3;
    static constexpr std::size_t kBlockIndex = 4;
    static constexpr std::size_t kChannelIndex = 5;
    static constexpr std::size_t kSubIndex = 6;
    static constexpr std::size_t kLinkFlagIndex = 7;
    static constexpr std::size_t kDataLenIndex = 9;
    static constexpr std::size_t kDataIndex = 11;

    enum class Status {
        NeedMore,  // every byte was taken; no frame is complete yet
        Complete,  // a whole frame is collected (Consumed() bytes of the chunk were used)
    };

    // Takes bytes until a frame is complete or the chunk is used up. After
    // Complete the caller checks and handles the frame and calls Reset();
    // the bytes of the chunk beyond Consumed() were not looked at.
    Status Feed(std::span<const std::uint8_t> chunk);
    std::size_t Consumed() const { return m_nConsumed; }

    // End byte 0xAA and the XOR of kind through the last data byte.
    bool CheckFrame() const;

    // Back to hunting: collected bytes forgotten, sync count cleared.
    void Reset();

    // Frames dropped for announcing more data than any reply carries, since
    // construction (the receiver then hunts again).
    int OversizeDropped() const { return m_nOversizeDropped; }

    bool IsSynced() const { return m_bSynced; }
    int SyncCount() const { return m_nSyncCount; }
    std::size_t RxCount() const { return m_nRxCount; }

    // The collected frame, from the start byte (valid after Complete).
    std::span<const std::uint8_t> Frame() const
    {
        return std::span<const std::uint8_t>(m_rxFrame).first(m_nRxCount);
    }
    std::uint8_t Kind() const { return m_rxFrame[kKindIndex]; }
    std::uint8_t Preset() const { return m_rxFrame[kPresetIndex]; }
    std::uint8_t Block() const { return m_rxFrame[kBlockIndex]; }
    std::uint8_t Channel() const { return m_rxFrame[kChannelIndex]; }
    std::uint8_t Sub() const { return m_rxFrame[kSubIndex]; }
    std::size_t DataLen() const
    {
        return static_cast<std::size_t>(m_rxFrame[kDataLenIndex] | (m_rxFrame[kDataLenIndex + 1] << 8));
    }
    // The data bytes of a complete frame (never beyond the frame).
    std::span<const std::uint8_t> Data() const;

private:
    std::array<std::uint8_t, kBufferSize> m_rxFrame{};
    std::size_t m_nRxCount = 0;
    std::size_t m_nFrameLen = 0;
    std::size_t m_nConsumed = 0;
    int m_nSyncCount = 0;
    bool m_bSynced = false;
    int m_nOversizeDropped = 0;
};
