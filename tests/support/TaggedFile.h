#pragma once
// A preset file as the format tables lay it out, for the tests that read
// files written by hand rather than by our writer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The tag's length byte, its characters, then `bodySize` zero bytes.
inline std::vector<std::uint8_t> TaggedFile(std::string_view tag, std::size_t bodySize)
{
    // Sized once and filled in place: GCC 12's optimiser warns falsely of
    // an insert into a one-byte vector.
    std::vector<std::uint8_t> file(1 + tag.size() + bodySize, 0);
    file[0] = static_cast<std::uint8_t>(tag.size());
    std::copy(tag.begin(), tag.end(), file.begin() + 1);
    return file;
}
