/*
 * Holds the DSP and MCU images of an update and hands them to the engine as firmware frames, a few
 * per call. Loading resets the shared update globals and records which images exist.
 * QueueNextUpdatePacket then picks the bootloader entry first, then DSP frames, then MCU frames;
 * each sender moves its own phase global and byte cursor forward. Sequence numbers are counted
 * here and start again from zero on each reset.
 */
#include "link/FirmwareSequence.h"

#include <algorithm>
#include <array>
#include <utility>

#include "link/FirmwareHexRecord.h"
#include "link/FrameBuilders.h"
#include "link/KTVCommand.h"
#include "link/UpdateState.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/Texts.h"

namespace {

constexpr std::uint8_t kMcuPadByte = 0xFF;
constexpr std::size_t kDspAddressBytes = 4;

} // namespace

CFirmwareSequence::LoadResult CFirmwareSequence::LoadUpdateFile(LinkProgress* bar)
{
    Clear();
    FirmwareImages images;
    // An unreadable file drops the stored path; a readable but malformed one keeps it. Either way
    // the sequence stays cleared by the Clear above.
    const FirmwareReadResult read = ReadFirmwareFile(g_firmwarePath, images);
    if (read == FirmwareReadResult::Unreadable) {
        g_firmwarePath.clear();
        return LoadResult::Unreadable;
    }
    if (read != FirmwareReadResult::Ok)
        return LoadResult::Invalid;
    // Read before the move, since Load takes the images by value.
    const int steps = images.progressSteps;
    Load(std::move(images));
    if (bar) {
        bar->SetRange(0, steps);
        bar->SetPos(0);
    }
    return LoadResult::Loaded;
}

void CFirmwareSequence::ResetUpdateState()
{
    ResetFirmwareState();
    g_bHasMcuImage = 0;
    g_bHasDspImage = 0;
    g_nDspPhase = kDspPhaseStart;
    g_dspAddress = 0;
    g_nMcuPhase = kMcuPhaseApply;
    g_nUpdateTotal = 0;
    g_bBootEntryPending = 0;
    g_bUpdateDone = 0;
    m_dspImage.clear();
    m_mcuImage.clear();
    m_dspPos = 0;
    m_mcuPos = 0;
    m_mcuChecksum = kMcuChecksumSeed;
    m_nSeqNo = 0;
}

void CFirmwareSequence::Clear()
{
    ResetUpdateState();
}

void CFirmwareSequence::Load(FirmwareImages images)
{
    ResetUpdateState();
    if (!images.HasDsp() && !images.HasMcu())
        return; // nothing to send: not even the bootloader entry
    // Set whenever either image exists, so the first frame queued is always the bootloader entry.
    g_bBootEntryPending = 1;
    if (images.HasDsp()) {
        // The DSP part sends HEXApply; the MCU part starts at HEXStart.
        g_nMcuPhase = kMcuPhaseStart;
        g_bHasDspImage = 1;
    }
    if (images.HasMcu())
        g_bHasMcuImage = 1;
    m_dspImage = std::move(images.dsp);
    m_mcuImage = std::move(images.mcu);
    m_mcuChecksum = images.mcuChecksum;
    g_nUpdateTotal = images.progressSteps + kUpdateExtraSteps;
}

void CFirmwareSequence::Queue(CKTVCommand& engine, std::uint8_t step, std::span<const std::uint8_t> payload)
{
    auto packet = BuildFirmwareStep(step, payload);
    if (!packet)
        return;
    // The bootloader entry always carries 0; every other frame gets the next number starting at 1,
    // so in an MCU-only update HEXApply is 1 and HEXStart is 2.
    packet->SetSeqNo(step == IAP_ENTER_BOOT ? 0 : ++m_nSeqNo);
    engine.AddSendData(std::move(packet));
}

void CFirmwareSequence::QueueEnd(CKTVCommand& engine)
{
    const std::array<std::uint8_t, 1> checksum{m_mcuChecksum};
    Queue(engine, HEXEnd, checksum);
}

void CFirmwareSequence::QueueNextUpdatePacket(CKTVCommand& engine)
{
    // The boot flag is checked first and the DSP cursor before the MCU cursor, so every DSP frame
    // goes out before any MCU frame. When both cursors are at the end, nothing is queued.
    if (g_bBootEntryPending.load() != 0)
        QueueBootloaderEntry(engine);
    else if (DspBytesLeft() > 0)
        QueueDspImagePacket(engine);
    else if (McuBytesLeft() > 0)
        QueueMcuImagePacket(engine);
}

