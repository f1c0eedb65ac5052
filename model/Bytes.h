/*
 * Reads and writes unsigned and signed 8-, 16- and 32-bit fields, least significant byte first, at
 * a byte offset into a span. The signed versions pass through the unsigned ones by a cast, so the
 * two's-complement bit pattern is kept unchanged. Each access asserts that the whole field fits
 * inside the span; that check exists only in builds where NDEBUG is not defined.
 */
#pragma once
// Little-endian field access for the device's byte layouts (image blocks,
// frames, files). Callers pass spans so a bad offset trips the bounds check
// instead of reading a neighbour's bytes.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

namespace bytes {

inline std::uint8_t GetU8(std::span<const std::uint8_t> b, std::size_t off)
{
    assert(off < b.size());
    return b[off];
}

inline std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t off)
{
    assert(off + 2 <= b.size());
    // The low byte comes first, so bytes {0x34, 0x12} read as 0x1234.
    return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}

inline std::int16_t GetS16(std::span<const std::uint8_t> b, std::size_t off)
{
    // The cast keeps the bits: bytes {0xFF, 0xFF} give -1.
    return static_cast<std::int16_t>(GetU16(b, off));
}

inline std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t off)
{
    assert(off + 4 <= b.size());
    return static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8)
        | (static_cast<std::uint32_t>(b[off + 2]) << 16) | (static_cast<std::uint32_t>(b[off + 3]) << 24);
}

inline void PutU8(std::span<std::uint8_t> b, std::size_t off, std::uint8_t v)
{
    assert(off < b.size());
    b[off] = v;
}

inline void PutU16(std::span<std::uint8_t> b, std::size_t off, std::uint16_t v)
{
    assert(off + 2 <= b.size());
    // 0x1234 goes out as 0x34, then 0x12; -2 through PutS16 goes out as 0xFE, 0xFF.
    b[off] = static_cast<std::uint8_t>(v & 0xFF);
    b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutS16(std::span<std::uint8_t> b, std::size_t off, std::int16_t v)
{
    PutU16(b, off, static_cast<std::uint16_t>(v));
}

inline void PutU32(std::span<std::uint8_t> b, std::size_t off, std::uint32_t v)
{
    assert(off + 4 <= b.size());
    for (std::size_t i = 0; i < 4; ++i)
        b[off + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

} // namespace bytes
