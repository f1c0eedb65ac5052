#pragma once
// Field helpers for the records' archive form (the class library's layout:
// little-endian integers one after another, a text as its length and its
// bytes). An archive offers IsStoring(), Write(span of bytes) and
// Read(span of bytes) -> bool; a read that runs out of data fails.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "model/Bytes.h"

namespace record_archive {

// Texts of 255 bytes or more take the long length form.
inline constexpr std::uint8_t kLongTextMarker = 0xFF;
// Longest text written or accepted by the 16-bit length form (0xFFFE and
// 0xFFFF there announce the wide and the 32-bit forms); a record name is a
// few characters, so anything longer is a damaged archive.
inline constexpr std::size_t kMaxTextLength = 0xFFFD;

template <class Archive>
void PutI32(Archive& ar, std::int32_t v)
{
    std::array<std::uint8_t, 4> b{};
    bytes::PutU32(b, 0, static_cast<std::uint32_t>(v));
    ar.Write(std::span<const std::uint8_t>(b));
}

template <class Archive>
bool GetI32(Archive& ar, std::int32_t& v)
{
    std::array<std::uint8_t, 4> b{};
    if (!ar.Read(std::span<std::uint8_t>(b)))
        return false;
    v = static_cast<std::int32_t>(bytes::GetU32(b, 0));
    return true;
}

template <class Archive>
void PutI16(Archive& ar, std::int16_t v)
{
    std::array<std::uint8_t, 2> b{};
    bytes::PutS16(b, 0, v);
    ar.Write(std::span<const std::uint8_t>(b));
}

template <class Archive>
bool GetI16(Archive& ar, std::int16_t& v)
{
    std::array<std::uint8_t, 2> b{};
    if (!ar.Read(std::span<std::uint8_t>(b)))
        return false;
    v = bytes::GetS16(b, 0);
    return true;
}

// A text longer than kMaxTextLength is cut there.
template <class Archive>
void PutText(Archive& ar, const std::string& text)
{
    const std::size_t n = text.size() < kMaxTextLength ? text.size() : kMaxTextLength;
    if (n < kLongTextMarker) {
        const std::array<std::uint8_t, 1> len{static_cast<std::uint8_t>(n)};
        ar.Write(std::span<const std::uint8_t>(len));
    } else {
        std::array<std::uint8_t, 3> len{kLongTextMarker, 0, 0};
        bytes::PutU16(len, 1, static_cast<std::uint16_t>(n));
        ar.Write(std::span<const std::uint8_t>(len));
    }
    ar.Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), n));
}

// Fails on a missing byte and on the longer (32-bit) and wide-text forms,
// which no record writes.
template <class Archive>
bool GetText(Archive& ar, std::string& text)
{
    std::array<std::uint8_t, 1> first{};
    if (!ar.Read(std::span<std::uint8_t>(first)))
        return false;
    std::size_t n = first[0];
    if (first[0] == kLongTextMarker) {
        std::array<std::uint8_t, 2> len{};
        if (!ar.Read(std::span<std::uint8_t>(len)))
            return false;
        n = bytes::GetU16(len, 0);
        if (n > kMaxTextLength)
            return false;
    }
    std::string out(n, '\0');
    if (!ar.Read(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(out.data()), n)))
        return false;
    text = std::move(out);
    return true;
}

} // namespace record_archive
