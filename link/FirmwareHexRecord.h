#pragma once
// Intel-HEX text records (":LLAAAATT" + data + checksum), one line at a
// time. Data records append their bytes to an image; an extended linear
// address record sets the upper address half. The parser keeps what it saw
// of the current record and counts records until ResetFirmwareState.
//
// The firmware files the update sends are binary; this reader is kept for
// images that come as HEX text.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr std::uint8_t kHexRecordData = 0x00;
inline constexpr std::uint8_t kHexRecordEnd = 0x01;
inline constexpr std::uint8_t kHexRecordExtLinear = 0x04;
// ':' and the count, address and type pairs.
inline constexpr std::size_t kHexRecordHeaderChars = 9;

struct HexRecordState {
    int records = 0;      // records parsed
    int dataRecords = 0;  // of them, data records
    std::uint16_t address = 0;  // the current record's address field
    std::uint8_t type = 0;
    std::uint8_t length = 0;
    std::uint16_t extAddress = 0; // upper address half from the last type-4 record
    std::array<char, kHexRecordHeaderChars> header{}; // the current record's header text
};

// The loader's record state; used on the UI thread only.
extern HexRecordState g_hexRecordState;

// Clears the record state; called before a firmware file is parsed.
void ResetFirmwareState();

// Parses one record (trailing CR/LF and spaces allowed). False, image and
// state unchanged, for anything that is not a well-formed record with a
// right checksum, or when the image would grow beyond the largest firmware file.
bool ParseHexRecord(std::string_view line, std::vector<std::uint8_t>& image);
