#pragma once
// The firmware file and the two images it carries. A file is one of
//
//   "WMCU" + MCU image                                  (shorter than 0x40004)
//   "WDSP" + DSP image (0x3FFFF) + 1 unread byte        (exactly 0x40004)
//   "WDSP" + DSP image + 1 unread byte + "WMCU" + MCU image
//
// and nothing else: the file is checked whole before anything is sent, so
// a damaged or foreign file never reaches the device's flash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Texts.h"

inline constexpr std::size_t kFirmwareTagSize = 4;
inline constexpr std::size_t kDspImageSize = 0x3FFFF;
// Where the MCU tag of a file with a DSP image sits; also the length of a
// file that holds the DSP image alone.
inline constexpr std::size_t kDspSectionSize = 0x40004;
// The MCU image goes out as a four-byte start and at least one data frame;
// shorter images cannot be sent.
inline constexpr std::size_t kMinMcuImageSize = 5;
// The largest file we read. Far above any image the device can hold; it
// only keeps a wrong file from being read into memory whole.
inline constexpr std::size_t kMaxFirmwareFileSize = 16u * 1024u * 1024u;

inline constexpr std::uint8_t kMcuChecksumSeed = 0x12;
// The MCU image bytes HEXStart carries; the checksum covers those after them.
inline constexpr std::size_t kMcuStartBytes = 4;
inline constexpr std::size_t kMcuDataFrameBytes = 48;
inline constexpr std::size_t kDspDataFrameBytes = 44;
// Progress steps of a DSP image (one per full data frame).
inline constexpr int kDspProgressSteps = 5957;
// Progress steps beyond the data frames (the total the dialog's bar gets).
inline constexpr int kUpdateExtraSteps = 6;

inline constexpr BilingualText g_msgUpdateFileError{"Update file error!", "更新文件错误!"};

struct FirmwareImages {
    std::vector<std::uint8_t> dsp; // empty, or exactly kDspImageSize bytes
    std::vector<std::uint8_t> mcu; // empty, or at least kMinMcuImageSize bytes
    // What HEXEnd carries: kMcuChecksumSeed XOR every MCU image byte after
    // the first four. A file without an MCU image sends the seed alone.
    std::uint8_t mcuChecksum = kMcuChecksumSeed;
    // Steps of the dialog's progress bar for the data frames (its range is 0..this).
    int progressSteps = 0;

    bool HasDsp() const { return !dsp.empty(); }
    bool HasMcu() const { return !mcu.empty(); }
};

// kMcuChecksumSeed XOR image[4..end]; the seed for an image of four bytes or fewer.
std::uint8_t McuChecksum(std::span<const std::uint8_t> mcuImage);

// The progress steps of a file of `fileLength` bytes, with or without a DSP image.
int FirmwareProgressSteps(std::size_t fileLength, bool hasDsp);

// Takes a whole file apart. False, with `out` emptied, for anything that is
// not one of the three layouts above.
bool ParseFirmwareFile(std::span<const std::uint8_t> file, FirmwareImages& out);

// ---- checking a file's header and version before an update ----
// No entry point of the program reaches this check; it is kept with the loader.
inline constexpr std::string_view kFirmwareVersionFamily = "MPQZ-CV1";
inline constexpr BilingualText g_msgUpdateFileIsError{"Update file is error!", "更新文件错误!"};
inline constexpr BilingualText g_msgUpdateVersionError{"Update version error!", "更新版本错误!"};

enum class UpdateFileCheck {
    FileError,    // the header is not the expected tag: g_msgUpdateFileIsError
    VersionError, // the version is of another device family: g_msgUpdateVersionError
    Ask,          // ask ConfirmUpdateQuestion(version) with Yes/No
};

// Compares the four-byte `header` with `tag` and the first eight characters
// of `version` with kFirmwareVersionFamily. A header or version cut short
// never matches.
UpdateFileCheck ConfirmUpdateFile(std::span<const std::uint8_t> header, std::string_view tag,
                                  std::string_view version);

// "Firmware Update to" + version, or the Chinese question, by g_bChinese now.
std::string ConfirmUpdateQuestion(std::string_view version);

enum class FirmwareReadResult {
    Ok,
    Unreadable, // missing, not a plain file, too large, or a read error
    Invalid,    // read, but not a firmware file
};

// Reads and parses the file at `path` (UTF-8).
FirmwareReadResult ReadFirmwareFile(const std::string& path, FirmwareImages& out);
