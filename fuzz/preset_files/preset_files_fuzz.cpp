// The preset-file readers over arbitrary bytes: byte 0 chooses the file
// kind (PresetFileKind, modulo the four kinds), the rest is the file. A file
// the reader refuses must leave the images, the system bytes, the crossover
// table and the extension table exactly as they were; a file it takes must
// store back into a file of the kind's size that the reader takes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "model/ByteArchive.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/PresetFileFormat.h"
#include "model/VXT281Doc.h"

namespace {

constexpr int kKinds = 4;

struct Snapshot {
    PresetImage image = g_paramImage;
    std::array<PresetImage, kStoredPresetCount> stored = g_storedPresets;
    std::array<std::uint8_t, kSysParamsSize> sys = g_sysParams;
    std::array<XoverRecord, kOutputCount> xover = g_xoverMap;
    std::array<std::uint8_t, kExtTableSize> ext = g_extTable;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

CVXT281Doc& Doc()
{
    static CVXT281Doc doc;
    return doc;
}

// The state as the last file taken (or the start) left it: a refused file
// is compared with it, and only a file taken changes it, so the state is
// copied once per file taken rather than before every input.
Snapshot& Kept()
{
    static Snapshot kept;
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitDefaultParams();
    Doc();
    Kept() = Snapshot{};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto kind = static_cast<PresetFileKind>(data[0] % kKinds);
    CByteArchive in = CByteArchive::ForLoad(std::span(data + 1, size - 1));
    if (!Doc().SerializeFile(kind, in)) {
        Check(Snapshot{} == Kept());
        return 0;
    }
    // Roles of outputs 6 and 7 never survive a read.
    if (kind == PresetFileKind::All || kind == PresetFileKind::Map)
        Check(g_sysParams[22] == 0 && g_sysParams[23] == 0);

    CByteArchive out = CByteArchive::ForStore();
    Check(Doc().SerializeFile(kind, out));
    Check(out.Bytes().size() == 1 + WrittenTag(kind).size() + FileBodySize(kind));
    CByteArchive again = CByteArchive::ForLoad(out.Bytes());
    Check(Doc().SerializeFile(kind, again));
    Kept() = Snapshot{};
    return 0;
}
