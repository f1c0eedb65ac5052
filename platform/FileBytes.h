#pragma once
// Small files read and written whole. Reading takes at most `maxBytes`
// (a reader never needs more; whatever follows is ignored) and fails when
// the path is not a regular file or cannot be opened or read. Writing goes
// to a temporary file beside the target, which replaces the target only
// once every byte is on disk: a full disk or any other failure leaves the
// previous file as it was.
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace file_bytes {

std::optional<std::vector<std::uint8_t>> ReadHead(const QString& path, qint64 maxBytes);

// False when the file could not be created, written or put in place.
bool WriteAtomically(const QString& path, std::span<const std::uint8_t> bytes);

} // namespace file_bytes
