#pragma once
// The one-byte mask of the data lock. Locked output blocks go to the device
// and into preset files with each byte XORed with it, and received locked
// blocks are unscrambled with it. It is a device format, not security.
//
// The program starts with the built-in value; the application may replace it
// from its settings at start-up (before any link or file is opened), and
// tests may inject another one.
#include <atomic>
#include <cstdint>
#include <span>

inline constexpr std::uint8_t kDefaultLockMask = 0xA5;

inline std::atomic<std::uint8_t> g_lockMask{kDefaultLockMask};

inline std::uint8_t GetLockMask()
{
    return g_lockMask.load(std::memory_order_relaxed);
}

inline void SetLockMask(std::uint8_t mask)
{
    g_lockMask.store(mask, std::memory_order_relaxed);
}

// XORs every byte with the mask; applying it twice gives the bytes back.
inline void ApplyLockMask(std::span<std::uint8_t> bytes, std::uint8_t mask = GetLockMask())
{
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(b ^ mask);
}
