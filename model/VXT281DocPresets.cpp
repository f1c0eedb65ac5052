// The single preset file and the ALL file.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/PresetFileFormat.h"
#include "model/SpeakerRoles.h"
#include "model/VXT281Doc.h"

namespace {

// The system bytes in the order the ALL file carries them. Bytes 8 and 9
// are the master level as one little-endian u16; byte 0 appears twice and
// the later copy wins on reading. Bytes 2 and 15 are not filed.
constexpr std::array<std::size_t, kAllFileSystemValuesSize> kAllFileSystemBytes{
    0, 10, 8, 9, 1, 11, 0, 6, 7, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 3, 4, 5};

// Body offsets of the ALL file (after the tag).
constexpr std::size_t StoredImageOffset(std::size_t index) { return index * kPresetImageSize; }
constexpr std::size_t kAllLiveImageOffset = kStoredPresetCount * kPresetImageSize;
constexpr std::size_t kAllSystemValuesOffset = kAllLiveImageOffset + kPresetImageSize;

// The part of the live image an ALL file scrambles while locked: the
// output blocks.
constexpr std::size_t kAllScrambleFrom = kOutputBlockOffset;

using ImageSpan = std::span<std::uint8_t, kPresetImageSize>;

ImageSpan ImageAt(std::span<std::uint8_t> body, std::size_t offset)
{
    return ImageSpan(body.subspan(offset, kPresetImageSize));
}

// Packs the records and stamps the lock record into the live image (both
// stay there), then returns a copy for the file. g_csData held.
PresetImage PackLiveImageForFile(CKTV_Data& data, bool locked)
{
    data.PackToImage();
    StampLockRecord(g_paramImage, locked, g_lockCode);
    return g_paramImage;
}

// An ALL file chooses the input through byte 0; inputs the output
// configuration does not offer fall back to the input shown before the read.
bool InputUnavailable(std::uint8_t outputConfig, std::uint8_t input)
{
    switch (outputConfig) {
    case 0:
        return input == 0 || input == 2;
    case 1:
        return input == 0;
    case 2:
        return input == 2;
    default:
        return false;
    }
}

} // namespace

bool CVXT281Doc::SerializePresetFile(CByteArchive& ar)
{
    if (ar.IsStoring()) {
        StorePresetFile(ar);
        return true;
    }
    return LoadPresetFile(ar);
}

bool CVXT281Doc::SerializeAllFile(CByteArchive& ar)
{
    if (ar.IsStoring()) {
        StoreAllFile(ar);
        return true;
    }
    return LoadAllFile(ar);
}

void CVXT281Doc::StorePresetFile(CByteArchive& ar)
{
    PresetImage image{};
    bool locked = false;
    {
        DataLockGuard lock(g_csData);
        locked = g_bLockOn.load() != 0;
        image = PackLiveImageForFile(m_data, locked);
    }
    if (locked)
        ScrambleImageBytes(image, 0, kPresetImageSize);
    WriteTag(ar, WrittenTag(PresetFileKind::Single));
    ar.Write(image);
}

bool CVXT281Doc::LoadPresetFile(CByteArchive& ar)
{
    const auto tag = ReadTag(ar);
    const TagAge age = tag ? ClassifyTag(PresetFileKind::Single, *tag) : TagAge::Unknown;
    PresetImage image{};
    if (age == TagAge::Unknown || !ar.Read(image)) {
        g_bOldPresetFile = 0;
        return false;
    }

    const bool older = age == TagAge::Older;
    const bool locked = !older && ImageMarkedLocked(image);
    if (older)
        BlankOutputNames(image);
    else if (locked)
        ScrambleImageBytes(image, 0, kPresetImageSize);

    DataLockGuard lock(g_csData);
    g_paramImage = image;
    g_bOldPresetFile = older ? 1 : 0;
    g_bLockOn = locked ? 1 : 0;
    FixTweeterCrossovers(g_paramImage);
    m_data.UnpackFromImage(g_paramImage, -1);
    return true;
}

void CVXT281Doc::StoreAllFile(CByteArchive& ar)
{
    std::vector<std::uint8_t> body(kAllFileBodySize);
    bool locked = false;
    {
        DataLockGuard lock(g_csData);
        for (std::size_t i = 0; i < kStoredPresetCount; ++i)
            std::ranges::copy(g_storedPresets[i], body.begin() + static_cast<std::ptrdiff_t>(StoredImageOffset(i)));
        locked = g_bLockOn.load() != 0;
        std::ranges::copy(PackLiveImageForFile(m_data, locked),
                          body.begin() + static_cast<std::ptrdiff_t>(kAllLiveImageOffset));
        for (std::size_t v = 0; v < kAllFileSystemBytes.size(); ++v)
            body[kAllSystemValuesOffset + v] = g_sysParams[kAllFileSystemBytes[v]];
    }
    if (locked)
        ScrambleImageBytes(ImageAt(body, kAllLiveImageOffset), kAllScrambleFrom, kPresetImageSize);
    WriteTag(ar, WrittenTag(PresetFileKind::All));
    ar.Write(body);
}

bool CVXT281Doc::LoadAllFile(CByteArchive& ar)
{
    const auto tag = ReadTag(ar);
    const TagAge age = tag ? ClassifyTag(PresetFileKind::All, *tag) : TagAge::Unknown;
    std::vector<std::uint8_t> body(kAllFileBodySize);
    if (age == TagAge::Unknown || !ar.Read(body)) {
        g_bOldAllFile = 0;
        return false;
    }

    const bool older = age == TagAge::Older;
    const ImageSpan live = ImageAt(body, kAllLiveImageOffset);
    if (older) {
        for (std::size_t i = 0; i < kStoredPresetCount; ++i)
            BlankOutputNames(ImageAt(body, StoredImageOffset(i)));
        BlankOutputNames(live);
    }
    // An older file's marker is a space now, so it never reads as locked.
    const bool locked = ImageMarkedLocked(live);
    if (locked)
        ScrambleImageBytes(live, kAllScrambleFrom, kPresetImageSize);

    DataLockGuard lock(g_csData);
    for (std::size_t i = 0; i < kStoredPresetCount; ++i) {
        const auto stored = ImageAt(body, StoredImageOffset(i));
        std::ranges::copy(stored, g_storedPresets[i].begin());
    }
    std::ranges::copy(live, g_paramImage.begin());
    g_bOldAllFile = older ? 1 : 0;
    g_bLockOn = locked ? 1 : 0;
    for (std::size_t v = 0; v < kAllFileSystemBytes.size(); ++v)
        g_sysParams[kAllFileSystemBytes[v]] = body[kAllSystemValuesOffset + v];
    DropRolelessOutputRoles();
    m_data.UnpackFromImage(g_paramImage, -1);
    if (InputUnavailable(g_sysOutputConfig, g_sysInputSource))
        g_sysInputSource = static_cast<std::uint8_t>(g_nCurInput);
    return true;
}
