#include "link/FirmwareFile.h"

#include <algorithm>
#include <string_view>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "link/KTVFrame.h"
#include "model/DataDefine.h"

namespace {

constexpr std::string_view kTagMcu = "WMCU";
constexpr std::string_view kTagDsp = "WDSP";
// The MCU image of a file with a DSP image starts after its tag.
constexpr std::size_t kMcuAfterDspOffset = kDspSectionSize + kFirmwareTagSize;

bool HasTag(std::span<const std::uint8_t> file, std::size_t offset, std::string_view tag)
{
    if (offset > file.size() || file.size() - offset < tag.size())
        return false;
    return std::equal(tag.begin(), tag.end(), file.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char t, std::uint8_t b) { return static_cast<std::uint8_t>(t) == b; });
}

} // namespace

std::uint8_t McuChecksum(std::span<const std::uint8_t> mcuImage)
{
    if (mcuImage.size() <= kMcuStartBytes)
        return kMcuChecksumSeed;
    return static_cast<std::uint8_t>(kMcuChecksumSeed ^ XorBytes(mcuImage.subspan(kMcuStartBytes)));
}

int FirmwareProgressSteps(std::size_t fileLength, bool hasDsp)
{
    constexpr std::size_t kPerStep = kMcuDataFrameBytes;
    if (!hasDsp)
        return static_cast<int>(fileLength / kPerStep);
    // The DSP part counts as its fixed number of frames; what follows its
    // image (the unread byte, the MCU tag and image) counts by 48s.
    const std::size_t dspPart = 1 + kFirmwareTagSize + kDspImageSize;
    const std::size_t rest = fileLength > dspPart ? fileLength - dspPart : 0;
    return static_cast<int>(rest / kPerStep) + kDspProgressSteps;
}

bool ParseFirmwareFile(std::span<const std::uint8_t> file, FirmwareImages& out)
{
    // The images are copied into `out`'s own buffers, emptied but kept: a
    // caller that takes file after file apart into the same images reuses
    // their room instead of allocating a quarter of a megabyte each time.
    out.dsp.clear();
    out.mcu.clear();
    out.mcuChecksum = kMcuChecksumSeed;
    out.progressSteps = 0;

    std::span<const std::uint8_t> dsp;
    std::span<const std::uint8_t> mcu;
    if (file.size() > kMaxFirmwareFileSize)
        return false;
    if (file.size() < kDspSectionSize) {
        // An MCU image alone.
        if (!HasTag(file, 0, kTagMcu) || file.size() < kFirmwareTagSize + kMinMcuImageSize)
            return false;
        mcu = file.subspan(kFirmwareTagSize);
    } else {
        // A DSP image, then nothing or an MCU image behind its own tag.
        if (!HasTag(file, 0, kTagDsp))
            return false;
        dsp = file.subspan(kFirmwareTagSize, kDspImageSize);
        if (file.size() != kDspSectionSize) {
            if (!HasTag(file, kDspSectionSize, kTagMcu) || file.size() < kMcuAfterDspOffset + kMinMcuImageSize)
                return false;
            mcu = file.subspan(kMcuAfterDspOffset);
        }
    }
    out.dsp.assign(dsp.begin(), dsp.end());
    out.mcu.assign(mcu.begin(), mcu.end());
    out.mcuChecksum = McuChecksum(out.mcu);
    out.progressSteps = FirmwareProgressSteps(file.size(), out.HasDsp());
    return true;
}

UpdateFileCheck ConfirmUpdateFile(std::span<const std::uint8_t> header, std::string_view tag,
                                  std::string_view version)
{
    if (tag.size() != kFirmwareTagSize || !HasTag(header, 0, tag))
        return UpdateFileCheck::FileError;
    if (version.substr(0, kFirmwareVersionFamily.size()) != kFirmwareVersionFamily)
        return UpdateFileCheck::VersionError;
    return UpdateFileCheck::Ask;
}

std::string ConfirmUpdateQuestion(std::string_view version)
{
    std::string out;
    if (g_bChinese.load() != 0) {
        out = "是否将当前固件更新到";
        out += version;
        out += "版本?";
    } else {
        out = "Firmware Update to";
        out += version;
    }
    return out;
}

FirmwareReadResult ReadFirmwareFile(const std::string& path, FirmwareImages& out)
{
    out = FirmwareImages{};
    const QString name = QString::fromStdString(path);
    // A device, a pipe or a folder is never a firmware file (and reading a
    // pipe could wait for ever).
    const QFileInfo info(name);
    if (path.empty() || !info.isFile())
        return FirmwareReadResult::Unreadable;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return FirmwareReadResult::Unreadable;
    const qint64 size = file.size();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFirmwareFileSize)
        return FirmwareReadResult::Unreadable;

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(reinterpret_cast<char*>(bytes.data()) + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    // The file changed under us (or the read failed): do not flash half of it.
    if (got != size || !file.atEnd())
        return FirmwareReadResult::Unreadable;
    return ParseFirmwareFile(bytes, out) ? FirmwareReadResult::Ok : FirmwareReadResult::Invalid;
}
