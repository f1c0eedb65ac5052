#pragma once
// The PC preset files: each opens with a tag text (a length byte and the
// characters) and continues with raw image and system bytes in fixed order.
// Sizes below are those of files written with the current tags; older tags
// have other lengths, so readers place everything after the tag they read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/ByteArchive.h"
#include "model/ParamImage.h"

enum class PresetFileKind : unsigned char {
    Single, // the live preset
    All,    // the six stored presets, the live preset and the system values
    Map,    // speaker roles and crossovers of the eight outputs
    Mode,   // one row of the extension table
};

// What a reader makes of a tag.
enum class TagAge : unsigned char {
    Current,
    Older,   // read, but the output names are blanked and the file never locks
    Unknown, // refused
};

TagAge ClassifyTag(PresetFileKind kind, std::string_view tag);
std::string_view WrittenTag(PresetFileKind kind);

// The bytes after the tag.
inline constexpr std::size_t kAllFileSystemValuesSize = 23;
inline constexpr std::size_t kMapRoleCount = kOutputCount;
inline constexpr std::size_t kMapRecordSize = 8;
inline constexpr std::size_t kExtTableRowSize = 16;
inline constexpr std::size_t kExtTableRowCount = 4;

inline constexpr std::size_t kSingleFileBodySize = kPresetImageSize;
inline constexpr std::size_t kAllFileBodySize =
    (kStoredPresetCount + 1) * kPresetImageSize + kAllFileSystemValuesSize;
inline constexpr std::size_t kMapFileBodySize = kMapRoleCount + kOutputCount * kMapRecordSize;
inline constexpr std::size_t kModeFileBodySize = 1 + kExtTableRowSize;

std::size_t FileBodySize(PresetFileKind kind);

// A reader never needs more than this many bytes of a file: the longest
// tag the short length form can carry and the body. Anything after is
// ignored, so callers read at most this much.
std::size_t MaxFileReadSize(PresetFileKind kind);

// Tags use the short text form only: a length byte below 0xFF, then the
// characters.
void WriteTag(CByteArchive& ar, std::string_view tag);
// The tag, or nothing when the file is too short for it or announces the
// long form (no tag is that long).
std::optional<std::string> ReadTag(CByteArchive& ar);

// The lock record of the image (image bytes 2312 and 2314..2319) as a file
// writer leaves it: "!" and the first six characters of the code,
// NUL-padded, or a space and six spaces so no earlier code stays behind in
// clear. Runs with g_csData held.
void StampLockRecord(PresetImage& image, bool locked, std::string_view code);

// XORs image bytes [from, to) with the data-lock mask, all but the lock
// marker, which readers must see in clear. Applying it twice restores them.
void ScrambleImageBytes(std::span<std::uint8_t, kPresetImageSize> image, std::size_t from, std::size_t to);

// An older file carries no output names: the name slot of every output
// block becomes eight spaces.
void BlankOutputNames(std::span<std::uint8_t, kPresetImageSize> image);

// True when the image's lock marker reads as locked (anything but a space).
bool ImageMarkedLocked(std::span<const std::uint8_t, kPresetImageSize> image);

// The device has no speakers on outputs 6 and 7: whatever roles a file
// holds for them, system bytes 22 and 23 become 0. g_csData held.
void DropRolelessOutputRoles();
