/*
 * Computes frame checksums: the XOR of cmd through the last data byte, skipping the three sync
 * bytes, the start byte and the two-byte trailer.
 */
#include "link/KTVFrame.h"

std::uint8_t XorBytes(std::span<const std::uint8_t> bytes)
{
    std::uint8_t x = 0;
    for (const auto b : bytes)
        x = static_cast<std::uint8_t>(x ^ b);
    return x;
}

std::uint8_t FrameChecksum(std::span<const std::uint8_t> frame)
{
    if (frame.size() < KTVFrame::kOverhead)
        return 0;
    return XorBytes(frame.subspan(KTVFrame::kCmdOffset, frame.size() - KTVFrame::kCmdOffset - KTVFrame::kTrailerSize));
}
