// Block bytes from the device (or a file) loaded into one record (its
// UnpackFromImage; the effect's LoadFromDevice), and everything the pages
// then ask of it. One block per input rather than the whole image: the
// pages read every band's response, and a whole image is some 270 bands.
//
// Input layout: byte 0 chooses the record (0 effect, 1 microphone, 2..7
// music channels, 8..15 outputs; modulo 16), byte 1 the language (bit 0:
// Chinese), the rest is the block (short inputs are zero-filled). Besides
// what RecordVisits.h checks, the record must be a fixed point of packing:
// load, pack, load the packed block and pack again gives the same block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "RecordVisits.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/KTV_Data.h"
#include "model/ParamImage.h"

namespace {

using namespace fuzz_records;

// Where a record's block lies in the live image.
struct Block {
    std::size_t offset;
    std::size_t size;
};

Block BlockOf(int choice)
{
    if (choice == 0)
        return {kEffectBlockOffset, kEffectBlockSize};
    if (choice == 1)
        return {kMicBlockOffset, kMicBlockSize};
    if (choice < 8)
        return {MusicBlockOffset(static_cast<std::size_t>(choice - 2)), kMusicBlockSize};
    return {OutputBlockOffset(static_cast<std::size_t>(choice - 8)), kOutputBlockSize};
}

void LoadBlock(CEffect_Data& r, std::span<const std::uint8_t> b) { r.LoadFromDevice(b.first<kEffectBlockSize>()); }
void LoadBlock(CMIC_InData& r, std::span<const std::uint8_t> b) { r.UnpackFromImage(b.first<kMicBlockSize>()); }
void LoadBlock(CMusic_InData& r, std::span<const std::uint8_t> b) { r.UnpackFromImage(b.first<kMusicBlockSize>()); }
void LoadBlock(CKTV_OutData& r, std::span<const std::uint8_t> b) { r.UnpackFromImage(b.first<kOutputBlockSize>()); }

void Load(CKTV_Data& data, int choice, std::span<const std::uint8_t> block)
{
    WithRecord(data, choice, [block](auto& record) { LoadBlock(record, block); });
}

// The record packed into the live image, and its block from there.
std::vector<std::uint8_t> Packed(CKTV_Data& data, int choice)
{
    WithRecord(data, choice, [](auto& record) { record.PackToImage(); });
    const Block b = BlockOf(choice);
    DataLockGuard lock(g_csData);
    const auto bytes = std::span<const std::uint8_t>(g_paramImage).subspan(b.offset, b.size);
    return {bytes.begin(), bytes.end()};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitRecords();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int choice = data[0] % kRecordChoices;
    g_bChinese = data[1] & 0x01;
    std::vector<std::uint8_t> block(BlockOf(choice).size, 0);
    std::copy_n(data + 2, std::min(size - 2, block.size()), block.begin());

    CKTV_Data& records = Data();
    Load(records, choice, block);
    WithRecord(records, choice, [](auto& record) { Visit(record); });

    const std::vector<std::uint8_t> packed = Packed(records, choice);
    Load(records, choice, packed);
    Check(Packed(records, choice) == packed);
    return 0;
}
