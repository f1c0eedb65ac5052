// The firmware-file loader over arbitrary bytes: the whole input as a
// firmware file, and every line of it as an Intel-HEX record. A file the
// loader takes must hold images of the sizes the update can send, and its
// frame sequence must run to HEXEnd and stop (checked once for each pair of
// image sizes); a refused file must leave nothing to send.
#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "link/FirmwareFile.h"
#include "link/FirmwareHexRecord.h"
#include "link/FirmwareSequence.h"
#include "link/KTVCommand.h"
#include "link/KTVFrame.h"
#include "model/DataDefine.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The sequence's frames follow from the images' sizes alone (their bytes
// are only copied into the frames), and a file the loader takes holds a
// DSP image of one size: the sequence is run once for each pair of sizes.
// The pairs are kept sorted in room reserved once: remembering one
// allocates nothing, as an input that leaves an allocation behind has the
// fuzzer look for a leak. Past the room every sequence is run.
bool SequenceRunFor(const FirmwareImages& images)
{
    using Sizes = std::pair<std::size_t, std::size_t>;
    constexpr std::size_t kRoom = 1 << 16;
    static std::vector<Sizes> seen = [] {
        std::vector<Sizes> v;
        v.reserve(kRoom);
        return v;
    }();
    const Sizes now{images.dsp.size(), images.mcu.size()};
    const auto at = std::lower_bound(seen.begin(), seen.end(), now);
    if (at != seen.end() && *at == now)
        return true;
    if (seen.size() < kRoom)
        seen.insert(at, now);
    return false;
}

// Every frame the sequence queues, answered at once; the number of frames
// is bounded by the image sizes.
void RunSequence(const FirmwareImages& images)
{
    if (SequenceRunFor(images))
        return;
    CKTVCommand engine;
    CFirmwareSequence seq;
    seq.Load(images);
    const std::size_t dspFrames = (images.dsp.size() + kDspDataFrameBytes - 1) / kDspDataFrameBytes;
    const std::size_t mcuFrames = images.HasMcu() ? (images.mcu.size() - kMcuStartBytes + kMcuDataFrameBytes - 1) / kMcuDataFrameBytes : 0;
    // entry, HEXApply and HEXEnd; the erase with a DSP image, HEXStart with an MCU image
    const std::size_t expected = 3 + dspFrames + mcuFrames + (images.HasDsp() ? 1 : 0) + (images.HasMcu() ? 1 : 0);
    std::size_t frames = 0;
    int last = -1;
    for (;;) {
        if (engine.GetSendCount() == 0)
            seq.QueueNextUpdatePacket(engine);
        CSendData* head = engine.GetHeadSendData();
        if (!head)
            break;
        Check(head->GetLength() <= static_cast<int>(kHidReportDataSize));
        last = head->GetKind();
        engine.RemoveHead();
        Check(++frames <= expected);
    }
    Check(frames == expected);
    Check(last == HEXEnd);
    Check(seq.DspBytesLeft() == 0 && seq.McuBytesLeft() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_firmware";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const std::span<const std::uint8_t> bytes(data, size);
    // Kept from input to input: the loader copies a DSP image into the room
    // the last one left instead of mapping a quarter of a megabyte afresh.
    static FirmwareImages images;
    if (ParseFirmwareFile(bytes, images)) {
        Check(images.HasDsp() || images.HasMcu());
        Check(!images.HasDsp() || images.dsp.size() == kDspImageSize);
        Check(!images.HasMcu() || images.mcu.size() >= kMinMcuImageSize);
        Check(images.mcuChecksum == McuChecksum(images.mcu));
        Check(images.progressSteps == FirmwareProgressSteps(size, images.HasDsp()));
        RunSequence(images);
    } else {
        Check(!images.HasDsp() && !images.HasMcu());
        CKTVCommand engine;
        CFirmwareSequence seq;
        seq.Load(images);
        seq.QueueNextUpdatePacket(engine);
        Check(engine.GetSendCount() == 0);
    }

    // The same bytes as HEX text, one record per line.
    ResetFirmwareState();
    std::vector<std::uint8_t> image;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos)
            end = text.size();
        const std::size_t before = image.size();
        const int records = g_hexRecordState.records;
        if (ParseHexRecord(text.substr(from, end - from), image))
            Check(g_hexRecordState.records == records + 1 && image.size() - before <= 255);
        else
            Check(image.size() == before && g_hexRecordState.records == records);
        from = end + 1;
    }
    Check(image.size() <= kMaxFirmwareFileSize);
    return 0;
}
