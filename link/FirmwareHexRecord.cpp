/*
 * Decodes one Intel-HEX line into bytes and checks its count and checksum. Only after that does it
 * update the shared g_hexRecordState and, for a data record, append to the caller's image. Every
 * check comes before any write, so a rejected line leaves both untouched.
 */
#include "link/FirmwareHexRecord.h"

#include <algorithm>
#include <optional>
#include <span>

#include "link/FirmwareFile.h"

HexRecordState g_hexRecordState;

namespace {

std::optional<std::uint8_t> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

std::string_view TrimEnd(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

void ResetFirmwareState()
{
    g_hexRecordState = HexRecordState{};
}

bool ParseHexRecord(std::string_view line, std::vector<std::uint8_t>& image)
{
    line = TrimEnd(line);
    // ':' and at least count, address, type and checksum; whole pairs only.
    if (line.size() < kHexRecordHeaderChars + 2 || line.front() != ':' || (line.size() - 1) % 2 != 0)
        return false;

    std::vector<std::uint8_t> bytes;
    bytes.reserve((line.size() - 1) / 2);
    for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
        const auto hi = HexDigit(line[i]);
        const auto lo = HexDigit(line[i + 1]);
        if (!hi || !lo)
            return false;
        bytes.push_back(static_cast<std::uint8_t>((*hi << 4) | *lo));
    }
    // count, address (2), type, data, checksum
    const std::size_t count = bytes[0];
    if (bytes.size() != count + 5)
        return false;
    // All bytes, the checksum included, must sum to 0 mod 256: for ":00000001FF", 0x01 + 0xFF =
    // 0x100, which wraps to 0.
    std::uint8_t sum = 0;
    for (const std::uint8_t b : bytes)
        sum = static_cast<std::uint8_t>(sum + b);
    if (sum != 0)
        return false;

    const auto address = static_cast<std::uint16_t>((bytes[1] << 8) | bytes[2]);
    const std::uint8_t type = bytes[3];
    const auto data = std::span<const std::uint8_t>(bytes).subspan(4, count);

    // Checked before any state is written, because the type-4 case reads exactly two data bytes.
    if (type == kHexRecordExtLinear && count != 2)
        return false;
    if (type == kHexRecordData && image.size() + count > kMaxFirmwareFileSize)
        return false;

    HexRecordState& s = g_hexRecordState;
    s.address = address;
    s.type = type;
    s.length = static_cast<std::uint8_t>(count);
    // The header text comes from the trimmed line, so it holds ':' and the count, address and type
    // digits as written.
    std::copy_n(line.begin(), kHexRecordHeaderChars, s.header.begin());
    ++s.records;
    switch (type) {
    case kHexRecordData:
        image.insert(image.end(), data.begin(), data.end());
        ++s.dataRecords;
        break;
    case kHexRecordExtLinear:
        s.extAddress = static_cast<std::uint16_t>((data[0] << 8) | data[1]);
        break;
    default:
        break; // end of file and the other record kinds change no image
    }
    return true;
}
