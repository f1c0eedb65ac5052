// Typed text of the numeric edits: any bytes through both parses of every
// value type, under ranges, steps and offsets chosen by the input. A parse
// must never read out of bounds, divide by zero into a value, or return a
// value outside the field's range; the text of whatever it returns must
// format.
#include "controls/NumFormat.h"
#include "controls/NumParse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Every value type, including ones without a rule.
constexpr int kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 40, -1};
constexpr double kSteps[] = {0.0, 0.1, 1.0, 0.01, 2.0, -0.1, 1e-300};

void Check(const NumField& f, const std::optional<int>& v)
{
    if (!v)
        return;
    const int lo = f.min < f.max ? f.min : f.max;
    const int hi = f.min < f.max ? f.max : f.min;
    if (*v < lo || *v > hi)
        std::abort();
    (void)FormatNumValue(f, *v, false);
    (void)FormatNumValue(f, *v, true);
}

int Int16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHeader = 9;
    if (size < kHeader)
        return 0;
    NumField f;
    f.type = kTypes[data[0] % std::size(kTypes)];
    f.min = Int16(data + 1);
    f.max = Int16(data + 3);
    f.step = kSteps[data[5] % std::size(kSteps)];
    f.offset = static_cast<double>(static_cast<std::int8_t>(data[6]));
    f.temperature = data[7];
    f.ctrlId = (data[8] & 1) ? kSourceLevelCtrlId : 0;
    const std::string_view text(reinterpret_cast<const char*>(data + kHeader), size - kHeader);

    (void)ParseLeadingNumber(text);
    (void)IsOffWord(text);
    Check(f, ParseOnFocusLoss(f, text, true));
    Check(f, ParseOnFocusLoss(f, text, false));
    Check(f, ParseOnCommit(f, text));
    return 0;
}
