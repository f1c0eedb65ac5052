// The records' archive reader (CKTV_Data::Serialize loading from the byte
// archive the preset files use) over arbitrary bytes, then everything the
// pages ask of the records it filled.
//
// Input layout: byte 0 sets the language (bit 0: Chinese), the rest is the
// archive. Besides what RecordVisits.h checks: an archive the reader takes
// must store into one that it takes again, and storing that gives the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "RecordVisits.h"
#include "model/ByteArchive.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"

namespace {

using namespace fuzz_records;

std::vector<std::uint8_t> Stored(CKTV_Data& data)
{
    CByteArchive out = CByteArchive::ForStore();
    Check(data.Serialize(out));
    return out.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitRecords();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    g_bChinese = data[0] & 0x01;
    CKTV_Data& records = Data();
    CByteArchive in = CByteArchive::ForLoad(std::span(data + 1, size - 1));
    const bool taken = records.Serialize(in);
    // A refused archive may have filled the records before the one that
    // failed; whatever they hold must still show.
    VisitRecords(records);
    if (!taken)
        return 0;

    const std::vector<std::uint8_t> stored = Stored(records);
    CByteArchive again = CByteArchive::ForLoad(stored);
    Check(records.Serialize(again));
    Check(Stored(records) == stored);
    return 0;
}
