/*
 * Maps each preset file kind to the tags a reader accepts, the tag it writes and its body size,
 * and reads and writes tags in the one-byte length form. It also edits image bytes for file input
 * and output. It stamps the lock record, masks a byte range while keeping the lock marker in
 * clear, blanks output names, tests the lock marker and clears the roles of outputs without
 * speakers.
 */
#include "model/PresetFileFormat.h"

#include <algorithm>
#include <array>

#include "model/DataDefine.h"
#include "model/LockMask.h"
#include "model/Texts.h"

namespace {

// One accepted tag, the file kind it belongs to, and how a reader treats a file carrying it.
struct TagRow {
    PresetFileKind kind;
    std::string_view tag;
    TagAge age;
};

// Every tag a reader takes; the first row of each kind is the one written.
constexpr std::array kTags{
    TagRow{PresetFileKind::Single, g_tagPresetFile, TagAge::Current},
    TagRow{PresetFileKind::Single, g_tagOldPresetFile, TagAge::Current},
    TagRow{PresetFileKind::Single, g_tagPresetFileV1, TagAge::Older},
    TagRow{PresetFileKind::Single, g_tagPresetFileV2, TagAge::Older},
    TagRow{PresetFileKind::All, g_tagAllFile, TagAge::Current},
    TagRow{PresetFileKind::All, g_tagOldAllFile, TagAge::Older},
    TagRow{PresetFileKind::All, g_tagAllFileV1, TagAge::Older},
    TagRow{PresetFileKind::All, g_tagAllFileV2, TagAge::Older},
    TagRow{PresetFileKind::Map, g_tagMapFile, TagAge::Current},
    TagRow{PresetFileKind::Map, g_tagOldMapFile, TagAge::Current},
    TagRow{PresetFileKind::Mode, g_tagModeFile, TagAge::Current},
};

// The short text form: one length byte, so at most 254 characters.
constexpr std::uint8_t kLongTextMarker = 0xFF;
// This caps tags at 254 bytes, so a written length byte can never equal the 0xFF long-form marker.
constexpr std::size_t kMaxTagLength = kLongTextMarker - 1;

constexpr std::uint8_t kSpace = 0x20;

} // namespace

TagAge ClassifyTag(PresetFileKind kind, std::string_view tag)
{
    // The match needs both the kind and the exact text, so a tag listed only under another kind is
    // Unknown.
    const auto row = std::ranges::find_if(kTags, [&](const TagRow& r) { return r.kind == kind && r.tag == tag; });
    return row == kTags.end() ? TagAge::Unknown : row->age;
}

std::string_view WrittenTag(PresetFileKind kind)
{
    // Every kind has at least one row in kTags, so the search always finds a row and the
    // dereference stays in range.
    return std::ranges::find(kTags, kind, &TagRow::kind)->tag;
}

std::size_t FileBodySize(PresetFileKind kind)
{
    switch (kind) {
    case PresetFileKind::Single:
        return kSingleFileBodySize;
    case PresetFileKind::All:
        return kAllFileBodySize;
    case PresetFileKind::Map:
        return kMapFileBodySize;
    case PresetFileKind::Mode:
        return kModeFileBodySize;
    }
    // Reached only for a value outside the four enumerators.
    return 0;
}

std::size_t MaxFileReadSize(PresetFileKind kind)
{
    // For example, a Single file allows 1 + 254 + 4392 = 4647 bytes.
    return 1 + kMaxTagLength + FileBodySize(kind);
}

void WriteTag(CByteArchive& ar, std::string_view tag)
{
    // A longer tag is written cut to its first 254 characters.
    const std::array<std::uint8_t, 1> length{static_cast<std::uint8_t>(std::min(tag.size(), kMaxTagLength))};
    ar.Write(length);
    ar.Write(std::span(reinterpret_cast<const std::uint8_t*>(tag.data()), length[0]));
}

std::optional<std::string> ReadTag(CByteArchive& ar)
{
    std::array<std::uint8_t, 1> length{};
    // A 0xFF length is refused, since WriteTag never produces it.
    if (!ar.Read(length) || length[0] == kLongTextMarker)
        return std::nullopt;
    std::string tag(length[0], '\0');
    if (!ar.Read(std::span(reinterpret_cast<std::uint8_t*>(tag.data()), tag.size())))
        return std::nullopt;
    return tag;
}

void StampLockRecord(PresetImage& image, bool locked, std::string_view code)
{
    // This is a view into the image, so the fill and the copy below write the image itself.
    const auto codeBytes = ImageBytes(image, kLockCodeOffset, kLockCodeLength);
    if (locked) {
        image[kLockMarkerOffset] = kLockMarkerLocked;
        // Zeroing first leaves NUL padding after a short code; for example, "ab" becomes a, b and
        // four zero bytes.
        std::ranges::fill(codeBytes, std::uint8_t{0});
        std::copy_n(code.begin(), std::min(code.size(), kLockCodeLength), codeBytes.begin());
    } else {
        image[kLockMarkerOffset] = kLockMarkerUnlocked;
        std::ranges::fill(codeBytes, kSpace);
    }
}

void ScrambleImageBytes(std::span<std::uint8_t, kPresetImageSize> image, std::size_t from, std::size_t to)
{
    // The marker is saved and then restored because it may lie inside [from, to), and it must stay
    // readable in clear.
    const std::uint8_t marker = image[kLockMarkerOffset];
    ApplyLockMask(image.subspan(from, to - from));
    image[kLockMarkerOffset] = marker;
}

void BlankOutputNames(std::span<std::uint8_t, kPresetImageSize> image)
{
    for (std::size_t j = 0; j < kOutputCount; ++j) {
        // Each output's name is slot 36 of its block, found at the block start plus 36 × 8 bytes.
        const auto name = image.subspan(OutputBlockOffset(j) + SLOT_OUT_NAME * kSlotSize, kSlotSize);
        std::ranges::fill(name, kSpace);
    }
}

bool ImageMarkedLocked(std::span<const std::uint8_t, kPresetImageSize> image)
{
    // Any byte other than the unlocked marker, zero included, counts as locked.
    return image[kLockMarkerOffset] != kLockMarkerUnlocked;
}

void DropRolelessOutputRoles()
{
    constexpr std::size_t kFirstRolelessOutput = 6;
    // Zeroes every role from index 6 to the end of g_sysOutputRoles.
    std::fill(g_sysOutputRoles.begin() + kFirstRolelessOutput, g_sysOutputRoles.end(), std::uint8_t{0});
}
