/*
 * Supplies the routines behind the text module's declarations and defines its three shared
 * strings. Text picks one side of a bilingual text from the language flag at each call.
 * QtFileFilter rewrites "description|pattern||" filters into the ";;"-joined form the file dialog
 * takes. ElapsedSecondsText and IntToText format numbers with std::to_chars into fixed buffers.
 */
#include "model/Texts.h"

#include <charconv>
#include <system_error>

#include "model/DataDefine.h"

std::string g_allFilePath;
std::string g_livePresetName;
std::string g_typedLockCode;

// g_bChinese is read at every call, so a language switch shows on the next lookup without
// rebuilding any text.
std::string_view Text(const BilingualText& text) { return text.Get(g_bChinese.load() != 0); }

std::string QtFileFilter(std::string_view filter)
{
    std::string result;
    // Worked case: "Data File (*.qzfs)|*.qzfs||" gives description "Data File (*.qzfs)" and
    // pattern "*.qzfs"; the remaining "|" then has its bar at position 0 and ends the loop.
    while (!filter.empty()) {
        const auto descEnd = filter.find('|');
        if (descEnd == std::string_view::npos || descEnd == 0)
            break; // "||" ends the list; a description without a pattern is dropped
        const std::string_view description = filter.substr(0, descEnd);
        filter.remove_prefix(descEnd + 1);
        const auto patternEnd = filter.find('|');
        const std::string pattern{filter.substr(0, patternEnd)};
        filter = patternEnd == std::string_view::npos ? std::string_view{} : filter.substr(patternEnd + 1);

        // The dialog takes its patterns from the parentheses, separated by
        // spaces rather than semicolons.
        std::string spaced = pattern;
        for (char& c : spaced)
            if (c == ';')
                c = ' ';
        std::string entry{description};
        const std::string shown = "(" + pattern + ")";
        // A description that already shows "(pattern)" gets it rewritten in place rather than
        // shown twice; ".bin|*.bin||" has no such part and becomes ".bin (*.bin)".
        if (const auto at = entry.find(shown); at != std::string::npos)
            entry.replace(at, shown.size(), "(" + spaced + ")");
        else
            entry += " (" + spaced + ")";

        if (!result.empty())
            result += ";;";
        result += entry;
    }
    return result;
}

std::string ElapsedSecondsText(std::int64_t ticks, std::int64_t frequency)
{
    const double seconds = frequency > 0 ? static_cast<double>(ticks) / static_cast<double>(frequency) : 0.0;
    std::array<char, 64> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), seconds,
        std::chars_format::fixed, 6);
    std::string text{"延时(秒)="};
    // If the digits do not fit, the number is left out and only the label and trailing space
    // remain.
    if (ec == std::errc{})
        text.append(digits.data(), end);
    text += ' ';
    return text;
}

std::string IntToText(std::int32_t value, int radix)
{
    if (radix < 2 || radix > 36)
        return {};
    std::array<char, 40> digits{};
    char* first = digits.data();
    std::to_chars_result result{};
    // Only radix 10 formats the signed value; -1 in radix 16 becomes "ffffffff", then "FFFFFFFF".
    if (radix == 10)
        result = std::to_chars(first, first + digits.size(), value, radix);
    else
        result = std::to_chars(first, first + digits.size(), static_cast<std::uint32_t>(value), radix);
    std::string text(first, result.ptr);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // Padding applies only to hex: 255 gives "ff", then "FF", then "00FF"; longer texts are not
    // cut.
    constexpr std::size_t kHexWidth = 4;
    if (radix == 16 && text.size() < kHexWidth)
        text.insert(0, kHexWidth - text.size(), '0');
    return text;
}