void CFirmwareSequence::QueueBootloaderEntry(CKTVCommand& engine)
{
    // The frame only holds the head of the queue: the transactions send a
    // whole report of the fill pattern in its place.
    std::array<std::uint8_t, kBootEntryDataLen> fill{};
    for (std::size_t i = 0; i < fill.size(); ++i)
        fill[i] = kBootFillPattern[i % kBootFillPattern.size()];
    Queue(engine, IAP_ENTER_BOOT, fill);
    g_bBootEntryPending = 0;
}

void CFirmwareSequence::QueueDspImagePacket(CKTVCommand& engine)
{
    const std::array<std::uint8_t, kFirmwareZeroPayload> zeros{};
    switch (g_nDspPhase.load()) {
    case kDspPhaseStart:
        // The start phase queues two frames in one call.
        Queue(engine, HEXApply, zeros);
        Queue(engine, IAP_DSP_REQUEST_INFO, zeros);
        g_nDspPhase = kDspPhaseData;
        return;
    case kDspPhaseData: {
        const std::size_t left = DspBytesLeft();
        if (left == 0)
            return;
        std::array<std::uint8_t, kDspAddressBytes + kDspDataFrameBytes> payload{};
        const std::size_t n = std::min(left, kDspDataFrameBytes);
        // The address leads the payload and grows by 44 per frame, the full-frame stride, even
        // after a short last frame.
        bytes::PutU32(payload, 0, g_dspAddress.load());
        const auto from = m_dspImage.begin() + static_cast<std::ptrdiff_t>(m_dspPos);
        std::copy_n(from, n, payload.begin() + kDspAddressBytes); // zeros after a short last frame
        m_dspPos += n;
        g_dspAddress += static_cast<std::uint32_t>(kDspDataFrameBytes);
        Queue(engine, IAP_DSP_DATA, payload);
        // With 45 or more bytes this frame was full and more follow; with
        // 1..44 it was the last (zeros after a short one).
        if (left > kDspDataFrameBytes)
            return;
        // A full 0x3FFFF-byte image sends 5957 full frames, then a last frame of 35 bytes. After
        // it, HEXEnd closes a DSP-only update; otherwise the MCU part follows, whose phase Load
        // already set to start, so no second HEXApply is sent.
        if (McuBytesLeft() == 0) {
            QueueEnd(engine);
            g_nDspPhase = kDspPhaseDone;
        } else {
            g_nDspPhase = kDspPhaseMcuFollows;
        }
        return;
    }
    default:
        return;
    }
}

void CFirmwareSequence::QueueMcuImagePacket(CKTVCommand& engine)
{
    switch (g_nMcuPhase.load()) {
    case kMcuPhaseApply: {
        const std::array<std::uint8_t, kFirmwareZeroPayload> zeros{};
        Queue(engine, HEXApply, zeros);
        g_nMcuPhase = kMcuPhaseStart;
        // In an MCU-only update, HEXApply and HEXStart go out from the same call.
        [[fallthrough]];
    }
    case kMcuPhaseStart: {
        if (McuBytesLeft() < kMcuStartBytes)
            return; // a loaded image always has more
        const auto start = std::span<const std::uint8_t>(m_mcuImage).subspan(m_mcuPos, kMcuStartBytes);
        Queue(engine, HEXStart, start);
        m_mcuPos += kMcuStartBytes;
        g_nMcuPhase = kMcuPhaseData;
        return;
    }
    case kMcuPhaseData: {
        const std::size_t left = McuBytesLeft();
        if (left == 0)
            return;
        std::array<std::uint8_t, kMcuDataFrameBytes> payload{};
        // Unused bytes of a short last frame stay 0xFF.
        payload.fill(kMcuPadByte);
        const std::size_t n = std::min(left, kMcuDataFrameBytes);
        std::copy_n(m_mcuImage.begin() + static_cast<std::ptrdiff_t>(m_mcuPos), n, payload.begin());
        m_mcuPos += n;
        Queue(engine, HEXData, payload);
        // A 100-byte image sends its four start bytes, then 48 and 48. The second data call sees
        // exactly 48 bytes left, so that frame is the last and HEXEnd follows it.
        if (left > kMcuDataFrameBytes)
            return;
        QueueEnd(engine);
        g_nMcuPhase = kMcuPhaseDone;
        return;
    }
    default:
        return;
    }
}
