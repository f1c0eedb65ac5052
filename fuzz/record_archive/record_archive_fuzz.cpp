// The records' archive reader (each record's Serialize loading from the
// byte archive the preset files use) over arbitrary bytes, then everything
// the pages ask of the record it filled. One record per input rather than
// the whole model's archive, which is the records' archives one after
// another: a whole archive is some 270 bands, and an input that shifts its
// bytes would have every one of them worked out again.
//
// Input layout: byte 0 chooses the record (kRecordChoices), byte 1 the
// language (bit 0: Chinese), the rest is the record's archive. Besides what
// RecordVisits.h checks: an archive the reader takes must store into one
// that it takes again, and storing that gives the same bytes.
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

template <class Record>
std::vector<std::uint8_t> Stored(Record& record)
{
    CByteArchive out = CByteArchive::ForStore();
    Check(record.Serialize(out));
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
    if (size < 2)
        return 0;
    const int choice = data[0] % kRecordChoices;
    g_bChinese = data[1] & 0x01;
    WithRecord(Data(), choice, [archive = std::span(data + 2, size - 2)](auto& record) {
        CByteArchive in = CByteArchive::ForLoad(archive);
        const bool taken = record.Serialize(in);
        // Whatever a refused archive left in the record must still show.
        Visit(record);
        if (!taken)
            return;
        const std::vector<std::uint8_t> stored = Stored(record);
        CByteArchive again = CByteArchive::ForLoad(stored);
        Check(record.Serialize(again));
        Check(Stored(record) == stored);
    });
    return 0;
}
