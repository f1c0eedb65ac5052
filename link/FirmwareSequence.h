#pragma once
// The firmware images of an update and the order their frames go out in.
//
//   DSP and MCU:  bootloader entry, HEXApply, IAP_DSP_REQUEST_INFO,
//                 IAP_DSP_DATA..., HEXStart, HEXData..., HEXEnd
//   DSP only:     bootloader entry, HEXApply, IAP_DSP_REQUEST_INFO,
//                 IAP_DSP_DATA..., HEXEnd
//   MCU only:     bootloader entry, HEXApply, HEXStart, HEXData..., HEXEnd
//
// QueueNextUpdatePacket is called whenever the send queue is empty and
// queues the next one or two frames; the images are consumed from the
// front. Every frame but the bootloader entry carries a progress number.
//
// Threads: loaded on the UI thread before the link worker starts; after
// that only the worker's update transactions use it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "link/FirmwareFile.h"
#include "link/UpdateState.h"

class CKTVCommand;
class LinkProgress;

// Phases of the DSP sender (g_nDspPhase).
inline constexpr int kDspPhaseStart = 0;
inline constexpr int kDspPhaseData = 1;
inline constexpr int kDspPhaseEndDue = 2;
inline constexpr int kDspPhaseMcuFollows = 3;
inline constexpr int kDspPhaseDone = 4;
// Phases of the MCU sender (g_nMcuPhase).
inline constexpr int kMcuPhaseApply = 0;
inline constexpr int kMcuPhaseStart = 1;
inline constexpr int kMcuPhaseData = 2;
inline constexpr int kMcuPhaseEndDue = 3;
inline constexpr int kMcuPhaseDone = 4;

// Payload sizes of the steps that carry no image bytes.
inline constexpr std::size_t kFirmwareZeroPayload = 16;

class CFirmwareSequence {
public:
    enum class LoadResult {
        Loaded,
        Unreadable, // the path is forgotten (g_firmwarePath := "")
        Invalid,
    };

    // Reads g_firmwarePath into the images, computes the checksum and the
    // progress total (g_nUpdateTotal), and gives `bar` the range of the
    // data frames. On failure nothing is left to send; the caller shows
    // g_msgUpdateFileError.
    LoadResult LoadUpdateFile(LinkProgress* bar = nullptr);
    // The same from images already read: resets the update state and
    // takes them.
    void Load(FirmwareImages images);
    // Forgets the images and the update state; nothing is queued after this.
    void Clear();

    void QueueNextUpdatePacket(CKTVCommand& engine);
    void QueueBootloaderEntry(CKTVCommand& engine);
    void QueueDspImagePacket(CKTVCommand& engine);
    void QueueMcuImagePacket(CKTVCommand& engine);

    std::size_t DspBytesLeft() const { return m_dspImage.size() - m_dspPos; }
    std::size_t McuBytesLeft() const { return m_mcuImage.size() - m_mcuPos; }
    std::uint8_t GetMcuChecksum() const { return m_mcuChecksum; }

private:
    void ResetUpdateState();
    void Queue(CKTVCommand& engine, std::uint8_t step, std::span<const std::uint8_t> payload);
    void QueueEnd(CKTVCommand& engine);

    std::vector<std::uint8_t> m_dspImage;
    std::vector<std::uint8_t> m_mcuImage;
    std::size_t m_dspPos = 0;
    std::size_t m_mcuPos = 0;
    std::uint8_t m_mcuChecksum = kMcuChecksumSeed;
    int m_nSeqNo = 0;
};
